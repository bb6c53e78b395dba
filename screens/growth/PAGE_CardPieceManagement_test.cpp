// The card piece page against the real models: the slot rules (change cover, a new count in place,
// the exchange of two slots), the extraction request and its answers, and the summon list.
#include "screens/growth/PAGE_CardPieceManagement.h"

#include <gtest/gtest.h>

#include "screens/growth/GrowthScene_test.h"
#include "screens/growth/POPUP_CardMake.h"

namespace {

using growth_testing::GrowthScene;
using Slots = std::vector<std::pair<int32_t, int32_t>>;

CS_CardPieceExtractionGuaranteeInfo Guarantee(int grade, int need, int fee) {
  CS_CardPieceExtractionGuaranteeInfo entry;
  entry.grade = grade;
  entry.need_value = need;
  entry.fee_type = ePOINT_TYPE::Gold;
  entry.fee = fee;
  entry.card_piece_idn = {301};
  return entry;
}

class CardPieceManagementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PAGE_CardPieceManagement::PageCardPieceMemory() = {};
    // 301 is owned with pieces; 302..306 are held as pieces only. 304 (cost 5) can be summoned,
    // 305 is barred from summoning, 303 lacks pieces.
    GrowthScene::Login({GrowthScene::Card(301, 12)},
                       {GrowthScene::Piece(302, 40), GrowthScene::Piece(303, 29), GrowthScene::Piece(304, 5),
                        GrowthScene::Piece(305, 40), GrowthScene::Piece(306, 3)},
                       1000, [](G2C_AccountLoginAck& login) {
                         login.cardpiece_extraction_config.cpextraction_max_create_grade = 5;
                         login.cardpiece_extraction_config.cpextraction_ui_version = 1;
                       });
    PlayerCardData::Instance().UpdateCardExtractionList(KVL::DateTime::MinValue(), 0,
                                                        std::vector{Guarantee(3, 50, 300), Guarantee(4, 120, 5000)});
    ASSERT_TRUE(s_.Load("PAGE_CardPieceManagement"));
    page_ = h_.Find<PAGE_CardPieceManagement>("**/PAGE_CardPieceManagement");
    ASSERT_NE(page_, nullptr);
  }
  Slots SlotsNow() const {
    Slots slots;
    for (const CS_CardPieceShortData& e : page_->MaterialDataList()) slots.emplace_back(e.card_idn, e.piece_count);
    return slots;
  }

  engine::testing::Harness h_;
  GrowthScene s_{h_};
  PAGE_CardPieceManagement* page_ = nullptr;
};

TEST_F(CardPieceManagementTest, AFullRowAsksWhichSlotToReplaceAndANewCountStaysInItsSlot) {
  for (int32_t card : {301, 302, 303, 304, 305}) page_->PushSlot(card, 2, -1, true);
  page_->PushSlot(306, 3, -1, true);
  EXPECT_EQ(SlotsNow(), (Slots{{301, 2}, {302, 2}, {303, 2}, {304, 2}, {305, 2}})) << "waits for the choice";
  page_->CardPieceChangeFromDeckChangePanel(2);
  EXPECT_EQ(SlotsNow(), (Slots{{301, 2}, {306, 3}, {303, 2}, {304, 2}, {305, 2}}));
  page_->PushSlot(303, 7, page_->FindCardPieceSlotIDX(303), true);
  EXPECT_EQ(SlotsNow()[2], (std::pair<int32_t, int32_t>{303, 7}));
  page_->ShiftCardPieceSlot(301, 2);
  EXPECT_EQ(SlotsNow()[0], (std::pair<int32_t, int32_t>{303, 7}));
  EXPECT_EQ(SlotsNow()[2], (std::pair<int32_t, int32_t>{301, 2}));
  page_->PushSlot(302, 99, 4, true);
  EXPECT_EQ(SlotsNow()[4], (std::pair<int32_t, int32_t>{302, 40})) << "lowered to what is held";
}

TEST_F(CardPieceManagementTest, TooLittleValueIsRefusedBeforeAnyRequest) {
  page_->PushSlot(302, 4, -1, true);  // 40 of the 50 the lowest guarantee needs
  page_->RunExtraction();
  EXPECT_TRUE(s_.Sent("C2G_CardPieceExtraction").empty());
  EXPECT_EQ(s_.Toast(), "PAGE_CardPieceManagement_ErrPieceCount");
}

TEST_F(CardPieceManagementTest, TheExtractionSendsTheFilledSlotsAndItsAnswerEmptiesThemOnlyOnSuccess) {
  page_->PushSlot(302, 6, 1, true);
  page_->PushSlot(303, 5, 3, true);  // 60 + 50: guarantee grade 3, fee 300 of the 1000 gold
  EXPECT_EQ(page_->m_Gauge->CurrentGrade(), 0) << "the gauge counts up";
  h_.Tap("**/Left/Btn_Extraction");
  auto sent = s_.Sent("C2G_CardPieceExtraction");
  ASSERT_EQ(sent.size(), 1u);
  const auto& pieces = sent[0]->As<C2G_CardPieceExtraction>().piece_extraction;
  ASSERT_EQ(pieces.size(), 2u) << "the filled slots in slot order";
  EXPECT_EQ(pieces[0].card_idn, 302);
  EXPECT_EQ(pieces[1].card_idn, 303);

  G2C_CardPieceExtractionAck refused;
  refused.is_success = false;
  s_.Answer<G2C_CardPieceExtractionAck>("C2G_CardPieceExtraction", refused, nullptr);
  EXPECT_FALSE(GrowthScene::InputLocked());
  EXPECT_EQ(s_.Toast(), "PAGE_CardPieceManagement_ErrPieceCount");
  EXPECT_EQ(page_->GetExtractionCount(302), 6) << "a refusal keeps the slots";

  page_->RunExtraction();
  G2C_CardPieceExtractionAck done;
  done.is_success = true;
  done.update_piece_list = std::vector<CS_CardPieceShortData>{GrowthScene::Short(302, 34), GrowthScene::Short(303, 24)};
  s_.Answer<G2C_CardPieceExtractionAck>("C2G_CardPieceExtraction", done, [](G2C_CardPieceExtractionAck& a) {
    for (const CS_CardPieceShortData& piece : *a.update_piece_list) PlayerCardData::Instance().UpdateCardPieceShort(piece);
  });
  ASSERT_TRUE(h_.RunUntil([] { return !GrowthScene::InputLocked(); }, 120, "the extraction routine ended"));
  EXPECT_EQ(SlotsNow(), (Slots{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}})) << "spent pieces leave the slots without a reward list";
  EXPECT_EQ(s_.EffectsOf(PAGE_CardPieceManagement::CARD_PIECE_EXTRACTION_EFFECT_ID).size(), 1u);
}

TEST_F(CardPieceManagementTest, TheSummonListOffersWhatCanBeMadeAndASummonedCardLeavesIt) {
  h_.Tap("**/Right/Btn_ManageType");
  ASSERT_EQ(page_->CurrentManageType(), PAGE_CardPieceManagement::eCardPieceManageType::CardSummon);
  const auto& offered = page_->SummonList()->CardSummonPairList();
  ASSERT_EQ(offered.size(), 2u) << "302 (40 of 30) and 304 (5 of 5); not 303, 305 (barred), 306 or the owned 301";
  page_->SummonList()->CardSummon(304);
  page_->SummonList()->CardSummon(304);
  ASSERT_EQ(s_.Sent("C2G_CardMake").size(), 1u) << "one request at a time";
  G2C_CardMakeAck ack;
  ack.make_type = eP_CardMakeType::Piece;
  ack.card_data = GrowthScene::Card(304, 0);
  s_.Answer<G2C_CardMakeAck>("C2G_CardMake", ack, [](G2C_CardMakeAck& a) { PlayerCardData::Instance().UpdateCard(a.card_data); });
  ASSERT_TRUE(s_.shell.RunUntilPopup(60));
  auto* popup = h_.Find<POPUP_CardMake>("**/POPUP_CardMake");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Prop()->m_MakeType, POPUP_CardMake::eMakeType::PieceToCard);
  ASSERT_TRUE(h_.RunUntil([&] { return popup->Presented(); }, 120, "the presentation"));
  s_.TapClosing("**/POPUP_CardMake/Frame/Btn_OK");
  h_.Frames(30);
  ASSERT_EQ(page_->SummonList()->CardSummonPairList().size(), 1u);
  EXPECT_EQ(page_->SummonList()->CardSummonPairList()[0].m_Info->IDN, 302);
}

}  // namespace
