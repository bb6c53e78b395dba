// One tween-phase step of 1,000 running float tweens (eased, through getter and setter), against a
// plain loop that eases and writes the same 1,000 values. Each step is a frame of its own: a tween
// takes its first step in the frame after the one it was made in.
#include <cstdint>
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 1000;
constexpr float kStep = 1.0f / 60.0f;

void TweenStep__Tweens(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Time::Start(clock);
  std::vector<float> values(kTweens);
  int64_t sets = 0;
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    auto set = [v, &sets](float x) {
      *v = x;
      ++sets;
    };
    engine::Tweens::To<float>([v] { return *v; }, set, 1.0f, 1.0f)
        .SetLoops(-1, engine::LoopType::PingPong)
        .SetEase(engine::Ease::InOutQuad);
  }
  for (auto _ : state) {
    clock.Advance(kStep);
    engine::Time::Advance();
    engine::Tweens::Update(kStep, kStep);
  }
  qvr::bench::Keep(values[0]);
  engine::Tweens::Reset();
  qvr::bench::Check(state, sets == static_cast<int64_t>(state.iterations()) * kTweens,
                    "the tweens did not set their values every step");
}
BENCHMARK(TweenStep__Tweens);

void TweenStep__Reference(benchmark::State& state) {
  std::vector<float> values(kTweens), times(kTweens);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      times[i] += kStep;
      if (times[i] > 1.0f) times[i] -= 1.0f;
      values[i] = engine::EaseEvaluate(engine::Ease::InOutQuad, times[i]);
    }
    qvr::bench::Keep(values[0]);
  }
  qvr::bench::Check(state, values[0] != 0.0f, "no value was eased");
}
BENCHMARK(TweenStep__Reference);

}  // namespace
