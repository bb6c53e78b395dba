#pragma once
// UserManager: the one place from which the client acts on another player known by nickname or
// friend record: a friend request (after a search by nickname), deleting a friend, sending
// friendship points (BP) to one friend or to all, asking a friend for a battle, blocking and
// unblocking in chat, and the player tooltip with its action buttons. Each operation checks the
// player models first, sends one request and reports the answer to the caller's callback.
//
//   UserManager::Instance()->RequestFriend("Aster", [](const UserManager::Answer& answer) {
//     if (std::holds_alternative<std::monostate>(answer)) return;  // nothing was asked
//   });
//
// One request is pending at a time: a new one replaces the stored callback. The callback runs
// once, with the answer (valid for the call) or with none when the operation ends without a
// request, and is then forgotten.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "engine/core/Behaviour.h"
#include "net/messages/CS_Friend.h"
#include "net/messages/CS_FriendBase.h"
#include "net/messages/Enums.h"
#include "ui/TooltipFriendProperty.h"

struct G2C_FriendSearchAck;
struct G2C_FriendRequestAck;
struct G2C_FriendDeleteAck;
struct G2C_FriendSendBPAck;
struct G2C_FriendAllSendBPAck;
struct G2C_ChatBlockUserAck;

class UserManager final : public engine::Behaviour {
  ENGINE_COMPONENT(UserManager, engine::Behaviour)

 public:
  using Answer =
      std::variant<std::monostate, const G2C_FriendSearchAck*, const G2C_FriendRequestAck*,
                   const G2C_FriendDeleteAck*, const G2C_FriendSendBPAck*,
                   const G2C_FriendAllSendBPAck*, const G2C_ChatBlockUserAck*>;
  using Callback = std::function<void(const Answer& answer)>;
  using eButtonManageType = TooltipFriendProperty::eButtonManageType;

  UserManager() = default;
  UserManager(const UserManager&) = delete;
  UserManager& operator=(const UserManager&) = delete;

  // The scene's manager, looked up once; a failed look-up warns "UserManager instancing failed".
  static UserManager* Instance();
  void Init() {}

  // ---- friends
  void RequestFriend(const std::string& nickname, Callback callback);
  void RequestFriend(const CS_FriendBase& player, eFriendRequestType request_type,
                     Callback callback);
  void DeleteFriend(const std::string& nickname, Callback callback);
  void DeleteFriend(int64_t friend_idx, Callback callback);
  void DeleteFriend(const CS_FriendBase* player, Callback callback);
  void SendBP(const std::string& nickname, Callback callback);
  void SendBP(int64_t friend_idx, Callback callback);
  void SendBP(const CS_Friend* player, Callback callback);
  void SendAllBP(Callback callback);
  // Whether a friend's last sending lies a whole wait before now.
  static bool IsSendBPEnabled(const CS_Friend& player);

  // ---- a battle, blocking and the tooltip
  void DoPvP(const std::string& nickname);
  void AddBlock(const std::string& nickname, Callback callback);
  void UnBlockUser(const std::string& nickname, Callback callback);
  static void ChatBlockAlarm(eChatBlockUserResult result, const std::string& nickname);
  void ShowTooltip(const std::string& nickname, eButtonManageType buttons);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Store(Callback callback) { mTempCallback = std::move(callback); }
  // The stored callback, forgotten before it runs.
  void Answered(const Answer& answer);
  static const CS_Friend* FindFriend(const std::string& nickname);
  static const CS_Friend* FindFriend(int64_t friend_idx);

  std::string mTempFriendNickName;
  Callback mTempCallback;
};
