#pragma once
// Dialogue_RaidRoom: the raid room's tutorial script. In the tutorial's private room it talks,
// fills the three other seats with guide AIs, points at the ready button, reports the tutorial step
// (or readies the player where no report is made) and, once the player is ready, readies the AIs.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "screens/dialogue/DialogueScript.h"

class PAGE_RaidRoom;

class Dialogue_RaidRoom : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_RaidRoom, DialogueScript)
  ENGINE_OPTIONAL_REFS(mPage)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_RaidRoom";
  static constexpr const char* kContent = "Raid_1";

  void set_Page(PAGE_RaidRoom* page) { mPage = page; }
  bool CheckAllDialogue() override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view name, engine::Component* script) override;
  void OnDialogueTalkFinished(int scene);
  void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;

 private:
  engine::Task GuideAIRoutine();
  engine::Task AIReadyRoutine();

  engine::Ref<PAGE_RaidRoom> mPage;
};
