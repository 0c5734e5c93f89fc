#pragma once
// The printed master lists: the chart of accounts "Konten und Rubriken" and the cost centres and
// text blocks. Each is a report source for the print preview; the rows come from kontenplan.h.

#include "masterdata/kontenplan.h"
#include "printing/func_modul_druck.h"
#include "printing/iprint.h"

#include <string>
#include <vector>

namespace kontorix {

/// The print settings of a window's slot; the defaults when the file has no such slot.
druckereinstellungtyp DruckeinstellungVon(const DatModul& dm, int slot);

/// The chart: the income and expense categories as two side-by-side tables, then the accounts per
/// group, two lines each. Column heads repeat on a page the table continues on.
class TKontenplanDruck final : public IPrint {
public:
    explicit TKontenplanDruck(const DatModul& dm) : dm_(dm) {}
    void BerichtErstellen(TmyPagePrinter& p) override;
    void SeitenKopf(TmyPagePrinter& p) override;

private:
    void Koepfe(TmyPagePrinter& p, const std::vector<std::string>& zeilen);

    const DatModul& dm_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_; // of the table being written
    std::vector<std::string> koepfe_;     // its head lines
    bool titel_ = false;
};

/// The cost centres (slot 11) or the text blocks (slot 9): one "Name|Abk." row per entry.
class TListenDruck final : public IPrint {
public:
    TListenDruck(const DatModul& dm, Stammliste liste) : dm_(dm), liste_(liste) {}
    void BerichtErstellen(TmyPagePrinter& p) override;
    void SeitenKopf(TmyPagePrinter& p) override;
    [[nodiscard]] int Slot() const;

private:
    const DatModul& dm_;
    Stammliste liste_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_;
    bool titel_ = false;
};

} // namespace kontorix
