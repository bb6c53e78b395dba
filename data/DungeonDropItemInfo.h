#pragma once
// DungeonDropItemInfo: one place where an item drops, as the drop guide lists it: a dungeon, the
// stages where it drops, the dungeon's name and background, and the difficulty.
#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/Enums.h"

class DungeonDropItemInfo {
 public:
  int dungeonIdn = 0;
  std::string backImageName;
  std::string dungeonName;
  std::vector<uint8_t> dungeonStageIDXes;
  eDUNGEON_DIFFICULTY dungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
  bool is_play_enable = false;

  DungeonDropItemInfo(int dungeon_idn, std::vector<uint8_t> stage_idxes, std::string dungeon_name,
                      std::string back_image_name, eDUNGEON_DIFFICULTY difficulty)
      : dungeonIdn(dungeon_idn),
        backImageName(std::move(back_image_name)),
        dungeonName(std::move(dungeon_name)),
        dungeonStageIDXes(std::move(stage_idxes)),
        dungeonDifficulty(difficulty) {}

  // Whether the player may play the dungeon at that difficulty.
  void CheckPlayEnable();
};
