// Playing JQ animations allocates nothing per frame once the pools are warm: endless loops of every
// kind, a transition replayed over and over with its end callback, and a value monitor.
#include <gtest/gtest.h>

#include <memory>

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
#include "kvl/testing/allocations/AllocationCounter.h"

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
  const ANIM_TYPE kinds[] = {
      ANIM_TYPE::Translate,     ANIM_TYPE::Scale,         ANIM_TYPE::Rotate,
      ANIM_TYPE::FadeSprite,    ANIM_TYPE::FadeMaterial,  ANIM_TYPE::FadeAudio,
      ANIM_TYPE::TuneAudio,     ANIM_TYPE::PunchPosition, ANIM_TYPE::PunchScale,
      ANIM_TYPE::PunchRotation, ANIM_TYPE::Shake,         ANIM_TYPE::ShakeRotation,
      ANIM_TYPE::SmoothCrash,   ANIM_TYPE::CrashRotation, ANIM_TYPE::Crash,
      ANIM_TYPE::SpriteSize,    ANIM_TYPE::FadeAlpha,     ANIM_TYPE::Flipping};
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
  JQNumericMonitoringInt monitor([&counter] { return counter; },
                                 [&shown](int32_t v, JQNumericMonitoringType) { shown = v; }, 0.2f);

  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (i % 6 == 0) animate.PlayAnim(0);
      if (i % 10 == 0) counter += 7;
      monitor.Update();
      h.Frames(1);
    }
  };
  frames(120);  // every pool, node and iterator is in use by now
  int endsBefore = ends;
  qvr::testing::AllocationCounter allocations;
  frames(240);
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(ends - endsBefore, 40);
  EXPECT_GE(JQAnimator::Count(), static_cast<int>(std::size(kinds)));  // the loops go on
  EXPECT_GT(shown, 0);
}

}  // namespace
