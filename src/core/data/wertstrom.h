#pragma once
// The tagged value encoding of data, notes and framework files.
// `Schreiber` and `Leser` are the two visitors of the records' `felder` descriptions.

#include "constmodul.h"
#include "basis/grossspeicher.h"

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

class Leser {
public:
    explicit Leser(std::string_view quelle) : q_(quelle) {}
    void ganz(std::int32_t& wert);
    void gleit(double& wert);
    void text(std::string& utf8);
    void text(KText& utf8);
    void kurztext(std::string& utf8, std::size_t n);
    void kurztext(KText& utf8, std::size_t n);
    void wahr(bool& wert);
    void datum(TDatum& d);
    void abgleichdatum(TDatum& d);
    void liste(Textliste& l);
    /// A count; a negative one reads as zero.
    std::int32_t anzahl();
    template <class R> void satz(R& r) { r.felder(*this); }

    [[nodiscard]] std::size_t Position() const noexcept { return pos_; }
    [[nodiscard]] std::size_t Rest() const noexcept { return q_.size() - pos_; }

private:
    std::uint8_t byte();
    std::string_view bytes(std::size_t n);
    std::string_view rohText();
    std::string_view q_;
    std::size_t pos_ = 0;
};


} // namespace kontorix
