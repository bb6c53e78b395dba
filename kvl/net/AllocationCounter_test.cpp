/*
 * Replaces the global operator new to keep a running count and the largest request, which
 * AllocationCounter reads against its starting point. All counters share these globals, so
 * constructing a second one resets the first.
 */
#include "kvl/net/AllocationCounter_test.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_count{0};
std::atomic<size_t> g_largest{0};
size_t g_start = 0;
}  // namespace

void* operator new(size_t size) {
  g_count.fetch_add(1, std::memory_order_relaxed);
  size_t largest = g_largest.load(std::memory_order_relaxed);
  // A failed exchange reloads largest, so the loop ends once another thread has stored a bigger
  // size.
  while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
  }
  // malloc(0) may return null, which would look like exhaustion.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace KVL::test_types {

AllocationCounter::AllocationCounter() {
  g_start = g_count.load();
  g_largest.store(0);
}
size_t AllocationCounter::Count() const { return g_count.load() - g_start; }
size_t AllocationCounter::Largest() const { return g_largest.load(); }

}  // namespace KVL::test_types
