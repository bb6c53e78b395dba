#pragma once
// PlayerFriendData: the friend system of the account: the server's friend configuration, the
// in-game friends, the requests sent and waiting, the recommendations, the daily deletion count,
// the support cards offered for dungeon battles with the one selected, the PvP request options
// and the paged list of players blocked from sending PvP requests.
//
// Friends and waiting requests of withdrawn accounts drop out when the lists are read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_Friend.h"
#include "net/messages/CS_FriendConfig.h"
#include "net/messages/CS_FriendRecommend.h"
#include "net/messages/CS_FriendWaitAccept.h"
#include "net/messages/CS_FriendshipUpdateData.h"
#include "net/messages/CS_PvPBlockUser.h"
#include "net/messages/CS_SupportFriendCardData.h"
#include "net/messages/CS_SupportGMCardData.h"
#include "net/messages/CS_SupportMercenaryCardData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_FriendInGameListGetAck;
struct G2C_FriendWaitAcceptListGetAck;
struct G2C_FriendRecommendListGetAck;
struct G2C_FriendRequestAck;
struct G2C_FriendRejectAck;
struct G2C_FriendRejectAllAck;
struct G2C_FriendAcceptAck;
struct G2C_FriendDeleteAck;
struct G2C_FriendSendBPAck;
struct G2C_FriendAllSendBPAck;
struct G2C_PvPBlockUserGetAck;
struct G2C_PvPBlockUserUnblockAck;

class PlayerFriendData : public PlayerDataSingleton<PlayerFriendData> {
 public:
  void Init() override;
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  // The sent requests and the deletion count belong to the account: the next one must not
  // inherit them (the login leaves both alone).
  void ClearFromLogout() override { ResetState(); }

  // The held configuration, or one of zeros.
  CS_FriendConfig FriendConfig() const { return mFriendConfig.value_or(CS_FriendConfig{}); }
  const std::vector<CS_Friend>& InGameList();
  const std::vector<CS_FriendWaitAccept>& GetWaitAcceptList();
  const std::vector<CS_FriendRecommend>& RecommendList() const { return mRecommendList; }
  const std::vector<CS_SupportFriendCardData>& FriendSupportCardList() const {
    return mFriendSupportCardList;
  }
  const std::vector<CS_SupportMercenaryCardData>& MercenarySupportCardList() const {
    return mMercenarySupportCardList;
  }
  const std::vector<CS_SupportGMCardData>& GMSupportCardList() const { return mGMSupportCardList; }
  const std::vector<CS_PvPBlockUser>& PvPBlockUserList() const { return mPvPBlockUserList; }
  const std::vector<int64_t>& RequestFriendList() const { return mRequestFriendList; }
  bool InGameListGetted = false;
  std::optional<CS_CardBaseShortData> SelectedSupportCard;
  int32_t PvPBlockTotalCount = 0;
  int32_t PvPBlockCountPerPage = 0;

  // Deletions today; a new server day resets the count.
  int32_t InGameTodayDeleteCount();
  bool IsAllowDeleteToday() const;
  bool IsWaitAcceptAlarm() const { return mHasWaitAccept || !mWaitAcceptList.empty(); }
  bool IsInGameFriendsFull() const;
  bool IsExistFriend(int64_t idx) const;
  bool IsExistRequestFriend(int64_t idx) const;
  // False, with the error shown, when no request may go to that player.
  bool CheckRequestFriend(int64_t idx, const std::string& nickname);
  static void ShowError(int32_t error_code, const std::string& nickname);

  void UpdateList_InGame(const G2C_FriendInGameListGetAck& ack);
  void AddInGameFriend(const std::optional<CS_Friend>& data);
  void UpdateList_WaitAccept(const G2C_FriendWaitAcceptListGetAck& ack);
  void UpdateList_Recommend(const G2C_FriendRecommendListGetAck& ack);
  bool IsRecommendRefreshEnabled() const;
  void SetRecommendEnableRequest(int64_t idx, bool enable);
  void DeleteRecommend(int64_t idx);
  void DeleteWaitAccept(int64_t idx);
  void DeleteWaitAcceptAll();
  void DeleteInGame(int64_t idx) {
    DeleteInGame(idx, mInGameTodayDeleteCount, mInGameLastDeletedTime);
  }
  void DeleteInGame(int64_t idx, int32_t today_delete_count, KVL::DateTime last_deleted_time);
  void UpdateFriendship(const std::optional<CS_FriendshipUpdateData>& data);
  void AddRequestFriend(int64_t idx);
  void RemoveRequestFriend(int64_t idx);

  void UpdateSupportCardList(
      const std::optional<std::vector<CS_SupportFriendCardData>>& friends,
      const std::optional<std::vector<CS_SupportMercenaryCardData>>& mercenaries);
  void UpdateGMCardList(const std::optional<std::vector<CS_SupportGMCardData>>& list);
  bool RemoveFriendSupportCard(const CS_SupportFriendCardData* card);
  void ClearSupportCardList();
  bool HasFriendSupportEnable() const;
  bool IsSupportEnable(const CS_SupportFriendCardData& card, KVL::DateTime t) const;
  bool IsSupportEnable(KVL::DateTime last_supported_time, KVL::DateTime t) const;
  bool IsSupportADEnable(const CS_SupportFriendCardData& card, KVL::DateTime t) const;
  // The reduced wait of a friend's support card (an advertisement's reward).
  void UpdateSupporterDecreaseMinutes(int64_t friend_idx, int32_t minutes);

  bool PvPAutoReject() const { return mPvPAutoReject; }
  void set_PvPAutoReject(bool value) { mPvPAutoReject = mPvPAutoRejectChecked = value; }
  bool PvPRejectTimeoutDisable() const { return mPvPRejectTimeoutDisable; }
  void set_PvPRejectTimeoutDisable(bool value) {
    mPvPRejectTimeoutDisable = mPvPRejectTimeoutDisableChekced = value;
  }
  void set_PvPAutoRejectChecked(bool value) { mPvPAutoRejectChecked = value; }
  void set_PvPRejectTimeoutDisableChecked(bool value) { mPvPRejectTimeoutDisableChekced = value; }
  // Sends the edited options when they differ from the applied ones.
  void PvPOptionChangedCheck();
  static void PvPRequestResultAlarm(ePvPRequestResult result, const std::string& nickname);

  int32_t PvPBlockTotalPage() const;
  void UpdatePvPBlockUser(int32_t total, int32_t per_page,
                          const std::optional<std::vector<CS_PvPBlockUser>>& list);
  void UnblockPvPBlockUser(bool all, const std::optional<std::vector<int64_t>>& account_idxs);
  std::optional<std::vector<CS_PvPBlockUser>> GetPvPBlockUserPage(int32_t page) const;
  KVL::DateTime GetPvPBlockUserLastBlockTime() const;

  // ---- the game server's answers
  void Apply(const G2C_FriendInGameListGetAck& ack);
  void Apply(const G2C_FriendWaitAcceptListGetAck& ack);
  void Apply(const G2C_FriendRecommendListGetAck& ack);
  void Apply(const G2C_FriendRequestAck& ack);
  void Apply(const G2C_FriendRejectAck& ack);
  void Apply(const G2C_FriendRejectAllAck& ack);
  void Apply(const G2C_FriendAcceptAck& ack);
  void Apply(const G2C_FriendDeleteAck& ack);
  void Apply(const G2C_FriendSendBPAck& ack);
  void Apply(const G2C_FriendAllSendBPAck& ack);
  void Apply(const G2C_PvPBlockUserGetAck& ack);
  void Apply(const G2C_PvPBlockUserUnblockAck& ack);

 private:
  bool KeepsWithdrawn() const;

  std::optional<CS_FriendConfig> mFriendConfig;
  std::vector<CS_Friend> mInGameList;
  std::vector<int64_t> mRequestFriendList;
  int32_t mInGameTodayDeleteCount = 0;
  KVL::DateTime mInGameLastDeletedTime = KVL::DateTime::MinValue();
  bool mHasWaitAccept = false;
  std::vector<CS_FriendWaitAccept> mWaitAcceptList;
  std::vector<CS_FriendRecommend> mRecommendList;
  std::vector<CS_SupportFriendCardData> mFriendSupportCardList;
  std::vector<CS_SupportMercenaryCardData> mMercenarySupportCardList;
  std::vector<CS_SupportGMCardData> mGMSupportCardList;
  bool mPvPAutoReject = false;
  bool mPvPAutoRejectChecked = false;
  bool mPvPRejectTimeoutDisable = false;
  bool mPvPRejectTimeoutDisableChekced = false;
  std::vector<CS_PvPBlockUser> mPvPBlockUserList;
};

// Made in PlayerFriendData.cpp.
extern template class PlayerDataSingleton<PlayerFriendData>;
