#pragma once
// The three small master lists in windows of one design: cost centres ("Kostenstelle bearbeiten"),
// VAT rates ("MWST-Sätze") and text blocks ("Textbausteine bearbeiten"). A root item with one child
// per entry, New, Edit, Delete, the two arrows and, for cost centres and text blocks, printing.
// Limits, footers, the entry checks and every change are the core's (stammlisten.h).

#include "gui/masterdata/baumfenster.h"
#include "masterdata/stammlisten.h"

#include <QWidget>

#include <memory>
#include <optional>

class QTreeView;

namespace kontorix::gui {

class StammlistenFenster : public TBaumfenster {
    Q_OBJECT
public:
    StammlistenFenster(Datenspeicher& dm, Stammliste liste, QWidget* parent = nullptr);
    ~StammlistenFenster() override;

    void Aktualisieren() override;

    void EinfgBtnClick() override;
    void BearbeitenBtnClick() override;
    void LoeschenBtnClick() override;
    void NachObenBtnClick() override;
    void NachUntenBtnClick() override;
    void DruckBtnClick() override;

    /// Selects the entry at list position `pos`; nothing selects the root item.
    void Auswaehlen(std::optional<std::size_t> pos);
    /// The list position of the selected entry; nothing for the root item.
    [[nodiscard]] std::optional<std::size_t> Auswahl() const;

    [[nodiscard]] QTreeView* Liste() const noexcept { return baum_; }

protected:
    void ZeileGewaehlt(const QModelIndex& i) override;
    [[nodiscard]] bool EintragGewaehlt() const override { return auswahl_.has_value(); }

private:
    void ZustandAktualisieren();
    /// The entry dialog on an entry (`pos`) or a new one; true after OK.
    bool Bearbeiten(std::optional<std::size_t> pos);
    [[nodiscard]] std::size_t Anzahl() const;

    Stammliste liste_;
    std::optional<std::size_t> auswahl_;
};

/// "Kostenstelle bearbeiten".
class KostenstellenFenster final : public StammlistenFenster {
    Q_OBJECT
public:
    explicit KostenstellenFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : StammlistenFenster(dm, Stammliste::Kostenstellen, parent) {}
};

/// "MWST-Sätze".
class MwstSaetzeFenster final : public StammlistenFenster {
    Q_OBJECT
public:
    explicit MwstSaetzeFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : StammlistenFenster(dm, Stammliste::Mwstsaetze, parent) {}
};

/// "Textbausteine bearbeiten".
class TextbausteineFenster final : public StammlistenFenster {
    Q_OBJECT
public:
    explicit TextbausteineFenster(Datenspeicher& dm, QWidget* parent = nullptr)
        : StammlistenFenster(dm, Stammliste::Textbausteine, parent) {}
};

} // namespace kontorix::gui
