#include "ui/UIPopupSkillCardContent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "ui/UI_CardSmall.h"
#include "ui/WidgetScene_test.h"
#include "ui/WidgetTables_test.h"

namespace {

class UIPopupSkillCardContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadStringTable({{"TBL_Card_Name_C101", "Flame Drake"}});
    tables_.Cards(R"(<Row IDN="101" ID="C101" ImageID="101" Grade="3"/>)");
    engine::GameObject& object = s_.screens.ui.Object("Cell", &s_.screens.ui.root().transform());
    cell_ = &object.AddComponent<UIPopupSkillCardContent>();
    cell_->m_CardParent = &s_.screens.ui.Object("CardParent", &object.transform());
    cell_->m_Block = &s_.screens.ui.Object("Block", &object.transform()).AddComponent<UISprite>();
    cell_->Init([this](int idn) { clicked_.push_back(idn); });
    ASSERT_NE(cell_->CardSmall(), nullptr);
  }

  // Card 101 of the card table.
  static const CardInfo* Card() { return CardInfoManager::Instance().GetInfoByIntKey(101); }

  engine::testing::Harness h_;
  widgets_testing::WidgetScene s_;
  widgets_testing::WidgetTables tables_;
  UIPopupSkillCardContent* cell_ = nullptr;
  std::vector<int> clicked_;
};

TEST_F(UIPopupSkillCardContentTest, TheCardSitsUnderItsParentAboveTheCellAndIgnoresClicksOfItsOwn) {
  cell_->Setup(Card(), false);
  UI_CardSmall* card = cell_->CardSmall();
  EXPECT_EQ(card->transform().parent(), &cell_->m_CardParent->transform());
  EXPECT_FALSE(card->m_Collider->enabled());
}

// Blocked or not decides only the veil; the click passes the shown card on, with the button sound.
TEST_F(UIPopupSkillCardContentTest, ASetUpCardShowsWithItsVeilAndAClickHandsItsIdnOn) {
  for (bool blocked : {true, false}) {
    SCOPED_TRACE(blocked);
    cell_->Setup(Card(), blocked);
    EXPECT_EQ(cell_->CardSmall()->CardIDN(), 101);
    EXPECT_EQ(cell_->m_Block->alpha(), blocked ? 1.0f : 0.0f);
  }
  cell_->OnClick();
  EXPECT_EQ(clicked_, std::vector<int>{101});
  EXPECT_EQ(s_.screens.sounds, std::vector<std::string>{"UI_Button_A"});
}

TEST_F(UIPopupSkillCardContentTest, AnEmptyCellHidesTheVeilAndAClickPlaysTheSoundOnly) {
  cell_->Setup(Card(), true);
  cell_->Setup(nullptr, true);
  EXPECT_EQ(cell_->CardSmall()->CardIDN(), 0);
  EXPECT_EQ(cell_->m_Block->alpha(), 0.0f);
  cell_->OnClick();
  EXPECT_TRUE(clicked_.empty());
  EXPECT_EQ(s_.screens.sounds, std::vector<std::string>{"UI_Button_A"});
}

TEST_F(UIPopupSkillCardContentTest, UnInitReturnsTheCardAndForgetsTheHandler) {
  engine::Ref<UI_CardSmall> card = cell_->CardSmall();
  cell_->Setup(Card(), false);
  cell_->UnInit();
  h_.Frames(1);
  EXPECT_FALSE(card);
  EXPECT_EQ(cell_->CardSmall(), nullptr);
  cell_->OnClick();
  EXPECT_TRUE(clicked_.empty());
}

}  // namespace
