#pragma once
// Splitting delimited text into records of fields, shared by the text import and the reading of
// bank statements.

#include "exchange/textimport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix::csv {

struct Feld {
    std::string text;
    bool quotiert = false;
};

/// Splits text into records of fields: RFC 4180 quoting (separators, line breaks and doubled quotes
/// inside double quotes), CR LF, LF or CR as line end, a last line without one. Tolerant of what is
/// not RFC 4180: a quote inside an unquoted field is a character, text after a closing quote is kept.
/// A quote that is never closed, or whose field runs over a line end to a "closing" quote with more
/// text behind it (the opening quote of a later line), is unbalanced: the field then ends with its
/// line, the record is marked (`unbalanciert()`) and the next line is read as a record of its own,
/// so that one stray quote never swallows the rows behind it.
class CsvLeser {
public:
    CsvLeser(std::string_view text, char trenner) : t_(text), tr_(trenner), quoten_(trenner != '"') {}

    /// The next record and the line of the file it begins on; false at the end.
    bool naechste(std::vector<Feld>& felder, std::size_t& zeile) {
        felder.clear();
        unbalanciert_ = false;
        if (pos_ >= t_.size()) return false;
        zeile = zeile_;
        const std::size_t n = t_.size();
        for (;;) {
            Feld f;
            std::size_t p = pos_;
            while (p < n && (t_[p] == ' ' || t_[p] == '\t') && t_[p] != tr_)
                ++p;
            if (quoten_ && p < n && t_[p] == '"') {
                f.quotiert = true;
                const std::size_t feldAnfang = p + 1;
                const std::size_t zeileVorher = zeile_;
                pos_ = feldAnfang;
                bool mehrzeilig = false;
                for (;;) {
                    const std::size_t q = t_.find('"', pos_);
                    const std::size_t ende = q == std::string_view::npos ? n : q;
                    const std::string_view stueck = t_.substr(pos_, ende - pos_);
                    mehrzeilig = mehrzeilig || stueck.find_first_of("\r\n") != std::string_view::npos;
                    zeilenZaehlen(stueck);
                    f.text.append(stueck);
                    if (q == std::string_view::npos) {
                        pos_ = n;
                        unbalanciert_ = true;
                        break;
                    }
                    if (q + 1 < n && t_[q + 1] == '"') {
                        f.text.push_back('"');
                        pos_ = q + 2;
                        continue;
                    }
                    pos_ = q + 1;
                    if (mehrzeilig && !feldEndeFolgt(pos_)) unbalanciert_ = true;
                    break;
                }
                if (unbalanciert_) {
                    // the field is what stands on its own line; the lines behind it are records again
                    std::size_t e = feldAnfang;
                    while (e < n && t_[e] != '\r' && t_[e] != '\n')
                        ++e;
                    f.text.assign(t_.substr(feldAnfang, e - feldAnfang));
                    pos_ = e;
                    zeile_ = zeileVorher;
                }
            }
            std::size_t e = pos_;
            while (e < n && t_[e] != tr_ && t_[e] != '\r' && t_[e] != '\n')
                ++e;
            if (f.quotiert) {
                // blanks after the closing quote belong to no one; anything else is kept
                std::string_view rest = t_.substr(pos_, e - pos_);
                while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                    rest.remove_suffix(1);
                f.text.append(rest);
            } else {
                f.text.assign(t_.substr(pos_, e - pos_));
            }
            pos_ = e;
            // Fields past the bound are read over, not kept: the line is then unclear anyway.
            if (felder.size() <= kImportHoechstZeilenfelder) felder.push_back(std::move(f));
            if (pos_ < n && t_[pos_] == tr_) {
                ++pos_;
                continue;
            }
            if (pos_ < n && t_[pos_] == '\r') {
                ++pos_;
                if (pos_ < n && t_[pos_] == '\n') ++pos_;
                ++zeile_;
            } else if (pos_ < n && t_[pos_] == '\n') {
                ++pos_;
                ++zeile_;
            }
            return true;
        }
    }

    /// True when the record last read had a quote without its end (see above).
    [[nodiscard]] bool unbalanciert() const { return unbalanciert_; }

private:
    /// What may follow a closing quote: blanks, then a separator, a line end or the end.
    [[nodiscard]] bool feldEndeFolgt(std::size_t p) const {
        while (p < t_.size() && (t_[p] == ' ' || t_[p] == '\t') && t_[p] != tr_)
            ++p;
        return p >= t_.size() || t_[p] == tr_ || t_[p] == '\r' || t_[p] == '\n';
    }
    void zeilenZaehlen(std::string_view s) {
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == '\n' || (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'))) ++zeile_;
    }
    std::string_view t_;
    std::size_t pos_ = 0;
    std::size_t zeile_ = 1;
    char tr_;
    bool quoten_;
    bool unbalanciert_ = false;
};

} // namespace kontorix::csv
