// The auto-battle guide of the first battles in the regions that show it: its stage, the tap on
// auto that ends it, and a save that still holds it past its stage.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "ui/DialoguePort.h"

namespace {

using battle_testing::BattleScene;

// The guide row points at dungeon 1 stage 2; the client dialogue is due while the save holds it.
struct GuideDialogue : DialoguePort {
  explicit GuideDialogue(std::vector<int>& talks) : talks(talks) {}
  bool CheckClientDialogue(eClientDialogueType type) override {
    return SaveData::Instance().ExistClientDialogue(type);
  }
  std::optional<GuideValues> GetDialogueGuide(int scene, int step) override {
    if (scene == 9971 && step == 1) return GuideValues{1, 2};
    return std::nullopt;
  }
  void Talk(int scene, engine::GameObject*, bool, bool, bool, std::function<void(int)>) override {
    talks.push_back(scene);
  }
  std::vector<int>& talks;
};

class BattleGuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    region_ = GlobalData::g_GlobalType();
    GlobalData::set_g_GlobalType(eGlobalType::WL);
  }
  void TearDown() override {
    GlobalData::set_g_GlobalType(region_);
    DialoguePort::Reset();
    BattleData::Instance().GuideSceneStep.clear();
  }
  // A world battle in dungeon 1 at `stage`, the guide due in the save.
  bool Load(BattleScene& s, int stage) {
    if (!s.Load(eBattleMode::WorldDungeon, 1, 1, true)) return false;
    s.GetBattle()->DungeonIDN = 1;
    s.GetBattle()->DungeonStageIdx = stage;
    DialoguePort::Install(std::make_unique<GuideDialogue>(talks_));
    SaveData::Instance().AddClientDialogue(eClientDialogueType::AutoBattle, false);
    return true;
  }

  eGlobalType region_{};
  std::vector<int> talks_;
};

TEST_F(BattleGuideTest, TheGuidesTapOnAutoEndsTheGuideAndSwitchesAutoOn) {
  engine::testing::Harness h;
  BattleScene s(h);
  ASSERT_TRUE(Load(s, 2));
  PAGE_Battle& page = *s.Page();
  page.SetAutoBattle(false);
  BattleData::Instance().GuideSceneStep = "341_1";
  page.SetAutoBattle(true);
  EXPECT_EQ(BattleData::Instance().GuideSceneStep, "341_2");
  EXPECT_EQ(talks_, std::vector<int>{342});
  EXPECT_FALSE(SaveData::Instance().ExistClientDialogue(eClientDialogueType::AutoBattle));
  EXPECT_TRUE(page.IsCurrentAutoBattle());
  EXPECT_TRUE(SaveData::Instance().IsAutoBattle(eBattleMode::WorldDungeon));
  // The guide is over: the next tap is an ordinary one.
  page.SetAutoBattle(false);
  EXPECT_FALSE(page.IsCurrentAutoBattle());
  EXPECT_EQ(talks_.size(), 1u);
}

TEST_F(BattleGuideTest, TheGuideShowsOnItsStageAndIsDroppedFromTheSaveOncePast) {
  struct Case {
    int dungeon;
    int stage;
    bool enabled;
    bool stillDue;
  } cases[] = {
      {1, 2, true, true},    // the guide's stage
      {1, 1, false, true},   // before it: still to come
      {1, 3, false, false},  // a later stage of its dungeon
      {2, 1, false, false},  // a later dungeon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dungeon) + "-" + std::to_string(c.stage));
    engine::testing::Harness h;
    BattleScene s(h);
    ASSERT_TRUE(Load(s, c.stage));
    s.GetBattle()->DungeonIDN = c.dungeon;
    EXPECT_EQ(s.Page()->IsAutoBattleGuideEnable(), c.enabled);
    EXPECT_EQ(SaveData::Instance().ExistClientDialogue(eClientDialogueType::AutoBattle),
              c.stillDue);
    DialoguePort::Reset();
  }
}

// Leaving the guide's battle switches auto off, so the next battle starts by hand.
TEST_F(BattleGuideTest, LeavingTheGuidesBattleSwitchesAutoOff) {
  for (const int stage : {2, 1}) {
    SCOPED_TRACE(stage);
    engine::testing::Harness h;
    BattleScene s(h);
    shell_testing::RegisterRecordingPage("PAGE_Main");
    ASSERT_TRUE(Load(s, stage));
    s.Page()->SetAutoBattle(true);
    s.Page()->OnBattleFinished(-1, {});
    EXPECT_TRUE(s.shell.RunUntilPage("PAGE_Main", 300));
    EXPECT_EQ(SaveData::Instance().IsAutoBattle(eBattleMode::WorldDungeon), stage != 2);
    DialoguePort::Reset();
  }
}

}  // namespace
