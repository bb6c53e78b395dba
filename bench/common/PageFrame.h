#pragma once
// One frame of a screen page against one frame of a tree of the same widgets, laid out the same,
// without any of the page's components: what the screen benchmarks share.
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace qvr::bench {

// The engine alone on a manual clock, one 60 Hz frame a step.
struct ClockEngine {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.Tick();
  }
};

// The page's widgets, colliders and panels, copied into a tree of plain objects.
inline engine::GameObject& CopyWidgets(const engine::GameObject& from, engine::Transform* parent,
                                       int& widgets) {
  engine::GameObject& to = engine::GameObject::Create(from.name(), parent);
  to.set_layer(from.layer());
  to.transform().set_localPosition(from.transform().localPosition());
  to.transform().set_localScale(from.transform().localScale());
  for (int i = 0; i < from.componentCount(); ++i) {
    const engine::Component& c = from.GetComponentAt(i);
    if (dynamic_cast<const UIWidget*>(&c) != nullptr ||
        dynamic_cast<const UIPanel*>(&c) != nullptr ||
        dynamic_cast<const engine::BoxCollider*>(&c) != nullptr) {
      if (to.AddComponentCopy(c) != nullptr && dynamic_cast<const UIWidget*>(&c) != nullptr)
        ++widgets;
    }
  }
  to.SetActive(from.activeSelf());
  for (int i = 0; i < from.childCount(); ++i)
    CopyWidgets(from.GetChild(i), &to.transform(), widgets);
  return to;
}

inline int CountWidgets(const engine::GameObject& object) {
  std::vector<UIWidget*> all;
  object.GetComponentsInChildren<UIWidget>(all, true);
  return static_cast<int>(all.size());
}

// Runs the benchmark's loop over `frame` with the page (withPage) or, in its place, a copy of its
// widgets (the page destroyed); publishes the widget count. False, with the run failed, when the
// copy lost widgets or frames were not run.
template <class Engine>
bool MeasurePageFrames(benchmark::State& state, Engine& e, engine::GameObject& page,
                       bool withPage) {
  const int widgets = CountWidgets(page);
  engine::GameObject* measured = &page;
  if (!withPage) {
    int copied = 0;
    engine::GameObject* copy = &CopyWidgets(page, nullptr, copied);
    engine::Destroy(&page);
    e.Frame();
    measured = copy;
    if (!Check(state, copied == widgets, "the reference does not hold the page's widgets"))
      return false;
  }
  const int before = engine::Time::frameCount();
  for (auto _ : state) e.Frame();
  state.counters["widgets"] = widgets;
  return Check(state,
               engine::Time::frameCount() - before == static_cast<int>(state.iterations()) &&
                   measured != nullptr,
               "frames were not run");
}

}  // namespace qvr::bench
