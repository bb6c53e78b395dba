// The equipment set table: requirements, ordered effects, worn counts and the set look-ups.
#include "data/EquipmentSetInfoManager.h"

#include <gtest/gtest.h>

#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using Socket = eEQUIP_SOCKET_TYPE;

CS_EquipmentExpandData Piece(Socket socket, int idn, std::vector<int> jewels = {}) {
  CS_EquipmentExpandData piece;
  piece.socket_type = socket;
  piece.equipment_idn = idn;
  if (!jewels.empty()) {
    piece.equipment_resource_list.emplace();
    uint8_t position = 1;
    for (int jewel : jewels) {
      CS_EquipmentResourceData resource;
      resource.position = position++;
      resource.resource_idn = jewel;
      piece.equipment_resource_list->push_back(resource);
    }
  }
  return piece;
}

class EquipmentSetTest : public TableTest<EquipmentSetInfoManager> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    EquipmentInfoManager::ClearInstance();
    EquipmentInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Equipment",
        R"(<Row IDN="1" ID="Sword" SocketType="Weapon" Set_IDN="5"/><Row IDN="2" ID="Mail" SocketType="Armor" Set_IDN="5"/>)"
        R"(<Row IDN="3" ID="Ruby" SocketType="Jewel" Set_IDN="6"/><Row IDN="4" ID="Plain" SocketType="Armor"/>)"
        R"(<Row IDN="8" ID="Onyx" SocketType="Jewel"/>)"));
    Load(
        R"(<Row IDN="5" ID="Duo" SocketType_1="Weapon" EquipIDN_1="1" JewelIDN1_1="8" JewelIDN2_1="8" SocketType_2="Armor" EquipIDN_2="2" )"
        R"(ApplyType_1="Function" SetCount_1="4" ApplyFunc_1="RatioMaxHP" ApplyValue_1="10" )"
        R"(ApplyType_2="Function" SetCount_2="2" ApplyFunc_2="AddAttackPower" ApplyValue_2="30" ApplyType_3="Skill" SetCount_3="2"/>)"
        R"(<Row IDN="6" ID="Gem" ApplyType_1="Function" SetCount_1="1"/><Row IDN="6" ID="Dup"/>)");
  }
  void TearDown() override {
    EquipmentInfoManager::ClearInstance();
    TableTest::TearDown();
  }
};

TEST_F(EquipmentSetTest, RequirementsAndOrderedEffects) {
  const EquipmentSetInfo& duo = *table().GetInfoByIntKey(5);
  ASSERT_EQ(duo.RequireList.size(), 2u);
  EXPECT_EQ(duo.RequireList[0].JewelIDNList, (std::vector<int>{8, 8}));
  ASSERT_EQ(duo.ApplyList.size(), 3u);
  EXPECT_EQ(duo.ApplyList[0].ApplyFunctionType, eFUNCTION_TYPE::AddAttackPower);
  EXPECT_EQ(duo.ApplyList[1].ApplyType, eEQUIP_SET_APPLY_TYPE::Skill);
  EXPECT_EQ(duo.ApplyList[2].SetCount, 4);
  EXPECT_EQ(duo.DescKey, "TBL_EquipmentSet_Desc_Duo");
}

TEST_F(EquipmentSetTest, JewelsCountOncePerListing) {
  const EquipmentSetRequireInfo& weapon = table().GetInfoByIntKey(5)->RequireList[0];
  const struct {
    CS_EquipmentExpandData piece;
    int count;
  } cases[] = {{Piece(Socket::Weapon, 1), 1},         {Piece(Socket::Weapon, 1, {8}), 2},
               {Piece(Socket::Weapon, 1, {8, 8}), 3}, {Piece(Socket::Weapon, 1, {8, 8, 8}), 3},
               {Piece(Socket::Weapon, 9, {8}), 1},    {Piece(Socket::Armor, 1), 0}};
  for (const auto& c : cases) EXPECT_EQ(weapon.CheckRequire(&c.piece), c.count);
  EXPECT_EQ(weapon.CheckRequire(nullptr), 0);
}

TEST_F(EquipmentSetTest, EffectsReachedByTheWornCount) {
  const EquipmentSetInfo& duo = *table().GetInfoByIntKey(5);
  const std::optional<std::vector<CS_EquipmentExpandData>> three =
      std::vector{Piece(Socket::Weapon, 1, {8}), Piece(Socket::Armor, 2)};
  const auto reached = duo.GetSetApplyList(three);
  ASSERT_TRUE(reached.has_value());
  EXPECT_EQ(reached->size(), 2u);  // counts 2 and 2, not 4
  EXPECT_FALSE(duo.GetSetApplyList(std::nullopt).has_value());
  EXPECT_FALSE(duo.GetSetApplyList(std::vector<CS_EquipmentExpandData>{}).has_value());
}

TEST_F(EquipmentSetTest, SetsOfTheEquipmentAndTheirJewels) {
  const std::optional<std::vector<CS_EquipmentExpandData>> worn =
      std::vector{Piece(Socket::Weapon, 1, {3}), Piece(Socket::Armor, 2), Piece(Socket::Armor, 4)};
  const auto sets = table().FindSetAll(worn);
  ASSERT_TRUE(sets.has_value());
  ASSERT_EQ(sets->size(), 2u);
  EXPECT_EQ((*sets)[0]->IDN, 5);
  EXPECT_EQ((*sets)[1]->IDN, 6);
  EXPECT_EQ(table().FindFullSet(worn), nullptr) << "two sets";
  const std::optional<std::vector<CS_EquipmentExpandData>> part =
      std::vector{Piece(Socket::Weapon, 1, {8}), Piece(Socket::Armor, 2)};
  EXPECT_EQ(table().FindFullSet(part), nullptr) << "worn count 3 does not reach 4";
  const std::optional<std::vector<CS_EquipmentExpandData>> full =
      std::vector{Piece(Socket::Weapon, 1, {8, 8}), Piece(Socket::Armor, 2)};
  ASSERT_NE(table().FindFullSet(full), nullptr);
  EXPECT_EQ(table().FindFullSet(full)->IDN, 5);
  const std::optional<std::vector<CS_EquipmentExpandData>> none =
      std::vector{Piece(Socket::Armor, 4)};
  EXPECT_FALSE(table().FindSetAll(none).has_value());
  EXPECT_EQ(table().FindSet(4), nullptr);
  EXPECT_EQ(table().FindSet(1)->IDN, 5);
}

TEST_F(EquipmentSetTest, ASetWithoutNumberEndsTheLoad) {
  KVL::testing::LogCapture log;
  EXPECT_THROW(Load(R"(<Row IDN="7" ID="x" ApplyType_1="1"/><Row ID="bad"/>)"), std::runtime_error);
  EXPECT_NE(table().GetInfoByIntKey(5), nullptr) << "the rows before the file stay";
  Reset();
  Load(R"(<Row IDN="6" ID="Gem" ApplyType_1="Function" SetCount_1="1"/><Row IDN="6" ID="Dup"/>)");
  EXPECT_EQ(log.warnings,
            std::vector<std::string>{"EquipmentSetInfo invalid or already exist IDN:6 ID:Dup"});
}

}  // namespace
