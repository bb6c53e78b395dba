/*
 * Checks the card, equipment, item bag and daily counter records by calling their helpers on small
 * values built in place. The equipment tests follow one rule from several sides: a card stores
 * worn items both as list entries and as one idn per socket, and the two must change together. The
 * date tests pass the current time in as an argument, so their results don't depend on the clock
 * of the machine.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_AttributeSupportCardData.h"
#include "net/messages/CS_CardBaseData.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_DailyCountCheckData.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_EquipmentResourceData.h"
#include "net/messages/CS_EquipmentSkillData.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/CS_SkillAdditionContainer.h"
#include "net/messages/CS_SupportCardData.h"
#include "net/messages/CS_UseItemBagData.h"

namespace {

using KVL::DateTime;

CS_EquipmentExpandData Instance(std::int32_t expand, eEQUIP_SOCKET_TYPE socket,
                                std::int32_t equipment = 100) {
  CS_EquipmentExpandData e;
  e.expand_idn = expand;
  e.socket_type = socket;
  e.equipment_idn = equipment;
  return e;
}

TEST(CardRecordsTest, SocketExpandIdns) {
  CS_CardData card;
  EXPECT_FALSE(card.HasEquipment());
  EXPECT_EQ(card.GetEquipmentExpandIdnList(), std::nullopt);
  // Only negative idns count as worn: -5 is listed, while the 3 in the other socket is left out.
  card.socket_armor_expand_idn = -5;
  card.socket_accessary_expand_idn = 3;  // positive counts as no equipment
  EXPECT_TRUE(card.HasEquipment());
  EXPECT_EQ(card.GetEquipmentExpandIdnList(), std::vector<std::int32_t>{-5});
  EXPECT_EQ(card.GetEquipemntExpand(eEQUIP_SOCKET_TYPE::Armor), -5);
  EXPECT_EQ(card.GetEquipemntExpand(eEQUIP_SOCKET_TYPE::Resource), 0);
}

TEST(CardRecordsTest, EquipAndUnequip) {
  CS_CardData card;
  // A null item changes nothing and doesn't even create the list.
  card.UpdateEquipmentExpand(nullptr, false);
  EXPECT_FALSE(card.equipment_list.has_value());
  const auto first = Instance(-1, eEQUIP_SOCKET_TYPE::Weapon, 10);
  const auto second = Instance(-2, eEQUIP_SOCKET_TYPE::Weapon, 20);
  // The second weapon takes the socket of the first, so one entry remains, with equipment 20 and
  // expand idn -2.
  card.UpdateEquipmentExpand(&first, false);
  card.UpdateEquipmentExpand(&second, false);
  ASSERT_EQ(card.equipment_list->size(), 1u);
  EXPECT_EQ(card.GetEquipmentIDN(eEQUIP_SOCKET_TYPE::Weapon), 20);
  EXPECT_EQ(card.socket_weapon_expand_idn, -2);
  EXPECT_EQ(card.GetEquipmentExpandDataById(-2)->equipment_idn, 20);
  // Passing an entry of the list itself works too.
  card.UpdateEquipmentExpand(&card.equipment_list->front(), true);
  // Unequipping leaves an empty list rather than an absent one, and the socket's idn returns to 0.
  EXPECT_TRUE(card.equipment_list->empty());
  EXPECT_EQ(card.socket_weapon_expand_idn, 0);

  // Through the base an owned card still keeps its socket's idn.
  CS_CardBaseData& base = card;
  // The call goes through a base reference, so it must still reach the owned card's handling;
  // otherwise the list would change and the socket idn would not.
  const auto armor = Instance(-3, eEQUIP_SOCKET_TYPE::Armor, 30);
  base.UpdateEquipmentExpand(&armor, false);
  EXPECT_EQ(card.socket_armor_expand_idn, -3);
  EXPECT_EQ(card.GetEquipmentIDN(eEQUIP_SOCKET_TYPE::Armor), 30);
  base.UpdateEquipmentExpand(&armor, true);
  EXPECT_EQ(card.socket_armor_expand_idn, 0);
}

TEST(CardRecordsTest, EquipmentFromStoredDeck) {
  CS_CardBaseData card;
  // Equipment idn 0 means nothing was worn, so no entry is made although upgrade, resource and
  // skill values are given.
  card.AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE::Weapon, 0, 3, 1, 2, 4, 5, std::nullopt,
                                std::nullopt);
  EXPECT_FALSE(card.equipment_list.has_value());
  card.AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE::Weapon, 10, 0, 0, 7, 0, 9, std::nullopt,
                                std::vector<CS_SkillAdditionContainer>(1));
  const CS_EquipmentExpandData* e = card.GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Weapon);
  ASSERT_NE(e, nullptr);
  // An entry rebuilt from a deck has no stored instance idn and gets -1, which still counts as
  // worn.
  EXPECT_EQ(e->expand_idn, -1);
  EXPECT_FALSE(e->upgrade_data.has_value());
  // The first slot holds 0 and is dropped, yet 7 keeps slot number 2 instead of moving up to 1.
  // The skill 9 behaves the same way.
  ASSERT_EQ(e->equipment_resource_list->size(), 1u);
  EXPECT_EQ(e->GetResource(2)->resource_idn, 7);
  ASSERT_EQ(e->equip_skill_list->size(), 1u);
  EXPECT_EQ(e->GetSkill(2)->skill_idn, 9);
  EXPECT_EQ(e->GetSkill(2)->skill_addition_data->size(), 1u);
  // No entry of the same socket is removed first.
  card.AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE::Weapon, 11, 2, 0, 0, 0, 0, std::nullopt,
                                std::nullopt);
  EXPECT_EQ(card.equipment_list->size(), 2u);
  EXPECT_EQ(card.equipment_list->back().upgrade_data->upgrade_value, 2);
}

TEST(CardRecordsTest, ConversionsAndBars) {
  CS_CardBaseShortData shortCard;
  shortCard.card_idn = 5;
  shortCard.level = 30;
  shortCard.fighting_power = 999;
  const CS_CardBaseData base = shortCard.ToEmptyBase();
  // Only the values the short record carries are filled in; max_hp stays 0.
  EXPECT_EQ(std::tie(base.card_idn, base.level, base.fighting_power, base.max_hp),
            std::make_tuple(5, 30, 999, 0));
  const CS_MonsterCardData monster = shortCard.ToEmptyBase<CS_MonsterCardData>();
  EXPECT_EQ(monster.card_idn, 5);

  CS_SupportCardData support;
  support.card_idn = 8;
  support.nickname = "f";
  support.support_type = eSUPPORTER_TYPE::Friend;
  const auto converted = CS_AttributeSupportCardData::ConvertFrom(support);
  EXPECT_EQ(converted.card_idn, 8);
  EXPECT_EQ(converted.nickname, "f");
  EXPECT_EQ(converted.attribute, eCARD_ATTRIBUTE_FLAG::None);

  CS_CardData card;
  // Clearing one flag of a combined value must leave the other set.
  card.SetAttribute(eCARD_ATTRIBUTE_FLAG::Locked | eCARD_ATTRIBUTE_FLAG::Favorite, true);
  card.SetAttribute(eCARD_ATTRIBUTE_FLAG::Locked, false);
  EXPECT_EQ(card.attribute, eCARD_ATTRIBUTE_FLAG::Favorite);
  card.exp = 150;
  card.level_prev_exp = 100;
  card.level_next_exp = 200;
  // Progress is measured within the level: (150 - 100) / (200 - 100) = 0.5, with 200 - 150 = 50
  // left.
  EXPECT_FLOAT_EQ(card.GetNextLevelExpAmount(), 0.5f);
  EXPECT_EQ(card.GetLeftLevelExp(), 50);
  // Both bounds are now 100, so the span is zero and the result must be a full bar, not a division
  // by zero.
  card.level_next_exp = 100;  // the highest level
  EXPECT_FLOAT_EQ(card.GetNextLevelExpAmount(), 1.0f);
}

CS_EquipmentSkillData Skill(std::uint8_t slot, std::int32_t idn) {
  CS_EquipmentSkillData skill;
  skill.slot_idx = slot;
  skill.skill_idn = idn;
  return skill;
}

CS_UseItemBagData Bag(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  CS_UseItemBagData bag;
  bag.useitem_idn_1 = a;
  bag.useitem_idn_2 = b;
  bag.useitem_idn_3 = c;
  bag.useitem_idn_4 = d;
  return bag;
}

TEST(CardRecordsTest, EquipmentInstances) {
  CS_EquipmentExpandData e = Instance(-3, eEQUIP_SOCKET_TYPE::Armor);
  EXPECT_TRUE(e.IsNormalizePossible());
  e.UpdateSkill(Skill(2, 40));
  // A skill idn of 0 still takes a list entry, which is why the size below is 2, but the lookup
  // reports the slot as empty.
  e.UpdateSkill(Skill(1, 0));
  EXPECT_EQ(e.GetSkill(1), nullptr);  // an empty slot
  // The same slot again overwrites 40 with 41 instead of adding a third entry.
  e.UpdateSkill(Skill(2, 41));
  ASSERT_EQ(e.equip_skill_list->size(), 2u);
  EXPECT_EQ(e.GetSkill(2)->skill_idn, 41);
  EXPECT_FALSE(e.IsNormalizePossible());
  e.equip_skill_list.reset();
  // A resource entry holding 0 doesn't stand in the way of normalizing, whereas upgrade experience
  // alone does.
  e.equipment_resource_list = {{CS_EquipmentResourceData::Make(1, 0)}};
  EXPECT_TRUE(e.IsNormalizePossible());
  e.upgrade_data.emplace().upgrade_exp = 0.5f;
  EXPECT_FALSE(e.IsNormalizePossible());

  CS_EquipmentSkillData skill;
  EXPECT_EQ(skill.GetChangedCount(DateTime(2024, 5, 2), true), 0);
  // The change is stored one minute before midnight. With the flag true, the count of 3 drops to 0
  // on the next date; with false it is returned whatever the date.
  skill.UpdateChangedCount(3, DateTime(2024, 5, 1, 23, 59, 0));
  EXPECT_EQ(skill.GetChangedCount(DateTime(2024, 5, 2), true), 0);
  EXPECT_EQ(skill.GetChangedCount(DateTime(2024, 5, 2), false), 3);
  EXPECT_EQ(skill.GetChangedCount(DateTime(2024, 5, 1, 23, 59, 30), true), 3);
  skill.skill_addition_data.emplace(2);
  (*skill.skill_addition_data)[0].unique_idn = 1;
  (*skill.skill_addition_data)[0].parent_unique_idn = 7;
  (*skill.skill_addition_data)[1].unique_idn = 2;
  // Entry 0 names a parent, so the main addition is the one without, although it comes second.
  EXPECT_EQ(skill.FindMainSkillAddition()->unique_idn, 2);
}

TEST(CardRecordsTest, ItemBag) {
  // Positions run from 1 to 4. Here 2 and 3 are free, and the lower one is reported.
  CS_UseItemBagData bag = Bag(3, 0, 0, 8);
  EXPECT_EQ(bag.GetEmptySlot(), 2);
  EXPECT_EQ(bag.CollectUseItemIDNs(), (std::vector<std::int32_t>{3, 8}));
  EXPECT_EQ(bag.GetPosition(8), 4);
  EXPECT_TRUE(bag.IsInBag(3));
  EXPECT_FALSE(bag.IsFull());
  // Position 5 lies outside the bag, so the update is ignored.
  bag.UpdateBagPosition(5, 1);
  EXPECT_EQ(bag, Bag(3, 0, 0, 8));
  bag.UpdateBagPosition(2, 6);
  bag.UpdateBagPosition(3, 7);
  EXPECT_TRUE(bag.IsFull());
  EXPECT_EQ(bag.GetUseItemIDN(3), 7);
  EXPECT_EQ(bag.GetUseItemIDN(0), 0);
}

TEST(CardRecordsTest, DailyCounters) {
  CS_DailyCountCheckData counter;
  counter.count = 4;
  counter.check_time = DateTime(2024, 5, 1, 23, 0, 0);
  // Calendar dates decide, not elapsed hours: 61 minutes later is already a new day, and the count
  // reads 0.
  EXPECT_EQ(counter.GetCount(DateTime(2024, 5, 2, 0, 1, 0)), 0);
  EXPECT_EQ(counter.GetCount(DateTime(2024, 5, 1, 23, 30, 0)), 4);
  EXPECT_EQ(counter.GetCount(DateTime(2024, 4, 30)), 4);  // earlier dates keep the count
  const std::pair<eDailyCountCheckType, int> grades[] = {
      {eDailyCountCheckType::CPExtraction_4, 4},
      {eDailyCountCheckType::CPExtraction_6, 6},
      {eDailyCountCheckType::CPExtraction_7, 7},
      {eDailyCountCheckType::SPChargePoint_1, 0},
      {eDailyCountCheckType::SPChargePoint_2, 0}};
  for (auto [type, grade] : grades) {
    counter.check_type = type;
    EXPECT_EQ(counter.ToCardGrade(), grade) << ToName(type);
    // Types without a grade give 0, which has no way back to a single type.
    if (grade != 0) {
      EXPECT_EQ(CS_DailyCountCheckData::ToTypeFromCardGrade(grade), type);
    }
  }
  EXPECT_EQ(CS_DailyCountCheckData::ToTypeFromCardGrade(3), eDailyCountCheckType::None);
  EXPECT_EQ(CS_DailyCountCheckData::ToTypeFromCardGrade(8), eDailyCountCheckType::None);
}

}  // namespace
