#include "screens/home/HomeDayMission.h"

#include <memory>
#include <utility>

#include "player/PlayerEventData.h"

namespace home_day_mission {

bool Load(int32_t ueventIdn, std::function<void(bool success)> end) {
  PlayerEventData& events = PlayerEventData::Instance();
  if (events.GetUEventDayMissionInfo(ueventIdn) == nullptr) return false;
  // A request that cannot leave is refused within the call: the caller hears that as false, not
  // through `end`, and goes on with its next step.
  struct Call {
    bool inside = true;
    bool refused = false;
  };
  auto call = std::make_shared<Call>();
  events.LoadUEventDayMission(ueventIdn, [call, end = std::move(end)](bool success) {
    if (call->inside && !success) {
      call->refused = true;
      return;
    }
    if (end) end(success);
  });
  call->inside = false;
  return !call->refused;
}

}  // namespace home_day_mission
