#pragma once
// The tutorial's side of the ports that the page bases, the message box, the shell and the player
// models call: each forwards to the current page's controller (DialogueManager::Instance) and
// answers as "no tutorial" when the page has none.
#include <memory>

#include "player/PlayerContentUiForward.h"
#include "player/PlayerDialoguePort.h"
#include "screens/home/HomeScreensPort.h"
#include "ui/DialoguePort.h"

class DialogueScreenPort : public DialoguePort {
 public:
  bool Exists() override;
  void Init() override;
  void UnInit() override;
  void CustomEvent(std::string_view name, engine::Component* sender) override;
  bool IsShow() override;
  bool IsTalkShow() override;
  void TalkClicked() override;
  void CloseGuide(bool ignoreCallback) override;
  void HideCurrentDialogue() override;
  void ReShowCurrentDialogue(bool isClose, bool ignoreCallback) override;
  void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int step, bool flag) override;
  void ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  std::optional<GuideValues> GetDialogueGuide(int scene, int step) override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  bool CheckClientDialogue(eClientDialogueType type) override;
  void Talk(int scene, engine::GameObject* target, bool blackBackground, bool showNames,
            bool battleTalk, std::function<void(int scene)> finished) override;
  void TalkWait(int scene, std::shared_ptr<WaitEventDelegate> wait, bool blackBackground,
                bool showNames, bool battleTalk) override;
  void Guide(int scene, int step, engine::GameObject* target, bool autoClose) override;
  void GuideWithOffset(int scene, int step, engine::GameObject* target,
                       const engine::Vector3& offset, bool autoClose) override;
  void GuideWithoutButton(int scene, int step, const engine::Vector3& position,
                          std::function<void(int scene, int step)> finished) override;
  bool CheckAllUnlockedPopup(delegatePopupCallback closed) override;
};

class DialoguePlayerPort : public PlayerDialoguePort {
 public:
  bool IsDialogueRunning() override;
  void SetTalkTypingSpeed(int32_t speed) override;
  void CustomEvent(std::string_view name) override;
};

// The home page's tutorial: its script (Dialogue_Main), added to the page when the page's start-up
// asks for it. The home page's other screens keep the port's safe answers here.
class DialogueHomeScreens : public HomeScreensPort {
 public:
  bool CheckAllDialogue() override;
  void CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  bool IsDialogueShowing() override;
  void Guide(int scene, int step, engine::GameObject* target, bool autoClose) override;
  bool CheckAllUnlockedPopup(delegatePopupCallback closed) override;
  void SetupMainDialogue(const std::vector<UIMainContentsIconItem*>& contentIcons) override;
};

// The content models' tutorial steps and content unlocks, on the current page's controller (none:
// nothing happens); the rest goes to the wrapped port.
class DialogueContentUi : public PlayerContentUiForward {
 public:
  using PlayerContentUiForward::PlayerContentUiForward;
  void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int32_t step, bool send) override;
  bool CheckUnLockContent(std::string_view content) override;
};

// The templates of the tutorial's panel and of the ending page.
void RegisterDialogueTemplates();
