#pragma once
// PlayerSoulTowerData: the two soul towers: tower 1, a climb of floors in runs the server keys, and
// tower 2, single floors each cleared with a chosen deck, open once tower 1 reached a floor. It
// keeps the portal data, each tower's play data, the repeat rewards, the tower 2 configuration, the
// floor user counts and the player's ranking, asks for the portal list and the tower information,
// opens the right page and starts a tower 2 battle.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_SoulTower2Config.h"
#include "net/messages/CS_SoulTower2PlayData.h"
#include "net/messages/CS_SoulTowerFloorRepeatRewardData.h"
#include "net/messages/CS_SoulTowerPlayData.h"
#include "net/messages/CS_SoulTowerPortalData.h"
#include "net/messages/CS_SoultowerSeasonFinishInfo.h"
#include "net/messages/CS_SupportSelectData.h"
#include "net/messages/P_SoulTower2FloorRankData.h"
#include "net/messages/P_SoulTowerFloorRankData.h"
#include "net/messages/P_SoulTowerFloorUserData.h"
#include "net/messages/P_SoulTowerFloorUserRankData.h"
#include "net/messages/P_SoulTowerFloorUsersShortData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_SoulTowerInfoGetAck;
struct G2C_SoulTower_2_InfoGetAck;
struct G2C_SoulTowerPortalListGetAck;
struct G2C_SoulTower_2_BattleStartAck;

class PlayerSoulTowerData : public PlayerDataSingleton<PlayerSoulTowerData> {
 public:
  void Init() override { IsRelogin = false; }
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  // The repeat rewards, the tower 2 configuration and the last selection survive the next login,
  // so the logout forgets them with the rest.
  void ClearFromLogout() override { ResetState(); }

  int64_t MyRanking = 0;
  int64_t TotalRankingUser = 0;
  int32_t InRankerValue = 0;
  bool IsRelogin = false;
  bool ResumeSoulTower = false;
  bool PlayAvailable_1_FromLogin = false;
  bool PlayAvailable_2_FromLogin = false;
  bool TempTower2Unlokced = false;
  int32_t total_sweepticket_count = 0;
  int32_t total_gold_count = 0;
  float clear_time_seconds = 0;
  float clear_activetime_seconds = 0;
  float clear_time_include_pause_seconds = 0;
  int32_t LAST_SELECTED_TOWER_2_FLOOR = 1;
  // Never null: a start after a success sends an empty deck, not a missing one.
  std::vector<int32_t> LAST_SELECTED_TOWER_2_CARDIDNS;

  KVL::DateTime LastUpdateFriendsTime() const { return mLastUpdateFriendsTime; }
  const std::optional<CS_SoulTowerPlayData>& PlayData() const { return mPlayData; }
  const std::optional<CS_SoulTower2PlayData>& Play_2_Data() const { return mPlay_2_Data; }
  const std::optional<CS_SoultowerSeasonFinishInfo>& SeasonFinishInfo() const {
    return mSeasonFinishInfo;
  }
  int64_t SoulTowerKey() const { return mSoulTowerKey; }
  const std::optional<std::vector<P_SoulTowerFloorUsersShortData>>& FloorUsersShortCached() const {
    return mFloorUsersShortCached;
  }
  const std::optional<CS_SoulTowerPortalData>& PortalData() const { return mPortalData; }
  const CS_SoulTower2Config& Tower2_Config();
  bool HasFlag(eSoultowerFlag flag) const { return HasAnyFlag(mFlags, flag); }
  const std::optional<std::vector<CS_SoulTowerFloorRepeatRewardData>>* GetFloorRepeatReward(
      ePORTAL_CONTENS tower) const;

  void UpdatePlayInfo(const std::optional<CS_SoulTowerPlayData>& play_data);
  void UpdateTower2Config(const std::optional<CS_SoulTower2Config>& config);
  void UpdatePlay2Info(const std::optional<CS_SoulTower2PlayData>& data);
  void UpdatePortal(const std::optional<CS_SoulTowerPortalData>& data);
  void UpdateRepeatRewardList(
      bool is_reset, ePORTAL_CONTENS content_type,
      const std::optional<std::vector<CS_SoulTowerFloorRepeatRewardData>>& reward_list);
  void UpdateTowerKey(int64_t key) { mSoulTowerKey = key; }
  void UpdateFloorUsersShortData(
      bool is_refresh, const std::optional<std::vector<P_SoulTowerFloorUsersShortData>>& list,
      const std::optional<P_SoulTowerFloorRankData>& rank_info);
  // The held tower 2 play record, to record a floor's start, finish or defeat; null before the
  // first information answer.
  CS_SoulTower2PlayData* Play_2_DataToUpdate() { return mPlay_2_Data ? &*mPlay_2_Data : nullptr; }
  // The users and rankings of a tower 1 floor, as the floor's detail answer gave them; the floor
  // rank popup shows one.
  struct FloorUserPairData {
    int32_t m_Floor = 0;
    std::optional<std::vector<P_SoulTowerFloorUserData>> m_UserList;
    std::optional<std::vector<P_SoulTowerFloorUserRankData>> m_RankList;
  };
  void UpdateFloorDetail(int32_t floor,
                         const std::optional<std::vector<P_SoulTowerFloorUserData>>& users,
                         const std::optional<std::vector<P_SoulTowerFloorUserRankData>>& ranks);
  const FloorUserPairData* FindFloorDetail(int32_t floor) const;
  // A null list keeps the floor's held ranking.
  void Tower2_UpdateFloorRank(int32_t floor,
                              const std::optional<std::vector<P_SoulTower2FloorRankData>>& list);
  const std::vector<P_SoulTower2FloorRankData>* Tower2_GetFloorRank(int32_t floor) const;
  void Apply(const G2C_SoulTowerInfoGetAck& ack);
  void Apply(const G2C_SoulTower_2_InfoGetAck& ack);
  void Apply(const G2C_SoulTowerPortalListGetAck& ack);

  const P_SoulTowerFloorUsersShortData* FindFloorUserCount(int32_t floor) const;
  const CS_SoulTowerFloorRepeatRewardData* FindRepeatReward(ePORTAL_CONTENS tower,
                                                            int32_t floor) const;
  eSoulTower_RequestFlag MakeRequestFlag() const;

  bool IsTower2Locked(int32_t& min_floor) const;
  bool IsSoulTower_1_PlayAvilable() const;
  bool IsSoulTower_2_PlayAvilable() const;
  void LoadPortal();
  void OnSoulTowerPortalSelected(ePORTAL_CONTENS content_type, bool is_relay);
  std::optional<std::vector<int32_t>> Tower2_GetFloorCardIdns(int32_t floor,
                                                              bool recursive_find) const;
  std::optional<std::vector<CS_DeckBuffFuctionData>> GetSoulTower2DefeatBuffList(
      int32_t floor, bool drop_when_zero);
  void SoulTower_2_Start(int32_t floor, const std::optional<CS_SupportSelectData>& support);
  void G2C_SoulTower_2_BattleStartAckHandler(const G2C_SoulTower_2_BattleStartAck& ack);

 private:
  void OpenTower(ePORTAL_CONTENS content, bool is_relay, bool had_play_data);

  KVL::DateTime mLastUpdateFriendsTime = KVL::DateTime::MinValue();
  std::optional<CS_SoulTowerPlayData> mPlayData;
  std::optional<CS_SoulTower2PlayData> mPlay_2_Data;
  std::optional<CS_SoultowerSeasonFinishInfo> mSeasonFinishInfo;
  eSoultowerFlag mFlags{};
  int64_t mSoulTowerKey = 0;
  std::optional<std::vector<P_SoulTowerFloorUsersShortData>> mFloorUsersShortCached;
  std::map<ePORTAL_CONTENS, std::optional<std::vector<CS_SoulTowerFloorRepeatRewardData>>>
      mFloorRepeatRewardDic;
  std::optional<CS_SoulTower2Config> mTower2_Config;
  std::optional<CS_SoulTowerPortalData> mPortalData;
  // Null until the first floor detail; a refreshed floor count list drops it.
  std::optional<std::vector<FloorUserPairData>> mFloorDetailCached;
  std::map<int32_t, std::vector<P_SoulTower2FloorRankData>> mTower2_FloorRankDic;
};

// Made in PlayerSoulTowerData.cpp.
extern template class PlayerDataSingleton<PlayerSoulTowerData>;
