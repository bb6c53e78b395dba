#pragma once
// BattleSetupFile: a battle to run headless, read from JSON: the mode and seed, the configuration,
// the decks (cards with their stats, or stats computed from the content's card types and level
// parameters), the enemy steps, the mode's extras (dungeon, soul-tower floors, training boss) and
// the script that stands in for the player (auto battle, manual commands, answers). The content
// (skills, cards, use items) is inline or a file name beside the set-up file.
//
//   std::string error;
//   std::optional<BattleSetup> setup = BattleSetupFile::Load("world3.battle.json", error);
//
// Bad input gives no set-up and an error naming the place ("deck[2].level: expected an integer
// from 1 to 999"); nothing is half read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/engine/ContentCatalogue.h"
#include "battle/engine/DeckBuilder.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_BattleConfig.h"
#include "net/messages/CS_CardConfig.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/CS_SupportCardData.h"
#include "net/messages/Enums.h"

struct BattleScript {
  struct Command {
    int activation = 0;  // the n-th card activation of the battle, from 1
    eCOMMAND_TYPE command = eCOMMAND_TYPE::Attack;
    int skill = -1;   // active skill index, or 50 + bag position for a use item
    int target = -1;  // card index on the targeted side; -1: the card AI's choice
  };
  bool auto_battle = true;
  std::vector<Command> commands;
  bool accept_continue = false;
  bool accept_events = true;
  std::int64_t watchdog_frames = 2'000'000;
  std::int64_t watchdog_battle_ms = 4 * 3'600'000;
};

struct BattleSetup {
  std::string name;
  ContentCatalogue content;
  eBattleMode mode = eBattleMode::WorldDungeon;
  std::optional<std::int64_t> seed;  // absent: the builder's own
  CS_BattleConfig battle_config;
  CS_CardConfig card_config;
  eBattleFlags flags = eBattleFlags::None;
  eGameConfigFlag game_flags = eGameConfigFlag::None;
  std::int64_t player_idx = 0;
  KVL::DateTime start_time;  // the play's start (dungeon start time, the real clock's origin)

  // World and heavenial dungeons.
  std::int32_t dungeon_idn = 0;
  std::int32_t stage_idx = 0;
  eDUNGEON_DIFFICULTY difficulty = eDUNGEON_DIFFICULTY::Normal;
  int boss_index = -1;

  std::vector<CS_CardData> deck;
  std::optional<CS_SupportCardData> supporter;
  std::vector<DeckBuilder::UseItem> bag;
  std::vector<std::vector<CS_MonsterCardData>> enemy_steps;  // in step order

  // Soul tower: floors in order from the starting one; the scripted server answers the later ones.
  std::vector<std::pair<std::int32_t, std::vector<CS_MonsterCardData>>> floors;
  std::int64_t soultower_key = 0;
  std::int32_t max_floor = 0;
  eCheckBattleTimeType time_type = eCheckBattleTimeType::PlayTotal;

  // Training centre.
  std::optional<CS_MonsterCardData> training_boss;
  std::int32_t max_turn = 0;
  std::int64_t battle_key = 0;

  BattleScript script;
};

class BattleSetupFile {
 public:
  static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
  static constexpr int kMaxNesting = 32;

  static std::optional<BattleSetup> Load(const std::filesystem::path& path, std::string& error);
  // base_dir empty: a content file reference is an error (the content must be inline).
  static std::optional<BattleSetup> Parse(std::string_view text,
                                          const std::filesystem::path& base_dir,
                                          std::string& error);
};
