// Frames in steady state allocate nothing. This file replaces the global operator new of the test
// program to count allocations.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/testing/Harness.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every replaceable form but the aligned ones, so that allocation and release always match.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace engine {
namespace {

class Ticking : public Behaviour {
 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { ++updates; }

 public:
  int updates = 0;
};

Task Waiting(int frames) {
  for (;;) {
    co_await WaitFrames{frames};
    co_await WaitSeconds{0.5f};
    co_await WaitUntil{[] { return true; }};
    co_await EndOfFrame{};
  }
}

TEST(FrameAllocationTest, SteadyStateFramesAllocateNothing) {
  testing::Harness h;
  for (int i = 0; i < 50; ++i) {
    GameObject& object = GameObject::Create("Object");
    Ticking& ticking = object.AddComponent<Ticking>();
    ticking.StartTask(Waiting(1 + i % 3));
    ticking.Invoke(1000, [] {});
  }
  h.Frames(120);  // every container has reached its size
  long before = g_allocations.load();
  h.Frames(120);
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace engine
