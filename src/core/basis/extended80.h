#pragma once
// The 80-bit x87 extended float of the file format, converted from and to double.
// Every double round-trips exactly; other 80-bit values are rounded to the nearest double.

#include <array>
#include <cstdint>

namespace kontorix {

std::array<std::uint8_t, 10> DoubleZuExtended(double wert);
double ExtendedZuDouble(const std::uint8_t* bytes);

} // namespace kontorix
