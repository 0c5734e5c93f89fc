#pragma once
// Encryption at rest: the whole data file under one password. The key comes from the password through
// Argon2id, the content is sealed with XChaCha20-Poly1305 (libsodium), so that a changed byte or a wrong
// password is noticed and nothing of the file is readable without it. The file starts with a header of
// its own and is never taken for a damaged plain file.
//
// Layout: "\x89KXCRYPT" | version 1 | method 1 | ops (u32 LE) | memory in KiB (u32 LE) | salt (16) |
// nonce (24) | sealed content. The header is bound to the content as associated data.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kontorix {

inline constexpr std::string_view kVerschluesseltKennung = "\x89KXCRYPT";
inline constexpr std::size_t kVerschluesseltKopf = 8 + 1 + 1 + 4 + 4 + 16 + 24;

/// The key of an encrypted file, derived once from the password (which is not kept), with the salt
/// and the cost it was derived with: every save seals with it under a new nonce.
struct Dateischluessel {
    Dateischluessel() = default;
    ~Dateischluessel();
    Dateischluessel(const Dateischluessel&) = delete;
    Dateischluessel& operator=(const Dateischluessel&) = delete;

    /// A new key with a new random salt; nothing when the library cannot start.
    static std::shared_ptr<const Dateischluessel> Neu(std::string_view kennwort);

    std::array<unsigned char, 32> schluessel{};
    std::array<unsigned char, 16> salz{};
    std::uint32_t ops = 0;
    std::uint32_t speicherKib = 0;
};

/// True when the bytes start with the header of an encrypted file.
bool IstVerschluesselt(std::string_view bytes);

/// The sealed file bytes of `klartext`.
std::string Verschluesseln(const Dateischluessel& schluessel, std::string_view klartext);

enum class Entschluesselt {
    Ok,
    FalschesKennwort, // or a changed byte: the seal does not open
    Unbekannt,        // a header of a version or with a cost this program does not know
    Beschaedigt,      // shorter than a header and a seal
};
/// Checks the header only: what can be said without the password.
Entschluesselt VerschluesseltenKopfPruefen(std::string_view bytes);
/// Opens the file bytes with a password; on `Ok`, `klartext` holds the content and `schluessel` the
/// key to save it with again.
Entschluesselt Entschluesseln(std::string_view bytes, std::string_view kennwort, std::string& klartext,
                              std::shared_ptr<const Dateischluessel>& schluessel);
/// Opens bytes that `Verschluesseln` sealed with this very key (no password, no key derivation): the
/// blocks of a recovery file. Nothing when the seal does not open.
std::optional<std::string> MitSchluesselEntschluesseln(const Dateischluessel& schluessel,
                                                       std::string_view bytes);
/// The German sentence for a result other than `Ok`.
std::string EntschluesselungsMeldung(const std::string& pfad, Entschluesselt e);

} // namespace kontorix
