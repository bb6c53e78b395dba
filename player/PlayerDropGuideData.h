#pragma once
// PlayerDropGuideData: where an item can be obtained. One cached guide per (type, identifier): the
// server's entries turned into client entries (one per world-dungeon stage set, one per event
// dungeon, one per other content), each marked playable or not for this player.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/messages/CS_DropGuideDungeonData.h"
#include "net/messages/CS_DropGuideEventDungeonData.h"
#include "net/messages/CS_DropGuideInfoData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_DropGuideInfoGetAck;

class PlayerDropGuideData : public PlayerDataSingleton<PlayerDropGuideData> {
 public:
  struct DropGuideInfoClientData {
    CS_DropGuideInfoData csData;
    std::optional<CS_DropGuideDungeonData> dungeon_data;
    std::optional<CS_DropGuideEventDungeonData> event_dungeon_data;
    bool isPlayEnable = false;
    int32_t unlockLevel = 0;
  };
  struct DropGuideData {
    eDROPGUIDE_TYPE drop_guide_type{};
    int32_t drop_guide_idn = 0;
    std::optional<std::vector<DropGuideInfoClientData>> drop_guide_client_list;
  };

  void SetupFromLogin(const G2C_AccountLoginAck&) override { mDropGuideDataList.clear(); }

  const std::vector<DropGuideData>& DropGuideDataList() const { return mDropGuideDataList; }
  // A new answer for a guide replaces the cached one.
  void UpdateDropGuideData(const G2C_DropGuideInfoGetAck& ack);
  DropGuideData* GetDropGuideData(eDROPGUIDE_TYPE type, int32_t idn);
  // False when the entry's content is locked for the account level; unlock_level gets the level
  // that opens it (1 when open).
  static bool IsPlayEnable(const CS_DropGuideInfoData& info, int32_t& unlock_level);
  // Entries become playable as the player progresses; a playable one is never turned back.
  static void CheckPlayEnable(DropGuideData& guide);

 private:
  std::vector<DropGuideData> mDropGuideDataList;
};

// Made in PlayerDropGuideData.cpp.
extern template class PlayerDataSingleton<PlayerDropGuideData>;
