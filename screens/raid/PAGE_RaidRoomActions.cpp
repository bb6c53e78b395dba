// The raid room page: what happens in it: the room's notifications, ready, the room type, the
// invitations, the hired supporters, the title and options, and the kick timer.
#include "screens/raid/PAGE_RaidRoom.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "app/ShellChatPort.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "data/GameItemInfo.h"
#include "data/RaidInfoManager.h"
#include "engine/time/Time.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/Format.h"
#include "net/dispatch/ContentServer.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBoss3Config.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/raid/Dialogue_RaidRoom.h"
#include "screens/raid/PAGE_RaidRoomParts.h"
#include "screens/social/ChattingManagerComponent.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/UIDisable.h"

using namespace raid_room;

namespace {

// Picks the wait for one member: enter_as_wait_seconds for someone who has just come in,
// wait_seconds otherwise. UpdateAutoBan uses it for the real deadline and UpdateAutoBanProgress
// for the bars on the seats, so both follow the same rule.
int32_t WaitSeconds(const CS_RaidRoomAutoBanData& data, bool entering) {
  return entering ? data.enter_as_wait_seconds : data.wait_seconds;
}

}  // namespace

// ---- the room's notifications
// ---------------------------------------------------------------------

void PAGE_RaidRoom::RegisterListeners() {
  // The handlers are kept in members because RemoveListeners has to hand the same objects back to
  // the dispatcher. Each of them captures a Ref and tests it before touching the page, and nearly
  // all also stop when the room data is gone.
  NetworkHandler& handlers = NetworkHandler::Instance();
  engine::Ref<PAGE_RaidRoom> self(this);
  mJoinPending = [self](const CS2C_RaidRoomJoinPendingNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_idx);
    if (seat == nullptr) return;
    TutorialRename(*seat);
    // The seat widget comes from the position in the notification here, while mEnter takes it from
    // the member's own entry in the room data.
    if (UIRaidRoomUser* user = self->GetRoomUser(notify.position)) user->Setup(seat);
    self->UpdateInfoText();
  };
  mEnter = [self](const CS2C_RaidRoomEnterNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_data.player_idx);
    if (seat == nullptr) return;
    TutorialRename(*seat);
    if (UIRaidRoomUser* user = self->GetRoomUser(seat->position)) user->Setup(seat);
    self->UpdateInfoText();
    // The first call looks after the player's own deadline. The second gets the newcomer, so that
    // this member's bar runs for enter_as_wait_seconds while the other bars keep the ordinary
    // wait.
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(seat);
  };
  mTypeChange = [self](const CS2C_RaidRoomTypeChangeNotify&) {
    if (!self) return;
    // The tip state and its elapsed time are reset together with the new text, so the notice does
    // not inherit time already counted for an earlier tip.
    self->mIsShowTip = false;
    self->mCurrentShowTipTime = 0.0f;
    self->m_InfoText->set_text(Text("PAGE_RaidRoom_TipRoomInfoChange"));
    self->UpdateRoomState();
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(nullptr);
  };
  mExit = [self](const CS2C_RaidRoomExitNotify& notify) {
    if (!self || self->RoomData() == nullptr || !notify.exit_player_idx_list) return;
    // One notification can name several members. Each is handled on its own, and the info text and
    // the kick timers are refreshed once after the loop.
    for (int64_t idx : *notify.exit_player_idx_list) {
      CS_RaidPlayer* seat = SeatOf(*self->RoomData(), idx);
      // An unknown idx is skipped: ending here would leave the later members in their seats.
      if (seat == nullptr) continue;
      // Negative idx values are the ones looked up among the hired supporters. Dropping the entry
      // also takes its price out of SupporterGold and keeps it out of the lists OnBattlePrepare
      // sends.
      if (idx < 0) {
        std::erase_if(self->mCurrent_supporter_list, [idx](const CurrentSupportContainer& c) {
          return c.support_account_idx == idx;
        });
      }
      // The widget has to be found before the list is changed: remove_if moves the entries, and
      // after it seat no longer stands for this member.
      UIRaidRoomUser* user = self->GetRoomUser(seat->position);
      if (notify.is_disconnected) {
        // A disconnected member keeps the entry in raid_player_list and only changes state, with
        // the timeout from the notification shown on the seat. A member who really left is erased
        // below and the seat is emptied.
        seat->user_state = eRAID_USER_STATE::Disconnected;
        if (user != nullptr) {
          user->UpdateState();
          user->PlayNetDisconnet(static_cast<float>(notify.is_disconnected_timeout));
        }
      } else {
        auto& list = self->RoomData()->raid_player_list;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [idx](const CS_RaidPlayer& s) { return s.player_idx == idx; }),
                   list.end());
        if (user != nullptr) user->SetEmpty();
      }
    }
    self->UpdateInfoText();
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(nullptr);
  };
  mLeaderChange = [self](const CS2C_RaidRoomLeaderChangeNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    const CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.new_leader_player_idx);
    // The new leader may have no entry in the room data; user then stays null and only the toast
    // and the timers follow.
    UIRaidRoomUser* user = seat != nullptr ? self->GetRoomUser(seat->position) : nullptr;
    if (user != nullptr) user->UpdateState();
    // Only the player who became leader needs the own seat's button and the room state drawn
    // again, as the leader's choices differ. Everyone else just gets the other toast.
    if (notify.new_leader_player_idx == Me()) {
      if (user != nullptr) user->UpdateButton(false);
      self->UpdateRoomState();
      Toast(Text("PAGE_RaidRoom_LeaderChangeMineAlarm"));
    } else {
      Toast(Text("PAGE_RaidRoom_LeaderChangeAlarm"));
    }
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(nullptr);
  };
  mCardChange = [self](const CS2C_RaidRoomCardChangeNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    if (const CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_idx)) {
      if (UIRaidRoomUser* user = self->GetRoomUser(seat->position)) user->UpdateCard();
    }
  };
  mInviteReject = [self](const CS2C_RaidRoomInviteRejectNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    const CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_idx);
    // The nickname is copied out before the entry is erased, because the toast at the end still
    // needs it. Without an entry the toast gets an empty name.
    const std::string nickname = seat != nullptr ? seat->user_nickname : std::string();
    auto& list = self->RoomData()->raid_player_list;
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const CS_RaidPlayer& s) { return s.player_idx == notify.player_idx; }),
        list.end());
    self->UpdateInfoText();
    // The entry is already gone from the list, so the seat can be found only by the position in
    // the notification.
    if (UIRaidRoomUser* user = self->GetRoomUser(notify.position)) user->SetEmpty();
    Toast(Text(notify.is_reject ? "PAGE_RaidRoom_InviteResponseRejectedAlarm"
                                : "PAGE_RaidRoom_InviteCancelSuccessAlarm",
               nickname));
  };
  // Nothing is written to the member's entry here; the seat and the timers are drawn again from
  // the room data. If the player's own entry is ready, UpdateAutoBan ends the countdown.
  mReady = [self](const CS2C_RaidRoomReadyNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    if (const CS_RaidPlayer* seat = SeatOf(*self->RoomData(), notify.player_idx)) {
      if (UIRaidRoomUser* user = self->GetRoomUser(seat->position)) user->UpdateButton(false);
    }
    self->UpdateAutoBan(false);
    self->UpdateAutoBanProgress(nullptr);
  };
  mInvite = [self](const CS2C_RaidRoomInviteNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    if (UIRaidRoomUser* user = self->GetRoomUser(notify.invite_position)) {
      user->Setup(SeatOf(*self->RoomData(), notify.invite_player_idx));
    }
    self->UpdateInfoText();
  };
  mTitleChange = [self](const CS2C_RaidroomTitleChangeNotify& notify) {
    if (!self || self->RoomData() == nullptr) return;
    // The room data is overwritten first and the title drawn after it. OnRoomInfoChanged compares
    // later edits with these three fields, so they must hold what the server last announced.
    self->RoomData()->room_title = notify.new_title;
    self->RoomData()->req_level = notify.req_level;
    self->RoomData()->room_options = notify.room_options;
    self->ChangeRoomTitle();
    self->mIsShowTip = false;
    self->mCurrentShowTipTime = 0.0f;
    self->m_InfoText->set_text(Text("PAGE_RaidRoom_TipRoomInfoChange"));
  };
  mBattlePrepare = [self](const CS2C_RaidBattlePrepareNotify&) {
    if (self) self->OnBattlePrepare();
  };
  // Every line the chat takes in: the raid connection's battle lines and the player's own.
  if (mChatListener != 0) ShellChatPort::Get().RemoveMessageCallback(mChatListener);
  mChatListener = ShellChatPort::Get().AddMessageCallback([self](const CS_Chatting& message) {
    if (!self || message.message_type != eCHATTING_MESSAGE_TYPE::Battle) return;
    // Each seat gets every battle line; which seat reacts to it is left to OnChatMessage.
    for (const auto& seat : self->m_RoomUserList) {
      if (seat) seat->OnChatMessage(message);
    }
  });
  handlers.Add_CS2C_Handler(mJoinPending, false);
  handlers.Add_CS2C_Handler(mEnter, false);
  handlers.Add_CS2C_Handler(mTypeChange, false);
  handlers.Add_CS2C_Handler(mExit, false);
  handlers.Add_CS2C_Handler(mLeaderChange, false);
  handlers.Add_CS2C_Handler(mCardChange, false);
  handlers.Add_CS2C_Handler(mInviteReject, false);
  handlers.Add_CS2C_Handler(mReady, false);
  handlers.Add_CS2C_Handler(mInvite, false);
  handlers.Add_CS2C_Handler(mTitleChange, false);
  handlers.Add_CS2C_Handler(mBattlePrepare, false);
}

void PAGE_RaidRoom::RemoveListeners() {
  // Counterpart of RegisterListeners: each handler added there is removed here, so a handler added
  // to one has to be added to the other as well.
  NetworkHandler& handlers = NetworkHandler::Instance();
  handlers.Remove_CS2C_Handler(mJoinPending);
  handlers.Remove_CS2C_Handler(mEnter);
  handlers.Remove_CS2C_Handler(mTypeChange);
  handlers.Remove_CS2C_Handler(mExit);
  handlers.Remove_CS2C_Handler(mLeaderChange);
  handlers.Remove_CS2C_Handler(mCardChange);
  handlers.Remove_CS2C_Handler(mInviteReject);
  handlers.Remove_CS2C_Handler(mReady);
  handlers.Remove_CS2C_Handler(mInvite);
  handlers.Remove_CS2C_Handler(mTitleChange);
  handlers.Remove_CS2C_Handler(mBattlePrepare);
  if (mChatListener != 0) ShellChatPort::Get().RemoveMessageCallback(mChatListener);
  // Back to 0, so that neither a repeated call nor the next RegisterListeners removes an id that
  // is no longer in use.
  mChatListener = 0;
}

// ---- ready and room type
// ---------------------------------------------------------------------------

void PAGE_RaidRoom::OnReadyClicked() {
  // Cancelling ready skips all checks and goes straight to the last line. Becoming ready passes
  // the open invitations, the stage and the entry cost first, and when the cost is short it goes
  // on later, from the popups' callbacks.
  Sound("UI_Button_B");
  if (!CheckClickTime() || RoomData() == nullptr) return;
  const CS_RaidPlayer* own = Own();
  if (own != nullptr && !own->is_ready) {
    if (PlayerRaidData::Instance().IsLeader()) {
      for (const CS_RaidPlayer& seat : RoomData()->raid_player_list) {
        // The leader cannot become ready while an invited member has yet to answer. Other members
        // are not held up by this.
        if (seat.user_state == eRAID_USER_STATE::WaitingAccept) {
          Toast(Text("PAGE_RaidRoom_CannotReadyFreindInvitingAlarm"));
          return;
        }
      }
    }
    if (RaidInfoManager::Instance().FindRaidStage(RoomData()->raid_idn, RoomData()->raid_stage) ==
        nullptr)
      return;
    const eRAID_CONTENT_TYPE type = ContentOf(RoomData()->raid_idn);
    if (auto cost = PlayerRaidData::Instance().GetEnterCost(type, RoomData()->raid_idn)) {
      // Only a shortage enters the payment path. With a cost of 3 and 2 held the popups follow;
      // with 3 held the code falls through to OnRoomEnterReady(2), which leaves
      // mUseEnterChargePrice false. A raid without an entry cost does the same.
      if (PlayerData::Instance().GetHaveItemCount(cost->cost_data) < cost->cost_data.reward_count) {
        engine::Ref<PAGE_RaidRoom> self(this);
        // Once the cost is held (or mixed), the hired supporters' gold is checked.
        const PlayerData::delegatePopupCallback enough = [self](int button) {
          if (self) self->OnEnoughCheckCallback(button);
        };
        // When the reward is not held, CheckEnoughReward returns false and the purchase for the
        // matching point type is offered instead. The lambda holds its own copy of the enough
        // callback, since it may run after this method has returned.
        const auto pay = [enough](const CS_RewardData& reward) {
          PlayerData& player = PlayerData::Instance();
          if (!player.CheckEnoughReward(reward, enough, ePointMixDisableContents::RaidEnter,
                                        false)) {
            player.PurchasePoint(GameCalculator::Reward2Point(reward.reward_type), nullptr);
          }
        };
        if (cost->charge_data) {
          // The charge price is copied because cost lives only in this if block, while the popup's
          // callback runs after the player has answered.
          const CS_RewardData charge = *cost->charge_data;
          POPUP_Message::OpenRewardChargePopup(cost->cost_data, charge,
                                               [pay, charge](int button, const ValueArray&) {
                                                 // Only button 1 agrees to the charge price; any
                                                 // other answer ends the attempt without readying.
                                                 if (button == 1) pay(charge);
                                               });
        } else {
          pay(cost->cost_data);
        }
        // Nothing has been sent at this point. Falling through would ready the player before the
        // popups are answered.
        return;
      }
    }
  }
  // The value 2 means ready without the charge price; OnRoomEnterReady takes 1 as ready with it.
  OnRoomEnterReady(2);
}

// Adds up the price of all hired supporters, taking the guild price when an entry has a guild card
// and the mercenary price otherwise. An empty list gives 0, which OnEnoughCheckCallback reads as
// nothing to pay.
int32_t PAGE_RaidRoom::SupporterGold() const {
  const int32_t raid_idn = RoomData() != nullptr ? RoomData()->raid_idn : 0;
  int64_t sum = 0;
  for (const CurrentSupportContainer& supporter : mCurrent_supporter_list) {
    if (const auto& card = supporter.guild_support_card) {
      sum += PlayerGuildData::Instance().GetGuildSupportGold(
          raid_idn, card->fighting_power, card->employ_use_count, card->last_reset_time);
    } else if (const auto& mercenary = supporter.mercenary_card) {
      sum += POPUP_GuildSupporterInvite::MercenaryPrice(eBattleMode::Raid, mercenary->price_gold);
    }
  }
  // The sum is kept in 64 bits and capped when narrowed. Two prices of 1,500,000,000 make
  // 3,000,000,000, which would not fit in 32 bits and is returned as 2,147,483,647.
  return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// Runs once the entry cost is settled, and goes on only for button 1. Without supporters to pay it
// readies at once; otherwise the answer of the gold check is passed on to OnRoomEnterReady, which
// accepts 1 and 2 and drops the rest.
void PAGE_RaidRoom::OnEnoughCheckCallback(int button) {
  if (button != 1) return;
  const int32_t gold = SupporterGold();
  if (gold < 1) {
    OnRoomEnterReady(1);
    return;
  }
  engine::Ref<PAGE_RaidRoom> self(this);
  PlayerData& player = PlayerData::Instance();
  if (!player.CheckEnoughPoint(
          ePOINT_TYPE::Gold, gold,
          [self](int answer) {
            if (self) self->OnRoomEnterReady(answer);
          },
          ePointMixDisableContents::GuildSupport)) {
    // The gold is short, so the purchase is offered. This attempt ends here and the player has to
    // press ready again.
    player.PurchasePoint(ePOINT_TYPE::Gold, nullptr);
  }
}

void PAGE_RaidRoom::OnRoomEnterReady(int button) {
  // Once the move to battle has begun the ready state may no longer change.
  if (mIsGoingToBattle) return;
  // Cleared before the button is judged, so a choice from an earlier attempt does not survive a
  // cancelled one. OnBattlePrepare later copies the flag into use_enter_charge_point.
  mUseEnterChargePrice = false;
  if (button != 1 && button != 2) return;
  if (button == 1) mUseEnterChargePrice = true;
  const CS_RaidPlayer* own = Own();
  if (own == nullptr || RoomData() == nullptr) return;
  // The raid tutorial readies the player itself, after its talk.
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) {
    if (m_Dialogue) m_Dialogue->CustomEvent("OnRoomEnterReady", this);
    return;
  }
  // The same path serves both directions: the request asks for the opposite of the state the
  // player's entry has now.
  SendReady(!own->is_ready, Me());
}

void PAGE_RaidRoom::SendReady(bool is_ready, int64_t player_idx) {
  if (RoomData() == nullptr) return;
  // While this flag is set CheckAutoBanTime does nothing, so the player is not removed while the
  // answer to a ready request is still on its way.
  mSendingReadyPacket = true;
  Lock();
  C2CS_RaidRoomReady request;
  request.raid_key = RoomData()->raid_key;
  request.player_idx = player_idx;
  request.is_ready = is_ready;
  request.use_auto_first_skill = SaveData::Instance().IsAutoFirstSkillBattle(eBattleMode::Raid);
  engine::Ref<PAGE_RaidRoom> self(this);
  if (!NetworkContent::Instance().SendRaidAwaited<C2CS_RaidRoomReady, CS2C_RaidRoomReadyAck>(
          request, [self](const CS2C_RaidRoomReadyAck& ack) {
            // The lock is released before the page is tested; otherwise a page that has gone away
            // would leave the screen locked.
            Unlock();
            if (!self) return;
            self->mSendingReadyPacket = false;
            self->UpdateReadyButton(ack.is_success, ack.is_ready);
            self->UpdateAutoBan(false);
            self->UpdateAutoBanProgress(nullptr);
            // The dialogue is told only about a ready that succeeded, not about a cancelled or
            // refused one.
            if (self->m_Dialogue && ack.is_success && ack.is_ready) {
              self->m_Dialogue->CustomEvent("CS2C_RaidRoomReadyAckHandler", self.get());
            }
          })) {
    // The request did not go out, so no answer will come to undo the lock and the flag.
    Unlock();
    mSendingReadyPacket = false;
  }
}

// On success the button shows the state the answer reports: index 1 with the cancel text when
// ready, index 0 with the ready text when not. A failed answer changes nothing on the button, and
// only one with ready false brings up the toast. OnServerConnected also calls this to redraw the
// button after a reconnect.
void PAGE_RaidRoom::UpdateReadyButton(bool success, bool ready) {
  if (success) {
    if (const CS_RaidPlayer* own = Own()) {
      if (UIRaidRoomUser* seat = GetRoomUser(own->position)) seat->UpdateButton(true);
    }
    m_ReadyButton->set_activeIndex(ready ? 1 : 0);
    m_ReadyText->set_text(
        Text(ready ? "PAGE_RaidRoom_Btn_ReadyCancel" : "PAGE_RaidRoom_Btn_Ready"));
    // The two texts differ in length, so the table is laid out again after the change.
    m_ReadyTable->Reposition();
  } else if (!ready) {
    Toast(Text("PAGE_RaidRoom_CannotReadyCancelAlarm"));
  }
}

void PAGE_RaidRoom::OnPublicClicked() {
  Sound("UI_Button_A");
  ChangeRoomType(eRAID_ROOM_TYPE::Public);
}

void PAGE_RaidRoom::OnPrivateClicked() {
  Sound("UI_Button_A");
  ChangeRoomType(eRAID_ROOM_TYPE::Private);
}

// Returns true only when a request is on its way; ChangeRoom relies on this to know whether there
// is an answer to wait for. The click check comes last in the condition, so asking for the type
// the room already has does not reach it.
bool PAGE_RaidRoom::ChangeRoomType(eRAID_ROOM_TYPE type) {
  if (RoomData() == nullptr || RoomData()->room_type == type || !CheckClickTime()) return false;
  if (type == eRAID_ROOM_TYPE::Public && PlayerRaidData::Instance().IsLeader()) {
    for (const CS_RaidPlayer& seat : RoomData()->raid_player_list) {
      // A leader cannot open the room to the public while an invited member has not answered yet.
      if (seat.user_state == eRAID_USER_STATE::WaitingAccept) {
        Toast(Text("PAGE_RaidRoom_CannotPublicRoomAlarm"));
        return false;
      }
    }
  }
  // Set before sending and cleared by the answer, or below when sending fails. ChangeRoom waits on
  // this flag, so a path that left it set would keep that coroutine waiting.
  mIsChangingRoomType = true;
  Lock();
  C2CS_RaidRoomTypeChange request;
  request.raid_key = RoomData()->raid_key;
  request.changed_type = type;
  engine::Ref<PAGE_RaidRoom> self(this);
  if (!NetworkContent::Instance()
           .SendRaidAwaited<C2CS_RaidRoomTypeChange, CS2C_RaidRoomTypeChangeAck>(
               request, [self](const CS2C_RaidRoomTypeChangeAck&) {
                 // The answer's content is not read; the page is redrawn from the room data.
                 Unlock();
                 if (!self) return;
                 self->mIsChangingRoomType = false;
                 self->UpdateRoomState();
                 self->UpdateAutoBan(false);
                 self->UpdateAutoBanProgress(nullptr);
               })) {
    Unlock();
    mIsChangingRoomType = false;
    return false;
  }
  return true;
}

// ---- the invitation choice and the room type for the seats
// ----------------------------------------------

bool PAGE_RaidRoom::SetShowGuildInvitationPop(bool show, const RaidInfo* raid,
                                              const engine::Transform* anchor,
                                              std::function<void(int)> closed) {
  // Shows the choice between inviting a player and hiring a supporter. The result is false when
  // the raid allows neither kind of supporter: the popup then stays hidden, closed is dropped
  // without being called, and the caller has to go on by itself.
  if (!show) {
    m_InvitePopup->SetActive(false);
    return true;
  }
  // Without a raid the type is None and the idn 0, and the two checks below decide on those
  // values.
  const eRAID_CONTENT_TYPE type = raid != nullptr ? raid->ContentType : eRAID_CONTENT_TYPE::None;
  const int32_t raid_idn = raid != nullptr ? raid->IDN : 0;
  const bool guild_room = RoomData() != nullptr && RoomData()->room_type == eRAID_ROOM_TYPE::Guild;
  m_InvitePopupInviteText->set_text(
      Text(guild_room ? "PAGE_RaidRoom_GuildInvite" : "PAGE_RaidRoom_InviteBtn"));
  // Guild support goes first: where both kinds are enabled, the button offers the guild's
  // supporters.
  if (PlayerGuildData::Instance().IsEnableGuildSupprot(type)) {
    m_InvitePopupSupportText->set_text(Text("PAGE_RaidRoom_GuildSupportInvite"));
  } else if (PlayerRaidData::Instance().IsMercenaryEnabled(type, raid_idn)) {
    m_InvitePopupSupportText->set_text(Text("PAGE_RaidRoom_InviteMercenary"));
  } else {
    m_InvitePopup->SetActive(false);
    mInvitePopupClosed = nullptr;
    return false;
  }
  // The callback later receives 0 for the invitation and 1 for the supporter. A callback left from
  // an earlier showing is replaced here.
  mInvitePopupClosed = std::move(closed);
  if (anchor != nullptr) m_InvitePopup->transform().set_position(anchor->position());
  m_InvitePopup->SetActive(true);
  return true;
}

void PAGE_RaidRoom::OnInvitePopupInviteClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  m_InvitePopup->SetActive(false);
  // The member is emptied before the call, so the callback runs at most once and may itself open
  // the popup again with a new callback without losing it.
  if (auto closed = std::exchange(mInvitePopupClosed, nullptr)) closed(0);
}

void PAGE_RaidRoom::OnInvitePopupSupportClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  m_InvitePopup->SetActive(false);
  if (auto closed = std::exchange(mInvitePopupClosed, nullptr)) closed(1);
}

void PAGE_RaidRoom::OnInvitePopupCloseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_C");
  // Closing only hides the popup; the stored callback is not run, as no choice was made.
  m_InvitePopup->SetActive(false);
}

engine::Task PAGE_RaidRoom::ChangeRoom(engine::Ref<PAGE_RaidRoom> page, eRAID_ROOM_TYPE type,
                                       std::function<void()> continuation) {
  // The Ref is held by value in the coroutine and tested again after each frame, since the page
  // can go away while the answer is awaited. The continuation runs in every case, also when the
  // change was refused or could not be sent, so it must not assume the new type.
  if (page && page->ChangeRoomType(type)) {
    while (page && page->mIsChangingRoomType) co_await engine::NextFrame{};
  }
  if (continuation) continuation();
}

// ---- the hired supporters
// ------------------------------------------------------------------------------

void PAGE_RaidRoom::AddMercenarySupportCard(const CS_SupportMercenaryCardData& card,
                                            int64_t supporter_account) {
  // A mercenary is held once, by mercenary_idx, so adding the same one again changes neither the
  // list nor the price.
  const bool known = std::any_of(mCurrent_supporter_list.begin(), mCurrent_supporter_list.end(),
                                 [&](const CurrentSupportContainer& c) {
                                   return c.mercenary_card &&
                                          c.mercenary_card->mercenary_idx == card.mercenary_idx;
                                 });
  if (known) return;
  CurrentSupportContainer& added = mCurrent_supporter_list.emplace_back();
  // The two ids serve different ends. original_account_idx names the lender and goes to the server
  // in OnBattlePrepare; support_account_idx is the id used in the room, by which mExit and
  // GetSupporterCard find the entry.
  added.original_account_idx = supporter_account;
  added.support_account_idx = card.mercenary_idx;
  added.mercenary_card = card;
}

void PAGE_RaidRoom::AddGuildSupporterCard(const CS_AttributeGuildSupportCardData& card,
                                          int64_t supporter_account) {
  // One account may lend several supporters, so both ids are compared. Account 7 with supporters 1
  // and 2 gives two entries; a second 7 with 1 is ignored.
  const bool known = std::any_of(mCurrent_supporter_list.begin(), mCurrent_supporter_list.end(),
                                 [&](const CurrentSupportContainer& c) {
                                   return c.guild_support_card &&
                                          c.guild_support_card->account_idx == card.account_idx &&
                                          c.guild_support_card->supporter_idn == card.supporter_idn;
                                 });
  if (known) return;
  CurrentSupportContainer& added = mCurrent_supporter_list.emplace_back();
  added.original_account_idx = supporter_account;
  added.support_account_idx = card.account_idx;
  added.guild_support_card = card;
}

// For guild supporters the card_idn must match too; for a mercenary the account alone decides and
// card_idn is ignored. The result points into mCurrent_supporter_list, so it must not be kept once
// supporters are added or removed. Null means no match.
const CurrentSupportContainer* PAGE_RaidRoom::GetSupporterCard(int64_t account_idx,
                                                               int32_t card_idn,
                                                               bool is_guild) const {
  for (const CurrentSupportContainer& c : mCurrent_supporter_list) {
    if (c.support_account_idx != account_idx) continue;
    if (is_guild ? (c.guild_support_card && c.guild_support_card->card_idn == card_idn)
                 : c.mercenary_card.has_value())
      return &c;
  }
  return nullptr;
}

// ---- the chat invitation
// -------------------------------------------------------------------------------

void PAGE_RaidRoom::OnInviteChatClicked() {
  // Posts the room to the chat as an invitation. Only the leader gets past this line, and the
  // wait, the free seats and the room type are checked in that order, each with a toast of its
  // own.
  P_RaidRoomEnterData* room = RoomData();
  if (room == nullptr || !PlayerRaidData::Instance().IsLeader()) return;
  ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const CS_ChattingConfig* config = chat != nullptr ? chat->ChattingConfig() : nullptr;
  const int timeout = config != nullptr ? config->invite_send_timeout_sec : 0;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The full timeout has to be exceeded. With 30 seconds and a line sent at 12:00:00, a click at
  // exactly 12:00:30 is still refused. Without a chat config the timeout is 0, and any later
  // moment will do.
  if (!(mSendInviteChatTime.AddSeconds(timeout) < now)) {
    Toast(Text("PAGE_RaidRoom_ClickCheckTimeAlarm"));
    return;
  }
  // Every entry in the list counts, also members who are invited and have not answered: 4 entries
  // in a room for 4 are full.
  if (static_cast<int>(room->raid_player_list.size()) >= room->max_user) {
    Toast(Text("PAGE_RaidRoom_CannotInviteChatMaxUser"));
    return;
  }
  if (room->room_type == eRAID_ROOM_TYPE::Private) {
    Toast(Text("PAGE_RaidRoom_CannotInviteChatPrivate"));
    return;
  }
  UI_Chatting* window = chat != nullptr ? chat->UIChatting() : nullptr;
  if (window == nullptr) return;
  CS_Chatting message;
  message.message_type = eCHATTING_MESSAGE_TYPE::Invite;
  message.sender = PlayerData::Instance().AccountNickName();
  message.specific_filter = eCHATTING_MESSAGE_TYPE::None;
  // The line carries the title as shown: its own pre tags are already stripped.
  message.message_txt = RoomTitleText(*room);
  // The emplace creates the invitation part of the message; the fields below carry the room's key,
  // its server and its entry conditions.
  CS_ChattingRaidInvite& invite = message.raid_invite_data.emplace();
  invite.raid_idn = room->raid_idn;
  invite.raid_stage = room->raid_stage;
  invite.raid_key = room->raid_key;
  invite.content_server_id = room->content_server_id;
  invite.req_level = room->req_level;
  invite.room_options = room->room_options;
  // The guild is named only for a guild room; 0 marks the other types.
  invite.guild_idx = room->room_type == eRAID_ROOM_TYPE::Guild ? room->guild_idx : 0;
  window->Send2Server(message, true);
  // The wait starts only after a line was sent, so a refused click does not cost the leader any
  // time.
  mSendInviteChatTime = now;
}

// ---- title and options
// ------------------------------------------------------------------------------

void PAGE_RaidRoom::OnRoomTitleChangeClicked() {
  Sound("UI_Button_A");
  const P_RaidRoomEnterData* room = RoomData();
  if (room == nullptr) return;
  const RaidStageInfo* stage =
      RaidInfoManager::Instance().FindRaidStage(room->raid_idn, room->raid_stage);
  // The popup takes its lowest level from the stage, so without stage data it is not opened.
  if (stage == nullptr) return;
  // The same popup serves two ends: the leader edits and submits, the other members see the values
  // with interaction disabled and no submit callback.
  const bool leading = PlayerRaidData::Instance().IsLeader();
  const auto& config = PlayerData::Instance().mGameConfig();
  auto record = std::make_unique<PopupInputTextProperty>();
  if (leading) {
    record->m_Title = Text("PAGE_RaidRoom_RoomTitleChangePopupTitle");
    record->m_Desc = Text("PAGE_RaidRoom_RoomTitleChangePopupDesc");
    record->m_Text = room->room_title.empty()
                         ? Text("PAGE_RaidLobby_RoomName", PlayerData::Instance().AccountNickName())
                         : room->room_title;
    engine::Ref<PAGE_RaidRoom> self(this);
    // The popup can outlive the page; it then gets true and nothing is sent.
    record->m_SubmitCallback = [self](const std::string& text, const std::string& default_text,
                                      int number, bool automatic, bool checked) {
      return self ? self->OnRoomInfoChanged(text, default_text, number, automatic, checked) : true;
    };
  } else {
    record->m_DisableInteraction = true;
    record->m_Title = Text("PAGE_RaidRoom_RoomTitleChangePopupTitleViewOnly");
    record->m_Desc = Text("PAGE_RaidRoom_RoomTitleChangePopupDescViewOnly");
    record->m_Text = room->room_title.empty() ? RoomTitleText(*room) : room->room_title;
  }
  // The options are bit flags, so each one is tested by itself and several can be set at once.
  const auto has = [room](eRAID_ROOM_OPTION_FLAG flag) {
    return (static_cast<int32_t>(room->room_options) & static_cast<int32_t>(flag)) != 0;
  };
  record->m_MaxLength = config.raid_title_max_length;
  record->m_PopupType = static_cast<POPUP_InputText::ePopupTypeFlag>(15);
  record->m_NumFieldString = Text("PAGE_RaidRoom_ReqLevel");
  record->m_RadioBtnString = Text("PAGE_RaidRoom_RadioText");
  record->m_Radio_num = {1, 5, 10};
  // The number field runs from the stage's own level to the highest account level, so the popup's
  // range does not reach below what the stage asks for.
  record->m_Min = stage->ReqLevel;
  record->m_Max = config.account_level_max;
  record->m_DefaultNum = room->req_level;
  record->m_CheckFieldString = Text("PAGE_RaidRoom_CardLevelLimit");
  record->m_DefaultChecked = has(eRAID_ROOM_OPTION_FLAG::ReqCardLevel);
  record->m_CheckHelpTooltip = Text("PAGE_RaidRoom_CardLevelLimitHelpTooltip");
  record->m_BoolFieldString = Text("PAGE_RaidRoom_SelectType");
  record->m_BoolField_RaidoBtnString = {Text("PAGE_RaidRoom_Auto"), Text("PAGE_RaidRoom_Manual")};
  record->m_DefaultBool = has(eRAID_ROOM_OPTION_FLAG::RewardAutoSelect);
  POPUP_InputText::OpenPopup(std::move(record));
}

// Checks the leader's input and sends it. The result is false only for a title that the name check
// refuses; unchanged values and a missing room give true without sending.
bool PAGE_RaidRoom::OnRoomInfoChanged(const std::string& text, const std::string& default_text,
                                      int number, bool automatic, bool checked) {
  P_RaidRoomEnterData* room = RoomData();
  if (room == nullptr) return true;
  // Packs the two answers into the flags: automatic adds 2 and checked adds 1, so automatic
  // without checked gives 2 and both give 3.
  const auto options = static_cast<eRAID_ROOM_OPTION_FLAG>((automatic ? 2 : 0) | (checked ? 1 : 0));
  if (text == room->room_title && number == room->req_level && options == room->room_options)
    return true;
  // The default text is let through without the name check; only a title that differs from it is
  // tested.
  if (text != default_text && !PlayerData::Instance().IsNameTextAllow(text, "COMMON_InputDisallow"))
    return false;
  C2CS_RaidRoomTitleChange request;
  request.raid_key = room->raid_key;
  request.new_title = text;
  request.req_level = number;
  request.room_options = options;
  // Sent without waiting for an answer. The room data is left alone here and changes when
  // mTitleChange receives the new values.
  NetworkContent::Instance().SendRaidPacket(request);
  return true;
}

// ---- the kick timer
// -------------------------------------------------------------------------------

void PAGE_RaidRoom::UpdateAutoBan(bool entering) {
  // Starts or stops the player's own countdown. It runs only while the room allows it and the
  // player is seated and not ready, so it can be called after any change in the room.
  const CS_RaidPlayer* own = Own();
  if (RoomData() != nullptr && EnableAutoBan(*RoomData(), mAutoBanData.has_value()) &&
      own != nullptr && !own->is_ready) {
    // A running countdown keeps its deadline, so other members' comings and goings do not extend
    // it. Started at 10:00:00 with 60 seconds, it still ends at 10:01:00 after a call at 10:00:30.
    if (!mRunAutoBan) {
      mRunAutoBan = true;
      mAutoBanTime = TolvTime::REAL_TIME().AddSeconds(WaitSeconds(*mAutoBanData, entering));
      mAutoBanLastCheckTime = TolvTime::REAL_TIME();
    }
    return;
  }
  // Becoming ready ends the countdown; the next start sets a full new deadline.
  mRunAutoBan = false;
}

// Redraws the waiting bars of all seats. They are display only: the removal itself depends on
// mAutoBanTime. A null entering means that nobody has just come in, and all bars get the ordinary
// wait.
void PAGE_RaidRoom::UpdateAutoBanProgress(const CS_RaidPlayer* entering) {
  const bool enabled =
      RoomData() != nullptr && EnableAutoBan(*RoomData(), mAutoBanData.has_value());
  for (const auto& seat : m_RoomUserList) {
    const CS_RaidPlayer* member = seat->GetRaidPlayerData();
    // No bar for empty seats, AI seats and members who are ready; when the timer is off this
    // clears every seat.
    if (!enabled || member == nullptr || seat->IsAI() || member->is_ready) {
      seat->StopAutoBanProgress();
      continue;
    }
    const bool isEntering = entering != nullptr && member->player_idx == entering->player_idx;
    float seconds = static_cast<float>(WaitSeconds(*mAutoBanData, isEntering));
    // When another player comes in, the seats other than the newcomer's get the extra constant. If
    // player 5 enters and this player is 1, seat 5 runs for enter_as_wait_seconds, while seats 1
    // and 2 run for wait_seconds plus the constant.
    if (entering != nullptr && entering->player_idx != Me() && !isEntering) {
      seconds += ADJUST_ADD_BAN_TIME_ON_GRAPH_IN_OTHERUSERS;
    }
    seat->StartAutoBanPrograss(seconds);
  }
}

void PAGE_RaidRoom::CheckAutoBanTime() {
  if (!mRunAutoBan || mSendingReadyPacket || !mAutoBanData) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // The check works at most once a second, which also keeps the warning toast from appearing on
  // every call.
  if ((now - mAutoBanLastCheckTime).TotalSeconds() < 1.0) return;
  mAutoBanLastCheckTime = now;
  if (mAutoBanTime <= now) {
    DisconnectByAutoBan();
    return;
  }
  // A value below 1 turns the warnings off; the removal above still happens.
  if (mAutoBanData->ui_show_seconds >= 1) {
    // The seconds are cut to whole numbers and shown plus one. With 4.3 seconds left and
    // ui_show_seconds at 5, 4 is below 5 and the toast says 5; with 5.2 left nothing is shown yet.
    const int seconds = static_cast<int>((mAutoBanTime - now).TotalSeconds());
    if (seconds < mAutoBanData->ui_show_seconds)
      Toast(Text("PAGE_RaidRoom_AutoBanAlarm", seconds + 1));
  }
}

void PAGE_RaidRoom::DisconnectByAutoBan() {
  mRunAutoBan = false;
  // With the data gone CheckAutoBanTime returns at once, so the player is not removed a second
  // time while the message box is open.
  mAutoBanData.reset();
  PlayerRaidData::Instance().ExitRaidRoom(true);
  ShowLeaveBox(Text("PAGE_RaidRoom_AutoBan"), "PAGE_RaidLobby");
}

void PAGE_RaidRoom::LeaveTo(const char* page) {
  // Set before the page is loaded, so that it is already in place when the change of page begins.
  mIsPageExitConfirmIgnore = true;
  if (GameMain* main = GameMain::Instance()) main->LoadPage(page);
}

void PAGE_RaidRoom::ShowLeaveBox(const std::string& text, const char* page) {
  engine::Ref<PAGE_RaidRoom> self(this);
  // Any answer to the box leads away, as the button is not looked at. The page name is captured as
  // a bare pointer, so callers must pass text that outlives the box, such as the string literals
  // used here.
  POPUP_Message::OpenPopup(text, [self, page](int, const ValueArray&) {
    if (!self) return;
    CloseProgressIfCurrent();
    self->LeaveTo(page);
  });
}
