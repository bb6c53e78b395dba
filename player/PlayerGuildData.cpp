/*
 * Keeps the client's copy of the guild state in step with the server: login clears and seeds it,
 * and later answers replace, merge or remove parts of it. Single records are merged by erasing the
 * old one and appending the new one, so an updated record moves to the end of its list. A missing
 * optional list keeps the held data in some methods and empties it in others, so the rule of each
 * method matters. The update methods change one bit of GuildHasFlag at a time and leave the
 * others.
 */
#include "player/PlayerGuildData.h"

#include <algorithm>

#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/GuildMessages.h"
#include "player/ModelLists.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"

namespace {

using model_lists::EraseBy;

int64_t MyIdx() {
  return PlayerData::Instance().AccountPlayerIdx();
}

}  // namespace

// ---- life cycle

void PlayerGuildData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  // Comes first because it also empties GuildSupporterSlotList, which is filled from the answer
  // below.
  ClearGuildData();
  mGuildSkillInfoList.clear();
  mJoinRequestList.clear();
  mGuildConfig = ack.guild_config;
  GuildSupporterSlotList = ack.slot_list.value_or(std::vector<CS_GuildSupporterSlot>{});
}

void PlayerGuildData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  mEnableGuildSupport = HasAnyFlag(notify.login_post_has_flag, eLOGINPOST_HAS_FLAG::GuildSupport);
  // Written directly rather than through SetCheckedGuildIdx, so login neither tells the chat
  // server nor clears the guild data on an index of 0.
  mCheckedGuildIdx = notify.checked_guild_idx;
}

// ---- queries

int64_t PlayerGuildData::CheckedGuildIdx() const {
  // The held guild wins; without one, or with an index of 0 or less, the last checked index
  // answers. After a login with checked index 42 and no guild data yet, the result is 42.
  return mGuildData && mGuildData->guild_idx > 0 ? mGuildData->guild_idx : mCheckedGuildIdx;
}

// Takes the largest row_num, not the length of the list: rows 3, 7 and 5 give 7, and an empty list
// gives 0.
int64_t PlayerGuildData::GuildRecommendStackCount() const {
  int64_t most = 0;
  for (const CS_GuildListData& guild : mGuildRecommendList) most = std::max(most, guild.row_num);
  return most;
}

bool PlayerGuildData::HasBattleCount() const {
  int64_t open = 0;
  // Battles that are listed with an open_count of 0 add nothing, so a filled list can still give
  // false.
  for (const CS_GuildBattleData& battle : mBattleInfoList) open += battle.open_count;
  return open > 0;
}

bool PlayerGuildData::IsGuildUserMax() const {
  // Counts the member records held here: 30 records against a user_max_count of 30 is full, 29 is
  // not. The cast keeps the comparison signed.
  return mGuildData && static_cast<int64_t>(mGuildMemberList.size()) >= mGuildData->user_max_count;
}

bool PlayerGuildData::IsExistJoinRequestGuild(int64_t guild_idn) const {
  return std::any_of(mJoinRequestList.begin(), mJoinRequestList.end(),
                     [guild_idn](const CS_GuildListData& g) { return g.guild_idx == guild_idn; });
}

// The pointer goes into mGuildMemberList and is valid only until that list changes; null when no
// member has the account.
const CS_Guild_User* PlayerGuildData::FindGuildUser(int64_t account_idx) const {
  for (const CS_Guild_User& user : mGuildMemberList) {
    if (user.account_idx == account_idx) return &user;
  }
  return nullptr;
}

const CS_Guild_User* PlayerGuildData::MyRecord() const {
  return FindGuildUser(MyIdx());
}
CS_Guild_User* PlayerGuildData::MyRecord() {
  // The cast is allowed because this overload runs on a non-const object, whose member list is not
  // const either.
  return const_cast<CS_Guild_User*>(FindGuildUser(MyIdx()));
}

bool PlayerGuildData::CheckAuthority(eGuildAuthority authority) const {
  const CS_Guild_User* me = MyRecord();
  if (me == nullptr) return false;
  for (const CS_GuildAuthorityData& entry : mGuildAuthorityData) {
    // The first entry that matches the member's type decides alone, even when it refuses; later
    // entries are not asked.
    if (HasAnyFlag(entry.user_type, me->guild_user_type)) return entry.HasAuthority(authority);
  }
  return false;
}

// ---- changes

void PlayerGuildData::SetCheckedGuildIdx(int64_t idx) {
  // An unchanged index sends nothing, so repeated guild answers do not repeat the chat message.
  if (idx == mCheckedGuildIdx) return;
  mCheckedGuildIdx = idx;
  // Index 0 means no guild. The clearing does not touch mCheckedGuildIdx, so the 0 set above
  // stays.
  if (idx == 0) ClearGuildData();
  C2CS_ChatGuildChange change;
  change.changed_guild_idx = idx;
  PlayerContentNetwork::SendChat(change);
}

void PlayerGuildData::UpdateCheckedGuildIdx() {
  // Reads mGuildData, so call it after that has changed. A guild of index 42 sets 42; no guild
  // sets 0, which also clears the guild data unless the index was 0 already.
  SetCheckedGuildIdx(mGuildData ? mGuildData->guild_idx : 0);
}

// Drops what belongs to one guild but leaves the checked index, the recommendations, the last
// search and the join requests. The authority table stays too, yet CheckAuthority then answers
// false because the member list is empty.
void PlayerGuildData::ClearGuildData() {
  GuildHasFlag = eGuildHasFlag::None;
  mGuildData.reset();
  mGuildMemberList.clear();
  mGuilWaitUser.clear();
  mGuildSkillList.clear();
  mGuildHistoryList.clear();
  GuildSupporterSlotList.clear();
  // A held list becomes empty rather than none; a list that was none stays none.
  if (GuildSupporterCardList) GuildSupporterCardList->clear();
  mBattleInfoList.clear();
  mGuildFriendSupportList.clear();
  mDonationConfig.reset();
  mDonationMileageCurrentValue.reset();
  // The raid configurations and the buff info stay: they are the server's, not the guild's.
  mBossRaidValueList.clear();
  mCrackBossInfoList.clear();
  RGCBRankContainerList.clear();
  LAST_SELECTED_CRACK_BOSS_RAID_IDN = 0;
  mGuildBoss2SeasonIndex = 0;
  // These go back to none, not to an empty list, so they read as not received.
  mGuildBoss2StateDataList.reset();
  mGuildBossBuffAppliedDataList.reset();
  mGuildBoss2KillList.reset();
}

void PlayerGuildData::UpdateGuildData(
    const std::optional<CS_GuildData>& guild_data,
    const std::optional<std::vector<CS_GuildAuthorityData>>& auth_list) {
  if (guild_data) {
    mGuildData = guild_data;
    // Once the player has a guild, the requests to join one no longer apply. An answer without
    // guild data keeps them.
    mJoinRequestList.clear();
  }
  if (auth_list) mGuildAuthorityData = *auth_list;
}

void PlayerGuildData::UpdateGuildEmblem(const std::string& emblem) {
  if (mGuildData) mGuildData->emblem = emblem;
}

void PlayerGuildData::UpdateGuildLevel(int32_t guild_level, int32_t guild_point) {
  if (!mGuildData) return;
  // Narrowed to 16 bits, so the level has to fit that range.
  mGuildData->guild_level = static_cast<int16_t>(guild_level);
  mGuildData->guild_point = guild_point;
}

void PlayerGuildData::UpdateMaxGuildUser(int32_t count) {
  if (mGuildData) mGuildData->user_max_count = count;
}

void PlayerGuildData::UpdateGuildJoinType(eGuildJoinType join_type) {
  if (mGuildData) mGuildData->join_type = join_type;
}

// Returns whether there was a guild to change, not whether the value differed.
bool PlayerGuildData::UpdateGuildOpenSkillInfo(bool open_skill_info) {
  if (!mGuildData) return false;
  mGuildData->open_skill_info = open_skill_info;
  return true;
}

void PlayerGuildData::UpdateGuildMemberList(const std::optional<std::vector<CS_Guild_User>>& list) {
  if (!list) return;
  for (const CS_Guild_User& user : *list) {
    // Erasing first keeps one record per account. Members that the list does not name stay, and a
    // record for which IsNotMember holds works as a removal.
    EraseBy(mGuildMemberList, &CS_Guild_User::account_idx, user.account_idx);
    if (!user.IsNotMember()) mGuildMemberList.push_back(user);
  }
}

void PlayerGuildData::UpdateMyUserType(eGuildUserType type) {
  if (CS_Guild_User* me = MyRecord()) me->guild_user_type = type;
}

void PlayerGuildData::SetGuildUserType(int64_t account_idx, eGuildUserType type) {
  for (CS_Guild_User& user : mGuildMemberList) {
    if (user.account_idx == account_idx) {
      user.guild_user_type = type;
      return;
    }
  }
}

void PlayerGuildData::ChangeGuildMaster(int64_t new_guild_master_idn) {
  for (CS_Guild_User& user : mGuildMemberList) {
    // The old master steps down before the new one is named: in the other order this loop could
    // meet the new master first and demote that one.
    if (user.guild_user_type == eGuildUserType::Master) {
      user.guild_user_type = eGuildUserType::Normal;
      break;
    }
  }
  SetGuildUserType(new_guild_master_idn, eGuildUserType::Master);
}

void PlayerGuildData::RemoveGuildMember(int64_t user_idx) {
  EraseBy(mGuildMemberList, &CS_Guild_User::account_idx, user_idx);
}

void PlayerGuildData::UpdateGuildWaitUser(
    const std::optional<std::vector<CS_Guild_Wait_User>>& list) {
  // No list empties the applicants; the alarm bit is then worked out from the result.
  mGuilWaitUser = list.value_or(std::vector<CS_Guild_Wait_User>{});
  UpdateHasGuildWaitUsers();
}

void PlayerGuildData::UpdateHasGuildWaitUsers() {
  const auto bits = static_cast<int32_t>(GuildHasFlag);
  const auto wait = static_cast<int32_t>(eGuildHasFlag::HasJoinWaitUsers);
  // Only the applicants' bit is masked out or set; the event and battle bits keep their state.
  GuildHasFlag = static_cast<eGuildHasFlag>(mGuilWaitUser.empty() ? (bits & ~wait) : (bits | wait));
}

void PlayerGuildData::ChangeWaitUserToMemberUser(int64_t account_idx) {
  const auto found = std::find_if(
      mGuilWaitUser.begin(), mGuilWaitUser.end(),
      [account_idx](const CS_Guild_Wait_User& w) { return w.account_idx == account_idx; });
  // An account that is not waiting changes nothing, so a repeated accept has no second effect.
  if (found == mGuilWaitUser.end()) return;
  CS_Guild_User member;
  member.account_idx = found->account_idx;
  member.nickname = found->nickname;
  member.account_level = found->account_level;
  member.key_card_idn = found->key_card_idn;
  member.last_login_time = found->last_login_time;
  member.guild_user_type = eGuildUserType::Normal;
  member.last_update_time = TolvTime::REAL_TIME();
  // The erase invalidates found, so its fields are copied before this.
  mGuilWaitUser.erase(found);
  UpdateHasGuildWaitUsers();
  // An older member record of the same account would otherwise stand beside the new one.
  RemoveGuildMember(account_idx);
  mGuildMemberList.push_back(member);
}

void PlayerGuildData::RemoveWaitUser(int64_t account_idx) {
  EraseBy(mGuilWaitUser, &CS_Guild_Wait_User::account_idx, account_idx);
}

void PlayerGuildData::UpdateRecommendGuildList(
    const std::optional<std::vector<CS_GuildListData>>& list) {
  mGuildRecommendList = list.value_or(std::vector<CS_GuildListData>{});
}

void PlayerGuildData::UpdateLastSearchGuildList(
    const std::optional<std::vector<CS_GuildListData>>& list) {
  mLastSearchGuildList = list.value_or(std::vector<CS_GuildListData>{});
}

void PlayerGuildData::UpdateJoinRequestList(
    const std::optional<std::vector<CS_GuildListData>>& list) {
  if (!list) return;
  for (const CS_GuildListData& guild : *list) AddJoinRequestGuildData(guild);
}

void PlayerGuildData::AddJoinRequestGuildData(const CS_GuildListData& guild) {
  // The guild passed in must not be an element of mJoinRequestList, as the erase comes before the
  // copy. The newest request ends up last.
  EraseBy(mJoinRequestList, &CS_GuildListData::guild_idx, guild.guild_idx);
  mJoinRequestList.push_back(guild);
}

void PlayerGuildData::RemoveJoinRequestList(int64_t guild_idx) {
  EraseBy(mJoinRequestList, &CS_GuildListData::guild_idx, guild_idx);
}

// Looks through the recommendations before the last search, so a guild in both gives the
// recommended record. The pointer lasts until that list changes.
CS_GuildListData* PlayerGuildData::FindListedGuild(int64_t guild_idx) {
  for (std::vector<CS_GuildListData>* list : {&mGuildRecommendList, &mLastSearchGuildList}) {
    for (CS_GuildListData& guild : *list) {
      if (guild.guild_idx == guild_idx) return &guild;
    }
  }
  return nullptr;
}

void PlayerGuildData::UpdateJoinRequest(int64_t guild_idx, eGuildJoinType join_type,
                                        eGuildResult result) {
  // On a listed guild the join type marks the player's own request: 1 pending, 2 not allowed.
  switch (result) {
    case eGuildResult::Success:
      // Only AcceptJoin leaves a request waiting for approval; success with another type drops the
      // recommendations whole.
      if (join_type != eGuildJoinType::AcceptJoin) {
        mGuildRecommendList.clear();
      } else if (CS_GuildListData* guild = FindListedGuild(guild_idx)) {
        // Marked before the copy, so that the entry in the join requests carries the mark too.
        guild->join_type = static_cast<eGuildJoinType>(1);
        AddJoinRequestGuildData(*guild);
      }
      break;
    case eGuildResult::CannotJoinRequest:
      if (CS_GuildListData* guild = FindListedGuild(guild_idx))
        guild->join_type = static_cast<eGuildJoinType>(2);
      break;
    case eGuildResult::AlreadyJoinRequest:
      if (CS_GuildListData* guild = FindListedGuild(guild_idx))
        guild->join_type = static_cast<eGuildJoinType>(1);
      break;
    case eGuildResult::IsDeleted:
      // A deleted guild has to leave all three lists, or a screen reading one of them would still
      // show it.
      EraseBy(mGuildRecommendList, &CS_GuildListData::guild_idx, guild_idx);
      EraseBy(mLastSearchGuildList, &CS_GuildListData::guild_idx, guild_idx);
      RemoveJoinRequestList(guild_idx);
      break;
    default:
      break;
  }
}

void PlayerGuildData::UpdateGuildSkill(const std::optional<std::vector<CS_Guild_Skill>>& list) {
  if (list) mGuildSkillList = *list;
}

void PlayerGuildData::UpdateGuildSkill(const std::optional<CS_Guild_Skill>& skill) {
  if (!skill) return;
  EraseBy(mGuildSkillList, &CS_Guild_Skill::skill_idn, skill->skill_idn);
  mGuildSkillList.push_back(*skill);
}

void PlayerGuildData::UpdateGuildSkillInfo(
    const std::optional<std::vector<CS_Guild_SkillInfo>>& list) {
  if (list) mGuildSkillInfoList = *list;
}

void PlayerGuildData::UpdateEventInfo(
    const std::optional<std::vector<CS_GuildEventInfoData>>& list) {
  // The alarm goes off even when the answer has no list; the held events then stay.
  GuildHasFlag = static_cast<eGuildHasFlag>(static_cast<int32_t>(GuildHasFlag) &
                                            ~static_cast<int32_t>(eGuildHasFlag::HasEvent));
  if (list) mGuildEventInfoList = *list;
}

void PlayerGuildData::UpdateEventValue(
    const std::optional<std::vector<CS_GuildEventValueData>>& list) {
  if (list) mGuildEventValueList = *list;
}

void PlayerGuildData::UpdateBattleInfo(const std::optional<std::vector<CS_GuildBattleData>>& list) {
  GuildHasFlag = static_cast<eGuildHasFlag>(static_cast<int32_t>(GuildHasFlag) &
                                            ~static_cast<int32_t>(eGuildHasFlag::HasBattle));
  // Unlike with the events, no list empties the battles.
  mBattleInfoList = list.value_or(std::vector<CS_GuildBattleData>{});
}

// Compiles the singleton's members for this class here, once; the extern template declaration in
// the header keeps other units from doing it again.
template class PlayerDataSingleton<PlayerGuildData>;

void PlayerGuildData::ResetTodayBan(KVL::DateTime now) {
  if (!mGuildData) return;
  mGuildData->today_ban_time = now;
  mGuildData->today_ban_count = 0;
}
