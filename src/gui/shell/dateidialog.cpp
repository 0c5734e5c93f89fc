/*
 * Routes file dialogs through the dialog service and decides which folder they start in. A request
 * without a folder asks the folder source set by its owner. Without a source, it asks
 * DialogStartordnerVon with neither an open file nor a last folder. SystemDateiDialog is the Qt
 * dialog itself, which the service can show. The source and its owner are function-local statics
 * shared by the whole program, so only one source is active at a time and each call that sets one
 * replaces the previous source.
 */
#include "gui/shell/dateidialog.h"
#include "gui/shell/dialogdienst.h"

#include "gui/shell/texte.h"
#include "shell/dateimenue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace kontorix::gui {

namespace {
// A function-local static is created on first use, so calls from other files' static initialisers
// still find it constructed.
DateiDialogOrdnerquelle& Ordnerquelle() {
    static DateiDialogOrdnerquelle quelle;
    return quelle;
}

// The owner is only compared by address and never dereferenced.
const void*& Quellenbesitzer() {
    static const void* besitzer = nullptr;
    return besitzer;
}

// Falls back to the home folder when Qt reports no documents location or that path is not an
// existing folder.
QString Dokumente() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !d.isEmpty() && QFileInfo(d).isDir() ? d : QDir::homePath();
}
} // namespace

QString DialogStartordnerVon(const QString& offeneDatei, const QString& letzterOrdner) {
    const QString dateiordner = offeneDatei.isEmpty() ? QString() : QFileInfo(offeneDatei).absolutePath();
    // The lambda lets the core test each candidate for being an existing folder before taking it.
    const std::string ordner =
        DialogStartordner(StdPfad(dateiordner), StdPfad(QDir::fromNativeSeparators(letzterOrdner)),
                          StdPfad(Dokumente()), StdPfad(QCoreApplication::applicationDirPath()),
                          [](const std::string& p) { return QFileInfo(QsPfad(p)).isDir(); });
    return QsPfad(ordner);
}

void DateiDialogOrdnerquelleSetzen(const void* besitzer, DateiDialogOrdnerquelle quelle) {
    Quellenbesitzer() = besitzer;
    Ordnerquelle() = std::move(quelle);
}

void DateiDialogOrdnerquelleEntfernen(const void* besitzer) {
    if (Quellenbesitzer() != besitzer) return;
    Quellenbesitzer() = nullptr;
    // Reset to an empty function so that DateiDialogZeigen falls back to the computed start
    // folder.
    Ordnerquelle() = {};
}

QString DateiDialogZeigen(QWidget* parent, const DateiDialogAnfrage& eingabe) {
    // Works on a copy, so the caller's request stays unchanged; a folder the caller gives is never
    // overridden.
    DateiDialogAnfrage anfrage = eingabe;
    if (anfrage.verzeichnis.isEmpty())
        anfrage.verzeichnis = Ordnerquelle() ? Ordnerquelle()() : DialogStartordnerVon(QString(), QString());
    return Dialoge().Datei(parent, anfrage);
}

QString SystemDateiDialog(QWidget* parent, const DateiDialogAnfrage& anfrage) {
    QFileDialog dlg(parent, anfrage.titel, anfrage.verzeichnis, anfrage.filter);
    if (anfrage.art == DateiDialogAnfrage::Art::Speichern) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setDefaultSuffix(anfrage.endung);
        if (!anfrage.vorschlag.isEmpty()) dlg.selectFile(anfrage.vorschlag);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling yields an empty text, the same result as an empty selection.
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList gewaehlt = dlg.selectedFiles();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.front();
}

} // namespace kontorix::gui
