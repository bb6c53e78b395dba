// Stepping running tweens allocates nothing once every tween is under way. This file replaces the
// global operator new of the test program to count allocations.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioSource.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"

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

namespace {

using engine::GameObject;
using engine::Vector3;

TEST(TweenAllocationTest, RunningSequencesAllocateNothingPerFrame) {
  engine::testing::Harness h;
  GameObject& panel = GameObject::Create("Panel");
  panel.AddComponent<UIWidget>();
  panel.AddComponent<engine::AudioSource>().set_playOnAwake(false);
  auto& container = FlitterMiniContainer::Instance(panel);
  auto endless = [](FlitterMini::ArgsPtr args) {
    args->Set("looptype", "pingPong");
    args->Set("loopdelay", 0.1f);
    args->Set("time", 0.4f);
    return args;
  };
  auto anim = FlitterMiniContainer::CreateAnim("Everything");
  std::vector<Vector3> path = {{1, 0, 0}, {2, 2, 0}, {0, 3, 0}};
  anim->AddTween(FlitterMini::MoveTo(panel, endless(FlitterMini::Hash({"path", path}))));
  anim->AddTween(FlitterMini::ScaleTo(panel, endless(FlitterMini::Hash({"scale", Vector3(2, 2, 2), "delay", 0.3f}))));
  anim->AddTween(FlitterMini::RotateTo(panel, endless(FlitterMini::Hash({"rotation", Vector3(0, 0, 90)}))));
  anim->AddTween(FlitterMini::FadeTo(panel, endless(FlitterMini::Hash({"alpha", 0.0f}))));
  anim->AddTween(FlitterMini::ColorTo(panel, endless(FlitterMini::Hash({"color", engine::Color::red}))));
  anim->AddTween(FlitterMini::AudioTo(panel, endless(FlitterMini::Hash({"volume", 0.0f, "pitch", 2.0f}))));
  anim->AddTween(FlitterMini::ShakePosition(panel, endless(FlitterMini::Hash({"amount", Vector3(1, 1, 0)}))));
  anim->AddTween(FlitterMini::PunchRotation(panel, endless(FlitterMini::Hash({"amount", Vector3(0, 0, 30)}))));
  anim->AddTween(FlitterMini::ValueTo(panel, endless(FlitterMini::Hash({"from", 0.0f, "to", 1.0f, "ignoretimescale", true}))));
  anim->AddTween(FlitterMini::MoveTo(panel, FlitterMini::Hash({"x", 3, "looptype", "loop", "time", 0.3f})));
  container.AddAnim(anim);
  container.Play("Everything");
  h.Frames(120);  // every tween has started and looped
  long before = g_allocations.load();
  h.Frames(240);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_TRUE(container.enabled());
}

}  // namespace
