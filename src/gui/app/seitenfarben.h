#pragma once
// The painted parts of the page control: the page tabs in the colours of their pages, the tab strip
// of a page, the title bar with its gradient, and the panel that waits for its window.

#include <QColor>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include <array>

namespace kontorix::gui {

/// The tabs "Buchen", "Auswertungen", "Stammdaten", each in its page colour.
class TSeitenReiter final : public QTabBar {
    Q_OBJECT
public:
    explicit TSeitenReiter(QWidget* parent = nullptr);
    void FarbenSetzen(const std::array<QColor, 3>& seiten, QColor text);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    std::array<QColor, 3> seiten_;
    QColor text_ = Qt::white;
};

/// The tab row of one page: white strip, the chosen tab in the page colour, the others light.
class TReiterleiste final : public QTabBar {
    Q_OBJECT
public:
    explicit TReiterleiste(QWidget* parent = nullptr);
    void FarbenSetzen(QColor seite, QColor hell, QColor dunkel, QColor leiste, QColor aktivText);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* e) override;

private:
    QColor seite_{0x80, 0x80, 0x80};
    QColor hell_{0xC0, 0xC0, 0xC0};
    QColor dunkel_{Qt::black};
    QColor leiste_{Qt::white};
    QColor aktivText_{Qt::white};
};

/// The page title on a gradient from the light colour to the page colour.
class TTitelleiste final : public QLabel {
    Q_OBJECT
public:
    explicit TTitelleiste(QWidget* parent = nullptr);
    void FarbenSetzen(QColor anfang, QColor ende);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor anfang_{Qt::white};
    QColor ende_{Qt::lightGray};
};

/// The panel of a tab (or sub-page) into which its window is placed, with a layout for it.
QWidget* Reiterpanel(QWidget* parent, const QString& name);

} // namespace kontorix::gui
