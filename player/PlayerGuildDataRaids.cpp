// The raid side of PlayerGuildData: the guild boss, guild boss 2 with its buffs and the crack boss.
#include <algorithm>

#include "app/TolvTime.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"

bool PlayerGuildData::IsNeedUpdateRaidCrackBossNextBegin() const {
  const bool has_guild = (mGuildData && mGuildData->guild_idx > 0) || mCheckedGuildIdx > 0;
  return has_guild && mRaidCrackBossNextBeginTime < TolvTime::REAL_TIME();
}

// ---- guild boss

void PlayerGuildData::UpdateGuildBossRaidConfig(const std::optional<CS_GuildBossConfig>& config) {
  if (config) {
    mBossConfig = config;
    PlayerRaidData::Instance().UpdateRaidConfig(eRAID_CONTENT_TYPE::GuildBoss, config, false);
  }
  if (mBossConfig && mBossConfig->raid_config_list) mBossRaidConfigList = *mBossConfig->raid_config_list;
}

int32_t PlayerGuildData::GetGuildBossRaidRune(int32_t raid_idn) const {
  for (const CS_GuildBossRaidConfig& config : mBossRaidConfigList) {
    if (config.raid_idn == raid_idn) return config.guild_raid_rune;
  }
  return 0;
}

void PlayerGuildData::RefreshGuildBossRaidValue(const std::optional<std::vector<CS_GuildBossRaidValue>>& list) {
  if (list) mBossRaidValueList = *list;
}

void PlayerGuildData::UpdateGuildBossRaidValue(const std::optional<CS_GuildBossRaidValue>& new_value) {
  if (!new_value) return;
  std::erase_if(mBossRaidValueList, [&](const CS_GuildBossRaidValue& v) { return v.raid_idn == new_value->raid_idn; });
  mBossRaidValueList.push_back(*new_value);
}

// ---- guild boss 2 and its buffs

void PlayerGuildData::UpdateGuildBossBuff(const std::optional<CS_GuildBossBuffInfo>& info) {
  if (info) mGuildBossBuffInfo = info;
}

void PlayerGuildData::UpdateBossBuffAppliedData(const std::optional<std::vector<CS_GuildBossBuffAppliedData>>& list) {
  mGuildBossBuffAppliedDataList = list;
}

CS_GuildBossBuffAppliedData* PlayerGuildData::GetGuildBossBuffAppliedData(int32_t buff_index) {
  if (!mGuildBossBuffAppliedDataList) return nullptr;
  for (CS_GuildBossBuffAppliedData& applied : *mGuildBossBuffAppliedDataList) {
    if (applied.index == buff_index) return &applied;
  }
  return nullptr;
}

void PlayerGuildData::UpdateGuildBossBuffAppliedAutoRenew(int32_t buff_index, bool is_auto_renew) {
  if (CS_GuildBossBuffAppliedData* applied = GetGuildBossBuffAppliedData(buff_index)) applied->is_auto_renew = is_auto_renew;
}

KVL::DateTime PlayerGuildData::GetGuildBossBuffEndTime(const CS_GuildBossBuffAppliedData* applied) const {
  if (applied == nullptr || !mGuildBossBuffInfo) return KVL::DateTime::MinValue();
  return applied->buff_start_time.AddDays(mGuildBossBuffInfo->buff_retention_days);
}

std::optional<std::vector<CS_GuildBossBuffAppliedData>> PlayerGuildData::GetGuildBossBuffAppliedList(
    KVL::DateTime current_time) const {
  if (!mGuildBossBuffAppliedDataList || mGuildBossBuffAppliedDataList->empty()) return std::nullopt;
  std::vector<CS_GuildBossBuffAppliedData> running;
  for (const CS_GuildBossBuffAppliedData& applied : *mGuildBossBuffAppliedDataList) {
    if (GetGuildBossBuffEndTime(&applied) > current_time) running.push_back(applied);
  }
  return running;
}

void PlayerGuildData::UpdateGuildBoss2BossState(int32_t season_index,
                                                const std::optional<CS_GuildBoss2BossStateData>& boss_data,
                                                const std::optional<std::vector<int32_t>>& guild_boss_kill_list) {
  if (!mGuildBoss2StateDataList) mGuildBoss2StateDataList.emplace();
  if (season_index != mGuildBoss2SeasonIndex) {
    mGuildBoss2SeasonIndex = season_index;
    mGuildBoss2StateDataList->clear();
  }
  if (boss_data) {
    std::erase_if(*mGuildBoss2StateDataList,
                  [&](const CS_GuildBoss2BossStateData& state) { return state.raid_idn == boss_data->raid_idn; });
    mGuildBoss2StateDataList->push_back(*boss_data);
  }
  mGuildBoss2KillList = guild_boss_kill_list;
}

void PlayerGuildData::UpdateGuildBoss2BossState(int32_t season_index,
                                                const std::optional<std::vector<CS_GuildBoss2BossStateData>>& list,
                                                const std::optional<std::vector<int32_t>>& guild_boss_kill_list) {
  mGuildBoss2SeasonIndex = season_index;
  mGuildBoss2KillList = guild_boss_kill_list;
  mGuildBoss2StateDataList = list;
}

const CS_GuildBoss2BossStateData* PlayerGuildData::GetGuildBoss2State(int32_t season_index, int32_t raid_idn) {
  if (!mGuildBoss2StateDataList) return nullptr;
  if (season_index != mGuildBoss2SeasonIndex) {
    mGuildBoss2SeasonIndex = season_index;
    mGuildBoss2StateDataList.reset();
    return nullptr;
  }
  for (const CS_GuildBoss2BossStateData& state : *mGuildBoss2StateDataList) {
    if (state.raid_idn == raid_idn) return &state;
  }
  return nullptr;
}

bool PlayerGuildData::IsGuildBossKill(int32_t raid_idn) const {
  return mGuildBoss2KillList &&
         std::find(mGuildBoss2KillList->begin(), mGuildBoss2KillList->end(), raid_idn) != mGuildBoss2KillList->end();
}

// ---- crack boss

void PlayerGuildData::UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag flags,
                                               const std::optional<CS_GuildCrackBossConfig>& config,
                                               const std::optional<std::vector<CS_GuildCrackBossRaidInfo>>& value_list) {
  mCrackBossInfoFlags = flags;
  const bool reset = HasAnyFlag(flags, eGuildCrackBossRaidInfoFlag::ConfigReset);
  if (config || reset) {
    mCrackBossConfig = config;
    PlayerRaidData::Instance().UpdateRaidConfig(eRAID_CONTENT_TYPE::GuildCrackBoss, config, reset);
  }
  if (value_list) mCrackBossInfoList = *value_list;
}

void PlayerGuildData::UpdateGuildCrackBossState(int32_t raid_idn, const std::optional<CS_GuildCrackBossRaidState>& state) {
  if (!state) return;
  for (CS_GuildCrackBossRaidInfo& info : mCrackBossInfoList) {
    if (info.raid_idn == raid_idn) return info.UpdateState(*state);
  }
}

const CS_GuildCrackBossRaidInfo* PlayerGuildData::FindCrackBossInfo(int32_t raid_idn) const {
  for (const CS_GuildCrackBossRaidInfo& info : mCrackBossInfoList) {
    if (info.raid_idn == raid_idn) return &info;
  }
  return nullptr;
}

std::vector<int32_t> PlayerGuildData::GetCrackBossRaidIDNs() const {
  std::vector<int32_t> idns;
  for (const CS_GuildCrackBossRaidInfo& info : mCrackBossInfoList) idns.push_back(info.raid_idn);
  return idns;
}

const CS_GuildCrackBossRaidConfig* PlayerGuildData::FindCrackBossConfig(int32_t raid_idn) const {
  if (!mCrackBossConfig || !mCrackBossConfig->raid_config_list) return nullptr;
  for (const CS_GuildCrackBossRaidConfig& config : *mCrackBossConfig->raid_config_list) {
    if (config.raid_idn == raid_idn) return &config;
  }
  return nullptr;
}

bool PlayerGuildData::CheckCrackBossEnter(int32_t raid_idn, int32_t& daily_max_count, int32_t& daily_count,
                                          std::optional<CS_RewardData>& req_item) const {
  daily_max_count = 0;
  daily_count = 0;
  req_item.reset();
  const CS_GuildCrackBossRaidConfig* config = FindCrackBossConfig(raid_idn);
  if (config == nullptr) return false;
  const PlayerData& player = PlayerData::Instance();
  daily_max_count = config->daily_free_enter_count;
  daily_count = player.GetDailyCountCheckCount(config->daily_count_check_type, TolvTime::REAL_TIME()) - 1;
  if (config->daily_free_enter_count > 0 && daily_count < config->daily_free_enter_count) return true;
  daily_count -= config->daily_free_enter_count;
  req_item = player.FindRequireItem(config->require_items, daily_count + 1);
  return false;
}

PlayerGuildData::RGCB_RankContainer* PlayerGuildData::FindRGCBRanking(eGameRankingType rank_type, int32_t raid_idn) {
  for (RGCB_RankContainer& container : RGCBRankContainerList) {
    if (container.rank_type == rank_type && container.raid_idn == raid_idn) return &container;
  }
  return nullptr;
}
