// The set effects: the sets a piece lists (its own, its jewels', each once), what a card counts of
// a requirement, and the popup of a worn piece listing the sets of the jewels it wears.
#include "screens/inventory/UIPopupEquipmentSetEffect.h"

#include <gtest/gtest.h>

#include "data/EquipmentSetInfoManager.h"
#include "screens/inventory/EquipmentScene_test.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "ui/PopupManager.h"

namespace {

using inventory_testing::Piece;
using inventory_testing::Stack;

// Set 7: the sword with rubies and opals (three listed, two shown) and the helm; set 8 the
// ruby's own set.
constexpr const char* kSets =
    R"(<Row IDN="7" ID="Knight" NameKey="SET_Knight" SocketType_1="Weapon" EquipIDN_1="10" JewelIDN1_1="50" JewelIDN2_1="51" JewelIDN3_1="52" )"
    R"(SocketType_2="Armor" EquipIDN_2="20" SetCount_1="2" ApplyType_1="Function" ApplyFunc_1="AddAttackPower" ApplyValue_1="10" )"
    R"(SetCount_2="4" ApplyType_2="Function" ApplyFunc_2="AddAttackPower" ApplyValue_2="20"/>)"
    R"(<Row IDN="8" ID="Ember" SocketType_1="Weapon" EquipIDN_1="11" SetCount_1="1" ApplyType_1="Function" ApplyFunc_1="AddMaxHP" ApplyValue_1="5"/>)";

constexpr const char* kRows =
    R"(<Row IDN="10" ID="Sword" SocketType="Weapon" Grade="3" JewelSlot="2" Set_IDN="7"/>)"
    R"(<Row IDN="11" ID="Dagger" SocketType="Weapon" Grade="2" JewelSlot="1"/>)"
    R"(<Row IDN="20" ID="Helm" SocketType="Armor" Grade="3" Set_IDN="7"/>)"
    R"(<Row IDN="50" ID="Ruby" SocketType="Jewel" Grade="2" Set_IDN="8"/>)"
    R"(<Row IDN="51" ID="Opal" SocketType="Jewel" Grade="3" Set_IDN="8"/>)"
    R"(<Row IDN="52" ID="Jade" SocketType="Jewel" Grade="3"/>)";

CS_EquipmentExpandData Worn(int32_t expand, int32_t idn, eEQUIP_SOCKET_TYPE socket, std::vector<int32_t> jewels) {
  CS_EquipmentExpandData piece = Piece(expand, idn);
  piece.socket_type = socket;
  std::vector<CS_EquipmentResourceData> list;
  for (size_t i = 0; i < jewels.size(); ++i) list.push_back(CS_EquipmentResourceData::Make(static_cast<uint8_t>(i + 1), jewels[i]));
  piece.equipment_resource_list = list;
  return piece;
}

std::vector<int> Idns(const std::vector<const EquipmentSetInfo*>& sets) {
  std::vector<int> idns;
  for (const EquipmentSetInfo* s : sets) idns.push_back(s->IDN);
  return idns;
}

class SetEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTable<EquipmentSetInfoManager>(kSets);
    LoadTable<EquipmentInfoManager>(kRows);
  }
  static const EquipmentInfo* Row(int idn) { return EquipmentInfoManager::Instance().GetInfoByIntKey(idn); }
};

TEST_F(SetEffectTest, APieceListsItsOwnSetThenItsJewelsSetsOnce) {
  const CS_EquipmentExpandData twoJewels = Worn(-1, 10, eEQUIP_SOCKET_TYPE::Weapon, {50, 51});
  EXPECT_EQ(Idns(UIPopupEquipmentSetEffect::CollectSets(Row(10), &twoJewels)), (std::vector<int>{7, 8}))
      << "two jewels of set 8 add it once";
  const CS_EquipmentExpandData daggerWithRuby = Worn(-2, 11, eEQUIP_SOCKET_TYPE::Weapon, {50});
  EXPECT_EQ(Idns(UIPopupEquipmentSetEffect::CollectSets(Row(11), &daggerWithRuby)), (std::vector<int>{8}))
      << "no set of its own, its jewel's";
  EXPECT_TRUE(UIPopupEquipmentSetEffect::CollectSets(Row(11), nullptr).empty());
}

TEST_F(SetEffectTest, ACardCountsThePieceInItsSocketAndTheShownJewelsOfWhateverItWearsThere) {
  const EquipmentSetRequireInfo& weapon = EquipmentSetInfoManager::Instance().GetInfoByIntKey(7)->RequireList[0];
  struct Case {
    const char* what;
    std::optional<CS_EquipmentExpandData> worn;
    int counted;
  };
  const Case cases[] = {
      {"nothing worn", std::nullopt, 0},
      {"the sword with a ruby", Worn(-1, 10, eEQUIP_SOCKET_TYPE::Weapon, {50}), 2},
      {"another weapon with both shown jewels", Worn(-2, 11, eEQUIP_SOCKET_TYPE::Weapon, {51, 50}), 2},
      {"the third listed jewel is not shown and does not count", Worn(-1, 10, eEQUIP_SOCKET_TYPE::Weapon, {52}), 1},
      {"two rubies count once", Worn(-1, 10, eEQUIP_SOCKET_TYPE::Weapon, {50, 50}), 2},
  };
  for (const Case& c : cases) {
    CS_CardData card;
    if (c.worn) card.equipment_list = std::vector<CS_EquipmentExpandData>{*c.worn};
    bool lit[3];
    EXPECT_EQ(UIPopupEquipmentSetEffectGroup::Count(weapon, &card, lit), c.counted) << c.what;
  }
  bool lit[3];
  EXPECT_EQ(UIPopupEquipmentSetEffectGroup::Count(weapon, nullptr, lit), 0) << "a piece in the store counts nothing";
}

TEST(SetEffectPopup, AWornPieceListsTheSetsOfTheJewelsItWears) {
  engine::testing::Harness h;
  inventory_testing::InventoryScene s(h);
  ASSERT_TRUE(s.Start());
  LoadTable<EquipmentSetInfoManager>(kSets);
  LoadTable<EquipmentInfoManager>(kRows);
  CS_CardData card;
  card.card_idn = 101;
  card.equipment_list = std::vector<CS_EquipmentExpandData>{Worn(-5, 11, eEQUIP_SOCKET_TYPE::Weapon, {50})};
  inventory_testing::InventoryScene::Login({}, {}, eInventoryUI_Top::_ALL_, {}, {card});
  POPUP_Equipment::OpenPopupEquiped(101, nullptr, eEQUIP_SOCKET_TYPE::Weapon, eBattleMode::WorldDungeon, true, nullptr, nullptr);
  ASSERT_TRUE(s.shell.RunUntilPopup());
  auto* sets = h.Find<UIPopupEquipmentSetEffect>("UIRoot/PopupRoot/POPUP_Equipment/Frame/Equiped/SetEffect");
  ASSERT_NE(sets, nullptr);
  EXPECT_EQ(Idns(sets->SetInfoList()), (std::vector<int>{8})) << "the ruby in the worn dagger, from the card's record";
  EXPECT_EQ(sets->CurrentSetCount(), 1) << "the card wears the dagger of set 8";
}

}  // namespace
