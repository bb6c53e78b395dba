// The donation tab: what the mileage bar, its texts and the one button show for each mileage
// state (a level with nothing to complete included), and taking the mileage reward through its
// effect and reward presentation.
#include "screens/guild/UIPageGuildDonation.h"

#include <gtest/gtest.h>

#include "kvl/data/EnumNames.h"
#include "player/PlayerData.h"
#include "screens/guild/GuildScene_test.h"
#include "ui/GachaScreensPort.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;

// Builds a level 3 mileage whose state and info records agree on the level. With reward false the
// info record is still present but its reward list is empty, so a test can either check the
// missing name or push its own reward as the first and only entry.
CS_GuildDonationMileageValueData Mileage(int current, int complete, bool donated,
                                         bool reward = true) {
  CS_GuildDonationMileageValueData value;
  value.level = 3;
  value.current_value = current;
  value.complete_value = complete;
  value.is_donated = donated;
  CS_GuildDonationMileageValuInfo info;
  info.level = 3;
  info.reward_image_name = "img_mileage_3";
  if (reward) info.reward_data_list.push_back(CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 500));
  value.info_data = info;
  return value;
}

// Opens the guild page straight on its donation tab with one member joined, so a test starts with
// the tab built and its first request for the donation info already sent.
class GuildDonationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page's memory is reached through a static function and outlives a single page, so it is
    // cleared before the page loads; otherwise a state left by an earlier test could carry over.
    PAGE_Guild::PageGuildMemory() = {};
    ASSERT_TRUE(s_.Start());
    // The level label's expected "mileage 3" is this format filled with level 3, so the text has
    // to be registered before a mileage is drawn.
    guild_testing::AddTexts({{"PAGE_Guild_DonationMileageTitle", "mileage {0}"}});
    GuildScene::Join(guild_testing::Guild(), {guild_testing::Member(kMe, "Aster")});
    ASSERT_TRUE(s_.Load("PAGE_Guild",
                        {eGuildResult::Success, eGuildUserType::None, eGuildUITab::Donation}));
    h_.Frames(3);
  }
  // Puts the config and value into the player's guild data first and then answers the tab's
  // request with the same two records, so the data already holds the new state when the tab
  // handles the answer. A nullopt value stands for a guild with no mileage.
  void Answer(std::optional<CS_GuildDonationMileageValueData> value,
              eGuildDonationValueFlag flags = eGuildDonationValueFlag::None) {
    G2C_GuildDonationInfoGetAck ack;
    ack.result = eGuildResult::Success;
    CS_GuildDonationConfig config;
    config.value_flags = flags;
    ack.donation_config = config;
    ack.current_value_data = value;
    PlayerGuildData::Instance().UpdateDonationMileageValue(ack.donation_config,
                                                           ack.current_value_data);
    s_.Answer("C2G_GuildDonationInfoGet", ack);
    h_.Frames(2);
  }
  UIPageGuildDonation& tab() {
    return *h_.Find<UIPageGuildDonation>("**/PAGE_Guild/Bodies/Donation");
  }

  engine::testing::Harness h_;
  // Takes a reference to the harness, so it must stay declared after it: members are constructed
  // in this order and destroyed in reverse.
  GuildScene s_{h_};
};

TEST_F(GuildDonationTest,
       TheBarAndButtonFollowTheMileageStateAndALevelWithNothingToCompleteShowsAnEmptyBar) {
  // Opening the page on this tab must ask once, not once for each stage of the page's start.
  ASSERT_EQ(s_.Sent("C2G_GuildDonationInfoGet").size(), 1u);
  EXPECT_TRUE(s_.Sent("C2G_GuildDonationInfoGet").back()->As<C2G_GuildDonationInfoGet>().forced)
      << "no config held yet";
  // One mileage state and what the tab must show for it. The take field is true just where the bar
  // is full and the player has donated, and it decides the button's text, index and sprite as well
  // as the glow; named tells whether a reward name is expected.
  struct Case {
    const char* name;
    std::optional<CS_GuildDonationMileageValueData> value;
    eGuildDonationValueFlag flags;
    float bar;
    const char* progress;
    const char* level;
    bool take;
    bool named;
  } cases[] = {
      {"no mileage", std::nullopt, eGuildDonationValueFlag::None, 0.0f, "", "", false, false},
      {"half, as a percentage", Mileage(50, 200, true), eGuildDonationValueFlag::None, 0.25f,
       "25.00 % / 100%", "mileage 3", false, true},
      {"half, as values", Mileage(50, 200, true), eGuildDonationValueFlag::ValueDetail, 0.25f,
       "50 / 200", "mileage 3", false, true},
      {"full but not donated", Mileage(200, 200, false), eGuildDonationValueFlag::None, 1.0f,
       "100.00 % / 100%", "mileage 3", false, true},
      {"full and donated", Mileage(200, 200, true), eGuildDonationValueFlag::None, 1.0f,
       "100.00 % / 100%", "mileage 3", true, true},
      {"nothing to complete", Mileage(0, 0, false), eGuildDonationValueFlag::None, 0.0f,
       "0.00 % / 100%", "mileage 3", false, true},
      {"no reward listed", Mileage(10, 100, false, false), eGuildDonationValueFlag::None, 0.1f,
       "10.00 % / 100%", "mileage 3", false, false},
  };
  // The cases run on one live tab, so each also checks that nothing of the previous state stays
  // behind. 50 of 200 fills 50 / 200 = 0.25, written "25.00 % / 100%" or, with the ValueDetail
  // flag, "50 / 200". 0 of 0 must give 0.0 and "0.00 % / 100%", not the result of a division by
  // zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.value, c.flags);
    EXPECT_FLOAT_EQ(tab().m_MileageProgress->value(), c.bar);
    EXPECT_EQ(tab().m_MileageProgressText->text(), c.progress);
    EXPECT_EQ(tab().m_MileageLevelText->text(), c.level);
    EXPECT_EQ(tab().IsRewardTakeEnable(), c.take);
    // Compared with the text keys themselves, since the fixture adds wording for the mileage title
    // alone.
    EXPECT_EQ(tab().m_DonationBtnText->text(),
              c.take ? "PAGE_Guild_DonatonMileageRewardGetBtn" : "PAGE_Guild_GPDonation");
    EXPECT_EQ(tab().m_DonationBtn->activeIndex(), c.take ? 1 : 0);
    // Donating and taking the reward look different.
    EXPECT_EQ(tab().m_DonationBtn->mSprite()->spriteName(),
              c.take ? "btn_guild_donation_reward" : "btn_guild_donation");
    EXPECT_EQ(tab().m_RewardImageBackRay->alpha() > 0.0f, c.take)
        << "the glow behind a reward to take";
    EXPECT_EQ(tab().m_RewardImageBackRayTween->enabled(), c.take);
    EXPECT_EQ(!tab().m_RewardNameText->text().empty(), c.named);
    tab().Show();  // asks again
    h_.Frames(1);
  }
}

// Follows one reward from the tap to the new mileage: the request goes out, the answer locks input
// and starts the effect, and the lock ends once the reward has been applied.
TEST_F(GuildDonationTest, TakingTheFullMileagePlaysItsEffectThenAppliesAndShowsTheReward) {
  Answer(Mileage(200, 200, true));
  // Drops what opening the page recorded, so the effect and sound entries found below come from
  // taking the reward.
  s_.calls.clear();
  h_.Tap("**/PAGE_Guild/Bodies/Donation/Btn_Donation");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_GuildDonationMileageRewardTake").size(), 1u);
  G2C_GuildDonationMileageRewardTakeAck ack;
  ack.result = eGuildResult::Success;
  // The mileage that follows the taken one: 0 of 300 and not donated, which is why the test ends
  // with "0.00 % / 100%" and no reward to take.
  ack.current_value_data = Mileage(0, 300, false);
  const int32_t gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold);
  CS_Point point;
  point.point_type = ePOINT_TYPE::Gold;
  point.point = gold + 500;  // the new total
  ack.reward_apply_data.emplace().update_point_list = std::vector<CS_Point>{point};
  // Stored by hand before the answer is delivered, in the same order as the fixture's Answer.
  PlayerGuildData::Instance().UpdateDonationMileageValue(std::nullopt, ack.current_value_data);
  s_.Answer("C2G_GuildDonationMileageRewardTake", ack);
  EXPECT_TRUE(GuildScene::InputLocked()) << "until the effect has played";
  h_.Frames(2);
  // The expected load entry is built from the panel's own starting render queue, so the check
  // holds whatever queue the panel was given.
  const int queue = h_.Find<UIPageGuildDonation>("**/PAGE_Guild/Bodies/Donation")
                        ->m_EffectPanel->startingRenderQueue;
  EXPECT_TRUE(
      shell_testing::Contains(s_.calls, "effect.load UI_DungeonOpen at " + std::to_string(queue)));
  EXPECT_TRUE(shell_testing::Contains(s_.calls, "effect.play UI_DungeonOpen/Act on Effects"))
      << "the effect plays on the tab's effect panel";
  EXPECT_TRUE(shell_testing::Contains(s_.calls, "sound.UI_NewDungeon"));
  // The reward follows the effect's length less the tab's off time (3 s - 2 s).
  h_.Seconds(0.8f);
  // The wait is 3 - 2 = 1 second, so after 0.8 seconds and the few frames before it the lock must
  // still be held.
  EXPECT_TRUE(GuildScene::InputLocked()) << "the effect is still playing";
  ASSERT_TRUE(
      h_.RunUntil([&] { return !GuildScene::InputLocked(); }, 30, "the reward task unlocked"));
  // The answer carries a total, not an increase: with gold held before, the points must end at
  // gold + 500.
  EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold + 500);
  h_.Frames(30);
  EXPECT_FALSE(tab().IsRewardTakeEnable());
  EXPECT_EQ(tab().m_MileageProgressText->text(), "0.00 % / 100%");
}

// Stands in for the screens that list what a box or gacha can give and notes each opening as the
// type's name and value, such as "GiftBox 7". The record is static because the installed object is
// handed over in a unique_ptr and the test keeps no pointer to it.
class RecordingRewardLists : public GachaScreensPort {
 public:
  static inline std::vector<std::string> opened;
  void OpenGachaRewardList(eREWARD_TYPE type, int32_t value, std::string, delegatePopupCallback,
                           std::string) override {
    opened.push_back(KVL::EnumText::ToString(type) + " " + std::to_string(value));
  }
};

TEST_F(GuildDonationTest,
       TheRewardPictureOpensWhatAGiftBoxOrGachaRewardCanGiveAndNothingForPlainRewards) {
  struct Case {
    eREWARD_TYPE type;
    const char* opened;  // empty: nothing opens
  } cases[] = {
      {eREWARD_TYPE::GiftBox, "GiftBox 7"},
      {eREWARD_TYPE::GachaIDN, "GachaIDN 7"},
      {eREWARD_TYPE::Gold, ""},
  };
  GachaScreensPort::Install(std::make_unique<RecordingRewardLists>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    RecordingRewardLists::opened.clear();
    // Built without the default Gold reward, so the entry pushed next is the first in the list and
    // the one the picture stands for.
    CS_GuildDonationMileageValueData value = Mileage(10, 200, false, false);
    value.info_data->reward_data_list.push_back(CS_RewardData::Make(c.type, 7, 1));
    Answer(value);
    h_.Tap("**/PAGE_Guild/Bodies/Donation/**/Image");
    // An empty expectation becomes an empty list rather than a list holding one empty string, so
    // the Gold case proves that no opening took place at all.
    EXPECT_EQ(RecordingRewardLists::opened, std::string_view(c.opened).empty()
                                                ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.opened});
  }
  // Removes the recording port so that it does not stay installed for tests that run later.
  GachaScreensPort::Reset();
}

}  // namespace
