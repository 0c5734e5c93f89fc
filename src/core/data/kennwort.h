#pragma once
// File passwords are kept as a salted one-way hash that fits the 8 characters of their field:
// two characters of salt and six of an iterated SHA-256, from a 64-character alphabet.

#include "basis/zufall.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kontorix {

std::array<std::uint8_t, 32> Sha256(std::string_view daten);

/// The stored form of a password (8 characters); empty for an empty password.
std::string KennwortVerschluesseln(std::string_view klartext, Zufall& zufall);

/// Does the typed text match the stored form?
bool KennwortPasst(std::string_view gespeichert, std::string_view eingabe);

} // namespace kontorix
