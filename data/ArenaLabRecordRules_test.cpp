// The arena-lab deck checks: deck groups per season kind, point-card sums, mode selection and full
// equipment.
#include "data/ArenaLabRecordRules.h"

#include <gtest/gtest.h>

#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"

namespace {

// A card with just the two fields the group and point checks read; the rest keeps its defaults.
CS_ArenaLabPlayCardData Card(int idn, uint8_t group) {
  CS_ArenaLabPlayCardData card;
  card.card_idn = idn;
  card.deck_group_idx = group;
  return card;
}

CS_ArenaLabMode_PointCard_Data Points(eREWARD_TYPE type, int value, int point) {
  CS_ArenaLabMode_PointCard_Data entry;
  entry.card_type = type;
  entry.value = value;
  entry.point = point;
  return entry;
}

// Gives each test small card and equipment tables and a season with a point-card mode whose
// maximum is 10. The season is a member, so changes made by one test do not reach the next.
class ArenaLabRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables are singletons, so rows loaded by earlier tests have to go before these are
    // loaded.
    CardInfoManager::ClearInstance();
    EquipmentInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Card",
        R"(<Row IDN="1" ID="a" Grade="5"/><Row IDN="2" ID="b" Grade="4"/><Row IDN="3" ID="c" Grade="5"/>)"));
    // The weapon has one jewel slot; the armour and the accessary name none.
    EquipmentInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Equipment",
        R"(<Row IDN="10" ID="w" SocketType="Weapon" JewelSlot="1"/><Row IDN="11" ID="r" SocketType="Armor"/>)"
        R"(<Row IDN="12" ID="c" SocketType="Accessary"/>)"));
    CS_ArenaLabModeData_PointCard mode;
    mode.max_point = 10;
    // Grade 5 is listed twice with very different points, so a sum shows whether one or both
    // entries were counted.
    mode.data_list = {Points(eREWARD_TYPE::CardGrade, 5, 3), Points(eREWARD_TYPE::CardIDN, 1, 2),
                      Points(eREWARD_TYPE::CardGrade, 5, 100),
                      Points(eREWARD_TYPE::CardGrade, 4, 1)};
    season.mode_pointcard_data = mode;
  }
  void TearDown() override {
    CardInfoManager::ClearInstance();
    EquipmentInfoManager::ClearInstance();
  }
  CS_ArenaLabSeasonData season;
};

TEST_F(ArenaLabRulesTest, DeckGroupsPerSeasonKind) {
  const std::vector<CS_ArenaLabPlayCardData> twoGroups{Card(1, 1), Card(2, 2)};
  EXPECT_EQ(CheckValidCards(season, &twoGroups), -1001) << "a single season rejects group 2";
  // The deck type sits in the mode data, yet it decides which groups the whole season accepts: the
  // same deck now passes.
  season.mode_pointcard_data->deck_type = eARENALAB_DeckType::Dual;
  EXPECT_EQ(CheckValidCards(season, &twoGroups), 0);
  const std::vector<CS_ArenaLabPlayCardData> third{Card(1, 1), Card(2, 3)};
  // Group 1 passes first, then group 3 fails with the code of a dual season.
  EXPECT_EQ(CheckValidCards(season, &third), -1000);
  const std::vector<CS_ArenaLabPlayCardData> unknown{Card(1, 1), Card(99, 1)};
  EXPECT_EQ(CheckValidCards(season, &unknown), -11) << "the offer check of the unknown card";
  const std::vector<CS_ArenaLabPlayCardData> none;
  EXPECT_EQ(CheckValidCards(season, &none), -1);
  EXPECT_EQ(CheckValidCards(season, nullptr), -1);
}

TEST_F(ArenaLabRulesTest, PointCardSums) {
  // Card 1 matches its number (2) and its grade twice (3 + 100) in the check; the mode point counts
  // the first grade entry only.
  const std::vector<CS_ArenaLabPlayCardData> cards{Card(1, 1), Card(2, 1)};
  // Card 1 has grade 5 and card 2 has grade 4; the entry for card number 1 is left out of this
  // sum.
  EXPECT_EQ(CalcModePoint(season, &cards), 3 + 1);
  const CS_ArenaLabModeData_PointCard& mode = *season.mode_pointcard_data;
  const struct {
    int modePoint;
    std::vector<CS_ArenaLabPlayCardData> cards;
    int code;
  } cases[] = {{11, cards, -1},
               {106, cards, -1},
               {6, cards, -20},
               {10, {Card(1, 0)}, -1000},
               {10, {Card(1, 7)}, -993},
               {10, {Card(99, 1)}, -10},
               {0, {}, 0}};
  // The deck sums to 105 + 1 = 106. Claims of 11 and 106 exceed the maximum of 10 before any card
  // is read, while 6 is within it but differs from the sum. The claims of 10 equal the maximum and
  // so reach the card checks, where group 0 gives 0 - 1000 and group 7 gives 7 - 1000.
  for (const auto& c : cases)
    EXPECT_EQ(CheckValid(mode, c.modePoint, &c.cards), c.code) << c.modePoint;
  // With the maximum raised, the claim of 106 gets past the first check and matches the sum.
  season.mode_pointcard_data->max_point = 200;
  EXPECT_EQ(CheckValid(*season.mode_pointcard_data, 106, &cards), 0);
  EXPECT_EQ(CheckValidMode(season, 106, &cards), 0);
  EXPECT_EQ(CalcModePoint(season, nullptr), 0);
}

// Point cards are removed first because they take precedence over the duplicate mode. Without
// either mode even a claim of 999 passes, since nothing looks at it.
TEST_F(ArenaLabRulesTest, ModeSelection) {
  const std::vector<CS_ArenaLabPlayCardData> twice{Card(1, 1), Card(1, 1)};
  season.mode_pointcard_data.reset();
  EXPECT_EQ(CheckValidMode(season, 999, &twice), 0) << "no mode";
  EXPECT_EQ(CalcModePoint(season, &twice), 0);
  CS_ArenaLabModeData_DupCard dup;
  dup.max_duplicate = 1;
  season.mode_dupcard_data = dup;
  // Two copies of card 1 exceed the one allowed; the claimed points play no part in this mode.
  EXPECT_EQ(CheckValidMode(season, 999, &twice), -1);
  // A missing deck is handed on as an empty span, which holds no duplicates.
  EXPECT_EQ(CheckValidMode(season, 999, nullptr), 0);
}

TEST_F(ArenaLabRulesTest, FullEquipment) {
  CS_ArenaLabPlayCardData card = Card(1, 1);
  // A card with no equipment list at all is not fully equipped.
  EXPECT_FALSE(IsSetFullEquips(card));
  const auto piece = [](eEQUIP_SOCKET_TYPE socket, int idn, int jewels) {
    CS_CardBaseOfferData_Equip p;
    p.socket_type = socket;
    p.equipment_idn = idn;
    // The list is created with the given number of default entries; for 0 jewels it stays unset.
    if (jewels > 0) p.resource_list.emplace(static_cast<size_t>(jewels));
    return p;
  };
  using S = eEQUIP_SOCKET_TYPE;
  card.equipment_list.emplace({piece(S::Weapon, 10, 1), piece(S::Armor, 11, 0)});
  EXPECT_FALSE(IsSetFullEquips(card)) << "no accessary";
  card.equipment_list->push_back(piece(S::Accessary, 12, 0));
  // The armour and the accessary pass without jewels because their rows name no slot.
  EXPECT_TRUE(IsSetFullEquips(card));
  (*card.equipment_list)[0].resource_list.reset();
  // All three pieces are still there, so the missing jewel alone turns the result.
  EXPECT_FALSE(IsSetFullEquips(card)) << "the weapon's socket is empty";
}

}  // namespace
