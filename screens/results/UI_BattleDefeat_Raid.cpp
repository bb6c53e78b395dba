/*
 * Runs the raid defeat panel: it lays out the room's players and the buttons, follows two server
 * notices and carries out the chosen exit. Init reads the room data once and derives the content
 * type, which decides between the normal layout and the instance-boss layout. Normal exits close
 * the panel and then call m_BattleFinish, while leaving an instance-boss raid goes through the
 * server and ends when its select notice comes. Going back to the room is a chain of requests that
 * ends in OnRaidRoomEntered. Uninit must follow Init to take the two network handlers off again.
 */
#include "screens/results/UI_BattleDefeat_Raid.h"

#include <string>
#include <utility>

#include "app/GameMain.h"
#include "app/ShellChatPort.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/RaidInfoManager.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UILabel.h"
#include "framework/core/WQX_Bytes.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"
#include "screens/results/BattleContinueTarget.h"
#include "screens/results/RaidRoomRequests.h"
#include "screens/results/UI_BattleResult_Raid.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"
#include "ui/PageBase.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

// A LocalizeText has no alpha of its own here, so the label on the same object is changed; without
// a label the call does nothing.
void SetTextAlpha(LocalizeText& text, float alpha) {
  if (UILabel* label = text.gameObject().GetComponent<UILabel>()) label->set_alpha(alpha);
}

}  // namespace

void UI_BattleDefeat_Raid::Init() {
  UIBattleResultPanel::Init();
  // The handlers outlive this call, so they hold a Ref and look the panel up again for each notice
  // instead of keeping a bare pointer.
  const engine::Ref<UI_BattleDefeat_Raid> self(*this);
  mTimeListener = [self](const CS2C_RaidBattleRewardTimeNotify& m) {
    if (auto* p = self.get()) p->CS2C_RaidBattleRewardTimeNotifyHandler(m);
  };
  mResultSelectListener = [self](const CS2C_RaidBattleResultSelectNotify& m) {
    if (auto* p = self.get()) p->CS2C_RaidBattleResultSelectNotifyHandler(m);
  };
  NetworkHandler::Instance().Add_CS2C_Handler(mTimeListener, false);
  NetworkHandler::Instance().Add_CS2C_Handler(mResultSelectListener, false);
  mBGTexture.reset();
  if (m_BGImageAsset && m_ImageLoader) {
    // The loader is handed only a raw pointer, so mBGTexture keeps the picture alive while it is
    // on screen. If decoding gives nothing, the loader is left alone.
    mBGTexture = WQX_Bytes::ImageLoad(*m_BGImageAsset, false);
    if (mBGTexture) {
      m_ImageLoader->MakePixelPerfect(true);
      m_ImageLoader->SetupByTexture(mBGTexture.get());
    }
  }
  const P_RaidRoomEnterData* room = PlayerRaidData::Instance().RoomData();
  const std::size_t players = room != nullptr ? room->raid_player_list.size() : 0;
  // With 3 players and 5 slots, slots 0 to 2 are filled and shown and slots 3 and 4 are hidden.
  // Without room data the count is 0 and all slots are hidden.
  for (std::size_t i = 0; i < player_slot.size(); ++i) {
    UI_BattleDefeat_PlayerSlot* slot = player_slot[i].get();
    if (slot == nullptr) continue;
    if (i < players) slot->Init(&room->raid_player_list[i]);
    slot->Show(i < players);
  }
  const RaidInfo* row =
      room != nullptr ? RaidInfoManager::Instance().FindRaidInfo(room->raid_idn) : nullptr;
  // A missing room or table row gives None, which falls back to the normal layout.
  mContentType = row ? row->ContentType : eRAID_CONTENT_TYPE::None;
  const bool instance = IsInstanceBoss();
  const bool leader = PlayerRaidData::Instance().IsLeader();
  // Three layouts come out of the two flags. A normal raid shows the default buttons and
  // description. An instance boss shows the countdown and its own widget, plus the decision button
  // and leader text for the leader, or the waiting text for everybody else.
  SetTextAlpha(*m_CountDown, instance ? 1.0f : 0.0f);
  m_DefaultButton->set_alpha(instance ? 0.0f : 1.0f);
  m_InstanceBossWidget->set_alpha(instance ? 1.0f : 0.0f);
  m_InstanceRaidButton->set_alpha(instance && leader ? 1.0f : 0.0f);
  SetTextAlpha(*m_Description, instance ? 0.0f : 1.0f);
  SetTextAlpha(*m_DescriptionLeader, instance && leader ? 1.0f : 0.0f);
  SetTextAlpha(*m_DescriptionInstanceBoss, instance && !leader ? 1.0f : 0.0f);
}

void UI_BattleDefeat_Raid::Uninit() {
  // The same stored handlers that Init registered are passed for removal, so they may be emptied
  // only after these two calls.
  NetworkHandler::Instance().Remove_CS2C_Handler(mTimeListener);
  NetworkHandler::Instance().Remove_CS2C_Handler(mResultSelectListener);
  mTimeListener = nullptr;
  mResultSelectListener = nullptr;
  for (const engine::Ref<UI_BattleDefeat_PlayerSlot>& slot : player_slot) {
    if (UI_BattleDefeat_PlayerSlot* s = slot.get()) s->UnInit();
  }
  // The loader lets go of the picture before mBGTexture drops it, because the loader was given
  // only a raw pointer.
  if (m_ImageLoader) m_ImageLoader->UnSet();
  mBGTexture.reset();
  m_BattleFinish = nullptr;
  UIBattleResultPanel::Uninit();
}

void UI_BattleDefeat_Raid::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0);
    return;
  }
  // The back key is accepted once this 2 s fade has finished.
  TweenAlpha& fade = TweenAlpha::Begin(m_Root->gameObject(), 2.0f, 1.0f);
  EventDelegate::Add(
      fade.onFinished,
      [self = engine::Ref<UI_BattleDefeat_Raid>(*this)] {
        if (auto* p = self.get()) p->mBackKeyPossible = true;
      },
      true);
  DialoguePort::Get().CheckAllUnlockedPopup(
      ScreenCallback(*this, &UI_BattleDefeat_Raid::OnCloseUnlockPopup));
}

void UI_BattleDefeat_Raid::HandleBackKeyClicked() {
  if (!mBackKeyPossible) return;
  OnRaidLobbyClick();
}

void UI_BattleDefeat_Raid::CS2C_RaidBattleRewardTimeNotifyHandler(
    const CS2C_RaidBattleRewardTimeNotify& notify) {
  // Only the two waiting timers drive the countdown; notices for other timer types leave the text
  // as it is.
  if (notify.timer_type != eRaidRewardTimerType::WaitingResult &&
      notify.timer_type != eRaidRewardTimerType::WaitingContinue) {
    return;
  }
  m_CountDown->SetText(
      "POPUP_BattleDefeat_Raid_CountDown",
      std::vector<LocalizeText::Param>{UI_BattleResult_Raid::WholeSeconds(notify.remain_time)});
}

void UI_BattleDefeat_Raid::Goto_Lobby() {
  Exit("PAGE_RaidLobby");
}

void UI_BattleDefeat_Raid::OnRaidLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Leaving an instance-boss raid needs a confirmation first. In other raids the panel leaves at
  // once.
  if (IsInstanceBoss()) {
    POPUP_Message::OpenCancelOkPopup(
        "POPUP_BattleDefeat_Raid_GotoLobby",
        ScreenCallback(*this, &UI_BattleDefeat_Raid::OnGotoLobbyPopupClose));
    return;
  }
  // Uninit empties m_BattleFinish, so the callback is copied out before closing and called from
  // the copy. The other exits that call it do the same.
  delegatePopupCallback finish = m_BattleFinish;
  Goto_Lobby();
  if (finish) finish(-1, {});
}

void UI_BattleDefeat_Raid::OnGotoLobbyPopupClose(int buttonId, const ValueArray&) {
  // Button 1 confirms. The request only tells the server not to continue; the panel itself stays
  // open until the select notice arrives and sends it to the lobby.
  if (buttonId != 1) return;
  raid_room_requests::LockInput();
  C2CS_BattleContinue request;
  request.battle_mode = eBattleMode::Raid;
  request.raid_key = PlayerRaidData::Instance().RaidKey();
  request.is_continue = false;
  const bool sent =
      NetworkContent::Instance().SendRaidAwaited<C2CS_BattleContinue, CS2C_BattleContinueAck>(
          request, [](const CS2C_BattleContinueAck&) { raid_room_requests::UnlockInput(); });
  // If the request was not sent, no answer will come to unlock the input, so it is unlocked here.
  if (!sent) raid_room_requests::UnlockInput();
}

void UI_BattleDefeat_Raid::CS2C_RaidBattleResultSelectNotifyHandler(
    const CS2C_RaidBattleResultSelectNotify& notify) {
  // A decision to retry needs nothing from this panel; any other decision sends it to the lobby.
  if (!notify.select_retry) Goto_Lobby();
}

void UI_BattleDefeat_Raid::OnRaidRoomClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  PlayerRaidData& raids = PlayerRaidData::Instance();
  const P_RaidRoomEnterData* room = raids.RoomData();
  // The room must still be known and its raid open at the current time, otherwise the click ends
  // here with nothing recorded or requested.
  if (room == nullptr || !raids.IsOpenRaid(room->raid_idn, TolvTime::REAL_TIME(), true)) return;
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidRoom";
  // The answers run only while this panel lives.
  raid_room_requests::EnterOrRecreate(
      *this, *room, [this] { CreateRoom(); },
      [this](bool success, std::int32_t code) { OnRaidRoomEntered(success, code); });
}

void UI_BattleDefeat_Raid::CreateRoom() {
  // This runs later, as an answer, so the room data is looked up afresh and may be gone by now.
  const P_RaidRoomEnterData* room = PlayerRaidData::Instance().RoomData();
  if (room == nullptr) return;
  raid_room_requests::Create(
      *this, *room,
      [self = engine::Ref<UI_BattleDefeat_Raid>(*this)](const G2C_RaidRoomCreateAck& ack) {
        // An answer without connection data is a refusal: its reason is shown and the panel stays.
        // Otherwise the new room's key is used to enter it, and that second answer checks the
        // panel through self.
        if (!ack.raid_room_connection) {
          raid_room_requests::ShowCreateRefusal(ack);
          return;
        }
        PlayerRaidData::Instance().DoRaidRoomEnter(ack.raid_room_connection->raid_key,
                                                   [self](bool success, std::int32_t code) {
                                                     if (auto* p = self.get())
                                                       p->OnRaidRoomEntered(success, code);
                                                   });
      });
}

void UI_BattleDefeat_Raid::OnRaidRoomEntered(bool success, std::int32_t) {
  // Input is unlocked for success and failure alike. After a failure the panel stays open, so the
  // player can choose again.
  raid_room_requests::UnlockInput();
  if (!success) return;
  delegatePopupCallback finish = m_BattleFinish;
  Close();
  if (finish) finish(-1, {});
}

void UI_BattleDefeat_Raid::OnMainLobbyClick() {
  // The recorded page is cleared so that no earlier value, such as the raid room set by
  // OnRaidRoomClick, remains when the battle page hears of the finish.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
  SoundPort::Get().PlayOneShot("UI_Button_B");
  delegatePopupCallback finish = m_BattleFinish;
  Close();
  if (finish) finish(-1, {});
}

// Whatever button closed the unlock popup, the panel ends as with the main lobby button, but
// without the click sound.
void UI_BattleDefeat_Raid::OnCloseUnlockPopup(int, const ValueArray&) {
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
  delegatePopupCallback finish = m_BattleFinish;
  Close();
  if (finish) finish(-1, {});
}

void UI_BattleDefeat_Raid::OnResurrectionClick() {
  GameMain* main = GameMain::Instance();
  // Only a current page that implements BattleContinueTarget can take a continue; with any other
  // page the button does nothing.
  auto* target =
      main != nullptr ? dynamic_cast<BattleContinueTarget*>(main->CurrentPage()) : nullptr;
  if (target == nullptr) return;
  const Battle* battle = BattleData::Instance().mBattle.get();
  // The cost is looked up for the next continue: with 1 already used, entry 2 is read. If there is
  // none, the page is answered with 0 at once and no popup opens.
  const CS_BattleContinueCostData* cost =
      battle != nullptr ? battle->FindContinueData(battle->CurrentContinueCount + 1) : nullptr;
  if (cost == nullptr) {
    target->OnContinuePopupCallback(0, {});
    return;
  }
  PageBase* page = main->CurrentPage();
  POPUP_Message::OpenNoYesPopup(
      true, "Battle_ContinueMsg", cost,
      [alive = engine::Ref<PageBase>(*page), target](int id, const ValueArray& params) {
        if (alive.get() != nullptr) target->OnContinuePopupCallback(id, params);
      });
}

void UI_BattleDefeat_Raid::OnChatClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The chat sits 110 below the depth of the next popup: a next depth of 500 gives 390. Without a
  // popup manager the depth is 0.
  const int depth = PopupManager::Instance() != nullptr
                        ? PopupManager::Instance()->NextPopupPanelDepth() - 110
                        : 0;
  ShellChatPort& chat = ShellChatPort::Get();
  chat.ChattingOpen(!chat.IsChattingShow(), false, depth);
}
