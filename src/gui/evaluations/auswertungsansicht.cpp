/*
 * Serves evaluation tables to Qt views and keeps their view state. TAuswertungsModell copies an
 * Auswertungstabelle, computes every cell's text once, and answers the view roles from those texts
 * and from optional callbacks that give row styles, cell colours, editability and the taking of
 * edited values. TLinienDelegate draws the lines a row style asks for and edits amounts in a line
 * edit restricted to decimal numbers. The free helpers build the views and period trees, read and
 * write the per-view settings slots of a Datenspeicher without undo entries, and load and store
 * column widths in an IniDatei.
 */
#include "gui/evaluations/auswertungsansicht.h"

#include "bookings/journal.h"
#include "data/datenspeicher.h"
#include "data/inidatei.h"
#include "evaluations/auswertungen.h"
#include "gui/masterdata/baummodell.h"
#include "gui/shell/texte.h"

#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <tuple>

namespace kontorix::gui {

TAuswertungsModell::TAuswertungsModell(const Datenspeicher& dm, QObject* parent)
    : QAbstractTableModel(parent), dm_(dm), t_(std::make_unique<Auswertungstabelle>()) {}

TAuswertungsModell::~TAuswertungsModell() = default;

// The reset tells attached views to drop every row. texte_ gets one row per table row and one text
// per cell, so a row with fewer cells than kopf has headers simply gets empty texts from Text.
void TAuswertungsModell::Setzen(const Auswertungstabelle& t, bool gruppiert) {
    beginResetModel();
    *t_ = t;
    gruppiert_ = gruppiert;
    // The texts once: a view asks for them on every paint.
    texte_.assign(t.zeilen.size(), {});
    for (std::size_t z = 0; z < t.zeilen.size(); ++z)
        for (const Zelle& c : t.zeilen[z].zellen)
            texte_[z].push_back(Qs(ZellenText(dm_, c, gruppiert)));
    endResetModel();
}

// One dataChanged over the whole table makes the views repaint amounts in the new colours; an
// empty table sends nothing, because index(-1, …) would be invalid.
void TAuswertungsModell::FarbenSetzen(QColor positiv, QColor negativ) {
    positiv_ = positiv;
    negativ_ = negativ;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Without stil_, or for a row outside the table, the default-constructed Zeilenstil is returned,
// which draws no lines and sets no bold or background.
Zeilenstil TAuswertungsModell::Stil(int zeile) const {
    if (!stil_ || zeile < 0 || static_cast<std::size_t>(zeile) >= t_->zeilen.size()) return {};
    return stil_(t_->zeilen[static_cast<std::size_t>(zeile)]);
}

QString TAuswertungsModell::Text(int zeile, int spalte) const {
    if (zeile < 0 || spalte < 0 || static_cast<std::size_t>(zeile) >= texte_.size()) return {};
    const auto& r = texte_[static_cast<std::size_t>(zeile)];
    return static_cast<std::size_t>(spalte) < r.size() ? r[static_cast<std::size_t>(spalte)] : QString();
}

int TAuswertungsModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(t_->zeilen.size());
}

int TAuswertungsModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(t_->kopf.size());
}

QVariant TAuswertungsModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto z = static_cast<std::size_t>(index.row());
    const auto s = static_cast<std::size_t>(index.column());
    if (z >= t_->zeilen.size()) return {};
    const Tabellenzeile& zeile = t_->zeilen[z];
    // betrag is true only for a cell that exists and carries an amount; it alone decides right
    // alignment and whether the text gets a colour.
    const bool betrag = s < zeile.zellen.size() && zeile.zellen[s].betrag.has_value();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment((betrag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    case Qt::FontRole: {
        // A cell is bold when its row's style says so or when its column is listed in fett_.
        const bool fett =
            Stil(index.row()).fett || std::find(fett_.begin(), fett_.end(), index.column()) != fett_.end();
        if (!fett) return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::ForegroundRole: {
        if (!betrag) return {};
        // judged by the sign of the text shown, so that -0,00 never reads red
        const bool negativ = Text(index.row(), index.column()).startsWith(QLatin1Char('-'));
        if (farbe_) {
            const QColor c = farbe_(index.row(), index.column(), negativ);
            if (c.isValid()) return c;
        }
        return negativ ? negativ_ : positiv_;
    }
    case Qt::BackgroundRole: {
        const QColor c = Stil(index.row()).hintergrund;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant TAuswertungsModell::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers exist; the first column's caption is left-aligned, the others
    // centred.
    if (orientation != Qt::Horizontal || section < 0 || static_cast<std::size_t>(section) >= t_->kopf.size())
        return {};
    if (role == Qt::DisplayRole) return Qs(t_->kopf[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::Alignment((section == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags TAuswertungsModell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell is editable only when bearbeitbar_ is set and accepts this row and column.
    if (index.isValid() && bearbeitbar_ && bearbeitbar_(index.row(), index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool TAuswertungsModell::setData(const QModelIndex& index, const QVariant& wert, int role) {
    // Checking flags again means uebernehmen_ never receives a cell that bearbeitbar_ refused;
    // whether the value was taken is uebernehmen_'s result.
    if (role != Qt::EditRole || !uebernehmen_ || !(flags(index) & Qt::ItemIsEditable)) return false;
    return uebernehmen_(index.row(), index.column(), wert.toString());
}

void TLinienDelegate::paint(QPainter* maler, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The default painting comes first, so the lines are drawn on top of the cell's background, in
    // the palette's text colour.
    QStyledItemDelegate::paint(maler, option, index);
    const auto* m = qobject_cast<const TAuswertungsModell*>(index.model());
    if (!m) return;
    const Zeilenstil s = m->Stil(index.row());
    if (!s.linieOben && !s.linieUnten && !s.doppeltUnten) return;
    maler->save();
    maler->setPen(QPen(option.palette.color(QPalette::Text), 1));
    const QRect r = option.rect;
    if (s.linieOben) maler->drawLine(r.topLeft(), r.topRight());
    if (s.linieUnten || s.doppeltUnten) maler->drawLine(r.bottomLeft(), r.bottomRight());
    if (s.doppeltUnten) maler->drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
    maler->restore();
}

QWidget* TLinienDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex&) const {
    // The validator accepts up to 12 digits, optionally followed by a comma and up to 5 digits:
    // "1234,5" is allowed, "1.234" is not, and an empty text or a lone comma also passes.
    auto* e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignRight);
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}(,[0-9]{0,5})?")), e));
    return e;
}

// The table is created without a parent, so the caller must put it into a layout or give it an
// owner; the delegate belongs to the table. With NoEditTriggers, cells are edited only when the
// code opens an editor.
QTableView* AuswertungsTabelle(TAuswertungsModell* modell, const char* name) {
    auto* t = new QTableView;
    t->setObjectName(QString::fromLatin1(name));
    t->setModel(modell);
    t->setItemDelegate(new TLinienDelegate(t));
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(false);
    t->setWordWrap(false);
    t->setAlternatingRowColors(false);
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
    t->horizontalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setStretchLastSection(false);
    return t;
}

// Also created without a parent, so the caller's layout takes it over.
QRadioButton* Optionsknopf(const char* text, const char* name) {
    auto* r = new QRadioButton(QString::fromUtf8(text));
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// An auswahl outside the node list, for example knoten.size(), leaves the current index as the
// model reset left it; expandToDepth(0) opens only the top level.
void BaumFuellen(TBaumModell* modell, QTreeView* baum, const std::vector<Auswahlknoten>& knoten,
                 std::size_t auswahl) {
    modell->Setzen(Auswahlbaumknoten(knoten));
    baum->expandToDepth(0);
    if (auswahl < knoten.size()) {
        const QModelIndex i = modell->IndexVon(auswahl);
        baum->setCurrentIndex(i);
        baum->scrollTo(i);
    }
}

// Each node carries its own index in liste as its value; its parent comes from eltern at the same
// index, or is -1 for entries beyond the end of eltern.
std::vector<Auswahlknoten> ZeitraumKnoten(const std::vector<MonatsDatenTyp>& liste,
                                          const std::vector<std::int32_t>& eltern) {
    std::vector<Auswahlknoten> k;
    k.reserve(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i)
        k.push_back({liste[i].bezeichnung, static_cast<std::int32_t>(i), i < eltern.size() ? eltern[i] : -1});
    return k;
}

// Falls back to node 0 when no node is current.
std::size_t GewaehlterKnoten(const TBaumModell* modell, const QTreeView* baum) {
    return modell->KnotenVon(baum->currentIndex()).value_or(0);
}

// A slot outside the store's settings gives default-constructed settings.
nutzereinstellungentyp AnsichtLesen(const Datenspeicher& dm, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= dm.nutzereinstellungen.Anzahl()) return {};
    return dm.nutzereinstellungen[static_cast<std::size_t>(slot)].daten;
}

void AnsichtSchreiben(Datenspeicher& dm, int slot,
                      const std::function<void(nutzereinstellungentyp&)>& setzen) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= dm.nutzereinstellungen.Anzahl()) return;
    const nutzereinstellungentyp& alt = dm.nutzereinstellungen[static_cast<std::size_t>(slot)].daten;
    nutzereinstellungentyp neu = alt;
    setzen(neu);
    auto felder = [](const nutzereinstellungentyp& a) {
        return std::tie(a.auswahl1, a.auswahl2, a.auswahltext, a.wert1, a.wert2, a.wert3, a.wert4, a.option1,
                        a.option2, a.option3, a.option4, a.option5, a.option6, a.zahl, a.textfeld1,
                        a.textfeld2, a.zahl5, a.zahl6);
    };
    // Only the fields listed above are compared; when they are unchanged nothing is written and no
    // change is reported, so moving around without changing anything leaves the file unmodified.
    if (felder(neu) == felder(alt)) return;
    // Where the user looked is kept with the file, but is nothing to undo.
    const Aenderungsprotokoll::Pause pause(dm.Protokoll());
    dm.nutzereinstellungen.Bearbeiten(static_cast<std::size_t>(slot)).daten = neu;
    dm.NebenaenderungMelden();
}

void SpaltenLesen(QTableView* t, const IniDatei* ini, const char* abschnitt, const char* praefix,
                  const std::vector<int>& spalten, const std::function<int(int)>& vorgabe) {
    for (const int s : spalten) {
        // The key is the prefix followed by the column number, for example "Sp" and column 2 give
        // "Sp2"; a missing entry or a missing ini reads as -1.
        const int b = ini ? ini->LeseGanz(abschnitt, praefix + std::to_string(s), -1) : -1;
        // Never narrower than the column's caption.
        t->setColumnWidth(
            s, std::max(b > 10 ? std::min(b, 2000) : vorgabe(s), t->horizontalHeader()->sectionSizeHint(s)));
    }
}

void SpaltenSchreiben(const QTableView* t, IniDatei* ini, const char* abschnitt, const char* praefix,
                      const std::vector<int>& spalten) {
    // Without an ini nothing is stored; columns past the model's current column count are skipped.
    if (!ini) return;
    for (const int s : spalten)
        if (s < t->model()->columnCount())
            ini->SchreibeGanz(abschnitt, praefix + std::to_string(s), t->columnWidth(s));
}

} // namespace kontorix::gui
