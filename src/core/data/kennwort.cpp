/*
 * Turns a password into an 8-character stored form: two random salt characters followed by six
 * characters taken from a SHA-256 digest that is iterated kRunden times. Sha256 works over a byte
 * string in memory. Storing and checking both go through hashText, so a check recomputes the
 * stored form with the stored salt and compares the two.
 */
#include "kennwort.h"

#include <bit>

namespace kontorix {
namespace {

constexpr std::string_view kAlphabet = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kRunden = 20000; // slows down trying every password against a stolen file

constexpr std::array<std::uint32_t, 64> kK = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::string hashText(std::string_view salz, std::string_view klartext) {
    std::string eingabe = std::string(salz) + std::string(klartext);
    auto h = Sha256(eingabe);
    // The first digest covers salt and password. Each of the further 19,999 rounds hashes the
    // previous 32-byte digest followed by salt and password again, for 20,000 hashes in all.
    for (int i = 1; i < kRunden; ++i) {
        std::string runde(reinterpret_cast<const char*>(h.data()), h.size());
        runde += eingabe;
        h = Sha256(runde);
    }
    std::string r(salz);
    // six characters of six bits from the first 36 bits
    std::uint64_t bits = 0;
    // Packs the first five digest bytes into 40 bits. The shifts 34, 28 … 4 take six bits each
    // from the top down, so the low four bits of the fifth byte go unused; a first byte of 0xFF
    // gives index 63, the character 'z'.
    for (int i = 0; i < 5; ++i)
        bits = (bits << 8) | h[static_cast<std::size_t>(i)];
    for (int i = 0; i < 6; ++i)
        r.push_back(kAlphabet[(bits >> (34 - 6 * i)) & 0x3F]);
    return r;
}

} // namespace

std::array<std::uint8_t, 32> Sha256(std::string_view daten) {
    std::array<std::uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::string m(daten);
    const std::uint64_t bitlaenge = static_cast<std::uint64_t>(daten.size()) * 8;
    m.push_back(static_cast<char>(0x80));
    // Pads with 0x80 and zeros up to 56 mod 64, then adds the 8-byte big-endian bit count: 3 bytes
    // fill one 64-byte block, while 56 bytes need two.
    while (m.size() % 64 != 56)
        m.push_back(0);
    for (int i = 7; i >= 0; --i)
        m.push_back(static_cast<char>((bitlaenge >> (8 * i)) & 0xFF));
    for (std::size_t block = 0; block < m.size(); block += 64) {
        std::array<std::uint32_t, 64> w{};
        // Each block's 16 words are read big-endian, then extended to 64.
        for (std::size_t i = 0; i < 16; ++i) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(m.data() + block + 4 * i);
            w[i] =
                (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        }
        for (std::size_t i = 16; i < 64; ++i) {
            const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        auto [a, b, c, d, e, f, g, hh] = h;
        for (std::size_t i = 0; i < 64; ++i) {
            const std::uint32_t S1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
            const std::uint32_t ch = (e & f) ^ (~e & g);
            const std::uint32_t t1 = hh + S1 + ch + kK[i] + w[i];
            const std::uint32_t S0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
            const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
            const std::uint32_t t2 = S0 + maj;
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
        h[5] += f;
        h[6] += g;
        h[7] += hh;
    }
    std::array<std::uint8_t, 32> r{};
    // The output bytes are the eight state words written big-endian.
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t k = 0; k < 4; ++k)
            r[4 * i + k] = static_cast<std::uint8_t>(h[i] >> (24 - 8 * k));
    return r;
}

std::string KennwortVerschluesseln(std::string_view klartext, Zufall& zufall) {
    // An empty password is stored as empty text, which KennwortPasst never accepts because it
    // wants exactly 8 characters.
    if (klartext.empty()) return {};
    std::string salz;
    salz.push_back(kAlphabet[zufall.Unter(64)]);
    salz.push_back(kAlphabet[zufall.Unter(64)]);
    return hashText(salz, klartext);
}

bool KennwortPasst(std::string_view gespeichert, std::string_view eingabe) {
    if (gespeichert.size() != 8) return false;
    // The salt is the first two characters of the stored form, so hashing the typed text with it
    // gives the same 8 characters only for the same password.
    return hashText(gespeichert.substr(0, 2), eingabe) == gespeichert;
}

} // namespace kontorix
