// The mark registry's deferred update of 500 home-page marks (one frame after the request, every
// mark evaluated through its key's condition), against calling each mark's StateUpdate directly in
// a frame of the same scene.
#include <vector>

#include "ui/IconAlarmManager.h"
#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "screens/home/HomeAccountPort.h"
#include "screens/home/UISimpleIconAlarm.h"

namespace {

constexpr int kMarks = 500;

// Counts the evaluations, so that the benchmark can tell its work happened.
class CountingAccount : public HomeAccountPort {
 public:
  long evaluations = 0;
  bool HasWebNoticeNew() override { return (++evaluations & 1) != 0; }
};

struct Scene {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  IconAlarmManager* manager = nullptr;
  std::vector<UISimpleIconAlarm*> marks;
  CountingAccount* account = nullptr;

  Scene() {
    auto port = std::make_unique<CountingAccount>();
    account = port.get();
    HomeAccountPort::Install(std::move(port));
    manager = &engine::GameObject::Create("IconAlarmManager").AddComponent<IconAlarmManager>();
    engine::GameObject& parent = engine::GameObject::Create("Marks");
    for (int i = 0; i < kMarks; ++i) {
      auto& mark =
          engine::GameObject::Create("Mark", &parent.transform()).AddComponent<UISimpleIconAlarm>();
      mark.m_AlarmTypeText = "main_notice";
      marks.push_back(&mark);
    }
    Frame();
  }
  ~Scene() { HomeAccountPort::Reset(); }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    engine.Tick();
  }
};

void AllUpdate(benchmark::State& state, bool throughManager) {
  Scene scene;
  if (IconAlarmManager::AlarmCount() < static_cast<size_t>(kMarks)) {
    state.SkipWithError("the marks did not register");
    return;
  }
  const long before = scene.account->evaluations;
  for (auto _ : state) {
    if (throughManager) {
      scene.manager->AllUpdate();
    } else {
      for (UISimpleIconAlarm* mark : scene.marks) mark->StateUpdate();
    }
    scene.Frame();
  }
  if (scene.account->evaluations - before < static_cast<long>(state.iterations()) * kMarks) {
    state.SkipWithError("not every mark was evaluated");
  }
}

void AllUpdate__Manager(benchmark::State& state) {
  AllUpdate(state, true);
}
BENCHMARK(AllUpdate__Manager);

void AllUpdate__Reference(benchmark::State& state) {
  AllUpdate(state, false);
}
BENCHMARK(AllUpdate__Reference);

}  // namespace
