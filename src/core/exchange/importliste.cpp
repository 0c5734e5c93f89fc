/*
 * Every column of the import list goes through `quelle()`, which maps its index to either one of
 * the list's own columns (number, status) or a journal column. Captions, visibility, cell text,
 * amounts and sorting all rely on that mapping, and for journal columns they defer to the
 * journal's own functions. The VAT setting and whether cost centres exist decide which captions,
 * columns and print header lines appear.
 */
#include "exchange/importliste.h"

#include "basis/datum.h"
#include "basis/textcodec.h"
#include "masterdata/stammberichte.h"
#include "printing/berichtslayout.h"

#include <algorithm>
#include <cstdio>

namespace kontorix {

namespace {

// The list's own columns get negative codes in `kQuellen`, and `quelle()` also falls back to
// `kQStatus`.
constexpr int kQNummer = -1, kQStatus = -2;

// What each column of the list shows: a journal column or one of the list's own.
constexpr std::array<int, kImportSpalten> kQuellen = {
    kQNummer, kQStatus,  kSpBelegnr, kSpArt,    kSpDatum,     kSpText,        kSpBrutto,
    kSpNetto, kSpSteuer, kSpKonto1,  kSpKonto2, kSpBemerkung, kSpKostenstelle};

// Any index outside 0..12 counts as the status column. For example, `spalte` 13 gives `kQStatus`,
// which sorts as all-equal and is not visible.
int quelle(int spalte) {
    return spalte >= 0 && spalte < kImportSpalten ? kQuellen[static_cast<std::size_t>(spalte)] : kQStatus;
}

} // namespace

std::vector<std::string> ImportlistenKoepfe(const Datenspeicher& dm) {
    return {"Nr.",
            "Status",
            "Beleg-Nr.",
            "Art",
            "fällig am",
            "Buchungstext",
            dm.stammdaten.mwstaktiv ? "Brutto" : "Betrag",
            "Netto",
            "MWSt.",
            "Konto 1",
            "Konto 2/Rubrik",
            "Bemerkung",
            "Kostenstelle"};
}

// An out-of-range index passes the first two tests through `kQStatus` and is then rejected by the
// range check. For example, `spalte` -1 is hidden.
bool ImportspalteSichtbar(const Datenspeicher& dm, int spalte) {
    const int q = quelle(spalte);
    if (q == kSpNetto || q == kSpSteuer) return dm.stammdaten.mwstaktiv;
    if (q == kSpKostenstelle) return !dm.kostenstellen.Leer();
    return spalte >= 0 && spalte < kImportSpalten;
}

std::string ImportlistenText(const Datenspeicher& dm, const JournalFormat& f, const buchungstyp& b,
                             int spalte) {
    switch (const int q = quelle(spalte)) {
    case kQNummer: {
        char text[16];
        // The number is padded to at least four digits: 7 gives "0007", while 12345 stays "12345".
        std::snprintf(text, sizeof text, "%04d", static_cast<int>(b.nr));
        return text;
    }
    case kQStatus:
        // a bank line no proposal fitted: nothing is posted until the user picks a category
        return b.konto2 == 0 ? "ohne Rubrik" : "Neu";
    // Without a category, the cell shows a prompt instead of the journal's text for an empty
    // account.
    case kSpKonto2:
        if (b.konto2 == 0) return "(bitte wählen)";
        return JournalText(dm, f, b, q);
    case kSpDatum:
        return DatumText(b.datum);
    default:
        return JournalText(dm, f, b, q);
    }
}

std::optional<Betragssumme> ImportlistenBetrag(const JournalFormat& f, const buchungstyp& b, int spalte) {
    const int q = quelle(spalte);
    if (q != kSpBrutto && q != kSpNetto && q != kSpSteuer) return std::nullopt;
    return JournalBetrag(f, b, q);
}

// Positions are indices into `liste`, and only their order changes. Because `stable_sort` is used
// and descending order tests `v > 0` rather than negating, equal rows keep their order in both
// directions. Sorting by the status column therefore leaves the order unchanged.
void ImportlisteSortieren(const Datenspeicher& dm, const ImportListe& liste,
                          std::vector<std::uint32_t>& positionen, int spalte, bool absteigend) {
    const JournalFormat f = JournalFormatVon(dm);
    const int q = quelle(spalte);
    auto vergleichen = [&](std::uint32_t x, std::uint32_t y) {
        const buchungstyp& a = liste[x].satz;
        const buchungstyp& b = liste[y].satz;
        if (q == kQStatus) return 0;
        if (q == kQNummer) return a.nr < b.nr ? -1 : a.nr > b.nr ? 1 : 0;
        if (q == kSpDatum) return a.datum < b.datum ? -1 : a.datum > b.datum ? 1 : 0;
        return JournalVergleichen(dm, f, a, b, q);
    };
    std::stable_sort(positionen.begin(), positionen.end(), [&](std::uint32_t x, std::uint32_t y) {
        const int v = vergleichen(x, y);
        return absteigend ? v > 0 : v < 0;
    });
}

// Empty strings are left for columns that have no sample.
std::array<const char*, kImportSpalten> ImportSpaltenmuster() {
    return {" 999999 ",
            " ohne Rubrik ",
            " 99999999 ",
            " A ",
            " 99.99.99999 ",
            "",
            "   999.999,99",
            "   999.999,99",
            "   999.999,99",
            "",
            "",
            "",
            ""};
}

// One string is returned per printed line of an entry. The third line is added only with VAT
// handling or cost centres, so an entry has two or three lines.
std::vector<std::string> TImportlistenDruck::Koepfe() const {
    const bool mwst = dm_.stammdaten.mwstaktiv;
    std::vector<std::string> k = {std::string("Name|Art|fällig|") + (mwst ? "Brutto" : "Betrag") +
                                      "|Konto1|Buchungstext",
                                  "Belegnr.|||Netto|Rubrik/Konto2|Bemerkung"};
    if (mwst || !dm_.kostenstellen.Leer()) k.emplace_back("|||Steuer|Steuerkonto|Kostenstelle");
    return k;
}

} // namespace kontorix
