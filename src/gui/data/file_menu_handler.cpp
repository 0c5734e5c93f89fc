/*
 * Tracks the name and modified state of the main window's file and runs the file commands around
 * its callbacks. Each command that replaces or closes the file first passes AenderungenSichern,
 * which may save, drop the changes or abandon the command. Only after a callback succeeds are
 * dateiname_, unbenannt_ and geaendert_ set together, followed by one zustandGeaendert, so
 * listeners see a consistent state. The dialogs' start folder and the last file are written back
 * into the shared init_daten.
 */
#include "gui/data/file_menu_handler.h"

#include "gui/data/dateidialog.h"
#include "gui/shell/meldung.h"
#include "gui/shell/texte.h"

#include <QDir>
#include <QFileInfo>

namespace kontorix::gui {

TFileMenuHandler::TFileMenuHandler(QWidget* fenster, init_daten& einstellungen)
    : QObject(fenster), fenster_(fenster), einstellungen_(einstellungen) {}

void TFileMenuHandler::GeaendertSetzen(bool geaendert) {
    // Emits only on a real change, so marking the file again while editing does not refresh the
    // title each time.
    if (geaendert_ == geaendert) return;
    geaendert_ = geaendert;
    emit zustandGeaendert();
}

bool TFileMenuHandler::AenderungenSichern() {
    // With no file, nothing changed, or the question suppressed, the command goes on unasked.
    if (keineAbfrage_ || !geaendert_ || !DateiOffen()) return true;
    const auto antwort =
        Meldung(fenster_, MeldungsArt::Warnung,
                QStringLiteral("Datei %1 wurde verändert. Soll die Datei gespeichert werden?").arg(dateiname_),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QStringLiteral("Änderungen speichern"));
    // For an unnamed file saving goes through Save As, so cancelling that dialog also abandons the
    // command.
    if (antwort == QMessageBox::Yes) return Speichern();
    if (antwort == QMessageBox::No) {
        GeaendertSetzen(false);
        return true;
    }
    // Any other answer, such as Cancel, abandons the command.
    return false;
}

bool TFileMenuHandler::Neu() {
    if (!AenderungenSichern()) return false;
    // The old file is closed before BeiNeu runs; if BeiNeu fails, the handler is left without a
    // file.
    if (DateiOffen()) SchliessenOhneAbfrage();
    if (!BeiNeu || !BeiNeu()) return false;
    dateiname_ = QString::fromLatin1(kUnbenannt);
    unbenannt_ = true;
    geaendert_ = false;
    emit zustandGeaendert();
    return true;
}

bool TFileMenuHandler::Oeffnen() {
    if (!AenderungenSichern()) return false;
    DateiDialogAnfrage anfrage;
    anfrage.art = DateiDialogAnfrage::Art::Oeffnen;
    anfrage.titel = QStringLiteral("Öffnen");
    anfrage.verzeichnis = Qs(einstellungen_.letztedir);
    anfrage.filter = QString::fromUtf8(kOeffnenFilter);
    const QString pfad = DateiDialogZeigen(fenster_, anfrage);
    if (pfad.isEmpty()) return false;
    // The folder is remembered before loading, so it is kept even when the load fails.
    VerzeichnisMerken(pfad);
    return Laden(pfad, true);
}

bool TFileMenuHandler::OeffnenPfad(const QString& pfad, bool fehlendMelden) {
    if (!AenderungenSichern()) return false;
    return Laden(pfad, fehlendMelden);
}

bool TFileMenuHandler::Laden(const QString& pfad, bool fehlendMelden) {
    const QFileInfo info(pfad);
    if (!info.isFile()) {
        // The file that is open stays open.
        if (fehlendMelden)
            Meldung(fenster_, MeldungsArt::Fehler,
                    QStringLiteral("Datei %1 nicht gefunden.").arg(QDir::toNativeSeparators(pfad)));
        return false;
    }
    // Cleared first, so only a UmbenennenSetzen call made during this BeiOeffnen can mark the file
    // as unnamed.
    umbenennen_ = false;
    // A failed open leaves no file: the name is cleared, so DateiOffen turns false.
    if (!BeiOeffnen || !BeiOeffnen(info.absoluteFilePath())) {
        dateiname_.clear();
        unbenannt_ = true;
        geaendert_ = false;
        emit zustandGeaendert();
        return false;
    }
    // A converted or backup file is shown as "unbenannt" and not recorded as the last file, so the
    // next Save asks for a path.
    if (umbenennen_) {
        dateiname_ = QString::fromLatin1(kUnbenannt);
        unbenannt_ = true;
    } else {
        dateiname_ = info.absoluteFilePath();
        unbenannt_ = false;
        einstellungen_.letztedatei = Std(QDir::toNativeSeparators(dateiname_));
    }
    geaendert_ = false;
    emit zustandGeaendert();
    return true;
}

bool TFileMenuHandler::Speichern() {
    if (!DateiOffen()) return false;
    // An unnamed file has no path to write to, so Save becomes Save As.
    if (unbenannt_) return SpeichernUnter();
    if (!BeiSpeichern || !BeiSpeichern(dateiname_)) return false;
    geaendert_ = false;
    emit zustandGeaendert();
    return true;
}

bool TFileMenuHandler::SpeichernUnter() {
    if (!DateiOffen()) return false;
    DateiDialogAnfrage anfrage;
    anfrage.art = DateiDialogAnfrage::Art::Speichern;
    anfrage.titel = QStringLiteral("Speichern unter");
    anfrage.verzeichnis = Qs(einstellungen_.letztedir);
    // Suggests "unbenannt", or the current file's name, e.g. "kasse.zkx" for "/daten/kasse.zkx".
    anfrage.vorschlag = unbenannt_ ? QString::fromLatin1(kUnbenannt) : QFileInfo(dateiname_).fileName();
    anfrage.filter = QString::fromUtf8(kSpeichernFilter);
    anfrage.endung = QStringLiteral("zkx");
    const QString gewaehlt = DateiDialogZeigen(fenster_, anfrage);
    if (gewaehlt.isEmpty()) return false;
    const QString pfad = QFileInfo(gewaehlt).absoluteFilePath();
    VerzeichnisMerken(pfad);
    // Name and state change only after the write succeeded; on failure the old name stays.
    if (!BeiSpeichern || !BeiSpeichern(pfad)) return false;
    dateiname_ = pfad;
    unbenannt_ = false;
    geaendert_ = false;
    einstellungen_.letztedatei = Std(QDir::toNativeSeparators(pfad));
    emit zustandGeaendert();
    return true;
}

bool TFileMenuHandler::Schliessen() {
    if (!AenderungenSichern()) return false;
    SchliessenOhneAbfrage();
    return true;
}

void TFileMenuHandler::SchliessenOhneAbfrage() {
    if (BeiSchliessen) BeiSchliessen();
    dateiname_.clear();
    unbenannt_ = true;
    geaendert_ = false;
    emit zustandGeaendert();
}

void TFileMenuHandler::VerzeichnisMerken(const QString& pfad) {
    // Keeps the folder of the path, e.g. "C:/daten/kasse.zkx" gives "C:\daten" on Windows.
    einstellungen_.letztedir = Std(QDir::toNativeSeparators(QFileInfo(pfad).absolutePath()));
}

} // namespace kontorix::gui
