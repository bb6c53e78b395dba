#pragma once
// HomeProgressFromModels: the home screen's HomeProgressPort answered by the content-progress
// models: the events' marks and lists, the soul towers' and the duel's playability, the friends'
// PvP options and the guild. The loads, the raid room and the contents' entrances keep the port's
// own answers (logged and refused) until those contents' screens are wired to the home screen.
#include "screens/home/HomeProgressPort.h"

class HomeProgressFromModels final : public HomeProgressPort {
 public:
  bool HasValueUpdated() override;
  bool UEvent_HasNewOrTakeEnabled() override;
  bool ExistRewardTakeTakeEnable() override;
  bool CheckAlarm(int32_t eventIdn) override;
  bool UEvent_HasTakeEnabledAlarm(int32_t eventIdn) override;
  bool HasEnaleTakeAlarm(int32_t eventIdn, const std::vector<int32_t>& objectIdxList) override;
  const CS_UEventDetailData* UEvent_GetDetailData(int32_t eventIdn) override;
  int32_t UEvent_GetAllMileagePoints(int32_t eventIdn) override;
  bool IsEnableTalkBallonUDayMissionEvent(int32_t ueventIdn) override;
  const std::vector<CS_PlayerRewardEventNameData>* RewardEventNameList() override;
  const std::vector<CS_PlayerUEventNameData>* UEventNameList() override;
  bool HasRewardEvent(ePlayerEventType type) override;
  bool HasValueEvent() override;
  const CS_PlayerEventData* GetEventData(int32_t eventIdn) override;
  const CS_EventBannerShortcutData* GetEventBannerShortcut() override;
  bool IsOpenWhenFirst() override;
  void set_IsOpenWhenFirst(bool value) override;

  bool IsSoulTower_1_PlayAvilable() override;
  bool IsSoulTower_2_PlayAvilable() override;
  bool EnableResetChallenge() override;
  bool IsWaitAcceptAlarm() override;
  bool PvPAutoReject() override;
  bool PvPRejectTimeoutDisable() override;
  void set_PvPAutoRejectChecked(bool value) override;
  void set_PvPRejectTimeoutDisableChecked(bool value) override;
  void PvPOptionChangedCheck() override;

  const CS_GuildData* GuildData() override;
  const CS_GuildConfig* GuildConfig() override;
  bool CheckAuthority(eGuildAuthority authority) override;
  bool CheckDonation() override;
  int64_t CheckedGuildIdx() override;
};
