#pragma once
// A small deterministic generator (splitmix64) so that identity numbers and generated test data
// come out the same for a seed on every platform.

#include <cstdint>

namespace kontorix {

class Zufall {
public:
    explicit Zufall(std::uint64_t saat = 0x9E3779B97F4A7C15ull) : zustand_(saat) {}
    void Saat(std::uint64_t saat) noexcept { zustand_ = saat; }
    std::uint64_t Naechste() noexcept {
        std::uint64_t z = (zustand_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, n) for n > 0.
    std::uint32_t Unter(std::uint32_t n) noexcept {
        return static_cast<std::uint32_t>((Naechste() >> 32) * n >> 32);
    }
    /// Uniform in [von, bis].
    std::int32_t Zwischen(std::int32_t von, std::int32_t bis) noexcept {
        return von + static_cast<std::int32_t>(Unter(static_cast<std::uint32_t>(bis - von + 1)));
    }
    /// True with probability p.
    bool Chance(double p) noexcept { return static_cast<double>(Naechste() >> 11) * 0x1.0p-53 < p; }

private:
    std::uint64_t zustand_;
};

} // namespace kontorix
