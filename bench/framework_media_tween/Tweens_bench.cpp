// 1,000 running tweens stepped once per frame, against a plain loop that eases the same 1,000
// positions along the same paths and writes them to the same objects. Every tween loops for ever
// (ping-pong), so each iteration is a steady-state frame: the clock moves on by one frame, then
// a progress step or a pass change.
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/tween/FlitterMiniContainer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kTweens = 1000;

struct World {
  engine::testing::Harness h;
  std::vector<GameObject*> objects;
  World() {
    for (int i = 0; i < kTweens; ++i) {
      GameObject& object = GameObject::Create("Object");
      object.AddComponent<UIWidget>();
      objects.push_back(&object);
    }
    h.Frames(1);  // a frame's delta for the steps below
  }
  // Whether the steps moved, scaled or faded the object away from where it started, by exact
  // values (the vectors' own comparison lets small moves pass for none).
  bool ChangedAt(int i) const {
    const GameObject* object = objects[i];
    const engine::Transform& t = object->transform();
    const Vector3 p = t.localPosition(), s = t.localScale();
    return p.x != 0.0f || p.y != 0.0f || p.z != 0.0f || s.x != 1.0f || s.y != 1.0f || s.z != 1.0f ||
           object->GetComponent<UIWidget>()->alpha() != 1.0f;
  }
  int Changed() const {
    int changed = 0;
    for (int i = 0; i < kTweens; ++i) changed += ChangedAt(i);
    return changed;
  }
  // Objects away from their start in this frame or one of the next two, which `step` makes: a
  // ping-pong that turns back at its start writes it in two steps running at most (without a loop
  // delay), and at some frame counts a good share of them turn together.
  template <class Step>
  int ChangedOverThreeFrames(Step step) {
    std::vector<bool> changed(kTweens);
    for (int frame = 0; frame < 3; ++frame) {
      if (frame > 0) {
        NextFrame();
        step();
      }
      for (int i = 0; i < kTweens; ++i) changed[i] = changed[i] || ChangedAt(i);
    }
    return static_cast<int>(std::count(changed.begin(), changed.end(), true));
  }
  // The next frame's clock: the real and the frame time move on by one step, without the rest
  // of an engine frame, on both sides of the comparison.
  void NextFrame() {
    h.clock().Advance(h.dt());
    engine::Time::Advance();
  }
  static FlitterMini::ArgsPtr Endless(FlitterMini::ArgsPtr args, int i) {
    args->Set("looptype", "pingPong");
    args->Set("time", 0.5f + 0.001f * static_cast<float>(i));
    args->Set("easetype", "easeInOutQuad");
    return args;
  }
  std::shared_ptr<FlitterMini> Move(int i) {
    return FlitterMini::MoveTo(*objects[i],
                               Endless(FlitterMini::Hash({"position", Vector3(i, 1, 0)}), i));
  }
  // A tenth each of scale, fade and value tweens, the rest moves; every tenth with a loop delay.
  std::shared_ptr<FlitterMini> Mixed(int i) {
    GameObject& object = *objects[i];
    std::shared_ptr<FlitterMini> tween;
    switch (i % 10) {
      case 1:
        tween = FlitterMini::ScaleTo(object,
                                     Endless(FlitterMini::Hash({"scale", Vector3(2, 2, 1)}), i));
        break;
      case 2:
        tween = FlitterMini::FadeTo(object, Endless(FlitterMini::Hash({"alpha", 0.0f}), i));
        break;
      case 3:
        tween =
            FlitterMini::ValueTo(object, Endless(FlitterMini::Hash({"from", 0.0f, "to", 1.0f}), i));
        break;
      case 4:
        tween = FlitterMini::MoveTo(object,
                                    Endless(FlitterMini::Hash({"x", 3, "loopdelay", 0.05f}), i));
        break;
      default:
        tween = Move(i);
        break;
    }
    return tween;
  }
};

void Tweens__Step(benchmark::State& state) {
  World world;
  std::vector<std::shared_ptr<FlitterMini>> tweens;
  for (int i = 0; i < kTweens; ++i) {
    tweens.push_back(world.Move(i));
    tweens.back()->Play();
  }
  // The first step of a pass puts the start value: the timed steps are under way already.
  for (int frame = 0; frame < 2; ++frame) {
    world.NextFrame();
    for (const auto& tween : tweens) tween->Update();
  }
  for (auto _ : state) {
    world.NextFrame();
    for (const auto& tween : tweens) tween->Update();
  }
  const int moved = world.ChangedOverThreeFrames([&] {
    for (const auto& tween : tweens) tween->Update();
  });
  qvr::bench::Check(state, moved >= kTweens * 9 / 10, "the tweens did not move their objects");
}
BENCHMARK(Tweens__Step);

// Ten sequences of a hundred tweens of mixed kinds, as a container steps them.
void Tweens__MixedSequences(benchmark::State& state) {
  World world;
  std::vector<std::shared_ptr<FlitterMiniAnim>> anims;
  for (int s = 0; s < 10; ++s) {
    anims.push_back(FlitterMiniContainer::CreateAnim("Sequence"));
    for (int k = 0; k < kTweens / 10; ++k)
      anims.back()->AddTween(world.Mixed(s * (kTweens / 10) + k));
    anims.back()->Play();
  }
  for (int frame = 0; frame < 2; ++frame) {
    world.NextFrame();
    for (const auto& anim : anims) anim->Update();
  }
  for (auto _ : state) {
    world.NextFrame();
    for (const auto& anim : anims) anim->Update();
  }
  // A tenth of them are value tweens, which change no object, and a tenth wait at their turns.
  const int changed = world.ChangedOverThreeFrames([&] {
    for (const auto& anim : anims) anim->Update();
  });
  qvr::bench::Check(state, changed >= kTweens * 7 / 10, "the sequences changed nothing");
}
BENCHMARK(Tweens__MixedSequences);

// The same motion written by hand: a ping-pong progress per object, eased, lerped and written.
void Tweens__Reference(benchmark::State& state) {
  World world;
  struct Motion {
    engine::Transform* transform;
    Vector3 start, end;
    float time, elapsed = 0.0f;
    bool backward = false;
  };
  std::vector<Motion> motions;
  for (int i = 0; i < kTweens; ++i) {
    motions.push_back(
        {&world.objects[i]->transform(), Vector3::zero, Vector3(i, 1, 0), 0.5f + 0.001f * i});
  }
  const float dt = engine::Time::deltaTime();
  for (auto _ : state) {
    world.NextFrame();
    for (Motion& m : motions) {
      m.elapsed += dt;
      if (m.elapsed >= m.time) {
        m.elapsed = 0.0f;
        m.backward = !m.backward;
      }
      float t = m.elapsed / m.time;
      if (m.backward) t = 1.0f - t;
      float e = FlitterMini::easeInOutQuad(0.0f, 1.0f, t);
      m.transform->set_localPosition(Vector3::LerpUnclamped(m.start, m.end, e));
    }
  }
  // Motions of one frame count per half loop turn together, so at round iteration counts a good
  // share of them can have just come back to the start: those count as moved.
  int turned = 0;
  for (const Motion& m : motions) turned += m.elapsed == 0.0f && !m.backward;
  qvr::bench::Check(state,
                    world.Changed() >= kTweens / 2 && world.Changed() + turned >= kTweens * 9 / 10,
                    "the objects were not moved");
}
BENCHMARK(Tweens__Reference);

}  // namespace
