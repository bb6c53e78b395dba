#pragma once
// DialogueScript: the base of the tutorial scripts that sit on pages other than the home page. A
// script decides, from the page it is on and the player's recorded steps, which talk, guide or step
// report comes next; everything it does to the world goes through its context, so the decisions can
// be checked without the panel, the network or the page (tests install a recording context).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/tasks/Task.h"
#include "screens/dialogue/DialogueManager.h"

class DialogueGuideInfo;
struct CS_RewardApplyData;
struct CS_RewardData;
enum class eGameConfigFlag : std::int32_t;

// What a script reads of and does to the world. The default is the live controller and player.
class DialogueScriptContext {
 public:
  virtual ~DialogueScriptContext() = default;
  // The shared live context.
  static DialogueScriptContext& Live();

  virtual std::string CurrentPageName();
  // The controller's own due rule for the type (DialogueManager::CheckForcedDialogue).
  virtual bool IsDue(DialogueManager& self, eFORCED_DIALOGUE_TYPE type);
  virtual bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type);
  virtual int LastStep(eFORCED_DIALOGUE_TYPE type);
  virtual const DialogueGuideInfo* GuideRow(int scene, int step);
  virtual bool IsClientDialogueDone(eClientDialogueFlagV2 flag);
  virtual void CompleteClientDialogue(eClientDialogueFlagV2 flag);

  // A talk with a black background; its end is sent to the target.
  virtual void Talk(DialogueManager& self, int scene, engine::GameObject* target);
  // An auto-closing guide; a null target shows nothing (the controller warns).
  virtual void Guide(DialogueManager& self, int scene, int step, engine::GameObject* target);
  // A guide without a button at a world position; its end reaches the script's OnGuideFinished.
  virtual void GuideWithoutButton(DialogueManager& self, int scene, int step,
                                  const engine::Vector3& position);
  virtual void Report(DialogueManager& self, eFORCED_DIALOGUE_TYPE type, int step, bool wait);
  virtual void ReportWithSkip(DialogueManager& self, eFORCED_DIALOGUE_TYPE type, int step);
  virtual void Complete(DialogueManager& self, eFORCED_DIALOGUE_TYPE type);
  virtual void SendCustomSetting(DialogueManager& self,
                                 const C2G_ForceDialogueCustomSetting& packet);
  virtual bool GameConfigFlag(eGameConfigFlag flag);
  // The presentation of rewards (reward effect UI_GetItem), for the caller to step to its end.
  virtual engine::Task PresentRewards(std::vector<CS_RewardData> rewards,
                                      std::optional<CS_RewardApplyData> delta);
  virtual void GoHome(DialogueManager& self);
  virtual void LoadPage(std::string_view page);
  virtual void LockInput();
  // For a lock over an animation that must not fail on a lost connection.
  virtual void LockInputWithoutNetworkCheck();
  virtual void UnlockInput();
  virtual void CloseAllPopups();
  // An attribution event with the account's player index.
  virtual void TrackingEvent(const std::string& token, const std::string& event);
};

class DialogueScript : public DialogueManager {
  ENGINE_COMPONENT(DialogueScript, DialogueManager)

 public:
  DialogueScriptContext& Context() const {
    return mContext != nullptr ? *mContext : DialogueScriptContext::Live();
  }
  // Tests only; null goes back to the live context.
  void set_Context(DialogueScriptContext* context) { mContext = context; }

 protected:
  bool OnPage(std::string_view page) const { return Context().CurrentPageName() == page; }
  // The type is due on that page: the page check first, then the controller's rule.
  bool DueOn(std::string_view page, eFORCED_DIALOGUE_TYPE type);
  int LastStep(eFORCED_DIALOGUE_TYPE type) const { return Context().LastStep(type); }
  const DialogueGuideInfo* Row(int scene, int step) const {
    return Context().GuideRow(scene, step);
  }
  void TalkOn(int scene) { Context().Talk(*this, scene, &gameObject()); }
  void GuideOn(int scene, int step, engine::GameObject* target) {
    Context().Guide(*this, scene, step, target);
  }
  void GuideAt(int scene, int step, engine::GameObject* target);
  void Report(eFORCED_DIALOGUE_TYPE type, int step, bool wait = true) {
    Context().Report(*this, type, step, wait);
  }
  void ReportWithSkip(eFORCED_DIALOGUE_TYPE type, int step) {
    Context().ReportWithSkip(*this, type, step);
  }
  void Complete(eFORCED_DIALOGUE_TYPE type) { Context().Complete(*this, type); }
  void GoHome() { Context().GoHome(*this); }
  // mRunGuide names the type (its value name).
  void RunGuideFor(eFORCED_DIALOGUE_TYPE type);
  bool Running(eFORCED_DIALOGUE_TYPE type) const;

 private:
  DialogueScriptContext* mContext = nullptr;
};
