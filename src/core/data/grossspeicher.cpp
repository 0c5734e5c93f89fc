/*
 * Maps large blocks as anonymous private memory and keeps an atomic total of the mapped bytes.
 * Freeing needs the size the block was requested with, because it rounds that size again to unmap
 * the same length.
 */
#include "grossspeicher.h"

#include <atomic>
#include <sys/mman.h>

namespace kontorix {
namespace {
std::atomic<std::size_t> gBelegt{0};
// Rounds up by masking, so kGrossAb must be a power of two; were it 4096, a request of 5000 bytes
// would map 8192.
std::size_t aufgerundet(std::size_t bytes) { return (bytes + kGrossAb - 1) & ~(kGrossAb - 1); }
} // namespace

void* GrossAnfordern(std::size_t bytes) {
    const std::size_t laenge = aufgerundet(bytes);
    void* p = ::mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    ::madvise(p, laenge, MADV_HUGEPAGE); // a hint; without huge pages the block works all the same
    gBelegt += laenge;
    return p;
}

void GrossFreigeben(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    ::munmap(p, aufgerundet(bytes));
    gBelegt -= aufgerundet(bytes);
}

std::size_t GrossBelegt() noexcept { return gBelegt; }

} // namespace kontorix
