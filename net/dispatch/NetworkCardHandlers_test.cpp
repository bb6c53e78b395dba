/*
 * Hands card answers and notifications from the server to the packet handlers and checks two
 * results: the ordered list of calls they cause and the state they leave in the player singletons.
 * The table tests give RunRows a name, a delivery, the expected calls and, where state matters, a
 * reader with the text it must return. The expected texts assume that a row starts from the cards
 * HoldCards sets up, with nothing left over from the row before. The remaining tests deliver by
 * hand, because they look at how one answer follows another or at the log.
 */
#include <gtest/gtest.h>

#include "data/GameCalculator.h"
#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerRaidData.h"

namespace {

using namespace handlertest;

// Level 1 is the baseline that the enchant rows rely on: "level 1" in their result means the card
// was left at its level, "level 5" that it was replaced.
CS_CardData Card(int32_t idn, int32_t enchant_exp = 0) {
  CS_CardData card;
  card.card_idn = idn;
  card.level = 1;
  card.enchant_exp = enchant_exp;
  return card;
}

CS_CardPieceData Piece(int32_t idn, int32_t count) {
  CS_CardPieceData piece;
  piece.card_idn = idn;
  piece.piece_count = count;
  return piece;
}

class CardHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    // An answer has to be listed here for its "listener ..." entry to appear among the recorded
    // calls. G2C_CollectionCompleteNotify and G2C_CardLevelUpGoldInfoGetAck are absent, and the
    // last test expects that neither of them is forwarded.
    ListenAll<G2C_CardExtractionAck, G2C_CardExtractionPackageAck, G2C_CardEnchantAdvanceAck,
              G2C_BattleSupportMercenaryCardGetAck, G2C_CardPieceExtractionGuaranteeAck,
              G2C_CardExpGameItemUseAck, G2C_CardEnchantInfoGetAck, G2C_CardPieceExtractionAck>();
  }
  // The account holds cards 11, 12 and 13, card 11 is its key card.
  static void HoldCards() {
    PlayerCardData::Instance().UpdateCardList({}, {Card(11), Card(12), Card(13)}, {}, {});
    PlayerData::Instance().AccountKeyCardIDN = 11;
  }
  // Which of the cards are held, the separate piece records, the key card, the gold and the
  // equipment that came back.
  static std::string Collection() {
    // Reads the singletons at the moment of the call, so it has to run after the delivery.
    // "11:-+5p" in the result means that card 11 is gone and a separate record of 5 pieces exists
    // for it.
    const PlayerCardData& cards = PlayerCardData::Instance();
    std::string text;
    for (const int32_t idn : {11, 12, 13}) {
      text += KVL::Format("{0}:{1}", idn, cards.GetCard(idn) ? "card" : "-");
      // The suffix appears only when a piece record exists, so a missing record and a record of
      // zero pieces give different texts.
      if (const CS_CardPieceData* piece = cards.GetCardPiece(idn))
        text += KVL::Format("+{0}p", piece->piece_count);
      text += " ";
    }
    PlayerEquipData& equipment = PlayerEquipData::Instance();
    // 501 and -7 are the numbers WithReturnedEquipment puts into an answer. Changing them in one
    // place only would make these two parts read "stack 0 piece -" for every row.
    return text + KVL::Format("key {0} gold {1} stack {2} piece {3}",
                              PlayerData::Instance().AccountKeyCardIDN,
                              PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold),
                              equipment.GetPossessionCount(501),
                              equipment.FindExpandEquipData(-7) ? "back" : "-");
  }
};

// A template because the two extraction answers are separate types that share these field names.
// It adds 90 gold, a stack of 3 of equipment 501 and one single piece, -7, which Collection reads
// back as "gold 90 stack 3 piece back".
template <class PT>
void WithReturnedEquipment(PT& ack) {
  ack.reward_apply_data = GoldReward(90);
  ack.update_equipment_data_list =
      std::vector<CS_PossessedEquipData>{CS_PossessedEquipData::Make(501, 3)};
  CS_EquipmentExpandData piece;
  piece.expand_idn = -7;
  piece.equipment_idn = 601;
  ack.add_unequip_equipment_expand_data_list = std::vector<CS_EquipmentExpandData>{piece};
}

TEST_F(CardHandlersTest, ExtractionTurnsTheCardsIntoPiecesInOrderThenPaysAndReturnsTheirEquipment) {
  G2C_CardExtractionAck single;
  // The piece record also names the card that is used up: after Piece(11, 5) card 11 is no longer
  // held and has 5 pieces. It was the key card, so the answer names 12 as the new one.
  single.piece_data = Piece(11, 5);
  single.new_key_card_idn = 12;
  WithReturnedEquipment(single);

  G2C_CardExtractionPackageAck package;
  package.update_piece_list = std::vector<P_CardExtractionPieceData>(2);
  (*package.update_piece_list)[0].update_piece = Piece(11, 4);
  (*package.update_piece_list)[1].update_piece = Piece(13, 6);
  package.new_key_card_idn = 12;
  WithReturnedEquipment(package);

  // The refused answers are copies with the full payload, pieces, key card and equipment included.
  // An unchanged collection therefore shows that the error code stops all of it, while the
  // listener still hears the answer.
  G2C_CardExtractionAck refused = single;
  refused.error_code = eCommonError::MembershipUseFailed;
  G2C_CardExtractionPackageAck packageRefused = package;
  packageRefused.error_code = static_cast<eCommonError>(3);

  // The state right after HoldCards, before any reward or returned equipment.
  const std::string untouched = "11:card 12:card 13:card key 11 gold 0 stack 0 piece -";
  RunRows(
      {
          {"one card",
           [&](GameServer& g) { Deliver(g, single); },
           {"point Gold=90", "listener G2C_CardExtractionAck"},
           Collection,
           "11:-+5p 12:card 13:card key 12 gold 90 stack 3 piece back"},
          {"several cards",
           [&](GameServer& g) { Deliver(g, package); },
           {"point Gold=90", "listener G2C_CardExtractionPackageAck"},
           Collection,
           "11:-+4p 12:card 13:-+6p key 12 gold 90 stack 3 piece back"},
          {"one card refused",
           [&](GameServer& g) { Deliver(g, refused); },
           {"toast COMMON_ERROR_MembershipUseFailed", "listener G2C_CardExtractionAck"},
           Collection,
           untouched},
          {"several refused",
           [&](GameServer& g) { Deliver(g, packageRefused); },
           {"toast COMMON_ERROR_3", "listener G2C_CardExtractionPackageAck"},
           Collection,
           untouched},
      },
      HoldCards);
}

TEST_F(CardHandlersTest, TheCardRowsChangeWhatTheyNameAndNothingElse) {
  // Returns a reader bound to one card, which looks the card up only when it is called, after the
  // delivery. The gold is part of the text because the enchant answer updates both.
  const auto enchantOf = [](int32_t idn) {
    return [idn] {
      const CS_CardData* card = PlayerCardData::Instance().GetCard(idn);
      return card ? KVL::Format("exp {0} level {1} gold {2}", card->enchant_exp, card->level,
                                PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold))
                  : std::string("none");
    };
  };
  G2C_CardEnchantAdvanceAck expOnly;
  expOnly.card_idn = 12;
  expOnly.update_enchant_exp = 40;
  expOnly.update_gold = 7;
  // The copy still carries the experience of 40, yet the expected result is "exp 0 level 5": when
  // the answer has complete card data, that data wins over the separate experience value.
  G2C_CardEnchantAdvanceAck enchanted = expOnly;
  CS_CardData done = Card(12, 0);
  done.level = 5;
  enchanted.enchanted_card_data = done;

  G2C_BattleSupportMercenaryCardGetAck raid;
  raid.battle_mode = eBattleMode::Raid;
  raid.paid_mercenary_card_list = std::vector<CS_SupportMercenaryCardData>(2);
  // Same list of two supporters, only the mode differs, so a count of 0 in the arena row comes
  // from the mode and not from an empty answer.
  G2C_BattleSupportMercenaryCardGetAck arena = raid;
  const auto raidSupporters = [] {
    return KVL::Format("{0} raid supporters", PlayerRaidData::Instance().MercenaryList().size());
  };
  arena.battle_mode = eBattleMode::Arena;

  // The reward is present but is_success keeps its default, and the row expects no gold call. The
  // copy below differs only in the success flag and is paid.
  G2C_CardPieceExtractionAck pieceRefused;
  pieceRefused.reward_apply_data = GoldReward(5);
  G2C_CardPieceExtractionAck pieceDone = pieceRefused;
  pieceDone.is_success = true;

  RunRows(
      {
          {"enchant experience only",
           [&](GameServer& g) { Deliver(g, expOnly); },
           {"point Gold=7", "listener G2C_CardEnchantAdvanceAck"},
           enchantOf(12),
           "exp 40 level 1 gold 7"},
          {"enchanted",
           [&](GameServer& g) { Deliver(g, enchanted); },
           {"point Gold=7", "listener G2C_CardEnchantAdvanceAck"},
           enchantOf(12),
           "exp 0 level 5 gold 7"},
          {"raid supporters",
           [&](GameServer& g) { Deliver(g, raid); },
           {"listener G2C_BattleSupportMercenaryCardGetAck"},
           raidSupporters,
           "2 raid supporters"},
          {"supporters of another mode",
           [&](GameServer& g) { Deliver(g, arena); },
           {"listener G2C_BattleSupportMercenaryCardGetAck"},
           raidSupporters,
           "0 raid supporters"},
          {"piece extraction refused",
           [&](GameServer& g) { Deliver(g, pieceRefused); },
           {"listener G2C_CardPieceExtractionAck"}},
          {"piece extraction",
           [&](GameServer& g) { Deliver(g, pieceDone); },
           {"point Gold=5", "listener G2C_CardPieceExtractionAck"}},
      },
      HoldCards);
}

TEST_F(CardHandlersTest, TheExtractionMileageIsReplacedOnlyWithItsResetFlag) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    // Without the reset the second pass would start from what the first one left in the models.
    ResetPlayer();
    CS_MileagePointSingleData held;
    held.description = "held";
    PlayerCardData::Instance().CardPieceExtractionMilageData = held;
    G2C_CardPieceExtractionGuaranteeAck ack;
    ack.refresh_count = 2;
    ack.flags = reset ? eCardPieceExtractionGuaranteeFlag::MileageReset
                      : eCardPieceExtractionGuaranteeFlag::None;
    // Both passes carry the same new mileage, so the flag alone decides between "new" and "held".
    ack.mileage_data = CS_MileagePointSingleData{};
    ack.mileage_data->description = "new";
    Deliver(game(), ack);
    ASSERT_TRUE(PlayerCardData::Instance().CardPieceExtractionMilageData);
    EXPECT_EQ(PlayerCardData::Instance().CardPieceExtractionMilageData->description,
              reset ? "new" : "held");
  }
}

TEST_F(CardHandlersTest, TheSpecialEnchantListIsKeptWhenAnAnswerLacksItAndIsEmptyBeforeAnyCame) {
  // The list lives in the GameCalculator singleton, so it is dropped here to get the state before
  // any answer, and again at the end to keep the three entries out of later tests.
  GameCalculator::ClearInstance();
  Deliver(game(), G2C_CardEnchantInfoGetAck{});
  // The first answer has no list, yet one must exist afterwards, present and empty.
  ASSERT_TRUE(GameCalculator::Instance().g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST);
  EXPECT_TRUE(GameCalculator::Instance().g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST->empty());
  G2C_CardEnchantInfoGetAck full;
  full.enchant_specific_data_list = std::vector<CS_CardEnchantSpecificData>(3);
  Deliver(game(), full);
  // Again without a list: the 3 entries from the answer before must survive, and the listener has
  // heard all three answers.
  Deliver(game(), G2C_CardEnchantInfoGetAck{});
  EXPECT_EQ(GameCalculator::Instance().g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST->size(), 3u);
  EXPECT_EQ(calls.Count("listener G2C_CardEnchantInfoGetAck"), 3u);
  GameCalculator::ClearInstance();
}

TEST_F(CardHandlersTest, PushesThatNoListenerHearsAndAnAnswerWithoutItsRecord) {
  std::vector<std::string> warnings;
  KVL::Log::_LogWarning = [&](const std::string& text) { warnings.push_back(text); };
  G2C_CollectionCompleteNotify collection;
  collection.collection_complete_list = {4, 5};
  collection.apply_data = GoldReward(20);
  Deliver(game(), collection);
  Deliver(game(), G2C_CardLevelUpGoldInfoGetAck{});
  G2C_CardExpGameItemUseAck items;
  // Only the item list is filled, exp_data is left out. That costs exactly one warning naming the
  // field, and the listener is still called.
  items.update_list = std::vector<CS_GameItemData>(1);
  Deliver(game(), items);
  // The 2 is the number of completed collections in the push (4 and 5), not an id. The gold is
  // paid before the alarm, and the gold info answer adds no entry at all.
  EXPECT_EQ(WithoutIndicator(),
            (std::vector<std::string>{"point Gold=20", "AlarmManager::AddCollectionComplete(2)",
                                      "listener G2C_CardExpGameItemUseAck"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("exp_data"), std::string::npos);
  for (const int16_t id : {G2C_CollectionCompleteNotify::kvlPacketAttribute.GetPacketIdRaw(),
                           G2C_CardLevelUpGoldInfoGetAck::kvlPacketAttribute.GetPacketIdRaw()}) {
    EXPECT_FALSE(network().IsForwarded(id));
  }
}

}  // namespace
