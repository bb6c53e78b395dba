#pragma once
// The raid lobby's selection rules, apart from its widgets: the order of the raid list, which raid
// and difficulty a visit starts on, and how a closed connection popup's code reads.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/Enums.h"

class RaidInfo;

namespace raid_lobby {

// Whether a raid is open now (its schedule, no alarm).
using IsOpen = std::function<bool(int32_t raid_idn)>;

// In place. Prison bosses 2 and 3: the open raids first in descending idn, then the closed ones
// in list order. The guild boss (only when the guild holds boss raid values, i.e. `open` is set):
// the open raids first, then the others, each part in list order. Other types keep the order.
void SortRaidList(eRAID_CONTENT_TYPE type, std::vector<int32_t>& raids, const IsOpen& open);

// The stage of the last group (in order, with stages) whose first stage's required level the
// level meets; the first such group counts even when its level is not met. 0 without a raid or
// groups.
int32_t GetEnableStageMaxIndex(const RaidInfo* raid, int32_t level);

struct RaidSelection {
  int32_t idn = 0;
  int32_t stage = 0;
  int32_t head = 0;  // the list position the raid list starts at
};

// Walks the list (raids without a table row skipped): it stops at the selected raid; with none
// selected it stops at, and selects, the first raid available at the level and open now. Still
// nothing selected in a non-empty list: its first raid. Without a stage, the stage becomes the
// highest the level allows.
RaidSelection SelectRaid(const std::vector<int32_t>& raids, RaidSelection selected, int32_t level,
                         const IsOpen& open);

// The toast of a connection popup closed with a failure code (not 0 and not -1): the localised
// failure text followed by the code in parentheses.
std::string RoomEnterFailedText(int32_t code);

}  // namespace raid_lobby
