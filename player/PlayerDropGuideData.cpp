/*
 * Turns a server answer into a cached guide whose entries are marked playable or not.
 * UpdateDropGuideData removes the guide held under the same type and identifier, expands the
 * server records into entries, marks them by content lock or by the server's own dungeon mark, and
 * stores the result after one pass of CheckPlayEnable. GetDropGuideData hands out a pointer into
 * the cache, on which CheckPlayEnable can be run again after the player has progressed.
 */
#include "player/PlayerDropGuideData.h"

#include <algorithm>

#include "net/messages/DungeonMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerDungeonData.h"

namespace {

using Content = eDropGuideContentType;

// Several types can share one lock: both SoulTower types use the same name, as do the two guild
// bosses. A type without a case, such as Shop, has no lock to look up, so IsPlayEnable reports it
// open at level 1.
const char* LockName(Content type) {
  switch (type) {
    case Content::EventDungeon:
      return "SpecialDungeon";
    case Content::SoulTower2:
    case Content::SoulTower:
      return "SoulTower";
    case Content::PrisonBoss:
      return "Raid";
    case Content::PrisonBoss2:
      return "Raid2";
    case Content::Arena:
      return "PvP_Arena";
    case Content::ArenaLab:
      return "PvP_ArenaLab";
    case Content::GuildBossRaid:
    case Content::GuildCrackBoss:
      return "Guild";
    case Content::Duel:
      return "PvP_Duel2";
    case Content::TrainingCenter:
      return "TrainingCenter";
    default:
      return "";
  }
}

}  // namespace

// unlock_level is written on every path. With Guild locked until 20 and an account at level 15,
// GuildBossRaid gives false and 20; once the lock lifts it gives true and 1.
bool PlayerDropGuideData::IsPlayEnable(const CS_DropGuideInfoData& info, int32_t& unlock_level) {
  unlock_level = 1;
  const std::string_view name = LockName(info.content_type);
  if (name.empty()) return true;
  int32_t level = 0;
  if (!PlayerData::Instance().IsLockedContent(name, level)) return true;
  unlock_level = level;
  return false;
}

void PlayerDropGuideData::UpdateDropGuideData(const G2C_DropGuideInfoGetAck& ack) {
  // Erasing here and appending at the end keeps one guide per key, but both may move elements, so
  // a pointer from GetDropGuideData must not be held across an update.
  std::erase_if(mDropGuideDataList, [&](const DropGuideData& held) {
    return held.drop_guide_type == ack.drop_guide_type && held.drop_guide_idn == ack.drop_guide_idn;
  });
  DropGuideData guide;
  guide.drop_guide_type = ack.drop_guide_type;
  guide.drop_guide_idn = ack.drop_guide_idn;
  // The list is created with the first entry, so a guide without entries keeps it unset, which
  // CheckPlayEnable tests first.
  const auto add = [&guide](DropGuideInfoClientData entry) {
    if (!guide.drop_guide_client_list) guide.drop_guide_client_list.emplace();
    guide.drop_guide_client_list->push_back(std::move(entry));
  };
  if (ack.info_list) {
    for (const CS_DropGuideInfoData& info : *ack.info_list) {
      if (info.content_type == Content::EventDungeon) {
        if (!info.event_dungeon_data_list) continue;
        for (const CS_DropGuideEventDungeonData& dungeon : *info.event_dungeon_data_list) {
          DropGuideInfoClientData entry{info, std::nullopt, dungeon, false, 0};
          entry.isPlayEnable = IsPlayEnable(info, entry.unlockLevel);
          add(std::move(entry));
        }
      } else if (info.content_type == Content::WorldDungeon) {
        if (!info.dungeon_data_list) continue;
        for (const CS_DropGuideDungeonData& dungeon : *info.dungeon_data_list) {
          // World dungeons take the server's mark instead of a content lock, and their unlockLevel
          // stays 0.
          add(DropGuideInfoClientData{info, dungeon, std::nullopt, dungeon.is_play_enable, 0});
        }
      } else {
        DropGuideInfoClientData entry{info, std::nullopt, std::nullopt, false, 0};
        entry.isPlayEnable = IsPlayEnable(info, entry.unlockLevel);
        add(std::move(entry));
      }
    }
  }
  // Gives a world dungeon the server marked closed a second chance from the local clear records
  // before the guide is stored.
  CheckPlayEnable(guide);
  mDropGuideDataList.push_back(std::move(guide));
}

PlayerDropGuideData::DropGuideData* PlayerDropGuideData::GetDropGuideData(eDROPGUIDE_TYPE type,
                                                                          int32_t idn) {
  for (DropGuideData& guide : mDropGuideDataList) {
    if (guide.drop_guide_type == type && guide.drop_guide_idn == idn) return &guide;
  }
  return nullptr;
}

void PlayerDropGuideData::CheckPlayEnable(DropGuideData& guide) {
  if (!guide.drop_guide_client_list) return;
  for (DropGuideInfoClientData& entry : *guide.drop_guide_client_list) {
    if (entry.isPlayEnable) continue;
    if (entry.csData.content_type == Content::WorldDungeon && entry.dungeon_data) {
      if (PlayerDungeonData::Instance().GetDungeonClearData(entry.dungeon_data->dungeon_idn) !=
          nullptr) {
        entry.isPlayEnable = true;
        // The entry's copy of the server record is raised too, so both marks agree.
        entry.dungeon_data->is_play_enable = true;
      }
    } else {
      entry.isPlayEnable = IsPlayEnable(entry.csData, entry.unlockLevel);
    }
  }
}

template class PlayerDataSingleton<PlayerDropGuideData>;
