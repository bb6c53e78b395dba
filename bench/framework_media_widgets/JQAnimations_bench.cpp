// 2,000 running JQ animations stepped by the driver's pump in one engine frame, against a plain
// loop that eases the same 2,000 positions the same way and writes them to the same objects, in
// an engine frame of its own. Every animation loops for ever (ping-pong), so each iteration is a
// steady-state frame. The mixed run plays the same number through transitions of four kinds,
// restarting some of them every frame, against a plain loop that does the same four motions and
// the same restarts by hand.
#include <memory>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UISprite.h"
#include "framework/media/widgets/AnimatePosition.h"
#include "framework/media/widgets/JQAnimator.h"
#include "framework/media/widgets/JQEasing.h"
#include "framework/media/widgets/JQTransition.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ANIM_MODE = JQAnimation::ANIM_MODE;
using ANIM_TYPE = JQAnimation::ANIM_TYPE;

constexpr int kAnimations = 2000;

struct World {
  engine::testing::Harness h;
  std::vector<GameObject*> objects;
  World() {
    for (int i = 0; i < kAnimations; ++i) objects.push_back(&GameObject::Create("Object"));
    JQAnimator::StartAnimationPump();
    h.Frames(1);
  }
  static float Period(int i) { return 0.5f + 0.001f * static_cast<float>(i); }
  // Objects away from where they started (the origin, unscaled), by exact values (the vectors'
  // own comparison lets small moves pass for none).
  int Moved() const {
    int moved = 0;
    for (GameObject* object : objects) {
      const Vector3 p = object->transform().localPosition(), s = object->transform().localScale();
      moved +=
          p.x != 0.0f || p.y != 0.0f || p.z != 0.0f || s.x != 1.0f || s.y != 1.0f || s.z != 1.0f;
    }
    return moved;
  }
  // Nearly every one of the first `of` objects moved: a ping-pong that has just turned may be
  // back at its start.
  bool MostMoved(int of) const { return Moved() >= of * 9 / 10; }
};

void JQAnimations__Pump(benchmark::State& state) {
  World world;
  auto ease = JQAnimation::GetInterpolator(JQAnimation::EASING_TYPE::QuadraticInOut);
  for (int i = 0; i < kAnimations; ++i) {
    auto* anim = AnimatePosition::Do(*world.objects[i], ANIM_MODE::FromTo, Vector3::zero,
                                     Vector3(i, 1, 0), ease, -World::Period(i), 0.0f);
    anim->pingPong = true;
  }
  world.h.Frames(60);
  for (auto _ : state) world.h.Frames(1);
  state.counters["running"] = JQAnimator::Count();
  qvr::bench::Check(state, JQAnimator::Count() >= kAnimations && world.MostMoved(kAnimations),
                    "the animations did not run");
}
BENCHMARK(JQAnimations__Pump);

// Transitions of four elements each (move, scale, sprite fade, punch), a fortieth of them
// restarted every frame.
constexpr int kTransitions = kAnimations / 4;
constexpr int kRestartsPerFrame = kTransitions / 40;

void JQTransitions__Mixed(benchmark::State& state) {
  World world;
  std::vector<std::unique_ptr<JQTransition>> transitions;
  for (int i = 0; i < kTransitions; ++i) {
    GameObject& object = *world.objects[i];
    object.AddComponent<UISprite>();
    auto t = std::make_unique<JQTransition>("mixed");
    t->mainSubject = &object;
    const ANIM_TYPE kinds[] = {ANIM_TYPE::Translate, ANIM_TYPE::Scale, ANIM_TYPE::FadeSprite,
                               ANIM_TYPE::PunchPosition};
    for (ANIM_TYPE kind : kinds) {
      AnimParams& p = t->AddElement(kind);
      p.mode = ANIM_MODE::By;
      p.vec = {1, 1, 0};
      p.color = {0, 0, 0, -0.5f};
      p.duration = -World::Period(i);
      p.pingPong = true;
      p.easing = JQAnimation::EASING_TYPE::CubicOut;
    }
    t->onEndDelegates.push_back([](JQTransition&) {});
    t->Start();
    transitions.push_back(std::move(t));
  }
  world.h.Frames(60);
  size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < kRestartsPerFrame; ++k) {
      transitions[next]->Start();
      next = (next + 1) % transitions.size();
    }
    world.h.Frames(1);
  }
  state.counters["running"] = JQAnimator::Count();
  qvr::bench::Check(state, JQAnimator::Count() >= kAnimations && world.MostMoved(kTransitions),
                    "the transitions did not run");
}
BENCHMARK(JQTransitions__Mixed);

// The four motions by hand: per object a ping-pong time eased (cubic out) for a move by, a punch
// of the moved position, a scale by and a sprite fade by, and the same restarts, which take the
// current values as the new starts.
void JQTransitions__Reference(benchmark::State& state) {
  World world;
  struct Motion {
    engine::Transform* transform;
    UISprite* sprite;
    Vector3 position{}, scale{};
    float alpha = 0.0f, period = 0.0f, elapsed = 0.0f, direction = 1.0f;
    void Restart() {
      position = transform->localPosition();
      scale = transform->localScale();
      alpha = sprite->alpha();
      elapsed = 0.0f;
      direction = 1.0f;
    }
  };
  std::vector<Motion> motions;
  for (int i = 0; i < kTransitions; ++i) {
    GameObject& object = *world.objects[i];
    Motion m{&object.transform(), &object.AddComponent<UISprite>()};
    m.period = World::Period(i);
    m.Restart();
    motions.push_back(m);
  }
  const float dt = engine::Time::deltaTime();
  const Vector3 by(1, 1, 0);
  size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < kRestartsPerFrame; ++k) {
      motions[next].Restart();
      next = (next + 1) % motions.size();
    }
    for (Motion& m : motions) {
      m.elapsed += m.direction * dt;
      if (m.elapsed >= m.period) m.direction = -1.0f;
      if (m.elapsed < 0.0f) m.direction = 1.0f;
      const float eased = JQEasing::CubicOut(m.elapsed, 0.0f, 1.0f, m.period);
      const float punch = JQAnimation::punch(1.0f, m.elapsed / m.period);
      Vector3 position = m.position + by * eased;
      m.transform->set_localPosition(position);
      position += by * punch;
      m.transform->set_localPosition(position);
      m.transform->set_localScale(m.scale + by * eased);
      m.sprite->set_alpha(m.alpha - 0.5f * eased);
    }
    world.h.Frames(1);
  }
  qvr::bench::Check(state, world.MostMoved(kTransitions), "the objects did not move");
}
BENCHMARK(JQTransitions__Reference);

// The same motion written by hand: a ping-pong time per object, eased and written, then a frame.
void JQAnimations__Reference(benchmark::State& state) {
  World world;
  struct Motion {
    engine::Transform* transform;
    Vector3 end;
    float period, elapsed = 0.0f, direction = 1.0f;
  };
  std::vector<Motion> motions;
  for (int i = 0; i < kAnimations; ++i)
    motions.push_back({&world.objects[i]->transform(), Vector3(i, 1, 0), World::Period(i)});
  const float dt = engine::Time::deltaTime();
  for (auto _ : state) {
    for (Motion& m : motions) {
      m.elapsed += m.direction * dt;
      if (m.elapsed >= m.period) m.direction = -1.0f;
      if (m.elapsed < 0.0f) m.direction = 1.0f;
      Vector3 position = m.transform->localPosition();
      position.x = JQEasing::QuadraticInOut(m.elapsed, 0.0f, m.end.x, m.period);
      position.y = JQEasing::QuadraticInOut(m.elapsed, 0.0f, m.end.y, m.period);
      m.transform->set_localPosition(position);
    }
    world.h.Frames(1);
  }
  qvr::bench::Check(state, world.MostMoved(kAnimations), "the objects did not move");
}
BENCHMARK(JQAnimations__Reference);

}  // namespace
