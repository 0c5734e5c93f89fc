#pragma once
// The questions the core asks while loading a file, answered with the program's dialogs.

#include "data/rueckfragen.h"

#include <QString>

class QWidget;

namespace kontorix::gui {

class TGuiRueckfragen final : public IRueckfragen {
public:
    explicit TGuiRueckfragen(QWidget* fenster) : fenster_(fenster) {}

    /// The file the next password prompt names.
    void DateiSetzen(const QString& pfad) { datei_ = pfad; }

    void Fehler(const std::string& text) override;
    KennwortAntwort Kennwort(KennwortArt art,
                             const std::function<bool(const std::string&)>& pruefen) override;
    int Melden(const Meldungsanfrage& anfrage) override;

private:
    QWidget* fenster_;
    QString datei_;
};

} // namespace kontorix::gui
