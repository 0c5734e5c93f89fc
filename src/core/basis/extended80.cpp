/*
 * Converts between an IEEE double and the 10-byte x87 extended format: bytes 0 to 7 hold the
 * 64-bit mantissa lowest byte first, bytes 8 and 9 the 15-bit exponent and the sign bit. Writing
 * makes the double's implicit leading bit explicit and rebiases the exponent from 1023 to 16383.
 * Reading normalises the mantissa and rounds it to 53 bits half to even, giving a normal,
 * subnormal, zero or infinite double as the magnitude demands, and keeps NaN as NaN.
 */
#include "extended80.h"

#include <bit>
#include <cstring>

namespace kontorix {

std::array<std::uint8_t, 10> DoubleZuExtended(double wert) {
    const auto bits = std::bit_cast<std::uint64_t>(wert);
    const std::uint64_t vorzeichen = bits >> 63;
    const auto exponent = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t bruch = bits & ((std::uint64_t{1} << 52) - 1);

    std::uint64_t mantisse = 0;
    std::int32_t exp80 = 0;
    // Infinity keeps a zero fraction; NaN keeps its payload in the top of the mantissa, and in
    // both the explicit integer bit is set.
    if (exponent == 0x7FF) { // infinity or NaN
        exp80 = 0x7FFF;
        mantisse = (std::uint64_t{1} << 63) | (bruch << 11);
    } else if (exponent == 0) {
        if (bruch != 0) { // subnormal double: normalise, the 80-bit range holds it
            // Example: bruch 1, the smallest subnormal 2^-1074, has hoechstes 0, so the mantissa
            // becomes 1<<63 and exp80 = 0 - 1074 + 16383 = 15309, a normal extended number of the
            // same value.
            const int hoechstes = 63 - std::countl_zero(bruch);
            mantisse = bruch << (63 - hoechstes);
            exp80 = hoechstes - 1074 + 16383;
        }
    } else {
        // The implicit leading 1 becomes bit 63; the 52 fraction bits follow it and the low 11
        // bits stay zero.
        mantisse = (std::uint64_t{1} << 63) | (bruch << 11);
        exp80 = exponent - 1023 + 16383;
    }
    std::array<std::uint8_t, 10> r{};
    for (int i = 0; i < 8; ++i)
        r[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantisse >> (8 * i));
    const auto oben = static_cast<std::uint16_t>(static_cast<std::uint32_t>(exp80) | (vorzeichen << 15));
    r[8] = static_cast<std::uint8_t>(oben & 0xFF);
    r[9] = static_cast<std::uint8_t>(oben >> 8);
    return r;
}

// Reads the bytes in the order DoubleZuExtended writes them; b must point to at least 10 bytes.
double ExtendedZuDouble(const std::uint8_t* b) {
    std::uint64_t mantisse = 0;
    for (int i = 7; i >= 0; --i)
        mantisse = (mantisse << 8) | b[i];
    const auto oben = static_cast<std::uint16_t>(b[8] | (b[9] << 8));
    const std::uint64_t vorzeichen = static_cast<std::uint64_t>(oben >> 15) << 63;
    const std::int32_t exp80 = oben & 0x7FFF;

    if (exp80 == 0x7FFF) {
        // Only the top 52 payload bits fit a double; when those are all zero but lower bits were
        // set, fraction 1 keeps the result a NaN instead of turning it into infinity.
        const std::uint64_t nutzlast = (mantisse & ~(std::uint64_t{1} << 63)) >> 11;
        if ((mantisse & ~(std::uint64_t{1} << 63)) == 0)
            return std::bit_cast<double>(vorzeichen | (std::uint64_t{0x7FF} << 52));
        return std::bit_cast<double>(vorzeichen | (std::uint64_t{0x7FF} << 52) | (nutzlast ? nutzlast : 1));
    }
    // A zero mantissa is zero whatever the exponent, with the stored sign.
    if (mantisse == 0) return std::bit_cast<double>(vorzeichen);

    // value = mantisse * 2^e; denormal 80-bit values use the smallest exponent.
    std::int32_t e = (exp80 == 0 ? 1 : exp80) - 16383 - 63;
    // Moving the leading 1 to bit 63 lets denormal extended values and values with a clear integer
    // bit take the same path as normal ones.
    const int verschiebung = std::countl_zero(mantisse);
    mantisse <<= verschiebung;
    e -= verschiebung;
    // A double holds normal values for E from -1022 to 1023.
    std::int32_t E = e + 63; // unbiased exponent of the leading bit

    if (E > 1023) return std::bit_cast<double>(vorzeichen | (std::uint64_t{0x7FF} << 52));
    if (E >= -1022) {
        std::uint64_t m53 = mantisse >> 11;
        const std::uint64_t rest = mantisse & 0x7FF;
        // Half to even on the 11 dropped bits: 0x400 is exactly half a unit in the last place.
        if (rest > 0x400 || (rest == 0x400 && (m53 & 1))) ++m53;
        // Rounding 53 one bits up carries into bit 53; halving and raising E keeps the value,
        // which may then overflow to infinity.
        if (m53 == (std::uint64_t{1} << 53)) {
            m53 >>= 1;
            ++E;
            if (E > 1023) return std::bit_cast<double>(vorzeichen | (std::uint64_t{0x7FF} << 52));
        }
        const auto feld = static_cast<std::uint64_t>(E + 1023);
        return std::bit_cast<double>(vorzeichen | (feld << 52) | (m53 & ((std::uint64_t{1} << 52) - 1)));
    }
    // Subnormal result: k * 2^-1074 with k = mantisse * 2^(e + 1074).
    const int schieben = -(e + 1074); // > 11 here
    // With more than 64 bits to drop the value is below half a unit of 2^-1074, so it rounds to a
    // signed zero.
    if (schieben > 64) return std::bit_cast<double>(vorzeichen);
    // A shift by 64 is undefined in C++, so this case sets k to 0 and takes the whole mantissa as
    // the remainder, compared against 2^63.
    const std::uint64_t k = schieben == 64 ? 0 : mantisse >> schieben;
    const std::uint64_t rest = schieben == 64 ? mantisse : mantisse & ((std::uint64_t{1} << schieben) - 1);
    const std::uint64_t haelfte = std::uint64_t{1} << (schieben - 1);
    std::uint64_t gerundet = k;
    // Half to even again; a carry from the largest subnormal to 2^52 lands in the exponent field
    // and yields the smallest normal double, 2^-1022.
    if (rest > haelfte || (rest == haelfte && (k & 1))) ++gerundet;
    return std::bit_cast<double>(vorzeichen | gerundet);
}

} // namespace kontorix
