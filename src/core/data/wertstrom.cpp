/*
 * Writes and reads the tagged binary value stream of data files. SchreiberT appends each value
 * behind a one-byte tag: integers in the smallest width that fits, texts in a short or a long
 * form, and floats as 10 extended bytes. ASCII texts go out unchanged and others through
 * utf8ZuCp1252, and dates go out as text. Leser must consume the same tags in the same order; it
 * converts texts back through cp1252ZuUtf8 and throws UngueltigeDatei on any mismatch or at the
 * end of the data. Leser remembers the last float bytes and the last two date texts, so that
 * identical input is not converted again.
 */
#include "wertstrom.h"

#include "basis/extended80.h"
#include "basis/textcodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kontorix {
namespace {

template <class Ziel> void datumAnhaengen(Ziel& s, TDatum d) {
    const Kalendertag k = KalendertagVon(d);
    auto zwei = [&](int v) {
        s.push_back(static_cast<char>('0' + v / 10));
        s.push_back(static_cast<char>('0' + v % 10));
    };
    zwei(k.tag);
    s.push_back('.');
    zwei(k.monat);
    s.push_back('.');
    // Years 0..9999 are written as four zero-padded digits, so year 5 gives "0005"; any other year
    // falls back to to_string, as in "10000".
    if (k.jahr >= 0 && k.jahr <= 9999) {
        zwei(k.jahr / 100);
        zwei(k.jahr % 100);
    } else {
        s.append(std::to_string(k.jahr));
    }
}

} // namespace

template <class Ziel> void SchreiberT<Ziel>::ganz(std::int32_t w) {
    // Uses the smallest tag that fits: 100 takes 2 bytes, 1000 takes 3 (the tag plus 16 bits
    // little-endian), and 100000 takes 5.
    if (w >= -128 && w <= 127) {
        z_.push_back(static_cast<char>(kTagInt8));
        z_.push_back(static_cast<char>(static_cast<std::int8_t>(w)));
    } else if (w >= -32768 && w <= 32767) {
        z_.push_back(static_cast<char>(kTagInt16));
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(w));
        z_.push_back(static_cast<char>(u & 0xFF));
        z_.push_back(static_cast<char>(u >> 8));
    } else {
        z_.push_back(static_cast<char>(kTagInt32));
        anzahl(w);
    }
}

// Writes a bare 4-byte little-endian count with no tag; ganz reuses it for the payload of
// kTagInt32.
template <class Ziel> void SchreiberT<Ziel>::anzahl(std::int32_t n) {
    const auto u = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i)
        z_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

template <class Ziel> void SchreiberT<Ziel>::gleit(double w) {
    z_.push_back(static_cast<char>(kTagExtended));
    const auto b = DoubleZuExtended(w);
    z_.append(reinterpret_cast<const char*>(b.data()), b.size());
}

template <class Ziel> void SchreiberT<Ziel>::rohText(std::string_view cp) {
    // Up to 255 bytes fit the one-byte length of a short text; from 256 bytes on, the long form
    // with a 4-byte length is used.
    if (cp.size() < 256) {
        z_.push_back(static_cast<char>(kTagKurztext));
        z_.push_back(static_cast<char>(static_cast<std::uint8_t>(cp.size())));
    } else {
        z_.push_back(static_cast<char>(kTagLangtext));
        anzahl(static_cast<std::int32_t>(cp.size()));
    }
    z_.append(cp);
}

// The length prefix is taken from the bytes after conversion, not from the UTF-8 input.
template <class Ziel> void SchreiberT<Ziel>::text(std::string_view utf8) {
    if (istAscii(utf8))
        rohText(utf8);
    else
        rohText(utf8ZuCp1252(utf8));
}

template <class Ziel> void SchreiberT<Ziel>::kurztext(std::string_view utf8, std::size_t n) {
    text(ersteZeichen(utf8, n));
}

template <class Ziel> void SchreiberT<Ziel>::datum(TDatum d) {
    std::string t;
    datumAnhaengen(t, d);
    rohText(t);
}

// A zero date is written as the text "0", which Leser::abgleichdatum turns back into 0; datum has
// no such case.
template <class Ziel> void SchreiberT<Ziel>::abgleichdatum(TDatum d) {
    if (d == 0)
        rohText("0");
    else
        datum(d);
}

// Entries are tagged texts between the list tag and the end tag. No count is written, so the
// reader scans for the end tag.
template <class Ziel> void SchreiberT<Ziel>::liste(const Textliste& l) {
    z_.push_back(static_cast<char>(kTagListe));
    for (const auto& t : l.eintraege())
        text(t);
    z_.push_back(static_cast<char>(kTagListenende));
}

// The member definitions live in this file, so both targets are instantiated here.
template class SchreiberT<std::string>;
template class SchreiberT<Dateibytes>;

void Leser::fehler(const char* grund) {
    throw UngueltigeDatei(grund);
}

// A count with the high bit set would be negative and is read as 0 instead.
std::int32_t Leser::anzahl() {
    const auto b = bytes(4);
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
    const auto n = static_cast<std::int32_t>(u);
    return n < 0 ? 0 : n;
}

// The caller has already consumed the tag. fehler throws, so the default branch does not return.
std::int32_t Leser::ganzNach(std::uint8_t tag) {
    switch (tag) {
    case kTagInt8:
        return static_cast<std::int8_t>(byte());
    case kTagInt16: {
        const auto b = bytes(2);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) |
                                                                    (static_cast<std::uint8_t>(b[1]) << 8)));
    }
    case kTagInt32: {
        const auto b = bytes(4);
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
        return static_cast<std::int32_t>(u);
    }
    default:
        fehler("Ganzzahl erwartet");
    }
}

void Leser::gleit(double& w) {
    const std::uint8_t tag = byte();
    if (tag == kTagExtended) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(bytes(10).data());
        // If the 10 bytes equal those of the previous float, the previous result is reused without
        // another conversion or check; only a new pattern is checked against kGleitGrenze and then
        // remembered.
        if (!gleitGemerkt_ || std::memcmp(b, letzteGleitbytes_.data(), 10) != 0) {
            const double wert = ExtendedZuDouble(b);
            // NaN, infinity or 1e308 would print as such as a rate or turn into 0 as a balance unseen.
            if (!(std::fabs(wert) <= kGleitGrenze))
                fehler("unbrauchbare Kommazahl (nicht endlich oder zu groß)");
            std::memcpy(letzteGleitbytes_.data(), b, 10);
            letzteGleitzahl_ = wert;
            gleitGemerkt_ = true;
        }
        w = letzteGleitzahl_;
        return;
    }
    // An integer tag is accepted where a float is expected: the position steps back one byte so
    // that ganz can read the tag itself.
    if (tag == kTagInt8 || tag == kTagInt16 || tag == kTagInt32) {
        --pos_;
        std::int32_t g = 0;
        ganz(g);
        w = g;
        return;
    }
    throw UngueltigeDatei("Gleitkommazahl erwartet");
}

std::string_view Leser::rohTextLang() {
    const std::uint8_t tag = byte();
    // The long length is read as an unsigned 32-bit value and handed straight to bytes.
    if (tag == kTagKurztext) return bytes(byte());
    if (tag == kTagLangtext) {
        const auto b = bytes(4);
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
        return bytes(u);
    }
    fehler("Text erwartet");
}

void Leser::textSetzen(KText& ziel, std::string_view roh) {
    if (istAscii(roh))
        ziel = roh;
    else
        ziel = cp1252ZuUtf8(roh);
}

void Leser::text(std::string& utf8) {
    const auto roh = rohText();
    if (istAscii(roh))
        utf8.assign(roh);
    else
        utf8 = cp1252ZuUtf8(roh);
}

void Leser::kurztext(std::string& utf8, std::size_t n) {
    const auto roh = rohText();
    // n counts file bytes, one per character before conversion, so the cut falls between
    // characters.
    const auto teil = roh.substr(0, std::min(n, roh.size())); // one byte per character in the file
    if (istAscii(teil))
        utf8.assign(teil);
    else
        utf8 = cp1252ZuUtf8(teil);
}

void Leser::datum(TDatum& d) {
    const auto t = rohText();
    // Two remembered date texts are filled in turn: a text equal to either one returns its day
    // without parsing. A text is remembered only after DatumLesen accepts it, and only when it is
    // not empty and fits the fixed buffer.
    for (const Datumsmerker& m : daten_)
        if (m.laenge > 0 && t.size() == m.laenge && std::memcmp(t.data(), m.text, m.laenge) == 0) {
            d = m.tag;
            return;
        }
    const auto wert = DatumLesen(t);
    if (!wert) fehler("Datum erwartet");
    d = *wert;
    if (!t.empty() && t.size() <= sizeof daten_[0].text) {
        Datumsmerker& m = daten_[naechsterMerker_];
        naechsterMerker_ = 1 - naechsterMerker_;
        std::memcpy(m.text, t.data(), t.size());
        m.laenge = t.size();
        m.tag = d;
    }
}

void Leser::abgleichdatum(TDatum& d) {
    const auto t = rohText();
    // "0" means no date here, matching SchreiberT::abgleichdatum; this path does not use the date
    // cache.
    if (t == "0") {
        d = 0;
        return;
    }
    const auto wert = DatumLesen(t);
    if (!wert) throw UngueltigeDatei("Datum erwartet");
    d = *wert;
}

void Leser::liste(Textliste& l) {
    if (byte() != kTagListe) throw UngueltigeDatei("Liste erwartet");
    // If the list does not exist, its entries are still read, to move the position past them, but
    // are discarded; an existing list is replaced, not added to.
    const bool behalten = l.vorhanden();
    if (behalten) l.eintraege().clear();
    while (true) {
        // Peeks at the next byte without consuming it: the end tag is consumed here, anything else
        // must be a text, and running out of bytes throws.
        if (pos_ >= q_.size()) throw UngueltigeDatei("Dateiende");
        if (static_cast<std::uint8_t>(q_[pos_]) == kTagListenende) {
            ++pos_;
            return;
        }
        std::string t;
        text(t);
        if (behalten) l.eintraege().push_back(std::move(t));
    }
}

} // namespace kontorix
