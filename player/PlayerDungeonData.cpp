/*
 * Caches what network answers tell about dungeons and decides from it which dungeons, stages and
 * sweeps are open to the player. Answers enter through the Apply overloads, which hand them to the
 * update methods; the queries then read the caches without sending anything. A dungeon can have a
 * stage cache, with play counts and stars, and a clear cache, which the unlocking of dungeons and
 * difficulties reads; a stage list refills both. Login empties the two caches and sets the world
 * dungeon configuration, and the heavenial one follows in the notice after login.
 */
#include "player/PlayerDungeonData.h"

#include <algorithm>
#include <string>

#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/GameCalculator.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/_P_DungeonStageInfoData.h"
#include "net/messages/_P_WorldDungeonStageStartAck.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUiPort.h"

namespace {

// IsEnableDungoneOnDifficulty splits the numbering here: from this idn on the heavenial rules
// apply, below it the world dungeon rules.
constexpr int32_t kFirstHeavenial = 1001;

// Gives the highest step that GetUseSP adds up for a difficulty. An unlisted difficulty gives 0,
// so a total over steps numbered from 1 comes to nothing.
int32_t ConverDifficulty2Step(eDUNGEON_DIFFICULTY difficulty) {
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Normal:
      return 1;
    case eDUNGEON_DIFFICULTY::Hard:
      return 2;
    case eDUNGEON_DIFFICULTY::VeryHard:
      return 3;
    default:
      return 0;
  }
}

// Null covers both a missing list and a missing entry, and the caller then leaves its output
// without a value. The result points into the list passed in, which is why
// GetDungeonDifficultyDailyMax copies it into its outputs.
const std::vector<CS_PriorityRequireItemData>* RequireList(
    const std::optional<std::vector<CS_WorldDungeonRequireRewardData>>& list, int32_t idn) {
  if (!list) return nullptr;
  for (const CS_WorldDungeonRequireRewardData& entry : *list) {
    if (entry.idn == idn) return &entry.req_list;
  }
  return nullptr;
}

void Toast(std::string_view key) {
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(key));
}

}  // namespace

// ---- caches

CS_WorldDungeonStageData* PlayerDungeonData::WorldDungeonCacheData::GetStageData(
    uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
  // A stage number alone does not identify a record, since each difficulty has its own. The
  // pointer leads into the vector and can go stale as soon as a stage is added.
  for (CS_WorldDungeonStageData& stage : mWorldDungeonStageList) {
    if (stage.stage_idx == stage_idx && stage.difficulty == difficulty) return &stage;
  }
  return nullptr;
}

uint8_t PlayerDungeonData::WorldDungeonCacheData::GetLastCompleteStageIdx() const {
  // Starting at 1 means that the result is 1 even when nothing is complete. Difficulty plays no
  // part: stage 2 complete on one and stage 4 on another give 4.
  uint8_t last = 1;
  for (const CS_WorldDungeonStageData& stage : mWorldDungeonStageList) {
    if (stage.is_complete) last = std::max(last, stage.stage_idx);
  }
  return last;
}

const PlayerDungeonData::WorldDungeonCacheData* PlayerDungeonData::FindCache(
    int32_t dungeon_idn) const {
  for (const WorldDungeonCacheData& cache : mWorldDungeonCachedList) {
    if (cache.DungeonIDN == dungeon_idn) return &cache;
  }
  return nullptr;
}

// An entry made here counts as cached at once, even with no stages in it, because IsCachedDungeon
// only looks for the entry.
PlayerDungeonData::WorldDungeonCacheData& PlayerDungeonData::CacheOf(int32_t dungeon_idn) {
  if (WorldDungeonCacheData* cache = GetDungeonData(dungeon_idn)) return *cache;
  return mWorldDungeonCachedList.emplace_back(dungeon_idn);
}

const PlayerDungeonData::WorldDungeonClearCache* PlayerDungeonData::FindClearCache(
    int32_t dungeon_idn) const {
  for (const WorldDungeonClearCache& cache : mWorldDungeonClearCacheList) {
    if (cache.DungeonIDN == dungeon_idn) return &cache;
  }
  return nullptr;
}

PlayerDungeonData::WorldDungeonClearCache& PlayerDungeonData::ClearCacheOf(int32_t dungeon_idn) {
  if (WorldDungeonClearCache* cache = GetDungeonClearData(dungeon_idn)) return *cache;
  return mWorldDungeonClearCacheList.emplace_back(dungeon_idn);
}

// ---- life cycle

void PlayerDungeonData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  LAST_SELECTED_DUNGEON_IDN = 0;
  LAST_SELECTED_REQ_ITEM.reset();
  LAST_SELECTED_STAGE_STARS = 0;
  LAST_SELECTED_STAGE_COST = 0;
  LAST_SELECTED_STAGE_IDX = 1;
  LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
  LAST_SELECTED_SUPPORT_IDN = 0;
  WorldDungeonNewOpen = false;
  WorldDungeonLastCompleteIDN = ack.world_dungeon_last_complete_idn;
  // The refresh marks and both caches go together, so that nothing from an earlier login reaches
  // the unlock checks.
  mNeedRefreshDungeonList.clear();
  mWorldDungeonCachedList.clear();
  mWorldDungeonClearCacheList.clear();
  HeavenialStageCached = false;
  // No value means that no portal answer has come since login; LoadPortal then sends its request
  // as forced.
  mDungeonPortalList.reset();
  mDungeonConfig = ack.world_dungeon_config;
}

void PlayerDungeonData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  mHeavenialConfig = notify.heavenial_dungeon_config;
}

// ---- changes

void PlayerDungeonData::UpdateDungeonConfig(
    const std::optional<CS_WorldDungeonConfig>& config,
    const std::optional<CS_HeavenialDungeonConfig>& heavenial_config) {
  // A missing configuration means no change, so an answer may carry either one alone without
  // losing the other.
  if (config) mDungeonConfig = config;
  if (heavenial_config) mHeavenialConfig = heavenial_config;
}

void PlayerDungeonData::UpdatePortal(
    const std::optional<std::vector<CS_PortalData>>& dungeon_portals) {
  // An answer without a list keeps the portals already held. If there were none yet, an empty list
  // is stored, which records that an answer has come and stops LoadPortal from forcing its next
  // request.
  if (dungeon_portals) {
    mDungeonPortalList = dungeon_portals;
  } else if (!mDungeonPortalList) {
    mDungeonPortalList.emplace();
  }
}

void PlayerDungeonData::UpdateAddionanl(
    const std::optional<std::vector<CS_WorldDungeonDifficultyAdditional>>& list) {
  if (!list) return;
  for (const CS_WorldDungeonDifficultyAdditional& record : *list) UpdateAddionanl(record);
}

// Erasing before adding keeps one record for each pair of idn and type. The record passed in must
// not be an element of this list itself, as the erase would destroy it before it is copied.
void PlayerDungeonData::UpdateAddionanl(const CS_WorldDungeonDifficultyAdditional& record) {
  std::erase_if(mWorldDungeonAdditionalList, [&](const CS_WorldDungeonDifficultyAdditional& r) {
    return r.dungeon_idn == record.dungeon_idn && r.dungeon_type == record.dungeon_type;
  });
  mWorldDungeonAdditionalList.push_back(record);
}

void PlayerDungeonData::UpdateBonusData(int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
                                        int32_t bonus_point) {
  // Only a record that is already held takes the points. Without one the value is dropped, because
  // no record is made here.
  if (CS_WorldDungeonDifficultyAdditional* record = GetAddtionnal(dungeon_idn, difficulty))
    record->bonus_point = bonus_point;
}

// Replaces the stage list of one dungeon and derives its clear cache from the completed stages, so
// that both caches agree after a full answer.
void PlayerDungeonData::UpdateWorldDungeonStage(
    int32_t dungeon_idn, const std::optional<std::vector<CS_WorldDungeonStageData>>& list) {
  WorldDungeonCacheData& cache = CacheOf(dungeon_idn);
  cache.mWorldDungeonStageList.clear();
  // Without a list the stages end up empty, but the dungeon still counts as cached and its clear
  // cache keeps what it had.
  if (!list) return;
  cache.mWorldDungeonStageList = *list;
  std::vector<CS_WorldDungeonClearData> clears;
  for (const CS_WorldDungeonStageData& stage : *list) {
    if (!stage.is_complete) continue;
    CS_WorldDungeonClearData& clear = clears.emplace_back();
    clear.dungeon_idn = dungeon_idn;
    clear.stage_idx = stage.stage_idx;
    clear.difficulty = stage.difficulty;
    clear.result_star = stage.result_star;
  }
  // Replaces the earlier clears as a whole: a list with no completed stage leaves an empty clear
  // cache.
  UpdateDungeonClearData(dungeon_idn, clears);
}

// Records a finished stage in the stage cache and passes the clear on to the clear cache. Cache
// and stage record are made when they are missing, so a finish counts even if the dungeon's stage
// list was never fetched.
void PlayerDungeonData::SetStageFinish(int32_t dungeon_idn, uint8_t stage,
                                       eDUNGEON_DIFFICULTY difficulty, uint8_t result_star,
                                       int32_t daily_play_count, int32_t daily_reset_count) {
  WorldDungeonCacheData* cache = GetDungeonData(dungeon_idn);
  if (cache == nullptr) {
    cache = &mWorldDungeonCachedList.emplace_back(dungeon_idn);
    // The new cache holds just this one stage. The mark makes IsNeedGetInfoDungeon still ask for
    // the full list, although the dungeon now counts as cached.
    mNeedRefreshDungeonList.push_back(dungeon_idn);
  }
  CS_WorldDungeonStageData* record = cache->GetStageData(stage, difficulty);
  if (record == nullptr) {
    record = &cache->mWorldDungeonStageList.emplace_back();
    record->stage_idx = stage;
    record->difficulty = difficulty;
    record->result_star = result_star;
    record->last_stage_start_check_time = TolvTime::REAL_TIME();
  } else {
    // A worse replay does not lower the result: 3 stars followed by 2 stay 3.
    record->result_star = std::max(record->result_star, result_star);
  }
  record->daily_play_count = daily_play_count;
  record->daily_reset_count = daily_reset_count;
  record->is_complete = true;
  AddDungeonClearData(dungeon_idn, stage, difficulty, record->result_star);
}

void PlayerDungeonData::UpdatePlayCount(int32_t dungeon_idn, uint8_t stage,
                                        eDUNGEON_DIFFICULTY difficulty, int32_t play_count,
                                        KVL::DateTime stage_check_time, int32_t reset_count) {
  WorldDungeonCacheData* cache = GetDungeonData(dungeon_idn);
  // An unknown dungeon is left uncached on purpose of the lookup: an entry made here would make
  // IsNeedGetInfoDungeon report an incomplete dungeon as complete.
  if (cache == nullptr) return;
  CS_WorldDungeonStageData* record = cache->GetStageData(stage, difficulty);
  // In a cached dungeon an unknown stage gets a record, identified by stage and difficulty;
  // is_complete is not touched, since starting or sweeping does not report a clear here.
  if (record == nullptr) {
    record = &cache->mWorldDungeonStageList.emplace_back();
    record->stage_idx = stage;
    record->difficulty = difficulty;
  }
  record->daily_play_count = play_count;
  record->last_stage_start_check_time = stage_check_time;
  record->daily_reset_count = reset_count;
}

void PlayerDungeonData::UpdatePlayCountList(
    int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
    const std::optional<std::vector<CS_WorldDungeonStageUpdatedData>>& updated_list) {
  // UpdatePlayCount would drop each entry of an uncached dungeon anyway; the test here spares the
  // loop.
  if (!updated_list || updated_list->empty() || !IsCachedDungeon(dungeon_idn)) return;
  for (const CS_WorldDungeonStageUpdatedData& updated : *updated_list) {
    UpdatePlayCount(dungeon_idn, updated.stage_idx, difficulty, updated.daily_play_count,
                    updated.stage_start_time, updated.daily_reset_count);
  }
}

void PlayerDungeonData::UpdateRune(int32_t dungeon_idn, uint8_t stage, int32_t rune_count) {
  WorldDungeonCacheData* cache = GetDungeonData(dungeon_idn);
  if (cache == nullptr) return;
  // Each stage has one rune record, and the count given replaces the old one instead of being
  // added to it.
  for (CS_WorldDungeonStageRuneData& rune : cache->mWorldDungeonStageRuneList) {
    if (rune.stage_idx == stage) {
      rune.rune_count = rune_count;
      return;
    }
  }
  CS_WorldDungeonStageRuneData& rune = cache->mWorldDungeonStageRuneList.emplace_back();
  rune.stage_idx = stage;
  rune.rune_count = rune_count;
}

// Takes the same amount from every stage of the dungeon, not from a shared total.
void PlayerDungeonData::UpdateRuneByCompoistion(int32_t dungeon_idn, int32_t subtract_rune_count) {
  WorldDungeonCacheData* cache = GetDungeonData(dungeon_idn);
  if (cache == nullptr) return;
  for (CS_WorldDungeonStageRuneData& rune : cache->mWorldDungeonStageRuneList) {
    // The 64-bit difference cannot overflow, and the clamp brings it back into range: 3 runes less
    // 5 give -2, which is stored as 0.
    const int64_t left = static_cast<int64_t>(rune.rune_count) - subtract_rune_count;
    rune.rune_count = static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
  }
}

void PlayerDungeonData::UpdateDungeonClearData(
    int32_t cache_dungeon_idn,
    const std::optional<std::vector<CS_WorldDungeonClearData>>& clear_list) {
  // The cache is made and emptied before the list is looked at, so a missing list leaves a dungeon
  // with no clears and not with outdated ones.
  WorldDungeonClearCache& cache = ClearCacheOf(cache_dungeon_idn);
  cache.mStageClearCacheList.clear();
  if (!clear_list) return;
  for (const CS_WorldDungeonClearData& clear : *clear_list) {
    // The list may cover several dungeons, as it does when it comes through
    // UpdateDungeonClearDataList; only the entries of this one are kept.
    if (clear.dungeon_idn == cache_dungeon_idn) cache.mStageClearCacheList.push_back(clear);
  }
}

void PlayerDungeonData::UpdateDungeonClearDataList(
    const std::vector<int32_t>& cache_dungeon_idns,
    const std::optional<std::vector<CS_WorldDungeonClearData>>& clear_list) {
  // Goes by the dungeons asked about, not by those in the list, so one without any clear also
  // loses its old entries.
  for (int32_t idn : cache_dungeon_idns) UpdateDungeonClearData(idn, clear_list);
}

void PlayerDungeonData::AddDungeonClearData(int32_t dungeon_idn, uint8_t stage_idx,
                                            eDUNGEON_DIFFICULTY difficulty, uint8_t result_star) {
  // Makes the clear cache if needed, so a first clear is kept even for a dungeon whose clears were
  // never fetched.
  WorldDungeonClearCache& cache = ClearCacheOf(dungeon_idn);
  for (const CS_WorldDungeonClearData& clear : cache.mStageClearCacheList) {
    if (clear.stage_idx == stage_idx && clear.difficulty == difficulty) return;
  }
  CS_WorldDungeonClearData& clear = cache.mStageClearCacheList.emplace_back();
  clear.dungeon_idn = dungeon_idn;
  clear.stage_idx = stage_idx;
  clear.difficulty = difficulty;
  clear.result_star = result_star;
}

void PlayerDungeonData::RemoveNeedRefrehDungeon(int32_t dungeon_idn) {
  const auto found =
      std::find(mNeedRefreshDungeonList.begin(), mNeedRefreshDungeonList.end(), dungeon_idn);
  if (found != mNeedRefreshDungeonList.end()) mNeedRefreshDungeonList.erase(found);
}

// ---- answers

void PlayerDungeonData::Apply(const G2C_WorldDungeonStageInfoGetAck& ack) {
  UpdateWorldDungeonStage(ack.dungeon_idn, ack.stage_data_list);
  UpdateAddionanl(ack.additional_data_list);
  // The complete stage list has now replaced the partial one that SetStageFinish may have left, so
  // the mark can go.
  RemoveNeedRefrehDungeon(ack.dungeon_idn);
}

void PlayerDungeonData::Apply(const G2C_DungeonStageInfoGetAck& ack) {
  // Set even when the answer brings no dungeons: the flag tells that a heavenial answer came, not
  // that there are stages.
  if (ack.dungeon_contents == ePORTAL_CONTENS::Heavenial) HeavenialStageCached = true;
  if (ack.dungeon_data_list) {
    for (const _P_DungeonStageInfoData& data : *ack.dungeon_data_list)
      UpdateWorldDungeonStage(data.dungeon_idn, data.stage_data_list);
  }
  UpdateAddionanl(ack.addtional_list);
}

void PlayerDungeonData::Apply(const G2C_WorldDungeonStageStartAck& ack) {
  // A successful start updates the counts and can make a missing stage record. A start refused by
  // the limit only corrects the count and time of a record that exists.
  if (ack.result == eWorldDungeonStageStartAckResult::Success) {
    UpdatePlayCount(ack.dungeon_idn, ack.stage_idx, ack.difficulty, ack.daily_play_count,
                    ack.stage_start_time, ack.daily_reset_count);
    if (ack.ack_data && ack.ack_data->support_update_data) {
      m_LastGMSupportTime = ack.ack_data->support_update_data->last_gm_support_time;
      m_GMSupportTimeoutMin = ack.ack_data->support_update_data->gm_support_timeout_minutes;
    }
  } else if (ack.result == eWorldDungeonStageStartAckResult::StageLimitCount) {
    if (CS_WorldDungeonStageData* record =
            GetStageData(ack.dungeon_idn, ack.stage_idx, ack.difficulty)) {
      record->daily_play_count = ack.daily_play_count;
      record->last_stage_start_check_time = ack.stage_start_time;
    }
  }
}

void PlayerDungeonData::Apply(const G2C_WorldDungeonStageFinishAck& ack) {
  SetStageFinish(ack.dungeon_idn, ack.stage_idx, ack.difficulty, ack.result_star,
                 ack.daily_play_count, ack.daily_reset_count);
  UpdateBonusData(ack.dungeon_idn, ack.difficulty, ack.update_bonus_point);
  // A new last complete dungeon needs its final stage, a table entry (last above 0), the world
  // dungeon battle mode and an idn beyond the highest so far. With 4 as the last complete one,
  // finishing dungeon 5 raises WorldDungeonNewOpen, while replaying 4 does not.
  const int32_t last = DungeonInfoManager::Instance().GetLastStage(ack.dungeon_idn);
  if (last > 0 && ack.stage_idx == last && ack.battle_mode == eBattleMode::WorldDungeon &&
      ack.dungeon_idn > WorldDungeonLastCompleteIDN) {
    WorldDungeonLastCompleteIDN = ack.dungeon_idn;
    WorldDungeonNewOpen = true;
  }
}

void PlayerDungeonData::Apply(const G2C_WorldDungeonSweepApplyAck& ack) {
  UpdateBonusData(ack.dungeon_idn, ack.difficulty, ack.update_bonus_point);
  // The check time is taken from the local time source here, whereas a stage start passes on the
  // time in its answer.
  UpdatePlayCount(ack.dungeon_idn, ack.stage_idx, ack.difficulty, ack.daily_play_count,
                  TolvTime::REAL_TIME(), ack.daily_reset_count);
}

void PlayerDungeonData::Apply(const G2C_WorldDungeonSweepDirectAck& ack) {
  // A sweep stopped by the limit leaves the bonus points alone, but its stage counts are still
  // taken over below.
  if (ack.result != eWorldDungeonStageStartAckResult::StageLimitCount) {
    UpdateBonusData(ack.dungeon_idn, ack.difficulty, ack.update_bonus_point);
  }
  UpdatePlayCountList(ack.dungeon_idn, ack.difficulty, ack.updated_stage_list);
}

void PlayerDungeonData::Apply(const G2C_DungeonStagePlayCountResetAck& ack) {
  UpdatePlayCount(ack.dungeon_idn, ack.stage_idx, ack.difficulty, ack.daily_play_count,
                  ack.stage_start_time, ack.daily_reset_count);
}

void PlayerDungeonData::Apply(const G2C_DungeonBonusAck& ack) {
  UpdateBonusData(ack.dungeon_idn, ack.difficulty, ack.update_bonus_point);
}

void PlayerDungeonData::Apply(const G2C_RuneCompositionAck& ack) {
  UpdateRuneByCompoistion(ack.dungeon_idn, ack.subtract_rune_count);
}

void PlayerDungeonData::Apply(const G2C_WorldDungeonStageClearCheckAck& ack) {
  UpdateDungeonClearDataList(ack.dungeon_idn_list, ack.dungeon_clear_list);
}

void PlayerDungeonData::Apply(const G2C_DungeonPortalListGetAck& ack) {
  UpdatePortal(ack.portal_list);
}

void PlayerDungeonData::Apply(const G2C_CheckUpdateDataAck& ack) {
  UpdateDungeonConfig(ack.world_dungeon_config, ack.heavenial_dungeon_config);
}

// ---- queries

PlayerDungeonData::WorldDungeonCacheData* PlayerDungeonData::GetDungeonData(int32_t dungeon_idn) {
  // Shares the search with the const callers. Casting const away is allowed because this method is
  // not const, so the entry found belongs to an object that may be changed.
  return const_cast<WorldDungeonCacheData*>(FindCache(dungeon_idn));
}

// The last dungeon is the one with the highest idn, not the one cached most recently. Null when
// nothing is cached.
PlayerDungeonData::WorldDungeonCacheData* PlayerDungeonData::GetLastDungeonData() {
  WorldDungeonCacheData* last = nullptr;
  for (WorldDungeonCacheData& cache : mWorldDungeonCachedList) {
    if (last == nullptr || cache.DungeonIDN > last->DungeonIDN) last = &cache;
  }
  return last;
}

bool PlayerDungeonData::IsCachedDungeon(int32_t dungeon_idn) const {
  return FindCache(dungeon_idn) != nullptr;
}

// True for a dungeon that was never cached and for one whose cache SetStageFinish began with a
// single stage.
bool PlayerDungeonData::IsNeedGetInfoDungeon(int32_t dungeon_idn) const {
  if (!IsCachedDungeon(dungeon_idn)) return true;
  return std::find(mNeedRefreshDungeonList.begin(), mNeedRefreshDungeonList.end(), dungeon_idn) !=
         mNeedRefreshDungeonList.end();
}

// Gives the live list, not a copy, so changes through the pointer change the cache. Null means not
// cached.
std::vector<CS_WorldDungeonStageData>* PlayerDungeonData::GetStageListAll(int32_t dungeon_idn) {
  WorldDungeonCacheData* cache = GetDungeonData(dungeon_idn);
  return cache == nullptr ? nullptr : &cache->mWorldDungeonStageList;
}

// No value means that the dungeon is not cached, while an empty list means that it is cached but
// has no record on this difficulty. The records are copies, so changing them leaves the cache as
// it was.
std::optional<std::vector<CS_WorldDungeonStageData>> PlayerDungeonData::GetStageListByDifficulty(
    int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const {
  const WorldDungeonCacheData* cache = FindCache(dungeon_idn);
  if (cache == nullptr) return std::nullopt;
  std::vector<CS_WorldDungeonStageData> list;
  for (const CS_WorldDungeonStageData& stage : cache->mWorldDungeonStageList) {
    if (stage.difficulty == difficulty) list.push_back(stage);
  }
  return list;
}

CS_WorldDungeonStageData* PlayerDungeonData::GetStageData(int32_t dungeon_idn, uint8_t stage_idx,
                                                          eDUNGEON_DIFFICULTY difficulty) {
  WorldDungeonCacheData* cache = GetDungeonData(dungeon_idn);
  return cache == nullptr ? nullptr : cache->GetStageData(stage_idx, difficulty);
}

int32_t PlayerDungeonData::GetStageRuneCount(int32_t dungeon_idn, uint8_t stage_idx) const {
  const WorldDungeonCacheData* cache = FindCache(dungeon_idn);
  // An uncached dungeon and a stage without a rune record both read as 0.
  if (cache == nullptr) return 0;
  for (const CS_WorldDungeonStageRuneData& rune : cache->mWorldDungeonStageRuneList) {
    if (rune.stage_idx == stage_idx) return rune.rune_count;
  }
  return 0;
}

PlayerDungeonData::WorldDungeonClearCache* PlayerDungeonData::GetDungeonClearData(
    int32_t dungeon_idn) {
  return const_cast<WorldDungeonClearCache*>(FindClearCache(dungeon_idn));
}

// Turns dungeon and difficulty into the key under which bonus records are kept, then searches with
// the other overload. Null when no such record has arrived.
CS_WorldDungeonDifficultyAdditional* PlayerDungeonData::GetAddtionnal(
    int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty) {
  // World dungeons (below 1000) keep one bonus record each; the heavenial ones share one per
  // difficulty.
  int idn = 0;
  eWORLD_DUNGEON_TYPE type = eWORLD_DUNGEON_TYPE::None;
  GameCalculator::GetWorldDungeonBonusType(dungeon_idn, difficulty, idn, type);
  return GetAddtionnal(idn, type);
}

CS_WorldDungeonDifficultyAdditional* PlayerDungeonData::GetAddtionnal(int32_t dungeon_idn,
                                                                      eWORLD_DUNGEON_TYPE type) {
  for (CS_WorldDungeonDifficultyAdditional& record : mWorldDungeonAdditionalList) {
    if (record.dungeon_idn == dungeon_idn && record.dungeon_type == type) return &record;
  }
  return nullptr;
}

// World dungeons share one maximum for all difficulties, so the difficulty matters for heavenial
// ones alone. A missing configuration, other contents or an unlisted difficulty give 0.
int32_t PlayerDungeonData::GetMaxDungeonIDN(ePORTAL_CONTENS contents,
                                            eDUNGEON_DIFFICULTY difficulty) const {
  if (contents == ePORTAL_CONTENS::WorldDungeon)
    return mDungeonConfig ? mDungeonConfig->max_dungeon_idn : 0;
  if (contents != ePORTAL_CONTENS::Heavenial || !mHeavenialConfig) return 0;
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Normal:
      return mHeavenialConfig->normal_max_dungeon_idn;
    case eDUNGEON_DIFFICULTY::Hard:
      return mHeavenialConfig->hard_max_dungeon_idn;
    case eDUNGEON_DIFFICULTY::VeryHard:
      return mHeavenialConfig->veryhard_max_dungeon_idn;
    default:
      return 0;
  }
}

// The most stars one difficulty of a dungeon can bring: 10 stages with a maximum of 3 stars each
// give 30. An idn without a table row gives 0, as does a missing configuration.
int32_t PlayerDungeonData::GetMaxResultStar(ePORTAL_CONTENS contents, int32_t dungeon_idn) const {
  const DungeonInfoManager& tables = DungeonInfoManager::Instance();
  if (!tables.ContainsIntKey(dungeon_idn)) return 0;
  const int32_t last = tables.GetLastStage(dungeon_idn);
  if (contents == ePORTAL_CONTENS::WorldDungeon)
    return mDungeonConfig ? last * mDungeonConfig->dungeon_result_star_max : 0;
  if (contents == ePORTAL_CONTENS::Heavenial)
    return mHeavenialConfig ? last * mHeavenialConfig->stage_result_star_max : 0;
  return 0;
}

int32_t PlayerDungeonData::GetNormalSweepCount(ePORTAL_CONTENS contents, int32_t dungeon_idn,
                                               eDUNGEON_DIFFICULTY difficulty,
                                               int32_t& sweep_ticket_cost_count) const {
  // Set before the early returns, so the cost is 1 on each path that finds no configured cost;
  // world dungeons keep this 1.
  sweep_ticket_cost_count = 1;
  if (contents == ePORTAL_CONTENS::Heavenial) {
    if (!mHeavenialConfig) return 0;
    const CS_HeavenialEachDungeonConfig* each =
        mHeavenialConfig->GetEachConfig(dungeon_idn, difficulty);
    if (each == nullptr) return 0;
    sweep_ticket_cost_count = each->sweep_ticket_cost_count;
    return each->sweep_max;
  }
  if (contents == ePORTAL_CONTENS::WorldDungeon) {
    return mDungeonConfig ? mDungeonConfig->GetEachConfig(dungeon_idn).dungeon_max_sweep_count : 0;
  }
  return 0;
}

int32_t PlayerDungeonData::GetNormalSweepCount(ePORTAL_CONTENS contents, int32_t dungeon_idn,
                                               eDUNGEON_DIFFICULTY difficulty) const {
  int32_t cost = 0;
  return GetNormalSweepCount(contents, dungeon_idn, difficulty, cost);
}

int32_t PlayerDungeonData::GetDungeonDifficultyDailyMax(
    ePORTAL_CONTENS contents, int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
    int32_t& max_sweep_count, std::optional<std::vector<CS_PriorityRequireItemData>>& play_req_item,
    std::optional<std::vector<CS_PriorityRequireItemData>>& reset_req_item) const {
  // The outputs are cleared first, so no early return leaves a value from the caller's previous
  // query in them.
  max_sweep_count = 0;
  play_req_item.reset();
  reset_req_item.reset();
  if (contents == ePORTAL_CONTENS::Heavenial) {
    if (!mHeavenialConfig) return 0;
    const CS_HeavenialEachDungeonConfig* each =
        mHeavenialConfig->GetEachConfig(dungeon_idn, difficulty);
    if (each == nullptr) return 0;
    max_sweep_count = each->sweep_max;
    // Each dungeon names its requirement by idn and the lists are shared. An output without a
    // value means that no entry matched, which differs from an entry with an empty list.
    if (const auto* reset =
            RequireList(mHeavenialConfig->require_reset_item_list, each->reward_for_reset_idn)) {
      reset_req_item = *reset;
    }
    if (const auto* play =
            RequireList(mHeavenialConfig->require_play_item_list, each->reward_for_play_idn)) {
      play_req_item = *play;
    }
    return each->daily_free_max;
  }
  if (contents != ePORTAL_CONTENS::WorldDungeon || !mDungeonConfig) return 0;
  const CS_EachDungeonConfig& each = mDungeonConfig->GetEachConfig(dungeon_idn);
  // In world dungeons the sweep maximum holds for the whole dungeon, while the daily maximum
  // returned below depends on the difficulty.
  max_sweep_count = each.dungeon_max_sweep_count;
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Normal:
      return each.dungeon_normal_dailymax;
    case eDUNGEON_DIFFICULTY::Hard:
      return each.dungeon_hard_dailymax;
    case eDUNGEON_DIFFICULTY::VeryHard:
      return each.dungeon_veryhard_dailymax;
    default:
      return 0;
  }
}

int32_t PlayerDungeonData::GetDungeonDifficultyDailyMax(ePORTAL_CONTENS contents,
                                                        int32_t dungeon_idn,
                                                        eDUNGEON_DIFFICULTY difficulty,
                                                        int32_t& max_sweep_count) const {
  std::optional<std::vector<CS_PriorityRequireItemData>> play, reset;
  return GetDungeonDifficultyDailyMax(contents, dungeon_idn, difficulty, max_sweep_count, play,
                                      reset);
}

int32_t PlayerDungeonData::GetDungeonDifficultyDailyMax(ePORTAL_CONTENS contents,
                                                        int32_t dungeon_idn,
                                                        eDUNGEON_DIFFICULTY difficulty) const {
  int32_t sweep = 0;
  return GetDungeonDifficultyDailyMax(contents, dungeon_idn, difficulty, sweep);
}

bool PlayerDungeonData::IsGMSupportEnable(KVL::DateTime current_time) const {
  // The comparison is strict: with support at 12:00 and a timeout of 30 minutes, 12:30:00 still
  // gives false.
  return m_LastGMSupportTime.AddMinutes(m_GMSupportTimeoutMin) < current_time;
}

// Decides in two stages: first whether the dungeon itself is open, by separate rules for heavenial
// and world dungeons, then whether the difficulty is, by the stars won on the one below. Data that
// is not held, such as a configuration or a clear cache that a rule needs, counts as locked.
bool PlayerDungeonData::IsEnableDungoneOnDifficulty(int32_t dungeon_idn,
                                                    eDUNGEON_DIFFICULTY difficulty) const {
  const DungeonInfoManager& tables = DungeonInfoManager::Instance();
  if (!tables.ContainsIntKey(dungeon_idn)) return false;
  int32_t star_max = 0;
  if (dungeon_idn >= kFirstHeavenial) {
    if (!mHeavenialConfig) return false;
    // The first heavenial dungeon has no predecessor in its own series, so it depends on progress
    // in the world dungeons.
    if (dungeon_idn == kFirstHeavenial) {
      if (WorldDungeonLastCompleteIDN < mHeavenialConfig->require_worlddungeon_clear) return false;
    } else {
      const int32_t previous = dungeon_idn - 1;
      if (!tables.ContainsIntKey(previous)) return false;
      const WorldDungeonClearCache* clears = FindClearCache(previous);
      if (clears == nullptr) return false;
      const int32_t previous_last = tables.GetLastStage(previous);
      // Clearing the last stage of the previous dungeon on one difficulty is enough, as the
      // difficulty is not compared.
      const bool cleared = std::any_of(
          clears->mStageClearCacheList.begin(), clears->mStageClearCacheList.end(),
          [&](const CS_WorldDungeonClearData& c) { return c.stage_idx == previous_last; });
      if (!cleared) return false;
    }
    star_max = mHeavenialConfig->stage_result_star_max;
  } else {
    // One dungeon beyond the last complete one is open: with 4 complete, 5 passes and 6 does not.
    if (dungeon_idn > WorldDungeonLastCompleteIDN + 1) return false;
    if (!mDungeonConfig) return false;
    star_max = mDungeonConfig->dungeon_result_star_max;
  }
  if (difficulty == eDUNGEON_DIFFICULTY::Normal) return true;
  const WorldDungeonClearCache* own = FindClearCache(dungeon_idn);
  if (own == nullptr) return false;
  // Relies on the difficulties being numbered consecutively in rising order. Normal has already
  // returned, so there is a lower one to step down to.
  const auto lower = static_cast<eDUNGEON_DIFFICULTY>(static_cast<uint8_t>(difficulty) - 1);
  int64_t stars = 0;
  for (const CS_WorldDungeonClearData& clear : own->mStageClearCacheList) {
    if (clear.difficulty == lower) stars += clear.result_star;
  }
  // Full stars are needed on every stage of the lower difficulty: with 10 stages of 3 stars, 30
  // opens the next one and 29 does not. The product is formed in 64 bits to keep it from
  // overflowing.
  return stars >= static_cast<int64_t>(tables.GetLastStage(dungeon_idn)) * star_max;
}

bool PlayerDungeonData::IsEnableEnterDungeon(int32_t dungeon_idn, uint8_t stage_idx,
                                             eDUNGEON_DIFFICULTY difficulty) const {
  if (!IsEnableDungoneOnDifficulty(dungeon_idn, difficulty)) return false;
  // The first stage has nothing before it, so an open dungeon is enough; the stage cache need not
  // exist for it.
  if (stage_idx <= 1) return true;
  const WorldDungeonCacheData* cache = FindCache(dungeon_idn);
  if (cache == nullptr) return false;
  for (const CS_WorldDungeonStageData& stage : cache->mWorldDungeonStageList) {
    // The previous stage must be complete on the same difficulty. If it has no record at all, the
    // loop ends and the stage stays locked.
    if (stage.stage_idx == stage_idx - 1 && stage.difficulty == difficulty)
      return stage.is_complete;
  }
  return false;
}

uint8_t PlayerDungeonData::GetDifficultyFromStep(uint8_t step) {
  // Steps 1 to 3 become 0 to 2. The range test comes before the subtraction counts, because step 0
  // would otherwise wrap to 255 in the cast.
  return step >= 1 && step <= 3 ? static_cast<uint8_t>(step - 1)
                                : static_cast<uint8_t>(eDUNGEON_DIFFICULTY::None);
}

// Packs stage and difficulty into one number, five stages to a difficulty: stage 3 with difficulty
// value 1 gives 8. Stages have to stay within 1 to 5, or two pairs would share a number.
uint8_t PlayerDungeonData::CombineStep(uint8_t stage, eDUNGEON_DIFFICULTY difficulty) {
  return static_cast<uint8_t>(stage + static_cast<uint8_t>(difficulty) * 5);
}

// Undoes CombineStep, but only with the same difficulty: 8 with difficulty value 1 gives stage 3
// again.
uint8_t PlayerDungeonData::SeparateStep(uint8_t combined, eDUNGEON_DIFFICULTY difficulty) {
  return static_cast<uint8_t>(combined - static_cast<uint8_t>(difficulty) * 5);
}

// ---- entry and sweep checks

bool PlayerDungeonData::LoadPortal() {
  // The result tells whether a request went out, not whether a page opened; that happens later in
  // the answer handler. Pending guides refuse the portal before input is locked, so these returns
  // have nothing to unlock.
  if (!mHeavenialConfig) return false;
  const PlayerData& player = PlayerData::Instance();
  for (eFORCED_DIALOGUE_TYPE guide :
       {eFORCED_DIALOGUE_TYPE::BasicGuide, eFORCED_DIALOGUE_TYPE::CardPieceGuide,
        eFORCED_DIALOGUE_TYPE::EquipmentUpgradeGuide, eFORCED_DIALOGUE_TYPE::Achievement}) {
    if (player.NeedForcedDialogue(guide)) return false;
  }
  if (player.IsProgressingBasicGuide()) return false;
  C2G_DungeonPortalListGet request;
  request.forced = !mDungeonPortalList.has_value();
  // Locked before sending, so that no further input starts a second request;
  // G2C_DungeonPortalListGetAckHandler releases it.
  PlayerUiPort::Get().LockInput();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_DungeonPortalListGet, G2C_DungeonPortalListGetAck>(
          request, [](const G2C_DungeonPortalListGetAck& ack) {
            Instance().G2C_DungeonPortalListGetAckHandler(ack);
          });
  // Nothing will answer a request that never left: the lock must not stay.
  if (!sent) PlayerUiPort::Get().UnlockInput();
  return sent;
}

// Reads mDungeonPortalList and not the answer, so Apply has to have stored the portals before this
// runs. With no portal to choose from, it goes straight to the dungeon map.
void PlayerDungeonData::G2C_DungeonPortalListGetAckHandler(
    const G2C_DungeonPortalListGetAck& /*ack*/) {
  PlayerUiPort::Get().UnlockInput();
  if (mDungeonPortalList && !mDungeonPortalList->empty()) {
    PlayerContentUiPort::Get().OpenPortalPopup(ePORTAL_TYPE::Dungeon);
  } else {
    PlayerUiPort::Get().LoadPage("PAGE_WorldDungeonMap", {});
  }
}

void PlayerDungeonData::OnDungeonPortalSelected(
    ePORTAL_CONTENS contents, int32_t dungeon_idn, uint8_t stage_idx,
    eDUNGEON_DIFFICULTY difficulty, const std::vector<DungeonDropItemInfo>& drop_item_list) {
  if (contents == ePORTAL_CONTENS::WorldDungeon) {
    PlayerUiPort::Get().LoadPage("PAGE_WorldDungeonMap", {dungeon_idn, stage_idx, difficulty});
    return;
  }
  if (contents != ePORTAL_CONTENS::Heavenial || !mHeavenialConfig) return;
  const int32_t required = mHeavenialConfig->require_worlddungeon_clear;
  // The toast names the world dungeon that has to be cleared first.
  if (WorldDungeonLastCompleteIDN < required) {
    PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(
        "POPUP_RaidPortal_Locked_Heavenial",
        DungeonInfo::GetDungeonInfo(required, DungeonInfo::eDungeonInfoCategory::Name)));
    return;
  }
  PlayerData& player = PlayerData::Instance();
  // While the opening guide stands at step 1, the prologue page takes the place of the map. The
  // guide is moved to step 2 before the page loads.
  if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide) &&
      player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide) == 1) {
    PlayerContentUiPort::Get().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::HeavenialOpenGuide, 2,
                                                     true);
    PlayerUiPort::Get().LoadPage("PAGE_PrologHeavenial", {});
    return;
  }
  // An idn below 1 is replaced by 1000 before it is handed to the page; the stage, difficulty and
  // drops go along unchanged.
  PlayerUiPort::Get().LoadPage(
      "PAGE_WorldDungeonMap",
      {dungeon_idn < 1 ? int32_t{1000} : dungeon_idn, stage_idx, difficulty, drop_item_list});
}

int32_t PlayerDungeonData::GetUseSP(const DungeonStageInfo& stage_info,
                                    eDUNGEON_DIFFICULTY difficulty) const {
  return GetUseSP(stage_info, ConverDifficulty2Step(difficulty));
}

// Without the UseTotalSP flag, or without a configuration, the stage has one flat cost. With it
// the steps up to apply_step add up: costs of 5, 6 and 7 give 11 for step 2.
int32_t PlayerDungeonData::GetUseSP(const DungeonStageInfo& stage_info, int32_t apply_step) const {
  const bool total =
      mDungeonConfig && (static_cast<int32_t>(mDungeonConfig->has_flags) &
                         static_cast<int32_t>(eDungeonConfigHasFlag::UseTotalSP)) != 0;
  if (!total) return stage_info.UseSP;
  int32_t sum = 0;
  for (const DungeonStepInfo& step : stage_info.DungeonStepList) {
    if (step.Step <= apply_step) sum += step.UseSP;
  }
  return sum;
}

// The sweep checks use this value, so a discount counts both in the test for enough SP and in the
// total reported.
int32_t PlayerDungeonData::BuffedUseSP(const DungeonStageInfo& stage_info,
                                       eDUNGEON_DIFFICULTY difficulty) const {
  return PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::DungeonSweepSPDiscount,
                                                      GetUseSP(stage_info, difficulty));
}

bool PlayerDungeonData::AllDecksEmpty() {
  const std::vector<CS_CardDeckData>& decks = PlayerCardData::Instance().mCardDeckList();
  // Also true when there are no decks at all, since all_of holds for an empty range.
  return std::all_of(decks.begin(), decks.end(),
                     [](const CS_CardDeckData& deck) { return deck.IsEmpty(); });
}

void PlayerDungeonData::ShowTicketShort() {
  Toast("POPUP_WorldDungeonStage_NotEnoughSweepTicket");
  GameShell::Get().CheckWebView(eWebViewCondition::PointShort,
                                KVL::EnumText::ToString(eREWARD_TYPE::SweepTicket));
}

// Returns how many sweeps may be sent, or 0 if one of the checks refuses. The checks run in order:
// stage, stars, tickets, count, SP, decks; the player is told about the first that fails, though a
// few returns are silent.
int32_t PlayerDungeonData::CheckSweepTicket(ePORTAL_CONTENS contents, int32_t dungeon_idn,
                                            uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                            int32_t star_count, int32_t left_daily_count,
                                            bool bMulti) {
  const DungeonStageInfo* stage =
      DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx);
  if (!stage) return 0;
  const int32_t star_max = mDungeonConfig ? mDungeonConfig->dungeon_result_star_max : 0;
  if (star_count < star_max) {
    Toast("POPUP_WorldDungeonStage_NotEnoughResultStar");
    return 0;
  }
  PlayerData& player = PlayerData::Instance();
  const int64_t tickets = player.DungeonSweepTicket();
  if (tickets <= 0) {
    ShowTicketShort();
    return 0;
  }
  int64_t count = 0;
  int64_t cost_per_sweep = 1;
  int64_t sp_per_sweep = 0;
  if (contents == ePORTAL_CONTENS::Heavenial) {
    sp_per_sweep = BuffedUseSP(*stage, difficulty);
    int32_t ticket_cost = 1;
    const int32_t sweep_max = GetNormalSweepCount(contents, dungeon_idn, difficulty, ticket_cost);
    cost_per_sweep = ticket_cost;
    if (!bMulti) {
      count = 1;
    } else {
      if (left_daily_count < 1) return 0;
      // Limited by the day and by the configuration, but not by the tickets: 5 left with a maximum
      // of 3 gives 3. At 2 tickets each that needs 6, and a player with 5 is refused below instead
      // of getting fewer sweeps.
      count = std::min(left_daily_count, sweep_max);
    }
  } else if (contents == ePORTAL_CONTENS::WorldDungeon) {
    sp_per_sweep = BuffedUseSP(*stage, difficulty);
    if (left_daily_count < 1) {
      Toast("POPUP_WorldDungeonStage_NotEnoughPlayCount");
      return 0;
    }
    // Here the tickets do reduce the count: 7 tickets with 3 plays left give 3 sweeps, and 2
    // tickets give 2.
    count = bMulti ? std::clamp<int64_t>(tickets, 0, left_daily_count) : 1;
  } else {
    sp_per_sweep = INT32_MAX;
  }
  if (tickets < count * cost_per_sweep) {
    ShowTicketShort();
    return 0;
  }
  // Counted in 64 bits and capped, because IsEnoughPoint is given a 32-bit amount and a wrapped
  // product could look affordable.
  const int64_t sp = std::min<int64_t>(count * sp_per_sweep, INT32_MAX);
  if (!player.IsEnoughPoint(ePOINT_TYPE::SP, static_cast<int32_t>(sp),
                            ePointMixDisableContents::WorldDungeonEnter)) {
    PlayerUiPort::Get().OpenPurchaseSP(nullptr);
    return 0;
  }
  if (AllDecksEmpty()) {
    Toast("POPUP_WorldDungeonStage_NotExistCardInDeck");
    return 0;
  }
  return static_cast<int32_t>(count);
}

// Spreads the tickets over the stages of one difficulty that have full stars, and returns one
// entry per stage swept. No value means refused. total_use_sp is already filled in when SP runs
// short, so there it can be above 0 although nothing is returned.
std::optional<std::vector<CS_WorldDungeonSweepData>> PlayerDungeonData::CheckWholeSweepTicket(
    ePORTAL_CONTENS portal_content, int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
    int32_t& total_use_sp) {
  total_use_sp = 0;
  if (AllDecksEmpty()) {
    Toast("POPUP_WorldDungeonStage_NotExistCardInDeck");
    return std::nullopt;
  }
  const std::optional<std::vector<CS_WorldDungeonStageData>> records =
      GetStageListByDifficulty(dungeon_idn, difficulty);
  // An uncached dungeon is refused without a message.
  if (!records) return std::nullopt;
  const int32_t star_max = mDungeonConfig ? mDungeonConfig->dungeon_result_star_max : 0;
  std::vector<CS_WorldDungeonStageData> full;
  for (const CS_WorldDungeonStageData& record : *records) {
    if (record.result_star >= star_max) full.push_back(record);
  }
  if (full.empty()) {
    Toast("POPUP_WorldDungeonStage_NotEnoughResultStar");
    return std::nullopt;
  }
  int32_t sweep_max = 0;
  const int32_t daily =
      GetDungeonDifficultyDailyMax(portal_content, dungeon_idn, difficulty, sweep_max);
  const bool limited = IsLimitedEnterCount(daily);
  const int64_t tickets = PlayerData::Instance().DungeonSweepTicket();
  int64_t budget = 0;
  std::vector<CS_WorldDungeonStageData> stages;
  if (!limited) {
    stages = full;
    // Without a daily limit each stage takes up to sweep_max: 3 stages of 10 have room for 30, so
    // 25 tickets are shared out as 10, 10 and 5 in cached order.
    budget = std::min<int64_t>(tickets, static_cast<int64_t>(full.size()) * sweep_max);
  } else {
    int64_t room = 0;
    for (const CS_WorldDungeonStageData& record : full) {
      // Stages already played up to the daily maximum drop out, and the rest add what they have
      // left to the room.
      if (record.daily_play_count < daily) {
        stages.push_back(record);
        room += static_cast<int64_t>(daily) - record.daily_play_count;
      }
    }
    if (stages.empty()) {
      Toast("POPUP_WorldDungeonStage_NotEnoughPlayCount");
      return std::nullopt;
    }
    // Higher stages come first, so they are served before the tickets run out. With a daily
    // maximum of 3, an unplayed stage 2 and a stage 1 played once, 4 tickets give stage 2 three
    // sweeps and stage 1 one.
    std::stable_sort(stages.begin(), stages.end(),
                     [](const CS_WorldDungeonStageData& a, const CS_WorldDungeonStageData& b) {
                       return a.stage_idx > b.stage_idx;
                     });
    budget = std::min(tickets, room);
  }
  if (budget < 1) {
    ShowTicketShort();
    return std::nullopt;
  }
  std::vector<CS_WorldDungeonSweepData> sweeps;
  int64_t total = 0;
  for (const CS_WorldDungeonStageData& record : stages) {
    if (budget < 1) break;
    const DungeonStageInfo* row =
        DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, record.stage_idx);
    // A stage without a table row is passed over before the budget is touched, so its tickets
    // remain for the stages after it.
    if (!row) continue;
    const int64_t own = limited ? static_cast<int64_t>(daily) - record.daily_play_count : sweep_max;
    if (own < 1) continue;
    const int64_t share = std::min(budget, own);
    total += share * BuffedUseSP(*row, difficulty);
    CS_WorldDungeonSweepData& sweep = sweeps.emplace_back();
    sweep.stage_idx = record.stage_idx;
    sweep.sweep_count = static_cast<int32_t>(share);
    budget -= share;
  }
  // The sum is kept in 64 bits and capped only here, as the output and the SP check take 32 bits.
  total_use_sp = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
  if (!PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::SP, total_use_sp,
                                            ePointMixDisableContents::WorldDungeonEnter)) {
    PlayerUiPort::Get().OpenPurchaseSP(nullptr);
    return std::nullopt;
  }
  return sweeps;
}

void PlayerDungeonData::ShowAlarmToNeedClearPrevDifficult(eDUNGEON_DIFFICULTY current_difficulty) {
  // The name of the enumerator forms part of the text key, so renaming one breaks the lookup
  // unless the text tables follow. The localised name is then inserted into the alarm text.
  const std::string name = GlobalData::GetLocalizeText(
      "POPUP_WorldDungeonStage_" + std::string(KVL::EnumText::ToString(current_difficulty)));
  PlayerUiPort::Get().ShowToast(
      GlobalData::GetLocalizeText("POPUP_WorldDungeonStage_DifficultyAlarm", name));
}

void PlayerDungeonData::ShowAlarmToNeedClearPrevStage() {
  Toast("POPUP_WorldDungeonStage_NotClearPrevStage");
}

// Explicit instantiation puts the singleton's members into this translation unit, which is why
// PlayerDataSingletonImpl.h is included above.
template class PlayerDataSingleton<PlayerDungeonData>;
