// Playing JQ animations allocates nothing per frame once the pools are warm: endless loops of every
// kind, a transition replayed over and over with its end callback, and a value monitor. This file
// replaces the global operator new of the test program to count allocations.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQAnimator.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"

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
using ANIM_MODE = JQAnimation::ANIM_MODE;
using ANIM_TYPE = JQAnimation::ANIM_TYPE;

TEST(JQAllocationTest, PlayingAnimationsAllocateNothingPerFrame) {
  engine::testing::Harness h;
  engine::Material material(&engine::Shader::Register("Unlit/Color"));
  GameObject& looping = GameObject::Create("Looping");
  looping.AddComponent<UISprite>();
  looping.AddComponent<UIPanel>();
  looping.AddComponent<engine::AudioSource>().set_playOnAwake(false);
  looping.AddComponent<engine::MeshRenderer>().set_sharedMaterial(&material);

  // Every kind that can loop, each for ever, back and forth.
  JQTransition loops("loops");
  loops.mainSubject = &looping;
  const ANIM_TYPE kinds[] = {ANIM_TYPE::Translate,   ANIM_TYPE::Scale,         ANIM_TYPE::Rotate,
                             ANIM_TYPE::FadeSprite,  ANIM_TYPE::FadeMaterial,  ANIM_TYPE::FadeAudio,
                             ANIM_TYPE::TuneAudio,   ANIM_TYPE::PunchPosition, ANIM_TYPE::PunchScale,
                             ANIM_TYPE::PunchRotation, ANIM_TYPE::Shake,       ANIM_TYPE::ShakeRotation,
                             ANIM_TYPE::SmoothCrash, ANIM_TYPE::CrashRotation, ANIM_TYPE::Crash,
                             ANIM_TYPE::SpriteSize,  ANIM_TYPE::FadeAlpha,     ANIM_TYPE::Flipping};
  for (ANIM_TYPE kind : kinds) {
    AnimParams& p = loops.AddElement(kind);
    p.mode = ANIM_MODE::By;
    p.vec = {1, 1, 0};
    p.vec2 = {1, 1, 1};
    p.floatVal = 0.5f;
    p.floatVal2 = 1.0f;
    p.duration = -0.4f;
    p.pingPong = true;
    p.repeatDelay = 0.1f;
    p.easing = JQAnimation::EASING_TYPE::QuadraticInOut;
  }
  loops.Start();

  // A burst replayed every few frames, with an end callback.
  GameObject& bursting = GameObject::Create("Bursting");
  GameObject& flash = GameObject::Create("Flash");
  auto& animate = bursting.AddComponent<JQAnimate>();
  auto burst = std::make_unique<JQTransition>("burst");
  AnimParams& move = burst->AddElement(ANIM_TYPE::Translate);
  move.vec2 = {5, 0, 0};
  move.duration = 0.05f;
  burst->AddElement(ANIM_TYPE::Activate).targetSubject = &flash;
  burst->AddElement(ANIM_TYPE::Deactivate).targetSubject = &flash;
  int ends = 0;
  burst->onEndDelegates.push_back([&ends](JQTransition&) { ++ends; });
  animate.AddTransition(std::move(burst));

  int32_t counter = 0;
  int32_t shown = 0;
  JQNumericMonitoringInt monitor([&counter] { return counter; }, [&shown](int32_t v, JQNumericMonitoringType) { shown = v; },
                                 0.2f);

  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (i % 6 == 0) animate.PlayAnim(0);
      if (i % 10 == 0) counter += 7;
      monitor.Update();
      h.Frames(1);
    }
  };
  frames(120);  // every pool, node and iterator is in use by now
  long before = g_allocations.load();
  int endsBefore = ends;
  frames(240);
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_EQ(ends - endsBefore, 40);
  EXPECT_GE(JQAnimator::Count(), static_cast<int>(std::size(kinds)));  // the loops go on
  EXPECT_GT(shown, 0);
}

}  // namespace
