// The membership page's purchase buttons in every state, and the purchase road: a free try the
// server books without the store, and a subscription through the store.
#include "screens/shop/PAGE_Membership.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"

#include "net/messages/ShopMessages.h"
#include "player/PlayerMembershipData.h"
#include "screens/shop/ShopRealMoney.h"
#include "screens/shop/ShopScene_test.h"

namespace {

using B = UIPageMembershipPurchaseButton;
using M = eMembershipType;

// Builds one group with a 30-day Silver at 4.99 and a 30-day Gold at 9.99. Gold names Silver as
// its linked tier, and gold_link sets the direction of that link; the default leaves it without
// one. Silver is listed first on purpose: the page tests expect Gold first, so they would notice a
// page that simply kept the list's order.
CS_MembershipGroupInfo Group(uint8_t free_days,
                             eMembershipLinkedFlag gold_link = eMembershipLinkedFlag::None) {
  CS_MembershipGroupInfo group;
  group.group_type = eMembershipGroup::Membership;
  group.try_free_days = free_days;
  group.apply_days = 30;
  CS_MembershipTypeInfo silver;
  silver.membership_type = M::Silver;
  silver.product_id = "m_silver";
  silver.cash_price = 4.99f;
  CS_MembershipTypeInfo gold;
  gold.membership_type = M::Gold;
  gold.product_id = "m_gold";
  gold.cash_price = 9.99f;
  gold.linked_type = M::Silver;
  gold.linked_flags = gold_link;
  group.membership_list = {silver, gold};
  return group;
}

// A membership whose expiry is counted from noon on 6 May 2026, the same moment the button cases
// pass as now and SetUp gives the clock. Move all three together, or days_left stops being the
// time left. For example 10 gives noon on 16 May, and 0.5 gives midnight at the end of 6 May.
CS_MembershipData Running(M type, int32_t renew, double days_left, bool trial = false) {
  CS_MembershipData running;
  running.membership_group = eMembershipGroup::Membership;
  running.membership_type = type;
  running.renew_count = renew;
  running.flags = trial ? eMembershipFlag::FreeTrial : eMembershipFlag::None;
  running.expire_time = KVL::DateTime(2026, 5, 6, 12, 0, 0).AddDays(days_left);
  return running;
}

// One row of the button table. The rows are filled by position, so the field order matters: what
// names the row, the fields from free_days to tier feed the decision, and enabled, label and
// description are the expected result. A field added in the middle shifts the values of the rows
// below it.
struct Case {
  const char* what;
  uint8_t free_days;
  eMembershipLinkedFlag link;
  std::optional<CS_MembershipData> running;
  bool consume;
  bool had;
  int32_t limit;
  M tier;
  bool enabled;
  std::string label;
  std::string description;
};

// Calls the button's decision directly, without a page or a scene. Labels and descriptions are
// compared as text keys, so a change of wording in a string table does not touch this test.
TEST(MembershipButtonTest, EveryStateShowsItsLabelAndDescription) {
  // The monthly price key is mostly a description, but in the upgrade row it is the label and the
  // description stays empty.
  const std::string month = "PAGE_Membership_PricePerMonth";
  // Neighbouring rows differ in few inputs, so a failure points at the rule that broke. The first
  // two differ in had alone: 7 free days offer a try to a newcomer and the monthly price to a
  // former member. For consumables the limit decides: 2 renewals of 5 can add another, 5 of 5
  // cannot, and limit 0 means no limit, so 9 renewals still can. With half a day left the
  // description changes from remaining days to the next renewal time.
  const std::vector<Case> cases{
      {"consumable, free try",
       7,
       {},
       std::nullopt,
       true,
       false,
       0,
       M::Gold,
       true,
       "PAGE_Membership_ConsumeType_TryFreeBtn",
       "PAGE_Membership_FreeTryDays"},
      {"consumable, tried before",
       7,
       {},
       std::nullopt,
       true,
       true,
       0,
       M::Gold,
       true,
       "PAGE_Membership_ConsumeType_JoinMembershipBtn",
       month},
      {"upgrade from the linked tier", 0, eMembershipLinkedFlag::Upgrade, Running(M::Silver, 1, 10),
       false, false, 0, M::Gold, true, month, ""},
      {"downgrade from the linked tier", 0, eMembershipLinkedFlag::Downgrade,
       Running(M::Silver, 1, 10), false, false, 0, M::Gold, true,
       "PAGE_Membership_PossibleUpgradeBtn", month},
      {"join with a free try",
       7,
       {},
       std::nullopt,
       false,
       false,
       0,
       M::Silver,
       true,
       "PAGE_Membership_JoinMembershipBtn",
       "PAGE_Membership_FreeTryDays"},
      {"join",
       0,
       {},
       std::nullopt,
       false,
       false,
       0,
       M::Silver,
       true,
       "PAGE_Membership_JoinMembershipBtn",
       month},
      {"running subscription",
       0,
       {},
       Running(M::Silver, 2, 10),
       false,
       false,
       0,
       M::Silver,
       false,
       "PAGE_Membership_JoiningMembershipBtn",
       "PAGE_Membership_NextRenewTime"},
      {"running free trial",
       0,
       {},
       Running(M::Silver, 0, 3, true),
       false,
       false,
       0,
       M::Silver,
       false,
       "PAGE_Membership_JoiningMembershipBtn",
       "PAGE_Membership_CurrentFreeTrial"},
      {"consumable running below the limit",
       0,
       {},
       Running(M::Gold, 2, 10),
       true,
       false,
       5,
       M::Gold,
       true,
       "PAGE_Membership_ConsumeType_MembershipAddPurchase",
       "PAGE_Membership_ConsumeType_MembershipRemainDays"},
      {"consumable running at the limit",
       0,
       {},
       Running(M::Gold, 5, 10),
       true,
       false,
       5,
       M::Gold,
       false,
       "PAGE_Membership_JoiningMembershipBtn",
       "PAGE_Membership_ConsumeType_MembershipRemainDays"},
      {"consumable running without a limit, last day",
       0,
       {},
       Running(M::Gold, 9, 0.5),
       true,
       false,
       0,
       M::Gold,
       true,
       "PAGE_Membership_ConsumeType_MembershipAddPurchase",
       "PAGE_Membership_NextRenewTime"},
      {"consumable free trial running",
       0,
       {},
       Running(M::Gold, 0, 3, true),
       true,
       false,
       5,
       M::Gold,
       true,
       "PAGE_Membership_ConsumeType_JoinMembershipBtn",
       "PAGE_Membership_ConsumeType_MembershipFreeRemainDays"},
  };
  for (const Case& c : cases) {
    // The inputs hold a pointer to this group, so it has to be a named local that lives until
    // Decide has returned.
    const CS_MembershipGroupInfo group = Group(c.free_days, c.link);
    B::Inputs in;
    in.group = &group;
    in.tier = c.tier;
    // Points into the row's own optional; null tells the decision that no membership runs.
    in.running = c.running ? &*c.running : nullptr;
    in.consume_type = c.consume;
    in.had_membership = c.had;
    in.renew_limit = c.limit;
    // The same price serves the Silver rows too, because the expected texts are bare keys that do
    // not contain it.
    in.price_text = "$9.99";
    in.now = KVL::DateTime(2026, 5, 6, 12, 0, 0);
    const B::State state = B::Decide(in);
    // The row's name is attached to each check, since the line number is the same for the whole
    // table. EXPECT lets the loop go on, so one run reports all failing rows.
    EXPECT_TRUE(state.visible) << c.what;
    EXPECT_EQ(state.enabled, c.enabled) << c.what;
    EXPECT_EQ(state.label, c.label) << c.what;
    EXPECT_EQ(state.description, c.description) << c.what;
  }
  // The group lists Silver and Gold, so tier None finds no entry. The hidden state is checked
  // apart from the table, whose rows all expect a visible button.
  const CS_MembershipGroupInfo group = Group(0);
  B::Inputs missing;
  missing.group = &group;
  missing.tier = M::None;
  EXPECT_FALSE(B::Decide(missing).visible) << "a tier without an entry hides its button";
}

}  // namespace

namespace {

// Makes a buff with values for just the tiers passed in. Leaving a tier out is a case of its own,
// different from giving it 0, and the buff test relies on both.
CS_MembershipBuffInfo Buff(uint8_t order, eMembershipBuffType type,
                           std::vector<std::pair<M, float>> values) {
  CS_MembershipBuffInfo buff;
  buff.order = order;
  buff.buff_type = type;
  std::vector<CS_MembershipBuffData> list;
  for (const auto& [tier, value] : values) {
    CS_MembershipBuffData& data = list.emplace_back();
    data.membership_type = tier;
    data.buff_value = value;
  }
  buff.membership_data_list = list;
  return buff;
}

// One number sets both the step and the gold: Renewal(6) is 6000 gold at the sixth renewal. Open
// also uses Renewal(1) as the daily attendance reward.
CS_MembershipRenewRewardData Renewal(int32_t count) {
  CS_MembershipRenewRewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_count = 1000 * count;
  reward.count_renew = count;
  return reward;
}

// Runs the real page in a scene with a recorded server: a test calls Open to fill the membership
// model and load the page, then reads the widgets or taps them and answers the messages that were
// sent.
class MembershipPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a scene
    // that did not start.
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    // The clock is set before a page opens, to the moment Running counts its expiry from.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
  }
  // Fills the model in full and then loads the page. renew_count counts for the running Gold
  // membership alone, so it has no effect when running is false. The function returns void because
  // the ASSERT macros need that.
  void Open(int32_t renew_count, std::optional<CS_MembershipDailyData> daily, bool running = true) {
    CS_MembershipConfig config;
    // The buff with order 2 comes first, so the page must sort to pass. Silver is 0 in one buff
    // and absent from the other, the two ways to earn an X.
    config.membership_buff_list = std::vector<CS_MembershipBuffInfo>{
        Buff(2, eMembershipBuffType::CardExpUp, {{M::Silver, 0.0f}, {M::Gold, 1.0f}}),
        Buff(1, eMembershipBuffType::FreeSupportGM, {{M::Gold, 1.0f}})};
    PlayerMembershipData& membership = PlayerMembershipData::Instance();
    membership.UpdateMembershipConfig(config);
    G2C_MembershipPackageInfoGetAck ack;
    ack.flags = eMembershipPackageFlag::Update;
    CS_MembershipPackageInfo& info = ack.membership_packageinfo.emplace();
    info.currency = "USD";
    CS_MembershipGroupInfo group = Group(0);
    // These two numbers tie the group to its rewards: 3 must equal the idn of the renewal info
    // below and 4 that of the attendance info.
    group.renew_reward_idn = 3;
    group.attendance_idn = 4;
    info.group_info_list = std::vector<CS_MembershipGroupInfo>{group};
    CS_MembershipRenewInfo renew;
    renew.idn = 3;
    // Out of order on purpose, so that the highest-first check proves a sort.
    renew.reward_list = {Renewal(1), Renewal(6), Renewal(3)};
    info.renew_info_list = std::vector<CS_MembershipRenewInfo>{renew};
    CS_MembershipAttendanceInfo attendance;
    attendance.idn = 4;
    attendance.daily_reward_data = Renewal(1);
    // Two stacked rewards, at 5 and 10 days, for a block with three cells; the third shows what
    // happens to a surplus cell.
    std::vector<CS_AttendanceRewardData> stacked(2);
    stacked[0].attendance_num = 5;
    stacked[1].attendance_num = 10;
    attendance.reward_attandance = stacked;
    info.attendance_info_list = std::vector<CS_MembershipAttendanceInfo>{attendance};
    membership.UpdateMembershipPackageInfo(ack);
    CS_MembershipPlayerData player;
    if (running)
      player.data_list = std::vector<CS_MembershipData>{Running(M::Gold, renew_count, 10)};
    membership.set_mPlayerData(player);
    membership.UpdateMembershipDailyDatas(
        daily ? std::optional(std::vector<CS_MembershipDailyData>{*daily}) : std::nullopt);
    // Loading comes after all model updates, so the page's first build already sees the
    // configuration, the packages and the player's data.
    ASSERT_TRUE(s_.scene.Load(PAGE_Membership::kPageName));
    page_ = h_.Find<PAGE_Membership>("**/PAGE_Membership");
    ASSERT_NE(page_, nullptr);
    h_.Frames(3);
  }
  // Finds a row by its place on the page, not by its step: with steps 6, 3 and 1, Renew(0) is step
  // 6 and Renew(2) is step 1.
  UIPageMembershipPurchaseContent* Renew(int i) const {
    return h_.Find<UIPageMembershipPurchaseContent>("**/PAGE_Membership/Renewals/**/Renew_" +
                                                    std::to_string(i));
  }

  // Declared before the scene because the scene is built from it; members are constructed in
  // declaration order and destroyed in reverse.
  engine::testing::Harness h_;
  shop_testing::ShopScene s_{h_};
  PAGE_Membership* page_ = nullptr;
};

TEST_F(MembershipPageTest, WithoutAStorePriceEachTierIsPricedInThePackagesCurrency) {
  // Installed before the page opens, so the checks below see finished sentences instead of keys.
  ScopedEnglishStringTable english;
  Open(0, std::nullopt, false);
  ASSERT_EQ(page_->ShowMembershipTypeList(), (std::vector<M>{M::Gold, M::Silver}));
  EXPECT_EQ(page_->m_GroupButtons[0]->m_Description->text(), "$9.99 for 30 days");
  EXPECT_EQ(page_->m_GroupButtons[1]->m_Description->text(), "$4.99 for 30 days");
}

TEST_F(MembershipPageTest, BuffsComeInTheirOrderWithAMarkPerTier) {
  // The running membership is Gold, yet both tiers are listed, Gold first. The marks follow that
  // order: index 0 is Gold and index 1 is Silver.
  Open(2, std::nullopt);
  ASSERT_EQ(page_->ShowMembershipTypeList(), (std::vector<M>{M::Gold, M::Silver}));
  ASSERT_EQ(page_->BuffList().size(), 2u);
  EXPECT_EQ(page_->BuffList()[0].buff_type, eMembershipBuffType::FreeSupportGM);
  auto* first = h_.Find<UIPageMembershipBuffContent>("**/PAGE_Membership/Buffs/**/Buff_0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_BuffName->text(), "PAGE_Membership_FreeSupportGM");
  EXPECT_EQ(first->m_BuffName->width(), UIPageMembershipBuffContent::kNameWidthTiers);
  EXPECT_TRUE(first->m_SplitLine->gameObject().activeSelf());
  EXPECT_EQ(first->m_ValueMarks[0]->activeIndex(), 0) << "Gold has the buff: O";
  EXPECT_EQ(first->m_ValueMarks[1]->activeIndex(), 1) << "Silver has no entry: X";
  auto* second = h_.Find<UIPageMembershipBuffContent>("**/PAGE_Membership/Buffs/**/Buff_1");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->m_Background->gameObject().activeSelf()) << "odd rows are shaded";
  EXPECT_EQ(second->m_ValueMarks[1]->activeIndex(), 1) << "a value below 1 is X";
  EXPECT_FALSE(first->m_Background->gameObject().activeSelf());
}

TEST_F(MembershipPageTest, RenewalRewardsFocusTheReachedStepAndMarkTheTakenOnes) {
  // The list goes in highest first, and the first step not above the count wins: for 4, step 6 is
  // too high and 3 is the answer.
  EXPECT_EQ(PAGE_Membership::FocusCount({Renewal(6), Renewal(3), Renewal(1)}, 4), 3);
  EXPECT_EQ(PAGE_Membership::FocusCount({Renewal(6), Renewal(3), Renewal(1)}, 9), 6);
  EXPECT_EQ(PAGE_Membership::FocusCount({Renewal(6), Renewal(3)}, 2), 2)
      << "none reached: the count itself";
  // Four renewals lie between steps 3 and 6, so one page shows all three kinds of row: 6 is still
  // ahead, 3 is focused and taken, 1 is taken without focus.
  Open(4, std::nullopt);
  ASSERT_EQ(page_->RenewRewardList().size(), 3u);
  EXPECT_EQ(page_->RenewRewardList()[0].count_renew, 6) << "highest first";
  const std::vector<std::pair<bool, bool>> expected{
      {false, false}, {true, true}, {false, true}};  // focus, taken
  for (int i = 0; i < 3; ++i) {
    UIPageMembershipPurchaseContent* row = Renew(i);
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(row->m_Focus->gameObject().activeSelf(), expected[static_cast<size_t>(i)].first) << i;
    EXPECT_EQ(row->m_TakenIcon->gameObject().activeSelf(), expected[static_cast<size_t>(i)].second)
        << i;
  }
  EXPECT_EQ(Renew(2)->m_CountText->text(), "PAGE_Membership_FirstPurchased");
  EXPECT_EQ(Renew(0)->m_CountText->text(), "PAGE_Membership_MultiPurchased");
  EXPECT_TRUE(page_->m_Highlight->gameObject().activeSelf()) << "the running tier is highlighted";
  // Anchor 0 belongs to the first tier shown, which is Gold, the running one.
  EXPECT_EQ(page_->m_Highlight->transform().position(),
            page_->m_HighlightAnchors[0]->transform().position());
}

TEST_F(MembershipPageTest, TheAttendanceBlockMarksTodaysAndTheReachedStackedRewards) {
  CS_MembershipDailyData daily;
  daily.membership_group = eMembershipGroup::Membership;
  // Six days lie between the stacked steps 5 and 10, so the first is marked and the second is not.
  daily.attendance_num = 6;
  daily.attendance_take_num = 5;
  // The take has to fall on the current day for the daily mark to show; an hour before a clock set
  // to noon does.
  daily.attendance_last_taked_time = TolvTime::REAL_TIME().AddHours(-1);
  Open(1, daily);
  const UIPageMembershipAttendance& block = *page_->m_Attendance;
  EXPECT_EQ(block.m_CountText->text(), "PAGE_Membership_MembershipAttendanceCount");
  EXPECT_TRUE(block.m_DailyReward->m_TakenIcon->gameObject().activeSelf()) << "taken today";
  // The list keeps its three cells for two rewards; the spare one stays in place and its content
  // turns transparent.
  ASSERT_EQ(block.StackRewards().size(), 3u);
  EXPECT_TRUE(block.StackRewards()[0]->m_TakenIcon->gameObject().activeSelf()) << "5 reached";
  EXPECT_FALSE(block.StackRewards()[1]->m_TakenIcon->gameObject().activeSelf());
  EXPECT_EQ(block.StackRewards()[1]->m_Tag->text(), "Time_Day");
  EXPECT_EQ(block.StackRewards()[2]->m_Reward->m_RewardRoot->alpha(), 0.0f)
      << "a surplus cell is emptied";
}

// A tier's button asks the server with the tier's product and check data; a free try granted by
// the answer is booked with the server alone and refreshes the page, the store never asked.
TEST_F(MembershipPageTest, AFreeTryIsBookedWithTheServerAloneAndRefreshes) {
  // No membership runs, so Gold's button is open to a tap.
  Open(0, std::nullopt, false);
  h_.Tap("**/PAGE_Membership/Group_0/Btn_Purchase");
  // Fatal on purpose: the next line takes the last message, which must exist.
  ASSERT_EQ(s_.Sent("C2G_PurchaseAllowCheck").size(), 1u) << "the tap reaches the purchase";
  const auto& check = s_.Sent("C2G_PurchaseAllowCheck").back()->As<C2G_PurchaseAllowCheck>();
  EXPECT_EQ(check.product_id, "m_gold") << "Gold leads with two tiers";
  ASSERT_TRUE(check.check_subscription_data.has_value());
  EXPECT_EQ(check.check_subscription_data->replace_product_id, "");
  ASSERT_TRUE(check.check_subscription_data->membership_check_data.has_value());
  EXPECT_EQ(check.check_subscription_data->membership_check_data->membership_type, M::Gold);
  EXPECT_EQ(check.dcpass_idn, 0);
  // Input stays locked from the tap until the purchase ends, which the checks after the second
  // answer confirm.
  EXPECT_TRUE(gacha_testing::GachaScene::InputLocked());
  G2C_PurchaseAllowCheckAck ack;
  ack.result = eInAppPurchaseResult::Success;
  ack.product_id = "m_gold";
  // This value picks the road: the client goes on to book the free try instead of opening the
  // store.
  ack.membership_allow_type = eMembershipPurchaseAllowType::ConsumeFreeTryEnabled;
  ack.membership_check_data.emplace();
  ack.membership_check_data->membership_group = eMembershipGroup::Membership;
  ack.membership_check_data->membership_type = M::Gold;
  s_.Answer("C2G_PurchaseAllowCheck", ack);
  ASSERT_EQ(s_.Sent("C2G_IAPSubscriptionMembershipConsumed").size(), 1u);
  CS_MembershipPlayerData player;
  player.data_list = std::vector<CS_MembershipData>{Running(M::Gold, 0, 7, true)};
  // Stored before the answer is delivered, because the refresh that follows it reads the running
  // membership from the model.
  PlayerMembershipData::Instance().set_mPlayerData(player);  // what the answer's handler stores
  s_.Answer("C2G_IAPSubscriptionMembershipConsumed", G2C_IAPSubscriptionMembershipConsumedAck{});
  h_.Frames(2);
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
  // Both the input lock and the purchase state must be released, or the next tap would find a
  // purchase still under way.
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_EQ(page_->m_GroupButtons[0]->m_ButtonLabel->text(), "PAGE_Membership_JoiningMembershipBtn")
      << "refreshed: Gold runs";
  EXPECT_TRUE(page_->m_Highlight->gameObject().activeSelf());
}

TEST_F(MembershipPageTest, ARefusedCheckEndsThePurchaseAndUnlocks) {
  // Group_1 is the second tier shown, so the check must carry Silver's product.
  Open(0, std::nullopt, false);
  h_.Tap("**/PAGE_Membership/Group_1/Btn_Purchase");
  ASSERT_EQ(s_.Sent("C2G_PurchaseAllowCheck").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_PurchaseAllowCheck").back()->As<C2G_PurchaseAllowCheck>().product_id,
            "m_silver");
  G2C_PurchaseAllowCheckAck ack;
  ack.result = eInAppPurchaseResult::PurchaseDisabled;
  ack.message = "PAGE_Membership_TestRefusal";
  s_.Answer("C2G_PurchaseAllowCheck", ack);
  h_.Frames(2);
  EXPECT_FALSE(ShopRealMoney::InFlight());
  EXPECT_FALSE(gacha_testing::GachaScene::InputLocked());
  // A refusal stops the road at the check: nothing is booked after it.
  EXPECT_TRUE(s_.Sent("C2G_IAPSubscriptionMembershipConsumed").empty());
}

TEST_F(MembershipPageTest, ARunningTierThatCannotBeBoughtAgainIgnoresItsTap) {
  // Gold already runs, so its button is disabled and the tap must not even send the check that
  // starts a purchase.
  Open(2, std::nullopt);
  h_.Tap("**/PAGE_Membership/Group_0/Btn_Purchase");
  EXPECT_TRUE(s_.Sent("C2G_PurchaseAllowCheck").empty());
}

}  // namespace
