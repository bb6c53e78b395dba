#pragma once
// PlayerMissionData: the account's missions (quests of each cycle, the arena lab's and the rookie
// league's) as the mission answers send them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_MissionData.h"
#include "player/PlayerDataSingleton.h"

class PlayerMissionData : public PlayerDataSingleton<PlayerMissionData> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void ClearFromLogout() override { ResetState(); }

  // Merges: an update replaces the mission of its idn, a removed one goes; stores the time and
  // clears HasCompleteMission.
  void UpdateMission(const std::optional<std::vector<CS_MissionData>>& list,
                     KVL::DateTime server_time);
  void OnTakeMissionReward(int32_t mission_idn);
  bool HasCompleteMission = false;
  KVL::DateTime LastUpdatedTIme = KVL::DateTime::MinValue();

  const CS_MissionData* GetMissionData(int32_t mission_idn) const;
  // The cycle's missions numbered below 10000: untaken first, completed first, by idn.
  std::vector<const CS_MissionData*> GetMissionListByCycleType(eMISSION_CYCLE_TYPE cycle) const;
  // The first mission of the cycle whose base type is CompleteMission.
  const CS_MissionData* GetCompleteMission(eMISSION_CYCLE_TYPE cycle) const;
  // The Normal and CompleteMission missions: untaken first, completed first, by cycle, by idn.
  std::vector<const CS_MissionData*> GetSortedMissionList() const;
  // A completed mission whose reward is not taken: any, of a cycle, or of one of the cycles.
  bool IsExistCompleteMission() const;
  bool IsExistCompleteMission(eMISSION_CYCLE_TYPE cycle) const;
  bool IsExistCompleteMission(std::span<const eMISSION_CYCLE_TYPE> cycles) const;
  // Today is at least a day after the last update's date.
  bool IsNeedRefreshMission() const;
  // The first rookie-league mission, or null.
  const CS_MissionData* GetArenaRookieLeagueMission() const;
  // The arena lab's missions in the model's order; none when there are none.
  std::optional<std::vector<const CS_MissionData*>> GetArenaLabMissionList() const;

  // "TBL_Mission_IconID_{idn}", "TBL_Mission_Title_{idn}", and the description
  // "TBL_Mission_Description_{idn}" with "[#v]" replaced by the value formatted N0.
  static std::string GetMissionIconName(int32_t mission_idn);
  static std::string GetMissionTitle(int32_t mission_idn);
  static std::string GetMissionDescription(int32_t mission_idn, int32_t value);

 private:
  std::vector<CS_MissionData> mMissionList;
};

// Made in PlayerMissionData.cpp.
extern template class PlayerDataSingleton<PlayerMissionData>;
