/*
 * Keeps the ranking boards, guild details and content statistics that server answers bring, and
 * serves the cached details and statistics by key. Each ranking answer passes through its Update
 * method into that board's list, after which Stamp records the server's time if the answer was a
 * reset. Guild details are stored by guild index. Statistics are stored by a type and two values,
 * and a separate list of times says when each of those may be requested again.
 */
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
template <class List, class Ack>
void Stamp(List& list, const Ack& ack) {
  // An answer without reset leaves the recorded time as it was.
  if (ack.reset) list.last_update = ack.last_update_time;
}

// A statistic is identified by all three values together; two records that differ in just one of
// them are held side by side.
bool SameKey(const CS_ContentStatsData& data, eContentStatsUI_TabFlag type, int32_t v1,
             int32_t v2) {
  return data.contents_type == type && data.int_value_1 == v1 && data.int_value_2 == v2;
}

}  // namespace

// Dropping the guild maps makes both guild getters return null until a successful answer creates
// them again. The time of the last statistics is kept, so an answer close to it simply refills the
// emptied cache.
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

void PlayerHallOfFameData::UpdateArenaData(
    const std::optional<CS_HallOfFame_ArenaUserInfo>& mine,
    const std::optional<std::vector<CS_HallOfFame_ArenaUserInfo>>& rows, int32_t last_row,
    bool reset) {
  // The player's own entry is taken from a reset answer only, so a later page that lacks it can't
  // erase it. A reset without an entry does clear it. The duel, soul tower and guild boards follow
  // the same rule.
  if (reset) mMyArena = mine;
  Arena.Update(rows, last_row, reset);
}

void PlayerHallOfFameData::UpdateDuelData(
    const std::optional<CS_HallOfFame_DuelUserInfo>& mine,
    const std::optional<std::vector<CS_HallOfFame_DuelUserInfo>>& rows, int32_t last_row,
    bool reset) {
  if (reset) mMyDuel = mine;
  Duel.Update(rows, last_row, reset);
}

void PlayerHallOfFameData::UpdateSoultowerData(
    const std::optional<CS_HallOfFame_SoulTowerUserInfo>& mine,
    const std::optional<std::vector<CS_HallOfFame_SoulTowerUserInfo>>& rows, int32_t last_row,
    bool reset) {
  if (reset) mMySoultower = mine;
  Soultower.Update(rows, last_row, reset);
}

void PlayerHallOfFameData::UpdateGuildData(
    const std::optional<CS_HallOfFame_UserGuildInfo>& mine,
    const std::optional<std::vector<CS_HallOfFame_UserGuildInfo>>& rows, int32_t last_row,
    bool reset) {
  if (reset) mMyGuild = mine;
  Guild.Update(rows, last_row, reset);
}

// This board and the four after it hold no entry of the player's own, so the rows are passed
// straight on.
void PlayerHallOfFameData::UpdateArenaSeasonData(
    const std::optional<std::vector<CS_HallOfFame_ArenaSeasonUserInfo>>& rows, int32_t last_row,
    bool reset) {
  ArenaSeason.Update(rows, last_row, reset);
}

void PlayerHallOfFameData::UpdateArenaLabData(
    const std::optional<std::vector<CS_HallOfFame_ArenaLabUserInfo>>& rows, int32_t last_row,
    bool reset) {
  ArenaLab.Update(rows, last_row, reset);
}

void PlayerHallOfFameData::UpdateGuildCrackBossGuildData(
    const std::optional<std::vector<CS_HallOfFame_GuildCrackBossGuildInfo>>& rows, int32_t last_row,
    bool reset) {
  GuildCrackBossGuild.Update(rows, last_row, reset);
}

void PlayerHallOfFameData::UpdateGuildCrackBossUserData(
    const std::optional<std::vector<CS_HallOfFame_GuildCrackBossUserInfo>>& rows, int32_t last_row,
    bool reset) {
  GuildCrackBossUser.Update(rows, last_row, reset);
}

void PlayerHallOfFameData::UpdateTrainingCenterData(
    const std::optional<std::vector<CS_HallOfFame_TrainingCenterSeasonInfo>>& rows,
    int32_t last_row, bool reset) {
  TrainingCenter.Update(rows, last_row, reset);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameArenaAck& ack) {
  UpdateArenaData(ack.myInfo, ack.info_list, ack.last_row, ack.reset);
  Stamp(Arena, ack);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameDuelAck& ack) {
  UpdateDuelData(ack.myInfo, ack.info_list, ack.last_row, ack.reset);
  Stamp(Duel, ack);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameSoulTowerAck& ack) {
  UpdateSoultowerData(ack.myInfo, ack.info_list, ack.last_row, ack.reset);
  Stamp(Soultower, ack);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameGuildAck& ack) {
  UpdateGuildData(ack.myInfo, ack.info_list, ack.last_row, ack.reset);
  Stamp(Guild, ack);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameArenaLabAck& ack) {
  UpdateArenaLabData(ack.info_list, ack.last_row, ack.reset);
  Stamp(ArenaLab, ack);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameCrackBossGuildAck& ack) {
  UpdateGuildCrackBossGuildData(ack.guild_list, ack.last_row, ack.reset);
  Stamp(GuildCrackBossGuild, ack);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameCrackBossUserAck& ack) {
  UpdateGuildCrackBossUserData(ack.user_list, ack.last_row, ack.reset);
  Stamp(GuildCrackBossUser, ack);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameArenaSeasonAck& ack) {
  UpdateArenaSeasonData(ack.info_list, ack.last_row, ack.reset);
  Stamp(ArenaSeason, ack);
}

void PlayerHallOfFameData::Apply(const G2C_HallOfFameTrainingCenterSeasonAck& ack) {
  UpdateTrainingCenterData(ack.info_list, ack.last_row, ack.reset);
  Stamp(TrainingCenter, ack);
}

// This answer has no reset mark; UpdateContentsStats works out from the time whether the cache is
// stale.
void PlayerHallOfFameData::Apply(const G2C_ContentStatsInfoGetAck& ack) {
  UpdateContentsStats(ack.contents_stat_data, ack.last_update_time);
}

void PlayerHallOfFameData::UpdateGuildDetailInfo(const G2C_GuildShortInfoGetAck& ack) {
  // A failed answer, or one without a guild, changes nothing, and details cached earlier for that
  // guild remain.
  if (ack.result != eGuildResult::Success || !ack.guild_data) return;
  // Created only when absent, because emplace on a filled optional would throw away the guilds
  // already cached. Both maps are then written under the same index, with an empty list standing
  // in for missing users.
  if (!mGuildDetailInfo) mGuildDetailInfo.emplace();
  if (!mGuildUserInfo) mGuildUserInfo.emplace();
  (*mGuildDetailInfo)[ack.guild_data->guild_idx] = *ack.guild_data;
  (*mGuildUserInfo)[ack.guild_data->guild_idx] =
      ack.user_list.value_or(std::vector<CS_Guild_User>{});
}

// The pointer leads into the cache: a later answer for the same guild overwrites what it shows,
// and ClearAll ends its life.
const CS_GuildListData* PlayerHallOfFameData::GetGuildDetailInfo(int64_t guild_idx) const {
  if (!mGuildDetailInfo) return nullptr;
  const auto found = mGuildDetailInfo->find(guild_idx);
  return found == mGuildDetailInfo->end() ? nullptr : &found->second;
}

// Null means no details have arrived for this guild, while an empty list means they arrived
// without users.
const std::vector<CS_Guild_User>* PlayerHallOfFameData::GetGuildUserInfo(int64_t guild_idx) const {
  if (!mGuildUserInfo) return nullptr;
  const auto found = mGuildUserInfo->find(guild_idx);
  return found == mGuildUserInfo->end() ? nullptr : &found->second;
}

// At most one record can match, since UpdateContentsStats removes the old one before adding. Don't
// keep the pointer across that call, which can erase the record.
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
  // Works in both directions, so an earlier time also empties the cache. Smaller gaps don't move
  // the held time, so they can't add up unnoticed: readings 0.4 and 0.8 seconds after it keep the
  // cache, and one a full second after it clears it.
  if (std::abs(apart) >= KVL::TimeSpan::TicksPerSecond) {
    mContentsStatsLastUpdateTime = time;
    mContentsStatsCacheList.clear();
  }
  // Comes after the time check on purpose: an answer without data can still show that the cached
  // records are outdated.
  if (!data) return;
  // The old record goes first, or FindContentsStats would keep returning it ahead of the new one.
  std::erase_if(mContentsStatsCacheList, [&](const CS_ContentStatsData& held) {
    return SameKey(held, data->contents_type, data->int_value_1, data->int_value_2);
  });
  mContentsStatsCacheList.push_back(*data);
}

bool PlayerHallOfFameData::IsContentsStatsGetEnable(eContentStatsUI_TabFlag type, int32_t v1,
                                                    int32_t v2) const {
  // A key with no entry was never delayed, so it may be requested at once. The limit is inclusive:
  // a request is allowed from the very moment stored.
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
  // A key gets its entry on first use and is updated in place afterwards, so the list holds one
  // entry per key.
  if (container == nullptr) {
    container = &mContentsStatsNextGetTimeList.emplace_back();
    container->main_type = type;
    container->v1 = v1;
    container->v2 = v2;
  }
  // The wait runs from this call, not from the server's answer. With a timeout of 5 minutes, a
  // call at 12:00 blocks the key until 12:05.
  container->next_get_time = TolvTime::REAL_TIME().AddMinutes(
      PlayerData::Instance().mGameConfig().contents_stat_get_timeout_minutes);
}

// Instantiates the singleton template for this class here, where the header with its
// implementation is included.
template class PlayerDataSingleton<PlayerHallOfFameData>;
