// The mark registry's deferred update of 500 home-page marks (one frame after the request, every
// mark evaluated through its key's condition on the account model), against calling each mark's
// StateUpdate directly in a frame of the same scene.
#include <vector>

#include "bench/common/Ratio.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/UISprite.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "screens/home/UISimpleIconAlarm.h"
#include "ui/IconAlarmManager.h"

namespace {

constexpr int kMarks = 500;

struct Scene {
  engine::ManualClock clock;
  engine::Engine engine{&clock};
  IconAlarmManager* manager = nullptr;
  std::vector<UISimpleIconAlarm*> marks;

  Scene() {
    PlayerDataBaseManager::Reset();
    manager = &engine::GameObject::Create("IconAlarmManager").AddComponent<IconAlarmManager>();
    engine::GameObject& parent = engine::GameObject::Create("Marks");
    for (int i = 0; i < kMarks; ++i) {
      auto& mark =
          engine::GameObject::Create("Mark", &parent.transform()).AddComponent<UISimpleIconAlarm>();
      mark.m_AlarmTypeText = "main_notice";
      mark.m_Icon = &mark.gameObject().AddComponent<UISprite>();
      marks.push_back(&mark);
    }
    Frame();
  }
  ~Scene() { PlayerDataBaseManager::Reset(); }
  // Every mark shows the account's web-notice mark.
  bool AllShow(bool notice) const {
    for (const UISimpleIconAlarm* mark : marks) {
      if ((mark->m_Icon->alpha() == 1.0f) != notice) return false;
    }
    return true;
  }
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
  // Each round flips the account's web-notice mark, so each round's update has something to show.
  PlayerData& account = PlayerData::Instance();
  for (auto _ : state) {
    account.HasWebNoticeNew = !account.HasWebNoticeNew;
    if (throughManager) {
      scene.manager->AllUpdate();
    } else {
      for (UISimpleIconAlarm* mark : scene.marks) mark->StateUpdate();
    }
    scene.Frame();
  }
  if (!scene.AllShow(account.HasWebNoticeNew)) state.SkipWithError("not every mark was evaluated");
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
