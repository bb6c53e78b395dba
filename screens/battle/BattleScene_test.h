#pragma once
// BattleScene: the client's scene (shell_testing::ShellScene) with the battle templates, recording
// stand-ins for sound and effects, and a small battle in BattleData, loaded into PAGE_Battle.
//
//   engine::testing::Harness h;
//   battle_testing::BattleScene s(h);
//   ASSERT_TRUE(s.Load(eBattleMode::WorldDungeon, 3, 2));
//   s.Page()->...
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ShellScene_test.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/BattleTestKit_test.h"
#include "screens/battle/BattleTemplates.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/SoundPort.h"

namespace battle_testing {

using shell_testing::Calls;
using shell_testing::Contains;
using shell_testing::Count;

class FakeSound : public SoundPort {
 public:
  explicit FakeSound(Calls& calls) : calls_(calls) {}
  void PlayOneShot(std::string_view sound) override {
    calls_.push_back("sound." + std::string(sound));
  }
  void Load(std::string_view sound) override {
    calls_.push_back("sound.Load:" + std::string(sound));
  }
  void Unload(std::string_view sound) override {
    calls_.push_back("sound.Unload:" + std::string(sound));
  }
  void PlayMusic(std::string_view sound, float fade) override {
    calls_.push_back("music.Play:" + std::string(sound) + ":" + std::to_string(fade).substr(0, 3));
  }
  void StopMainMusic() override { calls_.push_back("music.StopMain"); }
  void StopMusicWith(std::string_view sound, bool immediate, bool destroy, float fade) override {
    calls_.push_back("music.Stop:" + std::string(sound) + (immediate ? ":now" : ":fade") +
                     (destroy ? ":destroy" : "") + ":" + std::to_string(fade).substr(0, 3));
  }

 private:
  Calls& calls_;
};

class FakeEffects : public HomeEffectPort {
 public:
  explicit FakeEffects(Calls& calls) : calls_(calls) {}
  bool LoadEffectImmediate(std::string_view id, int) override {
    calls_.push_back("effect.Load:" + std::string(id));
    return true;
  }
  bool LoadEffectImmediateMultiRenderQueue(std::string_view id, int, int, int, int) override {
    calls_.push_back("effect.Load:" + std::string(id));
    return true;
  }
  // Every load is also listed with its file, its layer and its queues:
  // "effect.Place:key:file:layer:queues".
  bool LoadEffectAt(std::string_view id, int queue, const LoadPlace& place) override {
    return Place(id, place, std::to_string(queue));
  }
  bool LoadEffectMultiRenderQueueAt(std::string_view id, int rq1000, int rq2000, int rq3000,
                                    int rq4000, const LoadPlace& place) override {
    std::string queues = std::to_string(rq1000) + "/" + std::to_string(rq2000) + "/" +
                         std::to_string(rq3000) + "/" + std::to_string(rq4000);
    if (place.checkMultiUnder4000) queues += "/base" + std::to_string(place.baseRenderQueue);
    return Place(id, place, queues);
  }
  void CreateAllEmitterClones(std::string_view id, int count) override {
    calls_.push_back("effect.Clones:" + std::string(id) + ":" + std::to_string(count));
  }
  void DestroyEffect(std::string_view id) override {
    calls_.push_back("effect.Destroy:" + std::string(id));
  }
  void HaltEffect(std::string_view id, std::string_view clone) override {
    calls_.push_back("effect.Halt:" + std::string(id) + ":" + std::string(clone));
  }
  std::string PlayEffectEmitterClone(std::string_view id, std::string_view emitter, float, bool,
                                     engine::GameObject* target, bool) override {
    calls_.push_back("effect.Clone:" + std::string(id) + ":" + std::string(emitter));
    cloneTargets[std::string(id) + ":" + std::string(emitter)] = target;
    return std::string(id) + "#" + std::to_string(++clones_);
  }
  std::string PlayEffectEmitterCloneDelayed(std::string_view id, std::string_view emitter,
                                            float scale, bool reverse, engine::GameObject* target,
                                            bool follow, float delay, float* seconds) override {
    if (delay > 0)
      calls_.push_back("effect.Delay:" + std::string(id) + ":" + std::to_string(delay));
    if (seconds != nullptr) *seconds = GetEffectEndTime(id, emitter);
    return PlayEffectEmitterClone(id, emitter, scale, reverse, target, follow);
  }
  float PlayEffectAllTimed(std::string_view id, engine::GameObject*, float) override {
    calls_.push_back("effect.All:" + std::string(id));
    return GetEffectEndTime(id, "");
  }
  float PlayEffectEmitterAll(std::string_view id, std::string_view emitter) override {
    calls_.push_back("effect.PlayAll:" + std::string(id) + ":" + std::string(emitter));
    return GetEffectEndTime(id, emitter);
  }
  void StopEffect(std::string_view id, std::string_view clone) override {
    calls_.push_back("effect.Stop:" + std::string(id) + ":" + std::string(clone));
  }
  void SetEmitterRootColorDarkness(std::string_view id, std::string_view clone,
                                   float darkness) override {
    calls_.push_back("effect.Dark:" + std::string(id) + ":" + std::string(clone) + ":" +
                     std::to_string(static_cast<int>(darkness * 10)));
  }
  // Hit callback times by "id:emitter"; unlisted emitters have none.
  float GetEffectHitCallbackTime(std::string_view id, std::string_view emitter) override {
    const auto found = hits.find(std::string(id) + ":" + std::string(emitter));
    return found != hits.end() ? found->second : -1.0f;
  }
  std::map<std::string, float> hits;
  // Emitter play times by "id:emitter"; unlisted ones take no time.
  float GetEffectEndTime(std::string_view id, std::string_view emitter) override {
    const auto found = durations.find(std::string(id) + ":" + std::string(emitter));
    return found != durations.end() ? found->second : 0.0f;
  }
  std::map<std::string, float> durations;
  // The object the last clone of each "id:emitter" was played on.
  std::map<std::string, engine::GameObject*> cloneTargets;

 private:
  bool Place(std::string_view file, const LoadPlace& place, const std::string& queues) {
    const std::string key(place.customId.empty() ? file : place.customId);
    calls_.push_back("effect.Load:" + key);
    calls_.push_back("effect.Place:" + key + ":" + std::string(file) + ":" +
                     std::to_string(place.layerIdx) + ":" + queues);
    return true;
  }
  Calls& calls_;
  int clones_ = 0;
};

class BattleScene {
 public:
  explicit BattleScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterBattleTemplates();
    auto sound = std::make_unique<FakeSound>(calls);
    SoundPort::Install(std::move(sound));
    auto fakeEffects = std::make_unique<FakeEffects>(calls);
    effects = fakeEffects.get();
    HomeEffectPort::Install(std::move(fakeEffects));
    // One active skill beside the normal attack, with a cooldown, for the command bar.
    kit.AddSkill(2, eSKILL_TARGET_TYPE::Enemy,
                 {battle_test::Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 100,
                                   eSKILL_TARGET_TYPE::Enemy)},
                 10);
    kit.AddCard(100, {2});
    // The game is initialised before any battle is made, as in the client: its set-up of the
    // player models starts BattleData afresh. A test's own InitGame then finds it done.
    shell.InitGame();
  }
  ~BattleScene() {
    BattleData::Instance().mBattle.reset();
    SoundPort::Reset();
    HomeEffectPort::Reset();
  }
  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // A battle of `own` against `enemy` cards (idn 100, 1000 HP) in BattleData.
  Battle& MakeBattle(eBattleMode mode, int own, int enemy) {
    std::vector<CS_CardBaseData> mine;
    for (int i = 0; i < own; ++i) mine.push_back(battle_test::Stats(100, 1000, 100, 50, 10));
    if (dressOwn) dressOwn(mine);
    std::vector<CS_CardBaseData> theirs;
    for (int i = 0; i < enemy; ++i) theirs.push_back(battle_test::Stats(100, 1000, 100, 50, 10));
    BattleData::Instance().mBattle = kit.Make(mode, mine, {theirs});
    return *BattleData::Instance().mBattle;
  }
  // Booted, then the battle page loaded with the battle made. holdRecords: the battle takes no
  // records, so no routine plays (the widgets are driven by hand).
  bool Load(eBattleMode mode, int own, int enemy, bool holdRecords = false) {
    MakeBattle(mode, own, enemy).AddBattleActionLock = holdRecords;
    if (!(shell.InitGame() && shell.Boot())) return false;
    calls.clear();
    shell.main->LoadPage("PAGE_Battle");
    return shell.RunUntilPage("PAGE_Battle", 120);
  }
  PAGE_Battle* Page() const { return PAGE_Battle::Current(); }
  Battle* GetBattle() const { return BattleData::Instance().mBattle.get(); }
  // Runs frames until both command bars have finished sliding in or out, and the page has taken
  // up what waited for them (a bar's taps are ignored while it slides). False when one still
  // slides after `frames`.
  bool WaitForCommandBars(int frames = 240) {
    const auto still = [this] {
      const PAGE_Battle* page = Page();
      return page == nullptr || (!page->m_CommandContainer->IsAnimating() &&
                                 !page->m_UseItemCmdContainer->IsAnimating());
    };
    if (!h_.RunUntil(still, frames, "the command bars' slide")) return false;
    // The routine that waited for the slide goes on in the next frame.
    h_.Frames(1);
    return true;
  }

  battle_test::Kit kit;
  // Changes the own cards' records before the battle is built (their equipment, say).
  std::function<void(std::vector<CS_CardBaseData>&)> dressOwn;
  Calls calls;
  FakeEffects* effects = nullptr;  // owned by the installed port
  shell_testing::ShellScene shell;

 private:
  engine::testing::Harness& h_;
};

}  // namespace battle_testing
