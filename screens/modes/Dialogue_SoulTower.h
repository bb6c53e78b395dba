#pragma once
// Dialogue_SoulTower: the soul tower page's tutorial script. The forced tutorial SoulTower on the
// first visit gives the first tower deck the player's strongest cards and starts its talk (or,
// once the season has finished, is recorded as complete at once); tower 2's introduction talk
// runs once, then points at the floor ranking.
#include "screens/dialogue/DialogueScript.h"

class Dialogue_SoulTower : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_SoulTower, DialogueScript)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr int kTutorialTalk = 701;
  static constexpr int kTower2Talk = 9920;
  static constexpr const char* kRunGuide = "SoulTower";

  bool CheckAllDialogue() override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view name, engine::Component* sender) override;
  void OnDialogueTalkFinished(int scene);

 private:
  void PrepareDeck();
};
