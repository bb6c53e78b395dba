#pragma once
// The hall of fame's categories and entries: which categories and keys the server's tab flags
// offer, in menu order, and one entry of any of its lists.
#include <string>
#include <variant>
#include <vector>

#include "net/messages/CS_HallOfFame_ArenaLabUserInfo.h"
#include "net/messages/CS_HallOfFame_ArenaSeasonUserInfo.h"
#include "net/messages/CS_HallOfFame_ArenaUserInfo.h"
#include "net/messages/CS_HallOfFame_DuelUserInfo.h"
#include "net/messages/CS_HallOfFame_GuildCrackBossGuildInfo.h"
#include "net/messages/CS_HallOfFame_GuildCrackBossUserInfo.h"
#include "net/messages/CS_HallOfFame_SoulTowerUserInfo.h"
#include "net/messages/CS_HallOfFame_TrainingCenterSeasonInfo.h"
#include "net/messages/CS_HallOfFame_UserGuildInfo.h"
#include "net/messages/Enums.h"

using HallOfFameEntry =
    std::variant<CS_HallOfFame_ArenaUserInfo, CS_HallOfFame_ArenaSeasonUserInfo,
                 CS_HallOfFame_ArenaLabUserInfo, CS_HallOfFame_DuelUserInfo,
                 CS_HallOfFame_SoulTowerUserInfo, CS_HallOfFame_UserGuildInfo,
                 CS_HallOfFame_GuildCrackBossGuildInfo, CS_HallOfFame_GuildCrackBossUserInfo,
                 CS_HallOfFame_TrainingCenterSeasonInfo>;

struct HallOfFameMenuContentsProperty {
  eHallOfFameUI_TabFlag m_ContentsType = eHallOfFameUI_TabFlag::None;
  std::vector<std::string> m_SubCategoryKeyList;
};

namespace hall_of_fame {

// The categories of the flags in menu order, each with its keys. The arena-season bit adds
// "Season" to the arena category, which it makes alone when the arena bit is off.
std::vector<HallOfFameMenuContentsProperty> Categories(eHallOfFameUI_TabFlag flags);

// Whether the list of that category and key has an own entry.
bool HasOwnEntry(eHallOfFameUI_TabFlag category, const std::string& key);

// The category's name in keys and sprite names ("Arena", "GuildCrackBoss" ...).
std::string Name(eHallOfFameUI_TabFlag category);

}  // namespace hall_of_fame
