// The reward list: a source already fetched in this run sends nothing, new sources go out in one
// request; several sources merge into one row per reward with the min-max switch; the rows sort by
// order, grade and kind; each row says a fixed or a random count.
#include "screens/gacha/POPUP_GachaRewardList.h"

#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"
#include "screens/gacha/GachaScene_test.h"

namespace {

using gacha_testing::GachaScene;
using R = eREWARD_TYPE;

// Builds a reward entry from the fields the tests compare. The order defaults to 0, so an entry
// given order 1 must land behind every entry that leaves it out.
CS_ServerRewardData Entry(R type, int32_t value, int32_t min, int32_t max, uint8_t order = 0) {
  CS_ServerRewardData entry;
  entry.reward_type = type;
  entry.reward_value = value;
  entry.reward_count_min = min;
  entry.reward_count_max = max;
  entry.order = order;
  return entry;
}

// Turns a list into one string per entry, "type:value min-max", with the type as its enum number:
// Entry(R::Gold, 0, 100, 100) becomes "9:0 100-100". The order field is left out of the string, so
// a test sees sorting by the position of the rows alone.
std::vector<std::string> Rows(const std::vector<CS_ServerRewardData>& list) {
  std::vector<std::string> rows;
  for (const CS_ServerRewardData& e : list) {
    rows.push_back(std::to_string(static_cast<int>(e.reward_type)) + ":" +
                   std::to_string(e.reward_value) + " " + std::to_string(e.reward_count_min) + "-" +
                   std::to_string(e.reward_count_max));
  }
  return rows;
}

// Each test gets a fresh scene that is started and logged in. A failed ASSERT in SetUp keeps the
// test body from running at all.
class RewardListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    GachaScene::Login(0);
  }
  // Must stay above s_, which is built from it: members are constructed in the order of
  // declaration and destroyed in reverse, so the scene goes before the harness.
  engine::testing::Harness h_;
  GachaScene s_{h_};
};

TEST_F(RewardListTest, OnlySourcesNotFetchedInThisRunAreAskedForAndCachedOnesComeFirst) {
  // Seeds the cache for one of the two sources, so that just the gift box is left to ask the
  // server for.
  PlayerData::Instance().UpdateServerReward(
      R::GachaIDN, 70, std::vector<CS_ServerRewardData>{Entry(R::Gold, 0, 100, 100)});
  POPUP_GachaRewardList::OpenPopupList(
      {PopupGachaRewardItem(R::GachaIDN, 70), PopupGachaRewardItem(R::GiftBox, 5)}, "Box", false,
      nullptr, "");
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaRewardList::kPopupName));
  ASSERT_EQ(s_.Sent("C2G_ServerRewardListGet").size(), 1u);
  const auto& asked = *s_.Sent("C2G_ServerRewardListGet")
                           .back()
                           ->As<C2G_ServerRewardListGet>()
                           .reward_value_data_list;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].reward_type, R::GiftBox);
  EXPECT_EQ(asked[0].reward_value, 5);
  EXPECT_TRUE(GachaScene::InputLocked());

  // The answer is built by hand, and its list goes into the player model before the popup hears of
  // the answer, so the list is in the cache by the time the popup handles it.
  G2C_ServerRewardListGetAck ack;
  CS_ServerRewardDataInfo info;
  info.reward_type = R::GiftBox;
  info.reward_value = 5;
  info.reward_list = std::vector<CS_ServerRewardData>{Entry(R::Gem, 0, 1, 3)};
  ack.reward_data_info_list = std::vector<CS_ServerRewardDataInfo>{info};
  PlayerData::Instance().UpdateServerReward(info.reward_type, info.reward_value, info.reward_list);
  s_.Answer("C2G_ServerRewardListGet", ack);
  auto* popup = s_.CurrentPopup<POPUP_GachaRewardList>();
  EXPECT_FALSE(GachaScene::InputLocked());
  EXPECT_EQ(Rows(popup->Shown()), (std::vector<std::string>{"9:0 100-100", "10:0 1-3"}));
  // The first popup must be gone before the second opening, or RunUntilPopup could be satisfied by
  // the old one.
  s_.shell.objects.popups->CloseAll(false);
  ASSERT_TRUE(s_.RunUntilNoPopup());

  POPUP_GachaRewardList::OpenPopupList(
      {PopupGachaRewardItem(R::GachaIDN, 70), PopupGachaRewardItem(R::GiftBox, 5)}, "Box", false,
      nullptr, "");
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaRewardList::kPopupName));
  // The count covers the whole test, so 1 here is still the request of the first opening and the
  // second one added none.
  EXPECT_EQ(s_.Sent("C2G_ServerRewardListGet").size(), 1u) << "both cached now";
  EXPECT_EQ(s_.CurrentPopup<POPUP_GachaRewardList>()->Shown().size(), 2u);
}

TEST_F(RewardListTest, MinMaxMergesTheSameRewardIntoItsWidestRangeAndRowsSortByOrderGradeAndKind) {
  // Two of the entries are cards named by id alone, so the card table is loaded before the sort
  // needs to rank them.
  CardInfoManager::Instance().ImmediateLoad(gacha_testing::kCards);
  const std::vector<CS_ServerRewardData> entries = {
      Entry(R::Gold, 0, 100, 200), Entry(R::CardIDN, 103, 1, 1),   Entry(R::CardGrade, 4, 1, 1),
      Entry(R::Gold, 0, 50, 150),  Entry(R::GachaIDN, 9, 1, 1, 1), Entry(R::CardIDN, 101, 1, 1),
  };
  // The two gold entries 100-200 and 50-150 become one row with the lower minimum and the higher
  // maximum, 50-200. The gacha entry is the one with order 1 and so comes last, whatever its grade
  // or kind.
  EXPECT_EQ(
      Rows(POPUP_GachaRewardList::MergeAndSort(entries, true)),
      (std::vector<std::string>{"6:101 1-1", "5:4 1-1", "6:103 1-1", "9:0 50-200", "7:9 1-1"}));
  // Without the switch both gold rows stay. They tie on order, grade and kind, so the stable sort
  // keeps them as they came in, 100-200 before 50-150.
  EXPECT_EQ(Rows(POPUP_GachaRewardList::MergeAndSort(entries, false)),
            (std::vector<std::string>{"6:101 1-1", "5:4 1-1", "6:103 1-1", "9:0 100-200",
                                      "9:0 50-150", "7:9 1-1"}));
}

TEST_F(RewardListTest, RowsTellAFixedOrARandomCountAndAGiftBoxIsOpenable) {
  // The key ends in Fix when minimum and maximum are equal and in Random when they differ. {0}
  // takes the name, {1} the count or minimum, {2} the maximum.
  LoadStringTable({{"POPUP_GachaRewardList_Gold_Fix", "{0} x{1}"},
                   {"POPUP_GachaRewardList_Gold_Random", "{0} x{1}~{2}"},
                   {"POPUP_GachaRewardList_PointColor", "FFCC00"}});
  // rfind with position 0 can match at the very start and nowhere else, so this checks that the
  // colour code is a prefix.
  EXPECT_EQ(UIPopupGachaRewardListContent::Text(Entry(R::Gold, 0, 5, 5)).rfind("[FFCC00]", 0), 0u);
  EXPECT_NE(UIPopupGachaRewardListContent::Text(Entry(R::Gold, 0, 5, 5)).find(" x5[-]"),
            std::string::npos);
  EXPECT_NE(UIPopupGachaRewardListContent::Text(Entry(R::Gold, 0, 5, 9)).find(" x5~9[-]"),
            std::string::npos);
  // The table has no string for this kind: the key itself is shown, between empty colour brackets.
  EXPECT_EQ(UIPopupGachaRewardListContent::Text(Entry(R::None, 0, 1, 1)),
            "[]POPUP_GachaRewardList_None_Fix[-]");

  // With the list cached the popup opens without a server answer, which the last check confirms by
  // finding no request.
  PlayerData::Instance().UpdateServerReward(
      R::GiftBox, 3, std::vector<CS_ServerRewardData>{Entry(R::Gold, 0, 1, 1)});
  POPUP_GachaRewardList::OpenPopup(R::GiftBox, 3, "Gift", nullptr, "");
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaRewardList::kPopupName));
  EXPECT_EQ(s_.CurrentPopup<POPUP_GachaRewardList>()->m_Description->text(),
            "POPUP_GachaRewardList_DescriptionOpenable");
  EXPECT_TRUE(s_.Sent("C2G_ServerRewardListGet").empty());
}

TEST_F(RewardListTest, EveryKindOfRewardReadsAsItsNameAndCount) {
  ScopedEnglishStringTable english;
  // Equal bounds must read as one count, as 30 and 30 give "x30", and different ones as a range,
  // as 5 and 10 give "x5~10".
  const std::vector<CS_ServerRewardData> rewards = {
      Entry(R::SP, 0, 30, 30), Entry(R::BlueGem, 0, 5, 10), Entry(R::Ether, 0, 2, 2),
      Entry(R::MileagePoint, 1, 1, 1), Entry(R::SweepTicket, 0, 1, 3)};
  PlayerData::Instance().UpdateServerReward(R::GachaIDN, 4, rewards);
  POPUP_GachaRewardList::OpenPopup(R::GachaIDN, 4, "Mix", nullptr, "");
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaRewardList::kPopupName));
  h_.Frames(2);
  std::vector<std::string> shown;
  for (DP2ListItemBase* row : s_.CurrentPopup<POPUP_GachaRewardList>()->m_List->GetList()) {
    // Rows with a negative index stand for no entry of the list and would add stray texts to the
    // comparison.
    if (row->Index() < 0) continue;
    if (auto* content = row->ItemComponent<UIPopupGachaRewardListContent>())
      shown.push_back(content->m_Text->text());
  }
  // Each row in the point colour; the reward name carries its own colour.
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "[FFE08A][FFE08A]Stamina[-] x30[-]",
                       "[FFE08A][FFE08A]Blue gems[-] x5~10[-]",
                       "[FFE08A][FFE08A]Ether[-] x2[-]",
                       "[FFE08A][FFE08A]Mileage[-] x1[-]",
                       "[FFE08A][FFE08A]Sweep tickets[-] x1~3[-]",
                   }));
}

}  // namespace
