#pragma once
// Memory for the big lists and file buffers. A million bookings fill hundreds of megabytes; taking
// such blocks straight from the system with transparent huge pages cuts the page faults of a load
// by a factor of several hundred. Small blocks go through the usual allocator.

#include <cstddef>
#include <memory>
#include <new>

namespace kontorix {

void* GrossAnfordern(std::size_t bytes);
void GrossFreigeben(void* p, std::size_t bytes) noexcept;
inline constexpr std::size_t kGrossAb = std::size_t{1} << 21;
/// Bytes currently taken through GrossAnfordern (for the memory measurements).
std::size_t GrossBelegt() noexcept;

template <class T> struct GrossAllocator {
    using value_type = T;
    GrossAllocator() noexcept = default;
    template <class U> GrossAllocator(const GrossAllocator<U>&) noexcept {} // NOLINT: rebind
    T* allocate(std::size_t n) {
        if (n * sizeof(T) < kGrossAb) return std::allocator<T>().allocate(n);
        return static_cast<T*>(GrossAnfordern(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kGrossAb)
            std::allocator<T>().deallocate(p, n);
        else
            GrossFreigeben(p, n * sizeof(T));
    }
    template <class U> bool operator==(const GrossAllocator<U>&) const noexcept { return true; }
};

} // namespace kontorix
