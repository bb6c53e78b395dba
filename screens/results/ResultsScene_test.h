/*
 * Sets up the surroundings a result screen test runs in and records what the screens do to them.
 * The constructor registers templates, installs the fakes behind their ports and points
 * BattleData's stage start at a lambda. The fakes and the lambda append to one shared list, so a
 * test can check the order of calls across ports. Some answers come at once, as from FakeUi's
 * reward popups, while FakeDialogue stores callbacks for the test to run. Start has to succeed
 * before the popup helpers are of use. The ports and BattleData are global, so only one scene may
 * be alive at a time.
 */
#pragma once
// ResultsScene: the client's scene (the home screen's HomeScene) with the result templates, a
// recording battle page to open the popups over, and recording stand-ins for the sounds, effects,
// tutorial and player screens the result screens reach through their ports. Make it after the
// harness; it puts every port back when it goes.
//
//   engine::testing::Harness h;
//   results_testing::ResultsScene s(h);
//   ASSERT_TRUE(s.Start());                          // on PAGE_Battle
//   POPUP_BattleResult::OpenPopup(std::move(record));
//   ASSERT_TRUE(s.RunUntilPopup());
//
// Port calls land in `calls` ("sound.UI_Button_B", "loop.UI_GaugeUp", "effect.Emitter:ID:Act_1",
// "dialogue.Step:1:6", "ui.PurchaseSP", "start:1:2:0", ...).
#include <gtest/gtest.h>

#include "screens/results/BattleResultPopupBase.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/engine/BattleData.h"
#include "data/AchievementInfo.h"
#include "engine/testing/Harness.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerUiPort.h"
#include "screens/home/HomeEffectPort.h"
#include "screens/home/HomeScene_test.h"
#include "screens/results/ResultTemplates.h"
#include "ui/DialoguePort.h"
#include "ui/PopupBase.h"
#include "ui/SoundPort.h"

namespace results_testing {

using shell_testing::Calls;
using shell_testing::Contains;
using shell_testing::Count;

inline CS_RewardData Reward(eREWARD_TYPE type, int value, int count) {
  CS_RewardData reward;
  reward.reward_type = type;
  reward.reward_value = value;
  reward.reward_count = count;
  return reward;
}

class FakeSound : public SoundPort {
 public:
  explicit FakeSound(Calls& calls) : calls_(calls) {}
  void PlayOneShot(std::string_view sound) override {
    calls_.push_back("sound." + std::string(sound));
  }
  // The loop id is part of the entry: sound "UI_GaugeUp" with id "gauge" gives
  // "loop.UI_GaugeUp:gauge". An empty id still leaves the colon at the end, so a test matching
  // whole entries must include it.
  void PlayLoop(std::string_view sound, std::string_view loopId, float) override {
    calls_.push_back("loop." + std::string(sound) + ":" + std::string(loopId));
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
  void DestroyEffect(std::string_view id) override {
    calls_.push_back("effect.Destroy:" + std::string(id));
  }
  void HaltEffect(std::string_view id) override {
    calls_.push_back("effect.Halt:" + std::string(id));
  }
  // Returns zero for every emitter, so a screen that waits for the returned time does not wait
  // here.
  float PlayEffectEmitterAll(std::string_view id, std::string_view emitter) override {
    calls_.push_back("effect.Emitter:" + std::string(id) + ":" + std::string(emitter));
    return 0.0f;
  }
  // A clone notes what it follows, when anything.
  std::string PlayEffectEmitterClone(std::string_view id, std::string_view emitter, float, bool,
                                     engine::GameObject* target, bool) override {
    calls_.push_back("effect.Clone:" + std::string(id) + ":" + std::string(emitter) + ":" +
                     (target != nullptr ? target->name() : std::string("none")));
    // The clone's name is just the emitter's name, so two clones of one emitter get the same name
    // and cannot be told apart by it.
    return std::string(emitter);
  }
  // A copy moved from its target notes the offset's height.
  void PlayEffectEmitterStaticName(std::string_view id, std::string_view, std::string_view name,
                                   float, bool, engine::GameObject*, bool,
                                   engine::Vector3 offset) override {
    std::string call = "effect.Static:" + std::string(id) + ":" + std::string(name);
    // The cut keeps four characters of to_string's six decimals: 12.5 becomes "12.500000" and is
    // noted as "+y12.5", while 100 is noted as "+y100." with the point left on. A height of
    // exactly zero adds nothing to the entry.
    if (offset.y != 0.0f) call += "+y" + std::to_string(offset.y).substr(0, 4);
    calls_.push_back(call);
  }

 private:
  Calls& calls_;
};

class FakeDialogue : public DialoguePort {
 public:
  explicit FakeDialogue(Calls& calls) : calls_(calls) {}
  // What the screens are told about the tutorial. The test fills these before the screen asks; the
  // recording calls below do not change them, so completing a dialogue leaves its type in `forced`
  // until the test erases it.
  std::set<eFORCED_DIALOGUE_TYPE> forced;
  std::map<std::pair<int, int>, GuideValues> guides;
  bool unlockPopup = false;
  delegatePopupCallback unlockClosed;
  // The ends of the last talk and the last button-less guide, for a test to run as the dialogue
  // manager would.
  std::function<void(int)> talkFinished;
  // Each new talk or guide replaces the callback stored before it. Both are empty until the first
  // such call, and running an empty std::function throws, so check the recorded call first.
  std::function<void(int, int)> guideFinished;

  void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int step, bool) override {
    calls_.push_back("dialogue.Step:" + std::to_string(static_cast<int>(type)) + ":" +
                     std::to_string(step));
  }
  void ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE type) override {
    calls_.push_back("dialogue.Complete:" + std::to_string(static_cast<int>(type)));
  }
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override { return forced.contains(type); }
  std::optional<GuideValues> GetDialogueGuide(int scene, int step) override {
    // The key is the pair of scene and step. A pair the test did not add gives nullopt, and the
    // question itself is not recorded.
    auto it = guides.find({scene, step});
    if (it == guides.end()) return std::nullopt;
    return it->second;
  }
  void Talk(int scene, engine::GameObject*, bool, bool, bool,
            std::function<void(int)> finished) override {
    calls_.push_back("dialogue.Talk:" + std::to_string(scene));
    talkFinished = std::move(finished);
  }
  void Guide(int scene, int step, engine::GameObject* target, bool) override {
    calls_.push_back("dialogue.Guide:" + std::to_string(scene) + ":" + std::to_string(step) + ":" +
                     (target != nullptr ? target->name() : std::string("none")));
  }
  void GuideWithoutButton(int scene, int step, const engine::Vector3&,
                          std::function<void(int, int)> finished) override {
    calls_.push_back("dialogue.GuideAt:" + std::to_string(scene) + ":" + std::to_string(step));
    guideFinished = std::move(finished);
  }
  // With unlockPopup false the callback is dropped, nothing is recorded and the caller is told no
  // popup opened. With it true the caller is left waiting until the test runs unlockClosed. The
  // flag is not cleared, so asking again opens another one.
  bool CheckAllUnlockedPopup(delegatePopupCallback closed) override {
    if (!unlockPopup) return false;
    unlockClosed = std::move(closed);
    calls_.push_back("dialogue.UnlockPopup");
    return true;
  }

 private:
  Calls& calls_;
};

class FakeUi : public PlayerUiPort {
 public:
  explicit FakeUi(Calls& calls) : calls_(calls) {}
  // Unlike the reward popups below, this one drops its callback: it reports that it opened and
  // never reports that it closed.
  bool OpenPurchaseSP(Closed) override {
    calls_.push_back("ui.PurchaseSP");
    return true;
  }
  void OpenCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID, Closed closed) override {
    calls_.push_back("ui.CardMake:" + std::to_string(card.reward_value));
    // The callback runs before this method returns, as if the player closed the popup at once. The
    // caller's next step therefore runs nested inside its own open call, and its entries follow
    // this one in the list.
    if (closed) closed();
  }
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID,
                       Closed closed) override {
    calls_.push_back("ui.Rewards:" + std::to_string(rewards.size()));
    if (closed) closed();
  }
  void OpenAchievementCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID,
                                    const AchievementInfo& achievement, Closed closed) override {
    // The added NameKey tells this entry from the plain card popup's: value 1001 with key "ACH"
    // gives "ui.CardMake:1001:ACH" instead of "ui.CardMake:1001".
    calls_.push_back("ui.CardMake:" + std::to_string(card.reward_value) + ":" +
                     achievement.NameKey);
    if (closed) closed();
  }
  void OpenAchievementRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID,
                                  const AchievementInfo& achievement, Closed closed) override {
    calls_.push_back("ui.Rewards:" + std::to_string(rewards.size()) + ":" + achievement.NameKey);
    if (closed) closed();
  }
  void ShowToast(const std::string& text) override { calls_.push_back("ui.Toast:" + text); }

 private:
  Calls& calls_;
};

class ResultsScene {
 public:
  explicit ResultsScene(engine::testing::Harness& h) : home(h), h_(h) {
    RegisterResultTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Battle");
    SoundPort::Install(std::make_unique<FakeSound>(calls));
    HomeEffectPort::Install(std::make_unique<FakeEffects>(calls));
    auto dialogueFake = std::make_unique<FakeDialogue>(calls);
    // The port takes ownership in the next line, so the raw pointer is read out first. It is valid
    // only while this fake stays installed.
    dialogue = dialogueFake.get();
    DialoguePort::Install(std::move(dialogueFake));
    PlayerUiPort::Install(std::make_unique<FakeUi>(calls));
    BattleData& battle = BattleData::Instance();
    battle.Clear();
    // Set after Clear so that it is the starting value. A test can tell a screen that wrote a page
    // name, even an empty one, from a screen that wrote nothing.
    battle.LAST_PAGE_ENTER_BATTLE = "unset";
    battle.LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::None;
    // Nothing is sent: dungeon 1, stage 2, difficulty 0 is noted as "start:1:2:0" and reported as
    // accepted. The lambda holds `this`, which is why the scene cannot be copied and why the
    // destructor has to empty mPorts.
    battle.mPorts.SendWorldDungeonStageStart = [this](const C2G_WorldDungeonStageStart& request) {
      calls.push_back("start:" + std::to_string(request.dungeon_idn) + ":" +
                      std::to_string(request.stage_idx) + ":" +
                      std::to_string(static_cast<int>(request.difficulty)));
      return true;
    };
  }
  ~ResultsScene() {
    BattleData& battle = BattleData::Instance();
    battle.Clear();
    battle.mPorts = {};
    battle.LAST_PAGE_ENTER_BATTLE.clear();
    battle.LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::None;
    PlayerUiPort::Reset();
  }
  ResultsScene(const ResultsScene&) = delete;
  ResultsScene& operator=(const ResultsScene&) = delete;

  // The battle page is loaded only if the home scene started; a false result can come from either
  // step.
  bool Start() { return home.Start() && home.Load("PAGE_Battle"); }
  // Frames until a popup is current and, for a result or defeat popup, its own opening clip has
  // ended.
  bool RunUntilPopup() {
    if (!home.shell.RunUntilPopup()) return false;
    return h_.RunUntil(
        [&] {
          // The popup is looked up again on every frame because the current one may change during
          // the wait. The cast gives null for another kind of popup, or for none, and the wait
          // then ends at once, as it does when no opening clip is set.
          auto* popup = dynamic_cast<BattleResultPopupBase*>(CurrentPopup());
          return popup == nullptr || !popup->m_OpenAnim || !popup->m_OpenAnim->isPlaying();
        },
        60, "the result popup's opening");
  }
  PopupBase* CurrentPopup() const { return home.shell.objects.popups->CurrentPopup(); }
  template <class T>
  T* Current() const {
    PopupBase* popup = CurrentPopup();
    return popup != nullptr ? dynamic_cast<T*>(popup) : nullptr;
  }
  // Taps the widget through the real hit-test. The tap may close the popup and release the widget
  // at once, so the click is not looked for afterwards.
  void TapThrough(const std::string& path) {
    engine::Vector2 point;
    std::string why;
    // A failed ASSERT returns from this helper only. No tap is sent, the failure is recorded and
    // the calling test goes on unless it checks for a fatal failure itself.
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
    h_.TapAt(point);
  }
  // Closes the popups left open, the top one first.
  void CloseAll() {
    // Four rounds at most, so a popup that opens another on closing cannot keep the loop going
    // forever. The frames let one close play out before the next lookup. With more than four
    // popups some stay open, so assert on CurrentPopup when that matters.
    for (int i = 0; i < 4 && CurrentPopup() != nullptr; ++i) {
      CurrentPopup()->Close();
      h_.Frames(20);
    }
  }
  // Frames until no popup is left (the close clip and the release have run).
  bool RunUntilClosed(int maxFrames = 60) {
    return h_.RunUntil([&] { return CurrentPopup() == nullptr; }, maxFrames, "the popup closed");
  }

  // Declared before `home` so that it is built first and destroyed last: the fakes keep a
  // reference to it, and anything `home` sets off while it is torn down can still be recorded.
  Calls calls;
  home_testing::HomeScene home;
  FakeDialogue* dialogue = nullptr;

 private:
  engine::testing::Harness& h_;
};

}  // namespace results_testing
