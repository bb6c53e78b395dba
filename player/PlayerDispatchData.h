#pragma once
// PlayerDispatchData: dispatch, which sends the player's cards away on timed missions that end
// with a reward: the grade, the configuration, the slots, the offered missions and the missions in
// progress with the cards they hold. It decides which slots the page shows, a mission's state,
// whether cards meet a mission's conditions, and the automatic card choice.
//
// A mission's "right" conditions are its card places (card i meets condition i); its "left"
// conditions are party requirements, each met by at least one chosen card.
#include <cstdint>
#include <optional>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_DispatchConfigData.h"
#include "net/messages/CS_DispatchMissionConditionData.h"
#include "net/messages/CS_DispatchMissionData.h"
#include "net/messages/CS_DispatchMissionProgressData.h"
#include "net/messages/CS_DispatchSlotData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDataSingleton.h"
#include "player/eDISPATCH_MISSION_STATE_TYPE.h"

struct G2C_DispatchInfoGetAck;
struct G2C_DispatchMissionStartAck;
struct G2C_DispatchMissionCancelAck;
struct G2C_DispatchMissionRewardTakeAck;
struct G2C_DispatchMissionSlotOpenAck;
struct G2C_DispatchMissionChangeAck;

class PlayerDispatchData : public PlayerDataSingleton<PlayerDispatchData> {
 public:
  // The quick setting's score of one card: which party requirements it would meet.
  struct PlayerDispatchFilterData {
    CardPairDataInfo cardInfo;
    std::vector<bool> checkList;
    int GetCheckCount() const;
  };

  void SetupFromLogin2(const G2C_AccountLogin2Ack& ack) override;
  // Missions, slots and the cards out on them are the account's.
  void ClearFromLogout() override { ResetState(); }

  const std::optional<CS_DispatchConfigData>& ConfigData() const { return mConfigData; }
  const std::vector<CS_DispatchSlotData>& ActiveSlotDataList() const { return mActiveSlotDataList; }
  const std::optional<std::vector<CS_DispatchMissionData>>& MissionDataList() const {
    return mMissionDataList;
  }
  int32_t Grade() const { return mGrade; }
  int32_t Exp() const { return mExp; }
  int32_t OpenSlotCount() const { return mOpenSlotCount; }

  void LoadDispatch();
  bool IsNeedRefreshDispatch() const;
  void UpdateInfo(const G2C_DispatchInfoGetAck& ack);
  // Only a successful take changes anything: a refused one carries no state to trust.
  void UpdateInfo(const G2C_DispatchMissionRewardTakeAck& ack);
  void UpdateSlotDataList(const std::optional<std::vector<CS_DispatchSlotData>>& list);
  void UpdateMissionDataList(const std::optional<std::vector<CS_DispatchMissionData>>& list,
                             KVL::DateTime time);
  void UpdateMissionProgressDataList(
      const std::optional<std::vector<CS_DispatchMissionProgressData>>& list);
  void UpdateActiveSlotDataList();
  void Apply(const G2C_DispatchMissionStartAck& ack);
  void Apply(const G2C_DispatchMissionCancelAck& ack);
  void Apply(const G2C_DispatchMissionRewardTakeAck& ack);
  void Apply(const G2C_DispatchMissionSlotOpenAck& ack);
  void Apply(const G2C_DispatchMissionChangeAck& ack);

  const CS_DispatchMissionProgressData* GetMissionProgressData(int32_t mission_idn) const;
  eDISPATCH_MISSION_STATE_TYPE GetStateType(int32_t mission_idn) const;
  std::vector<int32_t> GetMissionCompleteList() const;
  KVL::DateTime GetFirstMissionCompleteTime() const;
  bool IsMissionProgressCard(int32_t card_idn) const;

  static bool CheckCondition(const CS_DispatchMissionConditionData& condition,
                             const CardPairDataInfo& card);
  static bool IsCheckCondition(const CS_DispatchMissionConditionData& condition, int32_t card_idn);
  static std::vector<CardPairDataInfo> GetDispatchCardList(
      const CS_DispatchMissionConditionData& condition, const std::vector<CardPairDataInfo>& cards);
  static bool IsCheckConditionAll(const CS_DispatchMissionData& mission,
                                  const std::vector<int32_t>& cards);
  std::optional<std::vector<int32_t>> GetQuickSettingCardIdnList(
      const CS_DispatchMissionData& mission,
      const std::optional<std::vector<CardPairDataInfo>>& cards,
      const std::optional<std::vector<int32_t>>& leave_out) const;

 private:
  std::optional<CS_DispatchConfigData> mConfigData;
  std::vector<CS_DispatchSlotData> mActiveSlotDataList;
  std::vector<CS_DispatchSlotData> mOriginalSlotDataList;
  std::optional<std::vector<CS_DispatchMissionData>> mMissionDataList;
  std::vector<CS_DispatchMissionProgressData> mMissionProgressDataList;
  std::vector<int32_t> mMissionProgressCardIdnList;
  int32_t mGrade = 0;
  int32_t mExp = 0;
  int32_t mOpenSlotCount = 0;
  KVL::DateTime mLastInfoGetTime = KVL::DateTime::MinValue();
};

// Made in PlayerDispatchData.cpp.
extern template class PlayerDataSingleton<PlayerDispatchData>;
