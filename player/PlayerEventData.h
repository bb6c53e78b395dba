#pragma once
// PlayerEventData: the game's events. UEvents (the event page): the sorted event list, its
// configuration, a detail cache per event, the player's progress per event object, the markers of
// events with completed objects, the day-mission events with their day plans; and the older player
// events of the home page (reward-take and value events), the name lists that announce events,
// the banner shortcuts and the battle-event descriptions.
//
// Everything here is what the server said, kept, ordered and expired by the server clock; the
// model sends only the two requests that open the event page.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_BattleEventDescriptionContainer.h"
#include "net/messages/CS_EventBannerShortcutData.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerRewardEventNameData.h"
#include "net/messages/CS_PlayerUEventNameData.h"
#include "net/messages/CS_UEventConfig.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UEventListData.h"
#include "net/messages/CS_UEventObjectPlayerData.h"
#include "net/messages/CS_UEventObject_Step.h"
#include "net/messages/CS_UEventProgressNotifyConfig.h"
#include "net/messages/CS_UEvent_GuildRankData.h"
#include "net/messages/CS_UEvent_UserRankData.h"
#include "net/messages/P_PlayerEventGetTakeEnableData.h"
#include "net/messages/P_PlayerEventValueUpdateData.h"
#include "net/messages/_P_EventBannerShortcutContainer.h"
#include "player/PlayerDataSingleton.h"

struct G2C_UEventListGetAck;
struct G2C_UEventDetailGetAck;
struct G2C_UEventRewardTakeAck;
struct G2C_UEventCompleteNotify;
struct G2C_UEventDayMissionInfoDetailGetAck;
struct G2C_PlayerEventGetAck;
struct G2C_PlayerEventRewardTakeAck;
struct G2C_PlayerEventValueGetAck;
struct G2C_UEventRankingGetAck;

class PlayerEventData : public PlayerDataSingleton<PlayerEventData> {
 public:
  static constexpr const char* EVENT_IMAGE_PATH = "playerevent";
  static constexpr int32_t REWARD_TAKE_IDN = -1;
  static constexpr int32_t REWARD_VALUE_IDN = -2;
  static constexpr int32_t NEW_ADVENTURER_IDN = 60001;
  static constexpr const char* EVENT_SHORTCUT_PREFIX = "EventShortcut_";
  static constexpr const char* UEventDailyAlameName = "UEvent_DailyAlarm";

  using EndCallback = std::function<void(bool)>;

  void Init() override;
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  // The next account must not see this one's events, progress or pending page callback.
  void ClearFromLogout() override { ResetState(); }
  void DataReset();

  bool IsOpenWhenFirst = false;
  bool HasRewardTakeEnable = false;
  bool HasValueUpdated = false;
  int32_t UEvent_LAST_SELECTED_EVENT = 0;
  int32_t UEvent_LAST_SELECTED_OBJECT = 0;

  // ---- UEvents
  const std::vector<CS_UEventListData>& UEventList() const { return mUEventList; }
  const std::vector<CS_UEventObjectPlayerData>& UEventObjectPlayerDataList() const {
    return mUEventObjectPlayerDataList;
  }
  const std::optional<CS_UEventConfig>& UEventConfig() const { return mUEventConfig; }
  bool HasUEventFlag(eUEventFlag flags) const;
  // 0.5 s to appear and 3 s shown unless the server configured them.
  const CS_UEventProgressNotifyConfig& UeventProgressNotifyConfig();

  void UEvent_UpdateList(const std::optional<CS_UEventConfig>& config,
                         const std::optional<std::vector<CS_UEventListData>>& list);
  void UEvent_RemoveExpired();
  void UEvent_UpdateCompleteIdns(const std::optional<std::vector<int32_t>>& idns);
  void UEvent_UpdateDetail(const std::optional<CS_UEventDetailData>& detail);
  const CS_UEventDetailData* UEvent_GetDetailData(int32_t idn) const;
  void UEvent_UpdateObjectPlayerDataList(const std::optional<CS_UEventObjectPlayerData>& record);
  CS_UEventObjectPlayerData* UEvent_FindObjectPlayerData(int32_t idn, int32_t index);
  const CS_UEventObjectPlayerData* UEvent_FindObjectPlayerData(int32_t idn, int32_t index) const;
  bool UEvent_HasTakeEnabledAlarm(int32_t idn) const;
  bool UEvent_HasNewOrTakeEnabled() const;
  KVL::DateTime UEvent_FindEndDurationTime(int32_t idn) const;
  void UEvent_UpdateEndDurationTime(int32_t idn, KVL::DateTime time);
  void LoadUEvent(EndCallback callback);

  // ---- steps, mileage and reward checks
  // A step (index 2 on, with an unlock rule) is locked until the previous step is completed, then
  // while its NextTime/NextSec unlock time lies ahead; unlock_time is the maximum date when none
  // applies.
  bool UEvent_IsStepLocked(int32_t idn, const CS_UEventObject_Step& step,
                           KVL::DateTime& unlock_time) const;
  int32_t UEvent_GetAllMileagePoints(int32_t idn) const;
  bool UEvent_CheckMileageObjectDailyCheck();
  bool IsEnableTakeUEventReward(int32_t idn, int32_t index, bool pass) const;
  int32_t UEvent_OrderBy(int32_t idn, int32_t index) const;
  bool IsAllClearMission(int32_t idn, const std::optional<std::vector<int32_t>>& indexes) const;
  bool HasEnaleTakeAlarm(int32_t idn, const std::optional<std::vector<int32_t>>& indexes) const;

  // ---- day-mission events
  const std::vector<CS_UEventDayMissionInfo>& UEventDayMissionInfoList() const {
    return mUEventDayMissionInfoList;
  }
  const std::vector<CS_UEventDayMissionInfoDetail>& UEventDayMissionInfoDetailList() const {
    return mUEventDayMissionInfoDetailList;
  }
  // Drops the day missions expired by the server clock (the home page does before it lists them).
  void RemoveExpiredDayMissions();
  void UpdateUEventDayMissionInfo(const std::vector<CS_UEventDayMissionInfo>& list, bool force);
  void UpdateUEventDayMissionDetail(int32_t idn,
                                    const std::optional<CS_UEventDayMissionInfoDetail>& plan,
                                    const std::optional<CS_UEventDetailData>& detail);
  const CS_UEventDayMissionInfo* GetUEventDayMissionInfo(int32_t idn) const;
  const CS_UEventDayMissionInfoDetail* GetUEventDayMissionInfoDetail(int32_t idn) const;
  const CS_UEventDayMissionInfoDay* GetUEventDayInfoDetail(int32_t idn, int32_t index) const;
  void LoadUEventDayMission(int32_t idn, EndCallback callback);
  bool IsEnableTalkBallonUDayMissionEvent(int32_t idn);

  // ---- player events, names, banner shortcuts, battle-event descriptions
  const std::optional<std::vector<CS_PlayerEventData>>& EventDataList() const { return mEventData; }
  const std::vector<CS_PlayerRewardEventNameData>& RewardEventNameList() const {
    return mRewardEventNameList;
  }
  const std::optional<std::vector<CS_PlayerUEventNameData>>& UEventNameList() const {
    return mUEventNameList;
  }
  const CS_PlayerEventData* GetEventData(int32_t idn) const;
  bool HasRewardEvent(ePlayerEventType type) const;
  bool HasValueEvent() const;
  bool ExistRewardTakeTakeEnable() const;
  bool ExistRewardTakeEvent() const;
  bool ExistRewardValueEvent() const;
  bool CheckAlarm(int32_t idn) const;
  void UpdateEventNameList(const std::optional<std::vector<CS_PlayerRewardEventNameData>>& list);
  void UpdateUEventName(const std::optional<std::vector<CS_PlayerUEventNameData>>& list);
  void UpdatePlayerEventData(bool reset,
                             const std::optional<std::vector<CS_PlayerEventData>>& list);
  void CheckMainHasRewardTakeEnable();
  void UpdateEventRewardTakeInfo(
      const std::optional<std::vector<P_PlayerEventGetTakeEnableData>>& list);
  void UpdateTaked(int32_t idn, int32_t idx, const std::optional<std::vector<int32_t>>& enabled);
  void UpdateValueEventData(bool reset, const std::optional<std::vector<CS_PlayerEventData>>& list);
  void UpdateEventValueInfo(const std::optional<std::vector<P_PlayerEventValueUpdateData>>& list);
  void UpdateEventBannerShortcut(const std::optional<_P_EventBannerShortcutContainer>& container);
  const CS_EventBannerShortcutData* GetEventBannerShortcut();
  void UpdateBattleEventCommon(
      const std::optional<std::vector<CS_BattleEventDescriptionContainer>>& list);
  const CS_BattleEventDescriptionData* FindCurrentBattleEvent(int32_t common_idn,
                                                              KVL::DateTime t) const;

  // ---- the game server's answers
  void Apply(const G2C_UEventListGetAck& ack);
  void Apply(const G2C_UEventDetailGetAck& ack);
  void Apply(const G2C_UEventRewardTakeAck& ack);
  void Apply(const G2C_UEventCompleteNotify& notify);
  // ---- UEvent rankings: per ranking object the last page and the player's (or guild's) own entry,
  // which stays until an answer brings or lists another.
  using UEvent_RankEntry = std::variant<CS_UEvent_UserRankData, CS_UEvent_GuildRankData>;
  struct UEvent_RankingDataContainer {
    UEvent_RankingDataContainer(eGameRankingType type, int32_t idn, int32_t index)
        : rank_type(type), event_idn(idn), object_idx(index) {}
    eGameRankingType rank_type{};
    int32_t event_idn = 0;
    int32_t object_idx = 0;
    KVL::DateTime last_get_time = KVL::DateTime::MinValue();
    int32_t total_ranker = 0;
    int32_t in_ranker_value = 0;
    std::vector<UEvent_RankEntry> rank_list;
    std::optional<UEvent_RankEntry> my_rank;
    // Due for another request: never without a UEvent configuration.
    bool AutoRefreshAvailable() const;
  };
  void UEvent_UpdateRankingData(const G2C_UEventRankingGetAck& ack);
  const UEvent_RankingDataContainer* UEvent_FindRankingData(int32_t idn, int32_t index) const;

  void Apply(const G2C_UEventDayMissionInfoDetailGetAck& ack);
  void Apply(const G2C_PlayerEventGetAck& ack);
  void Apply(const G2C_PlayerEventRewardTakeAck& ack);
  void Apply(const G2C_PlayerEventValueGetAck& ack);

 private:
  void SortUEventList();
  void RunEndCallback(bool result);
  void PruneBannerShortcuts();

  std::optional<std::vector<CS_PlayerEventData>> mEventData;
  std::vector<CS_PlayerRewardEventNameData> mRewardEventNameList;
  std::optional<std::vector<CS_PlayerUEventNameData>> mUEventNameList;
  bool mUEventPageOpened = false;
  std::vector<CS_UEventListData> mUEventList;
  std::vector<int32_t> mUEventHasCompleteObjectIdns;
  std::vector<CS_UEventDetailData> mUEventDetailDataList;
  std::vector<CS_UEventObjectPlayerData> mUEventObjectPlayerDataList;
  std::vector<CS_UEventDayMissionInfo> mUEventDayMissionInfoList;
  std::vector<CS_UEventDayMissionInfoDetail> mUEventDayMissionInfoDetailList;
  std::vector<int32_t> mEnableTalkBallonUDayMissionEventList;
  std::optional<CS_UEventProgressNotifyConfig> mUeventProgressNotifyConfig;
  std::optional<CS_UEventConfig> mUEventConfig;
  std::optional<std::vector<CS_BattleEventDescriptionContainer>> mBattleEventCommonDescriptionList;
  std::vector<CS_EventBannerShortcutData> mEventBannerShortcutList;
  EndCallback mLoadUEventEndCallback;
  std::vector<UEvent_RankingDataContainer> mUEventRankingContainerList;
};

// Made in PlayerEventData.cpp.
extern template class PlayerDataSingleton<PlayerEventData>;
