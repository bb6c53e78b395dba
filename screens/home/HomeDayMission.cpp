#include "screens/home/HomeDayMission.h"

#include <utility>

#include "player/PlayerEventData.h"

namespace home_day_mission {

bool Load(int32_t ueventIdn, std::function<void(bool success)> end) {
  PlayerEventData& events = PlayerEventData::Instance();
  if (events.GetUEventDayMissionInfo(ueventIdn) == nullptr) return false;
  events.LoadUEventDayMission(ueventIdn, std::move(end));
  return true;
}

}  // namespace home_day_mission
