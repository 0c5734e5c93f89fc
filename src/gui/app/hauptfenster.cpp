#include "gui/app/hauptfenster.h"
#include "data/sicherungen.h"
#include "gui/shell/dialogdienst.h"

#include "bookings/buchungdialog.h"
#include "data/dateiformat.h"
#include "data/einstellungen.h"
#include "data/neudatei_vorgaben.h"
#include "gui/app/aktionen.h"
#include "gui/app/navigationsbaum.h"
#include "gui/app/seiten.h"
#include "gui/app/werkzeuge.h"
#include "gui/app/willkommen.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/registrierung.h"
#include "gui/bookings/suchfenster.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/data/dokumentadapter.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/data/neue_datei.h"
#include "gui/data/sicherungsdialoge.h"
#include "gui/data/voreinstellungen.h"
#include "gui/evaluations/registrierung.h"
#include "gui/exchange/registrierung.h"
#include "gui/masterdata/registrierung.h"
#include "gui/schedule/registrierung.h"
#include "gui/schedule/terminbuchungen.h"
#include "gui/shell/design.h"
#include "gui/shell/hilfe.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/meldung.h"
#include "gui/shell/programmeinstellungen.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/symbole.h"
#include "gui/shell/texte.h"
#include "shell/abschluss.h"
#include "shell/dateimenue.h"
#include "shell/optionen.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifndef KONTORIX_VERSION
#define KONTORIX_VERSION "5.9"
#endif

namespace kontorix::gui {

namespace {

constexpr int kMaximiert = 2; // the window state as the settings file has always kept it

// The area behind the page control: the scheme's gradient, the status label in the middle and the
// program icon in the lower right corner, seen while no file is open.
class THintergrund final : public QWidget {
public:
    explicit THintergrund(QWidget* parent) : QWidget(parent), symbol_(ProgrammSymbol()) {
        setObjectName(QStringLiteral("Hintergrund"));
    }
    void FarbenSetzen(QColor anfang, QColor ende) {
        anfang_ = anfang;
        ende_ = ende;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient verlauf(0, 0, 0, height());
        verlauf.setColorAt(0, anfang_);
        verlauf.setColorAt(1, ende_);
        p.fillRect(rect(), verlauf);
        const int groesse = 48;
        symbol_.paint(&p, QRect(width() - 10 - groesse, height() - 10 - groesse, groesse, groesse));
    }

private:
    QIcon symbol_;
    QColor anfang_{Qt::white};
    QColor ende_{Qt::lightGray};
};

// Where the shipped files are: beside the program (a portable copy), in the installation's
// share/kontorix, or, in a build tree, in the source tree's share/kontorix.
QString DatenverzeichnisSuchen() {
    const QString programm = QCoreApplication::applicationDirPath();
    std::vector<std::string> kandidaten = {
        StdPfad(programm),
        StdPfad(QDir::cleanPath(programm + QStringLiteral("/../share/kontorix"))),
    };
#ifdef KONTORIX_SHARE_DIR
    kandidaten.push_back(StdPfad(QStringLiteral(KONTORIX_SHARE_DIR)));
#endif
    return QsPfad(DatenverzeichnisWaehlen(kandidaten));
}

} // namespace

Hauptfenster::Hauptfenster(const Startoptionen& optionen, QWidget* parent)
    : QMainWindow(parent), optionen_(optionen) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowIcon(ProgrammSymbol());
    setMinimumSize(640, 460);

    EinstellungenLaden();
    // The folders describe their windows first: menus, tool bar and tree are built from them.
    StammfensterRegistrieren(register_);
    BuchungsfensterRegistrieren(register_);
    AuswertungsfensterRegistrieren(register_);
    TerminfensterRegistrieren(register_);
    aktionen_ = std::make_unique<TAktionen>(this, register_);
    rueckfragen_ = std::make_unique<TGuiRueckfragen>(this);
    // While a file is open no other writer saves over it, and a crash costs none of its changes.
    dok_.DateienSperren(0);
    dok_.WiederherstellungSchreiben(true);
    datei_ = new DateimenueSteuerung(this, dm_.einstellungen, dok_);
    werkzeuge_ = new TWerkzeuge(this, dm_, ini_);
    HilfetasteEinrichten();

    OberflaecheAufbauen();
    StatusleisteAufbauen();
    AktionenVerbinden();
    FensterPlatzieren();
    KontostandfensterEinrichten(*this, Aktion(QStringLiteral("AnsichtKontostandAction")), dm_, ini_, *datei_);
    AustauschEinrichten(
        Aktion(QStringLiteral("DateiExportAction")), Aktion(QStringLiteral("DateiImportAction")),
        Aktion(QStringLiteral("DateiAbschlussAction")), Aktion(QStringLiteral("DateiDruckerAction")),
        {this, &dm_, &ini_, datei_, [this]() -> BuchungsDialog& { return Buchungsdialog(); },
         [this](const Uebernahme& u) { return NeubeginnHandler(u); }});

    const init_daten& e = dm_.einstellungen;
    seiten_->ReiterAusrichten(e.tabalign);
    aktionen_->DesignAnzeigen(e.design);
    (*aktionen_)["AnsichtSymbolAction"]->setChecked(e.symbolleiste);
    symbolleiste_->setVisible(e.symbolleiste);
    (*aktionen_)["AnsichtStatusAction"]->setChecked(e.statuszeile);
    statusBar()->setVisible(e.statuszeile);
    (*aktionen_)["AnsichtOrdnerAction"]->setChecked(e.ordnerliste);
    DesignAnwenden(e.design);
    datei_->MenueSetzen(menuBar()->findChild<QMenu*>(QStringLiteral("DateiMenu")));
    datei_->AutosaveSetzen(e.autosave);

    aenderungen_ = new Dokumentadapter(dok_, this);
    connect(aenderungen_, &Dokumentadapter::zustandGeaendert, this, &Hauptfenster::VerlaufAnzeigen);
#ifndef NDEBUG
    // Every command has ended when the program waits for the user again: a step still open then was
    // left without its Aenderungsmeldung and would join the next command's step.
    if (auto* schleife = QAbstractEventDispatcher::instance())
        connect(schleife, &QAbstractEventDispatcher::aboutToBlock, this, [this] { dok_.BefehlBeendet(); });
#endif

    startTimer_.setSingleShot(true);
    startTimer_.setInterval(500);
    connect(&startTimer_, &QTimer::timeout, this, &Hauptfenster::StartdialogZeigen);

    qApp->installEventFilter(this);
    HauptfensterZustand(false);
    TitelSetzen();
}

Hauptfenster::~Hauptfenster() {
    qApp->removeEventFilter(this);
    // The data windows go before the store they show: members die before the widget's children.
    for (auto& w : fenster_)
        delete w.data();
}

void Hauptfenster::EinstellungenLaden() {
    const QString programmverzeichnis = QCoreApplication::applicationDirPath();
    const QString pfad = optionen_.einstellungsdatei.isEmpty()
                             ? QsPfad(EinstellungsPfad(StdPfad(programmverzeichnis), "kontorix.ini"))
                             : QFileInfo(optionen_.einstellungsdatei).absoluteFilePath();
    ini_ = IniDatei(StdPfad(pfad));

    Bildschirmgroesse schirm;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        schirm = {s->availableGeometry().width(), s->availableGeometry().height()};
    dm_.einstellungen =
        kontorix::EinstellungenLesen(ini_, schirm, Std(QDir::toNativeSeparators(programmverzeichnis)));

    const QFileInfo info(pfad);
    notizpfad_ = info.dir().filePath(info.completeBaseName() + QStringLiteral(".ntz"));

    // The templates are looked for where the program's files are, unless the user chose a folder.
    datenverzeichnis_ = DatenverzeichnisSuchen();
    if (!ini_.Wert("Einstellungen", "Vorlagenpfad") && !datenverzeichnis_.isEmpty())
        dm_.einstellungen.vorlagenpfad = Std(QDir::toNativeSeparators(datenverzeichnis_));
}

void Hauptfenster::OberflaecheAufbauen() {
    aktionen_->MenuesAufbauen(menuBar(), QStringLiteral("V " KONTORIX_VERSION));

    symbolleiste_ = new QToolBar(QStringLiteral("Symbolleiste"), this);
    symbolleiste_->setObjectName(QStringLiteral("Symbolleiste"));
    symbolleiste_->setMovable(false);
    symbolleiste_->setFloatable(false);
    symbolleiste_->setIconSize(QSize(22, 22));
    aktionen_->SymbolleisteAufbauen(symbolleiste_);
    addToolBar(Qt::TopToolBarArea, symbolleiste_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("Splitter"));
    splitter_->setChildrenCollapsible(false);

    navPanel_ = new QWidget(splitter_);
    navPanel_->setObjectName(QStringLiteral("Navigationspanel"));
    navPanel_->setMinimumWidth(80);
    auto* navLayout = new QVBoxLayout(navPanel_);
    navLayout->setContentsMargins(0, 0, 0, 0);
    baum_ = new TNavigationsbaum(navPanel_);
    std::vector<KnotenEintrag> knoten(Gruppenknoten().begin(), Gruppenknoten().end());
    for (const Fensterbeschreibung* b : register_.Alle())
        knoten.push_back(
            {b->knoten.nummer, b->knoten.text, b->befehl.name, b->befehl.bindung == Bindung::Mwst});
    baum_->KnotenSetzen(std::move(knoten));
    navLayout->addWidget(baum_);
    // Never narrower than its longest label; wider as the user drags it, and kept so.
    navPanel_->setMinimumWidth(baum_->Breitenbedarf());

    hintergrund_ = new THintergrund(splitter_);
    auto* raster = new QGridLayout(hintergrund_);
    raster->setContentsMargins(0, 0, 0, 0);
    statuslabel_ = new QLabel(hintergrund_);
    statuslabel_->setObjectName(QStringLiteral("Statuslabel"));
    statuslabel_->setAlignment(Qt::AlignCenter);
    seiten_ = new TSeitenbereich(hintergrund_);
    raster->addWidget(statuslabel_, 0, 0);
    raster->addWidget(seiten_, 0, 0); // over the label; hidden while no file is open

    splitter_->addWidget(navPanel_);
    splitter_->addWidget(hintergrund_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { NavigationsbreiteMerken(); });
    setCentralWidget(splitter_);
}

void Hauptfenster::StatusleisteAufbauen() {
    auto panel = [this](const char* name, int breite, Qt::Alignment ausrichtung) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(ausrichtung | Qt::AlignVCenter);
        if (breite > 0) l->setFixedWidth(breite);
        return l;
    };
    hinweisPanel_ = panel("HinweisPanel", 300, Qt::AlignLeft);
    bezeichnungPanel_ = panel("BezeichnungPanel", 200, Qt::AlignHCenter);
    numPanel_ = panel("NumPanel", 40, Qt::AlignHCenter);
    // Only Windows tells the state of Num Lock; a fixed "NUM" elsewhere would be a claim, so the panel
    // is shown only where it can be true.
#ifdef Q_OS_WIN
    NumAnzeigen();
#else
    numPanel_->hide();
#endif
    // The program has no web page of its own: the last panel only fills the row.
    webPanel_ = panel("WebPanel", 0, Qt::AlignLeft);

    QStatusBar* leiste = statusBar();
    leiste->setObjectName(QStringLiteral("Statuszeile"));
    leiste->addWidget(hinweisPanel_);
    leiste->addWidget(bezeichnungPanel_);
    leiste->addWidget(numPanel_);
    leiste->addWidget(webPanel_, 1);
}

void Hauptfenster::AktionenVerbinden() {
    auto verbinden = [this](const char* name, auto&& slot) {
        connect((*aktionen_)[name], &QAction::triggered, this, std::forward<decltype(slot)>(slot));
    };
    verbinden("DateiNewAction", [this] { datei_->Neu(); });
    verbinden("DateiOpenAction", [this] { datei_->Oeffnen(); });
    verbinden("DateiSaveAction", [this] { datei_->Speichern(); });
    verbinden("DateiSaveAsAction", [this] { datei_->SpeichernUnter(); });
    verbinden("DateiCLoseAction", [this] { datei_->Schliessen(); });
    verbinden("DateiSicherKopieAction", [this] { datei_->Sicherheitskopie(); });
    verbinden("DateiSicherungAction", [this] { datei_->SicherungWiederherstellen(); });
    verbinden("DateiVerschluesselnAction", [this] { datei_->Verschluesseln(); });
    verbinden("BearbeitenRueckgaengigAction", [this] {
        if (offen_ && !dm_.schreibgeschuetzt) dok_.Rueckgaengig();
    });
    verbinden("BearbeitenWiederholenAction", [this] {
        if (offen_ && !dm_.schreibgeschuetzt) dok_.Wiederholen();
    });
    verbinden("StammVoreinstellungAction", [this] { StammdatenBearbeiten(); });
    verbinden("AnsichtEinstellungenAction", [this] { OptionenBearbeiten(); });
    verbinden("HilfeIndexAction", [] { HilfeIndexZeigen(); });
    verbinden("AnsichtRechnerAction", [this] { werkzeuge_->Rechner(); });
    verbinden("AnsichtNotizAction", [this] { werkzeuge_->Notizen(); });
    verbinden("DateiBeendenAction", [this] { close(); });

    for (const Fensterbeschreibung* b : register_.Alle())
        verbinden(b->befehl.name, [this, f = b->fenster] { FensterAnzeigen(f); });
    verbinden("AuswKontostandAction", [this] { seiten_->Zeigen(Reiter::Kontostaende); });
    verbinden("AuswUebersichtAction", [this] { seiten_->Zeigen(Reiter::Buchungsuebersicht); });
    verbinden("AuswRubrikauswAction", [this] { seiten_->Zeigen(Reiter::Rubrikauswertung); });
    verbinden("BuchenAllgemeinAction", [this] { seiten_->SeiteZeigen(TSeitenbereich::kBuchen); });
    verbinden("AuswAllgemeinAction", [this] { seiten_->SeiteZeigen(TSeitenbereich::kAuswertungen); });
    verbinden("StammAllgemeinAction", [this] { seiten_->SeiteZeigen(TSeitenbereich::kStammdaten); });

    connect((*aktionen_)["AnsichtSymbolAction"], &QAction::toggled, this, [this](bool an) {
        dm_.einstellungen.symbolleiste = an;
        symbolleiste_->setVisible(an);
    });
    connect((*aktionen_)["AnsichtStatusAction"], &QAction::toggled, this, [this](bool an) {
        dm_.einstellungen.statuszeile = an;
        statusBar()->setVisible(an);
    });
    connect((*aktionen_)["AnsichtOrdnerAction"], &QAction::toggled, this, [this](bool an) {
        if (!an) NavigationsbreiteMerken();
        dm_.einstellungen.ordnerliste = an;
        NavigationspanelAnpassen();
    });
    connect(aktionen_->Designgruppe(), &QActionGroup::triggered, this, [this](QAction* a) {
        const int nr = a->data().toInt();
        if (nr == dm_.einstellungen.design) return;
        dm_.einstellungen.design = nr;
        DesignAnwenden(nr);
        emit designGewaehlt(nr);
    });
    verbinden("HilfeInfoAction", [this] { InfoZeigen(); });

    verbinden("BuchenNeueBuchgAction", [this] { NeueBuchung(false); });
    verbinden("BuchenNeuVonVorlageAction", [this] { NeueBuchung(true); });
    verbinden("BuchenNeueTerminBuchgAction", [this] { NeueTerminbuchung(); });

    connect(baum_, &TNavigationsbaum::befehl, this, &Hauptfenster::BefehlAusfuehren);
    connect(seiten_, &TSeitenbereich::aktiviert, this, &Hauptfenster::ReiterAktiviert);
    connect(datei_, &DateimenueSteuerung::zustandGeaendert, this, &Hauptfenster::TitelSetzen);

    datei_->BeiOeffnen = [this](const QString& pfad) { return DateiOeffnenHandler(pfad); };
    datei_->BeiSpeichern = [this](const QString& pfad) { return DateiSpeichernHandler(pfad); };
    datei_->BeiNeu = [this] { return DateiNeuHandler(); };
    datei_->BeiSicherheitskopie = [this](const QString& pfad) { return DateiKopieHandler(pfad); };
    datei_->BeiSchliessen = [this] { DateiSchliessenHandler(); };
}

void Hauptfenster::FensterPlatzieren() {
    const init_daten& e = dm_.einstellungen;
    QPoint ort(e.x, e.y);
    QSize groesse(e.breite, e.hoehe);
    // A screen that was there when the program last ended may be gone, or smaller now: the window
    // opens whole on the screen it is on, centred when it never had a place of its own.
    const QScreen* schirm = QGuiApplication::screenAt(ort + QPoint(20, 20));
    const bool neu = !ini_.Wert("Hauptfenster", "x") || !schirm;
    if (!schirm) schirm = QGuiApplication::primaryScreen();
    if (schirm) {
        const QRect frei = schirm->availableGeometry();
        groesse = groesse.boundedTo(frei.size()).expandedTo(QSize(200, 150));
        if (neu) ort = frei.center() - QPoint(groesse.width() / 2, groesse.height() / 2);
        ort.setX(std::clamp(ort.x(), frei.left(), std::max(frei.left(), frei.right() + 1 - groesse.width())));
        ort.setY(std::clamp(ort.y(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - groesse.height())));
    }
    resize(groesse);
    move(ort);
    if (e.fensterzustand == kMaximiert) setWindowState(windowState() | Qt::WindowMaximized);
}

void Hauptfenster::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (gezeigt_) return;
    gezeigt_ = true;
    GanzAufDenSchirm();
    // After the window is on the screen, so that a file named on the command line opens in view.
    QMetaObject::invokeMethod(this, &Hauptfenster::FormShow, Qt::QueuedConnection);
}

void Hauptfenster::GanzAufDenSchirm() {
    // Now that the frame is known: the whole window, frame included, on the screen it is on.
    if (isMaximized() || isFullScreen()) return;
    const QScreen* s = screen();
    if (!s) return;
    const QRect frei = s->availableGeometry();
    const QRect rahmen = frameGeometry();
    const QSize rand = rahmen.size() - size();
    const QSize innen = size().boundedTo(frei.size() - rand).expandedTo(minimumSize());
    if (innen != size()) resize(innen);
    const QSize ganz = innen + rand;
    QPoint ort = pos();
    ort.setX(std::clamp(ort.x(), frei.left(), std::max(frei.left(), frei.right() + 1 - ganz.width())));
    ort.setY(std::clamp(ort.y(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - ganz.height())));
    if (ort != pos()) move(ort);
}

void Hauptfenster::FormShow() {
    const init_daten& e = dm_.einstellungen;
    notizenGeladen_ = !QFileInfo::exists(notizpfad_) || NotizenLaden(dm_, StdPfad(notizpfad_));
    werkzeuge_->Start();
    datei_->ZuletztLesen(ini_);
    if (optionen_.dateiAngegeben) {
        // A path that names no file opens nothing and asks nothing.
        datei_->OeffnenPfad(optionen_.datei, false, false);
    } else if (e.beginnassistent) {
        startTimer_.start();
    }
}

void Hauptfenster::closeEvent(QCloseEvent* e) {
    if (beendet_) {
        e->accept();
        return;
    }
    if (!datei_->AenderungenSichern()) {
        e->ignore();
        return;
    }
    startTimer_.stop();
    datei_->AutosaveSetzen(false);
    EinstellungenUebernehmen();
    werkzeuge_->Ende();
    if (datei_->DateiOffen())
        datei_->SchliessenOhneAbfrage();
    else
        HauptfensterZustand(false);
    if (notizenGeladen_) NotizenSpeichern(dm_, StdPfad(notizpfad_));
    EinstellungenSchreiben(ini_, dm_.einstellungen);
    datei_->ZuletztSchreiben(ini_);
    ini_.Speichern();
    beendet_ = true;
    e->accept();
}

void Hauptfenster::EinstellungenUebernehmen() {
    init_daten& e = dm_.einstellungen;
    NavigationsbreiteMerken();
    const bool normal = !(isMaximized() || isMinimized() || isFullScreen());
    e.fensterzustand = isMaximized() ? kMaximiert : 0;
    if (normal) {
        e.x = pos().x();
        e.y = pos().y();
        e.breite = width();
        e.hoehe = height();
    } else {
        // The size to come back to, with the frame offset so that the window does not creep.
        const QRect n = normalGeometry();
        const QPoint rahmen = geometry().topLeft() - pos();
        e.x = n.x() - rahmen.x();
        e.y = n.y() - rahmen.y();
        e.breite = n.width();
        e.hoehe = n.height();
    }
    e.symbolleiste = (*aktionen_)["AnsichtSymbolAction"]->isChecked();
    e.statuszeile = (*aktionen_)["AnsichtStatusAction"]->isChecked();
    e.ordnerliste = (*aktionen_)["AnsichtOrdnerAction"]->isChecked();
    e.werkzeug = false;
}

void Hauptfenster::HauptfensterZustand(bool offen) {
    init_daten& e = dm_.einstellungen;
    if (!offen) {
        NavigationsbreiteMerken();
        offen_ = false;
        pfeiltasten_ = false;
        navPanel_->hide();
        aktionen_->Freigeben(false, false, false);
        VerlaufAnzeigen();
        FensterSchliessen();
        seiten_->hide();
        return;
    }

    offen_ = true;
    const bool mwst = dm_.stammdaten.mwstaktiv;
    seiten_->ReiterAusrichten(e.tabalign);
    seiten_->MwstReiter(mwst);
    baum_->Aufbauen(mwst);
    NavigationspanelAnpassen();
    aktionen_->Freigeben(true, dm_.schreibgeschuetzt, mwst);
    VerlaufAnzeigen();
    datei_->KeineAbfrageSetzen(dm_.schreibgeschuetzt);
    // The account-balance tool window reopens here ("KontoStand"/"offen") once it exists.

    pfeiltasten_ = false;
    for (Datenfenster f : Erzeugungsreihenfolge())
        FensterAnzeigen(f);
    if (e.faelligebuchung) {
        FensterAnzeigen(Datenfenster::Journal);
        FensterAnzeigen(Datenfenster::Faellig);
        const auto* faellig = dynamic_cast<const IDatenfenster*>(Fenster(Datenfenster::Faellig));
        if (!faellig || faellig->Leer()) FensterAnzeigen(Datenfenster::Journal);
    } else {
        FensterErzeugen(Datenfenster::Faellig);
        FensterAnzeigen(Datenfenster::Journal);
    }
    pfeiltasten_ = true;
    statuslabel_->clear();
    seiten_->show();
}

QAction* Hauptfenster::Aktion(const QString& name) const {
    return aktionen_->Suchen(name);
}

QWidget* Hauptfenster::Fenster(Datenfenster f) const {
    return fenster_[static_cast<std::size_t>(f)];
}

void Hauptfenster::FensterAnzeigen(Datenfenster f) {
    if (const Fensterbeschreibung* b = register_.Beschreibung(f)) seiten_->Zeigen(b->reiter, b->unterseite);
}

QWidget* Hauptfenster::FensterErzeugen(Datenfenster f) {
    const auto i = static_cast<std::size_t>(f);
    const Fensterbeschreibung* b = register_.Beschreibung(f);
    if (fenster_[i] || !b || !b->fabrik) return fenster_[i];
    statuslabel_->setText(QString::fromUtf8(b->erzeugungstext));
    statuslabel_->repaint();
    QWidget* panel = seiten_->Panel(b->reiter, b->unterseite);
    FensterKontext k{panel, (*aktionen_)[b->befehl.name], datei_, &dm_, &dok_, &ini_, {}, {}};
    k.buchungsdialog = [this]() -> BuchungsDialog& { return Buchungsdialog(); };
    k.startassistentVerbergen = [this] {
        if (assistent_) assistent_->RahmenVerbergen();
    };
    QWidget* w = register_.Erzeugen(f, k);
    if (!w) return nullptr;
    w->setParent(panel);
    w->setWindowFlags(Qt::Widget); // embedded, without a frame of its own
    panel->layout()->addWidget(w);
    w->show();
    // Whatever width a window gives or a settings file kept: a date or an amount is never cut.
    for (QAbstractItemView* liste : w->findChildren<QAbstractItemView*>())
        DatumUndBetragImmerGanz(liste);
    connect(aenderungen_, &Dokumentadapter::geaendert, w,
            [this, w](const Aenderungsereignis& ereignis) { AenderungZustellen(w, ereignis); });
    fenster_[i] = w;
    return w;
}

void Hauptfenster::ReiterAktiviert(Reiter r, int unterseite) {
    if (!offen_) return;
    const Fensterbeschreibung* e = register_.Auf(r, unterseite);
    if (!e) return;
    QWidget* w = Fenster(e->fenster);
    if (w) {
        if (auto* df = dynamic_cast<IDatenfenster*>(w)) {
            df->VeraltetSetzen(false);
            df->Aktualisieren();
        }
    } else {
        w = FensterErzeugen(e->fenster);
    }
    FokusInsFenster(w);
}

void Hauptfenster::FokusInsFenster(QWidget* w) {
    // The keys, F1 among them, belong to the window in front: a focus left behind on a page that is
    // hidden now, or on the tab row, would show the help index instead of the window's page. The
    // navigation tree keeps it, so that the user can walk on through it.
    if (!w || !w->isVisible()) return;
    const QWidget* fokus = focusWidget();
    if (fokus && fokus->isVisible() && (w->isAncestorOf(fokus) || navPanel_->isAncestorOf(fokus))) return;
    QWidget* ziel = nullptr;
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
        if (v->isVisibleTo(w) && v->isEnabled() && v->focusPolicy() != Qt::NoFocus) {
            ziel = v;
            break;
        }
    if (!ziel)
        for (QWidget* k : w->findChildren<QWidget*>())
            if (k->isVisibleTo(w) && k->isEnabled() && (k->focusPolicy() & Qt::TabFocus)) {
                ziel = k;
                break;
            }
    (ziel ? ziel : w)->setFocus(Qt::OtherFocusReason);
}

void Hauptfenster::AenderungZustellen(QWidget* w, const Aenderungsereignis& e) {
    auto* df = dynamic_cast<IDatenfenster*>(w);
    if (!df) return;
    if (offen_ && df->AenderungUebernehmen(e)) return;
    if (offen_ && w->isVisible() && !seiten_->isHidden()) {
        df->VeraltetSetzen(false);
        df->Aktualisieren();
    } else {
        df->VeraltetSetzen(true);
    }
}

void Hauptfenster::VerlaufAnzeigen() {
    QAction* zurueck = (*aktionen_)["BearbeitenRueckgaengigAction"];
    QAction* wieder = (*aktionen_)["BearbeitenWiederholenAction"];
    const bool schreiben = offen_ && !dm_.schreibgeschuetzt;
    zurueck->setEnabled(schreiben && dok_.KannRueckgaengig());
    wieder->setEnabled(schreiben && dok_.KannWiederholen());
    const QString z = Qs(dok_.RueckgaengigName());
    const QString w = Qs(dok_.WiederholenName());
    zurueck->setText(z.isEmpty() ? QStringLiteral("&Rückgängig") : QStringLiteral("&Rückgängig: ") + z);
    wieder->setText(w.isEmpty() ? QStringLiteral("&Wiederholen") : QStringLiteral("&Wiederholen: ") + w);
    zurueck->setToolTip(zurueck->text().remove(QLatin1Char('&')));
    wieder->setToolTip(wieder->text().remove(QLatin1Char('&')));
    // Every step, undo, redo and rebuild ends here: the "*" and the file's abbreviation follow.
    TitelSetzen();
}

void Hauptfenster::AlleAktualisieren() {
    for (const QPointer<QWidget>& w : fenster_) {
        auto* df = dynamic_cast<IDatenfenster*>(w.data());
        if (!df) continue;
        // Windows out of sight catch up when their tab is chosen (ReiterAktiviert).
        if (offen_ && w->isVisible() && !seiten_->isHidden()) {
            df->VeraltetSetzen(false);
            df->Aktualisieren();
        } else {
            df->VeraltetSetzen(true);
        }
    }
}

void Hauptfenster::FensterSchliessen() {
    // Later, not now: the command that closes the file may have come from inside one of them.
    for (auto& w : fenster_) {
        if (!w) continue;
        disconnect(aenderungen_, nullptr, w, nullptr); // a window on its way out follows nothing
        w->hide();
        w->deleteLater();
        w = nullptr;
    }
}

void Hauptfenster::NavigationspanelAnpassen() {
    const bool zeigen = offen_ && dm_.einstellungen.ordnerliste;
    if (zeigen == !navPanel_->isHidden()) return;
    navPanel_->setVisible(zeigen);
    if (zeigen) {
        const int breite = std::max(dm_.einstellungen.ordnerbreite, navPanel_->minimumWidth());
        splitter_->setSizes({breite, std::max(1, splitter_->width() - breite - splitter_->handleWidth())});
    }
}

void Hauptfenster::NavigationsbreiteMerken() {
    if (navPanel_->isHidden() || !isVisible()) return;
    dm_.einstellungen.ordnerbreite = splitter_->sizes().value(0, dm_.einstellungen.ordnerbreite);
}

void Hauptfenster::BefehlAusfuehren(int nummer) {
    QAction* a = nullptr;
    switch (nummer) {
    case 0:
        a = (*aktionen_)["DateiNewAction"];
        break;
    case 1:
        a = (*aktionen_)["DateiOpenAction"];
        break;
    case 2:
        a = (*aktionen_)["DateiSaveAction"];
        break;
    default:
        if (const char* name = baum_->Aktion(nummer)) a = (*aktionen_)[name];
        break;
    }
    if (a && a->isEnabled()) a->trigger();
}

bool Hauptfenster::DateiOeffnenHandler(const QString& pfad) {
    rueckfragen_->DateiSetzen(pfad);
    Oeffnungswunsch wunsch;
    // The windows of the open file go once the other one is read: a file that cannot be read, or a
    // password that is wrong, leaves the open file as it was.
    wunsch.vorTausch = [this] {
        AssistentSchliessen();
        HauptfensterZustand(false);
    };
    const Oeffnungsergebnis r = dok_.Oeffnen(StdPfad(pfad), *rueckfragen_, wunsch);
    if (r.ergebnis == kNichtGeladen) {
        if (const std::string grund = LesefehlerMeldung(StdPfad(pfad)); !grund.empty())
            CheckMessageDlg(this, Qs(grund), MeldungsTyp::Fehler, knopf::Ok);
        if (offen_) datei_->OffenLassen();
        return false;
    }
    if (r.belegt)
        CheckMessageDlg(this,
                        Qs(r.sperrMeldung) + QStringLiteral("\rDie Datei wird schreibgeschützt geöffnet."),
                        MeldungsTyp::Information, knopf::Ok);
    HauptfensterZustand(true);
    WiederherstellungAnbieten(pfad, r);
    if (!r.konfliktkopien.empty())
        CheckMessageDlg(this, Qs(KonfliktkopienMeldung(StdPfad(pfad), r.konfliktkopien)),
                        MeldungsTyp::Warnung, knopf::Ok);
    if (r.ergebnis == kKonvertiert || r.ergebnis == kSicherungGeladen) {
        // Such a file must not be saved back under its own name: it becomes untitled.
        const QString grund =
            r.ergebnis == kKonvertiert
                ? QStringLiteral("stammt aus einer älteren ZKX-Version. \r"
                                 "Die Verwendung der neuen Datei in ZKX-Versionen 3 oder 4 ist "
                                 "nicht möglich!")
                : QStringLiteral("ist eine Sicherheitskopie.");
        const int antwort = CheckMessageDlg(
            this,
            QDir::toNativeSeparators(pfad) + QStringLiteral("\r\rDie Datei  ") + grund +
                QStringLiteral("\r\rSoll die Datei sofort unter einem neuen Namen gespeichert werden?"),
            MeldungsTyp::Information, knopf::Ja | knopf::Nein);
        datei_->UmbenennenSetzen(antwort == mrJa);
    }
    return true;
}

void Hauptfenster::WiederherstellungAnbieten(const QString& pfad, const Oeffnungsergebnis& r) {
    if (!r.wiederherstellungHinweis.empty())
        CheckMessageDlg(this, Qs(r.wiederherstellungHinweis), MeldungsTyp::Warnung, knopf::Ok);
    if (r.wiederherstellbareSchritte == 0) return;
    const int antwort = CheckMessageDlg(
        this,
        QStringLiteral(
            "Die Datei %1 wurde zuletzt nicht ordnungsgemäß geschlossen; ungespeicherte Änderungen "
            "sind erhalten geblieben.\r\rÄnderungsschritte: %2\rDavon betroffene Buchungen: %3\r\r"
            "Sollen die Änderungen wiederhergestellt werden?")
            .arg(QDir::toNativeSeparators(pfad))
            .arg(r.wiederherstellbareSchritte)
            .arg(r.wiederherstellbareBuchungen),
        MeldungsTyp::Bestaetigung, knopf::Ja | knopf::Nein, QStringLiteral("Wiederherstellung"));
    if (antwort == mrJa)
        dok_.Wiederherstellen();
    else
        dok_.WiederherstellungVerwerfen();
}

bool Hauptfenster::DateiSpeichernHandler(const QString& pfad) {
    const bool warGeschuetzt = dm_.schreibgeschuetzt;
    SpeicherErgebnis ergebnis = dok_.Speichern(StdPfad(pfad));
    if (ergebnis.fremdGeaendert) {
        const std::optional<SpeicherErgebnis> gewaehlt = FremdGeaendertFragen(pfad);
        if (!gewaehlt) return false; // reloaded or cancelled: the command that saved ends here
        ergebnis = *gewaehlt;
    }
    if (!ergebnis.erfolg) {
        // The store, the name and the modified flag stay as they were; the old file is untouched.
        CheckMessageDlg(this,
                        ergebnis.meldung.empty()
                            ? QStringLiteral("Die Datei %1 konnte nicht gespeichert werden.")
                                  .arg(QDir::toNativeSeparators(pfad))
                            : Qs(ergebnis.meldung),
                        MeldungsTyp::Fehler, knopf::Ok);
        return false;
    }
    if (!ergebnis.hinweis.empty())
        CheckMessageDlg(this, Qs(ergebnis.hinweis), MeldungsTyp::Information, knopf::Ok);
    if (warGeschuetzt) {
        // Saved under a new name: that copy is the user's own to change.
        datei_->KeineAbfrageSetzen(false);
        aktionen_->Freigeben(true, false, dm_.stammdaten.mwstaktiv);
        VerlaufAnzeigen();
    }
    return true;
}

std::optional<SpeicherErgebnis> Hauptfenster::FremdGeaendertFragen(const QString& pfad) {
    for (;;) {
        FremdGeaendertDialog frage(QDir::toNativeSeparators(pfad), this);
        Dialoge().Ausfuehren(frage);
        switch (frage.Gewaehlt()) {
        case FremdGeaendertDialog::Wahl::Abbrechen:
            return std::nullopt;
        case FremdGeaendertDialog::Wahl::AlsKopie:
            // Save As under a new name; the changed file stays for the user to compare.
            if (!datei_->SpeichernUnter()) return std::nullopt;
            return SpeicherErgebnis{true, {}, {}};
        case FremdGeaendertDialog::Wahl::NeuLaden: {
            // Reloading must not cost the own changes: they go into a copy beside the file first,
            // and without that copy nothing is reloaded.
            if (dok_.Geaendert()) {
                const QString kopie =
                    Qs(EigeneAenderungenPfad(StdPfad(pfad), QDateTime::currentMSecsSinceEpoch() * 1'000'000));
                const SpeicherErgebnis e = dok_.KopieSpeichern(StdPfad(kopie));
                if (!e.erfolg) {
                    CheckMessageDlg(
                        this,
                        e.meldung.empty()
                            ? QStringLiteral("Ihre Änderungen konnten nicht in %1 gesichert werden; "
                                             "die Datei wird nicht neu geladen.")
                                  .arg(QDir::toNativeSeparators(kopie))
                            : Qs(e.meldung),
                        MeldungsTyp::Fehler, knopf::Ok);
                    continue; // back to the three ways
                }
                CheckMessageDlg(this,
                                QStringLiteral("Ihre Änderungen seit dem letzten Speichern stehen in\r%1.")
                                    .arg(QDir::toNativeSeparators(kopie)),
                                MeldungsTyp::Information, knopf::Ok);
            }
            datei_->OeffnenPfad(pfad, true, false);
            return std::nullopt;
        }
        case FremdGeaendertDialog::Wahl::Ueberschreiben: {
            Speicherwunsch w;
            w.fremdAenderungUeberschreiben = true;
            return dok_.Speichern(StdPfad(pfad), w);
        }
        }
    }
}

bool Hauptfenster::DateiKopieHandler(const QString& pfad) {
    const SpeicherErgebnis ergebnis = dok_.KopieSpeichern(StdPfad(pfad));
    if (ergebnis.erfolg) return true;
    CheckMessageDlg(this,
                    ergebnis.meldung.empty()
                        ? QStringLiteral("Die Sicherheitskopie %1 konnte nicht angelegt werden.")
                              .arg(QDir::toNativeSeparators(pfad))
                        : Qs(ergebnis.meldung),
                    MeldungsTyp::Fehler, knopf::Ok);
    return false;
}

bool Hauptfenster::DateiNeuHandler() {
    const std::optional<Neuauswahl> wahl = NeueDateiDialog::Waehlen(this, Qs(dm_.einstellungen.vorlagenpfad));
    if (!wahl) return false;
    AssistentSchliessen();
    if (wahl->leer) {
        dok_.Neu(false);
    } else {
        const QString vorlage = QDir(Qs(dm_.einstellungen.vorlagenpfad)).filePath(Qs(wahl->dateiname));
        rueckfragen_->DateiSetzen(vorlage);
        const int ergebnis = dok_.Laden(StdPfad(vorlage), true, *rueckfragen_);
        dok_.PfadSetzen({}); // a template is the start of a new file, not the file itself
        if (ergebnis == kNichtGeladen) {
            HauptfensterZustand(false);
            return false;
        }
    }
    AssistentZeigen(false);
    HauptfensterZustand(true);
    return true;
}

bool Hauptfenster::NeubeginnHandler(const Uebernahme& u) {
    // The closed period stays on disk as it was; the new one has no name until it is saved.
    AssistentSchliessen();
    HauptfensterZustand(false);
    {
        const Datenspeicher::Neuaufbau neu(dm_);
        AbschlussNeubeginn(dm_, u);
    }
    dok_.Unbenannt();
    HauptfensterZustand(true);
    AssistentZeigen(true);
    return true;
}

void Hauptfenster::DateiSchliessenHandler() {
    statuslabel_->clear();
    AssistentSchliessen();
    HauptfensterZustand(false);
    dok_.Schliessen();
}

void Hauptfenster::TitelSetzen() {
    Titelangaben a;
    a.dateiOffen = datei_->DateiOffen();
    a.unbenannt = datei_->Unbenannt();
    a.pfad = Std(QDir::toNativeSeparators(datei_->Dateiname()));
    a.abkuerzung = dm_.stammdaten.abkuerzung;
    a.bezeichnung = dm_.stammdaten.bezeichnung;
    a.schreibgeschuetzt = dm_.schreibgeschuetzt;
    a.geaendert = datei_->Geaendert();
#ifdef Q_OS_WIN
    a.kleinschreiben = true;
#endif
    a.trenner = QDir::separator().toLatin1();
    const Titel t = TitelBilden(a);
    setWindowTitle(Qs(t.fenster));
    bezeichnungPanel_->setText(Qs(t.status));
}

void Hauptfenster::DesignAnwenden(int nr) {
    // An unknown number keeps the scheme there is.
    if (!gui::FarbschemaSetzen(nr, dm_.einstellungen.farbeliste) && design_ >= 0) return;
    design_ = nr;
    const Farbschema& s = AktuellesFarbschema();
    static_cast<THintergrund*>(hintergrund_)->FarbenSetzen(QFarbe(s.verlaufAnfang), QFarbe(s.verlaufEnde));
    seiten_->FarbenSetzen(s);
    aktionen_->DesignAnzeigen(nr);
    for (const QPointer<QWidget>& w : fenster_)
        if (auto* df = dynamic_cast<IDatenfenster*>(w.data())) df->FarbenAnwenden(s);
}

void Hauptfenster::GemeinsameDialogeErzeugen(const std::function<void(int)>& fortschritt) {
    auto melden = [&](int prozent) {
        if (fortschritt) fortschritt(prozent);
    };
    // Template dialog, note data and category choice join here as they come.
    melden(20);
    melden(40);
    if (!stammdatenDlg_) stammdatenDlg_ = std::make_unique<VoreinstellungenDialog>(dm_, this);
    melden(60);
    // Page set-up and filter data join here as they come.
    static_cast<void>(Buchungsdialog());
    melden(80);
    melden(100);
}

BuchungsDialog& Hauptfenster::Buchungsdialog() {
    if (!buchungDlg_) {
        buchungDlg_ = std::make_unique<BuchungsDialog>(dm_, this);
        buchungDlg_->EinstellungsdateiSetzen(&ini_);
    }
    return *buchungDlg_;
}

void Hauptfenster::NeueBuchung(bool vonVorlage) {
    if (!offen_) return;
    // While the search is in front it posts, so that its list shows the new booking.
    if (auto* suche = qobject_cast<SuchFenster*>(Fenster(Datenfenster::Suchen));
        suche && suche->isVisible()) {
        vonVorlage ? suche->VonVorlageBtnClick() : suche->EinfgBtnClick();
        return;
    }
    // The journal posts, also while another tab is shown; it is made now if it was never shown.
    auto* journal = qobject_cast<BuchungslisteFenster*>(FensterErzeugen(Datenfenster::Journal));
    if (!journal) return;
    if (vonVorlage)
        journal->VonVorlageBtnClick();
    else
        journal->EinfgBtnClick();
}

void Hauptfenster::NeueTerminbuchung() {
    if (!offen_ || dm_.schreibgeschuetzt) return;
    // The scheduled bookings' window posts it, so that its list shows the new row.
    if (auto* termin = qobject_cast<TerminbuchungenFenster*>(FensterErzeugen(Datenfenster::Termin))) {
        termin->EinfgBtnClick();
        return;
    }
    BuchungsDialog& d = Buchungsdialog();
    if (d.Ausfuehren(BuchungsModus::Terminbuchung, buchungstyp{}, true)) d.Modell().Speichern();
}

bool Hauptfenster::StammdatenBearbeiten() {
    if (!datei_->DateiOffen() || dm_.schreibgeschuetzt) return false;
    if (!stammdatenDlg_) GemeinsameDialogeErzeugen();
    if (Dialoge().Ausfuehren(*stammdatenDlg_) != QDialog::Accepted) return false;
    // The store reported the change (modified flag, refresh); the title shows the new abbreviation.
    TitelSetzen();
    return true;
}

bool Hauptfenster::OptionenBearbeiten() {
    ProgrammeinstellungenDialog dlg(dm_.einstellungen, offen_, this);
    if (Dialoge().Ausfuehren(dlg) != QDialog::Accepted) return false;
    OptionenUebernehmen(dlg.Auswahl());
    return true;
}

void Hauptfenster::OptionenUebernehmen(const init_daten& auswahl) {
    const OptionenErgebnis r = kontorix::OptionenUebernehmen(dm_.einstellungen, auswahl, offen_);
    datei_->AutosaveSetzen(dm_.einstellungen.autosave);
    if (r.designGeaendert) DesignAnwenden(dm_.einstellungen.design);
    // The tab position follows at the next switch between the states; without a file at once.
    if (!offen_) seiten_->ReiterAusrichten(dm_.einstellungen.tabalign);
    if (r.neuOeffnenHinweis)
        CheckMessageDlg(this, QString::fromUtf8(kOptionenNeuOeffnen), MeldungsTyp::Bestaetigung, knopf::Ja);
}

void Hauptfenster::StartdialogZeigen() {
    startTimer_.stop();
    const WillkommenDialog::Antwort a = WillkommenDialog::Fragen(this, Qs(dm_.einstellungen.letztedatei));
    if (a.nichtMehrAnzeigen) dm_.einstellungen.beginnassistent = false;
    switch (a.wahl) {
    case WillkommenDialog::Wahl::Neu:
        datei_->Neu();
        break;
    case WillkommenDialog::Wahl::Letzte:
        datei_->OeffnenPfad(Qs(dm_.einstellungen.letztedatei));
        break;
    case WillkommenDialog::Wahl::Vorhanden:
        datei_->Oeffnen();
        break;
    case WillkommenDialog::Wahl::Abbrechen:
        break;
    }
}

void Hauptfenster::AssistentZeigen(bool nachAbschluss) {
    AssistentSchliessen();
    const bool rahmen =
        QFileInfo::exists(QDir(datenverzeichnis_).filePath(QString::fromLatin1(kKontenrahmenDatei)));
    const bool anbieten =
        BeispielrahmenAnbieten(dm_.konten.Anzahl(), dm_.stammdaten.mwstaktiv, nachAbschluss, rahmen);
    assistent_ = new StartAssistent(this, dm_.stammdaten.mwstaktiv, anbieten);
    assistent_->setProperty("nachAbschluss", nachAbschluss);
    connect(assistent_, &StartAssistent::aufgabe, this, &Hauptfenster::AssistentAufgabe);
    assistent_->show();
}

void Hauptfenster::AssistentAufgabe(StartAssistent::Aufgabe a) {
    switch (a) {
    case StartAssistent::Aufgabe::Allgemeines:
        StammdatenBearbeiten();
        break;
    case StartAssistent::Aufgabe::Konten: {
        const bool nachAbschluss = assistent_ && assistent_->property("nachAbschluss").toBool();
        const bool rahmen =
            QFileInfo::exists(QDir(datenverzeichnis_).filePath(QString::fromLatin1(kKontenrahmenDatei)));
        // Still the accounts the file began with: the user has not started a chart of his own.
        if (assistent_ && assistent_->RahmenGewuenscht() &&
            BeispielrahmenAnbieten(dm_.konten.Anzahl(), dm_.stammdaten.mwstaktiv, nachAbschluss, rahmen)) {
            KontenrahmenLaden(
                dm_, StdPfad(QDir(datenverzeichnis_).filePath(QString::fromLatin1(kKontenrahmenDatei))));
            dm_.Aenderungsmeldung("Kontenrahmen laden");
        }
        if (assistent_) assistent_->RahmenVerbergen();
        FensterAnzeigen(Datenfenster::Kontenplan);
        break;
    }
    case StartAssistent::Aufgabe::Textbausteine:
        FensterAnzeigen(Datenfenster::Textbausteine);
        break;
    case StartAssistent::Aufgabe::Kostenstellen:
        FensterAnzeigen(Datenfenster::Kostenstellen);
        break;
    case StartAssistent::Aufgabe::Mwst:
        FensterAnzeigen(Datenfenster::Mwst);
        break;
    }
}

void Hauptfenster::AssistentSchliessen() {
    if (assistent_) assistent_->close();
    assistent_ = nullptr;
}

void Hauptfenster::InfoZeigen() {
    CheckMessageDlg(
        this,
        QStringLiteral("Kontorix\rVersion " KONTORIX_VERSION "\r\rHaushaltsbuchführung für den Schreibtisch"),
        MeldungsTyp::Information, knopf::Ok, QStringLiteral("Info"));
}

#ifdef Q_OS_WIN
void Hauptfenster::NumAnzeigen() {
    numPanel_->setText((GetKeyState(VK_NUMLOCK) & 1) != 0 ? QStringLiteral("NUM") : QString());
}
#endif

bool Hauptfenster::event(QEvent* e) {
#ifdef Q_OS_WIN
    if (e->type() == QEvent::WindowActivate) NumAnzeigen(); // it may have changed in another program
#endif
    if (e->type() == QEvent::StatusTip) {
        hinweisPanel_->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool Hauptfenster::PfeiltasteFuerSeiten(QObject* objekt) const {
    const auto* empfaenger = qobject_cast<const QWidget*>(objekt);
    if (!empfaenger || empfaenger->window() != this) return false;
    // Decided by the focus, not by the receiver: a key the tree leaves unused travels on to its
    // parents and must not switch tabs there.
    const QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != this) return false;
    // The tree opens and closes nodes with these keys, the menu bar moves between its menus; a data
    // window's controls decide for themselves.
    if (w == baum_ || baum_->isAncestorOf(w) || qobject_cast<const QMenuBar*>(w)) return false;
    return std::none_of(fenster_.begin(), fenster_.end(),
                        [w](const QPointer<QWidget>& f) { return f && (f == w || f->isAncestorOf(w)); });
}

bool Hauptfenster::eventFilter(QObject* objekt, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && offen_) {
        // Undo and redo of the data win over a text field's own undo everywhere in the main window;
        // a dialog's fields keep theirs, since the data must not change under an open dialog.
        auto* k = static_cast<QKeyEvent*>(e);
        const QKeySequence taste(k->keyCombination());
        auto* w = qobject_cast<QWidget*>(objekt);
        const bool zurueck = taste == QKeySequence(QKeySequence::Undo);
        const bool wieder = taste == QKeySequence(QStringLiteral("Ctrl+Y")) ||
                            taste == QKeySequence(QStringLiteral("Ctrl+Shift+Z"));
        if ((zurueck || wieder) && w && w->window() == this) {
            e->ignore();
            return true;
        }
    }
#ifdef Q_OS_WIN
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_NumLock)
        NumAnzeigen();
#endif
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && pfeiltasten_ && offen_) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool pfeil = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right;
        if (pfeil && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            PfeiltasteFuerSeiten(objekt)) {
            if (e->type() == QEvent::KeyRelease) seiten_->ReiterWeiter(k->key() == Qt::Key_Left ? -1 : 1);
            // The press is taken too, so that a focused tab row does not move a second time.
            return true;
        }
    }
    return QMainWindow::eventFilter(objekt, e);
}

QMenu* Hauptfenster::createPopupMenu() {
    auto* menu = new QMenu(this);
    menu->addAction((*aktionen_)["AnsichtSymbolAction"]);
    menu->addAction((*aktionen_)["AnsichtStatusAction"]);
    menu->addAction((*aktionen_)["AnsichtOrdnerAction"]);
    return menu;
}

} // namespace kontorix::gui
