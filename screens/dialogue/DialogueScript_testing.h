#pragma once
// A recording context for the page scripts' tests: the page, the recorded steps and the due types
// are set by the test; every action becomes one line of Calls.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DialogueGuideInfo.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_CardDeckShort.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"
#include "screens/dialogue/DialogueScript.h"

namespace dialogue_testing {

using Calls = std::vector<std::string>;

inline std::string Name(eFORCED_DIALOGUE_TYPE type) {
  const std::optional<std::string_view> name = KVL::EnumText::NameOf(type);
  return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

inline std::string Target(engine::GameObject* target) {
  return target != nullptr ? target->name() : "<none>";
}

class RecordingContext : public DialogueScriptContext {
 public:
  std::string page;
  std::set<eFORCED_DIALOGUE_TYPE> due;
  std::set<eFORCED_DIALOGUE_TYPE> needed;
  std::map<eFORCED_DIALOGUE_TYPE, int> steps;
  std::map<std::pair<int, int>, DialogueGuideInfo> rows;
  std::set<eClientDialogueFlagV2> doneFlags;
  Calls calls;

  void Row(int scene, int step, int value, int value2 = 0) {
    DialogueGuideInfo& row = rows[{scene, step}];
    row.Scene = scene;
    row.Step = step;
    row.GuideValue = value;
    row.GuideValue2 = value2;
  }

  std::string CurrentPageName() override { return page; }
  bool IsDue(DialogueManager&, eFORCED_DIALOGUE_TYPE type) override { return due.count(type) != 0; }
  bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type) override { return needed.count(type) != 0; }
  int LastStep(eFORCED_DIALOGUE_TYPE type) override {
    const auto found = steps.find(type);
    return found != steps.end() ? found->second : 0;
  }
  const DialogueGuideInfo* GuideRow(int scene, int step) override {
    const auto found = rows.find({scene, step});
    return found != rows.end() ? &found->second : nullptr;
  }
  bool IsClientDialogueDone(eClientDialogueFlagV2 flag) override {
    return doneFlags.count(flag) != 0;
  }
  void CompleteClientDialogue(eClientDialogueFlagV2 flag) override {
    doneFlags.insert(flag);
    calls.push_back("flag " + std::to_string(static_cast<int>(flag)));
  }
  void Talk(DialogueManager& self, int scene, engine::GameObject* target) override {
    calls.push_back("talk " + std::to_string(scene) +
                    (target != &self.gameObject() ? " @" + Target(target) : ""));
  }
  void Guide(DialogueManager&, int scene, int step, engine::GameObject* target) override {
    calls.push_back("guide " + std::to_string(scene) + "/" + std::to_string(step) + " " +
                    Target(target));
  }
  void GuideWithoutButton(DialogueManager&, int scene, int step, const engine::Vector3&) override {
    calls.push_back("guide-at " + std::to_string(scene) + "/" + std::to_string(step));
  }
  void Report(DialogueManager&, eFORCED_DIALOGUE_TYPE type, int step, bool wait) override {
    calls.push_back("report " + Name(type) + "/" + std::to_string(step) + (wait ? " wait" : ""));
  }
  void ReportWithSkip(DialogueManager&, eFORCED_DIALOGUE_TYPE type, int step) override {
    calls.push_back("skip-report " + Name(type) + "/" + std::to_string(step));
  }
  void Complete(DialogueManager&, eFORCED_DIALOGUE_TYPE type) override {
    calls.push_back("complete " + Name(type));
  }
  void SendCustomSetting(DialogueManager&, const C2G_ForceDialogueCustomSetting& packet) override {
    if (!packet.update_carddeck_short) {
      calls.push_back("send no deck");
      return;
    }
    const CS_CardDeckShort& d = *packet.update_carddeck_short;
    calls.push_back("send deck " + std::to_string(d.deck_idx) + ": " +
                    std::to_string(d.card_idn_1) + "," + std::to_string(d.card_idn_2) + "," +
                    std::to_string(d.card_idn_3));
  }
  std::set<eGameConfigFlag> configFlags;
  bool GameConfigFlag(eGameConfigFlag flag) override { return configFlags.count(flag) != 0; }
  engine::Task PresentRewards(std::vector<CS_RewardData> rewards,
                              std::optional<CS_RewardApplyData>) override {
    std::string line = "rewards";
    for (const CS_RewardData& r : rewards)
      line += " " + std::to_string(static_cast<int>(r.reward_type)) + ":" +
              std::to_string(r.reward_value) + "x" + std::to_string(r.reward_count);
    calls.push_back(line);
    return Frames(2);
  }
  static engine::Task Frames(int count) {
    for (int i = 0; i < count; ++i) co_await engine::NextFrame{};
  }
  void GoHome(DialogueManager&) override { calls.push_back("home"); }
  void LoadPage(std::string_view name) override { calls.push_back("load " + std::string(name)); }
  void LockInput() override { calls.push_back("lock"); }
  void LockInputWithoutNetworkCheck() override { calls.push_back("lock offline"); }
  void UnlockInput() override { calls.push_back("unlock"); }
  void CloseAllPopups() override { calls.push_back("close popups"); }
  void TrackingEvent(const std::string&, const std::string& event) override {
    calls.push_back("track " + event);
  }
};

}  // namespace dialogue_testing
