/*
 * Drives the PlayerCardData singleton through its update calls and checks what its getters then
 * answer. The fixture signs in with a small card configuration and hands over three owned cards,
 * one piece record and one deck, from which many of the expected numbers follow. Cards, pieces and
 * decks live in that one object, so steps inside a test build on each other and their order
 * matters. Tests that depend on time move it with kit.Advance. The first test instead checks how a
 * login alters the card table held by CardInfoManager.
 */
#include "player/PlayerCardData.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerTestKit_test.h"

namespace {

CS_CardData Card(int32_t idn, int32_t power = 0, int16_t level = 1, int32_t pieces = 0) {
  CS_CardData card;
  card.card_idn = idn;
  card.fighting_power = power;
  card.level = level;
  card.card_piece = pieces;
  return card;
}

CS_CardPieceData Piece(int32_t idn, int32_t count, int32_t produced = 0) {
  CS_CardPieceData piece;
  piece.card_idn = idn;
  piece.piece_count = count;
  piece.product_piece_count = produced;
  return piece;
}

class PlayerCardDataTest : public ::testing::Test {
 protected:
  // The kit is a member, so it exists before this body runs. Card 1 is sent twice to show that the
  // later record, with power 999, is dropped; cards 2 and 3 tie at 500 to exercise the ordering.
  // Piece record 9 is for a card that is not owned.
  PlayerCardDataTest() {
    G2C_AccountLoginAck login;
    login.card_config.default_deck_count = 3;
    login.cardpiece_extraction_config.cpextraction_maintain_hour = 6;
    login.cardpiece_extraction_config.cpextraction_point_type = ePOINT_TYPE::Gem;
    login.cardpiece_extraction_config.cpextraction_point = 10;
    login.cardpiece_extraction_config.cpextraction_inc_point = 5;
    cards().SetupFromLogin(login);
    CS_CardDeckData deck;
    deck.deck_idx = 1;
    deck.card_idn_1 = 1;
    deck.card_idn_2 = 2;
    cards().UpdateCardList({deck},
                           {Card(1, 300, 10, 2), Card(2, 500, 5), Card(3, 500, 20), Card(1, 999)},
                           {Piece(9, 4, 1)}, {});
  }
  static PlayerCardData& cards() { return PlayerCardData::Instance(); }
  PlayerTestKit kit;
};

TEST_F(PlayerCardDataTest, TheLoginsFilterChangesLastOneLogin) {
  // Card 5: summon and piece extraction barred, in the guide book and the VIP shop.
  LoadTable<CardInfoManager>(
      R"(<Row IDN="5" ID="Wyrm" CardFilter="3" ManageFilter="5"/><Row IDN="6" ID="Imp"/>)");
  // A filter of -1 leaves the table's value alone, while 0 is a real value that clears it.
  const auto update = [](int32_t idn, int32_t manage, int32_t card) {
    CS_CardFilterUpdateData entry;
    entry.idn = idn;
    entry.manage_filter = manage;
    entry.card_filter = card;
    return entry;
  };
  // The rows run in order on one table. The first turns card filter 3 into 1; the second brings no
  // list and must find 3 again, so a change may not outlive its login.
  const struct {
    const char* what;
    std::optional<std::vector<CS_CardFilterUpdateData>> updates;
    int card_filter, manage_filter;
  } logins[] = {
      {"card filter only", std::vector{update(5, -1, 1)}, 1, 5},
      {"the next login resets first", std::nullopt, 3, 5},
      {"both, an unknown card skipped", std::vector{update(99, 2, 2), update(5, 2, 0)}, 0, 2},
      {"an empty list resets", std::vector<CS_CardFilterUpdateData>{}, 3, 5},
  };
  for (const auto& login : logins) {
    SCOPED_TRACE(login.what);
    G2C_AccountLoginAck ack;
    ack.card_config.filter_update_list = login.updates;
    PlayerDataBaseManager::SetupFromLogin(ack);
    const CardInfo* wyrm = CardInfoManager::Instance().GetInfoByIntKey(5);
    EXPECT_EQ(wyrm->CardFilter, login.card_filter);
    EXPECT_EQ(wyrm->ManageFilter, login.manage_filter);
    // The filter is a set of bits: 2 bars piece extraction and 1 bars summoning. With a filter of
    // 1 this check expects false and the next one true.
    EXPECT_EQ(wyrm->HasCardFilter(eCARD_FILTER_FLAG::CannotPieceExt), (login.card_filter & 2) != 0);
    EXPECT_EQ(CardInfoManager::Instance().HasCardFilter(5, eCARD_FILTER_FLAG::CannotSummon),
              (login.card_filter & 1) != 0);
  }
  // The table is shared by the whole process, so the two rows loaded here must not stay for later
  // tests.
  CardInfoManager::ClearInstance();
}

TEST_F(PlayerCardDataTest, ListsKeepTheServersOrderAndAFirstRecordPerCard) {
  EXPECT_EQ(cards().GetHaveCardCount(), 3);
  EXPECT_EQ(cards().GetCard(1)->fighting_power, 300);
  EXPECT_EQ(cards().GetCard(4), nullptr);
  EXPECT_TRUE(cards().IsExistCard(3));
  EXPECT_FALSE(cards().IsExistCard(0));
  EXPECT_EQ(cards().GetTopCardLevel(), 20);
  std::vector<int32_t> top;
  for (const CS_CardData* card : cards().GetTopCardList(2)) top.push_back(card->card_idn);
  EXPECT_EQ(top, (std::vector<int32_t>{2, 3}));  // equal power: by idn
  // The argument is a lowest level: only card 3, at level 20, reaches 15, and no card reaches 99.
  EXPECT_EQ(cards().GetTopCard(15)->card_idn, 3);
  EXPECT_EQ(cards().GetTopCard(99), nullptr);
}

TEST_F(PlayerCardDataTest, PiecesLiveOnTheOwnedCardElseInThePieceList) {
  struct Row {
    const char* what;
    CS_CardPieceData update;
    int32_t count;
    bool record;
  };
  // Order matters here: card 8 gets a record with 3 pieces, then the update to 0 deletes it. Card
  // 1 is owned, so its 7 is kept on the card and no record appears.
  const Row rows[] = {
      {"owned card", Piece(1, 7), 7, false},
      {"new record", Piece(8, 3, 2), 3, true},
      {"record to zero goes", Piece(8, 0), 0, false},
      {"existing record", Piece(9, 6, 3), 6, true},
  };
  for (const Row& row : rows) {
    cards().UpdateCardPiece(row.update);
    EXPECT_EQ(cards().GetCardPieceCount(row.update.card_idn), row.count) << row.what;
    EXPECT_EQ(cards().GetCardPiece(row.update.card_idn) != nullptr, row.record) << row.what;
  }
  CS_CardPieceShortData shortPiece;
  shortPiece.card_idn = 9;
  shortPiece.piece_count = 1;
  cards().UpdateCardPieceShort(shortPiece);
  EXPECT_EQ(cards().GetCardPiece(9)->product_piece_count,
            3);  // the short form keeps the produced count
  // Record 9 now holds 1 and owned card 1 holds 7, so the total covers both places.
  EXPECT_EQ(cards().GetAllCardPieceCount(), 1 + 7);
  cards().RemoveCardPieceAll({1, 9});
  EXPECT_EQ(cards().GetCardPieceCount(1), 0);
  EXPECT_EQ(cards().GetCardPiece(9), nullptr);
}

TEST_F(PlayerCardDataTest, ANewCardIsMarkedAndTakesThePlaceOfItsPieces) {
  // Card 9 starts with a piece record of 4, which must vanish once the card itself is owned.
  cards().UpdateCard(Card(9, 100));
  EXPECT_TRUE(cards().IsNewCard(9, false));
  EXPECT_TRUE(cards().IsNewCard(9, true));
  EXPECT_EQ(cards().GetCardPiece(9), nullptr);
  EXPECT_EQ(cards().GetHaveCardCount(), 4);
  // The two new-card marks are cleared separately: false empties one set and leaves the key card
  // set's mark standing.
  cards().ClearNewCards(false);
  EXPECT_FALSE(cards().HasNewCard());
  EXPECT_TRUE(cards().HasNewCardForKeyCardSet());

  CS_CardData enchanted = Card(2);
  enchanted.enchant = 4;
  enchanted.enchantplus = 1;
  cards().UpdateCard(enchanted);
  // Removing a card records its enchant values. The card is removed a second time with default
  // values, and the record must still say 4 and 1.
  cards().RemoveCard(2);
  cards().UpdateCard(Card(2));
  cards().RemoveCard(2);
  ASSERT_NE(cards().GetMakedRecordData(2), nullptr);
  EXPECT_EQ(cards().GetMakedRecordData(2)->enchant_count, 4);
  EXPECT_EQ(cards().GetMakedRecordData(2)->enchant_plus_count, 1);
  EXPECT_TRUE(cards().IsMakedRecordCard(2));
  EXPECT_FALSE(cards().IsExistCard(2));
  // The index follows the shifted list.
  EXPECT_EQ(cards().GetCard(3)->card_idn, 3);
  EXPECT_EQ(cards().GetCard(9)->card_idn, 9);
}

TEST_F(PlayerCardDataTest, DecksAreMadeWithinTheDefaultCount) {
  EXPECT_EQ(cards().CardDeckCount(), 1);
  EXPECT_NE(cards().GetCardDeck(3), nullptr);
  EXPECT_EQ(cards().GetCardDeck(4), nullptr);
  EXPECT_EQ(cards().GetCardDeck(0), nullptr);
  // The lookup of deck 3 made that deck, so the count rises from 1 to 2. Numbers 0 and 4 lie
  // outside 1 to 3 and make nothing.
  EXPECT_EQ(cards().CardDeckCount(), 2);
  // The arguments are deck, slot and card: card 3 goes into slot 2, which gives {0, 3, 0}.
  cards().UpdateCardDeck(3, 2, 3);
  cards().UpdateCardDeck(3, 4, 1);  // no such slot
  EXPECT_EQ(cards().GetDeckCardList(3), (std::vector<int32_t>{0, 3, 0}));
  EXPECT_EQ(cards().FindInDecks(2), std::vector<int32_t>{1});
  EXPECT_EQ(cards().FindBestPowerDeck()->deck_idx, 1);  // 800 against 500
  // With deck 1 emptied, deck 3 wins with the 500 of its single card.
  cards().UpdateCardDeckReset(1);
  EXPECT_EQ(cards().FindBestPowerDeck()->deck_idx, 3);
}

TEST_F(PlayerCardDataTest, ExtractionRefreshFollowsTheMaintainHours) {
  EXPECT_FALSE(cards().IsCardpieceExtractionRefreshTime());
  // Until an extraction list has arrived there is no time to count from, so the wait is endless
  // and no refresh is due.
  EXPECT_EQ(cards().GetLeftCardpieceExtractionRefreshTime(), KVL::TimeSpan::MaxValue());
  cards().UpdateCardExtractionList(PlayerTestKit::kNow, 2, std::nullopt);
  EXPECT_EQ(cards().GetCardPieceExtractionRefreshCount(), 2);
  EXPECT_EQ(cards().GetLeftCardpieceExtractionRefreshTime().TotalSeconds(), 6 * 3600.0);
  // One second past the six hours. The query that first finds the refresh due also sets the
  // waiting mark.
  kit.Advance(6 * 3600 + 1);
  EXPECT_TRUE(cards().IsCardpieceExtractionRefreshTime());
  EXPECT_TRUE(cards().WaitingCardPieceExtractionRefresh);
  EXPECT_TRUE(cards().IsCardpieceExtractionRefreshTime());  // the waiting mark holds
  // A new list lifts the waiting mark. Its time is a day before kNow, so the count of 4 reads as
  // 0.
  cards().UpdateCardExtractionList(PlayerTestKit::kNow.AddDays(-1), 4, std::nullopt);
  EXPECT_FALSE(cards().WaitingCardPieceExtractionRefresh);
  EXPECT_EQ(cards().GetCardPieceExtractionRefreshCount(), 0);  // stored yesterday
  // The price is the base plus the increment for each refresh: 10 + 3 * 5 = 25.
  const CS_Point price = cards().GetCardPieceExtracionRefreshPoint(3);
  EXPECT_EQ(price.point_type, ePOINT_TYPE::Gem);
  EXPECT_EQ(price.point, 25);
}

TEST_F(PlayerCardDataTest, DropRatesComeFromTheFirstMatchingEntry) {
  CS_CardExtractionDropExpInfo byCard;
  byCard.card_idns = {5};
  byCard.drop_rate = 0.5f;
  CS_CardExtractionDropExpInfo byGrade;
  byGrade.card_grades = {3};
  byGrade.drop_rate = 0.3f;
  // This entry fits every card, so it stands last: card 5 and grade 3 find their own entries ahead
  // of it, and card 6 of grade 1 falls through to 0.1.
  CS_CardExtractionDropExpInfo all;
  all.flags = eCardExtractionDropExpFlags::HasAll;
  all.drop_rate = 0.1f;
  EXPECT_TRUE(cards().NeedCardExtractionDropInfoInfoGet());
  cards().UpdateCardExtractionDropExpInfo(
      true, PlayerTestKit::kNow.AddHours(1),
      std::vector<CS_CardExtractionDropExpInfo>{byCard, byGrade, all}, std::nullopt, std::nullopt);
  EXPECT_FALSE(cards().NeedCardExtractionDropInfoInfoGet());
  EXPECT_FLOAT_EQ(cards().FindCardExtractionDropExp(5, 1), 0.5f);
  EXPECT_FLOAT_EQ(cards().FindCardExtractionDropExp(6, 3), 0.3f);
  EXPECT_FLOAT_EQ(cards().FindCardExtractionDropExp(6, 1), 0.1f);
  EXPECT_FLOAT_EQ(cards().FindCardExtractionDropUnEquipCost(5, 1), 0.0f);  // no list
  // The rates were given one hour to live; 3601 seconds later they must be fetched again.
  kit.Advance(3601);
  EXPECT_TRUE(cards().NeedCardExtractionDropInfoInfoGet());
}

TEST_F(PlayerCardDataTest, StatusClampsKeepTheirOrderAndBounds) {
  // Rows are picked by position below, so inserting or moving one shifts these checks. Row 0 has a
  // floor of 0.5, which lifts 0.1 to 0.5.
  const auto& rows = PlayerCardData::StatusFunctionMinMaxList();
  ASSERT_EQ(rows.size(), 26u);
  EXPECT_EQ(rows.front().function, "RatioActiveTime");
  EXPECT_EQ(rows.back().function, "ImmuneMarkerDeBuff");
  EXPECT_FLOAT_EQ(rows[0].CalcValue(0.1f), 0.5f);
  EXPECT_FLOAT_EQ(rows[3].CalcValue(0.9f), 0.5f);  // EvadeRate at most 0.5
  EXPECT_FLOAT_EQ(rows[3].CalcValue(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(rows[7].CalcValue(-3.0f), -3.0f);  // RatioCriticalAmp: no bound
}

}  // namespace
