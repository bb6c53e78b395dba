// The golden battles of testdata/: each set-up replayed through the headless driver must give its
// golden log byte for byte, at every frame rate. A golden changes only through
// `battle_replay --update-goldens`, with its diff reviewed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/engine/sim/BattleSetupFile.h"
#include "battle/engine/sim/HeadlessDriver.h"

namespace {

const char* const kSetups[] = {"world_stage3", "soul_tower_floors1-3", "training", "prologue"};

// Binary mode keeps line ends as they are on disk, which a byte-for-byte comparison needs. A file
// that cannot be opened gives an empty string, not an error, so callers must check for that
// themselves.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A failed run is reported with the driver's error but does not stop the test: the log written so
// far still comes back and is compared.
std::string Replay(const BattleSetup& setup, HeadlessDriver::Options options) {
  HeadlessDriver driver(setup, options);
  std::string error;
  EXPECT_TRUE(driver.Run(error)) << error;
  return driver.Log().Text();
}

BattleSetup Load(const std::string& name) {
  std::string error;
  std::optional<BattleSetup> setup =
      BattleSetupFile::Load(std::string(QVR_TEST_DATA_DIR) + "/" + name + ".battle.json", error);
  EXPECT_TRUE(setup) << error;
  // EXPECT_TRUE does not end the test, so a set-up that failed to load goes on as an empty one.
  return setup ? std::move(*setup) : BattleSetup{};
}

class GoldenReplayTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenReplayTest, SameLogAtEveryFrameRate) {
  const std::string name = GetParam();
  const BattleSetup setup = Load(name);
  const std::string golden = ReadText(std::string(QVR_TEST_DATA_DIR) + "/" + name + ".golden");
  ASSERT_FALSE(golden.empty()) << "no golden for " << name;
  // A golden cut short before its end line stops the test here, before a replay is compared with
  // it.
  ASSERT_NE(golden.find("\n=end "), std::string::npos);
  for (double fps : {30.0, 60.0, 144.0}) {
    HeadlessDriver::Options options;
    options.fps = fps;
    EXPECT_EQ(Replay(setup, options), golden) << name << " at " << fps << " fps";
  }
  HeadlessDriver::Options slow;
  slow.step_every_millisecond = true;
  EXPECT_EQ(Replay(setup, slow), golden) << name << ", every millisecond one by one";
}

INSTANTIATE_TEST_SUITE_P(Setups, GoldenReplayTest, ::testing::ValuesIn(kSetups),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in a parameter
                           // name, so "soul_tower_floors1-3" becomes "soul_tower_floors1_3".
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(GoldenReplayOtherSeedTest, AnotherSeedChangesTheWorldStage) {
  const BattleSetup setup = Load("world_stage3");
  HeadlessDriver::Options options;
  options.seed = 424242;
  const std::string other = Replay(setup, options);
  EXPECT_NE(other, ReadText(std::string(QVR_TEST_DATA_DIR) + "/world_stage3.golden"));
  // The seed in the log shows that the option reached the battle, so the difference is not from
  // some other cause.
  EXPECT_NE(other.find("seed=424242"), std::string::npos);
}

}  // namespace
