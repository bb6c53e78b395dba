#include "player/PlayerHallOfFameData.h"

#include <algorithm>
#include <cstdlib>

#include "base/TolvTime.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"

namespace {

// A reset answer also says when the server computed its list.
template <class List, class Ack, class Rows>
void Page(List& list, const Ack& ack, const Rows& rows) {
  if (list.Update(rows, ack.last_row, ack.reset) && ack.reset)
    list.last_update = ack.last_update_time;
}

bool SameKey(const CS_ContentStatsData& data, eContentStatsUI_TabFlag type, int32_t v1,
             int32_t v2) {
  return data.contents_type == type && data.int_value_1 == v1 && data.int_value_2 == v2;
}

}  // namespace

void PlayerHallOfFameData::ClearAll() {
  LastContents = eHallOfFameUI_TabFlag::None;
  mMyArena.reset();
  Arena.rows.reset();
  mMyDuel.reset();
  Duel.rows.reset();
  mMySoultower.reset();
  Soultower.rows.reset();
  mMyGuild.reset();
  Guild.rows.reset();
  mGuildDetailInfo.reset();
  mGuildUserInfo.reset();
  mContentsStatsCacheList.clear();
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameArenaAck& ack) {
  if (ack.reset) mMyArena = ack.myInfo;
  Page(Arena, ack, ack.info_list);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameDuelAck& ack) {
  if (ack.reset) mMyDuel = ack.myInfo;
  Page(Duel, ack, ack.info_list);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameSoulTowerAck& ack) {
  if (ack.reset) mMySoultower = ack.myInfo;
  Page(Soultower, ack, ack.info_list);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameGuildAck& ack) {
  if (ack.reset) mMyGuild = ack.myInfo;
  Page(Guild, ack, ack.info_list);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameArenaLabAck& ack) {
  Page(ArenaLab, ack, ack.info_list);
}
void PlayerHallOfFameData::Apply(const G2C_HallOfFameCrackBossGuildAck& ack) {
  Page(GuildCrackBossGuild, ack, ack.guild_list);
}
void PlayerHallOfFameData::Apply(const G2C_HallOfFameCrackBossUserAck& ack) {
  Page(GuildCrackBossUser, ack, ack.user_list);
}
void PlayerHallOfFameData::Apply(const G2C_HallOfFameArenaSeasonAck& ack) {
  Page(ArenaSeason, ack, ack.info_list);
}
void PlayerHallOfFameData::Apply(const G2C_HallOfFameTrainingCenterSeasonAck& ack) {
  Page(TrainingCenter, ack, ack.info_list);
}

void PlayerHallOfFameData::Apply(const G2C_ContentStatsInfoGetAck& ack) {
  UpdateContentsStats(ack.contents_stat_data, ack.last_update_time);
}

void PlayerHallOfFameData::UpdateGuildDetailInfo(const G2C_GuildShortInfoGetAck& ack) {
  if (ack.result != eGuildResult::Success || !ack.guild_data) return;
  if (!mGuildDetailInfo) mGuildDetailInfo.emplace();
  if (!mGuildUserInfo) mGuildUserInfo.emplace();
  (*mGuildDetailInfo)[ack.guild_data->guild_idx] = *ack.guild_data;
  (*mGuildUserInfo)[ack.guild_data->guild_idx] =
      ack.user_list.value_or(std::vector<CS_Guild_User>{});
}

const CS_GuildListData* PlayerHallOfFameData::GetGuildDetailInfo(int64_t guild_idx) const {
  if (!mGuildDetailInfo) return nullptr;
  const auto found = mGuildDetailInfo->find(guild_idx);
  return found == mGuildDetailInfo->end() ? nullptr : &found->second;
}

const std::vector<CS_Guild_User>* PlayerHallOfFameData::GetGuildUserInfo(int64_t guild_idx) const {
  if (!mGuildUserInfo) return nullptr;
  const auto found = mGuildUserInfo->find(guild_idx);
  return found == mGuildUserInfo->end() ? nullptr : &found->second;
}

const CS_ContentStatsData* PlayerHallOfFameData::FindContentsStats(eContentStatsUI_TabFlag type,
                                                                   int32_t v1, int32_t v2) const {
  for (const CS_ContentStatsData& data : mContentsStatsCacheList) {
    if (SameKey(data, type, v1, v2)) return &data;
  }
  return nullptr;
}

void PlayerHallOfFameData::UpdateContentsStats(const std::optional<CS_ContentStatsData>& data,
                                               KVL::DateTime time) {
  // Date-times arrive relative to their receipt, so one server time reads a little differently in
  // each answer; only a real recomputation (whole seconds apart at least) empties the cache.
  const int64_t apart = (time - mContentsStatsLastUpdateTime).Ticks();
  if (std::abs(apart) >= KVL::TimeSpan::TicksPerSecond) {
    mContentsStatsLastUpdateTime = time;
    mContentsStatsCacheList.clear();
  }
  if (!data) return;
  std::erase_if(mContentsStatsCacheList, [&](const CS_ContentStatsData& held) {
    return SameKey(held, data->contents_type, data->int_value_1, data->int_value_2);
  });
  mContentsStatsCacheList.push_back(*data);
}

bool PlayerHallOfFameData::IsContentsStatsGetEnable(eContentStatsUI_TabFlag type, int32_t v1,
                                                    int32_t v2) const {
  for (const ContentsStatsNextGetTimeContainer& c : mContentsStatsNextGetTimeList) {
    if (c.main_type == type && c.v1 == v1 && c.v2 == v2)
      return c.next_get_time <= TolvTime::REAL_TIME();
  }
  return true;
}

void PlayerHallOfFameData::SetContentsStatsNextGetTime(eContentStatsUI_TabFlag type, int32_t v1,
                                                       int32_t v2) {
  ContentsStatsNextGetTimeContainer* container = nullptr;
  for (ContentsStatsNextGetTimeContainer& c : mContentsStatsNextGetTimeList) {
    if (c.main_type == type && c.v1 == v1 && c.v2 == v2) container = &c;
  }
  if (container == nullptr) {
    container = &mContentsStatsNextGetTimeList.emplace_back();
    container->main_type = type;
    container->v1 = v1;
    container->v2 = v2;
  }
  container->next_get_time = TolvTime::REAL_TIME().AddMinutes(
      PlayerData::Instance().mGameConfig().contents_stat_get_timeout_minutes);
}

template class PlayerDataSingleton<PlayerHallOfFameData>;
