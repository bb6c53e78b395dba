// Record operations that need the tables: short cards with their full set, guild supporters,
// points as rewards, stack-damage seasons and skill addition links.
#include "data/RecordConversions.h"

#include <gtest/gtest.h>

#include "data/EquipmentInfoManager.h"
#include "data/TableFixture_testing.h"

namespace {

class RecordConversionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EquipmentInfoManager::ClearInstance();
    EquipmentSetInfoManager::ClearInstance();
    EquipmentInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Equipment",
        R"(<Row IDN="1" ID="w" SocketType="Weapon" Set_IDN="5" Skill_NeedEnchant_1="3" Skill_GroupIDN_1="9"/>)"));
    EquipmentSetInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_EquipmentSet",
        R"(<Row IDN="5" ID="s" SocketType_1="Weapon" EquipIDN_1="1" ApplyType_1="Function" SetCount_1="1"/>)"));
  }
  void TearDown() override {
    EquipmentInfoManager::ClearInstance();
    EquipmentSetInfoManager::ClearInstance();
  }
  static CS_CardData Card(bool wearsSet) {
    CS_CardData card;
    card.card_idn = 7;
    card.level = 30;
    card.enchant = 2;
    card.enchantplus = 1;
    card.fighting_power = 1234;
    card.max_hp = 99;
    if (wearsSet) {
      CS_EquipmentExpandData weapon;
      weapon.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
      weapon.equipment_idn = 1;
      card.equipment_list.emplace({weapon});
    }
    return card;
  }
};

TEST_F(RecordConversionsTest, ShortCardsNameTheirFullSet) {
  const CS_CardBaseShortData worn = ToShort(Card(true));
  EXPECT_EQ(worn.card_idn, 7);
  EXPECT_EQ(worn.level, 30);
  EXPECT_EQ(worn.enchant, 2);
  EXPECT_EQ(worn.enchantplus, 1);
  EXPECT_EQ(worn.fighting_power, 1234);
  EXPECT_EQ(worn.equipment_set_idn, 5);
  CS_CardBaseShortData bare;
  bare.equipment_set_idn = 9;
  Set(bare, Card(false));
  EXPECT_EQ(bare.equipment_set_idn, 0);
  EXPECT_EQ(bare.fighting_power, 1234);

  CS_GuildSupportCardData supporter;
  static_cast<CS_CardBaseData&>(supporter) = Card(true);
  supporter.account_idx = 42;
  supporter.supporter_idn = 3;
  supporter.nickname = "Ria";
  supporter.use_count = 4;
  supporter.employ_use_count = 2;
  supporter.total_employ_cost = 500;
  supporter.start_time = KVL::DateTime(2024, 1, 2);
  supporter.last_reset_time = KVL::DateTime(2024, 1, 3);
  const CS_GuildSupportShortCardData made = CreateFrom(supporter);
  EXPECT_EQ(made.equipment_set_idn, 5);
  EXPECT_EQ(made.account_idx, 42);
  EXPECT_EQ(made.nickname, "Ria");
  EXPECT_EQ(made.employ_use_count, 2);
  EXPECT_EQ(made.start_time, KVL::DateTime(2024, 1, 2));
  EXPECT_EQ(made.last_reset_time, KVL::DateTime(2024, 1, 3));
}

TEST_F(RecordConversionsTest, PointsAndSeasons) {
  EXPECT_EQ(ToReward(CS_Point::Make(ePOINT_TYPE::Gem, 30)).ToString(), "Gem:0:30");
  EXPECT_EQ(ToReward(CS_Point::Make(ePOINT_TYPE::None, 30)).reward_type, eREWARD_TYPE::None);
  CS_StackDamageRaidInfoData raid;
  raid.cycle_type = eSTACK_DUNGEON_RAID_CYCLE_TYPE::Daily;
  raid.season_base_time = KVL::DateTime(2024, 3, 1, 12, 0);
  EXPECT_EQ(GetCurrentSeason(raid, KVL::DateTime(2024, 3, 3, 1, 0), KVL::DayOfWeek::Monday), 3);
}

TEST_F(RecordConversionsTest, SkillAdditionLinks) {
  CS_EquipmentSkillData skill;
  skill.slot_idx = 1;
  EXPECT_FALSE(GetSkillAdditionLink(skill).has_value()) << "no additions";
  CS_SkillAdditionContainer child;
  child.unique_idn = 2;
  child.parent_unique_idn = 1;
  skill.skill_addition_data.emplace({child});
  EXPECT_FALSE(GetSkillAdditionLink(skill).has_value()) << "no root";
  CS_SkillAdditionContainer root;
  root.unique_idn = 1;
  root.skill_idn = 77;
  skill.skill_addition_data->push_back(root);
  const auto plain = GetSkillAdditionLink(skill);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->top_data.skill_idn, 77);
  EXPECT_EQ(plain->CurrentEnchant, -1);
  EXPECT_EQ(plain->NeedEnchant, 0);
  const auto equipped = GetSkillAdditionLink(skill, 1, 2);
  ASSERT_TRUE(equipped.has_value());
  EXPECT_EQ(equipped->NeedEnchant, 3);
  EXPECT_FALSE(equipped->IsEnabled());
  EXPECT_EQ(GetSkillAdditionLink(skill, 99, 5)->NeedEnchant, 0) << "an equipment without that slot";
}

}  // namespace
