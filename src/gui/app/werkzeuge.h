#pragma once
// The tool windows of the main window: the calculator and the notes. One of each at a time,
// reopened at start when they were open at the end. The main window hands over what they need;
// the windows never look for it.

#include <QObject>
#include <QPointer>

class QWidget;

namespace kontorix {
class Datenspeicher;
class IniDatei;
} // namespace kontorix

namespace kontorix::gui {

class NotizenWerkzeugfenster;
class RechnerWerkzeugfenster;

class TWerkzeuge final : public QObject {
    Q_OBJECT
public:
    TWerkzeuge(QWidget* hauptfenster, Datenspeicher& dm, IniDatei& ini);

    /// "&Rechner": the system's calculator when the settings ask for it, otherwise ours, brought
    /// forward or made anew.
    void Rechner();
    /// "Notizen...": the open notes window brought forward, or a new one.
    void Notizen();
    /// When the main window is first shown: reopen what the settings say was open.
    void Start();
    /// When the program ends: remember what is open, then close it and the help window.
    void Ende();

    [[nodiscard]] RechnerWerkzeugfenster* Rechnerfenster() const;
    [[nodiscard]] NotizenWerkzeugfenster* Notizenfenster() const;

private:
    void SystemrechnerStarten();

    QWidget* hauptfenster_;
    Datenspeicher& dm_;
    IniDatei& ini_;
    QPointer<RechnerWerkzeugfenster> rechner_;
    QPointer<NotizenWerkzeugfenster> notizen_;
};

} // namespace kontorix::gui
