#pragma once
// Dialogue_RaidLobby: the raid lobby's tutorial script. The forced raid tutorial talks, points at
// the raid its guide row names (selecting it once the guide ends), talks again and points at quick
// entry, which then makes the private tutorial room.
#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class PAGE_RaidLobby;

class Dialogue_RaidLobby : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_RaidLobby, DialogueScript)
  ENGINE_OPTIONAL_REFS(mPage)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_RaidLobby";

  void set_Page(PAGE_RaidLobby* page) { mPage = page; }
  bool CheckAllDialogue() override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);
  void OnGuideFinished(int scene, int step) override;

 private:
  engine::Ref<PAGE_RaidLobby> mPage;
  int mGuideRaidIDN = 0;
};
