// The booking dialog as the user works it: bookings typed by keyboard alone and stored, the refusals
// with their messages and focus, the questions, the pickers, the VAT row, templates and the
// calculator.

#include "bookings/buchungdialog.h"
#include "bookings/zeitraeume.h"
#include "gui/bookings/auswahlpanel.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/rechnerpanel.h"
#include "gui/bookings/vorlagenfenster.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui_testhilfen.h"
#include "testhilfen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <deque>

namespace kontorix::gui::test {
namespace {

// Test texts contain umlauts and are read as UTF-8.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// Finds an account by its abbreviation with a linear search and returns 0 when none matches.
std::int32_t Nr(const Datenspeicher& dm, std::string_view abk) {
    for (const auto& k : dm.konten)
        if (k.daten.abkuerzung == abk) return k.daten.nr;
    return 0;
}

/// The small VAT household of the core tests: GIRO, SPAR, AUTO with BENZ, GEH, cost centre KFZ,
/// the VAT system categories (Vorst, MWSt), rates 19,0 / 7,0 / 0,0 and the template "Tanken".
class BuchungDialog : public ::testing::Test {
protected:
    // A fixed "today" of 15.03.2026 keeps the date defaults stable, as well as the year that "#J"
    // expands to. Every question the dialog asks is recorded in fragen and answered from the
    // antworten queue.
    void SetUp() override {
        HeuteFestlegen(*DatumAusTagen(15, 3, 2026));
        kontorix::test::KleinerBestand(dm);
        FragenBeantworten([this](const CheckMessageAnfrage& a) { fragen.push_back(a); }, antworten);
    }
    void TearDown() override {
        // The dialog is destroyed before the fixed date is cleared.
        dlg.reset();
        HeuteFestlegen(std::nullopt);
    }

    /// The dialog shown without its own event loop, for looking at it between keys.
    BuchungsDialog& Offen(BuchungsModus modus = BuchungsModus::Buchung,
                          const buchungstyp& satz = NeueBuchung(), bool neu = true) {
        // Replaces any earlier dialog, shows it without a modal loop, and waits until it is the
        // active window so that key events reach its focus widget.
        dlg = std::make_unique<BuchungsDialog>(dm);
        dlg->Vorbereiten(modus, satz, neu);
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return *dlg;
    }
    /// Where a key goes: as the platform sends it, to an open popup first.
    QWidget* Fokus() const {
        // When a popup is open, keys go to the popup's focus widget, or to the popup itself if it
        // has none.
        if (QWidget* p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
        return dlg->focusWidget();
    }
    void Tippen(const char* text) const { QTest::keyClicks(Fokus(), Q(text)); }
    void Taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) const { QTest::keyClick(Fokus(), k, m); }
    /// Goes into a field and replaces its text by typing.
    void Eintippen(QWidget* feld, const char* text) const {
        // The field is entered as if by Tab, and its text is selected so the keys replace it
        // instead of being added. A combo box is expected to be editable, because its line edit is
        // selected.
        feld->setFocus(Qt::TabFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(feld)) e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(feld)) c->lineEdit()->selectAll();
        QTest::keyClicks(feld, Q(text));
    }

    /// Runs the dialog modally and lets `schritt` work it as the user would.
    bool Modal(BuchungsModus modus, const buchungstyp& satz, bool neu,
               std::function<void(BuchungsDialog*)> schritt) {
        // The handler is registered for the next BuchungsDialog before Ausfuehren runs it modally.
        // The return value is the dialog's result.
        dlg = std::make_unique<BuchungsDialog>(dm);
        BeimNaechstenDialog<BuchungsDialog>(std::move(schritt));
        return dlg->Ausfuehren(modus, satz, neu);
    }

    QStringList Fragetexte() const { return Texte(fragen); }

    // The household built in SetUp, shared by each case within a test.
    Datenspeicher dm;
    std::unique_ptr<BuchungsDialog> dlg;
    // Questions in the order they were asked, kept until a test clears the vector.
    std::vector<CheckMessageAnfrage> fragen;
    // Answers consumed in order by the questions that follow.
    std::deque<int> antworten;
};

// ---- Keyboard alone -----------------------------------------------------------------------------

TEST_F(BuchungDialog, BuchungenNurMitDerTastaturErfassenUndSpeichern) {
    struct Fall {
        const char* name;
        const char* konto2;
        bool netto; // "N" pressed before typing the amount
        const char* betrag;
        int typ;
        const char* brutto;
        // The expected stored net amount, named with an underscore to tell it apart from the flag
        // netto.
        const char* netto_;
        double satz;
    };
    // At 19%, a gross of 119 gives a net of 100, and typing the net 100 gives a gross of 119. SPAR
    // is an account, so booking GIRO to SPAR is a transfer with rate 0 and equal gross and net.
    const Fall faelle[] = {
        {"Einnahme", "GEH", false, "119", kEinnahme, "119", "100", 19.0},
        {"Ausgabe brutto", "BENZ", false, "119", kAusgabe, "119", "100", 19.0},
        {"Ausgabe netto", "BENZ", true, "100", kAusgabe, "119", "100", 19.0},
        {"Umbuchung", "SPAR", false, "500", kUmbuchung, "500", "500", 0.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fragen.clear();
        // The new booking is expected at index vorher once it is stored.
        const std::size_t vorher = dm.buchungen.Anzahl();
        const bool ok = Modal(BuchungsModus::Buchung, NeueBuchung(), true, [&](BuchungsDialog* d) {
            EXPECT_EQ(d->focusWidget(), d->Konto1CBox()); // typing starts at the account
            Tippen("GIRO");
            Taste(Qt::Key_Tab);
            Tippen(f.konto2);
            Taste(Qt::Key_Tab);
            if (f.netto) {
                // The N button moves amount entry to the net field.
                QTest::mouseClick(d->NBtn(), Qt::LeftButton);
                EXPECT_EQ(Fokus(), d->NettoEdit());
            } else {
                EXPECT_EQ(Fokus(), d->BetragEdit());
            }
            Tippen(f.betrag);
            // Return posts the booking after the one confirmation question.
            Taste(Qt::Key_Return);
        });
        ASSERT_TRUE(ok);
        EXPECT_EQ(Fragetexte(), QStringList{Q("Soll Buchung mit diesen Werten vorgenommen werden?")});
        // The record is stored through the dialog's model, and the booking list then grows by
        // exactly one.
        ASSERT_TRUE(dlg->Modell().Speichern());
        ASSERT_EQ(dm.buchungen.Anzahl(), vorher + 1);
        const buchungstyp& b = dm.buchungen[vorher].daten;
        EXPECT_EQ(b.konto1, Nr(dm, "GIRO"));
        EXPECT_EQ(b.konto2, Nr(dm, f.konto2));
        EXPECT_EQ(b.typ, f.typ);
        EXPECT_EQ(BetragOderNull(b.brutto), BetragOderNull(f.brutto));
        EXPECT_EQ(BetragOderNull(b.netto), BetragOderNull(f.netto_));
        EXPECT_DOUBLE_EQ(b.mwstsatz, f.satz);
        // The date was never typed, so it is the fixed "today".
        EXPECT_EQ(b.datum, Heute());
    }
}

TEST_F(BuchungDialog, BuchungstextMitTextbausteinUndVorschlaegen) {
    // A known booking text is added so that typing "tan" finds it as a suggestion.
    dm.buchungstexte.insert("Tanken");
    BuchungsDialog& d = Offen();
    Eintippen(d.BtextCBox(), "Miete #J");
    Taste(Qt::Key_Tab); // leaving the text expands the text blocks
    EXPECT_EQ(S(d.BtextCBox()->currentText()), "Miete 2026");

    Eintippen(d.Konto2CBox(), "BENZ");
    Eintippen(d.BetragEdit(), "10");
    // After the amount, Tab skips the computed net and tax fields and goes through rate, cost
    // centre and text in that order.
    for (QWidget* naechstes : std::initializer_list<QWidget*>{d.MWSTCBox(), d.KStelleCBox(), d.BtextCBox()}) {
        Taste(Qt::Key_Tab); // net and tax are computed: Tab passes them by
        ASSERT_EQ(dlg->focusWidget(), naechstes);
    }
    Tippen("tan");
    ASSERT_NE(QApplication::activePopupWidget(), nullptr); // the suggestions are dropped down
    Taste(Qt::Key_Down);
    // Down and Return pick the suggestion and close the list without posting.
    Taste(Qt::Key_Return);
    EXPECT_EQ(S(d.BtextCBox()->currentText()), "Tanken");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(fragen.empty());
    Taste(Qt::Key_Return); // now it posts
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The chosen suggestion is the booking text of the accepted record.
    EXPECT_EQ(d.Modell().Satz().buchungstext, "Tanken");
}

TEST_F(BuchungDialog, BruttoNettoUndSteuerImFenster) {
    BuchungsDialog& d = Offen();
    Eintippen(d.Konto2CBox(), "BENZ");
    // Choosing BENZ fills the category path, the kind and the category's default rate of 19,0.
    EXPECT_EQ(S(d.Konto2Label()->text()), "Auto  \\  Benzin");
    EXPECT_EQ(S(d.ArtLabel()->text()), "Ausgaben");
    EXPECT_EQ(S(d.MWSTCBox()->text()), "19,0");
    EXPECT_EQ(S(d.SatzLabel()->text()), "Voller Steuersatz");
    Eintippen(d.BetragEdit(), "119");
    // 119 gross at 19% gives 119 / 1.19 = 100,00 net and 19,00 tax.
    EXPECT_EQ(S(d.NettoEdit()->text()), "100,00");
    EXPECT_EQ(S(d.SteuerEdit()->text()), "19,00");
    EXPECT_EQ(S(d.BetragLabel()->text()), "&Bruttobetrag in EUR");

    // Rate "7": on leaving it reads "7,0" and the amounts follow it.
    Eintippen(d.MWSTCBox(), "7");
    Taste(Qt::Key_Tab);
    EXPECT_EQ(S(d.MWSTCBox()->text()), "7,0");
    EXPECT_EQ(S(d.SatzLabel()->text()), "Ermäßigter Steuersatz");
    Eintippen(d.BetragEdit(), "107");
    Taste(Qt::Key_Tab);
    EXPECT_EQ(S(d.BetragEdit()->text()), "107,00");
    // 107 gross at 7% gives 107 / 1.07 = 100,00 net and 7,00 tax.
    EXPECT_EQ(S(d.NettoEdit()->text()), "100,00");
    EXPECT_EQ(S(d.SteuerEdit()->text()), "7,00");

    // The rate field takes digits and the comma only.
    Eintippen(d.MWSTCBox(), "1a9.x");
    // Of "1a9.x", only the digits 1 and 9 are kept.
    EXPECT_EQ(S(d.MWSTCBox()->text()), "19");

    // "S": the tax typed by hand; the rate is off and says so.
    QTest::mouseClick(d.SBtn(), Qt::LeftButton);
    EXPECT_EQ(Fokus(), d.SteuerEdit());
    EXPECT_FALSE(d.MWSTCBox()->isEnabled());
    EXPECT_EQ(S(d.SatzLabel()->text()), "Steuerbetrag verändert.");
    Tippen("10");
    // With the tax fixed at 10, the net is the gross 107 minus 10, which is 97,00.
    EXPECT_EQ(S(d.NettoEdit()->text()), "97,00");

    // A text that is no amount stays as typed and shows red until it reads.
    Eintippen(d.BetragEdit(), "1.2");
    // The text turns red while typing, before the field is left.
    EXPECT_EQ(d.BetragEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    Taste(Qt::Key_Tab);
    EXPECT_EQ(S(d.BetragEdit()->text()), "1.2");
    EXPECT_EQ(d.BetragEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    Eintippen(d.BetragEdit(), "1");
    Taste(Qt::Key_Tab);
    EXPECT_EQ(S(d.BetragEdit()->text()), "1,00");
    EXPECT_NE(d.BetragEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    // At most 12 typed characters.
    Eintippen(d.BetragEdit(), "1234567890123");
    // The 13th digit is dropped.
    EXPECT_EQ(S(d.BetragEdit()->text()), "123456789012");

    // A negative expense is a reversal.
    Eintippen(d.BetragEdit(), "-5");
    // On an expense category, a negative amount is shown as a reversal.
    EXPECT_EQ(S(d.RueckbuchungLabel()->text()), "(Rückbuchung)");
}

TEST_F(BuchungDialog, VorsteuerZeileIstReineSteuer) {
    // Input tax is a tax-only row: the whole amount is tax, net is 0, and the rate and the N and S
    // buttons are disabled.
    BuchungsDialog& d = Offen();
    Eintippen(d.Konto2CBox(), "Vorst");
    Eintippen(d.BetragEdit(), "19");
    EXPECT_EQ(S(d.ZeilenartLabel()->text()), "Steuerbuchung");
    EXPECT_EQ(S(d.NettoEdit()->text()), "0,00");
    EXPECT_EQ(S(d.SteuerEdit()->text()), "19,00");
    EXPECT_FALSE(d.MWSTCBox()->isEnabled());
    EXPECT_FALSE(d.NBtn()->isEnabled());
    EXPECT_FALSE(d.SBtn()->isEnabled());
}

// ---- Refusals and questions ---------------------------------------------------------------------

TEST_F(BuchungDialog, DieLetzteFehlschlagendePruefungSprichtUndHatDenFokus) {
    dm.einstellungen.buchungstext = false; // an empty booking text is refused
    // Two checks fail here, the unknown account and the empty text. Only one message comes, about
    // the account, and the focus goes to its field.
    BuchungsDialog& d = Offen();
    Eintippen(d.Konto1CBox(), "QQ");
    EXPECT_EQ(S(d.Konto1Label()->text()), "Konto nicht gefunden");
    Eintippen(d.Konto2CBox(), "BENZ");
    Eintippen(d.BetragEdit(), "10");
    Taste(Qt::Key_Return);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(S(fragen[0].text), "Buchen nicht möglich!\nKonto unbekannt oder ungültig!");
    EXPECT_EQ(S(fragen[0].titel), "Fehler in Buchung");
    EXPECT_EQ(fragen[0].knoepfe, knopf::Ok);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Fokus(), d.Konto1CBox());

    // A category is no account for "Konto 1".
    Eintippen(d.Konto1CBox(), "BENZ");
    // Categories such as BENZ are refused for "Konto 1".
    EXPECT_EQ(S(d.Konto1Label()->text()), "Ungültiges Bestandskonto");
    // Lower case is accepted and turned into the abbreviation on leaving.
    Eintippen(d.Konto1CBox(), "giro");
    Taste(Qt::Key_Tab);
    EXPECT_EQ(S(d.Konto1CBox()->text()), "GIRO"); // leaving puts the abbreviation
    fragen.clear();
    d.OkBtnClick();
    ASSERT_EQ(fragen.size(), 1u);
    // With the account valid, the empty text is now the refusal, and its field receives the focus.
    EXPECT_EQ(S(fragen[0].text), "Buchen nicht möglich!\nBuchungstext darf nicht leer sein!");
    EXPECT_EQ(Fokus(), d.BtextCBox());
    EXPECT_TRUE(d.isVisible());
}

// What the user typed is never booked as something else: a day the calendar lacks is not today, a
// letter in an amount is not dropped. Each is refused with a message that names the text, the field
// keeps it and has the focus, and nothing is posted.
TEST_F(BuchungDialog, UnmoeglichesDatumUndBuchstabenImBetragWerdenAbgelehnt) {
    struct Fall {
        const char* datum;
        const char* betrag;
        bool datumFalsch;
        const char* meldung;
    };
    // A null message means only the general check below applies: the message must quote the typed
    // text. The date cases cover a non-leap 29 February, day 0 and a trailing letter. The amount
    // cases cover letters, three decimals, two commas and a unit.
    const Fall faelle[] = {
        {"31.02.2026", "100,50", true,
         "Buchen nicht möglich!\n„31.02.2026“ ist kein gültiges Datum.\nBitte ein Datum in der Form "
         "TT.MM.JJJJ eingeben!"},
        {"29.02.2025", "100,50", true, nullptr},
        {"00.01.2026", "100,50", true, nullptr},
        {"15.3.2026x", "100,50", true, nullptr},
        {"01.03.2026", "1o0,5O", false,
         "Buchen nicht möglich!\n„1o0,5O“ ist kein gültiger Betrag.\nErlaubt sind Ziffern, ein Minuszeichen "
         "vorn und Tausenderpunkte, nach dem Komma höchstens 2 Stellen."},
        {"01.03.2026", "12,505", false, nullptr},
        {"01.03.2026", "1,2,3", false, nullptr},
        {"01.03.2026", "10 EUR", false, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datum) + " / " + f.betrag);
        fragen.clear();
        const std::size_t vorher = dm.buchungen.Anzahl();
        // Each case opens a fresh dialog, which replaces the previous one.
        BuchungsDialog& d = Offen();
        Eintippen(d.DatumEdit(), f.datum);
        Eintippen(d.Konto1CBox(), "GIRO");
        Eintippen(d.Konto2CBox(), "BENZ");
        Eintippen(d.KStelleCBox(), "KFZ");
        Eintippen(d.BtextCBox(), "Tanken");
        Eintippen(d.BetragEdit(), f.betrag);
        Taste(Qt::Key_Return);
        ASSERT_EQ(fragen.size(), 1u) << S(Fragetexte().join(QLatin1Char('|')));
        if (f.meldung) {
            EXPECT_EQ(S(fragen[0].text), f.meldung);
        }
        QLineEdit* feld = f.datumFalsch ? d.DatumEdit() : d.BetragEdit();
        // The message quotes the text of the refused field exactly, in „“ quotes.
        EXPECT_TRUE(fragen[0].text.contains(QStringLiteral("„%1“").arg(feld->text()))) << S(fragen[0].text);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Fokus(), feld);
        // Neither field's text is changed by the refusal.
        EXPECT_EQ(S(d.DatumEdit()->text()), f.datum);
        EXPECT_EQ(S(d.BetragEdit()->text()), f.betrag);
        EXPECT_EQ(feld->selectedText(), feld->text()); // ready to be typed over
        EXPECT_EQ(dm.buchungen.Anzahl(), vorher);

        // Typed over, the booking goes through with what the user typed.
        fragen.clear();
        // The refused field is still selected and focused, so this typing replaces its whole text.
        Tippen(f.datumFalsch ? "01.03.2026" : "100,50");
        Taste(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible()) << S(Fragetexte().join(QLatin1Char('|')));
        const buchungstyp b = d.Modell().Satz();
        // Both kinds of case end with the date 01.03.2026 and the amount 100,50: date cases retype
        // the date, and amount cases already had this date.
        EXPECT_EQ(b.datum, *DatumAusTagen(1, 3, 2026));
        EXPECT_EQ(BetragOderNull(b.brutto), BetragOderNull("100,50"));
    }
}

TEST_F(BuchungDialog, WarnungenZuBelegnummerUndKostenstelle) {
    struct Fall {
        const char* name;
        bool belegErlaubt, kstelleErlaubt;
        const char* frage;
        const char* fokus; // object name of the field after "Nein"
    };
    const Fall faelle[] = {
        {"W1", false, true, kMeldungW1, "BelegnrEdit"},
        {"W2", true, false, kMeldungW2, "KStelleCBox"},
        {"W3: eine Frage für beide", false, false, kMeldungW3, "BelegnrEdit"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The settings are changed before the dialog opens and are set back to true by the ticked
        // answer below.
        dm.einstellungen.belegnummer = f.belegErlaubt;
        dm.einstellungen.kstelle = f.kstelleErlaubt;
        fragen.clear();
        BuchungsDialog& d = Offen();
        Eintippen(d.Konto2CBox(), "BENZ");
        Eintippen(d.BetragEdit(), "10");
        antworten = {mrNein};
        Taste(Qt::Key_Return);
        QString erwartet = Q(f.frage);
        // The stored message texts break lines with '\r', while the recorded question shows '\n'.
        erwartet.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        ASSERT_EQ(Fragetexte(), QStringList{erwartet});
        EXPECT_EQ(S(fragen[0].haken), kNichtMehrAnzeigen);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(S(Fokus()->objectName()), f.fokus);

        // Yes with the box ticked: the booking goes on, and the question is silenced from now on.
        antworten = {-mrJa};
        fragen.clear();
        d.OkBtnClick();
        EXPECT_FALSE(d.isVisible());
        // After the ticked Yes, both settings are true, whichever of them was off in this case.
        EXPECT_TRUE(dm.einstellungen.belegnummer);
        EXPECT_TRUE(dm.einstellungen.kstelle);
        // The warning is followed by the usual confirmation question.
        ASSERT_EQ(fragen.size(), 2u);
        EXPECT_EQ(S(fragen[1].text), "Soll Buchung mit diesen Werten vorgenommen werden?");
    }
}

TEST_F(BuchungDialog, RueckbuchungFragtUndNeinLaesstDasFensterOffen) {
    BuchungsDialog& d = Offen();
    Eintippen(d.Konto2CBox(), "GEH");
    // Because GEH is an income category, −20 is negative for its kind of booking.
    Eintippen(d.BetragEdit(), "-20");
    antworten = {mrNein};
    Taste(Qt::Key_Return);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(S(fragen[0].text), "Der eingegebene Betrag ist für die Buchungsart negativ, d.h. eine "
                                 "Rückbuchung.\nSoll die Buchung mit "
                                 "diesen Werten erfolgen?");
    EXPECT_TRUE(d.isVisible());
    // After No, the focus returns to the amount so it can be corrected.
    EXPECT_EQ(Fokus(), d.BetragEdit());
    Taste(Qt::Key_Return); // both questions answered Yes
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(BuchungDialog, BearbeitenOhneAenderungSchliesstOhneFrage) {
    // The first booking of the household, whose amount is 45,90 and whose category is BENZ.
    const buchungstyp alt = dm.buchungen[0].daten;
    const bool ok = Modal(BuchungsModus::Buchung, alt, false, [&](BuchungsDialog* d) {
        EXPECT_EQ(S(d->windowTitle()), "Buchung bearbeiten");
        EXPECT_EQ(S(d->Konto2CBox()->text()), "BENZ");
        // Reset stays off until something differs from the record being edited.
        EXPECT_FALSE(d->ResetBtn()->isEnabled());
        Taste(Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fragen.empty()) << S(Fragetexte().join(QLatin1Char('|')));

    // A change asks to overwrite; "Verwerfen" brings the record back.
    BuchungsDialog& d = Offen(BuchungsModus::Buchung, alt, false);
    Eintippen(d.BetragEdit(), "50");
    EXPECT_TRUE(d.ResetBtn()->isEnabled());
    QTest::mouseClick(d.ResetBtn(), Qt::LeftButton);
    // Reset restores the stored 45,90.
    EXPECT_EQ(S(d.BetragEdit()->text()), "45,90");
    Eintippen(d.BetragEdit(), "50");
    d.OkBtnClick();
    EXPECT_EQ(Fragetexte(), QStringList{Q("Bestehende Buchung mit diesen Werten überschreiben?")});
}

TEST_F(BuchungDialog, SchreibgeschuetztBuchtNichts) {
    // Read-only data: the title says so, OK and template saving are disabled, and Return neither
    // posts nor asks anything.
    dm.schreibgeschuetzt = true;
    BuchungsDialog& d = Offen();
    EXPECT_EQ(S(d.windowTitle()), "Neuer Datensatz - Schreibgeschützt");
    EXPECT_FALSE(d.OkBtn()->isEnabled());
    EXPECT_FALSE(d.VorlageSaveBtn()->isEnabled());
    Eintippen(d.Konto2CBox(), "BENZ");
    Eintippen(d.BetragEdit(), "10");
    Taste(Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(fragen.empty());
    // Escape is the only way out, and it rejects the dialog.
    Taste(Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// ---- Pickers ------------------------------------------------------------------------------------

TEST_F(BuchungDialog, AuswahlbaumMitDerTastatur) {
    BuchungsDialog& d = Offen();
    Eintippen(d.Konto2CBox(), "BENZ");
    // Alt+Down opens the picker as a panel directly below the category field.
    Taste(Qt::Key_Down, Qt::AltModifier);
    TAuswahlPanel* p = d.Auswahlpanel();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->height(), 247);
    QTreeView* baum = p->Baum();
    EXPECT_EQ(S(baum->currentIndex().data().toString()), "[BENZ] Benzin"); // the current entry preselected
    EXPECT_GE(p->geometry().top(), d.Konto2CBox()->mapToGlobal(QPoint(0, d.Konto2CBox()->height())).y());

    // Escape closes without a change; Enter in the tree does not post the booking.
    QTest::keyClick(baum, Qt::Key_Down);
    QTest::keyClick(baum, Qt::Key_Escape);
    EXPECT_EQ(d.Auswahlpanel(), nullptr);
    EXPECT_EQ(S(d.Konto2CBox()->text()), "BENZ");
    EXPECT_TRUE(d.isVisible());

    d.Konto2CBoxButtonClick();
    p = d.Auswahlpanel();
    ASSERT_NE(p, nullptr);
    baum = p->Baum();
    // Presses Up at most 30 times until Gehalt is current, and the assertion below stops the test
    // if it is never reached.
    for (int i = 0; i < 30 && !baum->currentIndex().data().toString().contains(Q("Gehalt")); ++i)
        QTest::keyClick(baum, Qt::Key_Up);
    ASSERT_EQ(S(baum->currentIndex().data().toString()), "[GEH] Gehalt");
    // Return in the tree applies GEH to the field and updates the kind, but it does not post the
    // booking.
    QTest::keyClick(baum, Qt::Key_Return);
    EXPECT_EQ(d.Auswahlpanel(), nullptr);
    EXPECT_EQ(S(d.Konto2CBox()->text()), "GEH");
    EXPECT_EQ(S(d.ArtLabel()->text()), "Einnahmen");
    EXPECT_TRUE(fragen.empty());
    EXPECT_TRUE(d.isVisible());

    // Account 1 lists accounts only, under their groups.
    d.Konto1CBoxButtonClick();
    p = d.Auswahlpanel();
    ASSERT_NE(p, nullptr);
    QStringList gruppen;
    // The top-level rows of the account picker are its groups.
    for (int i = 0; i < p->Baum()->model()->rowCount(); ++i)
        gruppen << p->Baum()->model()->index(i, 0).data().toString();
    EXPECT_EQ(gruppen, (QStringList{Q("Bestandskonten"), Q("Sparkonten")}));
    QTest::keyClick(p->Baum(), Qt::Key_Escape);
}

TEST_F(BuchungDialog, LeereAuswahlSagtEsImFeld) {
    // With no VAT rates, the rate picker opens no panel, and the rate label reports that none
    // exist.
    dm.mwstsaetze.Leeren();
    BuchungsDialog& d = Offen();
    Eintippen(d.Konto2CBox(), "BENZ");
    d.MWSTCBoxButtonClick();
    EXPECT_EQ(d.Auswahlpanel(), nullptr);
    EXPECT_EQ(S(d.SatzLabel()->text()), "Keine MWST-Sätze vorhanden!");
}

// ---- Modes --------------------------------------------------------------------------------------

TEST_F(BuchungDialog, BeschriftungenDerModi) {
    struct Fall {
        BuchungsModus modus;
        const char* titel;
        const char* ok;
        const char* abbrechen;
        bool datum, name, rgm, vorlagen;
    };
    // For each mode: the title, the OK and cancel texts, and which of date, name, due date and the
    // template button are visible.
    const Fall faelle[] = {
        {BuchungsModus::Buchung, "Neuer Datensatz", "Buchen", "Abbrechen", true, false, false, true},
        {BuchungsModus::Vorlage, "Neue Vorlage", "Speichern", "Abbrechen", false, true, false, false},
        {BuchungsModus::Terminbuchung, "Neue Terminbuchung", "Buchen", "Abbrechen", true, false, false, true},
        {BuchungsModus::RgmBuchung, "Neue regelmäßige Buchung", "Speichern", "Abbrechen", false, true, true,
         false},
        {BuchungsModus::Import, "Importierte Buchung bearbeiten", "Speichern", "Ignorieren", true, false,
         false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        BuchungsDialog& d = Offen(f.modus);
        EXPECT_EQ(S(d.windowTitle()), f.titel);
        EXPECT_EQ(S(d.OkBtn()->text()), f.ok);
        EXPECT_EQ(S(d.AbbrechenBtn()->text()), f.abbrechen);
        EXPECT_EQ(d.DatumEdit()->isVisible(), f.datum);
        EXPECT_EQ(d.NameEdit()->isVisible(), f.name);
        EXPECT_EQ(d.FaelligEdit()->isVisible(), f.rgm);
        EXPECT_EQ(d.VorlageOpenBtn()->isVisible(), f.vorlagen);
        EXPECT_FALSE(d.WarnungLabel()->isVisible());
    }

    // Imported lines: the doubtful entries in red.
    buchungstyp import = NeueBuchung();
    import.konto1 = Nr(dm, "GIRO");
    import.konto2 = Nr(dm, "AUTO"); // a main category with a sub-category books on the sub-category
    // The red marking is for imported lines that must be checked before storing.
    BuchungsDialog& d = Offen(BuchungsModus::Import, import, true);
    d.WiederholenAnbieten(true, false);
    EXPECT_EQ(S(d.WiederholenBox()->text()), "Alle Ignorieren");
    EXPECT_EQ(S(d.HinweisLabel()->text()), "Fehler ROT hervorgehoben");
    EXPECT_EQ(d.Konto2CBox()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(d.BetragEdit()->palette().color(QPalette::Text), QColor(Qt::red));

    // No accounts: the three-line warning.
    Datenspeicher leer;
    leer.NeuerDatenbestand(false);
    BuchungsDialog ohne(leer);
    ohne.Vorbereiten(BuchungsModus::Buchung, NeueBuchung(), true);
    EXPECT_EQ(S(ohne.WarnungLabel()->text()),
              "Keine Konten oder\nRubriken vorhanden.\nBuchen nicht möglich!");
}

TEST_F(BuchungDialog, FaelligkeitUndMonate) {
    BuchungsDialog& d = Offen(BuchungsModus::RgmBuchung);
    Eintippen(d.FaelligEdit(), "15.02.2026");
    d.ZeitCBox()->setFocus();
    // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's choice
    // would send it.
    d.ZeitCBox()->setCurrentIndex(2);
    emit d.ZeitCBox()->activated(2); // "vierteljährlich"
    std::vector<int> an;
    for (int m = 0; m < 12; ++m)
        if (d.MonatBox(m)->isChecked()) an.push_back(m + 1);
    // A due date of 15 February with a quarterly rhythm selects every third month from February.
    EXPECT_EQ(an, (std::vector<int>{2, 5, 8, 11}));
    d.MonatBox(0)->setFocus();
    // Space toggles January, which no longer fits the rhythm, so the rhythm becomes "frei".
    Taste(Qt::Key_Space); // a month by hand: "frei"
    EXPECT_EQ(S(d.ZeitCBox()->currentText()), "frei");
    EXPECT_FALSE(d.EndeEdit()->isVisible());
    d.UnbegrenztBox()->setFocus();
    Taste(Qt::Key_Space);
    // Toggling the unlimited box shows the end date, which starts at 28.02.2026.
    EXPECT_TRUE(d.EndeEdit()->isVisible());
    EXPECT_EQ(S(d.EndeEdit()->text()), "28.02.2026");
}

// ---- Templates ----------------------------------------------------------------------------------

TEST_F(BuchungDialog, SchnellauswahlWendetVorlageAn) {
    BuchungsDialog& d = Offen();
    EXPECT_EQ(S(d.VorlageOpenBtn()->text()), "Von Vor&lage");
    QTest::mouseClick(d.VorlageOpenBtn(), Qt::LeftButton);
    TAuswahlPanel* p = d.Auswahlpanel();
    ASSERT_NE(p, nullptr);
    const QAbstractItemModel* m = p->Baum()->model();
    // One row per template, then "Weitere..." and "Abbrechen", both in bold.
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(S(m->index(0, 0).data().toString()), "Tanken");
    EXPECT_EQ(S(m->index(1, 0).data().toString()), "Weitere...");
    EXPECT_EQ(S(m->index(2, 0).data().toString()), "Abbrechen");
    EXPECT_FALSE(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(m->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(m->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    // Return on the first row applies "Tanken", which fills BENZ.
    QTest::keyClick(p->Baum(), Qt::Key_Return);
    EXPECT_EQ(d.Auswahlpanel(), nullptr);
    EXPECT_EQ(S(d.Konto2CBox()->text()), "BENZ");
    EXPECT_EQ(S(d.VorlageLabel()->text()), "Von Vorlage: Tanken");
    EXPECT_TRUE(d.VorlageLabel()->isVisible());
    EXPECT_GE(d.VorlageLabel()->height(), d.VorlageLabel()->fontMetrics().height())
        << "the line is not squeezed";
    EXPECT_EQ(dm.vorlagen[0].daten.zeitraumart, 8); // the use counter went up
    EXPECT_TRUE(d.isVisible());

    // "Abbrechen" only closes the list.
    QTest::mouseClick(d.VorlageOpenBtn(), Qt::LeftButton);
    p = d.Auswahlpanel();
    ASSERT_NE(p, nullptr);
    p->Baum()->setCurrentIndex(p->Baum()->model()->index(2, 0));
    QTest::keyClick(p->Baum(), Qt::Key_Return);
    EXPECT_EQ(d.Auswahlpanel(), nullptr);
    // Closing with "Abbrechen" applies nothing and leaves the use counter unchanged.
    EXPECT_EQ(dm.vorlagen[0].daten.zeitraumart, 8);
}

TEST_F(BuchungDialog, WeitereVorlagenImVorlagenfenster) {
    // "Weitere..." in the quick list, and "Von Vor&lage..." without it, open the template window at
    // the dialog's left edge, 68 pixels below its top; the template taken there is applied.
    for (const bool schnell : {true, false}) {
        SCOPED_TRACE(schnell ? "Schnellauswahl" : "direkt");
        // The setting decides whether the button opens the quick list or goes straight to the
        // template window, and its text differs by the trailing dots.
        dm.einstellungen.vorlageschnell = schnell;
        BuchungsDialog& d = Offen();
        EXPECT_EQ(S(d.VorlageOpenBtn()->text()), schnell ? "Von Vor&lage" : "Von Vor&lage...");
        const std::int32_t vorher = dm.vorlagen[0].daten.zeitraumart;
        QPoint ort;
        // Records where the template window opens, then takes the selected template.
        BeimNaechstenDialog<VorlagenFenster>([&ort](VorlagenFenster* fenster) {
            ort = fenster->pos();
            fenster->UebernahmeBtnClick();
        });
        if (schnell) {
            d.VorlageOpenBtnClick();
            TAuswahlPanel* p = d.Auswahlpanel();
            ASSERT_NE(p, nullptr);
            p->Baum()->setCurrentIndex(p->Baum()->model()->index(1, 0)); // "Weitere..."
            QTest::keyClick(p->Baum(), Qt::Key_Return);
        } else {
            QTest::mouseClick(d.VorlageOpenBtn(), Qt::LeftButton);
        }
        EXPECT_EQ(ort, d.frameGeometry().topLeft() + QPoint(0, 68));
        EXPECT_EQ(S(d.VorlageLabel()->text()), "Von Vorlage: Tanken");
        EXPECT_TRUE(d.VorlageLabel()->isVisible());
        EXPECT_GE(d.VorlageLabel()->height(), d.VorlageLabel()->fontMetrics().height())
            << "the line is not squeezed";
        // Each use through the window raises the counter by one.
        EXPECT_EQ(dm.vorlagen[0].daten.zeitraumart, vorher + 1);
        EXPECT_TRUE(d.isVisible());
    }
}

// ---- Calculator ---------------------------------------------------------------------------------

TEST_F(BuchungDialog, RechnerUeberDieZwischenablageInDenBetrag) {
    BuchungsDialog& d = Offen();
    Eintippen(d.Konto2CBox(), "BENZ");
    QTest::mouseClick(d.CalcBtn(), Qt::LeftButton);
    ASSERT_TRUE(d.Rechner()->isVisible());
    // The calculator takes the focus, so typed keys go to it.
    EXPECT_EQ(Fokus(), d.Rechner());
    Tippen("100+19");
    // After "100+19", the display shows 19, and that is on the clipboard.
    EXPECT_EQ(S(QApplication::clipboard()->text()), "19"); // every shown value is copied
    Taste(Qt::Key_Return);                                 // Enter ends the formula here, it does not post
    EXPECT_EQ(S(d.Rechner()->Anzeige()), "119,00");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(fragen.empty());
    d.ClipBoardInsertBtnClick();
    // The inserted gross of 119 at BENZ's 19% gives a net of 100,00.
    EXPECT_EQ(S(d.BetragEdit()->text()), "119,00");
    EXPECT_EQ(S(d.NettoEdit()->text()), "100,00");

    // A clipboard without a number leaves the amount as it is.
    QApplication::clipboard()->setText(Q("kein Betrag"));
    d.ClipBoardInsertBtnClick();
    // Text that is not a number leaves the amount unchanged.
    EXPECT_EQ(S(d.BetragEdit()->text()), "119,00");
}

TEST_F(BuchungDialog, RechnerMachtDasFensterNichtBreiterAlsDasHauptfenster) {
    // The main window at its smallest: the calculator takes its room from the fields.
    QWidget haupt;
    // A 640×460 main window for the dialog to fit within.
    haupt.resize(640, 460);
    haupt.show();
    dlg = std::make_unique<BuchungsDialog>(dm, &haupt);
    dlg->Vorbereiten(BuchungsModus::Buchung, NeueBuchung(), true);
    dlg->show();
    QCoreApplication::processEvents();
    // Width without the calculator, compared after it is hidden again.
    const int ohne = dlg->width();
    dlg->CalcBtnClick();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dlg->Rechner()->isVisible());
    // With the calculator shown, the dialog's minimum width must still fit the main window, which
    // forces the fields to shrink.
    EXPECT_LE(dlg->minimumSizeHint().width(), haupt.width()) << "the fields give way";
    EXPECT_LE(dlg->width(), haupt.width());
    EXPECT_LE(dlg->Rechner()->width(), dlg->width() / 2) << "a pocket calculator, not half the screen";
    dlg->CalcBtnClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->width(), ohne) << "hidden again, the dialog is as wide as before";
    // haupt is a local that ends with this test body, while dlg would otherwise live on in the
    // fixture until TearDown.
    dlg.reset(); // before the window it belongs to
}

} // namespace
} // namespace kontorix::gui::test
