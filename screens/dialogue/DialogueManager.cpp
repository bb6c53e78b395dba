/*
 * Decides which tutorial is due on the current page, shows talks and guides on one panel made on
 * demand, and reports tutorial steps to the server. CheckAllDialogue asks the forced tutorials
 * first, then the locked contents, then the way home, and stops at the first that is due. The Talk
 * and Guide overloads end in one full form each, which closes the chat window, gets the panel and
 * hands it a finish callback. Callbacks that lead back here hold a Ref and test it, because the
 * controller may be gone when a talk, popup or request ends. Awaited reports lock input before
 * sending, and the answer or a failed send unlocks it. mRunGuide names the running tutorial and
 * steers the skip button.
 */
#include "screens/dialogue/DialogueManager.h"

#include <algorithm>

#include "app/GameMain.h"
#include "app/ShellChatPort.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "data/DialogueGuideInfoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/core/WaitEventDelegate.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/dialogue/UITalk.h"
#include "screens/dialogue/UI_Dialogue.h"
#include "screens/home/POPUP_UnlockContents.h"
#include "ui/POPUP_Message.h"
#include "ui/PageBase.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"

namespace {

// Cache of the page's controller. Awake sets it, Find fills it from the scene when it is empty,
// and OnDestroy, UnInit and ClearInstance empty it.
engine::Ref<DialogueManager> s_instance;

// The controller's guide for the way home stands over the menu bar's back button.
constexpr int kGoToMainScene = 1;
constexpr int kGoToMainStep = 1;
// Guide table scenes whose step 1 row names the dungeon that the World1_Ending and
// World1_Story_1_Guide rules compare with.
constexpr int kWorldEndingScene = 1301;
constexpr int kWorldStoryScene = 10061;

// The conversion gives None for an unknown name as well, so whatever passes here is a real type.
// "GachaGuide" passes, "gachaguide" does not.
bool IsTypeName(std::string_view name) {
  return name != "None" &&
         DialogueManager::GetConvertForcedDialogue(name) != eFORCED_DIALOGUE_TYPE::None;
}

// Must be matched by one UnlockInput on every way out of a request. Without a GameMain both do
// nothing, so a request can still be sent.
void LockInputWhileConnected() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

void UnlockInput() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// A talk or a guide first closes the chat window when it shows, at once and at its depth.
void CloseChatWindow() {
  ShellChatPort& chat = ShellChatPort::Get();
  if (chat.IsChattingShow()) chat.ChattingOpen(false, true, 0);
}

}  // namespace

// ---- instance and panel ------------------------------------------------------------------------

DialogueManager* DialogueManager::Find() {
  // The scene is searched only while nothing is cached. A miss is not remembered, so the next call
  // searches again.
  if (s_instance) return s_instance.get();
  if (DialogueManager* found = engine::FindObjectOfType<DialogueManager>()) {
    s_instance = found;
    return found;
  }
  return nullptr;
}

// The warning does not replace the null result; callers still have to test it.
DialogueManager* DialogueManager::Instance() {
  DialogueManager* found = Find();
  if (found == nullptr) engine::Log::Warning("DialogueManager instancing failed!");
  return found;
}

void DialogueManager::ClearInstance() {
  s_instance = nullptr;
}

void DialogueManager::Awake() {
  // The page that carries a script registers it; only one controller is current.
  s_instance = this;
}

void DialogueManager::OnDestroy() {
  // Another controller may have registered since. Clearing without this comparison would drop the
  // current page's controller when an older one is destroyed.
  if (s_instance.get() == this) s_instance = nullptr;
}

// Returns null without a PrefabManager or when the panel cannot be had. Nothing is cached then, so
// the next call tries again, and every caller has to test the result.
UI_Dialogue* DialogueManager::GetDialog() {
  if (mDialogue) return mDialogue.get();
  PrefabManager* prefabs = PrefabManager::Instance();
  GameMain* main = GameMain::Instance();
  if (prefabs == nullptr) return nullptr;
  // Without a GameMain the panel is still requested, with a null root.
  engine::GameObject* root = main != nullptr ? main->m_CommonRoot.get() : nullptr;
  UI_Dialogue* panel = prefabs->GetUI<UI_Dialogue>(UI_Dialogue::kTemplateName, root);
  if (panel == nullptr) return nullptr;
  // The panel gets its controller before anyone can show something on it. Later calls take the
  // early return at the top, so this runs once for each panel fetched.
  panel->SetupDialogueManager(this);
  mDialogue = panel;
  return panel;
}

void DialogueManager::UnInit() {
  // Tests the member and not GetDialog, which would make a panel just to give it back.
  if (mDialogue) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mDialogue.get());
  }
  mDialogue = nullptr;
  mRunGuide.clear();
  // The same guard as in OnDestroy: a controller registered in the meantime stays current.
  if (s_instance.get() == this) s_instance = nullptr;
}

// ---- virtual operations ------------------------------------------------------------------------

bool DialogueManager::CheckAllDialogue() {
  // The order is the priority. When BasicGuide and GachaGuide are both due, GachaGuide is not even
  // asked. The call is virtual, so the page script's own rule answers and may start its tutorial
  // while doing so.
  for (const eFORCED_DIALOGUE_TYPE type :
       {eFORCED_DIALOGUE_TYPE::BasicGuide, eFORCED_DIALOGUE_TYPE::GachaGuide,
        eFORCED_DIALOGUE_TYPE::Achievement, eFORCED_DIALOGUE_TYPE::World1_Ending,
        eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide}) {
    if (CheckForcedDialogue(type)) return true;
  }
  // Only a login without the list skips the unlock and way-home checks; an empty list does not.
  if (!PlayerData::Instance().HasLockedContentList()) return false;
  // The loop walks its own copy, so the entries and the pointers handed on below stay valid even
  // if a check changes the player's list.
  const std::vector<CS_ClientUnlockContent> locked = PlayerData::Instance().LockedContentList();
  for (const CS_ClientUnlockContent& entry : locked) {
    if (CheckUnLockContent(&entry)) return true;
  }
  // This is more than a question: it shows the guide to the back button or, on the home page,
  // clears the flag.
  return CheckGoToMain();
}

void DialogueManager::G2C_ForcedDialogueCompleteStepAckHandler(
    const G2C_ForcedDialogueCompleteStepAck&) {
  // Ends the lock taken by SetForcedDialogueStep. The answer path unlocks nowhere else while the
  // controller lives, so an override has to unlock too or call this one.
  UnlockInput();
}

void DialogueManager::G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
    const G2C_ForcedDialogueCompleteStepAck&) {
  // Has its own slot although the message type is the same, so that a page script can tell the
  // answer to a skip from that to an ordinary step.
  UnlockInput();
}

void DialogueManager::G2C_SkipForceDialogueAckHandler(const G2C_ForceDialogueCustomSettingAck&) {
  // Reached from SendForceDialogueCustomSetting. SkipForceDialogue does not lead here, because it
  // sends its step without waiting for an answer.
  UnlockInput();
}

bool DialogueManager::CheckClientDialogue(eClientDialogueType client_dialogue) {
  // An entry in the save means the dialogue is still to be shown. CheckUnlockedPopup adds such
  // entries when it opens a popup.
  return SaveData::Instance().ExistClientDialogue(client_dialogue);
}

bool DialogueManager::IsCompleteClientDialogueV2(eClientDialogueFlagV2 flag) {
  // The sense is opposite to CheckClientDialogue: here a set flag means done, and
  // CheckUnLockContent takes a missing flag as due.
  return SaveData::Instance().ClientDialogueFlagV2_Has(flag);
}

// Two gates: the player data must still need the type, and then the type's own condition must
// hold. With last step 0 of 3, GachaGuide is due, but not for an account of level 10 while
// GachaShop is locked until level 20.
bool DialogueManager::CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) {
  const PlayerData& player = PlayerData::Instance();
  const int value = static_cast<int>(forced_dialogue);
  // The range is tested before the player data is asked, so NeedForcedDialogue sees only numbers
  // from 1 to 17.
  if (value < 1 || value > 17 || !player.NeedForcedDialogue(forced_dialogue)) return false;
  const auto open = [&](std::string_view content) { return !player.IsLockedContent(content); };
  using T = eFORCED_DIALOGUE_TYPE;
  switch (forced_dialogue) {
    // These wait for no content: being needed is enough, even while GachaShop is locked.
    case T::BasicGuide:
    case T::EventDailyMission:
      return true;
    case T::GachaGuide:
      return open("GachaShop");
    case T::EquipmentUpgradeGuide:
      return open("EquipmentUpgrade");
    case T::EquipmentGuide:
      return open("Equipment");
    case T::SoulTower:
      return open("SoulTower");
    case T::PvP_Duel:
      return open("PvP_Duel");
    case T::Raid:
      // The content's name differs from the type's here. Asking for "Raid" would look up another
      // name and miss the lock.
      return open("Raid_1");
    case T::PvP_Arena:
      return open("PvP_Arena");
    case T::CardPieceGuide:
      return open("CardPiece");
    case T::Guild:
      return open("Guild");
    case T::TrainingCenter:
      return open("TrainingCenter");
    case T::Dispatch:
      return open("Dispatch");
    case T::Achievement:
    case T::HeavenialOpenGuide:
      // These do not begin on their own at page begin. Some step must already be recorded: last
      // step 0 gives false, 1 gives true.
      return player.GetForcedDialogueLastStep(forced_dialogue) >= 1;
    case T::World1_Ending: {
      // Due only while the last completed world dungeon is the one the row names. Once another one
      // takes its place the rule no longer holds, and without the row it never does.
      const DialogueGuideInfo* row =
          DialogueGuideInfoManager::Instance().GetDialogueGuide(kWorldEndingScene, 1);
      return row != nullptr &&
             row->GuideValue == PlayerDungeonData::Instance().WorldDungeonLastCompleteIDN;
    }
    case T::World1_Story_1_Guide: {
      const DialogueGuideInfo* row =
          DialogueGuideInfoManager::Instance().GetDialogueGuide(kWorldStoryScene, 1);
      if (row == nullptr) return false;
      // This guide belongs inside a running battle. The null test comes first because the mode,
      // dungeon and stage tests read through the pointer; the stage numbers are compared as 8-bit
      // values.
      const BattleData& battle = BattleData::Instance();
      return battle.mBattle != nullptr &&
             battle.mBattle->mBattleMode == eBattleMode::WorldDungeon &&
             battle.mBattle->DungeonIDN == row->GuideValue &&
             static_cast<uint8_t>(battle.mBattle->DungeonStageIdx) ==
                 static_cast<uint8_t>(row->GuideValue2);
    }
    // Numbers in range without a rule above are not due in the base. A page script that wants one
    // has to override this method.
    default:
      return false;
  }
}

void DialogueManager::SkipForceDialogue(eFORCED_DIALOGUE_TYPE dialogue_type) {
  // To skip is to report the type's configured complete step. The method is virtual, so a page
  // script can add its own work to a skip.
  ForceCompleteForcedDialogue(dialogue_type);
}

int DialogueManager::GetCurrentLastStep() {
  // The result 0 also stands for a tutorial with no recorded step, so it does not tell a caller
  // whether a tutorial is running.
  if (!IsTypeName(mRunGuide)) return 0;
  return PlayerData::Instance().GetForcedDialogueLastStep(mRunGuide);
}

// ---- talks and guides --------------------------------------------------------------------------

void DialogueManager::Talk(int talk_scene_number, engine::GameObject* target, bool useBlackBG,
                           bool useName, bool is_battle_talk, const TalkInfo* custom_talk_info,
                           delegateTalkFinished talk_finished_callback,
                           delegateCheckTalkCallback check_talk_callback) {
  CloseChatWindow();
  // Overwritten by each talk, even with null, so a target left over from a talk that never called
  // back cannot receive this talk's end.
  mTalkFinishedTarget = target;
  UI_Dialogue* panel = GetDialog();
  if (panel == nullptr) return;
  // OnTalkFinished is only the default. A caller's own callback replaces it, and then neither the
  // target's message nor the release in OnTalkFinished happens unless that callback sees to it.
  if (!talk_finished_callback) {
    engine::Ref<DialogueManager> self(this);
    talk_finished_callback = [self](int scene) {
      if (self) self->OnTalkFinished(scene);
    };
  }
  panel->ShowTalk(talk_scene_number, std::move(talk_finished_callback), useBlackBG, useName,
                  is_battle_talk, custom_talk_info, std::move(check_talk_callback));
}

void DialogueManager::Talk(int talk_scene_number, engine::GameObject* target, bool useBlackBG,
                           bool useName, bool is_battle_talk,
                           delegateCheckTalkCallback check_talk_callback) {
  // The nulls stand for no custom talk and no finish callback, so this form ends through
  // OnTalkFinished and the target is told.
  Talk(talk_scene_number, target, useBlackBG, useName, is_battle_talk, nullptr, nullptr,
       std::move(check_talk_callback));
}

void DialogueManager::Talk(const TalkInfo& custom_talk_info, engine::GameObject* target,
                           delegateTalkFinished callback, bool useBlackBG, bool useName,
                           bool is_battle_talk, delegateCheckTalkCallback check_talk_callback) {
  // Only the address of the custom talk is passed on, so the object must live at least through
  // this call.
  Talk(0, target, useBlackBG, useName, is_battle_talk, &custom_talk_info, std::move(callback),
       std::move(check_talk_callback));
}

void DialogueManager::TalkWait(int talk_scene_number, std::shared_ptr<WaitEventDelegate> wait,
                               bool useBlackBG, bool useName, bool is_battle_talk) {
  CloseChatWindow();
  mTalkFinishedTarget = nullptr;
  // A wait still held from an earlier talk is let go first. Overwriting it would leave its count
  // raised, and whoever waits on it would stay stuck.
  ReleaseTalkWait();
  mTalkWait = std::move(wait);
  if (mTalkWait) {
    // The player decides how long a talk lasts, so the timeout is switched off while it runs.
    // ReleaseTalkWait undoes both settings: the flag goes back and the count drops by the one
    // added here.
    mTalkWait->IgnoreWaitingTimeout = true;
    mTalkWait->IncrementWaitCount();
  }
  // The wait must be stored before this call. A scene that the table lacks ends at once, and
  // OnTalkFinished then has to find the wait to release it.
  Talk(talk_scene_number, nullptr, useBlackBG, useName, is_battle_talk, nullptr, nullptr, nullptr);
  // Without a panel no talk shows, and none will end to let the wait go.
  if (!mDialogue) ReleaseTalkWait();
}

void DialogueManager::OnTalkFinished(int finished_talk_scene) {
  if (mTalkFinishedTarget) {
    // The member is cleared before the message goes out, because the receiver may start another
    // talk and set a new target. Clearing it afterwards would erase that one.
    engine::Ref<engine::GameObject> target = mTalkFinishedTarget;
    mTalkFinishedTarget = nullptr;
    target->SendMessage("OnDialogueTalkFinished", engine::MessageArg(finished_talk_scene));
  }
  // Runs without a target too, since TalkWait passes null for it.
  ReleaseTalkWait();
}

void DialogueManager::ReleaseTalkWait() {
  if (!mTalkWait) return;
  // The member is emptied before the count drops, so a call that comes back here meanwhile finds
  // nothing held and the count falls only once.
  std::shared_ptr<WaitEventDelegate> wait = std::move(mTalkWait);
  mTalkWait = nullptr;
  wait->IgnoreWaitingTimeout = false;
  wait->DecrementWaitCount();
}

void DialogueManager::Guide(int scene, int step, engine::GameObject* guide_object,
                            bool auto_close) {
  // The shorter forms differ only in what they fill in: no lock exception in both, and here a
  // default offset as well.
  Guide(scene, step, guide_object, nullptr, engine::Vector3(), auto_close);
}

void DialogueManager::Guide(int scene, int step, engine::GameObject* guide_object,
                            const engine::Vector3& added_postion, bool auto_close) {
  Guide(scene, step, guide_object, nullptr, added_postion, auto_close);
}

void DialogueManager::Guide(int scene, int step, engine::GameObject* guide_object,
                            engine::GameObject* lock_except, const engine::Vector3& added_postion,
                            bool auto_close) {
  CloseChatWindow();
  UI_Dialogue* panel = GetDialog();
  if (panel == nullptr) return;
  engine::Ref<DialogueManager> self(this);
  // The end is sent to the virtual OnGuideFinished, which is how a page script learns that its
  // guide was answered. The panel takes auto_close before the offset, the reverse of this method's
  // order.
  panel->ShowGuide(scene, step, guide_object, lock_except, auto_close, added_postion,
                   [self](int s, int t) {
                     if (self) self->OnGuideFinished(s, t);
                   });
}

void DialogueManager::GuideWithoutButton(int scene, int step, const engine::Vector3& world_position,
                                         delegateGuideFinished callback) {
  CloseChatWindow();
  // Unlike Guide, the end goes straight to the caller's callback and OnGuideFinished is not told.
  // Without a panel the callback is dropped uncalled.
  if (UI_Dialogue* panel = GetDialog())
    panel->ShowGuideWithoutButton(scene, step, world_position, std::move(callback));
}

void DialogueManager::CloseGuide() {
  // Works on the member, so closing never makes a panel; the same holds for IsShow.
  if (mDialogue) mDialogue->CloseGuide(false);
}

bool DialogueManager::IsShow() const {
  return mDialogue && (mDialogue->IsGuideShow() || mDialogue->IsTalkShow());
}

// ---- unlocks and the way home ------------------------------------------------------------------

bool DialogueManager::CheckAllUnlockedPopup(delegatePopupCallback closed_callback) {
  PopupManager* popups = PopupManager::Instance();
  // While an unlock popup is open nothing is looked at, and the pending entries stay in the save
  // for a later call.
  if (popups != nullptr && popups->IsAlreadyOpen(POPUP_UnlockContents::kPopupName)) return false;
  // A copy, because CheckUnlockedPopup removes entries from the save while this loop runs.
  const std::vector<SaveUserData::UnlockedPopupSavedData> pending =
      SaveData::Instance().UnlockedPopupList();
  for (const SaveUserData::UnlockedPopupSavedData& entry : pending) {
    // The callback is copied for each entry. Moving it would leave it empty for the next one when
    // an entry opens no popup.
    if (CheckUnlockedPopup(entry.content, entry.show_unlock_popup, closed_callback)) return true;
  }
  return false;
}

bool DialogueManager::CheckUnlockedPopup(std::string content, bool show_unlock_popup,
                                         delegatePopupCallback closed_callback) {
  SaveUserData& save = SaveData::Instance();
  if (!save.IsUnlockedPopup(content)) return false;
  const CS_ClientUnlockContent* locked = PlayerData::Instance().GetLockedContent(content);
  // An entry that is not to be shown, or whose content is not in the player's list, is dropped
  // without a popup, so it does not come up again at every check.
  if (!show_unlock_popup || locked == nullptr) {
    save.RemoveUnlockedPopup(content);
    return false;
  }
  POPUP_UnlockContents::OpenPopup(*locked, std::move(closed_callback));
  // Some content names are client dialogue names too, such as ItemShop. Opening the popup also
  // records that dialogue, which CheckClientDialogue then reports as present. Other names parse to
  // nothing and add no entry.
  if (const std::optional<eClientDialogueType> client =
          KVL::EnumText::Parse<eClientDialogueType>(content, false);
      client && *client != eClientDialogueType::None && content != "None") {
    save.AddClientDialogue(*client, true);
  }
  // Removed once the popup has been opened, so the same unlock is announced a single time.
  save.RemoveUnlockedPopup(content);
  return true;
}

bool DialogueManager::CheckUnLockContent(const CS_ClientUnlockContent* lock_content) {
  // An unlisted name ends here as well, because the overload that takes a name passes on the null
  // it gets from GetLockedContent.
  if (lock_content == nullptr || lock_content->unlock_content.empty()) return false;
  const std::string& name = lock_content->unlock_content;
  const int level = PlayerData::Instance().AccountLevel();
  using T = eFORCED_DIALOGUE_TYPE;
  struct Forced {
    std::string_view content;
    T type;
  };
  // Ties each content to the tutorial that teaches it. Names are compared whole, so "Equipment"
  // and "EquipmentUpgrade" do not catch each other. The names match those in CheckForcedDialogue,
  // and a new pair has to be added in both places.
  static constexpr Forced kForced[] = {{"GachaShop", T::GachaGuide},
                                       {"EquipmentUpgrade", T::EquipmentUpgradeGuide},
                                       {"Equipment", T::EquipmentGuide},
                                       {"SoulTower", T::SoulTower},
                                       {"PvP_Duel", T::PvP_Duel},
                                       {"Raid_1", T::Raid},
                                       {"PvP_Arena", T::PvP_Arena},
                                       {"CardPiece", T::CardPieceGuide},
                                       {"Guild", T::Guild},
                                       {"TrainingCenter", T::TrainingCenter},
                                       {"Dispatch", T::Dispatch}};
  bool due = false;
  if (const auto* forced = std::find_if(std::begin(kForced), std::end(kForced),
                                        [&](const Forced& f) { return f.content == name; });
      forced != std::end(kForced)) {
    // A virtual call, so a page script's override answers. The base rule tests the lock again:
    // being in the list does not make a content due.
    due = CheckForcedDialogue(forced->type);
  } else if (name == "ItemShop") {
    // This content and AutoBattle have no level test here; the client dialogue alone decides.
    due = CheckClientDialogue(eClientDialogueType::ItemShop);
  } else if (name == "AutoBattle") {
    due = CheckClientDialogue(eClientDialogueType::AutoBattle);
  } else if (name == "SpecialDungeon") {
    // The level is tested first. An account of level 10 fails against an unlock level of 20, and
    // CheckClientDialogue is not asked; against level 5 it is.
    due = level >= lock_content->unlocked_level &&
          CheckClientDialogue(eClientDialogueType::SpecialDungeon);
  } else if (name == "PvP_ArenaLab") {
    // The flag is read from the save directly, here and for PvP_Duel2, so overriding
    // IsCompleteClientDialogueV2 does not change the outcome.
    due = level >= lock_content->unlocked_level &&
          !SaveData::Instance().ClientDialogueFlagV2_Has(eClientDialogueFlagV2::ArenaLabIntroduce);
  } else if (name == "PvP_Duel2") {
    due = level >= lock_content->unlocked_level &&
          !SaveData::Instance().ClientDialogueFlagV2_Has(eClientDialogueFlagV2::Duel2Introduce);
  } else {
    return false;
  }
  if (!due) return false;
  // The tutorial takes the place of the unlock popup, so the pending entry goes. A content that is
  // not due keeps its popup.
  SaveData::Instance().RemoveUnlockedPopup(name);
  return true;
}

bool DialogueManager::CheckUnLockContent(std::string_view content_name) {
  return CheckUnLockContent(PlayerData::Instance().GetLockedContent(content_name));
}

bool DialogueManager::CheckGoToMain() {
  GameMain* main = GameMain::Instance();
  // Without a current page the flag stays set, so a later page begin can try again.
  if (!mRunForceGoToMain || main == nullptr || main->CurrentPage() == nullptr) return false;
  // The way ends here. The answer is false because nothing is shown, which leaves the home page
  // free to go on.
  if (main->CurrentPageName() == "PAGE_Main") {
    mRunForceGoToMain = false;
    return false;
  }
  UI_MenuBase* menu = main->GetGameMenu();
  Guide(kGoToMainScene, kGoToMainStep, menu != nullptr ? menu->GuideBackButton() : nullptr, true);
  return true;
}

void DialogueManager::SetForceGotoMainPage() {
  GameMain* main = GameMain::Instance();
  // On the home page, or without a page, the flag is not raised and a running tutorial keeps its
  // name.
  if (main == nullptr || main->CurrentPage() == nullptr || main->CurrentPageName() == "PAGE_Main")
    return;
  // The name goes first, so on the way home the skip button no longer offers to skip the tutorial
  // that was left.
  mRunGuide.clear();
  mRunForceGoToMain = true;
  // Shows the guide on this page at once. On the pages that follow, CheckAllDialogue repeats the
  // call while the flag is set.
  CheckGoToMain();
}

bool DialogueManager::NeedForceEnterDungeon() const {
  return PlayerData::Instance().IsProgressingBasicGuide();
}

// ---- step reports ------------------------------------------------------------------------------

void DialogueManager::SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int step,
                                            bool receive_packet) {
  C2G_ForcedDialogueCompleteStep request;
  request.dialogue_type = type;
  request.complete_step = step;
  // Without an awaited answer no input is locked and no handler runs; the caller goes on at once.
  if (!receive_packet) {
    Network::Instance().SendPacket(std::move(request));
    return;
  }
  // Locked before sending, so that neither the answer nor a failed send can unlock before the lock
  // exists.
  LockInputWhileConnected();
  engine::Ref<DialogueManager> self(this);
  const bool sent =
      Network::Instance()
          .SendAwaitedPacket<C2G_ForcedDialogueCompleteStep, G2C_ForcedDialogueCompleteStepAck>(
              std::move(request), [self](const G2C_ForcedDialogueCompleteStepAck& ack) {
                // The lock belongs to GameMain and not to this controller, so it has to be lifted
                // even when the controller is gone by the time the answer comes.
                if (self) {
                  self->G2C_ForcedDialogueCompleteStepAckHandler(ack);
                } else {
                  UnlockInput();
                }
              });
  if (!sent) UnlockInput();  // no answer will come
}

// Sends the same request as an awaited SetForcedDialogueStep; the difference is the handler that
// receives the answer.
void DialogueManager::SetForcedDialogueStepWithSkip(eFORCED_DIALOGUE_TYPE type, int step) {
  C2G_ForcedDialogueCompleteStep request;
  request.dialogue_type = type;
  request.complete_step = step;
  LockInputWhileConnected();
  engine::Ref<DialogueManager> self(this);
  const bool sent =
      Network::Instance()
          .SendAwaitedPacket<C2G_ForcedDialogueCompleteStep, G2C_ForcedDialogueCompleteStepAck>(
              std::move(request), [self](const G2C_ForcedDialogueCompleteStepAck& ack) {
                if (self) {
                  self->G2C_ForcedDialogueCompleteStepAckWithSkipHandler(ack);
                } else {
                  UnlockInput();
                }
              });
  if (!sent) UnlockInput();  // no answer will come
}

void DialogueManager::ForceCompleteForcedDialogue(eFORCED_DIALOGUE_TYPE dialogue) {
  // Reports the configured complete step whatever step was reached: with 5 configured, a tutorial
  // at step 2 is reported as 5. The false sends it without locking input.
  SetForcedDialogueStep(
      dialogue, PlayerData::Instance().mGameConfig().GetForcedDialogueCompleteStep(dialogue),
      false);
}

void DialogueManager::SendForceDialogueCustomSetting(const C2G_ForceDialogueCustomSetting& packet) {
  // Follows the same lock and answer pattern as the step reports.
  LockInputWhileConnected();
  engine::Ref<DialogueManager> self(this);
  const bool sent =
      Network::Instance()
          .SendAwaitedPacket<C2G_ForceDialogueCustomSetting, G2C_ForceDialogueCustomSettingAck>(
              packet, [self](const G2C_ForceDialogueCustomSettingAck& ack) {
                if (self) {
                  self->G2C_SkipForceDialogueAckHandler(ack);
                } else {
                  UnlockInput();
                }
              });
  if (!sent) UnlockInput();  // no answer will come
}

// ---- skip --------------------------------------------------------------------------------------

bool DialogueManager::EnableSkipButton() {
  if (!IsTypeName(mRunGuide)) return false;
  const eFORCED_DIALOGUE_TYPE type = GetConvertForcedDialogue(mRunGuide);
  // The configuration answers for a type and a step together, so the button can be offered at some
  // steps and not at others. The step is the recorded one, narrowed to 8 bits.
  const int last = PlayerData::Instance().GetForcedDialogueLastStep(type);
  return PlayerData::Instance().mGameConfig().EnableSkipButton(type, static_cast<uint8_t>(last));
}

int DialogueManager::SkipTextStep(std::string_view runGuide, int startStep) {
  // One text serves its own step and the later ones up to the next key. With keys for 0 and 2, a
  // start at 3 gives 2 and a start at 1 gives 0. A negative start skips the loop and is returned
  // as it is.
  for (int n = startStep; n >= 0; --n) {
    if (GlobalData::LocalizeTextContain(KVL::Format("TutorialSkip_{0}_{1}", runGuide, n))) return n;
  }
  return startStep;
}

void DialogueManager::SkipButtonClick() {
  // With no tutorial running only a plain talk can be skipped. That happens at once, without the
  // question and without a report.
  if (mRunGuide.empty()) {
    if (mDialogue && mDialogue->IsTalkShow() && mDialogue->m_Talk) mDialogue->m_Talk->OnSkipTalk();
    return;
  }
  // A run whose name is no tutorial type has no step to report, so the click does nothing.
  if (!IsTypeName(mRunGuide)) return;
  // A shown guide lets only its target be tapped, which would shut out the popup's buttons.
  // OnSkipPopupMessage shows the dialogue again or ends it.
  if (mDialogue) mDialogue->HideCurrentDialogue();
  const int step = SkipTextStep(mRunGuide, GetCurrentLastStep());
  // The text stored for the step is itself a key. It is looked up a second time below, and the
  // result is put into the message.
  const std::string skipKey =
      GlobalData::GetLocalizeText(KVL::Format("TutorialSkip_{0}_{1}", mRunGuide, step));
  const std::string message =
      GlobalData::GetLocalizeText("TutorialSkip_Message", GlobalData::GetLocalizeText(skipKey));
  engine::Ref<DialogueManager> self(this);
  ValueArray parameters;
  // The type travels with the popup, so the answer applies to the tutorial that ran at the click
  // even if mRunGuide changes while the popup is open.
  parameters.emplace_back(static_cast<int>(GetConvertForcedDialogue(mRunGuide)));
  POPUP_Message::OpenNoYesPopup(
      message,
      [self](int btnid, const ValueArray& parms) {
        if (self) self->OnSkipPopupMessage(btnid, parms);
      },
      std::move(parameters));
}

void DialogueManager::OnSkipPopupMessage(int btnid, const ValueArray& parms) {
  // Only button 1 confirms. Any other id counts as no and shows the hidden dialogue again.
  if (btnid != 1) {
    if (mDialogue) mDialogue->ReShowCurrentDialogue(false, false);
    return;
  }
  // With both flags set the hidden dialogue is ended and not shown, before the skip is reported.
  if (mDialogue) mDialogue->ReShowCurrentDialogue(true, true);
  int type = 0;
  if (!parms.empty()) {
    if (const int* value = parms.front().As<int>()) type = *value;
  }
  SkipForceDialogue(static_cast<eFORCED_DIALOGUE_TYPE>(type));
}

eFORCED_DIALOGUE_TYPE DialogueManager::GetConvertForcedDialogue(std::string_view dialogue) {
  eFORCED_DIALOGUE_TYPE found = eFORCED_DIALOGUE_TYPE::None;
  // The bound 17 repeats the range in CheckForcedDialogue, so a type with a higher number needs
  // both raised. The comparison is exact, upper and lower case included.
  for (int value = 0; value <= 17; ++value) {
    const auto type = static_cast<eFORCED_DIALOGUE_TYPE>(value);
    if (KVL::EnumText::NameOf(type) == std::optional<std::string_view>(dialogue)) found = type;
  }
  return found;
}
