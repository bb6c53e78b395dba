/*
 * Holds the missions, one record per idn, and answers each query by scanning them. UpdateMission
 * merges what the server sends, and OnTakeMissionReward marks a reward as taken in the held copy.
 * Queries hand out pointers into the list, which are good only until the next UpdateMission.
 * HasCompleteMission is a hint from login that the first update clears; from then on
 * IsExistCompleteMission tells the state from the missions themselves.
 */
#include "player/PlayerMissionData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/RecordTime.h"
#include "player/PlayerDataSingletonImpl.h"

namespace {

// Exclusive, and applied only to the per-cycle list: 9999 is listed there, 10000 is not.
constexpr int32_t kQuestIdnLimit = 10000;

bool Untaken(const CS_MissionData& mission) {
  return !mission.is_taked;
}
bool Ready(const CS_MissionData& mission) {
  return mission.is_completed && !mission.is_taked;
}

// Untaken first, then completed first.
bool ComesFirst(const CS_MissionData& a, const CS_MissionData& b, bool& decided) {
  decided = true;
  if (Untaken(a) != Untaken(b)) return Untaken(a);
  if (a.is_completed != b.is_completed) return a.is_completed;
  // Equal on both counts: the false returned here is no ordering, and the caller must go on to its
  // own tie-break.
  decided = false;
  return false;
}

}  // namespace

void PlayerMissionData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  HasCompleteMission = HasAnyFlag(ack.has_flags, eLOGIN_HAS_FLAG::CompleteMission);
}

void PlayerMissionData::UpdateMission(const std::optional<std::vector<CS_MissionData>>& list,
                                      KVL::DateTime server_time) {
  // The time and the flag change even when no list came, so an empty answer also counts as a
  // refresh for IsNeedRefreshMission.
  LastUpdatedTIme = server_time;
  HasCompleteMission = false;
  if (!list) return;
  for (const CS_MissionData& update : *list) {
    // Erasing before appending keeps idns unique and moves an updated mission to the end, which
    // the queries that don't sort reflect. A removal for an idn not held changes nothing.
    std::erase_if(mMissionList, [&](const CS_MissionData& held) {
      return held.mission_idn == update.mission_idn;
    });
    if (!update.is_removed) mMissionList.push_back(update);
  }
}

void PlayerMissionData::OnTakeMissionReward(int32_t mission_idn) {
  for (CS_MissionData& mission : mMissionList) {
    // Without this mark the mission would still count as ready until an update replaced it.
    if (mission.mission_idn == mission_idn) mission.is_taked = true;
  }
}

const CS_MissionData* PlayerMissionData::GetMissionData(int32_t mission_idn) const {
  for (const CS_MissionData& mission : mMissionList) {
    if (mission.mission_idn == mission_idn) return &mission;
  }
  return nullptr;
}

std::vector<const CS_MissionData*> PlayerMissionData::GetMissionListByCycleType(
    eMISSION_CYCLE_TYPE cycle) const {
  std::vector<const CS_MissionData*> list;
  for (const CS_MissionData& mission : mMissionList) {
    if (mission.cycle_type == cycle && mission.mission_idn < kQuestIdnLimit)
      list.push_back(&mission);
  }
  std::stable_sort(list.begin(), list.end(), [](const CS_MissionData* a, const CS_MissionData* b) {
    bool decided = false;
    const bool first = ComesFirst(*a, *b, decided);
    // Idns are unique in the list, so this settles every remaining pair.
    return decided ? first : a->mission_idn < b->mission_idn;
  });
  return list;
}

const CS_MissionData* PlayerMissionData::GetCompleteMission(eMISSION_CYCLE_TYPE cycle) const {
  for (const CS_MissionData& mission : mMissionList) {
    if (mission.cycle_type == cycle &&
        mission.mission_base_type == eMissionBaseType::CompleteMission)
      return &mission;
  }
  return nullptr;
}

std::vector<const CS_MissionData*> PlayerMissionData::GetSortedMissionList() const {
  std::vector<const CS_MissionData*> list;
  for (const CS_MissionData& mission : mMissionList) {
    // Other base types are left out here, but there is no idn limit, so a Normal mission numbered
    // 10001 appears.
    if (mission.mission_base_type == eMissionBaseType::Normal ||
        mission.mission_base_type == eMissionBaseType::CompleteMission) {
      list.push_back(&mission);
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const CS_MissionData* a, const CS_MissionData* b) {
    bool decided = false;
    const bool first = ComesFirst(*a, *b, decided);
    if (decided) return first;
    // Cycles compare by their enum values, so the declaration of eMISSION_CYCLE_TYPE decides which
    // cycle is shown first.
    if (a->cycle_type != b->cycle_type) return a->cycle_type < b->cycle_type;
    return a->mission_idn < b->mission_idn;
  });
  return list;
}

bool PlayerMissionData::IsExistCompleteMission() const {
  return std::any_of(mMissionList.begin(), mMissionList.end(), Ready);
}

bool PlayerMissionData::IsExistCompleteMission(eMISSION_CYCLE_TYPE cycle) const {
  return std::any_of(mMissionList.begin(), mMissionList.end(),
                     [&](const CS_MissionData& m) { return m.cycle_type == cycle && Ready(m); });
}

bool PlayerMissionData::IsExistCompleteMission(std::span<const eMISSION_CYCLE_TYPE> cycles) const {
  // An empty span gives false.
  return std::any_of(cycles.begin(), cycles.end(),
                     [&](eMISSION_CYCLE_TYPE cycle) { return IsExistCompleteMission(cycle); });
}

bool PlayerMissionData::IsNeedRefreshMission() const {
  // Dates count, not 24-hour spans: after an update at 23:00 a refresh is due from midnight, one
  // hour later.
  return record_time::DaysBetween(LastUpdatedTIme, TolvTime::REAL_TIME()) >= 1;
}

const CS_MissionData* PlayerMissionData::GetArenaRookieLeagueMission() const {
  for (const CS_MissionData& mission : mMissionList) {
    if (mission.mission_base_type == eMissionBaseType::ArenaLeagueRookie) return &mission;
  }
  return nullptr;
}

std::optional<std::vector<const CS_MissionData*>> PlayerMissionData::GetArenaLabMissionList()
    const {
  std::vector<const CS_MissionData*> list;
  for (const CS_MissionData& mission : mMissionList) {
    if (mission.mission_base_type == eMissionBaseType::ArenaLab) list.push_back(&mission);
  }
  if (list.empty()) return std::nullopt;
  return list;
}

std::string PlayerMissionData::GetMissionIconName(int32_t mission_idn) {
  return GlobalData::GetLocalizeText(KVL::Format("TBL_Mission_IconID_{0}", mission_idn));
}

std::string PlayerMissionData::GetMissionTitle(int32_t mission_idn) {
  return GlobalData::GetLocalizeText(KVL::Format("TBL_Mission_Title_{0}", mission_idn));
}

std::string PlayerMissionData::GetMissionDescription(int32_t mission_idn, int32_t value) {
  std::string text =
      GlobalData::GetLocalizeText(KVL::Format("TBL_Mission_Description_{0}", mission_idn));
  const std::string shown = KVL::Format("{0:N0}", value);
  // Each search resumes behind the inserted text, so the value is never scanned again. In "Win
  // [#v] times" the mark is found at 4; with "1,234,567", nine characters long, the search goes on
  // from 13.
  for (size_t at = text.find("[#v]"); at != std::string::npos;
       at = text.find("[#v]", at + shown.size())) {
    text.replace(at, 4, shown);
  }
  return text;
}

template class PlayerDataSingleton<PlayerMissionData>;
