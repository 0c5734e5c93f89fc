#pragma once
// The start picture: shown while the main window and the shared dialogs are being created.

#include <QWidget>

class QProgressBar;

namespace kontorix::gui {

class TStartbild : public QWidget {
    Q_OBJECT
public:
    explicit TStartbild(QWidget* parent = nullptr);

    /// Moves the progress bar (0..100) and lets the picture repaint at once.
    void Fortschritt(int prozent);

private:
    QProgressBar* fortschritt_ = nullptr;
};

} // namespace kontorix::gui
