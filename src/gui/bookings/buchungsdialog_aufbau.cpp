// The booking dialog's form: the fields, labels and buttons of every mode in one grid, their
// connections to the handlers, and the accessors the tests use.

#include "basis/datum.h"
#include "bookings/buchungdialog.h"
#include "gui/bookings/auswahlpanel.h"
#include "gui/bookings/buchungsdialog_teile.h"
#include "gui/bookings/rechnerpanel.h"
#include "gui/shell/hilfe.h"
#include "gui/shell/texte.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace kontorix::gui {

namespace {

// The minimum width is nine 'M' wide. A `laenge` of 0 leaves Qt's own length limit in place.
QLineEdit* Eingabe(const char* name, int laenge = 0) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 9);
    if (laenge > 0) e->setMaxLength(laenge);
    return e;
}

// A hint takes the disabled text colour of its own palette.
QLabel* Hinweis(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    // Hints are muted so that the values the user typed stand out.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Disabled, QPalette::WindowText));
    l->setPalette(p);
    // A long path wraps rather than widening the dialog (beside the calculator, say).
    l->setWordWrap(true);
    return l;
}

// Every tool button beside a field is made here, so none of them takes the focus.
QToolButton* Knopf(const QString& text, const char* name, const QString& hinweis = {}) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hinweis);
    // The buttons beside the fields keep Tab going from field to field; the fields open their
    // pickers with Alt+Down or F4.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* Pfeilknopf(const char* name) {
    // The picker button carries a tooltip and a down arrow but no text.
    QToolButton* b = Knopf(QString(), name, QStringLiteral("Auswahl öffnen (Alt+Pfeil ab)"));
    b->setArrowType(Qt::DownArrow);
    return b;
}

/// A field with its buttons in one row of the grid.
QWidget* Reihe(std::initializer_list<QWidget*> teile, bool dehnen = false) {
    // No margins and 2 pixels between the parts. With `dehnen`, a trailing stretch keeps the parts
    // at the left, so the field does not widen.
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    for (QWidget* t : teile)
        l->addWidget(t);
    if (dehnen) l->addStretch(1);
    return w;
}

} // namespace

// ---- Building the form --------------------------------------------------------------------------

void BuchungsDialog::aufbauen() {
    // Runs once, from the constructor. Every widget pointer goes into `Teile`, where the other
    // methods find them.
    Teile& t = *t_;

    t.hinweis = new QLabel;
    t.hinweis->setObjectName(QStringLiteral("HinweisLabel"));
    // A bold copy of the label font, shared by the hint, the warning and the type label.
    QFont fett = t.hinweis->font();
    fett.setBold(true);
    t.hinweis->setFont(fett);
    t.vorlage = Hinweis("VorlageLabel");
    t.kopf = Hinweis("KopfLabel");
    // The header stays on one line at the right, unlike the other hints, which wrap.
    t.kopf->setWordWrap(false);
    t.kopf->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t.warnung = new QLabel;
    t.warnung->setObjectName(QStringLiteral("WarnungLabel"));
    t.warnung->setFont(fett);
    // This red palette is used again for the reversal label.
    QPalette rot = t.warnung->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    t.warnung->setPalette(rot);
    t.warnung->setAlignment(Qt::AlignCenter);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    // Column 2, which holds the hints and check boxes, takes the spare width.
    g->setColumnStretch(2, 1);
    // Each row advances the counter on its last `addWidget`.
    int zeile = 0;
    // The label's `&` mnemonic moves the focus to its buddy field.
    auto beschriftung = [](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setBuddy(buddy);
        return l;
    };
    // Builds a calendar button whose menu holds a `QCalendarWidget`, and registers it in
    // `kalender`, so F4 or Alt+Down on the field opens the menu.
    auto kalender = [this](QLineEdit* feld, const char* name) {
        QToolButton* b = Knopf(QString(), name, QStringLiteral("Kalender"));
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        b->setPopupMode(QToolButton::InstantPopup);
        auto* menue = new QMenu(b);
        auto* kal = new QCalendarWidget;
        kal->setGridVisible(true);
        auto* aktion = new QWidgetAction(menue);
        aktion->setDefaultWidget(kal);
        menue->addAction(aktion);
        // The field's date is preselected only if it parses as dd.MM.yyyy. Otherwise the calendar
        // keeps its earlier selection.
        connect(menue, &QMenu::aboutToShow, kal, [feld, kal] {
            const QDate d = QDate::fromString(feld->text(), QStringLiteral("dd.MM.yyyy"));
            if (d.isValid()) kal->setSelectedDate(d);
        });
        // `setText` first sends the date through `feldBearbeitet` to the model's setter.
        // `feldVerlassen` then resolves it as a Tab would, because the field itself never lost the
        // focus.
        connect(kal, &QCalendarWidget::activated, this, [this, feld, menue](QDate d) {
            menue->close();
            feld->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
            feldVerlassen(feld);
        });
        // A single click counts as a choice, through a signal-to-signal connection.
        connect(kal, &QCalendarWidget::clicked, kal, &QCalendarWidget::activated);
        b->setMenu(menue);
        t_->kalender[feld] = b;
        return b;
    };

    // Name (templates, recurring bookings).
    t.name = Eingabe("NameEdit", 40);
    t.nameLabel = beschriftung("Na&me", t.name);
    g->addWidget(t.nameLabel, zeile, 0);
    g->addWidget(t.name, zeile++, 1);

    // Date and receipt number.
    t.datum = Eingabe("DatumEdit", 10);
    t.datum->setToolTip(QStringLiteral("TT.MM.JJJJ (Kalender: Alt+Pfeil ab)"));
    t.datumReihe = Reihe({t.datum, kalender(t.datum, "DatumBtn")});
    t.datumLabel = beschriftung("Buchungs&datum", t.datum);
    // The scheduled-booking box sits in column 2 of the date row, and the cancelled box sits
    // beside the receipt number.
    t.termin = new QCheckBox(QStringLiteral("Als Terminbu&chg."));
    t.termin->setObjectName(QStringLiteral("TerminCBox"));
    g->addWidget(t.datumLabel, zeile, 0);
    g->addWidget(t.datumReihe, zeile, 1);
    g->addWidget(t.termin, zeile++, 2);
    t.beleg = Eingabe("BelegnrEdit", 30);
    t.belegLabel = beschriftung("Bele&gnummer", t.beleg);
    t.storniert = new QCheckBox(QStringLiteral("storn&iert"));
    t.storniert->setObjectName(QStringLiteral("StorniertBox"));
    g->addWidget(t.belegLabel, zeile, 0);
    g->addWidget(t.beleg, zeile, 1);
    g->addWidget(t.storniert, zeile++, 2);

    // Accounts.
    t.konto1 = Eingabe("Konto1CBox", 30);
    QToolButton* k1 = Pfeilknopf("Konto1Btn");
    connect(k1, &QToolButton::clicked, this, &BuchungsDialog::Konto1CBoxButtonClick);
    t.konto1Pfad = Hinweis("Konto1Label");
    g->addWidget(beschriftung("&Konto 1", t.konto1), zeile, 0);
    g->addWidget(Reihe({t.konto1, k1}), zeile, 1);
    g->addWidget(t.konto1Pfad, zeile++, 2);
    t.konto2 = Eingabe("Konto2CBox", 30);
    QToolButton* k2 = Pfeilknopf("Konto2Btn");
    connect(k2, &QToolButton::clicked, this, &BuchungsDialog::Konto2CBoxButtonClick);
    t.konto2Pfad = Hinweis("Konto2Label");
    t.art = new QLabel;
    t.art->setObjectName(QStringLiteral("ArtLabel"));
    t.art->setFont(fett);
    g->addWidget(beschriftung("K&onto 2", t.konto2), zeile, 0);
    g->addWidget(Reihe({t.konto2, k2}), zeile, 1);
    // In column 2 of the second account row, the path hint takes the stretch and the type label
    // stays at the right.
    auto* k2Rechts = new QHBoxLayout;
    k2Rechts->setSpacing(12);
    k2Rechts->addWidget(t.konto2Pfad, 1);
    k2Rechts->addWidget(t.art);
    g->addLayout(k2Rechts, zeile++, 2);

    // Amounts.
    const auto betragsfeld = [](const char* name) {
        QLineEdit* e = Eingabe(name);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99")) + 16);
        return e;
    };
    t.brutto = betragsfeld("BetragEdit");
    t.bKnopf = Knopf(QStringLiteral("B"), "BBtn", QStringLiteral("Bruttobetrag eingeben (Strg+B)"));
    t.nKnopf = Knopf(QStringLiteral("N"), "NBtn", QStringLiteral("Nettobetrag eingeben (Strg+N)"));
    // The shortcuts work even though the buttons never take the focus.
    t.bKnopf->setCheckable(true);
    t.nKnopf->setCheckable(true);
    t.bKnopf->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    t.nKnopf->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    // B turns on gross input and N turns on net input.
    connect(t.bKnopf, &QToolButton::clicked, this, [this] { NettoEditBtnClick(false); });
    connect(t.nKnopf, &QToolButton::clicked, this, [this] { NettoEditBtnClick(true); });
    const QString clipHinweis = QStringLiteral("Wert aus Zwischenablage einfügen");
    QToolButton* clip = Knopf(QStringLiteral("Einf."), "ClipBoardInsertBtn", clipHinweis);
    clip->setIcon(QIcon::fromTheme(QStringLiteral("edit-paste")));
    connect(clip, &QToolButton::clicked, this, &BuchungsDialog::ClipBoardInsertBtnClick);
    // This label's text comes from the model on every redraw.
    t.bruttoLabel = new QLabel;
    t.bruttoLabel->setObjectName(QStringLiteral("BetragLabel"));
    t.bruttoLabel->setBuddy(t.brutto);
    t.zeilenart = Hinweis("ZeilenartLabel");
    t.rueckbuchung = new QLabel;
    t.rueckbuchung->setObjectName(QStringLiteral("RueckbuchungLabel"));
    t.rueckbuchung->setPalette(rot);
    auto* bRechts = new QHBoxLayout;
    bRechts->addWidget(t.zeilenart);
    bRechts->addWidget(t.rueckbuchung);
    bRechts->addStretch(1);
    g->addWidget(t.bruttoLabel, zeile, 0);
    g->addWidget(Reihe({t.brutto, t.bKnopf, t.nKnopf, clip}), zeile, 1);
    g->addLayout(bRechts, zeile++, 2);

    t.netto = betragsfeld("NettoEdit");
    auto* nettoLabel = beschriftung("&Nettobetrag", t.netto);
    // The stretch keeps the net field at the width of the gross field above it.
    QWidget* nettoReihe = Reihe({t.netto}, true);
    g->addWidget(nettoLabel, zeile, 0);
    g->addWidget(nettoReihe, zeile++, 1);

    t.satz = Eingabe("MWSTCBox", 30);
    // Only digits and commas, in any number, and the empty text. Example: "19" and "7,5" pass,
    // while "7.5" is refused as typed.
    t.satz->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), t.satz));
    t.satzKnopf = Pfeilknopf("MWSTBtn");
    connect(t.satzKnopf, &QToolButton::clicked, this, &BuchungsDialog::MWSTCBoxButtonClick);
    t.satzHinweis = Hinweis("SatzLabel");
    auto* satzLabel = beschriftung("MWSt-&Satz (%)", t.satz);
    QWidget* satzReihe = Reihe({t.satz, t.satzKnopf});
    g->addWidget(satzLabel, zeile, 0);
    g->addWidget(satzReihe, zeile, 1);
    g->addWidget(t.satzHinweis, zeile++, 2);

    t.steuer = betragsfeld("SteuerEdit");
    t.sKnopf = Knopf(QStringLiteral("S"), "SBtn", QStringLiteral("Steuerbetrag von Hand eingeben (Strg+S)"));
    t.sKnopf->setCheckable(true);
    t.sKnopf->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    // `clicked(bool)` passes the new checked state on to the handler.
    connect(t.sKnopf, &QToolButton::clicked, this, &BuchungsDialog::SteuerEditBtnClick);
    // This button takes the same text, icon and tooltip as the clipboard button of the amount row.
    t.steuerClip = Knopf(clip->text(), "ClipBoardInsertSteuerBtn", clipHinweis);
    t.steuerClip->setIcon(clip->icon());
    connect(t.steuerClip, &QToolButton::clicked, this, &BuchungsDialog::ClipBoardInsertSteuerBtnClick);
    auto* steuerLabel = beschriftung("M&WST-Betrag", t.steuer);
    QWidget* steuerReihe = Reihe({t.steuer, t.sKnopf, t.steuerClip}, true);
    g->addWidget(steuerLabel, zeile, 0);
    g->addWidget(steuerReihe, zeile++, 1);
    // The VAT parts that `Anzeigen` shows or hides together. The gross row is not among them, so
    // it always stays.
    t.mwstTeile = {nettoLabel, nettoReihe, satzLabel, satzReihe, t.satzHinweis, steuerLabel, steuerReihe};

    // Cost centre and texts.
    t.kstelle = Eingabe("KStelleCBox", 30);
    t.kstelleKnopf = Pfeilknopf("KStelleBtn");
    connect(t.kstelleKnopf, &QToolButton::clicked, this, &BuchungsDialog::KstelleCBoxButtonClick);
    t.kstelleHinweis = Hinweis("KStelleLabel");
    auto* kstelleLabel = beschriftung("Kos&tenstelle", t.kstelle);
    QWidget* kstelleReihe = Reihe({t.kstelle, t.kstelleKnopf});
    g->addWidget(kstelleLabel, zeile, 0);
    g->addWidget(kstelleReihe, zeile, 1);
    g->addWidget(t.kstelleHinweis, zeile++, 2);
    // The cost-centre parts that `Anzeigen` shows or hides together.
    t.kstelleTeile = {kstelleLabel, kstelleReihe, t.kstelleHinweis};

    const auto vorschlagsfeld = [this](const char* name) {
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        // One list model, filled at once: a file may hold thousands of texts.
        c->setModel(new QStringListModel(c));
        // With `NoInsert`, Enter does not add the typed text to the list, so the lists hold only
        // what `FormShow` puts there.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(15);
        c->setMinimumContentsLength(30);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The completer shares the list model and matches anywhere in an entry, ignoring case.
        // Example: "trom" offers "Strom".
        auto* vervollst = new QCompleter(c->model(), c);
        vervollst->setCaseSensitivity(Qt::CaseInsensitive);
        vervollst->setFilterMode(Qt::MatchContains);
        vervollst->setCompletionMode(QCompleter::PopupCompletion);
        c->setCompleter(vervollst);
        // The filter is installed for `FocusOut`. F4 is not mapped for combo boxes, so it reaches
        // the combo box itself.
        c->installEventFilter(this);
        return c;
    };
    t.btext = vorschlagsfeld("BtextCBox");
    g->addWidget(beschriftung("Buchungste&xt", t.btext), zeile, 0);
    // The text fields span columns 1 and 2.
    g->addWidget(t.btext, zeile++, 1, 1, 2);
    t.bemerkung = vorschlagsfeld("BemerkungCBox");
    g->addWidget(beschriftung("B&emerkung", t.bemerkung), zeile, 0);
    g->addWidget(t.bemerkung, zeile++, 1, 1, 2);

    // Recurrence.
    t.rgm = new QGroupBox(QStringLiteral("Zeitplan"));
    t.rgm->setObjectName(QStringLiteral("RgmPanel"));
    auto* rg = new QGridLayout(t.rgm);
    t.faellig = Eingabe("FaelligEdit", 10);
    rg->addWidget(beschriftung("erstmals f&ällig am", t.faellig), 0, 0);
    rg->addWidget(Reihe({t.faellig, kalender(t.faellig, "FaelligBtn")}), 0, 1);
    t.zeit = new QComboBox;
    t.zeit->setObjectName(QStringLiteral("ZeitCBox"));
    // The item index is the interval index that `Anzeigen` sets and `IntervallSetzen` receives.
    for (const char* n : kIntervallNamen)
        t.zeit->addItem(QString::fromUtf8(n));
    rg->addWidget(beschriftung("&Fälligkeit", t.zeit), 1, 0);
    rg->addWidget(t.zeit, 1, 1);
    auto* monate = new QGridLayout;
    // Three rows of four months. Example: m = 5 goes to row 1, column 1, and its object name is
    // "Monat6".
    for (int m = 0; m < 12; ++m) {
        auto* box = new QCheckBox(QString::fromUtf8(kMonatsnamen[static_cast<std::size_t>(m)]));
        box->setObjectName(QStringLiteral("Monat%1").arg(m + 1));
        t.monate[static_cast<std::size_t>(m)] = box;
        monate->addWidget(box, m / 4, m % 4);
        // `clicked` comes only from the user or `click()`, never from `setChecked` in `Anzeigen`,
        // and `fuellen_` adds a second guard.
        connect(box, &QCheckBox::clicked, this, [this, m](bool an) {
            if (fuellen_) return;
            modell_->MonatSetzen(m, an);
            Anzeigen();
        });
    }
    rg->addLayout(monate, 2, 0, 1, 3);
    t.unbegrenzt = new QCheckBox(QStringLiteral("unbegren&zt"));
    t.unbegrenzt->setObjectName(QStringLiteral("UnbegrenztBox"));
    t.ende = Eingabe("EndeEdit", 10);
    t.endeLabel = beschriftung("Ausf&ühren bis", t.ende);
    t.endeReihe = Reihe({t.ende, kalender(t.ende, "EndeBtn")});
    rg->addWidget(t.unbegrenzt, 3, 0);
    auto* endeZeile = new QHBoxLayout;
    endeZeile->addWidget(t.endeLabel);
    endeZeile->addWidget(t.endeReihe);
    endeZeile->addStretch(1);
    rg->addLayout(endeZeile, 3, 1, 1, 2);
    rg->setColumnStretch(2, 1);
    // `activated` comes only from a user's choice, not from `setCurrentIndex`, so the redraw does
    // not loop back here.
    connect(t.zeit, &QComboBox::activated, this, [this](int i) {
        modell_->IntervallSetzen(i);
        Anzeigen();
    });
    // The check boxes use `clicked`, so the `setChecked` calls in `Anzeigen` do not call the model
    // again.
    connect(t.unbegrenzt, &QCheckBox::clicked, this, [this](bool an) {
        modell_->UnbegrenztSetzen(an);
        Anzeigen();
    });
    connect(t.termin, &QCheckBox::clicked, this, [this](bool an) {
        modell_->TerminSetzen(an);
        Anzeigen();
    });
    connect(t.storniert, &QCheckBox::clicked, this, [this](bool an) {
        modell_->StorniertSetzen(an);
        Anzeigen();
    });

    // Every typed field forwards its text as typed and its leaving.
    for (QLineEdit* e : {t.name, t.datum, t.beleg, t.konto1, t.konto2, t.brutto, t.netto, t.satz, t.steuer,
                         t.kstelle, t.faellig, t.ende}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this,
                [this, e](const QString& text) { feldBearbeitet(e, text); });
    }
    // Typing and choosing from the list both raise `currentTextChanged`.
    for (QComboBox* c : {t.btext, t.bemerkung})
        connect(c, &QComboBox::currentTextChanged, this,
                [this, c](const QString& text) { feldBearbeitet(c, text); });

    // Buttons below the fields.
    t.vorlageOpen = new QPushButton(QStringLiteral("Von Vor&lage"));
    t.vorlageOpen->setObjectName(QStringLiteral("VorlageOpenBtn"));
    t.vorlageSave = new QPushButton(QStringLiteral("&Als Vorlage..."));
    t.vorlageSave->setObjectName(QStringLiteral("VorlageSaveBtn"));
    t.reset = new QPushButton(QStringLiteral("&Verwerfen"));
    t.reset->setObjectName(QStringLiteral("ResetBtn"));
    t.calc = new QPushButton(QStringLiteral("&Rechner"));
    t.calc->setObjectName(QStringLiteral("CalcBtn"));
    t.calc->setCheckable(true);
    // Only OK is the default button. A focused tool button gets its Enter from `keyPressEvent`.
    for (QPushButton* b : {t.vorlageOpen, t.vorlageSave, t.reset, t.calc})
        b->setAutoDefault(false);
    connect(t.vorlageOpen, &QPushButton::clicked, this, &BuchungsDialog::VorlageOpenBtnClick);
    connect(t.vorlageSave, &QPushButton::clicked, this, &BuchungsDialog::VorlageSaveBtnClick);
    connect(t.reset, &QPushButton::clicked, this, &BuchungsDialog::ResetBtnClick);
    connect(t.calc, &QPushButton::clicked, this, &BuchungsDialog::CalcBtnClick);
    auto* werkzeuge = new QHBoxLayout;
    werkzeuge->addWidget(t.vorlageOpen);
    werkzeuge->addWidget(t.vorlageSave);
    werkzeuge->addWidget(t.reset);
    werkzeuge->addStretch(1);
    werkzeuge->addWidget(t.calc);

    t.wiederholen = new QCheckBox(QStringLiteral("Ne&u wiederholen"));
    t.wiederholen->setObjectName(QStringLiteral("WiederholenBox"));
    // `FormShow` returns to this label when the model gives no text.
    t.wiederholenText = t.wiederholen->text();
    t.textBehalten = new QCheckBox(QStringLiteral("Buchungstext beibehalten"));
    t.textBehalten->setObjectName(QStringLiteral("TextBehaltenBox"));
    // Both boxes stay hidden until the caller offers them.
    t.wiederholen->hide();
    t.textBehalten->hide();
    t.ok = new QPushButton(QStringLiteral("Buchen"));
    t.ok->setObjectName(QStringLiteral("OkBtn"));
    t.ok->setDefault(true);
    t.abbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    t.abbrechen->setObjectName(QStringLiteral("AbbrechenBtn"));
    t.abbrechen->setAutoDefault(false);
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"));
    hilfe->setAutoDefault(false);
    connect(t.ok, &QPushButton::clicked, this, &BuchungsDialog::OkBtnClick);
    // Cancel closes the dialog without any check by the model.
    connect(t.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // The help topic is read at the moment of the click, as `FormShow` last set it.
    connect(hilfe, &QPushButton::clicked, this, [this] { HilfeZeigen(this, t_->hilfethema); });
    auto* unten = new QHBoxLayout;
    unten->addWidget(t.wiederholen);
    unten->addWidget(t.textBehalten);
    unten->addStretch(1);
    unten->addWidget(t.ok);
    unten->addWidget(t.abbrechen);
    unten->addWidget(hilfe);

    t.rechner = new TRechnerPanel;
    t.rechner->hide();
    // The picker panel is a child of the dialog, and `FormShow` hides it again on each run.
    t.auswahl = new TAuswahlPanel(this);
    t.auswahl->hide();

    auto* kopfzeile = new QHBoxLayout;
    auto* kopfLinks = new QVBoxLayout;
    kopfLinks->addWidget(t.hinweis);
    kopfLinks->addWidget(t.vorlage);
    kopfzeile->addLayout(kopfLinks, 1);
    kopfzeile->addWidget(t.kopf, 0, Qt::AlignTop);

    auto* links = new QVBoxLayout;
    links->addLayout(kopfzeile);
    links->addWidget(t.warnung);
    links->addLayout(g);
    links->addWidget(t.rgm);
    // The stretch pushes the template buttons to the bottom of the left column.
    links->addStretch(1);
    links->addLayout(werkzeuge);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links, 1);
    // The calculator sits to the right of the fields, aligned to the top.
    mitte->addWidget(t.rechner, 0, Qt::AlignTop);
    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(mitte, 1);
    auto* linie = new QFrame;
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    aussen->addWidget(linie);
    aussen->addLayout(unten);

    // Tab order: the fields top to bottom, then the buttons.
    QWidget* vorher = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{
             t.name,         t.datum,       t.termin,     t.beleg,      t.storniert,  t.konto1,
             t.konto2,       t.brutto,      t.netto,      t.satz,       t.steuer,     t.kstelle,
             t.btext,        t.bemerkung,   t.faellig,    t.zeit,       t.monate[0],  t.monate[1],
             t.monate[2],    t.monate[3],   t.monate[4],  t.monate[5],  t.monate[6],  t.monate[7],
             t.monate[8],    t.monate[9],   t.monate[10], t.monate[11], t.unbegrenzt, t.ende,
             t.vorlageOpen,  t.vorlageSave, t.reset,      t.calc,       t.rechner,    t.wiederholen,
             t.textBehalten, t.ok,          t.abbrechen,  hilfe}) {
        if (vorher) setTabOrder(vorher, w);
        vorher = w;
    }
    // `Einpassen` never makes the dialog narrower than this.
    setMinimumWidth(600);
}

// ---- Accessors ----------------------------------------------------------------------------------

QLineEdit* BuchungsDialog::DatumEdit() const {
    return t_->datum;
}
QLineEdit* BuchungsDialog::NameEdit() const {
    return t_->name;
}
QLineEdit* BuchungsDialog::BelegnrEdit() const {
    return t_->beleg;
}
QLineEdit* BuchungsDialog::Konto1CBox() const {
    return t_->konto1;
}
QLineEdit* BuchungsDialog::Konto2CBox() const {
    return t_->konto2;
}
QLineEdit* BuchungsDialog::BetragEdit() const {
    return t_->brutto;
}
QLineEdit* BuchungsDialog::NettoEdit() const {
    return t_->netto;
}
QLineEdit* BuchungsDialog::MWSTCBox() const {
    return t_->satz;
}
QLineEdit* BuchungsDialog::SteuerEdit() const {
    return t_->steuer;
}
QLineEdit* BuchungsDialog::KStelleCBox() const {
    return t_->kstelle;
}
QComboBox* BuchungsDialog::BtextCBox() const {
    return t_->btext;
}
QComboBox* BuchungsDialog::BemerkungCBox() const {
    return t_->bemerkung;
}
QCheckBox* BuchungsDialog::StorniertBox() const {
    return t_->storniert;
}
QCheckBox* BuchungsDialog::TerminCBox() const {
    return t_->termin;
}
QLineEdit* BuchungsDialog::FaelligEdit() const {
    return t_->faellig;
}
QComboBox* BuchungsDialog::ZeitCBox() const {
    return t_->zeit;
}
QCheckBox* BuchungsDialog::MonatBox(int monat) const {
    // `at` throws `std::out_of_range` for a month outside 0 to 11.
    return t_->monate.at(static_cast<std::size_t>(monat));
}
QCheckBox* BuchungsDialog::UnbegrenztBox() const {
    return t_->unbegrenzt;
}
QLineEdit* BuchungsDialog::EndeEdit() const {
    return t_->ende;
}
QLabel* BuchungsDialog::Konto1Label() const {
    return t_->konto1Pfad;
}
QLabel* BuchungsDialog::Konto2Label() const {
    return t_->konto2Pfad;
}
QLabel* BuchungsDialog::ArtLabel() const {
    return t_->art;
}
QLabel* BuchungsDialog::ZeilenartLabel() const {
    return t_->zeilenart;
}
QLabel* BuchungsDialog::SatzLabel() const {
    return t_->satzHinweis;
}
QLabel* BuchungsDialog::KStelleLabel() const {
    return t_->kstelleHinweis;
}
QLabel* BuchungsDialog::RueckbuchungLabel() const {
    return t_->rueckbuchung;
}
QLabel* BuchungsDialog::HinweisLabel() const {
    return t_->hinweis;
}
QLabel* BuchungsDialog::VorlageLabel() const {
    return t_->vorlage;
}
QLabel* BuchungsDialog::WarnungLabel() const {
    return t_->warnung;
}
QLabel* BuchungsDialog::KopfLabel() const {
    return t_->kopf;
}
QLabel* BuchungsDialog::BetragLabel() const {
    return t_->bruttoLabel;
}
QToolButton* BuchungsDialog::BBtn() const {
    return t_->bKnopf;
}
QToolButton* BuchungsDialog::NBtn() const {
    return t_->nKnopf;
}
QToolButton* BuchungsDialog::SBtn() const {
    return t_->sKnopf;
}
QPushButton* BuchungsDialog::OkBtn() const {
    return t_->ok;
}
QPushButton* BuchungsDialog::AbbrechenBtn() const {
    return t_->abbrechen;
}
QPushButton* BuchungsDialog::VorlageOpenBtn() const {
    return t_->vorlageOpen;
}
QPushButton* BuchungsDialog::VorlageSaveBtn() const {
    return t_->vorlageSave;
}
QPushButton* BuchungsDialog::ResetBtn() const {
    return t_->reset;
}
QPushButton* BuchungsDialog::CalcBtn() const {
    return t_->calc;
}
QCheckBox* BuchungsDialog::WiederholenBox() const {
    return t_->wiederholen;
}
TRechnerPanel* BuchungsDialog::Rechner() const {
    return t_->rechner;
}
TAuswahlPanel* BuchungsDialog::Auswahlpanel() const {
    // A hidden panel counts as closed, and null is returned.
    return t_->auswahl->isVisible() ? t_->auswahl : nullptr;
}

} // namespace kontorix::gui
