#pragma once
// The guild tutorial's scripts. The guild page (a member's) only records the first step; the
// waiting page (a player without a guild) records it, then talks and points at the creation button.
// Neither names a running tutorial, so the page-begin check goes on and no skip is offered.
#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

class Dialogue_Guild : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_Guild, DialogueScript)

 public:
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
};

class Dialogue_GuildWaiting : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_GuildWaiting, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_Guide_CreateBtn)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  engine::Ref<engine::GameObject> m_Guide_CreateBtn;

  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnGuideFinished(int scene, int step) override;
  void OnDialogueTalkFinished(int scene);
};
