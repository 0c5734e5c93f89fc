#pragma once
// What the evaluation windows share on the screen: a table model over the rows the core computed
// (formats, sign colours, bold and ruled sum rows), the account and period trees, the view-settings
// slot and the column widths in the settings file.

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QRadioButton;
class QTableView;
class QTreeView;

namespace kontorix {
class Datenspeicher;
class IniDatei;
struct Auswahlknoten;
struct Auswertungstabelle;
struct MonatsDatenTyp;
struct Tabellenzeile;
struct nutzereinstellungentyp;
} // namespace kontorix

namespace kontorix::gui {

class TBaumModell;

/// How a row of an evaluation table looks.
struct Zeilenstil {
    bool fett = false;
    bool linieOben = false;
    bool linieUnten = false;
    bool doppeltUnten = false;
    QColor hintergrund; // invalid: the list's own
};

/// A read-only (or, for chosen cells, editable) table over an evaluation table of the core.
class TAuswertungsModell final : public QAbstractTableModel {
    Q_OBJECT
public:
    TAuswertungsModell(const Datenspeicher& dm, QObject* parent = nullptr);
    ~TAuswertungsModell() override;

    /// `gruppiert`: amounts with thousands separators (number format), else fixed format.
    void Setzen(const Auswertungstabelle& t, bool gruppiert = true);
    void FarbenSetzen(QColor positiv, QColor negativ);
    using Stilregel = std::function<Zeilenstil(const Tabellenzeile&)>;
    void StilSetzen(Stilregel r) { stil_ = std::move(r); }
    void FetteSpaltenSetzen(std::vector<int> s) { fett_ = std::move(s); }
    /// Per column: true for amount columns that take the sign colour (all amounts without a rule).
    using Farbregel = std::function<QColor(int zeile, int spalte, bool negativ)>;
    void FarbregelSetzen(Farbregel r) { farbe_ = std::move(r); }
    /// Cells the user may type into, and what happens with the text typed.
    using Bearbeitbar = std::function<bool(int zeile, int spalte)>;
    using Uebernehmen = std::function<bool(int zeile, int spalte, const QString& text)>;
    void BearbeitenErlauben(Bearbeitbar b, Uebernehmen u) {
        bearbeitbar_ = std::move(b);
        uebernehmen_ = std::move(u);
    }

    [[nodiscard]] const Auswertungstabelle& Tabelle() const { return *t_; }
    [[nodiscard]] Zeilenstil Stil(int zeile) const;
    [[nodiscard]] QString Text(int zeile, int spalte) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int role) override;

private:
    const Datenspeicher& dm_;
    std::unique_ptr<Auswertungstabelle> t_;
    std::vector<std::vector<QString>> texte_;
    bool gruppiert_ = true;
    QColor positiv_{Qt::blue}, negativ_{Qt::red};
    Stilregel stil_;
    std::vector<int> fett_;
    Farbregel farbe_;
    Bearbeitbar bearbeitbar_;
    Uebernehmen uebernehmen_;
};

/// Draws the rules of the sum rows under and above the cells.
class TLinienDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// Editable cells take amounts: digits and one decimal comma, no sign.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

/// A table view for an evaluation: rows fixed in height, no grid, one row selected, the rules drawn.
QTableView* AuswertungsTabelle(TAuswertungsModell* modell, const char* name);

/// A radio button with its object name (the windows' choices of view).
QRadioButton* Optionsknopf(const char* text, const char* name);

/// Fills a selection tree (account tree, period tree) and selects node `auswahl`.
void BaumFuellen(TBaumModell* modell, QTreeView* baum, const std::vector<Auswahlknoten>& knoten,
                 std::size_t auswahl);
/// The period list as tree nodes (label and parent).
std::vector<Auswahlknoten> ZeitraumKnoten(const std::vector<MonatsDatenTyp>& liste,
                                          const std::vector<std::int32_t>& eltern);
/// The selected node of a filled tree (0 when none).
std::size_t GewaehlterKnoten(const TBaumModell* modell, const QTreeView* baum);

/// Writes the window's view settings when they differ from those stored: no step to undo, but the
/// file counts as changed.
void AnsichtSchreiben(Datenspeicher& dm, int slot,
                      const std::function<void(nutzereinstellungentyp&)>& setzen);
/// The slot's view settings (the defaults when the file has too few slots).
nutzereinstellungentyp AnsichtLesen(const Datenspeicher& dm, int slot);

/// Column widths of `spalten` from the settings file (key `praefix` + column), `vorgabe` without one.
void SpaltenLesen(QTableView* t, const IniDatei* ini, const char* abschnitt, const char* praefix,
                  const std::vector<int>& spalten, const std::function<int(int)>& vorgabe);
void SpaltenSchreiben(const QTableView* t, IniDatei* ini, const char* abschnitt, const char* praefix,
                      const std::vector<int>& spalten);

} // namespace kontorix::gui
