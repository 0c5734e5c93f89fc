/*
 * A table model over a Gridinhalt with 11 data columns, shown in the order given to Setzen.
 * Anzeigespalte searches reihenfolge_ for a data column's position. Row texts are written lazily:
 * reading a row through Gridinhalt::zeile writes its texts, and Inhalt writes them all. data gets
 * the font, colour, background and alignment from the row kind and the cell text, and exposes the
 * kind under Qt::UserRole for TGridLinien, which draws lines around sum rows. BuchungsNr and
 * ZeileMitSchluessel tie rows to bookings without writing every row.
 */
#include "gui/evaluations/gridmodell.h"

#include "gui/evaluations/gridinhalt.h"
#include "gui/shell/listenansicht.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace kontorix::gui {

namespace {

QString Qv(std::string_view t) {
    // The length is passed explicitly because a string_view need not end in a null byte.
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

bool Betragsspalte(int datenspalte) {
    // Data columns 3, 7 and 8 hold amounts, which are right-aligned and coloured by their sign.
    return datenspalte == 3 || datenspalte == 7 || datenspalte == 8;
}

/// A text that reads as a number below zero; anything else counts as positive.
bool Negativ(std::string_view t) {
    // A minus must be followed by a digit: "  -12,50" is negative, while "-", "-x" and an
    // all-blank text are not.
    const std::size_t i = t.find_first_not_of(' ');
    return i != std::string_view::npos && t[i] == '-' && i + 1 < t.size() && t[i + 1] >= '0' &&
           t[i + 1] <= '9';
}

} // namespace

TGridModell::TGridModell(QObject* parent)
    : QAbstractTableModel(parent), inhalt_(std::make_unique<Gridinhalt>()) {}

TGridModell::~TGridModell() = default;

void TGridModell::Setzen(Gridinhalt&& inhalt, const std::array<int, 11>& reihenfolge) {
    // The reset around the swap makes attached views drop every old row and index before the new
    // content is moved in.
    beginResetModel();
    *inhalt_ = std::move(inhalt);
    reihenfolge_ = reihenfolge;
    endResetModel();
}

const Gridinhalt& TGridModell::Inhalt() const {
    // The method is const, but it writes every row's texts through the inhalt_ pointer, so callers
    // receive fully written rows.
    inhalt_->texte.AlleSchreiben(inhalt_->zeilen);
    return *inhalt_;
}

void TGridModell::KoepfeSetzen(const std::array<QString, 11>& koepfe) {
    koepfe_ = koepfe;
    emit headerDataChanged(Qt::Horizontal, 0, 10);
}

void TGridModell::FarbenSetzen(QColor positiv, QColor negativ, QColor liste) {
    positiv_ = positiv;
    negativ_ = negativ;
    liste_ = liste;
    // Recolouring only repaints existing cells; with no rows there is nothing to signal.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 10));
}

int TGridModell::Anzeigespalte(int datenspalte) const {
    // Example: with reihenfolge_ starting {0, 2, 1}, data column 1 is found at position 2. A
    // column missing from the order gives -1.
    for (int i = 0; i < 11; ++i)
        if (reihenfolge_[static_cast<std::size_t>(i)] == datenspalte) return i;
    return -1;
}

int TGridModell::Zeilenart(int zeile) const {
    if (zeile < 0 || zeile >= rowCount()) return -1;
    return inhalt_->zeilen[static_cast<std::size_t>(zeile)].Zeilenart;
}

QString TGridModell::Text(int zeile, int datenspalte) const {
    // An index out of range gives an empty text and writes nothing.
    if (zeile < 0 || zeile >= rowCount() || datenspalte < 0 || datenspalte > 10) return {};
    return Qv(inhalt_->zeile(static_cast<std::size_t>(zeile))
                  .Spalten[static_cast<std::size_t>(datenspalte)]
                  .view());
}

std::int32_t TGridModell::BuchungsNr(int zeile) const {
    const int art = Zeilenart(zeile);
    if (art != zeilenart::Einnahme && art != zeilenart::Ausgabe) return 0;
    // A row of a long list knows its booking before its texts are written; numbers below zero open no
    // booking, as the text reads.
    const std::int32_t bekannt = inhalt_->texte.BuchungsNr(inhalt_->zeilen, static_cast<std::size_t>(zeile));
    // A known number of -5 returns 0, so no booking is opened.
    if (bekannt != 0) return std::max(bekannt, 0);
    const std::string_view t = inhalt_->zeile(static_cast<std::size_t>(zeile)).Spalten[0].view();
    std::int32_t nr = 0;
    std::size_t i = 0;
    // The second row of a transfer ("          U- ...") names no number: it is the same booking
    // as the row above it.
    while (i < t.size() && t[i] == ' ')
        ++i;
    // A chain of indented rows walks up to the first row that carries a number, and row 0 gives 0.
    // Example: a row "          U- ..." below "1234 ..." returns 1234.
    if (i > 0) return zeile > 0 ? BuchungsNr(zeile - 1) : 0;
    // Reading stops at the first non-digit or once nr reaches 100000000, so one more digit still
    // fits in int32.
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && nr < 100000000; ++i)
        nr = nr * 10 + (t[i] - '0');
    return nr;
}

// Returns the first row whose column-0 text equals `text`, or -1 for an empty text or no match.
int TGridModell::ZeileMitSchluessel(const QString& text, std::int32_t nr) const {
    if (text.isEmpty()) return -1;
    const QByteArray u = text.toUtf8();
    const std::string_view s(u.constData(), static_cast<std::size_t>(u.size()));
    for (std::size_t i = 0; i < inhalt_->zeilen.size(); ++i) {
        // only the rows of the same booking are written to be compared, not a million of them
        const TGridDaten& z = inhalt_->zeilen[i];
        // A row whose texts are still unwritten is written only when its booking matches `nr`. All
        // other such rows are skipped unread.
        if (z.offen && BuchungsNr(static_cast<int>(i)) != nr) continue;
        if (inhalt_->zeile(i).Spalten[0].view() == s) return static_cast<int>(i);
    }
    return -1;
}

int TGridModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(inhalt_->zeilen.size());
}

int TGridModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 11;
}

QVariant TGridModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // Reading the row writes its texts, so only the rows a view actually asks for get written.
    const TGridDaten& z = inhalt_->zeile(static_cast<std::size_t>(index.row()));
    const int d = Datenspalte(index.column());
    const std::string_view t = z.Spalten[static_cast<std::size_t>(d)].view();
    namespace za = zeilenart;
    switch (role) {
    case Qt::DisplayRole:
        return Qv(t);
    case Qt::FontRole: {
        // Section, group, real and saldo rows are bold. Subtotals are bold too, except in the
        // first two display columns when vornSchlicht_ is set.
        const bool fett = z.Zeilenart == za::Abschnitt || z.Zeilenart == za::Gruppe ||
                          z.Zeilenart == za::Real || z.Zeilenart == za::Saldo ||
                          (z.Zeilenart == za::Zwischensumme && !(vornSchlicht_ && index.column() < 2));
        if (!fett) return {};
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::ForegroundRole:
        if (z.Zeilenart == za::Abschnitt) return QColor(Qt::blue);
        // An empty amount cell gets no colour of its own.
        if (Betragsspalte(d) && !t.empty()) return Negativ(t) ? negativ_ : positiv_;
        return {};
    case Qt::BackgroundRole:
        if (z.Zeilenart == za::Real || z.Zeilenart == za::Saldo) return QColor(0xC0, 0xC0, 0xC0);
        // The list colour goes only on odd booking rows, so sum and heading rows never take the
        // stripe.
        if ((z.Zeilenart == za::Einnahme || z.Zeilenart == za::Ausgabe) && index.row() % 2 == 1)
            return liste_;
        return {};
    case Qt::TextAlignmentRole:
        if (Betragsspalte(d) || d == 9) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::UserRole:
        // TGridLinien reads the row kind from this role.
        return z.Zeilenart;
    default:
        return {};
    }
}

QVariant TGridModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section > 10)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return koepfe_[static_cast<std::size_t>(Datenspalte(section))];
    if (role == Qt::TextAlignmentRole) {
        const int d = Datenspalte(section);
        return QVariant((Betragsspalte(d) || d == 9 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    // Sample texts for the widest content of the amount, date and column-9 fields; other columns
    // give nothing.
    if (role == kBreitesterInhaltRolle) {
        const int d = Datenspalte(section);
        if (Betragsspalte(d)) return QStringLiteral("-999.999,99");
        if (d == 1) return QStringLiteral("99.99.9999");
        if (d == 9) return QStringLiteral("99,0");
    }
    return {};
}

// The default painting comes first. Subtotal and saldo rows get lines above and below, total rows
// a line above, and real rows a line below, drawn in the palette's text colour.
void TGridLinien::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(p, option, index);
    const int art = index.data(Qt::UserRole).toInt();
    namespace za = zeilenart;
    const bool oben = art == za::Zwischensumme || art == za::Saldo || art == za::Gesamt;
    const bool unten = art == za::Zwischensumme || art == za::Saldo || art == za::Real;
    if (!oben && !unten) return;
    p->save();
    p->setPen(QPen(option.palette.color(QPalette::Text), 1));
    const QRect r = option.rect;
    if (oben) p->drawLine(r.topLeft(), r.topRight());
    if (unten) p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

} // namespace kontorix::gui
