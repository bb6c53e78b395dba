// The donation popup: its rows (price or free, buffed reward counts), the rotating rules, a
// confirmed free donation and its answer, a donation the day's limit refuses, and a refusal the
// tab reports.
#include "screens/guild/POPUP_GuildPointDonation.h"

#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "screens/guild/GuildScene_test.h"
#include "screens/guild/PAGE_Guild.h"
#include "ui/PopupManager.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;

// Midday keeps a time one hour earlier, 11:00, on the same calendar date, which is what the
// day-limit test passes to Open.
const KVL::DateTime kNoon(2026, 4, 1, 12, 0, 0);

// Gives a kind exactly one reward, 500 gold, so a row should fill its first reward slot and hide
// the second.
CS_GuildDonationData Kind(int id, int point, ePOINT_TYPE type, int cost) {
  CS_GuildDonationData kind;
  kind.ID = id;
  kind.point = point;
  kind.cost_type = type;
  kind.cost = cost;
  kind.reward_list.push_back(CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 500));
  return kind;
}

class GuildPointDonationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page memory is reached through a static call, so whatever one test left there would
    // still be visible to the next one in the same process.
    PAGE_Guild::PageGuildMemory() = {};
    ASSERT_TRUE(s_.Start());
    TolvTime::set_SERVER_TIME(kNoon);
    // Rules 0 and 1 have texts and rule 2 has none, which fixes where the popup's rule list must
    // end. A key not added here shows up as the key itself, and several checks below compare
    // against that.
    guild_testing::AddTexts({{"POPUP_GuildPointDonation_Description_DayLimit", "{0} a day"},
                             {"POPUP_GuildPointDonation_Description_0", "rule zero"},
                             {"POPUP_GuildPointDonation_Description_1", "rule one"},
                             {"POPUP_GuildPointDonation_DonationGuildPoint", "+{0} points"}});
  }
  // The donation tab with a free and a paid kind; the player last donated at that time.
  void Open(KVL::DateTime last_donation = KVL::DateTime::MinValue()) {
    // The default MinValue puts the last donation far before kNoon, so the day's limit doesn't
    // apply unless a test passes a recent time.
    CS_Guild_User me = guild_testing::Member(kMe, "Aster");
    me.donation_time = last_donation;
    GuildScene::Join(guild_testing::Guild(), {me});
    ASSERT_TRUE(s_.Load("PAGE_Guild",
                        {eGuildResult::Success, eGuildUserType::None, eGuildUITab::Donation}));
    h_.Frames(3);
    G2C_GuildDonationInfoGetAck ack;
    ack.result = eGuildResult::Success;
    CS_GuildDonationConfig config;
    // IDs start at 1 while rows start at 0: row 0 shows kind 1, which is free, and row 1 shows
    // kind 2, which costs 1000 gems.
    config.donation_list = std::vector<CS_GuildDonationData>{Kind(1, 10, ePOINT_TYPE::None, 0),
                                                             Kind(2, 50, ePOINT_TYPE::Gem, 1000)};
    ack.donation_config = config;
    // The model is filled by hand before the reply is delivered, so whoever handles the answer
    // already finds the configuration in PlayerGuildData.
    PlayerGuildData::Instance().UpdateDonationMileageValue(ack.donation_config, std::nullopt);
    s_.Reply("C2G_GuildDonationInfoGet", ack);
    h_.Tap("**/PAGE_Guild/Bodies/Donation/Btn_Donation");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
  }
  // Dereferences the search result directly, so call it only while the popup is open.
  POPUP_GuildPointDonation& popup() {
    return *h_.Find<POPUP_GuildPointDonation>("**/POPUP_GuildPointDonation");
  }
  UIPopupGuildPointDonationListContent& Row(int i) {
    return *h_.Find<UIPopupGuildPointDonationListContent>(
        "**/POPUP_GuildPointDonation/Frame/Kinds/Donation_" + std::to_string(i));
  }
  // Returns an empty string when no popup is open, which lets a test check for a closed popup with
  // a plain comparison.
  static std::string Current() {
    PopupBase* current = PopupManager::Instance()->CurrentPopup();
    return current != nullptr ? current->gameObject().name() : std::string();
  }

  // The harness must stay declared before the scene: members are constructed in declaration order,
  // and s_ is built from h_.
  engine::testing::Harness h_;
  GuildScene s_{h_};
};

TEST_F(GuildPointDonationTest, RowsShowThePriceOrFreeAndTheRulesTurnEveryFiveSeconds) {
  Open();
  EXPECT_EQ(popup().Descriptions(), (std::vector<std::string>{"1 a day", "rule zero", "rule one"}))
      << "up to the first missing key";
  EXPECT_EQ(Row(0).m_GuildPoint->text(), "10");
  EXPECT_EQ(Row(0).m_DonationCostText->text(), "POPUP_GuildPointDonation_Free");
  EXPECT_FALSE(Row(0).m_DonationCostIcon->gameObject().activeSelf());
  EXPECT_EQ(Row(1).m_DonationCostText->text(), "1,000");
  EXPECT_TRUE(Row(1).m_DonationCostIcon->gameObject().activeSelf());
  EXPECT_EQ(Row(1).m_RewardCounts[0]->text(), "x500");
  EXPECT_FALSE(Row(1).m_RewardIcons[1]->gameObject().activeSelf()) << "one reward, one slot";
  EXPECT_FALSE(Row(0).m_DonationBtnDisabler->IsDisabled());

  // A copy of the text is needed, because the label is expected to change during the wait.
  const std::string first = popup().m_Information->text();
  // Slightly more than one five-second turn, so the test doesn't hang on the exact frame of the
  // change.
  h_.Seconds(5.2f);
  EXPECT_NE(popup().m_Information->text(), first);
}

TEST_F(GuildPointDonationTest, AFreeKindIsConfirmedThenSentAndItsAnswerClosesThePopup) {
  Open();
  h_.Tap("**/POPUP_GuildPointDonation/Frame/Kinds/Donation_0/Btn_Donation");
  ASSERT_TRUE(h_.RunUntil([&] { return s_.shell.Message() != nullptr; }, 30, "confirmation"));
  h_.Frames(30);
  s_.shell.Answer(2, 1);
  // Asserted rather than expected, because the next line calls back(), which is undefined on an
  // empty list.
  ASSERT_EQ(s_.Sent("C2G_GuildDonation").size(), 1u);
  // The request carries the kind's ID, 1, and not the row index, 0.
  EXPECT_EQ(s_.Sent("C2G_GuildDonation").back()->As<C2G_GuildDonation>().donation_ID, 1);
  G2C_GuildDonationAck ack;
  ack.result = eGuildResult::Success;
  // The two numbers differ so that the toast check can tell them apart: "+10 points" comes from
  // the added amount, not from the new total of 1210.
  ack.add_guild_point = 10;
  ack.update_guild_point = 1210;
  ack.donation_time = kNoon;
  s_.Reply("C2G_GuildDonation", ack);
  h_.Frames(30);
  EXPECT_EQ(s_.Toast(), "+10 points");
  EXPECT_EQ(Current(), "");
  EXPECT_FALSE(GuildScene::InputLocked());
}

TEST_F(GuildPointDonationTest, ADonationTheDaysLimitRefusesIsGreyedAndRecheckedWithItsToast) {
  Open(kNoon - KVL::TimeSpan::FromHours(1));
  EXPECT_TRUE(Row(0).m_DonationBtnDisabler->IsDisabled());
  // Calls the handler directly, past the greyed button, to show that the limit is checked again
  // there and stops before any confirmation or request.
  popup().OnDonation(1);
  h_.Frames(3);
  EXPECT_EQ(s_.Toast(), "GUILD_ERROR_DonationTimeLimit");
  EXPECT_EQ(s_.shell.Message(), nullptr);
  EXPECT_TRUE(s_.Sent("C2G_GuildDonation").empty());
}

TEST_F(GuildPointDonationTest, ARefusalIsTheTabsToReportAndLeavingTheGuildLeadsHome) {
  Open();
  h_.Tap("**/POPUP_GuildPointDonation/Frame/Kinds/Donation_0/Btn_Donation");
  ASSERT_TRUE(h_.RunUntil([&] { return s_.shell.Message() != nullptr; }, 30, "confirmation"));
  h_.Frames(30);
  s_.shell.Answer(2, 1);
  G2C_GuildDonationAck ack;
  // This result both shows an error and leaves the guild page, so the toast is checked before
  // waiting for the main page.
  ack.result = eGuildResult::IsNotMember;
  s_.Reply("C2G_GuildDonation", ack);
  EXPECT_EQ(s_.Toast(), "GUILD_ERROR_IsNotMember");
  EXPECT_TRUE(s_.shell.RunUntilPage("PAGE_Main"));
}

}  // namespace
