#pragma once
// A layout that places its items side by side and wraps to a new line where the width ends, as a
// text does: footers with labels and totals reflow in a narrow window instead of cutting them.

#include <QLayout>
#include <QList>

namespace kontorix::gui {

class TFlussLayout final : public QLayout {
public:
    explicit TFlussLayout(QWidget* parent = nullptr, int abstandWaagrecht = 12, int abstandSenkrecht = 2);
    ~TFlussLayout() override;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int breite) const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    /// Adds `w` to the item added before, so that the two stay on one line (a caption and its value).
    void AnhaengenAnVoriges(QWidget* w);

private:
    int anordnen(const QRect& rect, bool nurMessen) const;

    QList<QLayoutItem*> items_;
    QList<bool> angehaengt_; // the item stays on the line of the one before it
    int waagrecht_;
    int senkrecht_;
};

} // namespace kontorix::gui
