/*
 * Implements the encrypted file format with libsodium. A key is derived from a password and a
 * 16-byte salt through Argon2id, and the content is sealed with XChaCha20-Poly1305, with the whole
 * header as associated data. Verschluesseln writes the header from a Dateischluessel and a fresh
 * random nonce. Entschluesseln reads the cost and salt back from the header, derives the key again
 * and hands it out for later saves, while MitSchluesselEntschluesseln reuses a key already held.
 * Each read first passes VerschluesseltenKopfPruefen, which bounds the header's cost before any
 * derivation; the library is started once, on first use, through bereit.
 */
#include "verschluesselung.h"

#include <algorithm>
#include <sodium.h>

namespace kontorix {

namespace {

constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kVerfahren = 1; // Argon2id 1.3, XChaCha20-Poly1305
// A few tenths of a second and 64 MiB on a household computer: dear for a guesser, cheap for a user.
constexpr std::uint32_t kOps = 3;
constexpr std::uint32_t kSpeicherKib = 64 * 1024;
// What a header may ask for: a hostile file must not make us spend gigabytes or minutes.
constexpr std::uint32_t kHoechstOps = 20;
constexpr std::uint32_t kMindestSpeicherKib = 8 * 1024;
constexpr std::uint32_t kHoechstSpeicherKib = 1024 * 1024;

// The function-local static runs sodium_init once, thread-safely, and caches its result, so a
// failed start is not tried again.
bool bereit() {
    static const bool ok = ::sodium_init() >= 0;
    return ok;
}

// Little-endian: 65536, the default memory cost in KiB, is written as the bytes 00 00 01 00.
void zahlSchreiben(std::string& z, std::uint32_t w) {
    for (int i = 0; i < 4; ++i)
        z.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}

// The inverse of zahlSchreiben. Callers pass offsets 10 and 14, which lie inside a header whose
// length VerschluesseltenKopfPruefen has already checked.
std::uint32_t zahlLesen(std::string_view b, std::size_t pos) {
    std::uint32_t w = 0;
    for (int i = 3; i >= 0; --i)
        w = (w << 8) | static_cast<std::uint8_t>(b[pos + static_cast<std::size_t>(i)]);
    return w;
}

const unsigned char* roh(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

bool ableiten(std::string_view kennwort, std::array<unsigned char, 32>& ziel,
              const std::array<unsigned char, 16>& salz, std::uint32_t ops, std::uint32_t speicherKib) {
    // The file stores memory in KiB, but libsodium takes bytes: 65536 KiB becomes 67108864 bytes.
    return ::crypto_pwhash(ziel.data(), ziel.size(), kennwort.data(), kennwort.size(), salz.data(), ops,
                           static_cast<std::size_t>(speicherKib) * 1024u, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

} // namespace

// Wipes the key bytes when the object is destroyed, which for the shared pointers handed out here
// happens when the last owner lets go.
Dateischluessel::~Dateischluessel() {
    ::sodium_memzero(schluessel.data(), schluessel.size());
}

std::shared_ptr<const Dateischluessel> Dateischluessel::Neu(std::string_view kennwort) {
    if (!bereit()) return nullptr;
    auto s = std::make_shared<Dateischluessel>();
    ::randombytes_buf(s->salz.data(), s->salz.size());
    s->ops = kOps;
    s->speicherKib = kSpeicherKib;
    if (!ableiten(kennwort, s->schluessel, s->salz, s->ops, s->speicherKib)) return nullptr;
    return s;
}

bool IstVerschluesselt(std::string_view bytes) {
    return bytes.starts_with(kVerschluesseltKennung);
}

std::string Verschluesseln(const Dateischluessel& schluessel, std::string_view klartext) {
    const Dateischluessel& s = schluessel;
    std::string z(kVerschluesseltKennung);
    z.push_back(static_cast<char>(kVersion));
    z.push_back(static_cast<char>(kVerfahren));
    zahlSchreiben(z, s.ops);
    zahlSchreiben(z, s.speicherKib);
    z.append(reinterpret_cast<const char*>(s.salz.data()), s.salz.size());
    std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES> nonce{};
    ::randombytes_buf(nonce.data(), nonce.size());
    z.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    // kopf is the full header length of 58 bytes. Passing the header as associated data makes any
    // change to the cost, salt or nonce fail the tag check.
    const std::size_t kopf = z.size();
    // Makes room for the ciphertext and the 16-byte tag, then trims the string to the length the
    // library reports.
    z.resize(kopf + klartext.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long laenge = 0;
    ::crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(z.data() + kopf), &laenge,
                                                 roh(klartext), klartext.size(), roh(z), kopf, nullptr,
                                                 nonce.data(), s.schluessel.data());
    z.resize(kopf + static_cast<std::size_t>(laenge));
    return z;
}

Entschluesselt VerschluesseltenKopfPruefen(std::string_view b) {
    // Bytes that are too short, or that lack the marker, count as Beschaedigt: a 58-byte header
    // plus a 16-byte tag means at least 74 bytes.
    if (b.size() < kVerschluesseltKopf + crypto_aead_xchacha20poly1305_ietf_ABYTES || !IstVerschluesselt(b))
        return Entschluesselt::Beschaedigt;
    // Offsets follow the layout: marker at 0 to 7, version at 8, method at 9, ops at 10 to 13,
    // memory at 14 to 17, salt at 18 to 33 and nonce at 34 to 57.
    const std::uint32_t ops = zahlLesen(b, 10), speicher = zahlLesen(b, 14);
    // An unknown version or method, ops outside 1..20, or memory outside 8 to 1024 MiB gives
    // Unbekannt, so a header cannot demand a derivation beyond these bounds.
    if (static_cast<std::uint8_t>(b[8]) != kVersion || static_cast<std::uint8_t>(b[9]) != kVerfahren ||
        ops < 1 || ops > kHoechstOps || speicher < kMindestSpeicherKib || speicher > kHoechstSpeicherKib)
        return Entschluesselt::Unbekannt;
    return Entschluesselt::Ok;
}

Entschluesselt Entschluesseln(std::string_view b, std::string_view kennwort, std::string& klartext,
                              std::shared_ptr<const Dateischluessel>& schluessel) {
    if (const Entschluesselt e = VerschluesseltenKopfPruefen(b); e != Entschluesselt::Ok) return e;
    if (!bereit()) return Entschluesselt::Unbekannt;
    auto s = std::make_shared<Dateischluessel>();
    s->ops = zahlLesen(b, 10);
    s->speicherKib = zahlLesen(b, 14);
    std::copy_n(roh(b) + 18, s->salz.size(), s->salz.begin());
    const unsigned char* nonce = roh(b) + 18 + 16;
    // Derives the key with the file's own cost and salt rather than the defaults, so a file
    // written with other costs still opens.
    if (!ableiten(kennwort, s->schluessel, s->salz, s->ops, s->speicherKib)) return Entschluesselt::Unbekannt;
    const std::string_view versiegelt = b.substr(kVerschluesseltKopf);
    klartext.resize(versiegelt.size() - crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long laenge = 0;
    // On failure the partly written plaintext is wiped and emptied, and `schluessel` stays
    // unchanged; it is set only once the tag has verified.
    if (::crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(klartext.data()), &laenge, nullptr, roh(versiegelt),
            versiegelt.size(), roh(b), kVerschluesseltKopf, nonce, s->schluessel.data()) != 0) {
        ::sodium_memzero(klartext.data(), klartext.size());
        klartext.clear();
        return Entschluesselt::FalschesKennwort;
    }
    klartext.resize(static_cast<std::size_t>(laenge));
    schluessel = std::move(s);
    return Entschluesselt::Ok;
}

std::optional<std::string> MitSchluesselEntschluesseln(const Dateischluessel& schluessel,
                                                       std::string_view b) {
    // No derivation takes place: the salt and cost in the header go unused and the given key is
    // tried as it is, so bytes sealed under another key fail the tag and yield nothing.
    if (VerschluesseltenKopfPruefen(b) != Entschluesselt::Ok || !bereit()) return std::nullopt;
    const unsigned char* nonce = roh(b) + 18 + 16;
    const std::string_view versiegelt = b.substr(kVerschluesseltKopf);
    std::string klartext(versiegelt.size() - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    unsigned long long laenge = 0;
    if (::crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(klartext.data()), &laenge, nullptr, roh(versiegelt),
            versiegelt.size(), roh(b), kVerschluesseltKopf, nonce, schluessel.schluessel.data()) != 0)
        return std::nullopt;
    klartext.resize(static_cast<std::size_t>(laenge));
    return klartext;
}

std::string EntschluesselungsMeldung(const std::string& pfad, Entschluesselt e) {
    switch (e) {
    case Entschluesselt::Ok:
        return {};
    case Entschluesselt::FalschesKennwort:
        return "Die Datei " + pfad +
               " ist verschlüsselt und lässt sich mit diesem Kennwort nicht öffnen (falsches Kennwort oder "
               "veränderte Datei).";
    case Entschluesselt::Unbekannt:
        return "Die Datei " + pfad +
               " ist mit einem Verfahren verschlüsselt, das dieses Programm nicht kennt (neuere Version?).";
    case Entschluesselt::Beschaedigt:
        // Beschaedigt leaves the switch and reaches the final return.
        break;
    }
    return "Die verschlüsselte Datei " + pfad + " ist beschädigt: sie ist kürzer als ihr Kopf.";
}

} // namespace kontorix
