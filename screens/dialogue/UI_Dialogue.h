#pragma once
// UI_Dialogue: the one dialogue panel of the tutorial, made from the template "UI_Dialogue" by the
// page's controller and kept under the shell's common root. It hosts the talk view (UITalk), the
// guide pointer (UIGuide), the skip and account-migration buttons and the finish callbacks of the
// current talk and guide, which are cleared before they are called (so a callback may start the
// next one). It hides the current dialogue for a confirmation box and shows it again.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "screens/dialogue/DialogueManager.h"
#include "ui/UIBase.h"

class TalkInfo;
class UIGuide;
class UITalk;
class UITable;
class UIWidget;

class UI_Dialogue : public UIBase {
  ENGINE_COMPONENT(UI_Dialogue, UIBase)
  ENGINE_OPTIONAL_REFS(m_OptionButtonTable, m_Talk, m_Guide, m_AccountMigrationBtn, m_SkipBtn,
                       mDialogueManager, tmp_except_object, tmp_callback_object)
  ENGINE_METHODS(OnSkipClick, OnAccountMigrationClicked)

 public:
  static constexpr const char* kTemplateName = "UI_Dialogue";
  // Observers of what the panel begins to show (the client prints them); empty: nobody listens.
  static inline std::function<void(int scene)> onTalkBegin;
  static inline std::function<void(int scene, int step)> onGuideBegin;

  engine::Ref<engine::GameObject> m_OptionButtonTable;
  engine::Ref<UITalk> m_Talk;
  engine::Ref<UIGuide> m_Guide;
  engine::Ref<engine::GameObject> m_AccountMigrationBtn;
  engine::Ref<engine::GameObject> m_SkipBtn;

  void Init() override;
  void Uninit() override;
  bool DestroyWhenRelease() override { return false; }
  void SetShow(bool bShow) override;

  void ShowAccountMigration(bool bShow);
  void ShowSkipButton(bool is_show);
  bool IsSkipButtonShown() const;
  void SetupDialogueManager(DialogueManager* dialogue_manager) {
    mDialogueManager = dialogue_manager;
  }
  DialogueManager* Manager() const { return mDialogueManager.get(); }

  void ShowTalk(int scene_number, DialogueManager::delegateTalkFinished callback, bool useBlackBG,
                bool useName, bool is_battle_talk, const TalkInfo* custom_talk_info,
                DialogueManager::delegateCheckTalkCallback check_talk_callback);
  // Called by the talk view when its talk ends.
  void OnTalkFinished(int finished_scene);
  void ShowGuide(int scene, int step, engine::GameObject* guide_object,
                 engine::GameObject* lock_except, bool auto_close,
                 const engine::Vector3& added_position,
                 DialogueManager::delegateGuideFinished callback);
  void ShowGuideWithoutButton(int scene, int step, const engine::Vector3& base_position,
                              DialogueManager::delegateGuideFinished callback);
  // Called by the guide view when its guide ends.
  void OnGuideFinished(int scene, int step);
  void CloseGuide(bool ignore_callback);
  void HideCurrentDialogue();
  void ReShowCurrentDialogue(bool is_close, bool ignore_callback);
  bool IsGuideShow() const;
  bool IsTalkShow() const;

  void OnSkipClick();
  void OnAccountMigrationClicked();

 private:
  void OptionButtonTableRePosition();

  DialogueManager::delegateTalkFinished mOnTalkFinishedCallback;
  DialogueManager::delegateGuideFinished mOnGuideFinished;
  engine::Ref<DialogueManager> mDialogueManager;
  bool tmp_skipShow = false;
  bool tmp_guideShow = false;
  bool tmp_talkShow = false;
  engine::Ref<engine::GameObject> tmp_except_object;
  engine::Ref<engine::GameObject> tmp_callback_object;
};

// Registers the template "UI_Dialogue" (the panel with its talk view and guide pointer).
void RegisterUI_DialogueTemplate();
