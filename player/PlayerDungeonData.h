#pragma once
// PlayerDungeonData: the world-dungeon campaign and the heavenial dungeons (identifiers from 1001,
// opened by clearing a world dungeon): the server's configurations, the highest world dungeon
// cleared, per-dungeon caches of stage, rune and clear records, the difficulty-bonus records, the
// game-master supporter's cool-down and the dungeon screens' last selection. It answers the open
// rules, daily limits and sweep maxima, and checks a sweep before the screens send it.
//
// Look-ups hand out the cached records themselves: a screen that changes one changes the cache.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/DungeonDropItemInfo.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_HeavenialDungeonConfig.h"
#include "net/messages/CS_PortalData.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_WorldDungeonClearData.h"
#include "net/messages/CS_WorldDungeonConfig.h"
#include "net/messages/CS_WorldDungeonDifficultyAdditional.h"
#include "net/messages/CS_WorldDungeonStageData.h"
#include "net/messages/CS_WorldDungeonStageRuneData.h"
#include "net/messages/CS_WorldDungeonStageUpdatedData.h"
#include "net/messages/CS_WorldDungeonSweepData.h"
#include "player/PlayerDataSingleton.h"

class DungeonStageInfo;
struct G2C_WorldDungeonStageInfoGetAck;
struct G2C_DungeonStageInfoGetAck;
struct G2C_WorldDungeonStageStartAck;
struct G2C_WorldDungeonStageFinishAck;
struct G2C_WorldDungeonSweepApplyAck;
struct G2C_WorldDungeonSweepDirectAck;
struct G2C_DungeonStagePlayCountResetAck;
struct G2C_DungeonBonusAck;
struct G2C_RuneCompositionAck;
struct G2C_WorldDungeonStageClearCheckAck;
struct G2C_DungeonPortalListGetAck;
struct G2C_CheckUpdateDataAck;

class PlayerDungeonData : public PlayerDataSingleton<PlayerDungeonData> {
 public:
  struct WorldDungeonCacheData {
    explicit WorldDungeonCacheData(int32_t idn = 0) : DungeonIDN(idn) {}
    int32_t DungeonIDN = 0;
    std::vector<CS_WorldDungeonStageData> mWorldDungeonStageList;
    std::vector<CS_WorldDungeonStageRuneData> mWorldDungeonStageRuneList;

    CS_WorldDungeonStageData* GetStageData(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty);
    // The highest completed stage of any difficulty; at least 1.
    uint8_t GetLastCompleteStageIdx() const;
  };
  struct WorldDungeonClearCache {
    explicit WorldDungeonClearCache(int32_t idn = 0) : DungeonIDN(idn) {}
    int32_t DungeonIDN = 0;
    std::vector<CS_WorldDungeonClearData> mStageClearCacheList;
  };

  void Init() override { IsRelogin = false; }
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  // Everything here is the account's, the bonus records and supporter times included, which the
  // next login would otherwise inherit.
  void ClearFromLogout() override { ResetState(); }

  // ---- last selection of the dungeon screens
  int32_t LAST_SELECTED_DUNGEON_IDN = 0;
  uint8_t LAST_SELECTED_STAGE_IDX = 1;
  eDUNGEON_DIFFICULTY LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
  std::optional<CS_RewardData> LAST_SELECTED_REQ_ITEM;
  int32_t LAST_SELECTED_STAGE_STARS = 0;
  int32_t LAST_SELECTED_STAGE_COST = 0;
  int32_t LAST_SELECTED_SUPPORT_IDN = 0;

  KVL::DateTime m_LastGMSupportTime = KVL::DateTime::MinValue();
  int32_t m_GMSupportTimeoutMin = 0;
  bool IsRelogin = false;
  bool HeavenialStageCached = false;
  int32_t WorldDungeonLastCompleteIDN = 0;
  bool WorldDungeonNewOpen = false;

  const std::optional<CS_WorldDungeonConfig>& DungeonConfig() const { return mDungeonConfig; }
  const std::optional<CS_HeavenialDungeonConfig>& HeavenialConfig() const {
    return mHeavenialConfig;
  }
  const std::optional<std::vector<CS_PortalData>>& DungeonPortalList() const {
    return mDungeonPortalList;
  }
  const std::vector<CS_WorldDungeonDifficultyAdditional>& WorldDungeonAdditionalList() const {
    return mWorldDungeonAdditionalList;
  }
  const std::vector<WorldDungeonCacheData>& WorldDungeonCachedList() const {
    return mWorldDungeonCachedList;
  }

  // ---- changes
  void UpdateDungeonConfig(const std::optional<CS_WorldDungeonConfig>& config,
                           const std::optional<CS_HeavenialDungeonConfig>& heavenial_config);
  void UpdatePortal(const std::optional<std::vector<CS_PortalData>>& dungeon_portals);
  void UpdateAddionanl(const std::optional<std::vector<CS_WorldDungeonDifficultyAdditional>>& list);
  void UpdateAddionanl(const CS_WorldDungeonDifficultyAdditional& record);
  void UpdateBonusData(int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty, int32_t bonus_point);
  void UpdateWorldDungeonStage(int32_t dungeon_idn,
                               const std::optional<std::vector<CS_WorldDungeonStageData>>& list);
  void SetStageFinish(int32_t dungeon_idn, uint8_t stage, eDUNGEON_DIFFICULTY difficulty,
                      uint8_t result_star, int32_t daily_play_count, int32_t daily_reset_count);
  void UpdatePlayCount(int32_t dungeon_idn, uint8_t stage, eDUNGEON_DIFFICULTY difficulty,
                       int32_t play_count, KVL::DateTime stage_check_time, int32_t reset_count);
  void UpdatePlayCountList(
      int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
      const std::optional<std::vector<CS_WorldDungeonStageUpdatedData>>& updated_list);
  void UpdateRune(int32_t dungeon_idn, uint8_t stage, int32_t rune_count);
  // Runes never go below 0: a composition answer larger than what is cached must not show a debt.
  void UpdateRuneByCompoistion(int32_t dungeon_idn, int32_t subtract_rune_count);
  void UpdateDungeonClearData(
      int32_t cache_dungeon_idn,
      const std::optional<std::vector<CS_WorldDungeonClearData>>& clear_list);
  void UpdateDungeonClearDataList(
      const std::vector<int32_t>& cache_dungeon_idns,
      const std::optional<std::vector<CS_WorldDungeonClearData>>& clear_list);
  void AddDungeonClearData(int32_t dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                           uint8_t result_star);
  void RemoveNeedRefrehDungeon(int32_t dungeon_idn);

  // ---- the game server's answers
  void Apply(const G2C_WorldDungeonStageInfoGetAck& ack);
  void Apply(const G2C_DungeonStageInfoGetAck& ack);
  void Apply(const G2C_WorldDungeonStageStartAck& ack);
  void Apply(const G2C_WorldDungeonStageFinishAck& ack);
  void Apply(const G2C_WorldDungeonSweepApplyAck& ack);
  void Apply(const G2C_WorldDungeonSweepDirectAck& ack);
  void Apply(const G2C_DungeonStagePlayCountResetAck& ack);
  void Apply(const G2C_DungeonBonusAck& ack);
  void Apply(const G2C_RuneCompositionAck& ack);
  void Apply(const G2C_WorldDungeonStageClearCheckAck& ack);
  void Apply(const G2C_DungeonPortalListGetAck& ack);
  void Apply(const G2C_CheckUpdateDataAck& ack);

  // ---- queries
  WorldDungeonCacheData* GetDungeonData(int32_t dungeon_idn);
  WorldDungeonCacheData* GetLastDungeonData();
  bool IsCachedDungeon(int32_t dungeon_idn) const;
  bool IsNeedGetInfoDungeon(int32_t dungeon_idn) const;
  std::vector<CS_WorldDungeonStageData>* GetStageListAll(int32_t dungeon_idn);
  std::optional<std::vector<CS_WorldDungeonStageData>> GetStageListByDifficulty(
      int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const;
  CS_WorldDungeonStageData* GetStageData(int32_t dungeon_idn, uint8_t stage_idx,
                                         eDUNGEON_DIFFICULTY difficulty);
  int32_t GetStageRuneCount(int32_t dungeon_idn, uint8_t stage_idx) const;
  WorldDungeonClearCache* GetDungeonClearData(int32_t dungeon_idn);
  CS_WorldDungeonDifficultyAdditional* GetAddtionnal(int32_t dungeon_idn,
                                                     eDUNGEON_DIFFICULTY difficulty);
  CS_WorldDungeonDifficultyAdditional* GetAddtionnal(int32_t dungeon_idn, eWORLD_DUNGEON_TYPE type);

  int32_t GetMaxDungeonIDN(ePORTAL_CONTENS contents, eDUNGEON_DIFFICULTY difficulty) const;
  int32_t GetMaxResultStar(ePORTAL_CONTENS contents, int32_t dungeon_idn) const;
  int32_t GetNormalSweepCount(ePORTAL_CONTENS contents, int32_t dungeon_idn,
                              eDUNGEON_DIFFICULTY difficulty,
                              int32_t& sweep_ticket_cost_count) const;
  int32_t GetNormalSweepCount(ePORTAL_CONTENS contents, int32_t dungeon_idn,
                              eDUNGEON_DIFFICULTY difficulty) const;
  int32_t GetDungeonDifficultyDailyMax(
      ePORTAL_CONTENS contents, int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
      int32_t& max_sweep_count,
      std::optional<std::vector<CS_PriorityRequireItemData>>& play_req_item,
      std::optional<std::vector<CS_PriorityRequireItemData>>& reset_req_item) const;
  int32_t GetDungeonDifficultyDailyMax(ePORTAL_CONTENS contents, int32_t dungeon_idn,
                                       eDUNGEON_DIFFICULTY difficulty,
                                       int32_t& max_sweep_count) const;
  int32_t GetDungeonDifficultyDailyMax(ePORTAL_CONTENS contents, int32_t dungeon_idn,
                                       eDUNGEON_DIFFICULTY difficulty) const;
  static bool IsLimitedEnterCount(int32_t count) { return count != -1; }
  bool IsGMSupportEnable(KVL::DateTime current_time) const;
  bool IsEnableDungoneOnDifficulty(int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const;
  bool IsEnableEnterDungeon(int32_t dungeon_idn, uint8_t stage_idx,
                            eDUNGEON_DIFFICULTY difficulty) const;

  // A stage's step: its difficulty plus one (0 above VeryHard), and the combined step numbers.
  static uint8_t GetDifficultyFromStep(uint8_t step);
  static uint8_t CombineStep(uint8_t stage, eDUNGEON_DIFFICULTY difficulty);
  static uint8_t SeparateStep(uint8_t combined, eDUNGEON_DIFFICULTY difficulty);

  // ---- entry and sweep checks
  // Asks for the portal list; false when nothing was sent.
  bool LoadPortal();
  void G2C_DungeonPortalListGetAckHandler(const G2C_DungeonPortalListGetAck& ack);
  // drop_item_list: the places of the sought item, the heavenial map's target marks.
  void OnDungeonPortalSelected(ePORTAL_CONTENS contents, int32_t dungeon_idn, uint8_t stage_idx,
                               eDUNGEON_DIFFICULTY difficulty,
                               const std::vector<DungeonDropItemInfo>& drop_item_list = {});
  // The SP cost of a stage before buffs.
  int32_t GetUseSP(const DungeonStageInfo& stage_info, eDUNGEON_DIFFICULTY difficulty) const;
  int32_t GetUseSP(const DungeonStageInfo& stage_info, int32_t apply_step) const;
  // How many sweeps of one stage may be asked for now; 0 = refused (the reason already shown).
  int32_t CheckSweepTicket(ePORTAL_CONTENS contents, int32_t dungeon_idn, uint8_t stage_idx,
                           eDUNGEON_DIFFICULTY difficulty, int32_t star_count,
                           int32_t left_daily_count, bool bMulti);
  // The sweeps of every eligible stage of one difficulty, or null (the reason already shown).
  std::optional<std::vector<CS_WorldDungeonSweepData>> CheckWholeSweepTicket(
      ePORTAL_CONTENS portal_content, int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
      int32_t& total_use_sp);
  static void ShowAlarmToNeedClearPrevDifficult(eDUNGEON_DIFFICULTY current_difficulty);
  static void ShowAlarmToNeedClearPrevStage();

 private:
  const WorldDungeonCacheData* FindCache(int32_t dungeon_idn) const;
  WorldDungeonCacheData& CacheOf(int32_t dungeon_idn);
  WorldDungeonClearCache& ClearCacheOf(int32_t dungeon_idn);
  const WorldDungeonClearCache* FindClearCache(int32_t dungeon_idn) const;
  int32_t BuffedUseSP(const DungeonStageInfo& stage_info, eDUNGEON_DIFFICULTY difficulty) const;
  static bool AllDecksEmpty();
  static void ShowTicketShort();

  std::optional<CS_WorldDungeonConfig> mDungeonConfig;
  std::optional<CS_HeavenialDungeonConfig> mHeavenialConfig;
  std::optional<std::vector<CS_PortalData>> mDungeonPortalList;
  std::vector<CS_WorldDungeonDifficultyAdditional> mWorldDungeonAdditionalList;
  std::vector<int32_t> mNeedRefreshDungeonList;
  std::vector<WorldDungeonCacheData> mWorldDungeonCachedList;
  std::vector<WorldDungeonClearCache> mWorldDungeonClearCacheList;
};

// Made in PlayerDungeonData.cpp.
extern template class PlayerDataSingleton<PlayerDungeonData>;
