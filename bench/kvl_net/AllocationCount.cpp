// Counts heap allocations for the codec benchmarks ("allocs" per iteration). Kept in its own
// translation unit so that the compiler sees no allocation paired with the replaced functions.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_allocations{0};
}  // namespace

size_t BenchAllocations() {
  return g_allocations.load(std::memory_order_relaxed);
}

void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
