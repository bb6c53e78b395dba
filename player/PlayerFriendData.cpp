/*
 * Holds the account's friends, waiting and sent requests, recommendations, support cards, PvP
 * options and PvP block list. Login resets most of this state; after that the Apply overloads take
 * the server's answers and pass them to the update and delete methods. Entries are keyed by
 * friend_idx, or account_idx for blocked users, and a newer entry replaces the older one. The same
 * person can stand in several lists, so one answer often has to change more than one of them. Time
 * limits are worked out on reading, against TolvTime::REAL_TIME, and no timer is involved.
 */
#include "player/PlayerFriendData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

namespace {

// Works for any entry type with a friend_idx field and removes each match. An idx that isn't in
// the list changes nothing.
template <class T>
void EraseIdx(std::vector<T>& list, int64_t idx) {
  std::erase_if(list, [idx](const T& entry) { return entry.friend_idx == idx; });
}

// Keeps one entry per friend_idx and puts the newest at the back, so an updated entry loses its
// old position. The entry must not be a reference into the same list, because the erase runs
// before the copy.
template <class T>
void ReplaceAppend(std::vector<T>& list, const T& entry) {
  EraseIdx(list, entry.friend_idx);
  list.push_back(entry);
}

// A withdrawal takes effect at its time; the minimum means none.
template <class T>
void DropWithdrawn(std::vector<T>& list) {
  // The time is read once, so all entries are judged against the same moment.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::erase_if(list, [now](const T& entry) {
    return entry.withdrawal_process_time != KVL::DateTime::MinValue() &&
           entry.withdrawal_process_time <= now;
  });
}

// The answers call this last, after their list changes are done.
void AlarmUpdate() {
  PlayerUiPort::Get().IconAlarmAllUpdate();
}

}  // namespace

void PlayerFriendData::Init() {
  // The saved and the edited value of each option start out equal, so PvPOptionChangedCheck sends
  // nothing until one of them changes.
  mPvPAutoReject = mPvPAutoRejectChecked = false;
  mPvPRejectTimeoutDisable = mPvPRejectTimeoutDisableChekced = false;
}

void PlayerFriendData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  mFriendConfig = ack.friend_config;
  mHasWaitAccept = HasAnyFlag(ack.has_flags, eLOGIN_HAS_FLAG::FriendWaitAccept);
  InGameListGetted = false;
  // The list answers are merged into what is held, so entries of an earlier login would stay if
  // they weren't cleared here.
  mInGameList.clear();
  mWaitAcceptList.clear();
  mRecommendList.clear();
  // Cleared separately because ClearSupportCardList leaves the friends' cards alone and drops only
  // mercenary cards, GM cards and the selection.
  mFriendSupportCardList.clear();
  ClearSupportCardList();
  mPvPBlockUserList.clear();
  PvPBlockTotalCount = 0;
}

void PlayerFriendData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  set_PvPAutoReject(notify.HasGameOptionFlag(eGameOptionFlag::PvPAutoReject));
  set_PvPRejectTimeoutDisable(notify.HasGameOptionFlag(eGameOptionFlag::PvPRejectTimeoutDisable));
}

// Without a config this is false, so withdrawn friends are dropped by default.
bool PlayerFriendData::KeepsWithdrawn() const {
  return mFriendConfig &&
         HasAnyFlag(mFriendConfig->flags, eFriendFlag::IgnoreWithdrawalFriendsDelete);
}

// Reading the list also cleans it: withdrawn entries are erased at this point, which is why the
// getter isn't const. Iterators and pointers from an earlier call may be invalid afterwards.
const std::vector<CS_Friend>& PlayerFriendData::InGameList() {
  if (!KeepsWithdrawn()) DropWithdrawn(mInGameList);
  return mInGameList;
}

const std::vector<CS_FriendWaitAccept>& PlayerFriendData::GetWaitAcceptList() {
  if (!KeepsWithdrawn()) DropWithdrawn(mWaitAcceptList);
  return mWaitAcceptList;
}

int32_t PlayerFriendData::InGameTodayDeleteCount() {
  // Compares calendar days, not 24 hours: after a deletion at 23:50 the count goes back to 0 at
  // midnight. The reset happens only when the count is read.
  if (TolvTime::REAL_TIME().Date() >= mInGameLastDeletedTime.Date().AddDays(1)) {
    mInGameTodayDeleteCount = 0;
  }
  return mInGameTodayDeleteCount;
}

bool PlayerFriendData::IsAllowDeleteToday() const {
  // Counts whole days from the midnight before the last deletion. Deleted at 23:00 and asked at
  // 01:00, the span is 25 hours, which is one day, so the old count no longer matters. On the same
  // day the span is below 24 hours and the daily maximum decides.
  if ((TolvTime::REAL_TIME() - mInGameLastDeletedTime.Date()).Days() != 0) return true;
  return mInGameTodayDeleteCount < FriendConfig().daily_delete_max;
}

bool PlayerFriendData::IsInGameFriendsFull() const {
  return static_cast<int64_t>(mInGameList.size()) >= FriendConfig().ingame_friend_max;
}

bool PlayerFriendData::IsExistFriend(int64_t idx) const {
  return std::any_of(mInGameList.begin(), mInGameList.end(),
                     [idx](const CS_Friend& f) { return f.friend_idx == idx; });
}

// Looks in both directions: requests this player has sent and requests waiting for this player's
// answer.
bool PlayerFriendData::IsExistRequestFriend(int64_t idx) const {
  if (std::find(mRequestFriendList.begin(), mRequestFriendList.end(), idx) !=
      mRequestFriendList.end())
    return true;
  return std::any_of(mWaitAcceptList.begin(), mWaitAcceptList.end(),
                     [idx](const CS_FriendWaitAccept& w) { return w.friend_idx == idx; });
}

// The order of the tests decides which message is shown: with a full list the player sees error 2
// even if the idx is already a friend. On failure the toast is shown here, so a caller only has to
// stop.
bool PlayerFriendData::CheckRequestFriend(int64_t idx, const std::string& nickname) {
  int32_t error = 0;
  if (IsInGameFriendsFull()) {
    error = 2;
  } else if (IsExistFriend(idx)) {
    error = 6;
  } else if (IsExistRequestFriend(idx)) {
    error = 5;
  }
  if (error == 0) return true;
  ShowError(error, nickname);
  return false;
}

void PlayerFriendData::ShowError(int32_t error_code, const std::string& nickname) {
  // The code becomes part of the text key, for example FRIEND_ERROR_Code_5, so a new code needs a
  // text of that name.
  PlayerUiPort::Get().ShowToast(
      GlobalData::GetLocalizeText("FRIEND_ERROR_Code_" + std::to_string(error_code), nickname));
}

void PlayerFriendData::UpdateList_InGame(const G2C_FriendInGameListGetAck& ack) {
  InGameListGetted = true;
  if (ack.friend_config) mFriendConfig = ack.friend_config;
  mInGameTodayDeleteCount = ack.today_delete_count;
  mInGameLastDeletedTime = ack.today_last_deleted_time;
  // The answer carries changes, not the whole list. A missing list leaves the friends as they are,
  // though the config and the delete count above are already taken over.
  if (!ack.updated_friend_list) return;
  for (const CS_Friend& entry : *ack.updated_friend_list) {
    // Erasing first serves both cases: a removed friend is gone, a changed one is added again
    // without a duplicate.
    EraseIdx(mInGameList, entry.friend_idx);
    if (!entry.removed) mInGameList.push_back(entry);
  }
}

void PlayerFriendData::AddInGameFriend(const std::optional<CS_Friend>& data) {
  if (data) ReplaceAppend(mInGameList, *data);
}

void PlayerFriendData::UpdateList_WaitAccept(const G2C_FriendWaitAcceptListGetAck& ack) {
  // The login flag only announced that requests were waiting. It goes down with the answer, even
  // when no list comes with it.
  mHasWaitAccept = false;
  if (ack.friend_config) mFriendConfig = ack.friend_config;
  if (!ack.wait_accept_list) return;
  for (const CS_FriendWaitAccept& entry : *ack.wait_accept_list)
    ReplaceAppend(mWaitAcceptList, entry);
}

void PlayerFriendData::UpdateList_Recommend(const G2C_FriendRecommendListGetAck& ack) {
  // Recommendations are replaced as a whole, so an answer without a list leaves none.
  mRecommendList.clear();
  if (ack.recommend_list) mRecommendList = *ack.recommend_list;
}

// True once no recommended player can be asked any more, and so also for an empty list.
bool PlayerFriendData::IsRecommendRefreshEnabled() const {
  return std::none_of(mRecommendList.begin(), mRecommendList.end(),
                      [](const CS_FriendRecommend& r) { return r.enable_request; });
}

void PlayerFriendData::SetRecommendEnableRequest(int64_t idx, bool enable) {
  for (CS_FriendRecommend& entry : mRecommendList) {
    if (entry.friend_idx == idx) entry.enable_request = enable;
  }
}

void PlayerFriendData::DeleteRecommend(int64_t idx) {
  const auto found =
      std::find_if(mRecommendList.begin(), mRecommendList.end(),
                   [idx](const CS_FriendRecommend& r) { return r.friend_idx == idx; });
  if (found != mRecommendList.end()) mRecommendList.erase(found);
}

void PlayerFriendData::DeleteWaitAccept(int64_t idx) {
  const auto found =
      std::find_if(mWaitAcceptList.begin(), mWaitAcceptList.end(),
                   [idx](const CS_FriendWaitAccept& w) { return w.friend_idx == idx; });
  if (found != mWaitAcceptList.end()) mWaitAcceptList.erase(found);
}

void PlayerFriendData::DeleteWaitAcceptAll() {
  // Must run before the clear, since the idxs to remove are read from the waiting list.
  for (const CS_FriendWaitAccept& entry : mWaitAcceptList) RemoveRequestFriend(entry.friend_idx);
  mWaitAcceptList.clear();
}

void PlayerFriendData::DeleteInGame(int64_t idx, int32_t today_delete_count,
                                    KVL::DateTime last_deleted_time) {
  mInGameTodayDeleteCount = today_delete_count;
  mInGameLastDeletedTime = last_deleted_time;
  // An idx of 0 means only the count and the time are to be updated. The answer to a deletion
  // refused by the daily maximum uses this.
  if (idx == 0) return;
  EraseIdx(mInGameList, idx);
  // The friend's support card goes too, or it could still be offered after the friendship has
  // ended.
  EraseIdx(mFriendSupportCardList, idx);
}

// One update touches two lists: the friendship and the send time belong to the friend entry, the
// support times to the card. Either may be missing, and then that half does nothing.
void PlayerFriendData::UpdateFriendship(const std::optional<CS_FriendshipUpdateData>& data) {
  if (!data) return;
  for (CS_Friend& entry : mInGameList) {
    if (entry.friend_idx != data->friend_idx) continue;
    entry.friendship_type = data->friendship_type;
    entry.last_send_bp_time = data->last_send_time;
  }
  for (CS_SupportFriendCardData& card : mFriendSupportCardList) {
    if (card.friend_idx != data->friend_idx) continue;
    card.last_supported_time = data->last_supported_time;
    card.decrease_minutes_supported_time = data->decrease_minutes_supported_time;
  }
}

void PlayerFriendData::AddRequestFriend(int64_t idx) {
  if (std::find(mRequestFriendList.begin(), mRequestFriendList.end(), idx) ==
      mRequestFriendList.end()) {
    mRequestFriendList.push_back(idx);
  }
}

void PlayerFriendData::RemoveRequestFriend(int64_t idx) {
  std::erase(mRequestFriendList, idx);
}

void PlayerFriendData::UpdateSupportCardList(
    const std::optional<std::vector<CS_SupportFriendCardData>>& friends,
    const std::optional<std::vector<CS_SupportMercenaryCardData>>& mercenaries) {
  // Friend cards are merged and mercenary cards replaced. A missing friends list keeps the held
  // cards, while a missing mercenary list empties that one.
  if (friends) {
    for (const CS_SupportFriendCardData& card : *friends)
      ReplaceAppend(mFriendSupportCardList, card);
  }
  mMercenarySupportCardList.clear();
  if (mercenaries) mMercenarySupportCardList = *mercenaries;
}

void PlayerFriendData::UpdateGMCardList(
    const std::optional<std::vector<CS_SupportGMCardData>>& list) {
  mGMSupportCardList = list.value_or(std::vector<CS_SupportGMCardData>{});
}

bool PlayerFriendData::RemoveFriendSupportCard(const CS_SupportFriendCardData* card) {
  if (card == nullptr) return false;
  // Compares whole values, so a copy of the card works as well as a pointer into the list. If it
  // does point into the list, the caller must not use it after a successful removal.
  const auto found = std::find(mFriendSupportCardList.begin(), mFriendSupportCardList.end(), *card);
  if (found == mFriendSupportCardList.end()) return false;
  mFriendSupportCardList.erase(found);
  return true;
}

void PlayerFriendData::ClearSupportCardList() {
  mMercenarySupportCardList.clear();
  mGMSupportCardList.clear();
  SelectedSupportCard.reset();
}

bool PlayerFriendData::HasFriendSupportEnable() const {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  return std::any_of(
      mFriendSupportCardList.begin(), mFriendSupportCardList.end(),
      [&](const CS_SupportFriendCardData& card) { return IsSupportEnable(card, now); });
}

bool PlayerFriendData::IsSupportEnable(const CS_SupportFriendCardData& card,
                                       KVL::DateTime t) const {
  // The reduction is the card's own. With a timeout of 60 minutes and 20 taken off, a card used at
  // 12:00 is free again from 12:40 on, that minute included.
  const int32_t wait =
      FriendConfig().friend_support_timeout_minutes - card.decrease_minutes_supported_time;
  return card.last_supported_time.AddMinutes(wait) <= t;
}

// For callers with only a time at hand: the full timeout applies, with no reduction for a card.
bool PlayerFriendData::IsSupportEnable(KVL::DateTime last_supported_time, KVL::DateTime t) const {
  return last_supported_time.AddMinutes(FriendConfig().friend_support_timeout_minutes) <= t;
}

bool PlayerFriendData::IsSupportADEnable(const CS_SupportFriendCardData& card,
                                         KVL::DateTime t) const {
  const CS_FriendConfig config = FriendConfig();
  if (PlayerAdRewardData::Instance().IsAdEnabled(config.ad_idn) == eAdType::None) return false;
  // An ad can be used before the normal wait is over. With a timeout of 60, 30 ad minutes and 10
  // taken off, the wait is 20 minutes, and the time must be past that point, not equal to it.
  const int32_t wait = config.friend_support_timeout_minutes - config.enable_ad_left_minutes -
                       card.decrease_minutes_supported_time;
  return card.last_supported_time.AddMinutes(wait) < t;
}

void PlayerFriendData::UpdateSupporterDecreaseMinutes(int64_t friend_idx, int32_t minutes) {
  for (CS_SupportFriendCardData& card : mFriendSupportCardList) {
    if (card.friend_idx == friend_idx) card.decrease_minutes_supported_time = minutes;
  }
}

void PlayerFriendData::PvPOptionChangedCheck() {
  // The Checked fields hold the edited choice, the other two what was last sent or set. Equal
  // pairs send nothing, so this can be called without an actual change.
  if (mPvPAutoRejectChecked == mPvPAutoReject &&
      mPvPRejectTimeoutDisableChekced == mPvPRejectTimeoutDisable)
    return;
  C2G_PvPOptionUpdate update;
  update.pvp_auto_reject = mPvPAutoRejectChecked;
  update.pvp_reject_timeout_disable = mPvPRejectTimeoutDisableChekced;
  PlayerNetwork::Send(update);
  // The edited values become the saved ones right after sending, without waiting for an answer, so
  // a second call doesn't send them again.
  mPvPAutoReject = mPvPAutoRejectChecked;
  mPvPRejectTimeoutDisable = mPvPRejectTimeoutDisableChekced;
}

void PlayerFriendData::PvPRequestResultAlarm(ePvPRequestResult result,
                                             const std::string& nickname) {
  // The text key ends in the name of the enum value, so renaming a value also changes which text
  // is looked up. The other player's nickname is the first argument, the player's own the second.
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(
      "POPUP_PvPBattle_RequestResult_" + std::string(KVL::EnumText::ToString(result)), nickname,
      PlayerData::Instance().AccountNickName()));
}

int32_t PlayerFriendData::PvPBlockTotalPage() const {
  if (PvPBlockTotalCount <= 0 || PvPBlockCountPerPage <= 0) return 1;
  // Rounds up: 21 users at 10 per page give 30 / 10 = 3 pages. An empty list still counts as one
  // page.
  return (PvPBlockTotalCount + PvPBlockCountPerPage - 1) / PvPBlockCountPerPage;
}

void PlayerFriendData::UpdatePvPBlockUser(int32_t total, int32_t per_page,
                                          const std::optional<std::vector<CS_PvPBlockUser>>& list) {
  PvPBlockTotalCount = total;
  PvPBlockCountPerPage = per_page;
  if (!list) return;
  for (const CS_PvPBlockUser& entry : *list) {
    // The server sends the list in parts, so a user who comes again replaces the held entry.
    std::erase_if(mPvPBlockUserList,
                  [&](const CS_PvPBlockUser& u) { return u.account_idx == entry.account_idx; });
    mPvPBlockUserList.push_back(entry);
  }
  // Newest block first. Paging and GetPvPBlockUserLastBlockTime depend on this order, and erasing
  // users later doesn't disturb it.
  std::stable_sort(mPvPBlockUserList.begin(), mPvPBlockUserList.end(),
                   [](const CS_PvPBlockUser& a, const CS_PvPBlockUser& b) {
                     return a.block_time > b.block_time;
                   });
}

void PlayerFriendData::UnblockPvPBlockUser(
    bool all, const std::optional<std::vector<int64_t>>& account_idxs) {
  if (all) {
    PvPBlockTotalCount = 0;
    mPvPBlockUserList.clear();
    return;
  }
  if (!account_idxs) return;
  // The total drops by what was really held: repeated or unknown idxs must not push it below the
  // list.
  const size_t before = mPvPBlockUserList.size();
  std::erase_if(mPvPBlockUserList, [&](const CS_PvPBlockUser& u) {
    return std::find(account_idxs->begin(), account_idxs->end(), u.account_idx) !=
           account_idxs->end();
  });
  // With a total of 12 and three idxs of which one is held, the new total is 11.
  PvPBlockTotalCount = std::max<int32_t>(
      0, PvPBlockTotalCount - static_cast<int32_t>(before - mPvPBlockUserList.size()));
}

std::optional<std::vector<CS_PvPBlockUser>> PlayerFriendData::GetPvPBlockUserPage(
    int32_t page) const {
  if (page <= 0 || PvPBlockCountPerPage <= 0) return std::nullopt;
  // Pages count from 1. With 25 users held and 10 per page, page 3 covers 20 to 25 and returns
  // five, and page 4 starts at 30 and returns nullopt. The cast comes before the multiplication so
  // that a large page number can't overflow 32 bits.
  const int64_t begin = static_cast<int64_t>(page - 1) * PvPBlockCountPerPage;
  if (begin >= static_cast<int64_t>(mPvPBlockUserList.size())) return std::nullopt;
  const int64_t end = std::min<int64_t>(begin + PvPBlockCountPerPage,
                                        static_cast<int64_t>(mPvPBlockUserList.size()));
  return std::vector<CS_PvPBlockUser>(mPvPBlockUserList.begin() + begin,
                                      mPvPBlockUserList.begin() + end);
}

KVL::DateTime PlayerFriendData::GetPvPBlockUserLastBlockTime() const {
  // The back of the sorted list is the oldest block held. MaxValue for an empty list lies after
  // any real block time.
  return mPvPBlockUserList.empty() ? KVL::DateTime::MaxValue()
                                   : mPvPBlockUserList.back().block_time;
}

// ---- answers

void PlayerFriendData::Apply(const G2C_FriendInGameListGetAck& ack) {
  UpdateList_InGame(ack);
  if (!ack.updated_friend_list) return;
  for (const CS_Friend& entry : *ack.updated_friend_list) {
    // Someone who is now a friend no longer has an open request. Entries marked as removed leave
    // the sent requests untouched.
    if (!entry.removed) RemoveRequestFriend(entry.friend_idx);
  }
}

void PlayerFriendData::Apply(const G2C_FriendWaitAcceptListGetAck& ack) {
  UpdateList_WaitAccept(ack);
  if (ack.wait_accept_list) {
    for (const CS_FriendWaitAccept& entry : *ack.wait_accept_list)
      RemoveRequestFriend(entry.friend_idx);
  }
  AlarmUpdate();
}

void PlayerFriendData::Apply(const G2C_FriendRecommendListGetAck& ack) {
  UpdateList_Recommend(ack);
}

void PlayerFriendData::Apply(const G2C_FriendRequestAck& ack) {
  // Done even when the request failed, so the same recommendation isn't offered again and
  // IsRecommendRefreshEnabled can become true. Only a successful request is remembered as sent.
  SetRecommendEnableRequest(ack.friend_idx, false);
  if (ack.error_code == 0) AddRequestFriend(ack.friend_idx);
}

void PlayerFriendData::Apply(const G2C_FriendRejectAck& ack) {
  DeleteWaitAccept(ack.friend_idx);
  RemoveRequestFriend(ack.friend_idx);
  AlarmUpdate();
}

void PlayerFriendData::Apply(const G2C_FriendRejectAllAck& /*ack*/) {
  DeleteWaitAcceptAll();
  AlarmUpdate();
}

void PlayerFriendData::Apply(const G2C_FriendAcceptAck& ack) {
  if (ack.new_friend_data) {
    // The request is settled whatever the error code says, so it leaves both lists. The friend is
    // added only on success.
    RemoveRequestFriend(ack.new_friend_data->friend_idx);
    DeleteWaitAccept(ack.new_friend_data->friend_idx);
    if (ack.error_code == 0) AddInGameFriend(ack.new_friend_data);
  }
  if (ack.remove_friend_idx > 0) {
    RemoveRequestFriend(ack.remove_friend_idx);
    DeleteWaitAccept(ack.remove_friend_idx);
  }
  AlarmUpdate();
}

void PlayerFriendData::Apply(const G2C_FriendDeleteAck& ack) {
  // When the daily maximum refused the deletion, 0 is passed: the friend stays and only the count
  // and time are brought up to date.
  DeleteInGame(ack.is_error_by_max ? 0 : ack.friend_idx, ack.today_delete_count,
               ack.last_deleted_time);
}

void PlayerFriendData::Apply(const G2C_FriendSendBPAck& ack) {
  // Friendship data takes precedence. The friend is dropped only when there is none and the answer
  // says the friend was removed.
  if (ack.friendship_data) {
    UpdateFriendship(ack.friendship_data);
  } else if (ack.is_removed) {
    DeleteInGame(ack.friend_idx);
  }
}

void PlayerFriendData::Apply(const G2C_FriendAllSendBPAck& ack) {
  if (!ack.friendship_data_list) return;
  for (const CS_FriendshipUpdateData& data : *ack.friendship_data_list) UpdateFriendship(data);
}

void PlayerFriendData::Apply(const G2C_PvPBlockUserGetAck& ack) {
  UpdatePvPBlockUser(ack.total_count, ack.count_per_page, ack.block_user_list);
}

void PlayerFriendData::Apply(const G2C_PvPBlockUserUnblockAck& ack) {
  if (ack.is_success) UnblockPvPBlockUser(ack.is_all, ack.unblock_account_idx_list);
}

// Explicit instantiation: the singleton base's member definitions for this class are generated in
// this source file.
template class PlayerDataSingleton<PlayerFriendData>;
