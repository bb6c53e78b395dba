#pragma once
// Dialogue_WorldEnding: the ending page's tutorial script (World1_Ending). The page begins, the
// script reports step 1; the answer starts the presentation with the lines of talk 1302, and the
// page's events chain the second picture, talk 1303 and the way home.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/dialogue/DialogueScript.h"

// What the script asks of the ending page.
class WorldEndingHost {
 public:
  virtual ~WorldEndingHost() = default;
  virtual void Setup(std::string_view image_id, std::vector<std::string> text_list) = 0;
  virtual void Setup(std::string_view image_id) = 0;
  virtual void Play() = 0;
  virtual void PlayBackgroundAni() = 0;
  virtual void PlayBackgroundEndAni() = 0;
};

class Dialogue_WorldEnding : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_WorldEnding, DialogueScript)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr int kEndingTextTalk = 1302;
  static constexpr int kEndingTalk = 1303;

  // The page the script drives: the ending page on its object unless set (tests).
  WorldEndingHost* Host();
  void set_Host(WorldEndingHost* host) { mHost = host; }

  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  void OnDialogueTalkFinished(int scene);

  // The dialogue text of each line of the talk, in line order; none without the talk.
  static std::optional<std::vector<std::string>> TalkTexts(int scene);

 private:
  WorldEndingHost* mHost = nullptr;
};
