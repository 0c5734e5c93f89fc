#include "wertstrom.h"

#include "basis/extended80.h"
#include "basis/textcodec.h"

#include <algorithm>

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
    if (k.jahr >= 0 && k.jahr <= 9999) {
        zwei(k.jahr / 100);
        zwei(k.jahr % 100);
    } else {
        s.append(std::to_string(k.jahr));
    }
}

} // namespace

template <class Ziel> void SchreiberT<Ziel>::ganz(std::int32_t w) {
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

template <class Ziel> void SchreiberT<Ziel>::anzahl(std::int32_t n) {
    const auto u = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i) z_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

template <class Ziel> void SchreiberT<Ziel>::gleit(double w) {
    z_.push_back(static_cast<char>(kTagExtended));
    const auto b = DoubleZuExtended(w);
    z_.append(reinterpret_cast<const char*>(b.data()), b.size());
}

template <class Ziel> void SchreiberT<Ziel>::rohText(std::string_view cp) {
    if (cp.size() < 256) {
        z_.push_back(static_cast<char>(kTagKurztext));
        z_.push_back(static_cast<char>(static_cast<std::uint8_t>(cp.size())));
    } else {
        z_.push_back(static_cast<char>(kTagLangtext));
        anzahl(static_cast<std::int32_t>(cp.size()));
    }
    z_.append(cp);
}

template <class Ziel> void SchreiberT<Ziel>::text(std::string_view utf8) {
    if (istAscii(utf8)) rohText(utf8);
    else rohText(utf8ZuCp1252(utf8));
}

template <class Ziel> void SchreiberT<Ziel>::kurztext(std::string_view utf8, std::size_t n) { text(ersteZeichen(utf8, n)); }

template <class Ziel> void SchreiberT<Ziel>::datum(TDatum d) {
    std::string t;
    datumAnhaengen(t, d);
    rohText(t);
}

template <class Ziel> void SchreiberT<Ziel>::abgleichdatum(TDatum d) {
    if (d == 0) rohText("0");
    else datum(d);
}

template <class Ziel> void SchreiberT<Ziel>::liste(const Textliste& l) {
    z_.push_back(static_cast<char>(kTagListe));
    for (const auto& t : l.eintraege()) text(t);
    z_.push_back(static_cast<char>(kTagListenende));
}

template class SchreiberT<std::string>;
template class SchreiberT<Dateibytes>;

std::uint8_t Leser::byte() {
    if (pos_ >= q_.size()) throw UngueltigeDatei("Dateiende");
    return static_cast<std::uint8_t>(q_[pos_++]);
}

std::string_view Leser::bytes(std::size_t n) {
    if (n > q_.size() - pos_) throw UngueltigeDatei("Dateiende");
    const auto r = q_.substr(pos_, n);
    pos_ += n;
    return r;
}

std::int32_t Leser::anzahl() {
    const auto b = bytes(4);
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
    const auto n = static_cast<std::int32_t>(u);
    return n < 0 ? 0 : n;
}

void Leser::ganz(std::int32_t& w) {
    switch (byte()) {
    case kTagInt8:
        w = static_cast<std::int8_t>(byte());
        return;
    case kTagInt16: {
        const auto b = bytes(2);
        w = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) |
                                                                 (static_cast<std::uint8_t>(b[1]) << 8)));
        return;
    }
    case kTagInt32: {
        const auto b = bytes(4);
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
        w = static_cast<std::int32_t>(u);
        return;
    }
    default:
        throw UngueltigeDatei("Ganzzahl erwartet");
    }
}

void Leser::gleit(double& w) {
    const std::uint8_t tag = byte();
    if (tag == kTagExtended) {
        w = ExtendedZuDouble(reinterpret_cast<const std::uint8_t*>(bytes(10).data()));
        return;
    }
    if (tag == kTagInt8 || tag == kTagInt16 || tag == kTagInt32) {
        --pos_;
        std::int32_t g = 0;
        ganz(g);
        w = g;
        return;
    }
    throw UngueltigeDatei("Gleitkommazahl erwartet");
}

std::string_view Leser::rohText() {
    const std::uint8_t tag = byte();
    if (tag == kTagKurztext) return bytes(byte());
    if (tag == kTagLangtext) {
        const auto b = bytes(4);
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
        return bytes(u);
    }
    throw UngueltigeDatei("Text erwartet");
}

void Leser::text(std::string& utf8) {
    const auto roh = rohText();
    if (istAscii(roh)) utf8.assign(roh);
    else utf8 = cp1252ZuUtf8(roh);
}

void Leser::text(KText& utf8) {
    const auto roh = rohText();
    if (istAscii(roh)) utf8 = roh;
    else utf8 = cp1252ZuUtf8(roh);
}

void Leser::kurztext(std::string& utf8, std::size_t n) {
    const auto roh = rohText();
    const auto teil = roh.substr(0, std::min(n, roh.size())); // one byte per character in the file
    if (istAscii(teil)) utf8.assign(teil);
    else utf8 = cp1252ZuUtf8(teil);
}

void Leser::kurztext(KText& utf8, std::size_t n) {
    const auto roh = rohText();
    const auto teil = roh.substr(0, std::min(n, roh.size()));
    if (istAscii(teil)) utf8 = teil;
    else utf8 = cp1252ZuUtf8(teil);
}

void Leser::wahr(bool& w) { w = byte() == kTagWahr; }

void Leser::datum(TDatum& d) {
    const auto t = rohText();
    const auto wert = DatumLesen(t);
    if (!wert) throw UngueltigeDatei("Datum erwartet");
    d = *wert;
}

void Leser::abgleichdatum(TDatum& d) {
    const auto t = rohText();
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
    const bool behalten = l.vorhanden();
    if (behalten) l.eintraege().clear();
    while (true) {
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
