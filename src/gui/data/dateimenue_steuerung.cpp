/*
 * Implements the file-menu controller. The commands that replace or close the file first pass the
 * save-changes question in AenderungenSichern, then leave the real work to the main window's Bei…
 * callbacks. On success they update dateiname_ and unbenannt_, mark the document clean and emit
 * zustandGeaendert. A Beschaeftigt guard counts running commands so the autosave tick skips them,
 * and verworfen_ remembers that "Nein" cleared the modified flag so a command that then fails can
 * set it again. The recent list in zuletzt_ is mirrored into a fixed set of menu actions.
 */
#include "gui/data/dateimenue_steuerung.h"

#include "data/dokument.h"
#include "data/sicherungen.h"
#include "data/verschluesselung.h"
#include "gui/data/sicherungsdialoge.h"
#include "gui/shell/dateidialog.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/meldung.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <QMenu>
#include <utility>

namespace kontorix::gui {

namespace {

// Commands do not run into each other: the automatic save waits while one is under way.
class Beschaeftigt {
public:
    // Nested commands stack: Speichern calling SpeichernUnter raises the count to 2, and it falls
    // back to 0 as each scope ends. Copying is deleted so no count is lowered twice.
    explicit Beschaeftigt(int& zaehler) : zaehler_(zaehler) { ++zaehler_; }
    ~Beschaeftigt() { --zaehler_; }
    Beschaeftigt(const Beschaeftigt&) = delete;
    Beschaeftigt& operator=(const Beschaeftigt&) = delete;

private:
    int& zaehler_;
};

// Native separators are used for display and for the paths kept in the settings and the recent
// list.
QString Nativ(const QString& pfad) {
    return QDir::toNativeSeparators(pfad);
}

} // namespace

DateimenueSteuerung::DateimenueSteuerung(QWidget* fenster, init_daten& einstellungen, Dokument& dok)
    : QObject(fenster), fenster_(fenster), einstellungen_(einstellungen), dok_(dok) {
    // The interval is set here, but the timer only starts through AutosaveSetzen(true).
    autosave_.setInterval(kAutosaveIntervall);
    connect(&autosave_, &QTimer::timeout, this, &DateimenueSteuerung::AutosaveAusfuehren);
    // Every other file dialog of the program (a PDF, an export) starts where these do.
    DateiDialogOrdnerquelleSetzen(this, [this] { return Startordner(); });
}

DateimenueSteuerung::~DateimenueSteuerung() {
    DateiDialogOrdnerquelleEntfernen(this);
}

QString DateimenueSteuerung::Startordner() const {
    // The placeholder name of an untitled file is no folder, so only a named open file counts;
    // otherwise the folder stored in the settings is used.
    return DialogStartordnerVon(DateiOffen() && !unbenannt_ ? dateiname_ : QString(),
                                Qs(einstellungen_.letztedir));
}

Dateizustand DateimenueSteuerung::Zustand() const {
    return {DateiOffen(), unbenannt_, Geaendert(), DateiOffen() && dok_.Daten().schreibgeschuetzt};
}

bool DateimenueSteuerung::Geaendert() const noexcept {
    // Without an open file nothing counts as modified, whatever the document's flag says.
    return DateiOffen() && dok_.Geaendert();
}

void DateimenueSteuerung::VerwerfenZuruecknehmen() {
    // std::exchange clears the flag, so a second call does nothing; the flag is only honoured
    // while a file is still open.
    if (std::exchange(verworfen_, false) && DateiOffen()) GeaendertSetzen(true);
}

void DateimenueSteuerung::GeaendertSetzen(bool geaendert) {
    // true records a settings change in the document, false marks it clean; either way the title
    // is refreshed.
    if (geaendert)
        dok_.EinstellungGeaendert();
    else
        dok_.SauberSetzen();
    emit zustandGeaendert();
}

bool DateimenueSteuerung::AenderungenSichern() {
    // Cleared first so a flag left by an earlier command is never restored by this one.
    verworfen_ = false;
    if (!AenderungsfrageNoetig(Zustand(), keineAbfrage_)) return true;
    const int antwort =
        CheckMessageDlg(fenster_,
                        QStringLiteral("Datei %1 wurde verändert. Soll die Datei gespeichert werden?")
                            .arg(unbenannt_ ? dateiname_ : Nativ(dateiname_)),
                        MeldungsTyp::Warnung, knopf::Ja | knopf::Nein | knopf::Abbrechen,
                        QStringLiteral("Änderungen speichern"));
    // For an untitled file Speichern goes on to SpeichernUnter, whose cancel returns false and
    // sets abgebrochen_.
    if (antwort == mrJa) {
        // A cancelled Save As, or a save that failed, abandons the command: nothing is lost.
        return Speichern();
    }
    if (antwort == mrNein) {
        // "Nein" marks the document clean so the command may drop the changes, and verworfen_ lets
        // a failing command count them again.
        GeaendertSetzen(false);
        verworfen_ = true;
        return true;
    }
    // "Abbrechen", or closing the message, abandons the command.
    return false;
}

bool DateimenueSteuerung::Neu() {
    const Beschaeftigt b(beschaeftigt_);
    if (!AenderungenSichern()) return false;
    // The question has already been answered, so the old file closes without a second one.
    if (DateiOffen()) SchliessenOhneAbfrage();
    // The old file is already closed here, so a missing or refusing BeiNeu leaves no file open.
    if (!BeiNeu || !BeiNeu()) return false;
    dateiname_ = QString::fromLatin1(kUnbenannt);
    unbenannt_ = true;
    dok_.SauberSetzen();
    emit zustandGeaendert();
    return true;
}

bool DateimenueSteuerung::NeuSpezial(const std::function<bool()>& starten) {
    const Beschaeftigt b(beschaeftigt_);
    // Unlike Neu, the open file is not closed: `starten` turns it into the new period. Any failing
    // step returns before the name changes.
    if (!DateiOffen() || !AenderungenSichern() || !starten || !starten()) return false;
    dateiname_ = QString::fromLatin1(kUnbenannt);
    unbenannt_ = true;
    dok_.SauberSetzen();
    emit zustandGeaendert();
    return true;
}

bool DateimenueSteuerung::Oeffnen() {
    const Beschaeftigt b(beschaeftigt_);
    if (!AenderungenSichern()) return false;
    DateiDialogAnfrage anfrage;
    anfrage.art = DateiDialogAnfrage::Art::Oeffnen;
    anfrage.titel = QStringLiteral("Öffnen");
    anfrage.verzeichnis = Startordner();
    anfrage.filter = QString::fromUtf8(kOeffnenFilter);
    const QString pfad = DateiDialogZeigen(fenster_, anfrage);
    // Cancelling leaves the current file open, so changes dropped by "Nein" count again.
    if (pfad.isEmpty()) {
        VerwerfenZuruecknehmen();
        return false;
    }
    // The folder is remembered before loading, even if the load then fails.
    VerzeichnisMerken(pfad);
    return Laden(pfad, true, false);
}

bool DateimenueSteuerung::OeffnenPfad(const QString& pfad, bool fehlendMelden, bool pruefen) {
    const Beschaeftigt b(beschaeftigt_);
    // With `pruefen` false the caller has settled unsaved changes itself.
    if (pruefen && !AenderungenSichern()) return false;
    return Laden(pfad, fehlendMelden, false);
}

bool DateimenueSteuerung::OeffnenZuletzt(const QString& pfad) {
    const Beschaeftigt b(beschaeftigt_);
    if (!AenderungenSichern()) return false;
    return Laden(pfad, true, true);
}

bool DateimenueSteuerung::Laden(const QString& pfad, bool fehlendMelden, bool ausZuletzt) {
    const QFileInfo info(pfad);
    // isFile is false both for a missing path and for a folder; the message tells the two apart.
    if (!info.isFile()) {
        // The file that is open stays open.
        if (fehlendMelden)
            CheckMessageDlg(fenster_,
                            (info.isDir() ? QStringLiteral("%1 ist ein Ordner und keine Datei.")
                                          : QStringLiteral("Datei %1 nicht gefunden."))
                                .arg(Nativ(pfad)),
                            MeldungsTyp::Fehler, knopf::Ok);
        // A recent entry that no longer points to a file leaves the list and the menu.
        if (ausZuletzt) {
            kontorix::ZuletztEntfernen(zuletzt_, Std(pfad));
            MenueAktualisieren();
        }
        VerwerfenZuruecknehmen();
        return false;
    }
    // Reset before the handler runs, so only UmbenennenSetzen and OffenLassen calls made during
    // this open count.
    umbenennen_ = false;
    sofortSpeichern_ = false;
    const QString absolut = info.absoluteFilePath();
    offenLassen_ = false;
    // A missing handler counts as a failed open.
    if (!BeiOeffnen || !BeiOeffnen(absolut)) {
        if (std::exchange(offenLassen_, false)) {
            // The open file is still open, with the changes the user meant to give up for the other.
            VerwerfenZuruecknehmen();
            return false;
        }
        // The handler did not ask to keep the old file, so the controller now has no file: an
        // empty dateiname_ makes DateiOffen false.
        dateiname_.clear();
        unbenannt_ = true;
        dok_.SauberSetzen();
        emit zustandGeaendert();
        return false;
    }
    // A converted file or a backup gets the placeholder name and stays off the recent list, so a
    // later Save cannot overwrite its source.
    if (umbenennen_) {
        dateiname_ = QString::fromLatin1(kUnbenannt);
        unbenannt_ = true;
    } else {
        dateiname_ = absolut;
        unbenannt_ = false;
        ZuletztOben(absolut);
    }
    // The document is at what the file holds, or at the unsaved steps a crash left and the user took.
    emit zustandGeaendert();
    // The user asked for Save As right away; its outcome does not change the result, since the
    // file is open either way.
    if (umbenennen_ && sofortSpeichern_) SpeichernUnter();
    return true;
}

bool DateimenueSteuerung::Speichern() {
    const Beschaeftigt b(beschaeftigt_);
    if (!DateiOffen()) return false;
    // An untitled file has no path to write to, so the Save As dialog decides one.
    if (unbenannt_) return SpeichernUnter();
    // A failed write leaves the name and the modified flag as they were.
    if (!BeiSpeichern || !BeiSpeichern(dateiname_)) return false;
    unbenannt_ = false;
    dok_.SauberSetzen();
    emit zustandGeaendert();
    return true;
}

bool DateimenueSteuerung::SpeichernUnter() {
    const Beschaeftigt b(beschaeftigt_);
    // Reset at the start so Abgebrochen only describes this call.
    abgebrochen_ = false;
    if (!DateiOffen()) return false;
    DateiDialogAnfrage anfrage;
    anfrage.art = DateiDialogAnfrage::Art::Speichern;
    anfrage.titel = QStringLiteral("Speichern unter");
    anfrage.verzeichnis = Startordner();
    anfrage.vorschlag = unbenannt_ ? QString::fromLatin1(kUnbenannt) : QFileInfo(dateiname_).fileName();
    anfrage.filter = QString::fromUtf8(kSpeichernFilter);
    // The default suffix is appended when the chosen name has none.
    anfrage.endung = QStringLiteral("zkx");
    const QString gewaehlt = DateiDialogZeigen(fenster_, anfrage);
    if (gewaehlt.isEmpty()) {
        abgebrochen_ = true;
        return false;
    }
    // An absolute path keeps the name, the recent list and the settings independent of the working
    // folder.
    const QString pfad = QFileInfo(gewaehlt).absoluteFilePath();
    VerzeichnisMerken(pfad);
    if (!BeiSpeichern || !BeiSpeichern(pfad)) return false;
    dateiname_ = pfad;
    unbenannt_ = false;
    dok_.SauberSetzen();
    einstellungen_.letztedatei = Std(Nativ(pfad));
    ZuletztOben(pfad);
    emit zustandGeaendert();
    return true;
}

bool DateimenueSteuerung::Schliessen() {
    const Beschaeftigt b(beschaeftigt_);
    if (!AenderungenSichern()) return false;
    SchliessenOhneAbfrage();
    return true;
}

void DateimenueSteuerung::SchliessenOhneAbfrage() {
    if (BeiSchliessen) BeiSchliessen();
    dateiname_.clear();
    unbenannt_ = true;
    dok_.SauberSetzen();
    emit zustandGeaendert();
}

bool DateimenueSteuerung::Sicherheitskopie() {
    const Beschaeftigt b(beschaeftigt_);
    // A backup copy needs an open, writable file.
    if (!DateiOffen() || dok_.Daten().schreibgeschuetzt) return false;
    DateiDialogAnfrage anfrage;
    anfrage.art = DateiDialogAnfrage::Art::Speichern;
    anfrage.titel = QStringLiteral("Sicherheitskopie anlegen");
    // Backups usually go to a place of their own (a stick, a second disk): the one used last for them.
    anfrage.verzeichnis = Qs(einstellungen_.kopiepfad);
    // The stored backup folder is used only while it still exists as a folder.
    if (anfrage.verzeichnis.isEmpty() || !QFileInfo(anfrage.verzeichnis).isDir())
        anfrage.verzeichnis = Startordner();
    anfrage.vorschlag =
        unbenannt_ ? QString::fromLatin1(kUnbenannt) : QFileInfo(dateiname_).completeBaseName();
    anfrage.filter = QString::fromUtf8(kKopieFilter);
    anfrage.endung = QStringLiteral("zk_");
    const QString gewaehlt = DateiDialogZeigen(fenster_, anfrage);
    if (gewaehlt.isEmpty()) return false;
    const QString pfad = QFileInfo(gewaehlt).absoluteFilePath();
    if (!BeiSicherheitskopie || !BeiSicherheitskopie(pfad)) return false;
    // The backup folder is remembered only after a successful copy; the open file's name and
    // modified flag stay untouched.
    einstellungen_.kopiepfad = Std(Nativ(QFileInfo(pfad).absolutePath()));
    return true;
}

bool DateimenueSteuerung::SicherungWiederherstellen() {
    const Beschaeftigt b(beschaeftigt_);
    // Backups are found by the saved file's path, so an untitled file, or no file, has none.
    if (!DateiOffen() || unbenannt_) {
        Meldung(fenster_, MeldungsArt::Information,
                QStringLiteral(
                    "Sicherungen gibt es von einer gespeicherten Datei; bitte zuerst die Datei öffnen."));
        return false;
    }
    const Sicherungsregel regel = SicherungsregelAus(einstellungen_);
    SicherungWaehlenDialog dialog(SicherungenAuflisten(Std(dateiname_), regel),
                                  QDir::toNativeSeparators(Qs(SicherungsOrdner(Std(dateiname_), regel))),
                                  fenster_);
    if (Dialoge().Ausfuehren(dialog) != QDialog::Accepted) return false;
    // An accepted dialog may still give no choice; OeffnenPfad then asks the save-changes question
    // by default.
    const std::optional<QString> pfad = dialog.Gewaehlt();
    // A backup opens as a backup copy: untitled, so that saving it never goes over the current file.
    return pfad && OeffnenPfad(*pfad);
}

bool DateimenueSteuerung::Verschluesseln() {
    const Beschaeftigt b(beschaeftigt_);
    Datenspeicher& dm = dok_.Daten();
    if (!DateiOffen() || dm.schreibgeschuetzt) return false;
    // The previous key is kept so a failed or cancelled save can put it back.
    const std::shared_ptr<const Dateischluessel> vorher = dm.schluessel;
    if (vorher) {
        if (Meldung(
                fenster_, MeldungsArt::Bestaetigung,
                QStringLiteral("Die Datei ist verschlüsselt. Soll sie ab jetzt unverschlüsselt gespeichert "
                               "werden?\rIhre Sicherungen bleiben verschlüsselt."),
                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
        dm.schluessel.reset();
    } else {
        VerschluesselnDialog dialog(fenster_);
        if (Dialoge().Ausfuehren(dialog) != QDialog::Accepted) return false;
        // Dateischluessel::Neu gives null when encryption is unavailable; that case is reported
        // and stops the command.
        dm.schluessel = Dateischluessel::Neu(Std(dialog.Kennwort()));
        if (!dm.schluessel) {
            Meldung(fenster_, MeldungsArt::Fehler,
                    QStringLiteral("Die Verschlüsselung steht auf diesem System nicht zur Verfügung."));
            return false;
        }
    }
    // Saved at once: a sealed file on disk is the point, not a flag in memory.
    if (!(unbenannt_ ? SpeichernUnter() : BeiSpeichern && BeiSpeichern(dateiname_))) {
        // The document returns to its earlier encryption state when nothing was written.
        dm.schluessel = vorher;
        return false;
    }
    dok_.SauberSetzen();
    emit zustandGeaendert();
    // Backups are sealed only when the file is now encrypted; a failure count above zero brings
    // the warning.
    if (dm.schluessel &&
        SicherungenVersiegeln(Std(dateiname_), SicherungsregelAus(einstellungen_), *dm.schluessel) > 0)
        Meldung(
            fenster_, MeldungsArt::Warnung,
            QStringLiteral("Einige Sicherungen der Datei konnten nicht verschlüsselt werden. Bitte im Ordner "
                           "der Sicherungen von Hand löschen."));
    return true;
}

void DateimenueSteuerung::VerzeichnisMerken(const QString& pfad) {
    einstellungen_.letztedir = Std(Nativ(QFileInfo(pfad).absolutePath()));
}

void DateimenueSteuerung::ZuletztOben(const QString& pfad) {
    kontorix::ZuletztOben(zuletzt_, Std(Nativ(pfad)));
    MenueAktualisieren();
}

void DateimenueSteuerung::ZuletztLesen(const IniDatei& ini) {
    // The predicate drops entries whose file no longer exists.
    zuletzt_ = kontorix::ZuletztLesen(ini, [](const std::string& p) { return QFileInfo(Qs(p)).isFile(); });
    MenueAktualisieren();
}

void DateimenueSteuerung::ZuletztSchreiben(IniDatei& ini) const {
    kontorix::ZuletztSchreiben(ini, zuletzt_);
}

void DateimenueSteuerung::MenueSetzen(QMenu* menu) {
    menu_ = menu;
    // Each call appends a separator and kZuletztHoechstens actions after the menu's current last
    // entry.
    trenner_ = menu_->addSeparator();
    for (std::size_t i = 0; i < kZuletztHoechstens; ++i) {
        auto* a = new QAction(menu_);
        a->setObjectName(QStringLiteral("ZuletztAction%1").arg(i));
        // The path is read from the action's data when it fires, so refreshing the menu only has
        // to change that data.
        connect(a, &QAction::triggered, this, [this, a] { OeffnenZuletzt(a->data().toString()); });
        menu_->addAction(a);
        zuletztAktionen_.push_back(a);
    }
    MenueAktualisieren();
}

void DateimenueSteuerung::MenueAktualisieren() {
    // Nothing to refresh before MenueSetzen has run.
    if (!menu_) return;
    trenner_->setVisible(!zuletzt_.empty());
    for (std::size_t i = 0; i < zuletztAktionen_.size(); ++i) {
        QAction* a = zuletztAktionen_[i];
        // Actions beyond the list stay hidden: with 3 entries only the first 3 actions are
        // visible.
        const bool da = i < zuletzt_.size();
        a->setVisible(da);
        if (!da) continue;
        const QString pfad = Qs(zuletzt_[i]);
        a->setData(pfad);
        // The full path, without accelerator: an "&" in a folder name is shown as it is.
        a->setText(QString(pfad).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setStatusTip(QStringLiteral("Datei %1 öffnen").arg(pfad));
    }
}

void DateimenueSteuerung::AutosaveSetzen(bool an) {
    if (an) {
        // Checking isActive keeps a repeated switch-on from restarting the interval.
        if (!autosave_.isActive()) autosave_.start();
    } else {
        autosave_.stop();
    }
}

void DateimenueSteuerung::AutosaveAusfuehren() {
    // Never in the middle of a command or while a dialog waits for the user.
    if (beschaeftigt_ > 0 || QApplication::activeModalWidget()) return;
    // AutosaveFaellig decides from the current state whether this tick saves.
    if (!AutosaveFaellig(Zustand())) return;
    Speichern();
}

} // namespace kontorix::gui
