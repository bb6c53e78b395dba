/*
 * Holds the client's guild state in one singleton and offers it to its users as const references,
 * optionals and small queries. Server answers come in through the Apply overloads, while the
 * Update, Set and Remove methods change the private members that the getters expose. A getter's
 * reference shows later changes, and a pointer to a list entry ends when that list changes. An
 * empty optional stands for data that is not held, which differs from a list that came empty. A
 * few fields are public and written directly, so the class cannot guard them.
 */
#pragma once
// PlayerGuildData: the guild world as the player sees it: the server's guild configuration, the
// player's guild with its members, applicants and authority table, the recommendations, the last
// search, the player's own join requests, skills, events and battles, the state flags behind the
// icon alarms; the emblem string; the guild board addresses; the guild supporters and the guild
// friends' support cards; the guild points, the daily donation and the history.
//
// The player's own record is the member whose account_idx is PlayerData::AccountPlayerIdx.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_GuildAuthorityData.h"
#include "net/messages/CS_GuildBattleData.h"
#include "net/messages/CS_GuildBoardConfig.h"
#include "net/messages/CS_GuildBoss2BossStateData.h"
#include "net/messages/CS_GuildBossBuffAppliedData.h"
#include "net/messages/CS_GuildBossBuffInfo.h"
#include "net/messages/CS_GuildBossConfig.h"
#include "net/messages/CS_GuildBossRaidValue.h"
#include "net/messages/CS_GuildConfig.h"
#include "net/messages/CS_GuildCrackBossConfig.h"
#include "net/messages/CS_GuildCrackBossRaidInfo.h"
#include "net/messages/CS_GuildCrackBossRaidState.h"
#include "net/messages/CS_GuildData.h"
#include "net/messages/CS_GuildDonationConfig.h"
#include "net/messages/CS_GuildDonationMileageValueData.h"
#include "net/messages/CS_GuildEventInfoData.h"
#include "net/messages/CS_GuildEventValueData.h"
#include "net/messages/CS_GuildFriendUpdateData.h"
#include "net/messages/CS_GuildListData.h"
#include "net/messages/CS_GuildPoint.h"
#include "net/messages/CS_GuildSupportShortCardData.h"
#include "net/messages/CS_GuildSupporterSlot.h"
#include "net/messages/CS_Guild_History.h"
#include "net/messages/CS_Guild_Skill.h"
#include "net/messages/CS_Guild_SkillInfo.h"
#include "net/messages/CS_Guild_User.h"
#include "net/messages/CS_Guild_Wait_User.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RGCB_BattleUserRankData.h"
#include "net/messages/CS_RGCB_GuildRankData.h"
#include "net/messages/CS_RGCB_GuildUserRankData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_SupportCardData.h"
#include "net/messages/CS_SupportGuildFriendCardData.h"
#include "net/messages/CS_SupportSelectData.h"
#include "player/PlayerDataSingleton.h"

// Names are enough here because the methods take these messages by reference; code that builds or
// reads one has to include its message header. A change in one of these messages therefore does
// not recompile every user of the model.
struct G2C_GuildInfoGetAck;
struct G2C_GuildRecommendGetAck;
struct G2C_GuildSearchAck;
struct G2C_GuildMyJoinRequestListAck;
struct G2C_GuildJoinRequestAck;
struct G2C_GuildJoinRequestCancelAck;
struct G2C_GuildJoinWaitListAck;
struct G2C_GuildJoinAcceptAck;
struct G2C_GuildUserTypeChangeAck;
struct G2C_GuildMasterChangeAck;
struct G2C_GuildUserBanAck;
struct G2C_GuildWithdrawAck;
struct G2C_GuildDestroyAck;
struct G2C_GuildEmblemChangeAck;
struct G2C_GuildJoinTypeChangeAck;
struct G2C_GuildLevelUpAck;
struct G2C_GuildSkillInfoGetAck;
struct G2C_GuildSkillUpAck;
struct G2C_GuildShortInfoGetAck;
struct G2C_GuildEventGetAck;
struct G2C_GuildBattleListGetAck;
struct G2C_GuildIntroductionChangeAck;
struct G2C_GuildNoticeChangeAck;
struct G2C_GuildCrackBossEnterInfoGetAck;
struct CS2C_RaidGuildCrackBossBattleEnterAck;

// The state runs from SetupFromLogin, which clears the old guild and takes the configuration, over
// SetupFromLoginPost, which adds the checked index and the support switch, to ClearFromLogout.
// Losing a guild in between goes through ClearGuildData, which keeps lists that are not tied to
// one guild, such as the recommendations.
class PlayerGuildData : public PlayerDataSingleton<PlayerGuildData> {
 public:
  // The emblem string taken apart, its five numbers in the same order. The defaulted comparison is
  // true only when all five agree, so emblems that differ in one colour are different.
  struct Emblem {
    int32_t emblem_idx = 0;
    int32_t emblem_color_idx = 0;
    int32_t pattern_idx = 0;
    int32_t pattern_color_idx = 0;
    int32_t background_color_idx = 0;
    bool operator==(const Emblem&) const = default;
  };

  // Only the slot list is emptied here; the other members rely on their initialisers.
  void Init() override { GuildSupporterSlotList.clear(); }
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  // The guild, its members and the player's requests are the account's.
  void ClearFromLogout() override { ResetState(); }

  // ---- the guild and its members
  int64_t CheckedGuildIdx() const;
  // A plain value, not an optional: before login it is a default configuration, and nothing here
  // tells that apart from a received one.
  const CS_GuildConfig& GuildConfig() const { return mGuildConfig; }
  void set_GuildConfig(const CS_GuildConfig& config) { mGuildConfig = config; }
  const std::vector<CS_GuildListData>& GuildRecommendList() const { return mGuildRecommendList; }
  const std::vector<CS_GuildListData>& JoinRequestList() const { return mJoinRequestList; }
  // None until a buff info arrives. ClearGuildData keeps it, so a change of guild does not turn
  // NeedGetGuildBossBuff true again.
  const std::optional<CS_GuildBossBuffInfo>& GuildBossBuffInfo() const {
    return mGuildBossBuffInfo;
  }
  // Asks only whether an info is held, not how old it is.
  bool NeedGetGuildBossBuff() const { return !mGuildBossBuffInfo; }
  int64_t GuildRecommendStackCount() const;
  // One bit for each alarm. UpdateEventInfo and UpdateBattleInfo switch their own bit off, since
  // fetching the list answers the alarm; code that writes here has to keep the other bits.
  eGuildHasFlag GuildHasFlag = eGuildHasFlag::None;
  // None means that no guild is held; the updates of emblem, level, member limit and join type
  // then do nothing.
  const std::optional<CS_GuildData>& GuildData() const { return mGuildData; }
  // The order is not stable, because an updated member moves to the end. Find members by
  // account_idx, not by position.
  const std::vector<CS_Guild_User>& GuildMemberList() const { return mGuildMemberList; }
  const std::vector<CS_GuildListData>& LastSearchGuildList() const { return mLastSearchGuildList; }
  const std::vector<CS_Guild_Wait_User>& GuildWaitUser() const { return mGuilWaitUser; }
  const std::vector<CS_Guild_Skill>& GuildSkillList() const { return mGuildSkillList; }
  const std::vector<CS_Guild_SkillInfo>& GuildSkillInfoList() const { return mGuildSkillInfoList; }
  const std::vector<CS_GuildEventInfoData>& GuildEventInfoList() const {
    return mGuildEventInfoList;
  }
  const std::vector<CS_GuildEventValueData>& GuildEventValueList() const {
    return mGuildEventValueList;
  }
  // Links user types to authorities; CheckAuthority joins it with the player's own member record.
  // It is replaced only when an answer brings a table.
  const std::vector<CS_GuildAuthorityData>& GuildAuthorityData() const {
    return mGuildAuthorityData;
  }
  const std::vector<CS_GuildBattleData>& BattleInfoList() const { return mBattleInfoList; }
  bool HasBattleCount() const;
  bool HasFlag(eGuildHasFlag flag) const { return HasAnyFlag(GuildHasFlag, flag); }
  // False without a guild too, so false does not mean that there is a guild with room.
  bool IsGuildUserMax() const;
  // The argument guild_idn is matched against the guild_idx of the entries.
  bool IsExistJoinRequestGuild(int64_t guild_idn) const;
  // Searches the members of the held guild only, not the applicants.
  const CS_Guild_User* FindGuildUser(int64_t account_idx) const;
  // Also false while the member list or the authority table is empty, so a refusal is not always
  // the guild's rule.
  bool CheckAuthority(eGuildAuthority authority) const;

  // This choice and the rank type below outlive a change of guild; of the LAST_SELECTED fields,
  // ClearGuildData resets only the crack boss raid.
  eGuildBattleType LAST_SELECTED_GUILD_BATTLE_TYPE = eGuildBattleType::None;
  eGameRankingType LAST_SELECTED_GUILD_RANK_TYPE{};

  // Tells the chat server too.
  void SetCheckedGuildIdx(int64_t idx);
  void UpdateCheckedGuildIdx();
  // Also run by SetupFromLogin and by SetCheckedGuildIdx with a new index of 0. It does not tell
  // the chat server itself.
  void ClearGuildData();
  // Each argument is optional on its own and none keeps the held part, so an answer may bring the
  // guild without the table or the reverse.
  void UpdateGuildData(const std::optional<CS_GuildData>& guild_data,
                       const std::optional<std::vector<CS_GuildAuthorityData>>& auth_list);
  void UpdateGuildEmblem(const std::string& emblem);
  // Both values are new totals that replace the held ones, not amounts to add.
  void UpdateGuildLevel(int32_t guild_level, int32_t guild_point);
  void UpdateMaxGuildUser(int32_t count);
  void UpdateGuildJoinType(eGuildJoinType join_type);
  // A new day of bans: none yet since `now`.
  void ResetTodayBan(KVL::DateTime now);
  // False when no guild is held.
  bool UpdateGuildOpenSkillInfo(bool open_skill_info);
  // A merge, not a replacement. With members 1, 2 and 3 held, a list that has 2 changed and 3
  // marked as no member leaves 1 and 2.
  void UpdateGuildMemberList(const std::optional<std::vector<CS_Guild_User>>& list);
  void UpdateMyUserType(eGuildUserType type);
  // Changes one record and leaves the other ranks alone. To name a new master use
  // ChangeGuildMaster, which also turns the old one to Normal.
  void SetGuildUserType(int64_t account_idx, eGuildUserType type);
  void ChangeGuildMaster(int64_t new_guild_master_idn);
  void RemoveGuildMember(int64_t user_idx);
  void UpdateGuildWaitUser(const std::optional<std::vector<CS_Guild_Wait_User>>& list);
  void UpdateHasGuildWaitUsers();
  // Moves one applicant over without a new member list from the server. Member fields that are not
  // copied or set there keep the defaults of CS_Guild_User.
  void ChangeWaitUserToMemberUser(int64_t account_idx);
  void RemoveWaitUser(int64_t account_idx);
  // Replaces the whole list, and none empties it; the last search follows the same rule.
  void UpdateRecommendGuildList(const std::optional<std::vector<CS_GuildListData>>& list);
  void ClearRecommendGuildList() { mGuildRecommendList.clear(); }
  void UpdateLastSearchGuildList(const std::optional<std::vector<CS_GuildListData>>& list);
  // Adds to the held requests, and none changes nothing. A guild that is already listed is
  // replaced by the new record.
  void UpdateJoinRequestList(const std::optional<std::vector<CS_GuildListData>>& list);
  void AddJoinRequestGuildData(const CS_GuildListData& guild);
  void RemoveJoinRequestList(int64_t guild_idx);
  // Brings the lists in line with the server's result for one request: pending, not allowed, or
  // the guild deleted. Other results change nothing.
  void UpdateJoinRequest(int64_t guild_idx, eGuildJoinType join_type, eGuildResult result);
  void UpdateGuildSkill(const std::optional<std::vector<CS_Guild_Skill>>& list);
  // Replaces one skill by its skill_idn, while the overload above swaps the whole list. A bare
  // std::nullopt would fit both and not compile, so pass an optional of a definite type.
  void UpdateGuildSkill(const std::optional<CS_Guild_Skill>& skill);
  void UpdateGuildSkillInfo(const std::optional<std::vector<CS_Guild_SkillInfo>>& list);
  void UpdateEventInfo(const std::optional<std::vector<CS_GuildEventInfoData>>& list);
  void UpdateEventValue(const std::optional<std::vector<CS_GuildEventValueData>>& list);
  void UpdateBattleInfo(const std::optional<std::vector<CS_GuildBattleData>>& list);
  // The smallest date means none and keeps the held time.
  void UpdateRaidCrackBossNextBegin(KVL::DateTime time) {
    if (time != KVL::DateTime::MinValue()) mRaidCrackBossNextBeginTime = time;
  }
  // Gives the smallest date until a first time has arrived.
  KVL::DateTime RaidCrackBossNextBeginTime() const { return mRaidCrackBossNextBeginTime; }
  bool IsNeedUpdateRaidCrackBossNextBegin() const;

  // ---- the guild raids: guild boss, guild boss 2 and its buffs, crack boss
  // An entry is kept whole (names, levels, damage), not as its common ranking part.
  using RGCB_RankEntry =
      std::variant<CS_RGCB_GuildRankData, CS_RGCB_GuildUserRankData, CS_RGCB_BattleUserRankData>;
  // One ranking, identified by rank_type and raid_idn together. Both are constructor arguments and
  // there is no default constructor, so an entry cannot be made without its key.
  struct RGCB_RankContainer {
    RGCB_RankContainer(eGameRankingType type, int32_t idn) : rank_type(type), raid_idn(idn) {}
    eGameRankingType rank_type{};
    int32_t raid_idn = 0;
    // A new entry starts at the smallest date and so reads as older than a real fetch.
    KVL::DateTime last_get_time = KVL::DateTime::MinValue();
    int32_t total_ranker = 0;
    int32_t in_ranker_value = 0;
    // The rows can be of three types, so visit them or ask which type is held before reading a
    // field.
    std::vector<RGCB_RankEntry> rank_list;
    // None until an own row is stored, so test it before use.
    std::optional<RGCB_RankEntry> my_rank;
    int32_t show_row = 10;
  };
  // The configuration stays when the guild is cleared, while the values in BossRaidValueList
  // belong to the guild and go.
  const std::vector<CS_GuildBossRaidConfig>& BossRaidConfigList() const {
    return mBossRaidConfigList;
  }
  const std::vector<CS_GuildBossRaidValue>& BossRaidValueList() const { return mBossRaidValueList; }
  // Split in the same way as the guild boss: the configuration outlives the guild, the entries of
  // CrackBossInfoList do not.
  const std::optional<CS_GuildCrackBossConfig>& CrackBossConfig() const { return mCrackBossConfig; }
  const std::vector<CS_GuildCrackBossRaidInfo>& CrackBossInfoList() const {
    return mCrackBossInfoList;
  }
  // None when no states are held, as after ClearGuildData, so test it before reading the list.
  const std::optional<std::vector<CS_GuildBoss2BossStateData>>& GuildBoss2StateDataList() const {
    return mGuildBoss2StateDataList;
  }
  const std::optional<std::vector<CS_GuildBossBuffAppliedData>>& GuildBossBuffAppliedDataList()
      const {
    return mGuildBossBuffAppliedDataList;
  }
  // Adding an entry can move the others in memory, so do not keep a pointer to one across an
  // addition. ClearGuildData empties the list.
  std::vector<RGCB_RankContainer> RGCBRankContainerList;
  // 0 stands for no selection; ClearGuildData goes back to it because a selected raid belongs to
  // the old guild's view.
  int32_t LAST_SELECTED_CRACK_BOSS_RAID_IDN = 0;

  void UpdateGuildBossRaidConfig(const std::optional<CS_GuildBossConfig>& config);
  int32_t GetGuildBossRaidRune(int32_t raid_idn) const;
  void RefreshGuildBossRaidValue(const std::optional<std::vector<CS_GuildBossRaidValue>>& list);
  void UpdateGuildBossRaidValue(const std::optional<CS_GuildBossRaidValue>& new_value);
  void UpdateGuildBossBuff(const std::optional<CS_GuildBossBuffInfo>& info);
  void UpdateBossBuffAppliedData(
      const std::optional<std::vector<CS_GuildBossBuffAppliedData>>& list);
  CS_GuildBossBuffAppliedData* GetGuildBossBuffAppliedData(int32_t buff_index);
  void UpdateGuildBossBuffAppliedAutoRenew(int32_t buff_index, bool is_auto_renew);
  KVL::DateTime GetGuildBossBuffEndTime(const CS_GuildBossBuffAppliedData* applied) const;
  // None for no or an empty applied list; else the buffs still running at current_time.
  std::optional<std::vector<CS_GuildBossBuffAppliedData>> GetGuildBossBuffAppliedList(
      KVL::DateTime current_time) const;
  void UpdateGuildBoss2BossState(int32_t season_index,
                                 const std::optional<CS_GuildBoss2BossStateData>& boss_data,
                                 const std::optional<std::vector<int32_t>>& guild_boss_kill_list);
  // Takes a list of boss states where the overload above takes one. A bare std::nullopt as the
  // second argument would fit both and not compile.
  void UpdateGuildBoss2BossState(int32_t season_index,
                                 const std::optional<std::vector<CS_GuildBoss2BossStateData>>& list,
                                 const std::optional<std::vector<int32_t>>& guild_boss_kill_list);
  // Asking for another season moves to it and drops the held states.
  const CS_GuildBoss2BossStateData* GetGuildBoss2State(int32_t season_index, int32_t raid_idn);
  bool IsGuildBossKill(int32_t raid_idn) const;
  void UpdateGuildCrackBossRaid(
      eGuildCrackBossRaidInfoFlag flags, const std::optional<CS_GuildCrackBossConfig>& config,
      const std::optional<std::vector<CS_GuildCrackBossRaidInfo>>& value_list);
  void UpdateGuildCrackBossState(int32_t raid_idn,
                                 const std::optional<CS_GuildCrackBossRaidState>& state);
  const CS_GuildCrackBossRaidInfo* FindCrackBossInfo(int32_t raid_idn) const;
  // The writable twin, chosen on a non-const model; a const model gets the read-only entry.
  CS_GuildCrackBossRaidInfo* FindCrackBossInfo(int32_t raid_idn);
  std::vector<int32_t> GetCrackBossRaidIDNs() const;
  const CS_GuildCrackBossRaidConfig* FindCrackBossConfig(int32_t raid_idn) const;
  // True while a free entry is left today; else req_item is the cost of the next paid entry.
  bool CheckCrackBossEnter(int32_t raid_idn, int32_t& daily_max_count, int32_t& daily_count,
                           std::optional<CS_RewardData>& req_item) const;
  RGCB_RankContainer* FindRGCBRanking(eGameRankingType rank_type, int32_t raid_idn);
  void StartBattleGuildBoss2Raid(int32_t raid_idn, uint8_t deck_idx, eREWARD_TYPE req_item_type,
                                 const std::optional<CS_SupportSelectData>& supporter);
  // The entry behind a progress popup: game server, then the battle connection, then the battle.
  void StartGuildCrackBoss(int32_t raid_idn, uint8_t deck_idx, eREWARD_TYPE req_item_type,
                           const std::optional<CS_SupportSelectData>& supporter);

  // ---- the guild pages
  void CheckLoadGuildPage(eGuildUITab tab_type);
  void LoadGuildPage(eGuildResult result, eGuildUserType last_user, eGuildUITab tab_type);
  void ShowError(eGuildResult error_code, eGuildUserType last_user_type) const;

  // ---- the emblem string ("E_{0}_EC_{1}_P_{2}_PC_{3}_BC_{4}")
  // Unknown keys are skipped; a value that is not a number gives zeros and a log line.
  static Emblem ParseGuildEmblem(std::string_view emblem_data);
  // The five numbers share one type, so the compiler cannot catch a swapped pair: emblem, its
  // colour, pattern, its colour, background colour. The arguments 1, 2, 3, 4, 5 stand for
  // E_1_EC_2_P_3_PC_4_BC_5.
  static std::string CreateGuildEmblem2String(int32_t emblem_idx, int32_t emblem_color_idx,
                                              int32_t pattern_idx, int32_t pattern_color_idx,
                                              int32_t background_color_idx);
  // All five numbers are 0, thus E_0_EC_0_P_0_PC_0_BC_0, the same numbers as in a default Emblem.
  static std::string GetGuilEmblemBaseData() { return CreateGuildEmblem2String(0, 0, 0, 0, 0); }
  // The colour codes of the guild colours 1, 2, ... up to the first missing one (at most 99).
  static std::vector<std::string> GetAllGuildCodeList();

  // ---- the guild board
  void UpdateGuildBoardConfig(const std::optional<CS_GuildBoardConfig>& config);
  const std::optional<CS_GuildBoardConfig>& GuildBoardConfig() const { return mGuildBoardConfig; }
  // Holding a configuration is itself the switch; there is no separate flag to keep in step.
  bool IsGuildBoardEnable() const { return mGuildBoardConfig.has_value(); }
  // 0 while no configuration is held, so ask IsGuildBoardEnable before dividing by it: 45 entries
  // at 10 a page need 5 pages, but a page size of 0 has no answer.
  int32_t BoardCountOnPage() const {
    return mGuildBoardConfig ? mGuildBoardConfig->show_board_count_on_page : 0;
  }
  // Despite the verbs, this and the four below are plain strings and not methods; they are empty
  // until set.
  std::string GetGuildBoardNotice;
  std::string GetGuildBoardList;
  std::string WriteGuildBoard;
  std::string DeleteGuildBoard;
  std::string ModifyGuildBoard;

  // ---- guild supporters and guild friends
  std::vector<CS_GuildSupporterSlot> GuildSupporterSlotList;
  std::optional<std::vector<CS_GuildSupportShortCardData>> GuildSupporterCardList;
  // Comes from a flag in the second login message; ClearGuildData leaves it as it is.
  bool EnableGuildSupport() const { return mEnableGuildSupport; }
  // Guild support is on and the content is one the supporters serve.
  bool IsEnableGuildSupprot(eRAID_CONTENT_TYPE content) const;
  // The gold a guild supporter's hire costs in the raid: the employ count starts again once a new
  // cost cycle began since last_reset_time; the raid's adjustment applies when listed.
  int32_t GetGuildSupportGold(int32_t raid_idn, int32_t fighting_power, int32_t use_count,
                              KVL::DateTime last_reset_time) const;
  const std::vector<CS_SupportGuildFriendCardData>& GuildFriendSupportList() const {
    return mGuildFriendSupportList;
  }
  void SetSupporterCardList(bool is_reset,
                            const std::optional<std::vector<CS_GuildSupportShortCardData>>& list);
  void SetSupporterDataList(const std::optional<std::vector<CS_GuildSupporterSlot>>& list);
  bool IsUsingGuildSupport(int32_t card_idn) const;
  void UpdateGuildFriendSupport(
      const std::optional<std::vector<CS_SupportGuildFriendCardData>>& list);
  void UpdateGuildFriendSupportTime(const std::optional<CS_GuildFriendUpdateData>& data);
  // The reduced wait of a guild friend's card (an advertisement's reward).
  void UpdateSupporterDecreaseMinutes(int64_t guild_friend_idx, int32_t minutes);
  // The caller brings the time, so passing one current_time for a whole list judges its cards at
  // the same moment.
  bool IsSupportEnable(const CS_SupportGuildFriendCardData& card, KVL::DateTime current_time) const;
  bool IsSupportADEnable(const CS_SupportGuildFriendCardData& card,
                         KVL::DateTime current_time) const;
  bool HasGuildFriendSupportEnable() const;

  // ---- points, donation, history
  void SetPoint(eGUILD_POINT_TYPE type, int32_t value);
  int32_t GetPoint(eGUILD_POINT_TYPE type) const;
  // A guild point cost as text: the cost ("N0") red when the guild holds less, else green; with
  // show_current " / " and the held amount; with with_text the point's name and " : " before it.
  std::string GetPointDiffText(eGUILD_POINT_TYPE type, int32_t cost_point, bool show_current,
                               bool with_text) const;
  void UpdateGuildPoints(const std::optional<std::vector<CS_GuildPoint>>& list);
  void UpdateGuildPoint(int32_t value);
  bool CheckPoint(const std::optional<std::vector<CS_GuildPoint>>& costs) const;
  void UpdateDonation(int64_t account_idx, int32_t add_guild_point, int32_t update_guild_point,
                      KVL::DateTime donation_time);
  void UpdateDonationMileageValue(const std::optional<CS_GuildDonationConfig>& config,
                                  const std::optional<CS_GuildDonationMileageValueData>& value);
  const std::optional<CS_GuildDonationConfig>& DonationConfig() const { return mDonationConfig; }
  // ClearGuildData resets this together with the configuration above, so test each before use.
  const std::optional<CS_GuildDonationMileageValueData>& DonationMileageCurrentValue() const {
    return mDonationMileageCurrentValue;
  }
  bool CheckDonation(bool show_alarm) const;
  const std::vector<CS_Guild_History>& GuildHistoryList() const { return mGuildHistoryList; }
  void AddGuildHistory(const std::optional<std::vector<CS_Guild_History>>& list);
  // Empties the history alone; ClearGuildData does so along with the rest of the guild.
  void ClearGuildHistory() { mGuildHistoryList.clear(); }
  std::vector<CS_Guild_History> GetDefaultHistoryList(bool only_get_donation) const;

  // ---- the game server's answers
  void Apply(const G2C_GuildInfoGetAck& ack);
  // The type of the answer picks the overload at compile time, so a new kind of answer needs its
  // own overload here.
  void Apply(const G2C_GuildRecommendGetAck& ack);
  void Apply(const G2C_GuildSearchAck& ack);
  void Apply(const G2C_GuildMyJoinRequestListAck& ack);
  void Apply(const G2C_GuildJoinRequestAck& ack);
  void Apply(const G2C_GuildJoinRequestCancelAck& ack);
  void Apply(const G2C_GuildJoinWaitListAck& ack);
  void Apply(const G2C_GuildJoinAcceptAck& ack);
  // The answer names the member but not the type: the request's type comes with it.
  void Apply(const G2C_GuildUserTypeChangeAck& ack);
  void Apply(const G2C_GuildMasterChangeAck& ack);
  void Apply(const G2C_GuildUserBanAck& ack);
  void Apply(const G2C_GuildWithdrawAck& ack);
  void Apply(const G2C_GuildDestroyAck& ack);
  void Apply(const G2C_GuildEmblemChangeAck& ack);
  void Apply(const G2C_GuildJoinTypeChangeAck& ack);
  void Apply(const G2C_GuildLevelUpAck& ack);
  void Apply(const G2C_GuildSkillInfoGetAck& ack);
  void Apply(const G2C_GuildSkillUpAck& ack);
  void Apply(const G2C_GuildShortInfoGetAck& ack);
  void Apply(const G2C_GuildEventGetAck& ack);
  void Apply(const G2C_GuildBattleListGetAck& ack);
  void Apply(const G2C_GuildIntroductionChangeAck& ack);
  void Apply(const G2C_GuildNoticeChangeAck& ack);

 private:
  // For changing the player's own record in place, as UpdateMyUserType does. Null while the player
  // is not among the held members, so test it first.
  CS_Guild_User* MyRecord();
  const CS_Guild_User* MyRecord() const;
  // Not const, because UpdateJoinRequest writes the join type into the record it finds.
  CS_GuildListData* FindListedGuild(int64_t guild_idx);
  void G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& ack);

  // The index from login or the one last set and told to the chat server. It is kept apart from
  // mGuildData so that CheckedGuildIdx can answer before the guild data arrives.
  int64_t mCheckedGuildIdx = 0;
  std::optional<CS_GuildBossConfig> mBossConfig;
  std::vector<CS_GuildBossRaidConfig> mBossRaidConfigList;
  std::vector<CS_GuildBossRaidValue> mBossRaidValueList;
  std::optional<CS_GuildCrackBossConfig> mCrackBossConfig;
  eGuildCrackBossRaidInfoFlag mCrackBossInfoFlags{};
  std::vector<CS_GuildCrackBossRaidInfo> mCrackBossInfoList;
  // The season that the held boss states belong to. ClearGuildData sets it to 0 and drops the
  // states and the kill list with it.
  int32_t mGuildBoss2SeasonIndex = 0;
  // None means that no kill list is held, which is not the same as a received list without kills.
  std::optional<std::vector<int32_t>> mGuildBoss2KillList;
  std::optional<std::vector<CS_GuildBoss2BossStateData>> mGuildBoss2StateDataList;
  std::optional<std::vector<CS_GuildBossBuffAppliedData>> mGuildBossBuffAppliedDataList;
  bool mGuildCrackBossProgressPopup = false;
  // This and the deck, item type and supporter below repeat the arguments of StartGuildCrackBoss:
  // the entry goes on over later answers, when the arguments of that call are gone.
  int32_t mGuildCrackBossRaidIDN = 0;
  uint8_t mGuildCrackBossDeckIdx = 0;
  eREWARD_TYPE mGuildCrackBossEnterReqItemType{};
  std::optional<CS_SupportSelectData> mGuildCrackBossSupporter;
  std::optional<CS_SupportCardData> mGuildCrackBossSupportCard;
  int64_t mGuildCrackBossRaidKey = 0;
  // This and the next two handlers follow the order of the entry: the game server's answer, the
  // battle connection, then the battle's answer.
  void GuildCrackBossEnterInfoGetAckHandler(const G2C_GuildCrackBossEnterInfoGetAck& ack);
  void GuildCrackBossConnected(bool is_success, int32_t error_code);
  void GuildCrackBossBattleEnterAckHandler(const CS2C_RaidGuildCrackBossBattleEnterAck& ack);
  void GuildCrackBossClosed(int button_id);
  // An entry that cannot go on: the popup closes (with the raid connection when asked) and the
  // notices return.
  void GuildCrackBossAbandon(const char* toast, bool close_connection);
  CS_GuildConfig mGuildConfig;
  std::vector<CS_GuildListData> mGuildRecommendList;
  // Holds at most one entry for a guild through AddJoinRequestGuildData, which erases before it
  // appends.
  std::vector<CS_GuildListData> mJoinRequestList;
  std::optional<CS_GuildBossBuffInfo> mGuildBossBuffInfo;
  std::optional<CS_GuildData> mGuildData;
  // UpdateGuildMemberList and ChangeWaitUserToMemberUser erase an account before they append it,
  // which keeps one record for each. The player's own record is found here too.
  std::vector<CS_Guild_User> mGuildMemberList;
  std::vector<CS_GuildListData> mLastSearchGuildList;
  // UpdateHasGuildWaitUsers derives the HasJoinWaitUsers bit from whether this is empty; the bit
  // does not follow by itself.
  std::vector<CS_Guild_Wait_User> mGuilWaitUser;
  // Dropped with the guild, whereas mGuildSkillInfoList below survives ClearGuildData and is
  // emptied at login.
  std::vector<CS_Guild_Skill> mGuildSkillList;
  std::vector<CS_Guild_SkillInfo> mGuildSkillInfoList;
  std::vector<CS_Guild_History> mGuildHistoryList;
  std::vector<CS_GuildEventInfoData> mGuildEventInfoList;
  std::vector<CS_GuildEventValueData> mGuildEventValueList;
  std::vector<CS_GuildAuthorityData> mGuildAuthorityData;
  std::vector<CS_GuildPoint> mGuildAdditionalPoint;
  std::vector<CS_GuildBattleData> mBattleInfoList;
  bool mEnableGuildSupport = false;
  // This and the next two have the types and the order of LoadGuildPage's arguments: result, user
  // type, tab. They start as a success, no user type and the lobby.
  eGuildResult mGuildPrevResult = eGuildResult::Success;
  eGuildUserType mGuildLastUserType = eGuildUserType::None;
  eGuildUITab mGuildLastTabType = eGuildUITab::Lobby;
  std::optional<CS_GuildBoardConfig> mGuildBoardConfig;
  // The smallest date serves as no time known, so no optional is needed. Compared with the present
  // without that test, it would look like a begin long past.
  KVL::DateTime mRaidCrackBossNextBeginTime = KVL::DateTime::MinValue();
  std::vector<CS_SupportGuildFriendCardData> mGuildFriendSupportList;
  std::optional<CS_GuildDonationConfig> mDonationConfig;
  std::optional<CS_GuildDonationMileageValueData> mDonationMileageCurrentValue;
};

// Made in PlayerGuildData.cpp.
extern template class PlayerDataSingleton<PlayerGuildData>;
