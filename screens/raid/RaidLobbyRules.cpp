/*
 * Holds the raid lobby's choices: the order in which raids are listed, and the raid and stage
 * selected when the player has not picked them. SelectRaid works on a list in its final order,
 * since head is an index into it, and it uses GetEnableStageMaxIndex to fill in a stage.
 */
#include "screens/raid/RaidLobbyRules.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "data/RaidInfo.h"
#include "data/RaidInfoManager.h"
#include "kvl/data/Format.h"

namespace raid_lobby {

void SortRaidList(eRAID_CONTENT_TYPE type, std::vector<int32_t>& raids, const IsOpen& open) {
  if (!open) return;
  switch (type) {
    case eRAID_CONTENT_TYPE::PrisonBoss2:
    case eRAID_CONTENT_TYPE::PrisonBoss3: {
      auto closed = std::stable_partition(raids.begin(), raids.end(), open);
      // Only the open raids, now in front, are sorted, highest first; closed ones keep their order
      // behind them. With 3, 5, 4 and 5 closed, the partition gives 3, 4, 5 and the sort gives 4,
      // 3, 5.
      std::sort(raids.begin(), closed, std::greater<>());
      break;
    }
    case eRAID_CONTENT_TYPE::GuildBoss:
      std::stable_partition(raids.begin(), raids.end(), open);
      break;
    default:
      break;
  }
}

int32_t GetEnableStageMaxIndex(const RaidInfo* raid, int32_t level) {
  if (raid == nullptr) return 0;
  int32_t result = 0;
  bool first = true;
  for (int i = 0; i < raid->GetGroupCount(); ++i) {
    const RaidGroupInfo* group = raid->GetGroup(i);
    if (group == nullptr || group->RaidStageList.empty()) continue;
    const RaidStageInfo& stage = group->RaidStageList.front();
    // The first usable group counts whatever its level, and after it the last one within reach
    // wins. With required levels 10, 20 and 30, level 25 gives the second group's stage and level
    // 5 still gives the first's.
    if (first || stage.ReqLevel <= level) result = stage.Stage;
    first = false;
  }
  return result;
}

RaidSelection SelectRaid(const std::vector<int32_t>& raids, RaidSelection selected, int32_t level,
                         const IsOpen& open) {
  selected.head = 0;
  const RaidInfoManager& table = RaidInfoManager::Instance();
  for (size_t i = 0; i < raids.size(); ++i) {
    const RaidInfo* info = table.FindRaidInfo(raids[i]);
    if (info == nullptr) continue;
    // A raid chosen earlier is only located, with no check of level or opening. Without one, the
    // first raid that is available and open is taken.
    if (selected.idn > 0) {
      if (raids[i] != selected.idn) continue;
    } else {
      if (!info->IsAvailableRaid(level) || (open && !open(raids[i]))) continue;
      selected.idn = raids[i];
    }
    selected.head = static_cast<int32_t>(i);
    break;
  }
  // If no raid qualifies, the first in the list is selected and head stays 0.
  if (selected.idn <= 0 && !raids.empty()) selected.idn = raids.front();
  // Comes after the raid is settled, because the stage depends on it; a stage above 0 is kept as
  // given.
  if (selected.stage <= 0)
    selected.stage = GetEnableStageMaxIndex(table.FindRaidInfo(selected.idn), level);
  return selected;
}

std::string RoomEnterFailedText(int32_t code) {
  return KVL::Format("{0}({1})", GlobalData::GetLocalizeText("PAGE_RaidLobby_RoomEnterFailedAlarm"),
                     code);
}

}  // namespace raid_lobby
