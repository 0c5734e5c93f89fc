#pragma once
// The printed master lists: the chart of accounts "Konten und Rubriken" and the cost centres and
// text blocks. Each is a report source for the print preview; the rows come from kontenplan.h.

#include "masterdata/kontenplan.h"
#include "printing/berichtslayout.h"
#include "printing/iprint.h"

#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// The print settings of a window's slot; the defaults when the file has no such slot.
druckereinstellungtyp DruckeinstellungVon(const Datenspeicher& dm, int slot);

/// A report of one table under the title block of its first page: the print settings of its slot,
/// its columns and their head lines on every page. A report measures its columns between
/// `Einrichten` and `Beginnen` and writes its rows with `Zeile`.
class TTabellendruck : public IPrint {
public:
    void SeitenKopf(Seitendrucker& p) override;
    /// The head lines over the columns, one string of cells per line.
    [[nodiscard]] virtual std::vector<std::string> Koepfe() const = 0;

protected:
    TTabellendruck(const Datenspeicher& dm, int slot, std::string titel, std::string untertitel = {})
        : dm_(dm), slot_(slot), titel_(std::move(titel)), untertitel_(std::move(untertitel)) {}
    /// The slot's settings, the page set-up and the report's title.
    void Einrichten(Seitendrucker& p);
    /// Starts the report: the title block heads the first page, long cells wrap onto further lines.
    void Beginnen(Seitendrucker& p);
    /// A body row; amounts in the colours and with the zeros the settings ask for.
    void Zeile(Seitendrucker& p, std::string_view zeile) const;

    const Datenspeicher& dm_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_;

private:
    int slot_;
    std::string titel_, untertitel_;
    Betragsdruck betraege_;
    bool titelblock_ = false; // the first page's head is still to come
};

/// The chart: the income and expense categories as two side-by-side tables, then the accounts per
/// group, two lines each. Column heads repeat on a page the table continues on.
class TKontenplanDruck final : public IPrint {
public:
    explicit TKontenplanDruck(const Datenspeicher& dm) : dm_(dm) {}
    void BerichtErstellen(Seitendrucker& p) override;
    void SeitenKopf(Seitendrucker& p) override;

private:
    void Koepfe(Seitendrucker& p, const std::vector<std::string>& zeilen);

    const Datenspeicher& dm_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_; // of the table being written
    std::vector<std::string> koepfe_;     // its head lines
    bool titel_ = false;
};

/// The cost centres (slot 11) or the text blocks (slot 9): one "Name|Abk." row per entry.
class TListenDruck final : public IPrint {
public:
    TListenDruck(const Datenspeicher& dm, Stammliste liste) : dm_(dm), liste_(liste) {}
    void BerichtErstellen(Seitendrucker& p) override;
    void SeitenKopf(Seitendrucker& p) override;
    [[nodiscard]] int Slot() const;

private:
    const Datenspeicher& dm_;
    Stammliste liste_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_;
    bool titel_ = false;
};

} // namespace kontorix
