// The stack-damage reward bands: the damage text of each band, which band a total marks, and the
// popup fetching the table it does not hold (closing when the answer has none).
#include "screens/raid/POPUP_StackDamageReward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/ShellScene_test.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/RaidMessages.h"
#include "screens/raid/RaidTemplates.h"
#include "ui/PopupManager.h"

namespace {

constexpr int64_t kNoTop = std::numeric_limits<int64_t>::max();

CS_StackDamageRaidRewardData Band(int64_t min, int64_t max, int32_t gacha = 700) {
  CS_StackDamageRaidRewardData band;
  band.min_damage = min;
  band.max_damage = max;
  band.gacha_idn = gacha;
  return band;
}

TEST(StackDamageBandTest, ABandShowsItsBoundsAndHoldsTotalsFromItsLowerUpToBelowItsUpperBound) {
  // The brackets and tilde stay in the text when a bound is empty, so a band open on both sides
  // can be checked as "[~]".
  LoadStringTable({{"POPUP_StackDamageRaidReward_DamageRange", "[{0}~{1}]"}});
  struct Case {
    const char* name;
    CS_StackDamageRaidRewardData band;
    int64_t total;
    const char* text;
    bool holds;
  };
  // The band from 1000 to 50000 is tried at 999, 1000 and 50000, which pins both of its edges.
  const Case cases[] = {
      {"open on both sides", Band(0, kNoTop), 5, "[~]", true},
      {"no play data marks nothing", Band(0, kNoTop), -1, "[~]", false},
      {"lower bound held", Band(1000, 50000), 1000, "[1,000~50,000]", true},
      {"upper bound belongs to the next band", Band(1000, 50000), 50000, "[1,000~50,000]", false},
      {"below", Band(1000, 50000), 999, "[1,000~50,000]", false},
      {"no upper bound", Band(1234567, kNoTop), 99999999, "[1,234,567~]", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UIPopupStackDamageRewardContent::RangeText(c.band), c.text) << c.name;
    EXPECT_EQ(UIPopupStackDamageRewardContent::Holds(c.band, c.total), c.holds) << c.name;
  }
}

// SetUp leaves the popup open and waiting: raid 77 has no held table, so Begin has sent its
// request and each test supplies the answer.
class StackDamagePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRaidTemplates();
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    s_.RecordModels();
    // Cleared before the popup opens, so a request found later was sent by the popup.
    s_.calls.clear();
    POPUP_StackDamageReward::OpenPopup(eRAID_CONTENT_TYPE::GuildBoss2, 77);
    ASSERT_TRUE(s_.RunUntilPopup());
    h_.Frames(1);
  }
  POPUP_StackDamageReward* Popup() const {
    return h_.Find<POPUP_StackDamageReward>("**/POPUP_StackDamageReward");
  }

  // The scene is built from the harness, so the harness has to be declared first; it is then also
  // destroyed last.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(StackDamagePopupTest, AnUnheldTableIsFetchedAndItsBandsListed) {
  EXPECT_NE(std::find(s_.calls.begin(), s_.calls.end(), "request:C2G_StackDamageRaidRewardInfoGet"),
            s_.calls.end());
  G2C_StackDamageRaidRewardInfoGetAck ack;
  CS_StackDamageRaidReward reward;
  reward.raid_idn = 77;
  reward.reward_title = "Season rewards";
  // The two bands meet at 1000 and together cover all totals from 0 up, so only a missing total
  // can leave both unmarked.
  reward.reward_data_list =
      std::vector<CS_StackDamageRaidRewardData>{Band(0, 1000), Band(1000, kNoTop)};
  ack.stack_damage_reward = reward;
  s_.AnswerModel(ack);
  h_.Frames(2);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->m_Title->text(), "Season rewards");
  EXPECT_EQ(Popup()->Bands().size(), 2u);
  for (const char* row : {"Band_0", "Band_1"}) {
    auto* frame =
        h_.Find(std::string("**/POPUP_StackDamageReward/Frame/List/") + row + "/Selected");
    ASSERT_NE(frame, nullptr) << row;
    // Without play data the total is -1, which is below both lower bounds, 0 and 1000.
    EXPECT_FALSE(frame->activeSelf()) << row << ": without play data no band is marked";
  }
}

TEST_F(StackDamagePopupTest, AnAnswerWithoutATableClosesThePopup) {
  // A default answer has no table, so the handler takes the closing branch. The test then polls,
  // because the popup need not be gone at once.
  s_.AnswerModel(G2C_StackDamageRaidRewardInfoGetAck{});
  EXPECT_TRUE(h_.RunUntil([&] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60,
                          "the popup closes"));
}

}  // namespace
