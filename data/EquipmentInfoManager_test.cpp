// The equipment table: abilities, materials, skill slots with their costs, dissolve and promotion,
// custom values, filters and the look-ups.
#include "data/EquipmentInfoManager.h"

#include <gtest/gtest.h>

#include "data/EquipmentSetInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using EquipmentTest = TableTest<EquipmentInfoManager>;
using F = eFUNCTION_TYPE;

// Five of the tests share these rows, so a change here shifts their expected values. Row 1 mixes
// good entries with ones that must be dropped: a material count of 0, an unreadable open cost and
// a skill slot with enchant -1. Rows 2 to 4 vary socket, grade, production cost and set. The last
// three are a repeated IDN, an empty ID and a row without a socket.
constexpr const char* kRows =
    R"(<Row IDN="1" ID="Sword" SocketType="Weapon" Grade="3" JewelSlot="2" UpgradeCost="40" ProductionCost="100" )"
    R"(AbilityFunction_1="AddAttackPower" AbilityValue_1="50" AbilityValueUpgrade_1="5" AbilityFunction_3="RatioAttackPower" AbilityValue_3="10" )"
    R"(ReqMaterialIDN_1="900" ReqMaterialCount_1="2" ReqMaterialIDN_2="901" ReqMaterialCount_2="0" )"
    R"(Skill_NeedEnchant_1="0" Skill_GroupIDN_1="7" Skill_OpenCost_1_1="Gold;0;100" Skill_OpenCost_1_2="bad" )"
    R"(Skill_ChangeCostA_1_1="UseItem;5;1,2" Skill_NeedEnchant_2="-1" Skill_GroupIDN_2="8" )"
    R"(Dissolve_RewardType="Gold" Dissolve_RewardCountMin="3" Dissolve_RewardCountMax="3" )"
    R"(Promotion_RewardType="EquipmentIDN" Promotion_RewardValue="2" Promotion_ReqType_1="Gold" Promotion_ReqCount_1="10" )"
    R"(GoldPrice="-1" GRValue="150" ManageFilter="3" EquipFilter="ResWeaponUpgrade|ResArmorUpgrade" CustomValues="1.5, x"/>)"
    R"(<Row IDN="2" ID="Blade" SocketType="1" Grade="3" JewelSlot="2" ReqMaterialIDN_1="900" ReqMaterialCount_1="1" Set_IDN="5" GRValue="250"/>)"
    R"(<Row IDN="3" ID="Helm" SocketType="Armor" Grade="4" ProductionCost="1" ReqMaterialIDN_1="900" ReqMaterialCount_1="1" CustomValues=",2"/>)"
    R"(<Row IDN="4" ID="Ring" SocketType="Accessary" Grade="3" JewelSlot="2" ProductionCost="1" ReqMaterialIDN_1="900" ReqMaterialCount_1="1" Set_IDN="-1"/>)"
    R"(<Row IDN="1" ID="Again"/><Row IDN="5" ID="" SocketType="Weapon"/><Row IDN="6" ID="Stone"/>)";

TEST_F(EquipmentTest, RowsAndTheirNumberedFamilies) {
  // Created before Load so that it catches the warnings of the loading itself.
  KVL::testing::LogCapture log;
  Load(kRows);
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"EquipmentInfo invalid or already exist IDN:1 ID:Again",
                                      "EquipmentInfo invalid or already exist IDN:5 ID:"}));
  EXPECT_FALSE(table().GetInfoByIntKey(6)->IsValid());  // no socket
  const EquipmentInfo& sword = *table().GetInfoByStrKey("Sword");
  // Abilities 1 and 3 are given and 2 is not: the gap does not stop the reading.
  ASSERT_EQ(sword.AbilityList.size(), 2u);
  EXPECT_EQ(sword.AbilityList[0].ValueType, eFUNCTION_VALUE_TYPE::Value);
  EXPECT_EQ(sword.AbilityList[1].ValueType, eFUNCTION_VALUE_TYPE::Percent);
  // Material 901 is dropped for its count of 0, leaving 900.
  ASSERT_EQ(sword.ProductionList.size(), 1u);
  ASSERT_EQ(sword.EquipSkillList.size(), 1u);  // slot 2 needs an enchant of 0 or more
  const EquipmentSkillInfo& slot = *sword.GetEquipSkillInfo(1);
  EXPECT_EQ(slot.SkillGroupIDN, 7);
  // The second open cost, "bad", is skipped.
  ASSERT_EQ(slot.OpenCostList.size(), 1u);
  EXPECT_EQ(slot.OpenCostList[0].ToString(), "Gold:0:100");
  ASSERT_EQ(slot.ChangeCostList_A.size(), 1u);
  EXPECT_EQ(slot.ChangeCostList_A[0].GetCount(2), 2);
  EXPECT_TRUE(slot.ChangeCostList_B.empty());
  EXPECT_EQ(sword.GetEquipSkillInfo(2), nullptr);
  // IsValid wants the maximum above the minimum, while IsEnableDissolve looks only at the reward
  // type, so the two answers differ for this row.
  EXPECT_FALSE(sword.DissolveInfo.IsValid());  // minimum 3, maximum 3
  EXPECT_TRUE(sword.IsEnableDissolve());
  EXPECT_TRUE(sword.IsEnablePromotion());
  // No Promotion_ReqValue_1 is given; a type and a positive count are enough.
  ASSERT_EQ(sword.PromotionInfo.ReqList.size(), 1u);
  // The price is -1; from 0 upwards the item can be sold.
  EXPECT_FALSE(sword.IsEnableSell());
  EXPECT_TRUE(table().GetInfoByIntKey(2)->ProductionList.empty())
      << "no ProductionCost, no materials";
  EXPECT_EQ(sword.NameKey, "TBL_Equipment_Name_Sword");
}

TEST_F(EquipmentTest, CustomValuesAndFilters) {
  Load(kRows);
  const EquipmentInfo& sword = *table().GetInfoByIntKey(1);
  float value = -1;
  EXPECT_TRUE(sword.GetCustomValue(EquipmentInfo::eEquipCustomValueType::UpgradeExp, value));
  EXPECT_EQ(value, 1.5f);
  // The failed look-up must also overwrite the 1.5 left in value by the call before.
  EXPECT_FALSE(sword.GetCustomValue(EquipmentInfo::eEquipCustomValueType::UpgradeCost, value));
  EXPECT_EQ(value, 0.0f);
  const EquipmentInfo& helm = *table().GetInfoByIntKey(3);
  // The text ",2" has an empty first piece, so only the second value exists, and it must not slide
  // into the first place.
  EXPECT_FALSE(helm.GetCustomValue(EquipmentInfo::eEquipCustomValueType::UpgradeExp, value));
  EXPECT_TRUE(helm.GetCustomValue(EquipmentInfo::eEquipCustomValueType::UpgradeCost, value));
  EXPECT_EQ(value, 2.0f);
  // Two filter names joined by "|" set both bits.
  EXPECT_TRUE(sword.HasEquipFilter(eEQUIP_FILTER_FLAG::ResArmorUpgrade));
  EXPECT_FALSE(sword.HasEquipFilter(eEQUIP_FILTER_FLAG::ResAccessaryUpgrade));
  EXPECT_EQ(sword.GetUpgradeFilter(), eEQUIP_FILTER_FLAG::ResWeaponUpgrade);
  EXPECT_EQ(helm.GetUpgradeFilter(), eEQUIP_FILTER_FLAG::ResArmorUpgrade);
  EXPECT_EQ(table().GetInfoByIntKey(6)->GetUpgradeFilter(), eEQUIP_FILTER_FLAG::None);
  EXPECT_TRUE(sword.HasManagedFilter(eMANAGE_FILTER_FLAG::General));
  // Only the sword has a ManageFilter; the other rows default to 0 and share no bit with the flag.
  EXPECT_EQ(table().GetInfoByManaged(eMANAGE_FILTER_FLAG::Guidebook).size(), 1u);
}

TEST_F(EquipmentTest, AbilityValues) {
  Load(kRows);
  const EquipmentInfo& sword = *table().GetInfoByIntKey(1);
  // 50 plus 2 levels of 5 is 60.
  EXPECT_FLOAT_EQ(sword.GetFunctionValue(F::AddAttackPower, 2), 60.0f);
  // A percentage of 10 without growth stays 10 at level 2 and is returned as 0.1.
  EXPECT_FLOAT_EQ(sword.GetFunctionValue(F::RatioAttackPower, 2), 0.1f);
  EXPECT_FLOAT_EQ(sword.GetFunctionValue(F::Heal, 2), 0.0f);
  // Armour takes the second ability kept, which the row numbers 3.
  EXPECT_EQ(sword.GetAbilityBySocket(eEQUIP_SOCKET_TYPE::Armor)->Function, F::RatioAttackPower);
  // Accessary would need a third ability, and the sword has two.
  EXPECT_EQ(sword.GetAbilityBySocket(eEQUIP_SOCKET_TYPE::Accessary), nullptr);
  EXPECT_EQ(sword.GetAbilityBySocket(eEQUIP_SOCKET_TYPE::Jewel), nullptr);
  // 50 plus 1 level of 5 is 55.
  EXPECT_FLOAT_EQ(sword.GetFunctionValueBySocket(F::AddAttackPower, eEQUIP_SOCKET_TYPE::Weapon, 1),
                  55.0f);
  // The weapon socket's ability has another function than Heal, so the result is 0.
  EXPECT_FLOAT_EQ(sword.GetFunctionValueBySocket(F::Heal, eEQUIP_SOCKET_TYPE::Weapon, 1), 0.0f);
}

TEST_F(EquipmentTest, LookUps) {
  Load(kRows);
  std::vector<int> made;
  // The blade (2) also names material 900 but is absent, as it has no ProductionCost. The sword
  // and the ring tie at grade 3 and jewel slot 2, so the socket decides between them.
  for (const EquipmentInfo* info : table().GetMakeEquipmentList(900)) made.push_back(info->IDN);
  EXPECT_EQ(made, (std::vector<int>{3, 1, 4}));  // grade 4 first; then socket order
  EXPECT_EQ(table().GetGRValue(2), 250);
  EXPECT_EQ(table().GetGRValue("Blade"), 250);
  EXPECT_EQ(table().GetGrade("Helm"), 4);
  EXPECT_EQ(table().GetGrade(99), 0);
  // The helm has grade 4 but no management flag, so the sword's 3 is the highest.
  EXPECT_EQ(table().GetMaxGrade(eMANAGE_FILTER_FLAG::General), 3);
  EXPECT_EQ(table().GetMaxGrade(eMANAGE_FILTER_FLAG::Raid), 0);
  EXPECT_EQ(table().FindEquipSkillInfo(1, 1)->SlotIdx, 1);
  EXPECT_EQ(table().FindEquipSkillInfo(1, 2), nullptr);
  EXPECT_EQ(table().FindEquipSkillInfo(9, 1), nullptr);
  EXPECT_EQ(table().GRValue2Grade(150), 3);
  // No row has the value 7, which gives the fallback grade 1.
  EXPECT_EQ(table().GRValue2Grade(7), 1);
  // These three calls check the edges: 101 and 300 still belong to their ranges, 301 to none.
  EXPECT_EQ(EquipmentInfoManager::GRValue2GRType(101), 1);
  EXPECT_EQ(EquipmentInfoManager::GRValue2GRType(300), 2);
  EXPECT_EQ(EquipmentInfoManager::GRValue2GRType(301), 0);
  // The sword's promotion gives the blade of set 5.
  EXPECT_EQ(table().GetEquipmentSetSkillForProduct(table().GetInfoByIntKey(1)), 5);
  // The helm has neither a set nor a promotion.
  EXPECT_EQ(table().GetEquipmentSetSkillForProduct(table().GetInfoByIntKey(3)), 0);
  EXPECT_EQ(table().GetEquipmentSetSkillForProduct(nullptr), 0);
}

TEST_F(EquipmentTest, APromotionCycleHasNoSet) {
  Load(
      R"(<Row IDN="1" ID="a" SocketType="1" Promotion_RewardType="EquipmentIDN" Promotion_RewardValue="2"/>)"
      R"(<Row IDN="2" ID="b" SocketType="1" Promotion_RewardType="EquipmentIDN" Promotion_RewardValue="1"/>)");
  // The walk goes from 1 to 2 and back to 1, finds 1 among the visited rows and returns 0. Without
  // that check it would not end.
  EXPECT_EQ(table().GetEquipmentSetSkillForProduct(table().GetInfoByIntKey(1)), 0);
}

TEST_F(EquipmentTest, SetMembership) {
  // The set table is a single shared instance, so it is emptied before and after; otherwise sets
  // from another test could make the first check fail, or set 5 could leak into later ones.
  EquipmentSetInfoManager::ClearInstance();
  Load(kRows);
  const EquipmentInfo& blade = *table().GetInfoByIntKey(2);
  EXPECT_FALSE(blade.HasEquipmentSet(false)) << "set 5 is not loaded";
  EquipmentSetInfoManager::Instance().ImmediateLoad(TableXml(
      "TBL_EquipmentSet", R"(<Row IDN="5" ID="Duo" ApplyType_1="Function" SetCount_1="1"/>)"));
  // The same blade object now answers true without being reloaded, since the set is looked up on
  // each call.
  EXPECT_TRUE(blade.HasEquipmentSet(false));
  const EquipmentInfo& ring = *table().GetInfoByIntKey(4);
  // The ring's set is -1, which counts only when asking for production.
  EXPECT_FALSE(ring.HasEquipmentSet(false));
  EXPECT_TRUE(ring.HasEquipmentSet(true));
  EquipmentSetInfoManager::ClearInstance();
}

TEST_F(EquipmentTest, SkillCostsAreProbedBelowTheAttributeCount) {
  // Six attributes: costs 1 to 5 are read, 6 is not.
  Load(
      R"(<Row IDN="1" ID="a" Skill_NeedEnchant_1="0" Skill_GroupIDN_1="2" Skill_OpenCost_1_5="Gold;0;5" Skill_OpenCost_1_6="Gem;0;6"/>)");
  const EquipmentSkillInfo& slot = *table().GetInfoByIntKey(1)->GetEquipSkillInfo(1);
  // The six attributes are IDN, ID, the enchant, the group and the two costs. A second entry here
  // would mean that the probing had included the count itself.
  ASSERT_EQ(slot.OpenCostList.size(), 1u);
  EXPECT_EQ(slot.OpenCostList[0].ToString(), "Gold:0:5");
}

}  // namespace
