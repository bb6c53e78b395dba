#pragma once
// Dialogue_UEvent: the tutorial script of the event page. It runs the forced tutorial
// EventDailyMission on the day-mission root of the first daily-mission event: a talk, the last
// reward point of the bar, the first mission's button, the reward popup's button, the second day.
#include <string_view>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class UIRewardProgressManager;
class UIUEventDayMainTypeMission;
class UIUEventRootDayMissions;

class Dialogue_UEvent : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_UEvent, DialogueScript)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kRunGuide = "EventDailyMission";
  static constexpr int kEvent = 60001;

  // From the page's layout.
  engine::Ref<UIRewardProgressManager> rewardProgressManager;
  engine::Ref<UIUEventRootDayMissions> eventRootDayMissions;
  engine::Ref<UIUEventDayMainTypeMission> eventDayMainTypeMission;
  ENGINE_OPTIONAL_REFS(rewardProgressManager, eventRootDayMissions, eventDayMainTypeMission)

  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnGuideFinished(int scene, int step) override;
  void OnDialogueTalkFinished(int scene);
};
