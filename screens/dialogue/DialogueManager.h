#pragma once
// DialogueManager: the tutorial controller, and the base of every page's tutorial script. A page
// template that has a tutorial carries one component derived from it; the page's controller is
// `Instance`. It decides what is due when the page begins (`CheckAllDialogue`), shows talks and
// guides on the one dialogue panel (UI_Dialogue), reports tutorial steps to the game server and
// offers the skip of a running tutorial. The base decides only whether something is due; the page
// scripts decide what their page shows by overriding the virtual operations.
//
//   if (DialogueManager* dialogue = DialogueManager::Instance())
//   dialogue->CustomEvent("POPUP_X_Begin");
//
// Sections: instance and panel; virtual operations; talks and guides; unlocks and the way home;
// step reports; skip.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "ui/PopupBase.h"

class TalkInfo;
class UI_Dialogue;
class WaitEventDelegate;
struct CS_ClientUnlockContent;
struct C2G_ForceDialogueCustomSetting;
struct G2C_ForcedDialogueCompleteStepAck;
struct G2C_ForceDialogueCustomSettingAck;
enum class eFORCED_DIALOGUE_TYPE : std::int32_t;
enum class eClientDialogueType : std::int32_t;
enum class eClientDialogueFlagV2 : std::int32_t;

class DialogueManager : public engine::Behaviour {
  ENGINE_COMPONENT(DialogueManager, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(mDialogue, mTalkFinishedTarget)

 public:
  using delegateTalkFinished = std::function<void(int finished_scene)>;
  using delegateGuideFinished = std::function<void(int scene, int step)>;
  using delegateCheckTalkCallback = std::function<void(int scene, int step, std::string& talk)>;

  static constexpr int kDefaultTypingSpeed = 15;

  // ---- instance and panel ----------------------------------------------------------------------
  // Set while the player is being sent back to the home page; survives page changes.
  static inline bool mRunForceGoToMain = false;
  // The current page's controller: the one the page registered, else the first found in the
  // scene; null (with a warning) when the page has none.
  static DialogueManager* Instance();
  // The same without the warning, for the callers that ask on every page.
  static DialogueManager* Find();
  // Forgets the cached controller (tests; the page's UnInit does it in the game).
  static void ClearInstance();

  bool IsRunGuide() const { return !mRunGuide.empty(); }
  const std::string& RunGuide() const { return mRunGuide; }
  void set_RunGuide(std::string name) { mRunGuide = std::move(name); }
  int TalkTypingSpeed() const { return mTalkTypingSpeed; }
  void set_TalkTypingSpeed(int speed) { mTalkTypingSpeed = speed; }
  // The dialogue panel, made on first use under the shell's common root.
  UI_Dialogue* GetDialog();
  // The page ends: the panel goes back to the factory and the cached instance is cleared.
  void UnInit();

  // ---- virtual operations, in slot order -------------------------------------------------------
  virtual bool IsRunningSkip() { return false; }
  virtual void Init() { mRunGuide.clear(); }
  virtual bool CheckAllDialogue();
  // A named event from a screen, with the sending component (null when none).
  virtual void CustomEvent(std::string_view /*callScriptName*/, engine::Component* /*script*/) {}
  virtual void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet);
  virtual void G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet);
  virtual void G2C_SkipForceDialogueAckHandler(const G2C_ForceDialogueCustomSettingAck& packet);
  virtual bool CheckClientDialogue(eClientDialogueType client_dialogue);
  virtual bool IsCompleteClientDialogueV2(eClientDialogueFlagV2 flag);
  // Whether the forced tutorial is due; the base shows nothing.
  virtual bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue);
  virtual void OnGuideFinished(int /*scene*/, int /*step*/) {}
  virtual void SkipForceDialogue(eFORCED_DIALOGUE_TYPE dialogue_type);
  // The recorded last step of the running tutorial; 0 when its name is no tutorial type.
  virtual int GetCurrentLastStep();

  void CustomEvent(std::string_view callScriptName) { CustomEvent(callScriptName, nullptr); }

  // ---- talks and guides ------------------------------------------------------------------------
  void Talk(int talk_scene_number, engine::GameObject* target, bool useBlackBG, bool useName,
            bool is_battle_talk, const TalkInfo* custom_talk_info,
            delegateTalkFinished talk_finished_callback,
            delegateCheckTalkCallback check_talk_callback);
  void Talk(int talk_scene_number, engine::GameObject* target, bool useBlackBG = true,
            bool useName = true, bool is_battle_talk = false,
            delegateCheckTalkCallback check_talk_callback = nullptr);
  void Talk(const TalkInfo& custom_talk_info, engine::GameObject* target,
            delegateTalkFinished callback, bool useBlackBG = true, bool useName = true,
            bool is_battle_talk = false, delegateCheckTalkCallback check_talk_callback = nullptr);
  // Holds the wait (if given) until the talk ends: the battle's routines wait on it.
  void TalkWait(int talk_scene_number, std::shared_ptr<WaitEventDelegate> wait,
                bool useBlackBG = true, bool useName = true, bool is_battle_talk = false);
  // The controller's own finish handler: the target hears OnDialogueTalkFinished, the wait is let
  // go.
  void OnTalkFinished(int finished_talk_scene);
  // Lets go of the wait TalkWait holds, if any (the talk closed, with or without its callback).
  void ReleaseTalkWait();
  // The wait held by TalkWait, if any.
  const std::shared_ptr<WaitEventDelegate>& HeldTalkWait() const { return mTalkWait; }

  void Guide(int scene, int step, engine::GameObject* guide_object, bool auto_close);
  void Guide(int scene, int step, engine::GameObject* guide_object,
             const engine::Vector3& added_postion, bool auto_close);
  void Guide(int scene, int step, engine::GameObject* guide_object, engine::GameObject* lock_except,
             const engine::Vector3& added_postion, bool auto_close);
  void GuideWithoutButton(int scene, int step, const engine::Vector3& world_position,
                          delegateGuideFinished callback);
  void CloseGuide();
  // The panel exists and its guide or talk is showing.
  bool IsShow() const;

  // ---- unlocks and the way home ----------------------------------------------------------------
  bool CheckAllUnlockedPopup(delegatePopupCallback closed_callback);
  bool CheckUnlockedPopup(std::string content, bool show_unlock_popup,
                          delegatePopupCallback closed_callback);
  bool CheckUnLockContent(const CS_ClientUnlockContent* lock_content);
  bool CheckUnLockContent(std::string_view content_name);
  bool CheckGoToMain();
  void SetForceGotoMainPage();
  bool NeedForceEnterDungeon() const;

  // ---- step reports ----------------------------------------------------------------------------
  void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int step, bool receive_packet);
  void SetForcedDialogueStepWithSkip(eFORCED_DIALOGUE_TYPE type, int step);
  void ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE dialogue);
  void SendForceDialogueCustomSetting(const C2G_ForceDialogueCustomSetting& packet);

  // ---- skip ------------------------------------------------------------------------------------
  bool EnableSkipButton();
  void SkipButtonClick();
  void OnSkipPopupMessage(int btnid, const ValueArray& parms);
  // The type whose value name equals dialogue exactly; None when no type has that name.
  static eFORCED_DIALOGUE_TYPE GetConvertForcedDialogue(std::string_view dialogue);
  // The step whose "TutorialSkip_{name}_{step}" key exists, from the start step down; the start
  // step when none exists.
  static int SkipTextStep(std::string_view runGuide, int startStep);

 protected:
  void Awake() override;
  void OnDestroy() override;

  std::string mRunGuide;

 private:
  engine::Ref<UI_Dialogue> mDialogue;
  engine::Ref<engine::GameObject> mTalkFinishedTarget;
  std::shared_ptr<WaitEventDelegate> mTalkWait;
  int mTalkTypingSpeed = kDefaultTypingSpeed;
};
