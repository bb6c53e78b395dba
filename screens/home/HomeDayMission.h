#pragma once
// Opening a day-mission event from the home screens. The event model opens one only when it holds
// the event's day-mission record; the callers then go on to their next step instead of waiting.
#include <cstdint>
#include <functional>

namespace home_day_mission {

// False, calling nothing, when the event model holds no day-mission record of the event or its
// request could not be sent; otherwise the model requests its detail, opens the event page and
// calls `end` with whether it did.
bool Load(int32_t ueventIdn, std::function<void(bool success)> end);

}  // namespace home_day_mission
