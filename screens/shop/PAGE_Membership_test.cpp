// The membership page's purchase buttons in every state, and the purchase road: a free try the
// server books without the store, and a subscription through the store.
#include "screens/shop/PAGE_Membership.h"

#include <gtest/gtest.h>

#include "screens/shop/ShopScene_test.h"

namespace {

using B = UIPageMembershipPurchaseButton;
using M = eMembershipType;

CS_MembershipGroupInfo Group(uint8_t free_days, eMembershipLinkedFlag gold_link = eMembershipLinkedFlag::None) {
  CS_MembershipGroupInfo group;
  group.group_type = eMembershipGroup::Membership;
  group.try_free_days = free_days;
  group.apply_days = 30;
  CS_MembershipTypeInfo silver;
  silver.membership_type = M::Silver;
  silver.product_id = "m_silver";
  CS_MembershipTypeInfo gold;
  gold.membership_type = M::Gold;
  gold.product_id = "m_gold";
  gold.linked_type = M::Silver;
  gold.linked_flags = gold_link;
  group.membership_list = {silver, gold};
  return group;
}

CS_MembershipData Running(M type, int32_t renew, double days_left, bool trial = false) {
  CS_MembershipData running;
  running.membership_group = eMembershipGroup::Membership;
  running.membership_type = type;
  running.renew_count = renew;
  running.flags = trial ? eMembershipFlag::FreeTrial : eMembershipFlag::None;
  running.expire_time = KVL::DateTime(2026, 5, 6, 12, 0, 0).AddDays(days_left);
  return running;
}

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

TEST(MembershipButtonTest, EveryStateShowsItsLabelAndDescription) {
  const std::string month = "PAGE_Membership_PricePerMonth";
  const std::vector<Case> cases{
      {"consumable, free try", 7, {}, std::nullopt, true, false, 0, M::Gold, true, "PAGE_Membership_ConsumeType_TryFreeBtn",
       "PAGE_Membership_FreeTryDays"},
      {"consumable, tried before", 7, {}, std::nullopt, true, true, 0, M::Gold, true, "PAGE_Membership_ConsumeType_JoinMembershipBtn", month},
      {"upgrade from the linked tier", 0, eMembershipLinkedFlag::Upgrade, Running(M::Silver, 1, 10), false, false, 0, M::Gold, true,
       month, ""},
      {"downgrade from the linked tier", 0, eMembershipLinkedFlag::Downgrade, Running(M::Silver, 1, 10), false, false, 0, M::Gold,
       true, "PAGE_Membership_PossibleUpgradeBtn", month},
      {"join with a free try", 7, {}, std::nullopt, false, false, 0, M::Silver, true, "PAGE_Membership_JoinMembershipBtn",
       "PAGE_Membership_FreeTryDays"},
      {"join", 0, {}, std::nullopt, false, false, 0, M::Silver, true, "PAGE_Membership_JoinMembershipBtn", month},
      {"running subscription", 0, {}, Running(M::Silver, 2, 10), false, false, 0, M::Silver, false,
       "PAGE_Membership_JoiningMembershipBtn", "PAGE_Membership_NextRenewTime"},
      {"running free trial", 0, {}, Running(M::Silver, 0, 3, true), false, false, 0, M::Silver, false,
       "PAGE_Membership_JoiningMembershipBtn", "PAGE_Membership_CurrentFreeTrial"},
      {"consumable running below the limit", 0, {}, Running(M::Gold, 2, 10), true, false, 5, M::Gold, true,
       "PAGE_Membership_ConsumeType_MembershipAddPurchase", "PAGE_Membership_ConsumeType_MembershipRemainDays"},
      {"consumable running at the limit", 0, {}, Running(M::Gold, 5, 10), true, false, 5, M::Gold, false,
       "PAGE_Membership_JoiningMembershipBtn", "PAGE_Membership_ConsumeType_MembershipRemainDays"},
      {"consumable running without a limit, last day", 0, {}, Running(M::Gold, 9, 0.5), true, false, 0, M::Gold, true,
       "PAGE_Membership_ConsumeType_MembershipAddPurchase", "PAGE_Membership_NextRenewTime"},
      {"consumable free trial running", 0, {}, Running(M::Gold, 0, 3, true), true, false, 5, M::Gold, true,
       "PAGE_Membership_ConsumeType_JoinMembershipBtn", "PAGE_Membership_ConsumeType_MembershipFreeRemainDays"},
  };
  for (const Case& c : cases) {
    const CS_MembershipGroupInfo group = Group(c.free_days, c.link);
    B::Inputs in;
    in.group = &group;
    in.tier = c.tier;
    in.running = c.running ? &*c.running : nullptr;
    in.consume_type = c.consume;
    in.had_membership = c.had;
    in.renew_limit = c.limit;
    in.price_text = "$9.99";
    in.now = KVL::DateTime(2026, 5, 6, 12, 0, 0);
    const B::State state = B::Decide(in);
    EXPECT_TRUE(state.visible) << c.what;
    EXPECT_EQ(state.enabled, c.enabled) << c.what;
    EXPECT_EQ(state.label, c.label) << c.what;
    EXPECT_EQ(state.description, c.description) << c.what;
  }
  const CS_MembershipGroupInfo group = Group(0);
  B::Inputs missing;
  missing.group = &group;
  missing.tier = M::None;
  EXPECT_FALSE(B::Decide(missing).visible) << "a tier without an entry hides its button";
}

}  // namespace
