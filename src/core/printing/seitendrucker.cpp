/*
 * Lays reports out page by page without touching a printer. StartReport opens a document, and
 * AdvancePage records a Seitenbild for each page. WriteRow splits a row and the TableFormat at
 * TokenSeparator, measures and wraps each cell through ITextMetrik, and appends text runs and
 * frame lines to the current page. AdvanceLine moves down one line height and starts a new page
 * once the next line would reach the footer band; each new page runs Seitenstart, which calls
 * OnNewPage, writes the header and footer lines and draws the page borders. Positions are dots
 * relative to the printable area, derived from margins, orientation and the body font measured at
 * StartReport.
 */
#include "printing/seitendrucker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace kontorix {

namespace {

// Keeps empty parts, so "a||b|" gives "a", "", "b", "" and an empty text gives one empty part;
// WriteRow relies on this to keep cells in their columns.
std::vector<std::string_view> Teilen(std::string_view text, char trenner) {
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t pos = text.find(trenner, anfang);
        if (pos == std::string_view::npos) {
            teile.push_back(text.substr(anfang));
            return teile;
        }
        teile.push_back(text.substr(anfang, pos - anfang));
        anfang = pos + 1;
    }
}

// Byte offsets of the characters of a UTF-8 text, followed by its length.
std::vector<std::size_t> Zeichengrenzen(std::string_view text) {
    // A byte starts a character unless it is a continuation byte (10xxxxxx); "aé" gives {0, 1, 3}.
    std::vector<std::size_t> g;
    g.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) g.push_back(i);
    g.push_back(text.size());
    return g;
}

// Counts blanks and every control character, including '\n' and '\r', as break points.
bool LeerOderSteuer(char c) {
    return static_cast<unsigned char>(c) <= 0x20u;
}

std::string ZweiStellen(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string LangesDatum(TDatum d) {
    static constexpr const char* kTage[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                            "Freitag", "Samstag",  "Sonntag"};
    static constexpr const char* kMonate[] = {"Januar",    "Februar", "März",     "April",
                                              "Mai",       "Juni",    "Juli",     "August",
                                              "September", "Oktober", "November", "Dezember"};
    const Kalendertag k = KalendertagVon(d);
    // Adding 7 before the second modulo keeps negative day numbers in range: d = 0 gives 5
    // (Samstag), d = -1 gives 4 (Freitag).
    const int wochentag = ((d % 7) + 7 + 5) % 7; // day 0 was a Saturday
    return std::string(kTage[wochentag]) + ", " + std::to_string(k.tag) + ". " +
           kMonate[std::clamp(k.monat, 1, 12) - 1] + " " + std::to_string(k.jahr);
}

std::string Uhrzeit(int sekunden, bool mitSekunden) {
    // Hours are not wrapped at 24: 3725 seconds gives "01:02:05".
    std::string s = ZweiStellen(sekunden / 3600) + ":" + ZweiStellen(sekunden / 60 % 60);
    if (mitSekunden) s += ":" + ZweiStellen(sekunden % 60);
    return s;
}

void AllesErsetzen(std::string& text, std::string_view was, std::string_view womit) {
    // The search resumes after the inserted text, so a replacement that contains `was` is not
    // replaced again.
    for (std::size_t pos = text.find(was); pos != std::string::npos; pos = text.find(was, pos + womit.size()))
        text.replace(pos, was.size(), womit);
}

struct Schnitt {
    std::string zeile;
    std::string rest;
};

// The part of `text` that goes on this physical line and what is left for the next.
Schnitt Umbrechen(ITextMetrik& metrik, const DruckSchriftart& schrift, std::string_view text, int breite) {
    // Finds by binary search the largest number of characters whose prefix fits in `breite`,
    // measuring whole prefixes so multi-byte characters are never split.
    const std::vector<std::size_t> g = Zeichengrenzen(text);
    const std::size_t n = g.size() - 1;
    std::size_t unten = 0, oben = n;
    while (unten < oben) {
        const std::size_t mitte = (unten + oben + 1) / 2;
        if (metrik.Breite(schrift, text.substr(0, g[mitte])) <= breite)
            unten = mitte;
        else
            oben = mitte - 1;
    }
    // A column narrower than one character still takes one per line, so the row comes to an end.
    std::size_t k = std::max<std::size_t>(unten, n > 0 ? 1 : 0);
    // A cut between two non-blank characters moves back to just after the last blank: "Soll Haben"
    // with room for 7 characters cuts after "Soll ", leaving "Haben"; a word with no blank before
    // it is cut where it stops fitting.
    const bool umbruch = k < n;
    if (umbruch && !LeerOderSteuer(text[g[k - 1]]) && !LeerOderSteuer(text[g[k]])) {
        for (std::size_t j = k; j > 0; --j)
            if (LeerOderSteuer(text[g[j - 1]])) {
                k = j;
                break;
            }
    }
    Schnitt s{std::string(text.substr(0, g[k])), std::string(text.substr(g[k]))};
    // The blanks at which a line was wrapped do not start the next one.
    if (umbruch)
        s.rest.erase(0, s.rest.find_first_not_of(' ') == std::string::npos ? s.rest.size()
                                                                           : s.rest.find_first_not_of(' '));
    // A line break inside the fitted part ends the line there; the text after it goes in front of
    // the rest, with a blank added so it does not run into the next word.
    if (const std::size_t lf = s.zeile.find('\n'); lf != std::string::npos) {
        std::string nach = s.zeile.substr(lf + 1);
        s.zeile.erase(lf);
        if (!s.zeile.empty() && s.zeile.back() == '\r') s.zeile.pop_back();
        if (!nach.empty() && !s.rest.empty() && !LeerOderSteuer(nach.back())) nach += ' ';
        s.rest = nach + s.rest;
    }
    return s;
}

} // namespace

Druckgeraet Druckgeraet::OhneDrucker(TMeasureUnit einheit) {
    Druckgeraet g;
    if (einheit == TMeasureUnit::muInches) {
        // With the default 300 dots per inch this gives paper of 2550 x 3300 dots; the millimetre
        // branch rounds to offsets of 71 dots and paper of 2481 x 3496 dots.
        g.versatzX = g.versatzY = 75; // 0.25 inch
        g.papierBreite = 8 * 300 + 2 * g.versatzX;
        g.papierHoehe = 3150 + 2 * g.versatzY;
    } else {
        g.versatzX = g.versatzY = static_cast<int>(std::lround(6 / 25.4 * 300));
        g.papierBreite = static_cast<int>(std::lround(198 / 25.4 * 300)) + 2 * g.versatzX;
        g.papierHoehe = static_cast<int>(std::lround(284 / 25.4 * 300)) + 2 * g.versatzY;
    }
    return g;
}

Seitendrucker::Seitendrucker(ITextMetrik& metrik, Druckgeraet geraet) : metrik_(metrik), geraet_(geraet) {
    // Until a report sets its own, the margins are the unprintable offsets (in inches, the default unit).
    const double inX = geraet_.dpiX > 0 ? geraet_.versatzX / static_cast<double>(geraet_.dpiX) : 0;
    const double inY = geraet_.dpiY > 0 ? geraet_.versatzY / static_cast<double>(geraet_.dpiY) : 0;
    // rand_ holds top, bottom, left, right in that order; the margin getters and SetMargins use
    // the same order.
    rand_[0] = rand_[1] = inY;
    rand_[2] = rand_[3] = inX;
}

void Seitendrucker::GeraetSetzen(const Druckgeraet& geraet) {
    geraet_ = geraet;
}

void Seitendrucker::SetMargins(double oben, double unten, double links, double rechts) {
    // KoerperOben and KoerperHoehe derive from the margins, so changing them mid-document would
    // move the body of pages already laid out.
    if (offen_) throw DruckFehler("Kann Ränder nich während des Druckens ändern.");
    rand_[0] = oben;
    rand_[1] = unten;
    rand_[2] = links;
    rand_[3] = rechts;
}

Druckgeraet Seitendrucker::Ausgerichtet() const {
    Druckgeraet g = geraet_;
    // The device is described in portrait; landscape swaps every axis pair so all geometry below
    // follows the turned page.
    if (Orientation == TOrientation::poLandscape) {
        std::swap(g.dpiX, g.dpiY);
        std::swap(g.papierBreite, g.papierHoehe);
        std::swap(g.versatzX, g.versatzY);
    }
    return g;
}

int Seitendrucker::PunkteX(double laenge) const {
    // Rounds to whole dots: 10 mm at 300 dpi is 118.11, so 118.
    const double zoll = MeasureUnit == TMeasureUnit::muMillimeters ? laenge / 25.4 : laenge;
    return static_cast<int>(std::lround(zoll * Ausgerichtet().dpiX));
}

int Seitendrucker::PunkteY(double laenge) const {
    const double zoll = MeasureUnit == TMeasureUnit::muMillimeters ? laenge / 25.4 : laenge;
    return static_cast<int>(std::lround(zoll * Ausgerichtet().dpiY));
}

double Seitendrucker::EinheitAusPunktenX(int punkte) const {
    const int dpi = Ausgerichtet().dpiX;
    // A device without a resolution gives 0 rather than dividing by zero.
    if (dpi <= 0) return 0;
    const double zoll = punkte / static_cast<double>(dpi);
    return MeasureUnit == TMeasureUnit::muMillimeters ? zoll * 25.4 : zoll;
}

double Seitendrucker::Druckbreite() const {
    // In inches on the default 2550-dot paper with 0.25-inch margins this is 8.5 - 0.5 = 8.0.
    return EinheitAusPunktenX(Ausgerichtet().papierBreite) - MarginLeft() - MarginRight();
}

double Seitendrucker::TextWidth(std::string_view text) {
    const Druckgeraet g = Ausgerichtet();
    // The metric is set to the turned device's resolution first, since it may still hold another
    // one.
    metrik_.AufloesungSetzen(g.dpiX, g.dpiY);
    return EinheitAusPunktenX(metrik_.Breite(Font, text));
}

void Seitendrucker::SetLineSpacing(TLineSpacing abstand) {
    abstand_ = abstand;
}

int Seitendrucker::Faktor(int wert) const {
    switch (abstand_) {
    // Integer arithmetic: a height of 50 gives 25, 50, 75 or 100 for the four spacings.
    case TLineSpacing::lsHalfSpace:
        return wert / 2;
    case TLineSpacing::lsSingleSpace:
        return wert;
    case TLineSpacing::lsSingleAndAHalf:
        return wert + wert / 2;
    case TLineSpacing::lsDoubleSpace:
        return 2 * wert;
    }
    return wert;
}

int Seitendrucker::Zeilenhoehe() const {
    return Faktor(schrifthoehe_);
}

int Seitendrucker::KoerperLinks() const {
    // The margin counts from the paper edge, the coordinates from the printable area, so the
    // unprintable offset is taken off.
    return PunkteX(MarginLeft()) - Ausgerichtet().versatzX;
}

int Seitendrucker::KoerperOben() const {
    // The band above the body holds every header line plus one empty line: a 150-dot top margin,
    // 75-dot offset, two header lines and 50-dot lines give 75 + 150 = 225.
    return PunkteY(MarginTop()) - Ausgerichtet().versatzY +
           (static_cast<int>(Header1.size()) + 1) * Zeilenhoehe();
}

int Seitendrucker::KoerperHoehe() const {
    const Druckgeraet g = Ausgerichtet();
    // The body ends above the bottom margin and the footer lines; the result is measured from
    // KoerperOben.
    const int unten = g.papierHoehe - PunkteY(MarginBottom()) - g.versatzY -
                      static_cast<int>(Footer1.size()) * Zeilenhoehe();
    return unten - KoerperOben();
}

Druckzeitpunkt Seitendrucker::Jetzt() const {
    // A set clock overrides the system time so header codes and macros can be fixed.
    if (Uhr) return Uhr();
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    return {Heute(), lokal.tm_hour * 3600 + lokal.tm_min * 60 + lokal.tm_sec};
}

std::string Seitendrucker::KopfFussCodes(std::string_view zeile) const {
    std::string ergebnis;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        // A '&' at the end of the line, or before a letter that is no code, stays as it is.
        if (zeile[i] != '&' || i + 1 >= zeile.size()) {
            ergebnis += zeile[i];
            continue;
        }
        std::string teil;
        switch (zeile[i + 1]) {
        case '&':
            teil = "&";
            break;
        case 'D':
            teil = LangesDatum(Jetzt().tag);
            break;
        case 'd':
            teil = DatumText(Jetzt().tag);
            break;
        case 'T':
            teil = Uhrzeit(Jetzt().sekunden, true);
            break;
        case 't':
            teil = Uhrzeit(Jetzt().sekunden, false);
            break;
        case 'F':
            teil = FileName;
            break;
        case 'f':
            teil = FileName.substr(
                FileName.find_last_of("/\\") == std::string::npos ? 0 : FileName.find_last_of("/\\") + 1);
            break;
        // Title and page stay macros here; WriteRow expands them when the line prints, with the
        // page number then current.
        case 'i':
            teil = "{$TITLE}";
            break;
        case 'p':
            teil = "{$PAGE}";
            break;
        case 'l':
        case 'c':
        case 'r':
            // Alignment codes become cell separators, so "Links&cMitte&rSeite &p" gives
            // "Links|Mitte|Seite {$PAGE}", three cells for the header format's columns.
            teil = std::string(1, TokenSeparator);
            break;
        default:
            ergebnis += zeile[i];
            continue;
        }
        // An empty replacement (say "&F" without a file name) becomes one blank.
        ergebnis += teil.empty() ? std::string(" ") : teil;
        ++i;
    }
    return ergebnis;
}

std::string Seitendrucker::MakrosErsetzen(std::string_view eingabe) const {
    std::string text(eingabe);
    // Texts without "{$" skip all searches; the clock is read only when a date or time macro is
    // present.
    if (text.find("{$") == std::string::npos) return text;
    AllesErsetzen(text, "{$LINE}", std::to_string(zeilen_));
    AllesErsetzen(text, "{$PAGE}", std::to_string(seite_));
    if (text.find("{$DATE}") != std::string::npos) AllesErsetzen(text, "{$DATE}", DatumText(Jetzt().tag));
    if (text.find("{$TIME}") != std::string::npos)
        AllesErsetzen(text, "{$TIME}", Uhrzeit(Jetzt().sekunden, true));
    // The title goes in last, so macro text inside it stays literal.
    AllesErsetzen(text, "{$TITLE}", Title);
    return text;
}

void Seitendrucker::StartReport() {
    const Druckgeraet g = Ausgerichtet();
    metrik_.AufloesungSetzen(g.dpiX, g.dpiY);
    // The line height of the whole document comes from the body font set now; later font changes
    // only change the drawn text.
    const SchriftMasse m = metrik_.Masse(Font);
    schrifthoehe_ = m.hoehe;
    externerAbstand_ = m.externerAbstand;
    seiten_.clear();
    seite_ = 0;
    offen_ = true;
    // Opens the first page at once, so OnNewPage and the header run before the first row.
    AdvancePage();
}

void Seitendrucker::AdvancePage() {
    if (!offen_) throw DruckFehler("Kein Druckdokument geöffnet.");
    const Druckgeraet g = Ausgerichtet();
    Seitenbild bild;
    // Each page keeps the geometry it was laid out with.
    bild.papierBreite = g.papierBreite;
    bild.papierHoehe = g.papierHoehe;
    bild.versatzX = g.versatzX;
    bild.versatzY = g.versatzY;
    bild.dpiX = g.dpiX;
    bild.dpiY = g.dpiY;
    seiten_.push_back(std::move(bild));
    ++seite_;
    Seitenstart();
}

void Seitendrucker::FinishReport() {
    offen_ = false;
    seitenstart_ = false;
    // Leaves the preview on the first page; afterwards writing, advancing lines or pages throws.
    seite_ = seiten_.empty() ? 0 : 1;
}

void Seitendrucker::GotoPage(int seite) {
    // An empty document ignores the request instead of throwing.
    if (seiten_.empty()) return;
    if (seite < 1 || seite > PageCount())
        throw DruckFehler("Seitennummer nicht zwischen 1 und " + std::to_string(PageCount()));
    seite_ = seite;
}

void Seitendrucker::Seitenstart() {
    x_ = 0;
    y_ = 0;
    zeilen_ = 0;
    // While set, WriteRow does not advance the line and AdvanceLine never breaks the page, so a
    // page head written in OnNewPage cannot start another page.
    seitenstart_ = true;
    if (OnNewPage) OnNewPage();
    // Where OnNewPage left the position is kept, so its head lines push the body down.
    const int merkX = x_, merkY = y_, merkZeilen = zeilen_;
    const std::string format = TableFormat;
    const bool gitter = TableGrid;
    const DruckSchriftart schrift = Font;
    const bool umbruch = WordWrap;
    TableGrid = false;
    // Header and footer lines have a line each; a wrapped one would run into the body or off the paper.
    WordWrap = false;

    Font = AutoHeaderFont ? schrift : HeaderFont;
    // Header lines start at the top of the band KoerperOben reserved, the footer lines at the end
    // of the body.
    y_ = -(static_cast<int>(Header1.size()) + 1) * Zeilenhoehe();
    TableFormat = HeaderFormat;
    for (const std::string& zeile : Header1) {
        WriteRow(KopfFussCodes(zeile));
        AdvanceLine();
    }
    Font = AutoFooterFont ? schrift : FooterFont;
    y_ = KoerperHoehe();
    TableFormat = FooterFormat;
    for (const std::string& zeile : Footer1) {
        WriteRow(KopfFussCodes(zeile));
        AdvanceLine();
    }

    TableFormat = format;
    TableGrid = gitter;
    WordWrap = umbruch;
    Font = schrift;
    x_ = merkX;
    y_ = merkY;
    zeilen_ = merkZeilen;
    // OnNewLine runs after the position is restored, so it sees the first body line.
    if (OnNewLine) OnNewLine();
    Seitenraender();
    seitenstart_ = false;
}

void Seitendrucker::AdvanceLine() {
    if (!offen_) throw DruckFehler("Kein Druckdokument geöffnet.");
    x_ = 0;
    y_ += Zeilenhoehe();
    // Breaks when a line at the new position would reach the body's end: with a 3000-dot body and
    // 50-dot lines, reaching 2950 starts a new page and zeilen_ restarts at 0 there.
    if (!seitenstart_ && y_ + Zeilenhoehe() >= KoerperHoehe())
        AdvancePage();
    else
        ++zeilen_;
    if (OnNewLine) OnNewLine();
}

void Seitendrucker::Grafik(int hoehe, const std::function<void(int, int)>& zeichnen) {
    if (!offen_) throw DruckFehler("Kein Druckdokument geöffnet.");
    // Heights are limited to what fits on an empty page with two lines to spare, so moving to a
    // new page is enough.
    hoehe = std::clamp(hoehe, 0, std::max(0, KoerperHoehe() - 2 * Zeilenhoehe()));
    if (y_ + hoehe + Zeilenhoehe() >= KoerperHoehe()) AdvancePage();
    zeichnen(KoerperLinks(), KoerperOben() + y_);
    // Lines advanced cover the picture, rounded up: 120 dots at 50-dot lines gives 3.
    for (int zeilen = (hoehe + Zeilenhoehe() - 1) / Zeilenhoehe(); zeilen > 0; --zeilen)
        AdvanceLine();
}

void Seitendrucker::Zeichnen(Anzeigeelement e) {
    // Needs a recorded page, so only after StartReport.
    seiten_.back().elemente.push_back(std::move(e));
}

void Seitendrucker::Waagerecht(int x1, int x2, int y, const Rahmenlinie& l) {
    // Line thickness scales with resolution in whole steps: 4 dots at 300 dpi, 8 at 600.
    Zeichnen(Linie{x1, y, x2, y, 4 * (Ausgerichtet().dpiY / 300), l.farbe});
}

void Seitendrucker::Senkrecht(int x, int y1, int y2, const Rahmenlinie& l) {
    Zeichnen(Linie{x, y1, x, y2, 4 * (Ausgerichtet().dpiX / 300), l.farbe});
}

void Seitendrucker::Seitenraender() {
    if (PageBorders == pbNone) return;
    const Druckgeraet g = Ausgerichtet();
    // The frame lies PageBorderOffset outside the body on every side; each bit of PageBorders
    // draws one side.
    const int abstandX = PunkteX(PageBorderOffset), abstandY = PunkteY(PageBorderOffset);
    const int links = KoerperLinks() - abstandX;
    const int rechts = g.papierBreite - PunkteX(MarginRight()) - g.versatzX + abstandX;
    const int oben = KoerperOben() - abstandY;
    const int unten = KoerperOben() + KoerperHoehe() + abstandY;
    const Rahmenlinie schwarz{true, kFarbeSchwarz};
    if (PageBorders & pbTop) Waagerecht(links, rechts, oben, schwarz);
    if (PageBorders & pbBottom) Waagerecht(links, rechts, unten, schwarz);
    if (PageBorders & pbLeft) Senkrecht(links, oben, unten, schwarz);
    if (PageBorders & pbRight) Senkrecht(rechts, oben, unten, schwarz);
}

void Seitendrucker::WriteRow(std::string_view zeile) {
    if (!offen_) throw DruckFehler("Kein Druckdokument geöffnet.");
    std::vector<TColumnFormat> spalten;
    for (std::string_view f : Teilen(TableFormat, TokenSeparator))
        spalten.push_back(SpaltenFormatLesen(f, Font, DefaultColWidth));
    const std::vector<std::string_view> zellen = Teilen(zeile, TokenSeparator);
    // Cells beyond the format's columns are dropped; missing cells print empty.
    std::vector<std::string> texte(spalten.size());
    for (std::size_t i = 0; i < texte.size() && i < zellen.size(); ++i)
        texte[i] = zellen[i];

    // A 12-dot inner padding at 300 dpi, scaled like the line thickness.
    const int rand = 12 * (Ausgerichtet().dpiX / 300);
    // Grid lines move up by the font's external leading so they frame the glyphs rather than the
    // line slot.
    const int korrektur = Faktor(externerAbstand_);
    bool ersteZeile = true;
    // Each pass prints one physical line across all columns; with wrapping the rest of each cell
    // waits for the next pass, which repeats while any column has text left.
    for (;;) {
        x_ = 0;
        bool rest = false;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            const TColumnFormat& s = spalten[i];
            const int breite = PunkteX(std::abs(s.breite));
            const std::string text = MakrosErsetzen(texte[i]);
            std::string zeigen;
            if (WordWrap) {
                Schnitt schnitt = Umbrechen(metrik_, s.schrift, text, breite);
                zeigen = std::move(schnitt.zeile);
                texte[i] = std::move(schnitt.rest);
                rest = rest || !texte[i].empty();
            } else {
                // Without wrapping the cell is cut to the widest prefix that fits, which may be
                // nothing.
                const std::vector<std::size_t> g = Zeichengrenzen(text);
                std::size_t k = g.size() - 1;
                while (k > 0 && metrik_.Breite(s.schrift, std::string_view(text).substr(0, g[k])) > breite)
                    --k;
                zeigen = text.substr(0, g[k]);
                texte[i].clear();
            }
            const int textbreite = zeigen.empty() ? 0 : metrik_.Breite(s.schrift, zeigen);
            int versatz = 0;
            // Padding applies only when the text leaves room for it: in a 300-dot column a 200-dot
            // text starts at 12 left or 88 right, a 295-dot text at 0 or 5.
            const bool schmal = textbreite < breite - rand;
            switch (s.ausrichtung) {
            case Spaltenausrichtung::Links:
                versatz = schmal ? rand : 0;
                break;
            case Spaltenausrichtung::Rechts:
                versatz = breite - textbreite - (schmal ? rand : 0);
                break;
            case Spaltenausrichtung::Zentriert:
                versatz = (breite - textbreite) / 2;
                break;
            }
            const int spalteX = KoerperLinks() + x_;
            const int textY = KoerperOben() + y_;
            if (!zeigen.empty()) Zeichnen(Textlauf{spalteX + versatz, textY, std::move(zeigen), s.schrift});
            // A negative column width keeps the column's space but draws no frame lines.
            if (TableGrid && s.breite >= 0) {
                int oben = textY - korrektur, unten = oben + Zeilenhoehe();
                // A boxed column's lines reach half a line above and below the text.
                if (s.kasten) {
                    oben = textY - Zeilenhoehe() / 2;
                    unten = textY + Zeilenhoehe() + Zeilenhoehe() / 2;
                }
                // The top line is drawn only on the row's first physical line, so a wrapped row is
                // framed as one cell.
                if (ersteZeile && s.oben.an) Waagerecht(spalteX, spalteX + breite, oben, s.oben);
                if (s.mitte.an) Waagerecht(spalteX, spalteX + breite, oben + (unten - oben) / 2, s.mitte);
                if (s.links.an) Senkrecht(spalteX, oben, unten, s.links);
                if (s.rechts.an) Senkrecht(spalteX + breite, oben, unten, s.rechts);
            }
            x_ += breite;
        }
        if (!rest) break;
        AdvanceLine();
        ersteZeile = false;
    }
    // Bottom lines go under the row's last physical line, after all passes.
    if (TableGrid) {
        x_ = 0;
        for (const TColumnFormat& s : spalten) {
            const int breite = PunkteX(std::abs(s.breite));
            const int spalteX = KoerperLinks() + x_;
            const int textY = KoerperOben() + y_;
            const int unten =
                s.kasten ? textY + Zeilenhoehe() + Zeilenhoehe() / 2 : textY - korrektur + Zeilenhoehe();
            if (s.breite >= 0 && s.unten.an) Waagerecht(spalteX, spalteX + breite, unten, s.unten);
            x_ += breite;
        }
    }
    // During a page head the caller advances lines itself.
    if (!seitenstart_) AdvanceLine();
}

std::vector<int> DruckReihenfolge(int erste, int letzte, int seitenzahl, int kopien, bool sortiert) {
    erste = std::max(erste, 1);
    letzte = std::min(letzte, seitenzahl);
    kopien = std::max(kopien, 1);
    std::vector<int> folge;
    // A range outside the document, or an empty document, prints nothing.
    if (erste > letzte) return folge;
    // Pages 2 to 3 in two copies give 2, 3, 2, 3 collated and 2, 2, 3, 3 otherwise.
    if (sortiert) {
        for (int k = 0; k < kopien; ++k)
            for (int s = erste; s <= letzte; ++s)
                folge.push_back(s);
    } else {
        for (int s = erste; s <= letzte; ++s)
            for (int k = 0; k < kopien; ++k)
                folge.push_back(s);
    }
    return folge;
}

std::string Fortschrittstext(int seite, int letzte, int kopien) {
    std::string s = "Seite " + std::to_string(seite) + " von " + std::to_string(letzte);
    // The copies suffix appears only for more than one copy: "Seite 2 von 5 x 3 Kopien".
    if (kopien > 1) s += " x " + std::to_string(kopien) + " Kopien";
    return s;
}

} // namespace kontorix
