#pragma once
// DialoguePort: the page's tutorial script (DialogueManager of the dialogue subsystem), as the page
// base, the message box and the application shell reach it. Without it there is no dialogue
// manager on any page and no dialogue shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/core/ServicePort.h"
#include "framework/core/WaitEventDelegate.h"
#include "ui/PopupProperty.h"

namespace engine {
class Component;
class GameObject;
struct Vector3;
}  // namespace engine

enum class eFORCED_DIALOGUE_TYPE : std::int32_t;
enum class eClientDialogueType : std::int32_t;

class DialoguePort : public ServicePort<DialoguePort> {
 public:
  // Whether the current page has a dialogue manager.
  virtual bool Exists() { return false; }
  virtual void Init() {}
  // Releases the dialogue panel and forgets the page's manager.
  virtual void UnInit() {}
  // A named event for the page's tutorial script ("POPUP_Message_Begin").
  virtual void CustomEvent(std::string_view /*name*/, engine::Component* /*sender*/) {}

  // A tutorial dialogue is on screen, and whether its talk box shows.
  virtual bool IsShow() { return false; }
  virtual bool IsTalkShow() { return false; }
  // The talk advances as if tapped.
  virtual void TalkClicked() {}
  virtual void CloseGuide(bool /*ignoreCallback*/) {}
  virtual void HideCurrentDialogue() {}
  virtual void ReShowCurrentDialogue(bool /*isClose*/, bool /*ignoreCallback*/) {}
  virtual void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE /*type*/, int /*step*/, bool /*flag*/) {}
  virtual void ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE /*type*/) {}

  // ---- the tutorials that screens start (the result panels' ladder)
  // A guide row's two values (DialogueGuideInfo.GuideValue, GuideValue2), whose meaning the scene
  // defines; none without the row.
  struct GuideValues {
    int GuideValue = 0;
    int GuideValue2 = 0;
  };
  virtual std::optional<GuideValues> GetDialogueGuide(int /*scene*/, int /*step*/) {
    return std::nullopt;
  }
  // The tutorial is needed and its content unlocked.
  virtual bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE /*type*/) { return false; }
  // A client-only dialogue is still due in the save data.
  virtual bool CheckClientDialogue(eClientDialogueType /*type*/) { return false; }
  // A talk of that scene about the target; finished runs with the scene when it ends.
  virtual void Talk(int /*scene*/, engine::GameObject* /*target*/, bool /*blackBackground*/,
                    bool /*showNames*/, bool /*battleTalk*/,
                    std::function<void(int scene)> /*finished*/) {}
  // A talk that holds the wait (one count, no time-out) until it ends.
  virtual void TalkWait(int scene, std::shared_ptr<WaitEventDelegate> wait, bool blackBackground,
                        bool showNames, bool battleTalk) {
    if (wait) {
      wait->IgnoreWaitingTimeout = true;
      wait->IncrementWaitCount();
    }
    Talk(scene, nullptr, blackBackground, showNames, battleTalk, [wait](int) {
      if (!wait) return;
      wait->IgnoreWaitingTimeout = false;
      wait->DecrementWaitCount();
    });
  }
  virtual void Guide(int /*scene*/, int /*step*/, engine::GameObject* /*target*/,
                     bool /*autoClose*/) {}
  // The same, its pointer moved by offset from the target.
  virtual void GuideWithOffset(int scene, int step, engine::GameObject* target,
                               const engine::Vector3& /*offset*/, bool autoClose) {
    Guide(scene, step, target, autoClose);
  }
  // A guide without a button, pointing at a world position; finished gets (scene, step).
  virtual void GuideWithoutButton(int /*scene*/, int /*step*/, const engine::Vector3& /*position*/,
                                  std::function<void(int scene, int step)> /*finished*/) {}
  // Opens the first pending content-unlocked popup with the callback as its close; false when none.
  virtual bool CheckAllUnlockedPopup(delegatePopupCallback /*closed*/) { return false; }
};
