// The extraction card list popups: the regrouping by card grade with its buttons and arrows, and
// the refreshing list's countdown, which asks for a new list once when it is due and never by
// itself without a refresh period.
#include "screens/growth/POPUP_CardPieceExtractionAuto.h"

#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "screens/growth/GrowthScene_test.h"

namespace {

using growth_testing::GrowthScene;

CS_CardPieceExtractionGuaranteeInfo Entry(int grade, std::vector<int32_t> cards) {
  CS_CardPieceExtractionGuaranteeInfo entry;
  entry.grade = grade;
  entry.need_value = 50;
  entry.card_piece_idn = std::move(cards);
  return entry;
}

class ExtractionListTest : public ::testing::Test {
 protected:
  void Start(int maintain_hour) {
    ASSERT_TRUE(s_.Start());
    GrowthScene::Login({}, {}, 1000, [maintain_hour](G2C_AccountLoginAck& login) {
      login.cardpiece_extraction_config.cpextraction_maintain_hour = maintain_hour;
      login.cardpiece_extraction_config.cpextraction_ui_version = 3;
      login.cardpiece_extraction_config.cpextraction_max_create_grade = 5;
    });
    // Cards of grades 3 (301, 302) and 4 (305); 302 is named twice; 999 is unknown.
    PlayerCardData::Instance().UpdateCardExtractionList(TolvTime::REAL_TIME().AddHours(-2), 0,
                                                        std::vector{Entry(3, {301, 302, 999}), Entry(4, {305, 302})});
  }
  template <class P>
  P* Open() {
    P::OpenPopup(nullptr);
    EXPECT_TRUE(s_.shell.RunUntilPopup(60));
    return h_.Find<P>(std::string("**/") + P::kPopupName);
  }

  engine::testing::Harness h_;
  GrowthScene s_{h_};
};

TEST_F(ExtractionListTest, CardsAreRegroupedByTheirOwnGradeAndTheArrowsWrap) {
  Start(24);
  auto* popup = Open<POPUP_CardPieceExtractionList>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->MaxGrade(), 4);
  EXPECT_EQ(popup->CurrentGrade(), 4);
  EXPECT_EQ(popup->ShownCards(), (std::vector<int32_t>{305}));
  popup->OnGradeButtonClicked(3);
  EXPECT_EQ(popup->ShownCards(), (std::vector<int32_t>{301, 302, 302})) << "a card named twice shows twice";
  popup->OnGradeButtonClicked(2);
  EXPECT_TRUE(popup->ShownCards().empty());
  popup->OnGradeButtonClicked(1);
  popup->OnRightClicked();
  EXPECT_EQ(popup->CurrentGrade(), 4) << "right from grade 1 goes to the highest";
  popup->OnLeftClicked();
  EXPECT_EQ(popup->CurrentGrade(), 1) << "left from the highest goes to grade 1";
}

TEST_F(ExtractionListTest, ADueListIsAskedForOnceAndItsAnswerRestartsTheCountdown) {
  Start(1);
  auto* popup = Open<POPUP_CardPieceExtractionAuto>();
  ASSERT_NE(popup, nullptr);
  h_.Seconds(3.0f);
  ASSERT_EQ(s_.Sent("C2G_CardPieceExtractionGuarantee").size(), 1u);
  EXPECT_FALSE(popup->Ticking());
  G2C_CardPieceExtractionGuaranteeAck ack;
  ack.refresh_time = TolvTime::REAL_TIME();
  ack.cardpiece_extraction_guarantee_list = std::vector{Entry(3, {303})};
  s_.Answer<G2C_CardPieceExtractionGuaranteeAck>("C2G_CardPieceExtractionGuarantee", ack, [](G2C_CardPieceExtractionGuaranteeAck& a) {
    PlayerCardData::Instance().UpdateCardExtractionList(a.refresh_time, a.refresh_count, a.cardpiece_extraction_guarantee_list);
  });
  h_.Seconds(3.0f);
  EXPECT_TRUE(popup->Ticking());
  EXPECT_EQ(s_.Sent("C2G_CardPieceExtractionGuarantee").size(), 1u) << "the new list is not due";
  EXPECT_EQ(popup->MaxGrade(), 3);
  EXPECT_EQ(popup->CurrentGrade(), 4) << "the player's grade is kept across reloads";
  popup->OnGradeButtonClicked(3);
  EXPECT_EQ(popup->ShownCards(), (std::vector<int32_t>{303}));
}

TEST_F(ExtractionListTest, WithoutARefreshPeriodTheListIsNeverAskedForByItself) {
  Start(0);
  auto* popup = Open<POPUP_CardPieceExtractionAuto>();
  ASSERT_NE(popup, nullptr);
  h_.Seconds(4.0f);
  EXPECT_TRUE(s_.Sent("C2G_CardPieceExtractionGuarantee").empty());
}

}  // namespace
