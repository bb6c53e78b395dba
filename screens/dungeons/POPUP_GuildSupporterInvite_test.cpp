// The supporter hire popup through the real hit-test: the price a row shows is the one its hire
// charges, a hire closes with the owner and the card, too little gold opens the purchase instead,
// the mercenary refresh waits out its time-out, and a row without a record hires nobody.
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "net/messages/CS_GameBuffData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UI_CardSmall.h"

namespace {

using dungeon_testing::Account;
using dungeon_testing::Contains;
using dungeon_testing::DungeonScene;

// Supporter_0 is the name the popup gives the row at index 0 when it fills it, so this path exists
// only after the rows have been set up.
constexpr const char* kFirstHire =
    "**/POPUP_GuildSupporterInvite/Frame/List/Supporter_0/Btn_Employ";

// The two counts are separate arguments so that a test can make them differ and tell which one
// sets the price.
CS_GuildSupportShortCardData Supporter(int32_t use_count, int32_t employ_use_count) {
  CS_GuildSupportShortCardData s;
  s.card_idn = 101;
  s.level = 5;
  s.fighting_power = 1000;
  s.account_idx = 7001;
  s.nickname = "Ivy";
  s.use_count = use_count;
  s.employ_use_count = employ_use_count;
  return s;
}

// Holds one started scene and what the popup reported on closing. closedButton stays empty until
// the callback runs, which lets a test tell an open popup from one closed with some button.
class GuildSupporterInviteTest : public ::testing::Test {
 protected:
  void Open(const Account& account) {
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(account);
    CS_GuildConfig config;
    // For Supporter(1, 3) this gives 1000 + 3 * 100 = 1300.
    config.supporter_config.employ_cost_formula = "[#fp]+[#ec]*100";
    PlayerGuildData::Instance().set_GuildConfig(config);
    // Empty but present: the popup fills guild rows only once this list has a value, and it never
    // reads the entries.
    PlayerGuildData::Instance().GuildSupporterCardList =
        std::vector<CS_GuildSupportShortCardData>{};
  }
  void Closed(int button, const ValueArray& params) {
    closedButton = button;
    closedParams = params;
  }
  // Declared before the scene, because members are built in this order and the scene takes the
  // harness.
  engine::testing::Harness h_;
  DungeonScene s_{h_};
  std::optional<int> closedButton;
  ValueArray closedParams;
};

TEST_F(GuildSupporterInviteTest, TheRowShowsTheChargedPriceAndAHireClosesWithOwnerAndCard) {
  struct Case {
    const char* name;
    int32_t gold;
    bool hired;
  };
  // 1250 lies between 1100, the price if use_count were charged, and the expected 1300, so the
  // second case fails to hire only when the employ count is used.
  const Case cases[] = {{"enough gold", 15200, true}, {"too little gold", 1250, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh harness and scene per case, so the popup left open by one does not reach the next.
    engine::testing::Harness h;
    DungeonScene s(h);
    ASSERT_TRUE(s.Start());
    Account account;
    account.gold = c.gold;
    DungeonScene::Login(account);
    CS_GuildConfig config;
    config.supporter_config.employ_cost_formula = "[#fp]+[#ec]*100";
    PlayerGuildData::Instance().set_GuildConfig(config);
    PlayerGuildData::Instance().GuildSupporterCardList =
        std::vector<CS_GuildSupportShortCardData>{};
    std::optional<int> button;
    ValueArray params;
    // One hire of this supporter already, three counted for employing: the hire charges 1300.
    POPUP_GuildSupporterInvite::OpenPopupGuildRaidSupport(42, {Supporter(1, 3)}, 0,
                                                          [&](int id, const ValueArray& p) {
                                                            button = id;
                                                            params = p;
                                                          });
    ASSERT_TRUE(s.shell.RunUntilPopup());
    // Gives the list a few frames to create and fill its rows before the label is read.
    h.Frames(3);
    EXPECT_EQ(s.Label("**/POPUP_GuildSupporterInvite/Frame/List/Supporter_0/Gold"), "1,300");
    s.TapClosing(kFirstHire);
    h.Frames(30);
    if (c.hired) {
      ASSERT_EQ(button, 1);
      ASSERT_EQ(params.size(), 2u);
      // Checks the types as well as the values: the owner travels as int64, the card as int32.
      EXPECT_EQ(*params[0].As<int64_t>(), 7001);
      EXPECT_EQ(*params[1].As<int32_t>(), 101);
    } else {
      EXPECT_FALSE(button.has_value()) << "the popup stays open";
      EXPECT_TRUE(Contains(s.calls, "ui.PurchaseGold"));
    }
  }
}

// The employ count restarts with each cost cycle: a supporter last hired days ago under a daily
// cycle shows, and is checked at, the price of no hires.
TEST_F(GuildSupporterInviteTest, ASupporterHiredInAnEarlierCycleCostsTheFreshPrice) {
  Account account;
  // Enough for the fresh price of 1000 but not for the 1300 that three counted hires would cost,
  // so a hire proves the count was restarted.
  account.gold = 1100;
  Open(account);
  // Replaces the configuration Open has just set, with the same formula and a daily cycle added.
  CS_GuildConfig config;
  config.supporter_config.employ_cost_formula = "[#fp]+[#ec]*100";
  config.supporter_config.reset_cost_cycle_type = eSUPPORT_EMPLOY_RESET_CYCLE_TYPE::Daily;
  PlayerGuildData::Instance().set_GuildConfig(config);
  CS_GuildSupportShortCardData supporter = Supporter(1, 3);
  // Three days back is well beyond one daily cycle, whatever the time of day the test runs.
  supporter.last_reset_time = TolvTime::REAL_TIME().AddDays(-3);
  POPUP_GuildSupporterInvite::OpenPopupGuildRaidSupport(
      42, {supporter}, 0, [this](int id, const ValueArray& p) { Closed(id, p); });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(3);
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporterInvite/Frame/List/Supporter_0/Gold"), "1,000");
  s_.TapClosing(kFirstHire);
  h_.Frames(30);
  EXPECT_EQ(closedButton, 1) << "1,100 gold pays the fresh price";
}

TEST_F(GuildSupporterInviteTest, ARaidMercenaryShowsItsPriceButIsCheckedAtTheDiscountedOne) {
  Account account;
  // Exactly 1000 less 20 percent. The hire must go through on equal amounts, and would fail if the
  // full price were checked.
  account.gold = 800;
  Open(account);
  CS_GameBuffData buff;
  buff.buff_type = eGameBuffType::AllMercenaryDiscount;
  buff.buff_value = 20;
  // A buff with this end time counts as active, as the discounted 800 further down shows.
  buff.end_time = KVL::DateTime::MinValue();
  PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{buff});
  CS_SupportMercenaryCardData mercenary;
  mercenary.card_idn = 102;
  mercenary.mercenary_idx = 9001;
  mercenary.price_gold = 1000;
  mercenary.nickname = "Rook";
  POPUP_GuildSupporterInvite::OpenPopupBattleSupportMercenary(
      42, eBattleMode::Raid, {mercenary}, 0, [&](int id, const ValueArray& p) { Closed(id, p); },
      nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(3);
  // The full price, struck through by the discount's tip.
  EXPECT_EQ(s_.Label("**/POPUP_GuildSupporterInvite/Frame/List/Supporter_0/Gold"), "[s]1,000[/s]");
  // The row shows the mercenary's card, and the discount's tip beside the full price.
  auto* row = h_.Find<UIGuildSupporterInviteListItem>(
      "**/POPUP_GuildSupporterInvite/Frame/List/Supporter_0");
  ASSERT_NE(row, nullptr);
  auto* card = row->m_CardParent->GetComponentInChildren<UI_CardSmall>(true);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->CardIDN(), 102);
  auto* tip = h_.Find<UIGameBuffTip>(
      "**/POPUP_GuildSupporterInvite/Frame/List/Supporter_0/Gold/GameBuffTip");
  ASSERT_NE(tip, nullptr);
  // The tip object is part of every row's template, so finding it proves little; it must also be
  // active.
  EXPECT_TRUE(tip->gameObject().activeSelf());
  EXPECT_EQ(tip->m_Label->text(), "800");
  s_.TapClosing(kFirstHire);
  h_.Frames(30);
  ASSERT_EQ(closedButton, 1) << "800 gold pays the discounted 800";
  // For a mercenary the owner slot carries mercenary_idx.
  EXPECT_EQ(*closedParams[0].As<int64_t>(), 9001);
}

TEST_F(GuildSupporterInviteTest, TheFirstRefreshIsAllowedAndASecondWithinTheTimeOutOnlyToasts) {
  Open(Account{});
  int refreshes = 0;
  // The list is empty but present, which is what the refresh handler asks for; no rows are needed
  // to test the button.
  POPUP_GuildSupporterInvite::OpenPopupBattleSupportMercenary(
      42, eBattleMode::Raid, {}, 0, nullptr, [&](POPUP_GuildSupporterInvite&) { ++refreshes; });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(3);
  h_.Tap("**/POPUP_GuildSupporterInvite/Frame/Btn_Refresh");
  EXPECT_EQ(refreshes, 1);
  // Follows the first tap at once, so it falls inside the time-out: the counter stays at 1 and the
  // alarm appears instead.
  h_.Tap("**/POPUP_GuildSupporterInvite/Frame/Btn_Refresh");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(s_.Toast(), "POPUP_GuildSupporterInvite_SupportRefreshTimeoutAlarm");
}

TEST_F(GuildSupporterInviteTest, ARowWithoutARecordHiresNobody) {
  Open(Account{});
  POPUP_GuildSupporterInvite::OpenPopupGuildRaidSupport(
      42, {}, 0, [&](int id, const ValueArray& p) { Closed(id, p); });
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  auto* popup = dynamic_cast<POPUP_GuildSupporterInvite*>(s_.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  // An empty list makes no rows, so one is built by hand outside it. It has no card parent, so
  // Init creates no small card, and no Setup call follows, so it holds no record.
  auto& row = engine::GameObject::Create("EmptyRow").AddComponent<UIGuildSupporterInviteListItem>();
  row.Init(*popup, 42);
  // Called directly, as this row has no button to tap. The popup is set, so the call gets past
  // that test and reaches the branch for a missing record.
  row.OnEmployClicked();
  h_.Frames(30);
  EXPECT_FALSE(closedButton.has_value());
  // The same popup must still be on top: neither closed by a hire nor covered by the gold
  // purchase.
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), popup);
}

}  // namespace
