#pragma once
// Dialogue_Quest and Dialogue_Achievement: the achievement tutorial on the two pages that show
// achievements. On the achievement page it points at the adventure tab and explains (step 1); on
// the quest page it points at the adventure tab, explains, points at the guide's achievement's take
// button and, after the take, records step 2 (or completes the tutorial) and goes home.
#include <string_view>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class PAGE_Achievement;
class PAGE_Quest;

class Dialogue_Quest : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Quest, DialogueScript)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kRunGuide = "Achievement";

  engine::Ref<PAGE_Quest> m_Page;
  ENGINE_OPTIONAL_REFS(m_Page)

  using DialogueManager::CustomEvent;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void OnGuideFinished(int scene, int step) override;
  void SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);
  bool IsForcedRun() const { return mIsForcedRunAchievementDialogue; }

 private:
  // The guide's achievement when it is completed at the guide's step.
  bool GuideAchievementReady(int& idn) const;
  bool mIsForcedRunAchievementDialogue = false;
};

class Dialogue_Achievement : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Achievement, DialogueScript)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kRunGuide = "Achievement";

  engine::Ref<PAGE_Achievement> m_Page;
  ENGINE_OPTIONAL_REFS(m_Page)

  using DialogueManager::CustomEvent;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void OnGuideFinished(int scene, int step) override;
  void OnDialogueTalkFinished(int scene);
};
