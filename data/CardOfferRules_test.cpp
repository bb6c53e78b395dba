// The deck and card-offer rules: the deck name, full jewels, the offer check with its codes in
// order, and the growth of an offered card.
#include "data/CardOfferRules.h"

#include <gtest/gtest.h>

#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/StringTable.h"

namespace {

// Without jewels resource_list stays unset, so the case runs through the branch for an absent
// list.
CS_CardBaseOfferData_Equip Piece(eEQUIP_SOCKET_TYPE socket, int idn, std::vector<int> jewels = {}) {
  CS_CardBaseOfferData_Equip piece;
  piece.socket_type = socket;
  piece.equipment_idn = idn;
  if (!jewels.empty()) {
    piece.resource_list.emplace();
    uint8_t position = 1;
    for (int jewel : jewels) {
      CS_EquipmentResourceData resource;
      resource.position = position++;
      resource.resource_idn = jewel;
      piece.resource_list->push_back(resource);
    }
  }
  return piece;
}

CS_CardBaseOfferData Card(int idn, std::vector<CS_CardBaseOfferData_Equip> pieces = {}) {
  CS_CardBaseOfferData card;
  card.card_idn = idn;
  if (!pieces.empty()) card.equipment_list = std::move(pieces);
  return card;
}

// The rules read global tables, so the fixture clears and reloads them for each test and clears
// them again afterwards; otherwise rows could leak from one test into the next.
class CardOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CardInfoManager::ClearInstance();
    EquipmentInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Card",
        R"(<Row IDN="1" ID="Ria" Grade="5" ManageFilter="2"/><Row IDN="2" ID="Kai" Grade="4" ManageFilter="2"/>)"
        R"(<Row IDN="3" ID="Rex" Grade="5" ManageFilter="1"/>)"));
    EquipmentInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Equipment",
        R"(<Row IDN="10" ID="Sword" SocketType="Weapon" JewelSlot="2" GRValue="150" ManageFilter="2"/>)"
        R"(<Row IDN="11" ID="Axe" SocketType="Weapon" GRValue="250" ManageFilter="2"/>)"
        R"(<Row IDN="20" ID="Ruby" SocketType="Jewel" GRValue="150" ManageFilter="2"/>)"
        R"(<Row IDN="21" ID="Onyx" SocketType="Jewel" GRValue="150" ManageFilter="1"/>)"));
    // Grade-5 cards of the General filter, card 2 by number; equipment of grade value 150, the axe
    // by number; card 3 and jewel 21 excluded.
    CS_CardEquipOfferManagedData cards;
    cards._type = eREWARD_TYPE::CardGrade;
    cards.values = {5};
    cards.manage_filter = eMANAGE_FILTER_FLAG::General;
    // Differs from the 40 of the static entry below, so a growth test can tell which entry
    // answered.
    cards.level = 30;
    CS_CardEquipOfferManagedData equipment;
    equipment._type = eREWARD_TYPE::EquipmentGR;
    equipment.values = {150};
    equipment.manage_filter = eMANAGE_FILTER_FLAG::General;
    offer.managed_list.emplace({cards, equipment});
    CS_CardEquipOfferStaticData card2;
    card2._type = eREWARD_TYPE::CardIDN;
    // Card 2 has grade 4, which the managed entry does not list, so its number is the only way it
    // is offered.
    card2.values = {2};
    card2.level = 40;
    card2.enchant = 3;
    CS_CardEquipOfferStaticData axe;
    axe._type = eREWARD_TYPE::EquipmentIDN;
    // The axe's grade value is 250, not 150, so it too depends on its number alone.
    axe.values = {11};
    offer.static_list.emplace({card2, axe});
  }
  void TearDown() override {
    CardInfoManager::ClearInstance();
    EquipmentInfoManager::ClearInstance();
    // Cleared as well because FullJewelsAndDeckNames loads a string table.
    KVL::ClientStringData::ClearInstance();
  }
  // GoogleTest builds a new fixture object for each test, so a test may strip lists from its offer
  // without affecting the others.
  CS_CardEquipOfferData offer;
};

TEST_F(CardOfferTest, CodesInTheOrderChecked) {
  CS_CardEquipOfferExcludeData excludeCard;
  excludeCard._type = eREWARD_TYPE::CardIDN;
  excludeCard.values = {3};
  CS_CardEquipOfferExcludeData excludeJewel;
  excludeJewel._type = eREWARD_TYPE::EquipmentIDN;
  excludeJewel.values = {21};
  // These exclusions serve the case table only and are dropped after it, so that the later checks
  // can be reached.
  offer.exclude_list.emplace({excludeCard, excludeJewel});
  using S = eEQUIP_SOCKET_TYPE;
  const struct {
    const char* what;
    CS_CardBaseOfferData card;
    int code;
  } cases[] = {
      {"offered by grade", Card(1), 0},
      {"offered by number", Card(2, {Piece(S::Weapon, 11)}), 0},
      {"equipment by grade value with a jewel", Card(1, {Piece(S::Weapon, 10, {20})}), 0},
      {"an excluded card", Card(3), 10},
      {"an excluded jewel on an allowed piece", Card(1, {Piece(S::Weapon, 10, {21})}), 20},
      {"no card row", Card(99), -11},
      {"no piece row", Card(1, {Piece(S::Weapon, 77)}), -21},
      {"a jewel without a row", Card(1, {Piece(S::Weapon, 10, {78})}), -22},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckCardValid(offer, c.card), c.code) << c.what;

  // From here the lists are taken away one by one, and each expectation relies on the removals
  // before it. Without the exclusions, jewel 21 no longer stops at 20.
  offer.exclude_list.reset();
  offer.static_list->pop_back();  // the axe is no longer offered
  // Card 2 is still offered by the remaining static entry, so the failure falls on the axe.
  EXPECT_EQ(CheckCardValid(offer, Card(2, {Piece(S::Weapon, 11)})), 21);
  offer.static_list.reset();
  // With the static list gone, grade 4 matches no entry.
  EXPECT_EQ(CheckCardValid(offer, Card(2)), 11);
  // Card, sword and the jewel's grade value of 150 all match the managed entries, which leaves the
  // filter as the single cause of 22.
  EXPECT_EQ(CheckCardValid(offer, Card(1, {Piece(S::Weapon, 10, {21})})), 22)
      << "the jewel's filter does not match";
  offer.managed_list.reset();
  // Neither 77 nor 78 has a row, so a check that looked at the equipment would give -21.
  EXPECT_EQ(CheckCardValid(offer, Card(2, {Piece(S::Weapon, 77, {78})})), 0)
      << "without a managed list, any equipment";
  // The same sword was accepted in the case table through the managed entry for grade value 150.
  EXPECT_FALSE(CheckEquipmentValid(offer, *EquipmentInfoManager::Instance().GetInfoByIntKey(10)));
}

TEST_F(CardOfferTest, GrowthOfAnOfferedCard) {
  // Card 2 takes the static entry, cards 1 and 3 the managed one, and 99 has no row and keeps the
  // defaults.
  const struct {
    int card, level, enchant;
  } cases[] = {{2, 40, 3},
               {1, 30, 0},
               {3, 30, 0} /* the managed grade entry, its filter not consulted */,
               {99, 1, 0}};
  for (const auto& c : cases) {
    // Starting at -1, a value no case expects, shows that each output is written on every path
    // taken here.
    int level = -1, enchant = -1, plus = -1;
    GetCardOfferState(offer, c.card, level, enchant, plus);
    EXPECT_EQ(level, c.level) << c.card;
    EXPECT_EQ(enchant, c.enchant) << c.card;
    EXPECT_EQ(plus, 0);
  }
}

TEST_F(CardOfferTest, FullJewelsAndDeckNames) {
  // The sword has 2 sockets, and only the number of jewels counts, so jewel 21 fills one despite
  // its other filter.
  EXPECT_TRUE(IsSetFullJewels(Piece(eEQUIP_SOCKET_TYPE::Weapon, 10, {20, 21})));
  EXPECT_FALSE(IsSetFullJewels(Piece(eEQUIP_SOCKET_TYPE::Weapon, 10, {20})));
  // The axe's row has no JewelSlot and the piece has no jewels, so 0 equals 0.
  EXPECT_TRUE(IsSetFullJewels(Piece(eEQUIP_SOCKET_TYPE::Weapon, 11)));
  // No row means not full, even though this piece has no jewels either.
  EXPECT_FALSE(IsSetFullJewels(Piece(eEQUIP_SOCKET_TYPE::Weapon, 77)));
  // Must come before the first GetDeckName, since a new deck has an empty name and falls back to
  // this text.
  LoadStringTable({{"COMMON_EmptyDeckName", "Deck"}});
  CS_CardDeckData deck;
  EXPECT_EQ(GetDeckName(deck), "Deck");
  deck.deck_name = "Mine";
  EXPECT_EQ(GetDeckName(deck), "Mine");
}

}  // namespace
