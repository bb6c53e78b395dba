// The product detail: which cards a detail record names (by grade through the management filter,
// by idn, tags and rate-ups), the order and filter of the shown list, the rotating descriptions,
// and the order, direction and filters kept from one opening to the next.
#include "screens/gacha/POPUP_GachaProductDetail.h"

#include <gtest/gtest.h>

#include "data/CardInfo.h"
#include "screens/gacha/GachaScene_test.h"

namespace {

using gacha_testing::GachaScene;
using Tag = eGachaProductDetailFlagType;

// 201 grade 5 Tank Human and 202 grade 4 Support Fairy sold by the gem gacha; 203 grade 4 Dealer
// Devil, 204 grade 3 Tank Human, 205 grade 5 Dealer Fairy not.
constexpr const char* kCards = R"(<?xml version="1.0" encoding="utf-8"?>
<DataList version="1" data_id="TBL_Card" created_time="2026-12-01 00:00:00">
  <Row IDN="201" ID="A" ImageID="A" Grade="5" Type="Tank" Race="Human" ManageFilter="8"/>
  <Row IDN="202" ID="B" ImageID="B" Grade="4" Type="Support" Race="Fairy" ManageFilter="8"/>
  <Row IDN="203" ID="C" ImageID="C" Grade="4" Type="Dealer" Race="Devil"/>
  <Row IDN="204" ID="D" ImageID="D" Grade="3" Type="Tank" Race="Human" ManageFilter="8"/>
  <Row IDN="205" ID="E" ImageID="E" Grade="5" Type="Dealer" Race="Fairy"/>
</DataList>)";

// Against kCards this record yields 203 by idn, 202 by managed grade, 205 by its tag and 204 by
// its rate-up. 201 stays out although its grade and ManageFilter fit, because ignore_idn_list
// names it.
CS_GachaProductDetailData Detail() {
  CS_GachaProductDetailData detail;
  CS_GachaProductDetailRewardData grades;
  grades.reward_type = eREWARD_TYPE::CardGrade;
  grades.value_list = {4, 5};  // without a management filter: nothing
  CS_GachaProductDetailRewardData cards;
  cards.reward_type = eREWARD_TYPE::CardIDN;
  cards.value_list = {203, 999};  // 999 is no card
  detail.reward_list = std::vector<CS_GachaProductDetailRewardData>{grades, cards};
  CS_GachaProductDetailRewardManageData managed;
  managed.reward_type = eREWARD_TYPE::CardGrade;
  managed.value = 4;
  managed.manage_filter = eMANAGE_FILTER_FLAG::GemGacha;
  // A copy keeps the GemGacha filter and changes only the grade. Of the grade 5 cards, 201 is
  // ignored by idn and 205 has no ManageFilter, so this record adds nothing.
  CS_GachaProductDetailRewardManageData ignored = managed;
  ignored.value = 5;
  ignored.ignore_idn_list = std::vector<int32_t>{201};
  detail.managed_reward_list = std::vector<CS_GachaProductDetailRewardManageData>{managed, ignored};
  CS_GachaProductDetailFlagData hot;
  hot.flag = Tag::HOT;
  hot.value_list = {205};
  CS_GachaProductDetailFlagData fresh;
  fresh.flag = Tag::NEW;
  fresh.value_list = {202};
  detail.flag_list = std::vector<CS_GachaProductDetailFlagData>{hot, fresh};
  CS_GachaProductDetailRateUpData up;
  up.reward_type = eREWARD_TYPE::CardIDN;
  up.value = 204;
  up.up_value = 1.5f;
  // Also 1.5, but for grade 5 as a whole. The expected idns show the difference: the rate-up by
  // idn brings in the missing 204, while this one by grade does not bring in 201.
  CS_GachaProductDetailRateUpData byGrade = up;
  byGrade.reward_type = eREWARD_TYPE::CardGrade;
  byGrade.value = 5;
  detail.rate_up_list = std::vector<CS_GachaProductDetailRateUpData>{up, byGrade};
  return detail;
}

// Reads m_CardInfo without a null check, which relies on BuildEntries leaving out idns the card
// table does not know, such as 999.
std::vector<int> Idns(const std::vector<CardProductData>& list) {
  std::vector<int> idns;
  for (const CardProductData& entry : list) idns.push_back(entry.m_CardInfo->IDN);
  return idns;
}
std::vector<bool> Disabled(const std::vector<CardProductData>& list) {
  std::vector<bool> off;
  for (const CardProductData& entry : list) off.push_back(entry.m_IsDisable);
  return off;
}

class ProductDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    CardInfoManager::Instance().ImmediateLoad(kCards);
    // InformationMemory outlives both popup and test, so the order and filters set in one test
    // would otherwise change the list the next one opens with.
    POPUP_GachaProductDetail::InformationMemory() = {};
  }
  // Must stay declared before s_: members are built in declaration order, and s_ is built from h_.
  engine::testing::Harness h_;
  GachaScene s_{h_};
};

TEST_F(ProductDetailTest, TheDetailNamesEachCardOnceWithItsTagAndRateUp) {
  const std::vector<CardProductData> entries = POPUP_GachaProductDetail::BuildEntries(Detail());
  // Fatal on a mismatch, since the checks below index entries by position and a shorter list would
  // be read past its end.
  ASSERT_EQ(Idns(entries), (std::vector<int>{203, 202, 205, 204}));
  EXPECT_EQ(entries[1].m_CardTagType, Tag::NEW);
  EXPECT_EQ(entries[2].m_CardTagType, Tag::HOT) << "a tagged card no list named is added";
  EXPECT_FLOAT_EQ(entries[3].m_UpValue, 1.5f) << "a rated-up card no list named is added";
  EXPECT_FLOAT_EQ(entries[0].m_UpValue, 0.0f);
}

TEST_F(ProductDetailTest, TheShownListSortsTagsFirstAndPutsFilteredOutCardsLastDisabled) {
  const std::vector<CardProductData> entries = POPUP_GachaProductDetail::BuildEntries(Detail());
  using O = eCardListOrderBy;
  struct Row {
    O order;
    bool descending;
    int32_t grade, race, type;
    std::vector<int> idns;
    std::vector<bool> disabled;
  };
  // The tagged cards 202 (NEW) and 205 (HOT) lead in both directions, so turning the order round
  // moves only the untagged pair: grade 4 card 203 stands before grade 3 card 204 descending and
  // after it ascending. A filter applies the same rule inside each half: grade mask 8 enables 202
  // and 203, and among the disabled ones 205 precedes 204 for its tag.
  const Row rows[] = {
      {O::Grade, true, 255, 127, 31, {202, 205, 203, 204}, {false, false, false, false}},
      {O::Grade, false, 255, 127, 31, {202, 205, 204, 203}, {false, false, false, false}},
      {O::RaceType, true, 255, 127, 31, {202, 205, 203, 204}, {false, false, false, false}},
      {O::CardType, false, 255, 127, 31, {202, 205, 203, 204}, {false, false, false, false}},
      {O::Grade, true, 8, 127, 31, {202, 203, 205, 204}, {false, false, true, true}},  // grade 4
                                                                                       // only
      {O::Grade, true, 255, 1, 31, {204, 202, 205, 203}, {false, true, true, true}},  // humans only
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.order) * 10 + row.descending);
    const std::vector<CardProductData> shown = POPUP_GachaProductDetail::Arrange(
        entries, row.order, row.descending, row.grade, row.race, row.type);
    EXPECT_EQ(Idns(shown), row.idns);
    EXPECT_EQ(Disabled(shown), row.disabled);
  }
}

TEST_F(ProductDetailTest, DescriptionsTurnOnlyWithSeveralLinesAndALoopTimeAndTheChoicesAreKept) {
  CS_GachaProductDetailData detail = Detail();
  detail.description_list = std::vector<std::string>{"one", "two", "three"};
  detail.description_loop_time = 2;
  POPUP_GachaProductDetail::Open("Gacha", "", "", detail, nullptr);
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaProductDetail::kPopupName));
  auto* popup = s_.CurrentPopup<POPUP_GachaProductDetail>();
  EXPECT_EQ(popup->m_Description->text(), "one");
  EXPECT_FALSE(popup->m_ChanceTooltipButton->gameObject().activeSelf());
  // Just past the loop time of 2 seconds, so one turn has happened. The 4.1 seconds below bring
  // the total to 6.2, which makes three turns and wraps from the third line to the first.
  h_.Seconds(2.1f);
  EXPECT_EQ(popup->m_Description->text(), "two");
  h_.Seconds(4.1f);
  EXPECT_EQ(popup->m_Description->text(), "one") << "after the last line, the first";
  // These three calls change the open popup and must also reach InformationMemory, since the
  // second opening below is expected to start from them.
  popup->OnOrderChanged(static_cast<int>(eCardListOrderBy::RaceType));
  popup->OnDescendingClicked();
  popup->SetFilter(8, 127, 31);
  EXPECT_EQ(popup->m_FilterSprite->activeIndex(), 1);
  EXPECT_EQ(Idns(popup->Shown()), (std::vector<int>{202, 203, 205, 204}));
  s_.shell.objects.popups->CloseAll(false);
  ASSERT_TRUE(s_.RunUntilNoPopup());

  // Reopened with one line and no loop time: the kept order, direction and filter, no rotation.
  detail.description_list.reset();
  detail.description_loop_time = 0;
  POPUP_GachaProductDetail::Open("Gacha", "only line", "chances", detail, nullptr);
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaProductDetail::kPopupName));
  popup = s_.CurrentPopup<POPUP_GachaProductDetail>();
  const CPopupGachaInformationMemory& memory = POPUP_GachaProductDetail::InformationMemory();
  EXPECT_EQ(memory.CardListOrderBy, eCardListOrderBy::RaceType);
  EXPECT_FALSE(memory.IsDescending);
  EXPECT_EQ(memory.FilterGrade, 8);
  EXPECT_EQ(popup->m_DescendingIcon->activeIndex(), 1);
  EXPECT_EQ(popup->m_FilterSprite->activeIndex(), 1);
  EXPECT_TRUE(popup->m_ChanceTooltipButton->gameObject().activeSelf());
  EXPECT_EQ(Disabled(popup->Shown()), (std::vector<bool>{false, false, true, true}));
  // Waits longer than the earlier loop time, so a rotation still running from the first opening's
  // settings would show.
  h_.Seconds(3.0f);
  EXPECT_EQ(popup->m_Description->text(), "only line");
}

TEST_F(ProductDetailTest, ARecycledRowThatShowedACardWithoutRateUpPulsesForARatedUpCard) {
  POPUP_GachaProductDetail::Open("Gacha", "", "", Detail(), nullptr);
  ASSERT_TRUE(s_.RunUntilPopup(POPUP_GachaProductDetail::kPopupName));
  auto* popup = s_.CurrentPopup<POPUP_GachaProductDetail>();
  h_.Frames(3);
  // Finds a row by the card it shows now, not by its place. The returned pointer later tells
  // whether the same row object serves another card; it is null if no row shows the idn.
  const auto rowShowing = [&](int idn) -> UIPopupGachaProductDetailContent* {
    std::vector<UIPopupGachaProductDetailContent*> rows;
    popup->gameObject().GetComponentsInChildren(rows);
    for (UIPopupGachaProductDetailContent* row : rows) {
      if (row->CardIDN() == idn) return row;
    }
    return nullptr;
  };
  // Grade descending: 202, 205, 203, 204; ascending: 202, 205, 204, 203.
  UIPopupGachaProductDetailContent* row = rowShowing(203);
  ASSERT_NE(row, nullptr);
  // The animation has to start out inactive, as 203 has an up value of 0. Otherwise the later
  // checks could pass without the row ever being switched on.
  ASSERT_FALSE(row->m_RateUpAniWidgets.front()->gameObject().activeSelf());
  popup->OnDescendingClicked();
  h_.Frames(3);
  // Both cards stand fourth in their order, 203 descending and 204 ascending, so the fourth row
  // changes its card but not its place.
  ASSERT_EQ(rowShowing(204), row) << "the row is reused for the rated-up card";
  EXPECT_TRUE(row->m_RateUpSprite->gameObject().activeSelf());
  EXPECT_TRUE(row->m_RateUpAniWidgets.front()->gameObject().activeInHierarchy());
  EXPECT_EQ(row->m_RateUpAniText->text(), "1.5%");
  // Sampled after the switch and compared 0.2 seconds later: a label that is merely visible, with
  // its tween not started again, would keep its scale and fail.
  const float before = row->m_RateUpAniWidgets.front()->transform().localScale().x;
  h_.Seconds(0.2f);
  EXPECT_GT(row->m_RateUpAniWidgets.front()->transform().localScale().x, before)
      << "the label pulses";
}

}  // namespace
