#pragma once
// The tagged value encoding of data, notes and framework files.
// `Schreiber` and `Leser` are the two visitors of the records' `felder` descriptions.

#include "basis/betrag.h"
#include "basis/grossspeicher.h"
#include "datensaetze.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kontorix {

enum Tag : std::uint8_t {
    kTagListenende = 0,
    kTagListe = 1,
    kTagInt8 = 2,
    kTagInt16 = 3,
    kTagInt32 = 4,
    kTagExtended = 5,
    kTagKurztext = 6,
    kTagFalsch = 8,
    kTagWahr = 9,
    kTagLangtext = 12,
};

/// The largest magnitude a floating-point field of a data file may hold: the largest amount the money
/// type carries (rates and exchange rates are far below).
inline constexpr double kGleitGrenze =
    static_cast<double>(Betrag::kGrenze) / static_cast<double>(Betrag::kProEinheit);

/// A value that cannot be read: unexpected tag, unconvertible text, end of the data.
struct UngueltigeDatei : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Bytes of a file being written; big files take their memory through GrossAllocator.
using Dateibytes = std::basic_string<char, std::char_traits<char>, GrossAllocator<char>>;

template <class Ziel> class SchreiberT {
public:
    explicit SchreiberT(Ziel& ziel) : z_(ziel) {}
    void ganz(std::int32_t wert);
    void gleit(double wert);
    void text(std::string_view utf8);
    void kurztext(std::string_view utf8, std::size_t n);
    void wahr(bool wert) { z_.push_back(static_cast<char>(wert ? kTagWahr : kTagFalsch)); }
    void datum(TDatum d);
    void abgleichdatum(TDatum d);
    void liste(const Textliste& l);
    /// A count: raw 32-bit little-endian, no tag.
    void anzahl(std::int32_t n);
    template <class R> void satz(R& r) { r.felder(*this); }

private:
    void rohText(std::string_view cp1252);
    Ziel& z_;
};
using Schreiber = SchreiberT<std::string>;
extern template class SchreiberT<std::string>;
extern template class SchreiberT<Dateibytes>;

// A million bookings are a few hundred million calls of the small readers below; they stay in the
// header so that the compiler can fold them into each record's field list, and every error leaves
// through one cold function.
class Leser {
public:
    explicit Leser(std::string_view quelle) : q_(quelle) {}
    void ganz(std::int32_t& wert) {
        const std::uint8_t tag = byte();
        if (tag == kTagInt8)
            wert = static_cast<std::int8_t>(byte());
        else
            wert = ganzNach(tag);
    }
    void gleit(double& wert);
    void text(std::string& utf8);
    void text(KText& utf8) { textSetzen(utf8, rohText()); }
    void kurztext(std::string& utf8, std::size_t n);
    void kurztext(KText& utf8, std::size_t n) {
        const auto roh = rohText();
        textSetzen(utf8, roh.substr(0, std::min(n, roh.size()))); // one byte per character in the file
    }
    void wahr(bool& wert) { wert = byte() == kTagWahr; }
    void datum(TDatum& d);
    void abgleichdatum(TDatum& d);
    void liste(Textliste& l);
    /// A count; a negative one reads as zero.
    std::int32_t anzahl();
    template <class R> void satz(R& r) { r.felder(*this); }

    [[nodiscard]] std::size_t Position() const noexcept { return pos_; }
    [[nodiscard]] std::size_t Rest() const noexcept { return q_.size() - pos_; }

private:
    [[noreturn]] static void fehler(const char* grund);
    std::uint8_t byte() {
        if (pos_ >= q_.size()) fehler("Dateiende");
        return static_cast<std::uint8_t>(q_[pos_++]);
    }
    std::string_view bytes(std::size_t n) {
        if (n > q_.size() - pos_) fehler("Dateiende");
        const std::string_view r(q_.data() + pos_, n);
        pos_ += n;
        return r;
    }
    std::string_view rohText() {
        if (pos_ + 2 <= q_.size() && static_cast<std::uint8_t>(q_[pos_]) == kTagKurztext) {
            const std::size_t n = static_cast<std::uint8_t>(q_[pos_ + 1]);
            pos_ += 2;
            return bytes(n);
        }
        return rohTextLang();
    }
    std::string_view rohTextLang();
    std::int32_t ganzNach(std::uint8_t tag);
    static void textSetzen(KText& ziel, std::string_view roh);
    std::string_view q_;
    std::size_t pos_ = 0;
    // Bookings of one day follow each other, and a record's second date is mostly the same for all:
    // the last two dates read are taken again without parsing, as is the last rate.
    struct Datumsmerker {
        char text[10] = {};
        std::size_t laenge = 0;
        TDatum tag = 0;
    };
    std::array<Datumsmerker, 2> daten_{};
    std::size_t naechsterMerker_ = 0;
    std::array<std::uint8_t, 10> letzteGleitbytes_{};
    double letzteGleitzahl_ = 0;
    bool gleitGemerkt_ = false;
};

} // namespace kontorix
