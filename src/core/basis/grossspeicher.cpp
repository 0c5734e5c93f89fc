#include "grossspeicher.h"

#include <array>
#include <atomic>
#include <mutex>
#include <sys/mman.h>

namespace kontorix {
namespace {
std::atomic<std::size_t> gBelegt{0};
std::size_t aufgerundet(std::size_t bytes) {
    return (bytes + kGrossAb - 1) & ~(kGrossAb - 1);
}

// A window that rebuilds a list of a million rows frees and takes the same few hundred megabytes each
// time; on a virtual machine the page faults of fresh memory cost more than building the rows. A few
// freed blocks are therefore kept for the next request. They are handed to the kernel as reclaimable
// (MADV_FREE), so a system short of memory takes them back instead of swapping.
struct Block {
    void* p = nullptr;
    std::size_t laenge = 0;
};
constexpr std::size_t kBloecke = 8;
struct Vorrat {
    std::mutex m;
    std::array<Block, kBloecke> bloecke{};
};
Vorrat& vorrat() {
    static Vorrat v;
    return v;
}

void* ausVorrat(std::size_t laenge) {
    Vorrat& v = vorrat();
    std::lock_guard lock(v.m);
    // Only a block of the same length: the caller frees with the length it asked for.
    for (Block& b : v.bloecke)
        if (b.p && b.laenge == laenge) {
            void* p = b.p;
            b = {};
            return p;
        }
    return nullptr;
}

bool inVorrat(void* p, std::size_t laenge) {
    Vorrat& v = vorrat();
    std::lock_guard lock(v.m);
    for (Block& b : v.bloecke)
        if (!b.p) {
            ::madvise(p, laenge, MADV_FREE);
            b = {p, laenge};
            return true;
        }
    return false;
}
} // namespace

void* GrossAnfordern(std::size_t bytes) {
    std::size_t laenge = aufgerundet(bytes);
    void* p = ausVorrat(laenge);
    if (!p) {
        p = ::mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        ::madvise(p, laenge, MADV_HUGEPAGE); // a hint; without huge pages the block works all the same
    }
    gBelegt += laenge;
    return p;
}

void GrossFreigeben(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    const std::size_t laenge = aufgerundet(bytes);
    gBelegt -= laenge;
    if (!inVorrat(p, laenge)) ::munmap(p, laenge);
}

std::size_t GrossBelegt() noexcept {
    return gBelegt;
}

} // namespace kontorix
