#pragma once
// The tool windows of the main window: the calculator and the notes. One of each at a time,
// reopened at start when they were open at the end. The main window hands over what they need;
// the windows never look for it.

#include <QObject>
#include <QPointer>

class QWidget;

namespace kontorix {
class DatModul;
class IniDatei;
} // namespace kontorix

namespace kontorix::gui {

class TNotizenDlg;
class TRechnerDlg;

class TWerkzeuge final : public QObject {
    Q_OBJECT
public:
    TWerkzeuge(QWidget* hauptfenster, DatModul& dm, IniDatei& ini);

    /// "&Rechner": the system's calculator when the settings ask for it, otherwise ours, brought
    /// forward or made anew.
    void Rechner();
    /// "Notizen...": the open notes window brought forward, or a new one.
    void Notizen();
    /// When the main window is first shown: reopen what the settings say was open.
    void Start();
    /// When the program ends: remember what is open, then close it and the help window.
    void Ende();

    [[nodiscard]] TRechnerDlg* Rechnerfenster() const;
    [[nodiscard]] TNotizenDlg* Notizenfenster() const;

private:
    void SystemrechnerStarten();

    QWidget* hauptfenster_;
    DatModul& dm_;
    IniDatei& ini_;
    QPointer<TRechnerDlg> rechner_;
    QPointer<TNotizenDlg> notizen_;
};

} // namespace kontorix::gui
