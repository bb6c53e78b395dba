/*
 * Checks how battle set-ups are read: stats computed or given, refusals with their messages, and
 * content kept in a file beside the set-up. The first two tests build JSON as text, mostly through
 * MiniSetup, and call Parse with no folder; the third writes real files and calls Load. Refusals
 * are matched on a part of the message, so the wording around that part can change without
 * breaking a test.
 */
#include "battle/engine/sim/BattleSetupFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The smallest set-up that reads: inline content with one card type, level parameters and a card.
std::string MiniSetup(const std::string& extra,
                      const std::string& card = R"({"card": 9, "level": 2})") {
  // The extra text lands after the deck array and inside the outer object, so it must begin with a
  // comma to add a key. The card text is the deck's one entry.
  return R"({"content": {"card_types": [{"id": "T", "main_type": "Tanker", "hp": 130, "ap": 75, "dp": 130, "active_time": 90}],
             "level_params": {"hp": [1000, 120], "ap": [200, 24], "dp": [100, 12], "grades": [1, 1.25, 1.5]},
             "cards": [{"idn": 9, "grade": 3, "type": "T"}]},
  "mode": "WorldDungeon", "deck": [)" +
         card + "]" + extra + "}";
}

TEST(BattleSetupFileTest, ComputedAndGivenStats) {
  std::string error;
  auto s = BattleSetupFile::Parse(MiniSetup(""), "", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->deck.size(), 1u);
  // Level 2, grade 3: (1000 + 120) x 1.5 = 1680 HP, x 1.3 for the type; active time 10 / 0.9.
  EXPECT_EQ(s->deck[0].max_hp, 2184);
  // Attack: (200 + 24) x 1.5 = 336, x 0.75 for the type = 252. Defence: (100 + 12) x 1.5 = 168, x
  // 1.3 = 218.4, kept as 218.
  EXPECT_EQ(s->deck[0].attack_power, 252);
  EXPECT_EQ(s->deck[0].defense_power, 218);
  EXPECT_FLOAT_EQ(s->deck[0].active_time, 10.0f / 0.9f);
  auto given =
      BattleSetupFile::Parse(MiniSetup("", R"({"card": 9, "max_hp": 5000000})"), "", error);
  ASSERT_TRUE(given) << error;
  EXPECT_EQ(given->deck[0].max_hp, 5000000);
  EXPECT_EQ(given->deck[0].attack_power, 225);  // the rest still computed: level 1, 300 x 0.75
}

TEST(BattleSetupFileTest, BadInputNamesItsPlace) {
  struct Row {
    std::string text;
    const char* error;
  };
  // The 40 brackets balance, so only their depth, above the limit of 32, refuses them. The
  // "Nowhere" row repeats the mode key that MiniSetup already wrote, and relies on the later value
  // being the one read.
  const Row rows[] = {
      {"{", "not valid JSON"},
      {"[1, 2]", "set-up: expected an object"},
      {std::string(40, '[') + std::string(40, ']'), "nested deeper"},
      {R"({"mode": "WorldDungeon"})", "content: missing"},
      {R"({"content": "../secret.json", "mode": "Prolog"})",
       "content: expected the name of a file"},
      {R"({"content": "sample.content.json", "mode": "Prolog"})",
       "content: expected the name of a file"},  // no folder given
      {MiniSetup(R"(, "seed": 1.5)"), "seed: expected an integer"},
      {MiniSetup("", R"({"card": 9, "level": 1000})"),
       "deck[0].level: expected an integer from 1 to 999"},
      {MiniSetup("", R"({"card": 77})"), "deck[0]: card 77 has no stats"},
      {MiniSetup("", R"({"card": 9, "attack": 5})"), ""},  // partial stats: the rest computed
      {MiniSetup(R"(, "mode": "Nowhere")"), "mode: \"Nowhere\" is not a eBattleMode"},
      {MiniSetup(R"(, "enemies": [[]])"), "enemies[0]: a step needs at least one card"},
      {MiniSetup(R"(, "bag": [{"item": 1}])"), "bag[0].count: missing"},
      {MiniSetup(R"(, "script": {"commands": [{"activation": 0, "command": "Attack"}]})"),
       "script.commands[0].activation"},
      {MiniSetup(
           R"(, "soul_tower": {"floors": [{"floor": 2, "cards": [{"card": 9}]}, {"floor": 1, "cards": [{"card": 9}]}]})"),
       "soul_tower.floors[1]: floors must rise"},
      {R"({"content": {"skills": [{"idn": 5, "id": "S", "type": "Active", "target": "Enemy", "actions": [
           {"function": "Stun", "type": "Continue"}]}]}, "mode": "Duel"})",
       "content.skills[0].actions[0]: a lasting action needs a duration"},
      {R"({"content": {"skills": [{"idn": 5, "id": "S", "type": "Active", "target": "Enemy", "actions": []}]}, "mode": "Duel"})",
       "a skill needs at least one action"},
  };
  for (const Row& r : rows) {
    std::string error;
    auto s = BattleSetupFile::Parse(r.text, "", error);
    // An empty error marks a row that must read. It needs its own branch, since searching a
    // message for an empty string succeeds whatever the message is.
    if (std::string(r.error).empty()) {
      EXPECT_TRUE(s) << r.text << "\n" << error;
      continue;
    }
    EXPECT_FALSE(s) << r.text;
    EXPECT_NE(error.find(r.error), std::string::npos) << "got: " << error;
  }
}

TEST(BattleSetupFileTest, ContentFileBesideTheSetup) {
  // The process id in the folder's name keeps test runs going on at the same time out of each
  // other's files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("battle_setup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // Each stream is a temporary, closed at the end of its statement, so both files are complete
    // on disk before Load opens them.
    std::ofstream(dir / "c.json") << R"({"cards": [{"idn": 9}]})";
    std::ofstream(dir / "s.battle.json") << R"({"content": "c.json", "mode": "Prolog",
      "deck": [{"card": 9, "max_hp": 10, "attack": 1, "defense": 1, "active_time": 1}]})";
  }
  std::string error;
  auto s = BattleSetupFile::Load(dir / "s.battle.json", error);
  EXPECT_TRUE(s) << error;
  EXPECT_NE(s->content.FindCard(9), nullptr);
  EXPECT_FALSE(BattleSetupFile::Load(dir / "missing.battle.json", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
