// Equipment skills: the change costs by changes made, when a membership discount counts as used,
// and the popup's change mode: the changes made with the daily reset, the two cost items and the
// request.
#include "screens/inventory/POPUP_EquipmentSkill.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"

#include "data/SkillInfoManager.h"
#include "player/PlayerData.h"

#include "base/TolvTime.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/PopupManager.h"

namespace {

// Checks the skill change from its cost rules up to the request the popup sends. The plain tests
// pass hand-built lists to static helpers; the fixture tests load a sword and three skills, give
// the player one piece whose slot 1 was changed once, and open the popup on it. The age of that
// change and the config's reset flag decide whether it still counts, and so which price is shown.
// The last tests close this popup and reach the same slot through the equipment popup's skill tab.
CS_RewardData Gold(int32_t count) {
  return CS_RewardData::Make(eREWARD_TYPE::Gold, 0, count);
}
CS_RewardData Gem(int32_t count) {
  return CS_RewardData::Make(eREWARD_TYPE::Gem, 0, count);
}

TEST(EquipmentSkillCost, AChangeCostsTheAmountForTwoPlaysAfterTheChangesMade) {
  CS_PriorityRequireItemData entry;
  entry.reward_type = eREWARD_TYPE::Gold;
  entry.reward_count = 100;
  CS_PriorityRequireItemCountData second;
  second.play_count = 2;
  second.require_count = 150;
  CS_PriorityRequireItemCountData third;
  third.play_count = 3;
  third.require_count = 200;
  // The list starts at play count 2, because the amount for the first play is the entry's own
  // reward_count of 100. No change made looks up 2 and gives 150; one change looks up 3 and gives
  // 200.
  entry.count_list = std::vector<CS_PriorityRequireItemCountData>{second, third};
  EXPECT_EQ(POPUP_EquipmentSkill::ChangeCost({entry}, 0)[0].reward_count, 150)
      << "no change made yet: play count 2";
  EXPECT_EQ(POPUP_EquipmentSkill::ChangeCost({entry}, 1)[0].reward_count, 200);
  // Nine changes are past the end of the list, so the last amount, 200, holds; it does not drop
  // back to 100.
  EXPECT_EQ(POPUP_EquipmentSkill::ChangeCost({entry}, 9)[0].reward_count, 200);
  EXPECT_TRUE(POPUP_EquipmentSkill::ChangeCost({}, 0).empty());
}

TEST(EquipmentSkillCost, ADiscountCountsAsUsedWheneverThePaidListDiffersFromTheFullOne) {
  using L = std::optional<std::vector<CS_RewardData>>;
  // The lists are optional because a missing discounted list and an empty one are separate cases.
  struct Case {
    const char* what;
    L original;
    L discounted;
    bool applied;
  };
  const Case cases[] = {
      {"no discounted list", L{{Gold(100)}}, std::nullopt, false},
      {"every entry lower", L{{Gold(100)}}, L{{Gold(80)}}, true},
      {"one entry shared, one lower", L{{Gold(100), Gem(5)}}, L{{Gold(80), Gem(5)}}, true},
      {"nothing changed", L{{Gold(100), Gem(5)}}, L{{Gold(100), Gem(5)}}, false},
      {"an empty full cost", L{std::vector<CS_RewardData>{}}, L{std::vector<CS_RewardData>{}},
       false},
  };
  // One differing entry is enough: 100 gold and 5 gems against 80 gold and 5 gems counts as
  // discounted though the gems match. Two empty lists are equal, so they do not.
  for (const Case& c : cases) {
    EXPECT_EQ(UIEquipSkillCostItem::IsApliedDiscount(c.original, c.discounted), c.applied)
        << c.what;
  }
}

// A sword whose slot 1 changes for 100 gold (A) or 3 gems (B), rising by the changes made.
constexpr const char* kRows =
    R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="3" Skill_NeedEnchant_1="0" Skill_GroupIDN_1="7" )"
    R"(Skill_OpenCost_1_1="Gold;0;100" Skill_ChangeCostA_1_1="Gold;0;100,150,200" Skill_ChangeCostB_1_1="Gem;0;3,4,5"/>)";

class SkillPopupTest : public ::testing::Test {
 protected:
  // The caller picks the config, the time of the slot's one earlier change and, if needed, another
  // equipment row; everything else is the same for each test. Row 10 of the table is the one the
  // piece and OpenPopup name.
  void Open(CS_EquipmentConfig config, KVL::DateTime changed, const char* rows = kRows) {
    ASSERT_TRUE(s_.Start());
    LoadTable<EquipmentInfoManager>(rows);
    inventory_testing::InventoryScene::Login({}, {});
    inventory_testing::SetEquipmentConfig(config);
    CS_EquipmentExpandData piece = inventory_testing::Piece(-3, 10, 1);
    CS_EquipmentSkillData skill;
    skill.slot_idx = 1;
    skill.skill_idn = 1101;
    CS_EquipmentSkillChagnedData data;
    // One change is on record. Whether the popup counts it depends on changed_time and on the
    // config's reset flag.
    data.changed_count = 1;
    data.changed_time = changed;
    skill.changed_data = data;
    piece.equip_skill_list = std::vector<CS_EquipmentSkillData>{skill};
    inventory_testing::HoldEquipment({}, {piece});
    inventory_testing::CaptureEquipmentRequests(s_);
    LoadTable<SkillInfoManager>(
        R"(<Row IDN="1101" ID="SK_A" Type="Passive"/><Row IDN="1102" ID="SK_B" Type="Active"/>)"
        R"(<Row IDN="1103" ID="SK_C" Type="Passive"/>)");
    // Group 7 is the one the sword's row names for slot 1. The idns are deliberately out of order
    // and 9999 has no row above, so a test can tell the server's order from a sorted one and see
    // unknown skills dropped.
    PlayerData::Instance().UpdateSkillGroup(7, {1102, 9999, 1103, 1101});
    if (english_) LoadEnglishStringTable();  // the scene empties it again
    // The piece is looked up by the idn -3 under which HoldEquipment stored it.
    POPUP_EquipmentSkill::OpenPopup(0, 10, 1, PlayerEquipData::Instance().FindExpandEquipData(-3),
                                    nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    popup_ = dynamic_cast<POPUP_EquipmentSkill*>(PopupManager::Instance()->CurrentPopup());
    ASSERT_NE(popup_, nullptr);
  }
  engine::testing::Harness h_;
  inventory_testing::InventoryScene s_{h_};
  POPUP_EquipmentSkill* popup_ = nullptr;
  bool english_ = false;  // the shown texts are the player's
};

TEST_F(SkillPopupTest, TheDailyResetForgetsAChangeOfAnEarlierDay) {
  CS_EquipmentConfig config = inventory_testing::EquipmentConfig();
  // With this flag yesterday's change is forgotten, so the count goes from 1 to 0 and the gold
  // price from 200 to 150, the second of 100,150,200.
  config.config_flag = eEquipmentConfigHasFlag::EquipSkillChangeDailyReset;
  Open(config, TolvTime::REAL_TIME().AddDays(-1));
  EXPECT_TRUE(popup_->IsChange());
  EXPECT_EQ(popup_->ChangesMade(), 0);
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Costs/Cost_1/Count_1"), "150");
  const std::string gems =
      s_.Label("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Costs/Cost_2/Count_1");
  // The number is wrapped in a colour tag, so the test searches for the tag's closing bracket
  // followed by 4 instead of comparing the whole text. Zero changes select the second of 3,4,5.
  EXPECT_NE(gems.find("]4["), std::string::npos) << gems << ": 4 gems, coloured short (none held)";
}

TEST_F(SkillPopupTest, TheChangeShowsTheCurrentSkillAndTheGroupsCandidatesAsSkillIcons) {
  english_ = true;
  Open(inventory_testing::EquipmentConfig(), TolvTime::REAL_TIME().AddDays(-3));
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Btn_Apply/Text"), "Apply");
  // The string data is a shared instance; the English table is dropped once the label that needs
  // it has been read.
  KVL::ClientStringData::ClearInstance();
  ASSERT_NE(popup_->ActivedSkill(), nullptr) << "the current skill as an icon";
  ASSERT_NE(popup_->ActivedSkill()->Skill(), nullptr);
  EXPECT_EQ(popup_->ActivedSkill()->Skill()->IDN, 1101);
  EXPECT_EQ(popup_->CurrentScroll(), popup_->m_ChangeSkillScroll.get());
  EXPECT_FALSE(popup_->m_ActiveSkillWidget->gameObject().activeSelf());
  h_.Frames(2);
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i) {
    auto* item = h_.Find<UIEquipSkillItem>(
        "UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Change/Skills/Skill_" + std::to_string(i));
    ASSERT_NE(item, nullptr) << i;
    ASSERT_NE(item->Skill(), nullptr);
    // A missing skill is noted as 0, so it shows up as a mismatch in the list below instead of a
    // null dereference.
    shown.push_back(item->Skill()->Skill() != nullptr ? item->Skill()->Skill()->IDN : 0);
  }
  // Items are numbered without a gap: 9999 is skipped and 1103 takes Skill_1. The current skill
  // 1101 stays among the candidates.
  EXPECT_EQ(shown, (std::vector<int>{1102, 1103, 1101}))
      << "the server's order, the unknown idn left out";
  EXPECT_EQ(popup_->m_Costs[1]->m_TitleDisabler->alpha(), 1.0f)
      << "the unchosen cost's title is greyed";
  EXPECT_TRUE(popup_->m_Costs[0]->m_Costs[0]->gameObject().activeSelf())
      << "the cost as a reward icon";
}

TEST_F(SkillPopupTest, WithoutTheResetTheChangesCountAndTheChosenCostIsSent) {
  Open(inventory_testing::EquipmentConfig(), TolvTime::REAL_TIME().AddDays(-3));
  EXPECT_EQ(popup_->ChangesMade(), 1);
  // The old change still counts without the reset flag: one change made looks up play count 3,
  // which costs 200.
  EXPECT_EQ(s_.Label("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Costs/Cost_1/Count_1"), "200");
  // Choosing the second cost and then the first again shows that the choice is exclusive and that
  // the last tap decides what is sent.
  h_.Tap("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Costs/Cost_2");
  EXPECT_TRUE(popup_->m_Costs[1]->IsSelected());
  EXPECT_FALSE(popup_->m_Costs[0]->IsSelected());
  h_.Tap("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Costs/Cost_1");
  h_.Tap("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Btn_Apply");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.shell.Answer(2, 1);
  h_.Frames(5);
  const auto sent = s_.Sent("C2G_EquipmentSkillActive");
  ASSERT_EQ(sent.size(), 1u) << "200 gold of 15,200";
  const auto& request = sent[0]->As<C2G_EquipmentSkillActive>();
  EXPECT_TRUE(request.is_change);
  EXPECT_EQ(request.expand_idn, -3);
  EXPECT_EQ(request.skill_slot_idx, 1);
  // Costs count from 0 while slots count from 1: Cost_1 is sent as 0, the sword's first slot as 1.
  EXPECT_EQ(request.selected_cost_idx, 0);
  EXPECT_FALSE(request.use_membership) << "no membership grants the discount";
}

}  // namespace

namespace {

TEST_F(SkillPopupTest, TheSkillTabShowsEachSlotsSkillAsAnIconAndTheTabsSwapTheBodies) {
  Open(inventory_testing::EquipmentConfig(), TolvTime::REAL_TIME().AddDays(-3));
  s_.TapClosing("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Btn_Close");
  // Waiting until no popup is left makes sure the next one found is the equipment popup and not
  // the skill popup still closing.
  ASSERT_TRUE(h_.RunUntil([&] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60,
                          "closed"));
  POPUP_Equipment::OpenPopupInInventory(10, -3, nullptr, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  const std::string panel = "UIRoot/PopupRoot/POPUP_Equipment/Frame/Target/";
  auto* skills = h_.Find<UIPopupEquipmentSkill>(panel + "Skill");
  auto* info = h_.Find<UIPopupEquipmentInformation>(panel + "Information");
  ASSERT_NE(skills, nullptr);
  // The information tab is marked as the default in the template, so its body shows before any
  // tap.
  EXPECT_TRUE(info->IsShow());
  EXPECT_FALSE(skills->IsShow());
  h_.Tap(panel + "Tabs/1_Skill");
  EXPECT_TRUE(skills->IsShow());
  EXPECT_FALSE(info->IsShow()) << "one body at a time";
  UI_Skill* icon = skills->m_Skill_1->Skill();
  ASSERT_NE(icon, nullptr) << "the slot's skill as an icon";
  ASSERT_NE(icon->Skill(), nullptr);
  EXPECT_EQ(icon->Skill()->IDN, 1101);
  EXPECT_EQ(skills->m_Skill_1->m_ChangeBtnSprite->activeIndex(), 1)
      << "a filled slot offers the change";
  EXPECT_FALSE(skills->m_Skill_2->m_Root->gameObject().activeSelf())
      << "the sword has one skill row";
  h_.Tap(panel + "Tabs/0_Information");
  EXPECT_TRUE(info->IsShow());
  EXPECT_FALSE(skills->IsShow());
}

// A piece whose upgrade fell short of its slot's enchant shows the slot unavailable; a tap on it
// opens nothing, even with a skill in the slot.
TEST_F(SkillPopupTest, ASlotBelowItsEnchantTakesNoTapEvenWithASkill) {
  // The row asks for enchant 3 while Open gives the piece upgrade 1, so the slot stays unavailable
  // although it holds skill 1101.
  constexpr const char* kHighSlot =
      R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="3" Skill_NeedEnchant_1="3" Skill_GroupIDN_1="7" )"
      R"(Skill_OpenCost_1_1="Gold;0;100" Skill_ChangeCostA_1_1="Gold;0;100,150,200"/>)";
  Open(inventory_testing::EquipmentConfig(), TolvTime::REAL_TIME().AddDays(-3), kHighSlot);
  s_.TapClosing("UIRoot/PopupRoot/POPUP_EquipmentSkill/Frame/Btn_Close");
  ASSERT_TRUE(h_.RunUntil([&] { return PopupManager::Instance()->CurrentPopup() == nullptr; }, 60,
                          "closed"));
  POPUP_Equipment::OpenPopupInInventory(10, -3, nullptr, nullptr);
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  // Kept to compare later: the same popup must still be in front after the call.
  PopupBase* equipment = PopupManager::Instance()->CurrentPopup();
  const std::string panel = "UIRoot/PopupRoot/POPUP_Equipment/Frame/Target/";
  h_.Tap(panel + "Tabs/1_Skill");
  auto* skills = h_.Find<UIPopupEquipmentSkill>(panel + "Skill");
  ASSERT_NE(skills, nullptr);
  ASSERT_NE(skills->m_Skill_1->m_UnabailableFrame, nullptr);
  EXPECT_EQ(skills->m_Skill_1->m_UnabailableFrame->alpha(), 1.0f) << "upgrade 1 of 3";
  // The handler is called directly, so the result rests on its own check and not on whether
  // something covers the button.
  skills->OnSkill_1_Clicked();
  // A popup may need some frames to appear; comparing at once could pass too early.
  h_.Frames(30);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), equipment) << "no skill popup";
  // The handler also has to stop before it asks the server for the slot's skill group.
  EXPECT_TRUE(s_.Sent("C2G_SkillGroupListGet").empty());
}

}  // namespace
