// Rebuilding the draw calls of one panel of 2,000 widgets (depths spread over 0..199, four
// materials) against a plain loop that reads the same widgets' depth, material and final alpha.
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace {

char g_tokens[4];

class Quad : public UIWidget {
 public:
  engine::Material* mat = nullptr;
  engine::Material* material() const override { return mat; }
  bool hasContent() const override { return true; }
};

struct Scene {
  engine::testing::Harness h;
  UIPanel* panel = nullptr;
  std::vector<Quad*> quads;

  Scene() {
    panel = &engine::GameObject::Create("Panel").AddComponent<UIPanel>();
    uint32_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      Quad& q = engine::GameObject::Create("Q", &panel->transform()).AddComponent<Quad>();
      q.set_depth(static_cast<int>((seed >> 8) % 200));
      q.mat = reinterpret_cast<engine::Material*>(&g_tokens[(seed >> 20) % 4]);
      quads.push_back(&q);
    }
    h.Frames(2);
  }
};

void DrawCallRebuild__Panel2000(benchmark::State& state) {
  Scene scene;
  size_t calls = 0;
  for (auto _ : state) {
    scene.panel->Refresh();
    calls += scene.panel->drawCalls().size();
  }
  // The four materials over the spread depths give many draw calls in every rebuild.
  qvr::bench::Check(state, calls >= 4 * static_cast<size_t>(state.iterations()),
                    "the panel made no draw calls");
}
BENCHMARK(DrawCallRebuild__Panel2000);

void DrawCallRebuild__Reference(benchmark::State& state) {
  Scene scene;
  int frame = 1;
  size_t visited = 0;
  for (auto _ : state) {
    ++frame;
    uintptr_t sum = 0;
    for (UIWidget* w : scene.panel->widgets()) {
      sum += static_cast<uintptr_t>(w->depth()) + reinterpret_cast<uintptr_t>(w->material()) +
             static_cast<uintptr_t>(w->CalculateFinalAlpha(frame) > 0.5f);
      ++visited;
    }
    qvr::bench::Keep(sum);
  }
  qvr::bench::Check(state, visited == 2000 * static_cast<size_t>(state.iterations()),
                    "not every widget was read");
}
BENCHMARK(DrawCallRebuild__Reference);

}  // namespace
