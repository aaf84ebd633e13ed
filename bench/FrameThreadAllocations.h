#pragma once
// Counts the heap allocations of the calling thread by replacing the global operator new; the
// file writer's thread allocates on its own and is not counted. Replacements may not be inline:
// include this in exactly one source file of a program.
#include <cstdlib>
#include <new>

namespace vorna::bench {
inline thread_local long long t_allocations = 0;
/// The calling thread's allocations so far.
inline long long Allocations() {
    return t_allocations;
}
}  // namespace vorna::bench

void* operator new(std::size_t n) {
    ++vorna::bench::t_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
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
