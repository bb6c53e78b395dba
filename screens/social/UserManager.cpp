/*
 * Carries out what a player can do with another player: befriend, remove, send BP, challenge,
 * block, or open a tooltip. Most actions check local data first, some ask through a popup, and
 * then a request goes out with the input locked. The reply unlocks the input and reports through
 * Answered, which hands the result to the one stored callback. That slot is shared by all
 * requests, so the lock during a request also keeps a second action from replacing it. An action
 * that ends without a reply usually reports an empty answer, std::monostate, instead of a pointer
 * to the reply.
 */
#include "screens/social/UserManager.h"

#include <memory>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/SceneInstance.h"
#include "base/TolvTime.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerNetwork.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/POPUP_FriendManager.h"
#include "screens/social/SocialScreensPort.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

// Set by Awake, so the manager that woke last is the current one.
engine::Ref<UserManager> g_instance;

void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

// Sends with the input locked; a request that never left unlocks at once and answers nothing.
template <class Request, class Ack, class Listener>
bool SendLocked(const Request& request, Listener listener) {
  // Locked before sending, so that the listener's Unlock cannot run ahead of it. Each listener has
  // to call Unlock itself, and before it tests whether the manager still exists; otherwise the
  // input would stay locked once the manager is gone.
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<Request, Ack>(
      request, std::function<void(const Ack&)>(std::move(listener)));
  if (!sent) Unlock();
  return sent;
}

}  // namespace

UserManager* UserManager::Instance() {
  return FindSceneInstance(g_instance, "UserManager instancing failed");
}

void UserManager::Awake() {
  g_instance = this;
  // Only an object without a parent is kept across scene loads; a nested one shares the life of
  // its parent.
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void UserManager::OnDestroy() {
  // A manager that has already been replaced must not clear the pointer to its successor when it
  // is destroyed.
  if (g_instance.get() == this) g_instance = nullptr;
}

void UserManager::Answered(const Answer& answer) {
  // The slot is emptied before the call, so the callback may start another request and store its
  // own callback without losing it afterwards. Calling this with an empty slot does nothing. A
  // reply is passed as a pointer to the listener's argument, so a callback should copy what it
  // wants to keep.
  if (Callback callback = std::exchange(mTempCallback, nullptr)) callback(answer);
}

// Gives null when nobody matches. The result points into the friend list and should not be held
// across a popup or a request, during which the list may change.
const CS_Friend* UserManager::FindFriend(const std::string& nickname) {
  for (const CS_Friend& f : PlayerFriendData::Instance().InGameList()) {
    if (f.nickname == nickname) return &f;
  }
  return nullptr;
}

const CS_Friend* UserManager::FindFriend(int64_t friend_idx) {
  for (const CS_Friend& f : PlayerFriendData::Instance().InGameList()) {
    if (f.friend_idx == friend_idx) return &f;
  }
  return nullptr;
}

// ---- friends

void UserManager::RequestFriend(const std::string& nickname, Callback callback) {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  // Checked before anything is sent, so a full list costs no search on the server.
  if (friends.IsInGameFriendsFull()) {
    Toast("PAGE_Friend_InGameListFull");
    return;
  }
  if (FindFriend(nickname) != nullptr) return;
  // Remembered because the reply may carry no player at all, and the toast for an empty search
  // still has to name whom the player looked for.
  mTempFriendNickName = nickname;
  Store(std::move(callback));
  C2G_FriendSearch request;
  request.nickname = nickname;
  engine::Ref<UserManager> self(this);
  const bool sent = SendLocked<C2G_FriendSearch, G2C_FriendSearchAck>(
      request, [self](const G2C_FriendSearchAck& ack) {
        // Comes first in every listener: here the next step opens a popup, which the player must
        // be able to touch.
        Unlock();
        if (!self) return;
        if (ack.searched_friend) {
          self->mTempFriendNickName.clear();
          // The search only finds the player; the request itself is made by the other overload.
          // The callback is taken out of the slot and travels with it, so it is answered once, at
          // the end of the second step, and not after the search.
          self->RequestFriend(*ack.searched_friend, eFriendRequestType::Searched,
                              std::exchange(self->mTempCallback, nullptr));
          return;
        }
        Toast("PAGE_Friend_SearchNotResult", self->mTempFriendNickName);
        self->mTempFriendNickName.clear();
        self->Answered(&ack);
      });
  if (!sent) {
    mTempFriendNickName.clear();
    Answered(std::monostate{});
  }
}

// Asks for confirmation and sends the request only if button 1 was pressed. The player data is
// copied into the popup's handler, since the search reply it may come from need not live until the
// button is pressed.
void UserManager::RequestFriend(const CS_FriendBase& player, eFriendRequestType request_type,
                                Callback callback) {
  engine::Ref<UserManager> self(this);
  POPUP_FriendManager::OpenPopup(
      player, "POPUP_FriendManager_RequestFriend",
      [self, player, request_type, callback = std::move(callback)](int button,
                                                                   const ValueArray&) mutable {
        if (!self) return;
        // The order matters: CheckRequestFriend runs only after a yes, so a player who cancels is
        // not checked. Both outcomes end here with an empty answer.
        if (button != 1 ||
            !PlayerFriendData::Instance().CheckRequestFriend(player.friend_idx, player.nickname)) {
          self->mTempFriendNickName.clear();
          self->mTempCallback = nullptr;
          if (callback) callback(std::monostate{});
          return;
        }
        self->mTempFriendNickName = player.nickname;
        self->Store(std::move(callback));
        C2G_FriendRequest request;
        request.friend_idx = player.friend_idx;
        request.request_type = request_type;
        const bool sent = SendLocked<C2G_FriendRequest, G2C_FriendRequestAck>(
            request, [self](const G2C_FriendRequestAck& ack) {
              Unlock();
              if (!self) return;
              if (ack.error_code != 0) {
                // The name must still be set for either message, so it is cleared only below, and
                // before the callback, which may begin a new request.
                PlayerFriendData::ShowError(ack.error_code, self->mTempFriendNickName);
              } else {
                Toast("PAGE_Friend_RequestFriendSucess", self->mTempFriendNickName);
              }
              self->mTempFriendNickName.clear();
              self->Answered(&ack);
            });
        if (!sent) {
          self->mTempFriendNickName.clear();
          self->Answered(std::monostate{});
        }
      });
}

void UserManager::DeleteFriend(const std::string& nickname, Callback callback) {
  DeleteFriend(FindFriend(nickname), std::move(callback));
}

void UserManager::DeleteFriend(int64_t friend_idx, Callback callback) {
  DeleteFriend(FindFriend(friend_idx), std::move(callback));
}

// The daily limit is tested before the player is, so once it is used up the toast appears even for
// a name that is not in the list. A null player then ends quietly with an empty answer.
void UserManager::DeleteFriend(const CS_FriendBase* player, Callback callback) {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  if (!friends.IsAllowDeleteToday()) {
    Toast("PAGE_Friend_Help_FriendDelete", friends.FriendConfig().daily_delete_max);
    if (callback) callback(std::monostate{});
    return;
  }
  if (player == nullptr) {
    if (callback) callback(std::monostate{});
    return;
  }
  // Only the number is kept for the popup's handler. The pointer leads into the friend list, which
  // may have changed by the time the player answers.
  const int64_t idx = player->friend_idx;
  engine::Ref<UserManager> self(this);
  POPUP_FriendManager::OpenPopup(
      *player, "POPUP_FriendManager_DeleteFriend",
      [self, idx, callback = std::move(callback)](int button, const ValueArray&) mutable {
        if (!self) return;
        if (button != 1) {
          if (callback) callback(std::monostate{});
          return;
        }
        // Stored only after the confirmation, so the shared slot stays untouched while the popup
        // is open or if it is declined.
        self->Store(std::move(callback));
        C2G_FriendDelete request;
        request.friend_idx = idx;
        const bool sent = SendLocked<C2G_FriendDelete, G2C_FriendDeleteAck>(
            request, [self](const G2C_FriendDeleteAck& ack) {
              Unlock();
              if (self) self->Answered(&ack);
            });
        if (!sent) self->Answered(std::monostate{});
      });
}

bool UserManager::IsSendBPEnabled(const CS_Friend& player) {
  const int minutes = PlayerFriendData::Instance().FriendConfig().send_bp_timeout_minutes;
  // The comparison is strict. With a timeout of 60 minutes and a last sending at 10:00:00, it is
  // still false at exactly 11:00:00 and true from just after that.
  return player.last_send_bp_time.AddMinutes(minutes) < TolvTime::REAL_TIME();
}

void UserManager::SendBP(const std::string& nickname, Callback callback) {
  SendBP(FindFriend(nickname), std::move(callback));
}

void UserManager::SendBP(int64_t friend_idx, Callback callback) {
  SendBP(FindFriend(friend_idx), std::move(callback));
}

void UserManager::SendBP(const CS_Friend* player, Callback callback) {
  // An unknown friend and one whose waiting time is still running are treated alike: no message,
  // just an empty answer.
  if (player == nullptr || !IsSendBPEnabled(*player)) {
    if (callback) callback(std::monostate{});
    return;
  }
  Store(std::move(callback));
  C2G_FriendSendBP request;
  request.friend_idx = player->friend_idx;
  engine::Ref<UserManager> self(this);
  const bool sent = SendLocked<C2G_FriendSendBP, G2C_FriendSendBPAck>(
      request, [self](const G2C_FriendSendBPAck& ack) {
        Unlock();
        if (self) self->Answered(&ack);
      });
  if (!sent) Answered(std::monostate{});
}

void UserManager::SendAllBP(Callback callback) {
  // One friend who can receive is enough to send. The request names nobody; the reply lists whom
  // it reached, and the size of that list is the number shown.
  bool any = false;
  for (const CS_Friend& f : PlayerFriendData::Instance().InGameList())
    any = any || IsSendBPEnabled(f);
  if (!any) {
    Toast("PAGE_Friend_SendBPAllEmpty");
    if (callback) callback(std::monostate{});
    return;
  }
  Store(std::move(callback));
  engine::Ref<UserManager> self(this);
  const bool sent = SendLocked<C2G_FriendAllSendBP, G2C_FriendAllSendBPAck>(
      C2G_FriendAllSendBP{}, [self](const G2C_FriendAllSendBPAck& ack) {
        Unlock();
        // A missing list and an empty one both mean that nobody was reached, and give the same
        // message as having nobody to send to.
        if (ack.friendship_data_list && !ack.friendship_data_list->empty()) {
          Toast("PAGE_Friend_SendBPAllSuccess", static_cast<int>(ack.friendship_data_list->size()));
        } else {
          Toast("PAGE_Friend_SendBPAllEmpty");
        }
        if (self) self->Answered(&ack);
      });
  if (!sent) Answered(std::monostate{});
}

// ---- a battle, blocking and the tooltip

void UserManager::DoPvP(const std::string& nickname) {
  // Both refusals are silent. The second applies only while the friends-only flag is set, and then
  // the name has to be in the in-game friend list.
  if (PlayerData::Instance().mGameConfig().HasFlag(eGameConfigFlag::DisablePvPBattle)) return;
  if (HasAnyFlag(PlayerFriendData::Instance().FriendConfig().flags, eFriendFlag::PvPFriendOnly) &&
      FindFriend(nickname) == nullptr) {
    return;
  }
  POPUP_Message::OpenNoYesPopup(
      true, GlobalData::GetLocalizeText("POPUP_PvPBattle_RequestConfirm", nickname),
      [nickname](int button, const ValueArray&) {
        if (button != 1) return;
        // Two steps must each end with button 1: the confirmation opens the request popup, and
        // only its success loads the battle page. The name is captured by value because the popups
        // answer after this method has returned.
        SocialScreensPort::Get().OpenPvPBattleRequest(nickname, [](int closed, const ValueArray&) {
          if (closed != 1) return;
          if (GameMain* main = GameMain::Instance()) main->LoadPage("PAGE_Battle");
        });
      });
}

void UserManager::ChatBlockAlarm(eChatBlockUserResult result, const std::string& nickname) {
  // The key is put together from the result's text, so every result that can be shown needs a
  // localized text under this prefix.
  Toast("UI_Chatting_BlockAlarm_" + KVL::EnumText::ToString(result), nickname);
}

void UserManager::AddBlock(const std::string& nickname, Callback callback) {
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  std::optional<eChatBlockUserResult> refusal;
  // The duplicate is tested before the limit, so a name already blocked is reported as such even
  // when the list is full. With a maximum of 50, the check refuses at 50 entries and passes at 49.
  // Without a chat component neither test can be made and the request is sent directly.
  if (chat != nullptr && chat->IsBlockedContain(nickname)) {
    refusal = eChatBlockUserResult::AlreadyBlocked;
  } else if (chat != nullptr &&
             static_cast<int>(chat->BlockUserList().size()) >= chat->Config().block_user_max) {
    refusal = eChatBlockUserResult::OverMax;
  }
  if (refusal) {
    ChatBlockAlarm(*refusal, nickname);
    if (callback) callback(std::monostate{});
    return;
  }
  Store(std::move(callback));
  C2G_ChatBlockUser request;
  request.command = eChatBlockUserCommand::Block;
  request.block_nickname = nickname;
  engine::Ref<UserManager> self(this);
  const bool sent = SendLocked<C2G_ChatBlockUser, G2C_ChatBlockUserAck>(
      request, [self](const G2C_ChatBlockUserAck& ack) {
        Unlock();
        if (self) self->Answered(&ack);
      });
  if (!sent) Answered(std::monostate{});
}

void UserManager::UnBlockUser(const std::string& nickname, Callback callback) {
  // No local check comes before this, unlike blocking: the request goes out whether or not the
  // name is in the local list.
  Store(std::move(callback));
  C2G_ChatBlockUser request;
  request.command = eChatBlockUserCommand::UnBlock;
  request.block_nickname = nickname;
  engine::Ref<UserManager> self(this);
  const bool sent = SendLocked<C2G_ChatBlockUser, G2C_ChatBlockUserAck>(
      request, [self](const G2C_ChatBlockUserAck& ack) {
        Unlock();
        if (self) self->Answered(&ack);
      });
  if (!sent) Answered(std::monostate{});
}

void UserManager::ShowTooltip(const std::string& nickname, eButtonManageType buttons) {
  // The player's own name and an empty one open nothing. The manager is looked up before the sound
  // is played, so no sound is heard without a tooltip.
  if (nickname.empty() || nickname == PlayerData::Instance().AccountNickName()) return;
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  auto record = TooltipProperty::POP<TooltipFriendProperty>();
  record->Setup(nickname, buttons);
  const engine::Vector3 at = UICamera::lastWorldPosition;
  record->SetCustomPosition(at.x, at.y, at.z, TooltipProperty::eTooltipPivot::Auto);
  // Ownership of the record passes to the manager here, so the setup and the position, taken from
  // the last touch, have to be complete before this call.
  tooltips->Open(std::move(record));
}
