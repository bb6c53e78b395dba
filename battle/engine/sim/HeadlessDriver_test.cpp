#include "battle/engine/sim/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace {

// A one-against-one duel without any chance stat: every pick has one candidate.
const char* const kDuel = R"({
  "content": {"skills": [{"idn": 1, "id": "NormalAttack", "type": "Active", "target": "Enemy",
                          "actions": [{"type": "Direct", "target": "Enemy", "function": "Attack", "value": 100}]}],
              "cards": [{"idn": 9}]},
  "mode": "Prolog",
  "deck": [{"card": 9, "max_hp": 1000, "attack": 120, "defense": 10, "active_time": 2}],
  "enemies": [[{"card": 9, "max_hp": 900, "attack": 100, "defense": 10, "active_time": 2.5}]]
})";

BattleSetup Parse(const std::string& text) {
  std::string error;
  std::optional<BattleSetup> setup = BattleSetupFile::Parse(text, "", error);
  EXPECT_TRUE(setup) << error;
  return setup ? std::move(*setup) : BattleSetup{};
}

TEST(HeadlessDriverTest, SingleCandidatePicksDrawNothing) {
  const BattleSetup setup = Parse(kDuel);
  HeadlessDriver driver(setup, {});
  std::string error;
  ASSERT_TRUE(driver.Run(error)) << error;
  EXPECT_EQ(driver.battle()->RandomModule.Value(), driver.battle()->Seed());
  const std::string& end = driver.Log().Lines().back();
  EXPECT_EQ(end.rfind("=end winner=0 reason=AllDead draw=0", 0), 0u) << end;
}

TEST(HeadlessDriverTest, WatchdogAndUnsupportedModes) {
  BattleSetup setup = Parse(kDuel);
  setup.script.watchdog_frames = 10;
  HeadlessDriver stopped(setup, {});
  std::string error;
  EXPECT_FALSE(stopped.Run(error));
  EXPECT_NE(error.find("watchdog"), std::string::npos) << error;
  setup.mode = eBattleMode::Arena;
  HeadlessDriver arena(setup, {});
  EXPECT_FALSE(arena.Run(error));
  EXPECT_NE(error.find("does not build Arena"), std::string::npos) << error;
}

TEST(HeadlessDriverTest, ScriptedCommandsRunForThePlayersCards) {
  std::string text = kDuel;
  text.insert(text.rfind('}'),
              R"(, "script": {"commands": [{"activation": 1, "command": "Defense"}]})");
  const BattleSetup setup = Parse(text);
  HeadlessDriver driver(setup, {});
  std::string error;
  ASSERT_TRUE(driver.Run(error)) << error;
  bool defended = false;
  for (const std::string& line : driver.Log().Lines())
    defended = defended || line.find(" B FireDefense o=0:0") != std::string::npos;
  EXPECT_TRUE(defended);
}

}  // namespace
