// One tween-phase step of 1,000 running float tweens (eased, through getter and setter), against a
// plain loop that eases and writes the same 1,000 values.
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kTweens = 1000;

void TweenStep__Tweens(benchmark::State& state) {
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f)
        .SetLoops(-1, engine::LoopType::PingPong)
        .SetEase(engine::Ease::InOutQuad);
  }
  for (auto _ : state) engine::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
  qvr::bench::Keep(values[0]);
  engine::Tweens::Reset();
}
BENCHMARK(TweenStep__Tweens);

void TweenStep__Reference(benchmark::State& state) {
  std::vector<float> values(kTweens), times(kTweens);
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      times[i] += 1.0f / 60.0f;
      if (times[i] > 1.0f) times[i] -= 1.0f;
      values[i] = engine::EaseEvaluate(engine::Ease::InOutQuad, times[i]);
    }
    qvr::bench::Keep(values[0]);
  }
}
BENCHMARK(TweenStep__Reference);

}  // namespace
