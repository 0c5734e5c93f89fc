#pragma once
// The page layout engine. A report sets a table format, writes rows of "|"-separated cells and
// advances lines; the engine wraps cells inside their columns, draws frame lines, breaks pages before
// the footer, writes header and footer lines with their codes and records every page as a display
// list. Text is measured through `ITextMetrik`, so the engine never touches a real printer.

#include "printing/anzeigeliste.h"
#include "printing/spaltenformat.h"

#include "basis/datum.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// Misuse of the page printer (margins changed while printing, a page outside the document).
class DruckFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TMeasureUnit { muInches, muMillimeters };
enum class TLineSpacing { lsHalfSpace, lsSingleSpace, lsSingleAndAHalf, lsDoubleSpace };
enum class TOrientation { poPortrait, poLandscape };

enum TPageBorder : unsigned { pbNone = 0, pbTop = 1, pbBottom = 2, pbLeft = 4, pbRight = 8 };

/// What the engine needs to know of the printer, for portrait orientation.
struct Druckgeraet {
    int dpiX = 300;
    int dpiY = 300;
    int papierBreite = 0; // dots
    int papierHoehe = 0;
    int versatzX = 0; // unprintable offsets, dots
    int versatzY = 0;

    /// The geometry used when no printer is installed: 300 dots per inch, 8 x 10.5 inches or
    /// 198 x 284 mm printable with offsets of 0.25 inch or 6 mm.
    static Druckgeraet OhneDrucker(TMeasureUnit einheit);
};

/// Date and time of the header codes and macros.
struct Druckzeitpunkt {
    TDatum tag = 0;
    int sekunden = 0; // since midnight
};

class Seitendrucker {
public:
    Seitendrucker(ITextMetrik& metrik, Druckgeraet geraet);

    // Device and geometry.
    void GeraetSetzen(const Druckgeraet& geraet);
    [[nodiscard]] const Druckgeraet& Geraet() const noexcept { return geraet_; }
    TMeasureUnit MeasureUnit = TMeasureUnit::muInches;
    TOrientation Orientation = TOrientation::poPortrait;

    [[nodiscard]] double MarginTop() const noexcept { return rand_[0]; }
    [[nodiscard]] double MarginBottom() const noexcept { return rand_[1]; }
    [[nodiscard]] double MarginLeft() const noexcept { return rand_[2]; }
    [[nodiscard]] double MarginRight() const noexcept { return rand_[3]; }
    /// Throws "Kann Ränder nich während des Druckens ändern." while a document is open.
    void SetMargins(double oben, double unten, double links, double rechts);

    /// Paper width minus left and right margin, in the measure unit: what report columns share.
    [[nodiscard]] double Druckbreite() const;
    /// A length in the measure unit as horizontal or vertical dots, and back.
    [[nodiscard]] int PunkteX(double laenge) const;
    [[nodiscard]] int PunkteY(double laenge) const;
    [[nodiscard]] double EinheitAusPunktenX(int punkte) const;
    /// Width of a text in the body font, in the measure unit.
    [[nodiscard]] double TextWidth(std::string_view text);

    // Fonts and layout switches.
    DruckSchriftart Font;
    DruckSchriftart HeaderFont;
    DruckSchriftart FooterFont;
    bool AutoHeaderFont = true;
    bool AutoFooterFont = true;
    [[nodiscard]] TLineSpacing LineSpacing() const noexcept { return abstand_; }
    void SetLineSpacing(TLineSpacing abstand);
    std::vector<std::string> Header1;
    std::vector<std::string> Footer1;
    std::string HeaderFormat;
    std::string FooterFormat;
    std::string TableFormat;
    char TokenSeparator = '|';
    double DefaultColWidth = 0;
    bool WordWrap = true;
    bool TableGrid = false;
    unsigned PageBorders = pbNone;
    double PageBorderOffset = 0;
    std::string Title;
    std::string FileName; // for the header codes "&F" and "&f"
    [[nodiscard]] int Copies() const noexcept { return kopien_; }
    void SetCopies(int kopien) noexcept { kopien_ = kopien < 1 ? 1 : kopien; }
    bool Collate = true;

    std::function<void()> OnNewPage;
    std::function<void()> OnNewLine;
    /// The clock of the codes and macros; tests fix it.
    std::function<Druckzeitpunkt()> Uhr;

    // The document.
    void StartReport();
    void WriteRow(std::string_view zeile);
    void AdvanceLine();
    void AdvancePage();
    void FinishReport();
    /// A picture `hoehe` dots high from the current line (on a new page when it does not fit there):
    /// `zeichnen` gets its top left corner in dots and adds its parts through `Element`; the lines
    /// then go on below it.
    void Grafik(int hoehe, const std::function<void(int links, int oben)>& zeichnen);
    void Element(Anzeigeelement e) { Zeichnen(std::move(e)); }
    /// Throws "Seitennummer nicht zwischen 1 und " + page count for a page outside the document.
    void GotoPage(int seite);
    [[nodiscard]] int PageCount() const noexcept { return static_cast<int>(seiten_.size()); }
    [[nodiscard]] int PageNumber() const noexcept { return seite_; }
    [[nodiscard]] const std::vector<Seitenbild>& Seiten() const noexcept { return seiten_; }
    [[nodiscard]] bool DokumentOffen() const noexcept { return offen_; }
    /// A page head is being written: rows do not advance the line by themselves meanwhile.
    [[nodiscard]] bool SeitenstartLaeuft() const noexcept { return seitenstart_; }

    // Where the engine stands, in dots from the printable area's top left.
    [[nodiscard]] int KoerperLinks() const;
    [[nodiscard]] int KoerperOben() const;
    [[nodiscard]] int KoerperHoehe() const;
    [[nodiscard]] int Zeilenhoehe() const;
    [[nodiscard]] int VertikalerVersatz() const noexcept { return y_; }
    [[nodiscard]] int ZeilenAufSeite() const noexcept { return zeilen_; }

    /// The header and footer codes ("&p", "&D", "&l", ...) applied to one line.
    [[nodiscard]] std::string KopfFussCodes(std::string_view zeile) const;
    /// "{$LINE}", "{$PAGE}", "{$DATE}", "{$TIME}" and "{$TITLE}" replaced.
    [[nodiscard]] std::string MakrosErsetzen(std::string_view text) const;

private:
    [[nodiscard]] Druckgeraet Ausgerichtet() const;
    [[nodiscard]] int Faktor(int wert) const;
    [[nodiscard]] Druckzeitpunkt Jetzt() const;
    void Seitenstart();
    void Zeichnen(Anzeigeelement e);
    void Waagerecht(int x1, int x2, int y, const Rahmenlinie& l);
    void Senkrecht(int x, int y1, int y2, const Rahmenlinie& l);
    void Seitenraender();

    ITextMetrik& metrik_;
    Druckgeraet geraet_;
    double rand_[4]{};
    TLineSpacing abstand_ = TLineSpacing::lsSingleSpace;
    int kopien_ = 1;
    int schrifthoehe_ = 0;
    int externerAbstand_ = 0;

    std::vector<Seitenbild> seiten_;
    int seite_ = 0;
    int x_ = 0;
    int y_ = 0;
    int zeilen_ = 0;
    bool seitenstart_ = false;
    bool offen_ = false;
};

/// The order pages are printed in: `erste` to `letzte` (clamped to the document), each copy in turn
/// when collated, otherwise each page as many times as there are copies.
std::vector<int> DruckReihenfolge(int erste, int letzte, int seitenzahl, int kopien, bool sortiert);

/// The progress text while page `seite` of `erste`..`letzte` prints, in `kopien` copies.
std::string Fortschrittstext(int seite, int letzte, int kopien);

} // namespace kontorix
