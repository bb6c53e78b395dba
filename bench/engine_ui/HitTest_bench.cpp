// A tap's hit-test over 2,000 widget colliders in one panel (a 50 x 40 grid of overlapping cells,
// depths spread over 0..99), against a plain loop over the same widgets testing the point against
// each one's world rectangle.
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UICamera.h"

namespace {

struct Scene {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  std::vector<UIWidget*> widgets;

  Scene() {
    uint32_t seed = 777;
    for (int i = 0; i < 2000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      float x = -600.0f + static_cast<float>(i % 50) * 24.0f;
      float y = -400.0f + static_cast<float>(i / 50) * 20.0f;
      widgets.push_back(&ui.Box("Cell", {x, y}, 40, 36, static_cast<int>((seed >> 8) % 100)));
    }
    h.Frames(2);
  }
};

const engine::Vector2 kPoint{720.0f + 13.0f, 480.0f - 7.0f};

void HitTest__Raycast2000(benchmark::State& state) {
  Scene scene;
  size_t hits = 0;
  for (auto _ : state) hits += UICamera::Raycast(kPoint) ? 1 : 0;
  qvr::bench::Check(state, hits == static_cast<size_t>(state.iterations()),
                    "the tap hit no widget");
}
BENCHMARK(HitTest__Raycast2000);

void HitTest__Reference(benchmark::State& state) {
  Scene scene;
  engine::Vector3 world = scene.ui.camera().ScreenToWorldPoint({kPoint.x, kPoint.y, 0.0f});
  size_t hits = 0;
  for (auto _ : state) {
    UIWidget* best = nullptr;
    for (UIWidget* w : scene.widgets) {
      auto c = w->worldCorners();
      if (world.x >= c[0].x && world.x <= c[2].x && world.y >= c[0].y && world.y <= c[2].y &&
          (best == nullptr || w->depth() > best->depth())) {
        best = w;
      }
    }
    hits += best != nullptr ? 1 : 0;
    qvr::bench::Keep(best);
  }
  qvr::bench::Check(state, hits == static_cast<size_t>(state.iterations()),
                    "the point is in no widget");
}
BENCHMARK(HitTest__Reference);

}  // namespace
