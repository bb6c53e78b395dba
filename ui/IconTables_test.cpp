// The widgets' table port over small loaded tables: the rows the widgets read, the icon ids and texts
// from the string table, the formulas, and "nothing found" for what the tables lack.
#include "ui/IconTables.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "data/CardInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/UseItemInfoManager.h"
#include "kvl/data/ClientStringData.h"

namespace {

using Socket = eEQUIP_SOCKET_TYPE;

// The managers are singletons that outlive a test. Each table that SetUp loads, the strings
// included, needs its line here, or its rows would remain for the tests that follow.
void ClearTables() {
  CardInfoManager::ClearInstance();
  CardTypeInfoManager::ClearInstance();
  CardPieceInfoManager::ClearInstance();
  EquipmentInfoManager::ClearInstance();
  EquipmentSetInfoManager::ClearInstance();
  GameItemInfoManager::ClearInstance();
  UseItemInfoManager::ClearInstance();
  SkillInfoManager::ClearInstance();
  DungeonInfoManager::ClearInstance();
  KVL::ClientStringData::ClearInstance();
}

// Sets just the socket and the equipment id, which is enough for the set lookups below; the other
// fields keep their defaults.
CS_EquipmentExpandData Piece(Socket socket, int idn) {
  CS_EquipmentExpandData piece;
  piece.socket_type = socket;
  piece.equipment_idn = idn;
  return piece;
}

class IconTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before loading too, so that rows left by other tests in the same program cannot mix
    // with these.
    ClearTables();
    LoadTable<CardTypeInfoManager>(R"(<Row IDN="1" ID="T_Dealer" MainType="Dealer" SubType="Tactics"/>)");
    // The two cards differ in their filter bit, 1 against 2, so the flag test has one card of each
    // kind. T_Gone is missing from the type table above.
    LoadTable<CardInfoManager>(
        R"(<Row IDN="101" ID="Ria" ImageID="img_ria" Grade="5" Type="T_Dealer" Race="Fairy" CPValue="1200" CPMake="30" CardFilter="1"/>)"
        R"(<Row IDN="102" ID="Tom" Grade="2" Type="T_Gone" CardFilter="2"/>)");
    // For grade 1 the steps cost 1, 10 and 20 pieces at enchant 0, 1 and 2. No other grade has a
    // column.
    LoadTable<CardPieceInfoManager>(R"(<Row Enchant="0" G1_CardPiece="1"/><Row Enchant="1" G1_CardPiece="10"/>)"
                                    R"(<Row Enchant="2" G1_CardPiece="20"/>)");
    // Mail and Helm both need material 900, the Ore, while Sword needs nothing. Ore has two
    // abilities: 50 plus 5 per upgrade, and 10 plus 2 per upgrade.
    LoadTable<EquipmentInfoManager>(
        R"(<Row IDN="1" ID="Sword" IconID="sw" SocketType="Weapon" Grade="3" JewelSlot="2" Set_IDN="5" EquipFilter="ResWeaponUpgrade"/>)"
        R"(<Row IDN="2" ID="Mail" SocketType="Armor" Grade="4" Set_IDN="5" ProductionCost="1" ReqMaterialIDN_1="900" ReqMaterialCount_1="1"/>)"
        R"(<Row IDN="3" ID="Helm" SocketType="Armor" Grade="3" ProductionCost="1" ReqMaterialIDN_1="900" ReqMaterialCount_1="1"/>)"
        R"(<Row IDN="900" ID="Ore" IconID="ore" SocketType="Resource" EquipFilter="ResArmorUpgrade" )"
        R"(AbilityFunction_1="AddAttackPower" AbilityValue_1="50" AbilityValueUpgrade_1="5" )"
        R"(AbilityFunction_2="RatioAttackPower" AbilityValue_2="10" AbilityValueUpgrade_2="2"/>)");
    // The set needs Sword and Mail, and both of its effects apply from two pieces.
    LoadTable<EquipmentSetInfoManager>(
        R"(<Row IDN="5" ID="Duo" IconID="duo" SocketType_1="Weapon" EquipIDN_1="1" SocketType_2="Armor" EquipIDN_2="2" )"
        R"(ApplyType_1="Function" SetCount_1="2" ApplyFunc_1="AddAttackPower" ApplyValue_1="30" ApplyType_2="Skill" SetCount_2="2" ApplyValue_2="77"/>)");
    LoadTable<GameItemInfoManager>(
        R"(<Row IDN="101" ID="GoldBoost" ItemType="Useable" OptionFunction="DungeonGold_AddRate" OptionValue="10" )"
        R"(OptionDuration="3600" UseCoolTime="60" OptionMaxCount="3"/>)"
        R"(<Row IDN="102" ID="Box" ItemType="Openable" OptionFunction="Reward" RewardType="GiftBox"/>)");
    LoadTable<UseItemInfoManager>(R"(<Row IDN="7" ID="Bomb" IconID="bomb" Type="Bomb" ActiveSkillID="Bash"/>)");
    LoadTable<SkillInfoManager>(R"(<Row IDN="10" ID="Bash" Type="Active" Target="Enemy" CastingTime="1.5" CoolTime="8" )"
                                R"(Action_Function_1="Attack" Action_Value_1="10" Action_Target_1="Enemy"/>)");
    // Forest names a background image and Cave does not, which gives the two cases for BgiKey.
    LoadTable<DungeonInfoManager>(R"(<Row IDN="3" ID="Forest" Stage="1" UseSP="6" Step="1" BGImage="bg_forest"/>)"
                                  R"(<Row IDN="4" ID="Cave" Stage="1" UseSP="6" Step="1"/>)");
    // A string's key is the parent element's name, an underscore and the id: Skill_TagDesc_Stun
    // under TBL is found as TBL_Skill_TagDesc_Stun. Card and equipment names are absent, since
    // their rows carry keys that are compared as they stand.
    pugi::xml_document strings;
    ASSERT_TRUE(strings.load_string(
        R"(<DataList><TBL><T id="Gacha_IconID_7">g7</T><T id="GiftBox_IconID_2">box2</T><T id="GameItem_IconID_101">gold</T>)"
        R"(<T id="GameItem_Name_101">Gold boost</T><T id="GameItem_Description_101">More gold</T>)"
        R"(<T id="Skill_Description_Bash">Hits hard</T><T id="Skill_TagDesc_Stun">Cannot act</T></TBL></DataList>)"));
    ASSERT_TRUE(KVL::ClientStringData::Instance().LoadData(strings, "English"));
  }
  void TearDown() override { ClearTables(); }

  // Built before SetUp runs, which works because it holds no data and reads the tables at each
  // call.
  IconTables tables;
};

TEST_F(IconTablesTest, CardRowsAndTheirTypes) {
  const std::optional<IconTablePort::CardRow> ria = tables.Card(101);
  // An ASSERT rather than an EXPECT: it ends the test before an empty optional is dereferenced
  // below.
  ASSERT_TRUE(ria.has_value());
  EXPECT_EQ(ria->IDN, 101);
  EXPECT_EQ(ria->ID, "Ria");
  EXPECT_EQ(ria->ImageID, "img_ria");
  EXPECT_EQ(ria->Grade, 5);
  EXPECT_EQ(ria->RaceType, eCARD_RACE_TYPE::Fairy);
  EXPECT_EQ(ria->CardTypeID, "T_Dealer");
  // The key is made from the ID "Ria", not from the number 101.
  EXPECT_EQ(ria->NameKey, "TBL_Card_Name_Ria");
  EXPECT_EQ(ria->DescriptionKey, "TBL_Card_Description_Ria");
  EXPECT_EQ(ria->CPMake, 30);
  EXPECT_TRUE(ria->CannotSummon);
  EXPECT_FALSE(tables.Card(102)->CannotSummon) << "another filter bit";

  EXPECT_EQ(tables.CardMainType("T_Dealer"), "Dealer");
  EXPECT_EQ(tables.CardMainType("T_Gone"), "None");
  // The CPValue of 1200 is written with a thousands separator, and the empty colour adds no
  // markup.
  EXPECT_EQ(tables.ParseCPValue(101, "needs [#v]", ""), "needs 1,200");
  EXPECT_EQ(tables.ParseCPValue(999, "needs [#v]", ""), "needs [#v]");
  // 10 + 20 = 30; counting the step at enchant 0 as well would give 31.
  EXPECT_EQ(tables.TotalEnchantPieceValue(1, 2), 30) << "steps 1 and 2, not 0";
}

TEST_F(IconTablesTest, EquipmentRowsSetsAndResources) {
  const std::optional<IconTablePort::EquipmentRow> sword = tables.EquipmentByKey("Sword");
  ASSERT_TRUE(sword.has_value());
  EXPECT_EQ(sword->IDN, 1);
  EXPECT_EQ(sword->IconID, "sw");
  EXPECT_EQ(sword->SocketType, Socket::Weapon);
  EXPECT_EQ(sword->Grade, 3);
  EXPECT_EQ(sword->JewelSlot, 2);
  EXPECT_EQ(sword->NameKey, "TBL_Equipment_Name_Sword");
  EXPECT_TRUE(sword->ResWeaponUpgrade);
  EXPECT_FALSE(tables.Equipment(900)->ResWeaponUpgrade) << "another filter bit";
  EXPECT_EQ(tables.Equipment(2)->ID, "Mail");

  // Mail has grade 4 and Helm grade 3, so the list is 2, 3. Sword is not made from the Ore and
  // stays out.
  EXPECT_EQ(tables.MakeEquipmentList(900), (std::vector<int>{2, 3})) << "grade descending";
  // The weapon socket takes the first ability and armour the second: 50 + 2 * 5 = 60 at upgrade 2,
  // and 10 + 3 * 2 = 16 at upgrade 3. Upgrade 0 shows the base value alone.
  const struct {
    Socket socket;
    int upgrade;
    const char* function;
    float value;
  } abilities[] = {{Socket::Weapon, 0, "AddAttackPower", 50.0f},
                   {Socket::Weapon, 2, "AddAttackPower", 60.0f},
                   {Socket::Armor, 3, "RatioAttackPower", 16.0f}};
  for (const auto& c : abilities) {
    const std::optional<IconTablePort::FunctionValue> ability = tables.ResourceFunction(900, c.socket, c.upgrade);
    ASSERT_TRUE(ability.has_value()) << c.function;
    EXPECT_EQ(ability->FunctionType, c.function);
    EXPECT_FLOAT_EQ(ability->Value, c.value) << c.function << " at " << c.upgrade;
  }
  EXPECT_FALSE(tables.ResourceFunction(900, Socket::Accessary, 0).has_value()) << "no third ability";

  const std::optional<IconTablePort::EquipmentSetRow> duo = tables.EquipmentSet(5);
  ASSERT_TRUE(duo.has_value());
  EXPECT_EQ(duo->IconID, "duo");
  EXPECT_EQ(duo->NameKey, "TBL_EquipmentSet_Name_Duo");
  EXPECT_EQ(duo->DescKey, "TBL_EquipmentSet_Desc_Duo");
  ASSERT_EQ(duo->ApplyList.size(), 2u);
  // The numbers are those the port documents: 1 for a function, 2 for a skill.
  EXPECT_EQ(duo->ApplyList[0].ApplyType, 1);
  EXPECT_EQ(duo->ApplyList[0].ApplyFunctionType, "AddAttackPower");
  EXPECT_FLOAT_EQ(duo->ApplyList[0].ApplyValue, 30.0f);
  EXPECT_EQ(duo->ApplyList[1].ApplyType, 2);
  // An optional compares equal to 5 only when it holds 5, so an empty result fails here without a
  // separate check.
  EXPECT_EQ(tables.FindFullSet({Piece(Socket::Weapon, 1), Piece(Socket::Armor, 2)}), 5);
  EXPECT_FALSE(tables.FindFullSet({Piece(Socket::Weapon, 1)}).has_value()) << "one piece of two";
}

TEST_F(IconTablesTest, ItemsSkillsDungeonsAndTheirTexts) {
  const std::optional<IconTablePort::GameItemRow> boost = tables.GameItem(101);
  ASSERT_TRUE(boost.has_value());
  EXPECT_EQ(boost->ItemType, "Useable");
  EXPECT_TRUE(boost->HasAbility);
  EXPECT_EQ(boost->OptionFunction, "DungeonGold_AddRate");
  EXPECT_FLOAT_EQ(boost->OptionValue, 10.0f);
  EXPECT_EQ(boost->OptionDuration, 3600);
  EXPECT_EQ(boost->UseCoolTime, 60);
  EXPECT_EQ(boost->OptionMaxCount, 3);
  // The row sets no delete time, so the item counts as one that never expires.
  EXPECT_EQ(boost->DeleteTime, KVL::DateTime::MaxValue());
  EXPECT_FALSE(tables.GameItem(102)->HasAbility) << "a reward is no ability";
  // The flag picks between two strings of the same item: false the name, true the description.
  EXPECT_EQ(tables.GameItemText(101, false), "Gold boost");
  EXPECT_EQ(tables.GameItemText(101, true), "More gold");

  EXPECT_EQ(tables.GachaIconID(7), "g7");
  EXPECT_EQ(tables.GiftBoxIconID(2), "box2");
  EXPECT_EQ(tables.GameItemIconID(101), "gold");

  const std::optional<IconTablePort::UseItemRow> bomb = tables.UseItem(7);
  ASSERT_TRUE(bomb.has_value());
  EXPECT_EQ(bomb->IconID, "bomb");
  EXPECT_EQ(bomb->NameKey, "TBL_UseItem_Name_Bomb");
  EXPECT_EQ(bomb->ActiveSkillID, "Bash");

  const std::optional<IconTablePort::SkillRow> bash = tables.SkillByID("Bash");
  ASSERT_TRUE(bash.has_value());
  EXPECT_EQ(bash->IDN, 10);
  EXPECT_EQ(bash->NameKey, "TBL_Skill_Name_Bash");
  EXPECT_EQ(bash->SkillType, 2) << "active";
  EXPECT_FLOAT_EQ(bash->CastingTime, 1.5f);
  EXPECT_FLOAT_EQ(bash->CoolTime, 8.0f);
  EXPECT_EQ(tables.Skill(10)->ID, "Bash");
  EXPECT_EQ(tables.SkillDescription(10, false), "Hits hard");
  EXPECT_EQ(tables.TagDescription("Stun"), "Cannot act");
  // No string exists for Sleep; the result is empty and not the key itself.
  EXPECT_EQ(tables.TagDescription("Sleep"), "");

  const std::optional<IconTablePort::DungeonRow> forest = tables.Dungeon(3);
  ASSERT_TRUE(forest.has_value());
  // Dungeon keys are built from the number, 3 here, unlike the card, equipment and skill keys,
  // which use the ID.
  EXPECT_EQ(forest->NameKey, "TBL_Dungeon_Name_3");
  EXPECT_EQ(forest->BgiKey, "bg_forest") << "the step's own image";
  // Cave has no image of its own, so the key is generated from its number.
  EXPECT_EQ(tables.Dungeon(4)->BgiKey, "TBL_Dungeon_BackGroundImage_4");
}

// The ids and names asked for are in none of the tables. Methods with an optional return nullopt;
// the rest show their own empty value: an empty list, an empty string or 0.
TEST_F(IconTablesTest, UnknownIdsFindNothing) {
  EXPECT_FALSE(tables.Card(999).has_value());
  EXPECT_FALSE(tables.Equipment(999).has_value());
  EXPECT_FALSE(tables.EquipmentByKey("Axe").has_value());
  EXPECT_TRUE(tables.MakeEquipmentList(999).empty());
  EXPECT_FALSE(tables.ResourceFunction(999, Socket::Weapon, 0).has_value());
  EXPECT_FALSE(tables.EquipmentSet(999).has_value());
  EXPECT_FALSE(tables.FindFullSet({}).has_value());
  EXPECT_FALSE(tables.GameItem(999).has_value());
  EXPECT_FALSE(tables.UseItem(999).has_value());
  EXPECT_FALSE(tables.Skill(999).has_value());
  EXPECT_FALSE(tables.SkillByID("Kick").has_value());
  EXPECT_FALSE(tables.Dungeon(999).has_value());
  EXPECT_EQ(tables.SkillDescription(999, true), "");
  // The piece table has values for grade 1 alone, so grade 9 adds up to 0.
  EXPECT_EQ(tables.TotalEnchantPieceValue(9, 2), 0);
}

TEST_F(IconTablesTest, RewardFormulas) {
  // Two gold rewards of equal value and two identical cards: gold should merge, while cards are on
  // the ignored list.
  const std::vector<CS_RewardData> rewards{CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 100),
                                           CS_RewardData::Make(eREWARD_TYPE::CardIDN, 5, 1),
                                           CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 50),
                                           CS_RewardData::Make(eREWARD_TYPE::CardIDN, 5, 1)};
  std::vector<std::string> sums;
  for (const CS_RewardData& reward : tables.RealRewardSum(rewards, {eREWARD_TYPE::CardIDN})) sums.push_back(reward.ToString());
  // 100 + 50 = 150 gold stands at the place of the first gold entry. The cards stay as two entries
  // of 1 and do not become one of 2.
  EXPECT_EQ(sums, (std::vector<std::string>{"Gold:0:150", "CardIDN:5:1", "CardIDN:5:1"}));

  const CS_RewardData gold = CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 100);
  // Compared with less-than, so the test requires that a discount is taken but does not fix its
  // exact amount or rounding.
  EXPECT_LT(tables.CalcMembershipDiscount(gold, 0.2f, {}).reward_count, 100) << "no list: every type";
  EXPECT_LT(tables.CalcMembershipDiscount(gold, 0.2f, {eREWARD_TYPE::Gold}).reward_count, 100);
  // The list names Gem alone, so the gold reward keeps its full count of 100.
  EXPECT_EQ(tables.CalcMembershipDiscount(gold, 0.2f, {eREWARD_TYPE::Gem}).reward_count, 100);
}

}  // namespace
