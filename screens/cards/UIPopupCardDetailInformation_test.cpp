#include "screens/cards/UIPopupCardDetailInformation.h"

#include <gtest/gtest.h>

#include "data/CardPieceInfoManager.h"
#include "engine/testing/Harness.h"
#include "player/PlayerCardData.h"
#include "screens/cards/CardScene_test.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "ui/PopupManager.h"

namespace {

using card_testing::CardScene;

// Grade 3 (card 101): enchant 1 and 2 take the same pieces, 3 takes 30; there is no step 4.
constexpr const char* kPieces = R"(<DataList version="1" data_id="TBL_CardPiece">
  <Row Enchant="1" G1_CardPiece="10" G2_CardPiece="10" G3_CardPiece="10"/>
  <Row Enchant="2" G1_CardPiece="10" G2_CardPiece="10" G3_CardPiece="10"/>
  <Row Enchant="3" G1_CardPiece="30" G2_CardPiece="30" G3_CardPiece="30"/>
</DataList>)";

TEST(CardInformationTest, AnEmptyPieceSpanShowsAFullBar) {
  engine::testing::Harness h;
  CardScene s(h);
  ASSERT_TRUE(s.Start());
  CardPieceInfoManager::Instance().ImmediateLoad(kPieces);
  card_testing::Account account;
  account.cardEnchantMax = 5;
  CardScene::Login(account);
  struct Case {
    int enchant;
    int enchant_exp;
    float bar;
  };
  const Case cases[] = {
      {0, 5, 0.5f},   // 5 of the first 10
      {1, 10, 1.0f},  // step 2 needs no more pieces than step 1
      {2, 20, 0.5f},  // 10 of the 20 between 10 and 30
      {3, 40, 1.0f},  // no further step in the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enchant);
    CS_CardData card = *PlayerCardData::Instance().GetCard(101);
    card.enchant = static_cast<uint8_t>(c.enchant);
    card.enchant_exp = c.enchant_exp;
    PlayerCardData::Instance().UpdateCard(card);
    POPUP_CardDetail::Options options;
    options.card_idn = 101;
    ASSERT_TRUE(POPUP_CardDetail::OpenPopup(options, nullptr));
    PopupManager* popups = PopupManager::Instance();
    ASSERT_TRUE(h.RunUntil([&] { return dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup()) != nullptr; }, 60));
    auto* popup = dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup());
    EXPECT_FLOAT_EQ(popup->m_Information->m_CardPieceBar->fillAmount(), c.bar);
    popups->CloseAll(true);
    h.Frames(3);
  }
  CardPieceInfoManager::ClearInstance();
}

}  // namespace
