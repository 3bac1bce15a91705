#pragma once
// Replaces the global operator new/delete with versions that count allocations while a
// AllocationCount scope is open, so tests and benchmarks can show that a code path does
// not touch the heap. A replacement of operator new must be defined once per program:
// include this header in exactly one source file of a test or benchmark program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace cw::test {

inline std::atomic<long> g_allocations{0};
inline std::atomic<int> g_counting{0};

/// Counts the heap allocations made while it lives.
class AllocationCount {
public:
    AllocationCount() : m_start(g_allocations.load()) { ++g_counting; }
    ~AllocationCount() { --g_counting; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    /// Allocations since the scope opened.
    long Count() const { return g_allocations.load() - m_start; }

private:
    long m_start;
};

inline void* CountedAllocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed) > 0) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace cw::test

void* operator new(std::size_t size) {
    return cw::test::CountedAllocate(size);
}
void* operator new[](std::size_t size) {
    return cw::test::CountedAllocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
