/*
 * Shows bookings as table rows, each row held as a position in the store's booking list, with
 * texts, icons, colours and alignment computed in data() when a cell is asked for. The formats
 * come from a JournalFormat kept in the model and refreshed inside each reset, so cells and
 * headers follow the current settings. Setzen replaces all rows with a reset, and Sortieren
 * reorders a copy of the rows and passes it to Setzen. Nachfuehren instead signals single inserted
 * and removed rows, so the view keeps its scroll position and selection. ZeileVon and NrVon
 * translate between booking numbers and rows, and BuchungZeigen uses them to select a booking.
 */
#include "gui/bookings/journalmodell.h"

#include "bookings/journal.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/texte.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace kontorix::gui {

QIcon Buchungsartsymbol(std::int32_t typ) {
    // The three icons are painted once, on the first call, and shared by every later call.
    static const std::array<QIcon, 3> symbole = [] {
        auto malen = [](QColor farbe, const QString& zeichen) {
            QPixmap bild(16, 16);
            bild.fill(Qt::transparent);
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(farbe);
            p.drawEllipse(QRectF(1, 1, 14, 14));
            p.setPen(Qt::white);
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(11);
            p.setFont(f);
            p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, zeichen);
            return QIcon(bild);
        };
        // Index 0 is green "E", 1 red "A", 2 blue "U".
        return std::array<QIcon, 3>{malen(QColor(0, 140, 60), QStringLiteral("E")),
                                    malen(QColor(200, 40, 40), QStringLiteral("A")),
                                    malen(QColor(40, 90, 200), QStringLiteral("U"))};
    }();
    // A kind outside 0 to 2 gets the transfer icon, e.g. typ 5 or -1 gives index 2.
    return symbole[static_cast<std::size_t>(typ >= 0 && typ <= 2 ? typ : 2)];
}

TJournalModell::TJournalModell(const Datenspeicher& dm, QObject* parent)
    : QAbstractTableModel(parent), dm_(dm), format_(std::make_unique<JournalFormat>(JournalFormatVon(dm))) {}

TJournalModell::~TJournalModell() = default;

void TJournalModell::Setzen(std::vector<std::uint32_t> zeilen) {
    beginResetModel();
    *format_ = JournalFormatVon(dm_);
    zeilen_ = std::move(zeilen);
    endResetModel();
}

void TJournalModell::Sortieren(int spalte, bool absteigend) {
    // A copy is sorted, so the current rows stay intact until Setzen swaps them in under a reset,
    // which clears the view's selection.
    std::vector<std::uint32_t> zeilen = zeilen_;
    JournalSortieren(dm_, JournalFormatVon(dm_), zeilen, spalte, absteigend);
    Setzen(std::move(zeilen));
}

bool BuchungZeigen(QAbstractItemView& ansicht, const TJournalModell& modell, std::int32_t nr) {
    const auto zeile = modell.ZeileVon(nr);
    if (!zeile) return false;
    const QModelIndex i = modell.index(*zeile, 0);
    ansicht.setCurrentIndex(i);
    // The whole row is selected, replacing any previous selection.
    ansicht.selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ansicht.scrollTo(i);
    return true;
}

void TJournalModell::Nachfuehren(const std::vector<Zeilenaenderung>& schritte,
                                 std::vector<std::uint32_t> zeilen) {
    // Positions of untouched rows moved along in `zeilen`; the view only learns of the rows that
    // came and went, so that it keeps its scroll position and selection.
    for (const Zeilenaenderung& s : schritte) {
        const int z = static_cast<int>(s.zeile);
        if (s.einfuegen) {
            beginInsertRows({}, z, z);
            // The steps apply in order, each row index counting in the list left by the steps
            // before it.
            zeilen_.insert(zeilen_.begin() + z, s.position);
            endInsertRows();
        } else {
            beginRemoveRows({}, z, z);
            zeilen_.erase(zeilen_.begin() + z);
            endRemoveRows();
        }
    }
    // The finished list also carries the moved positions of untouched rows, so every cell is
    // announced as changed.
    zeilen_ = std::move(zeilen);
    if (!zeilen_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kJournalSpalten - 1));
}

void TJournalModell::FarbenSetzen(QColor positiv, QColor negativ) {
    positiv_ = positiv;
    negativ_ = negativ;
    // Only the amount columns kSpBrutto through kSpSteuer use these colours, so only they repaint.
    if (!zeilen_.empty()) emit dataChanged(index(0, kSpBrutto), index(rowCount() - 1, kSpSteuer));
}

std::optional<int> TJournalModell::ZeileVon(std::int32_t nr) const {
    // The number is first looked up as a store position and then searched linearly among the rows;
    // a number the store lacks gives no row.
    const std::int64_t pos = dm_.buchungen.Position(nr);
    if (pos < 0) return std::nullopt;
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i] == static_cast<std::uint32_t>(pos)) return static_cast<int>(i);
    return std::nullopt;
}

std::int32_t TJournalModell::NrVon(int zeile) const {
    if (zeile < 0 || static_cast<std::size_t>(zeile) >= zeilen_.size()) return 0;
    const std::uint32_t pos = zeilen_[static_cast<std::size_t>(zeile)];
    // A position past the store's end, left from before a shrink, gives 0 like a missing row.
    return pos < dm_.buchungen.Anzahl() ? dm_.buchungen[pos].daten.nr : 0;
}

int TJournalModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int TJournalModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kJournalSpalten;
}

QVariant TJournalModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= zeilen_.size()) return {};
    const std::uint32_t pos = zeilen_[static_cast<std::size_t>(index.row())];
    // The store may have shrunk since the rows were built; the refresh that follows mends it.
    if (pos >= dm_.buchungen.Anzahl()) return {};
    const buchungstyp& b = dm_.buchungen[pos].daten;
    const int spalte = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Qs(JournalText(dm_, *format_, b, spalte));
    case Qt::DecorationRole:
        if (spalte == kSpNr) return Buchungsartsymbol(b.typ);
        return {};
    case Qt::ForegroundRole: {
        // Only cells holding an amount get a colour; its sign picks negative or positive, and
        // other cells keep the view's default.
        const auto w = JournalBetrag(*format_, b, spalte);
        if (!w) return {};
        return w->negativ() ? negativ_ : positiv_;
    }
    case Qt::TextAlignmentRole:
        // Amount and rate columns, kSpBrutto through kSpSatz, align right so the digits line up.
        if (spalte >= kSpBrutto && spalte <= kSpSatz) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (spalte == kSpStorniert || spalte == kSpArt) return QVariant(Qt::AlignCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TJournalModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == kBreitesterInhaltRolle) {
        // Dates and amounts are never cut, whatever width was saved.
        switch (section) {
        case kSpDatum:
            return QStringLiteral("99.99.9999");
        case kSpBrutto:
        case kSpNetto:
        case kSpSteuer:
            return QStringLiteral("-999.999,99");
        case kSpSatz:
            return QStringLiteral("99,00");
        default:
            // Other columns report no widest content and keep whatever width they have.
            return {};
        }
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Captions come from the format, so a settings change shows in the header after the next
    // reset.
    return Qs(JournalKopf(*format_, section));
}

} // namespace kontorix::gui
