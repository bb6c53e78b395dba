/*
 * Checks the texts of the stat rows and the bonus sum behind them. The first two tests hand sums
 * made on the spot to Values. The third loads the content tables into the shared managers, dresses
 * a card in two pieces, and passes what CollectBonus returns on to Values. Since the managers
 * outlive a test, it clears them at its end.
 */
#include "screens/cards/UIPopupCardDetailDetail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/vocab/SkillFunctionBase.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/SkillInfoManager.h"

namespace {

using Status = UIPopupCardDetailDetailStatus;
using Type = Status::eDetailStatusType;
using F = eFUNCTION_TYPE;

TEST(CardDetailStatus, BaseRowsAddTheirFlatAndRatioBonusesWithTheirFloors) {
  CS_CardData card;
  card.max_hp = 1000;
  card.attack_power = 200;
  card.defense_power = 100;
  struct Case {
    const char* name;
    Type type;
    std::vector<std::pair<F, float>> bonus;
    const char* value;
    const char* added;
  };
  // The attack case with both bonuses runs 200 + 10 = 210, then half of 210 on top, 315 in all, of
  // which 115 is gain. Taking the ratio of the bare 200 would give 310 and fail.
  const Case cases[] = {
      {"no equipment", Type::MaxHP, {}, "1000", ""},
      {"flat and ratio HP",
       Type::MaxHP,
       {{F::AddMaxHP, 100}, {F::RatioMaxHP, 0.1f}},
       "1210",
       "(+210)"},
      {"HP never below 1", Type::MaxHP, {{F::AddMaxHP, -5000}}, "1", ""},
      {"attack ratio alone adds no text", Type::Attack, {{F::RatioAttackPower, 0.5f}}, "300", ""},
      {"attack with a flat bonus",
       Type::Attack,
       {{F::AddAttackPower, 10}, {F::RatioAttackPower, 0.5f}},
       "315",
       "(+115)"},
      {"attack never below 0", Type::Attack, {{F::AddAttackPower, -500}}, "0", ""},
      {"defence has no floor", Type::Defense, {{F::AddDefensePower, -300}}, "-200", ""},
      {"defence ratio", Type::Defense, {{F::RatioDefensePower, 0.25f}}, "125", "(+25)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FunctionValues bonus;
    for (const auto& [function, value] : c.bonus) bonus.Add(function, value);
    // The base types read neither the function data nor the legacy flag, so null and false serve
    // for all cases.
    const Status::Texts texts = Status::Values(c.type, nullptr, card, bonus, false);
    EXPECT_EQ(texts.value, c.value);
    EXPECT_EQ(texts.added, c.added);
  }
}

TEST(CardDetailStatus, AnImmunityRowCountsTheCrowdControlImmunityToo) {
  FunctionValues bonus;
  bonus.Add(F::ImmuneStun, 0.2f);
  bonus.Add(F::ImmuneCC, 0.1f);
  PlayerCardData::StatusFuncMinMaxData stun{"ImmuneStun", std::nullopt, std::nullopt};
  // Sleep has no bonus of its own in the sum, so its row must show the 0.1 of ImmuneCC alone.
  PlayerCardData::StatusFuncMinMaxData sleep{"ImmuneSleep", std::nullopt, std::nullopt};
  const bool percent =
      SkillFunctionBase::GetValueType(F::ImmuneStun) == eFUNCTION_VALUE_TYPE::Percent;
  // The function's value type chooses the format, so the expected text follows it: 0.2 + 0.1 reads
  // 30.00 % or 0.30.
  const std::string sum = percent ? "30.00 %" : "0.30";
  const Status::Texts both = Status::Values(Type::Function, &stun, CS_CardData(), bonus, true);
  EXPECT_EQ(both.value, sum);
  EXPECT_EQ(both.added, "(+" + sum + ")");
  const Status::Texts cc_only = Status::Values(Type::Function, &sleep, CS_CardData(), bonus, true);
  EXPECT_EQ(cc_only.value, percent ? "10.00 %" : "0.10");
}

// Reads a table from the source tree and gives its text to the manager. A file that cannot be
// opened gives empty text without an error here, so the caller must check that the rows it needs
// are there.
template <class Manager>
void LoadContentTable(Manager& manager, const char* file) {
  std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config" / file);
  std::stringstream rows;
  rows << in.rdbuf();
  manager.ImmediateLoad(rows.str());
}

// The warden's blade (upgraded to its skill slot) and mail from the content pack: the blade's skill
// and the set write their percentages as whole numbers, as every table does.
TEST(CardDetailStatus, TablePercentagesCountAsHundredthsOnTheStatusRows) {
  LoadContentTable(EquipmentInfoManager::Instance(), "TBL_Equipment.xml");
  LoadContentTable(EquipmentSetInfoManager::Instance(), "TBL_EquipmentSet.xml");
  LoadContentTable(SkillInfoManager::Instance(), "TBL_Skill.xml");
  const SkillInfo* iron_will = SkillInfoManager::Instance().GetInfoByIntKey(2001);  // RatioMaxHP 10
  const SkillInfo* warden_edge =
      SkillInfoManager::Instance().GetInfoByIntKey(2007);  // RatioAttackPower 5..15
  // Ends the test at once when a row is missing, since the code below goes through these pointers
  // and reads ActionList[0].
  ASSERT_TRUE(iron_will && warden_edge);
  ASSERT_EQ(iron_will->ActionList.size(), 1u);
  ASSERT_EQ(warden_edge->ActionList.size(), 1u);

  CS_CardData card;
  card.max_hp = 1000;
  card.attack_power = 200;
  card.defense_power = 100;
  CS_EquipmentExpandData blade;
  blade.equipment_idn = 1002;
  blade.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
  blade.upgrade_data.emplace();
  // Just enough for the blade's skill slot; at upgrade 1, tried at the end, the skill no longer
  // counts.
  blade.upgrade_data->upgrade_value = 2;
  CS_EquipmentSkillData hp_skill;
  hp_skill.slot_idx = 1;
  // Both skills name slot 1, so the same enchant need decides over both.
  hp_skill.skill_idn = 2001;
  CS_EquipmentSkillData edge;
  edge.slot_idx = 1;
  edge.skill_idn = 2007;
  // Only the second skill needs this container: its action has a range, so its value is read from
  // the card, here 10 out of 5 to 15. The first skill's fixed 10 comes straight from the table.
  CS_SkillAdditionContainer root;
  root.skill_idn = 2007;
  root.action_value_list.emplace();
  CS_SkillAdditionValueData rolled;
  // CollectBonus finds the value by the action's index, so the two must be equal.
  rolled.value_idx = static_cast<uint8_t>(warden_edge->ActionList[0].ActionIndex);
  rolled.value = 10;
  root.action_value_list->push_back(rolled);
  edge.skill_addition_data.emplace().push_back(root);
  blade.equip_skill_list.emplace() = {hp_skill, edge};
  CS_EquipmentExpandData mail;
  mail.equipment_idn = 2002;
  mail.socket_type = eEQUIP_SOCKET_TYPE::Armor;
  card.equipment_list.emplace() = {blade, mail};

  const FunctionValues bonus = UIPopupCardDetailDetail::CollectBonus(card, false);
  EXPECT_FLOAT_EQ(bonus.Get(F::RatioMaxHP), 0.10f);
  EXPECT_FLOAT_EQ(bonus.Get(F::RatioAttackPower), 0.10f);
  // The flat sum is 73. Had flat values been divided as percentages are, it would be 0.73.
  EXPECT_FLOAT_EQ(bonus.Get(F::AddAttackPower), 40 + 4 * 2 + 25) << "flat values stay as written";
  EXPECT_FLOAT_EQ(bonus.Get(F::AddDefensePower), 30);

  struct Case {
    Type type;
    const char* value;
    const char* added;
  };
  // Attack runs 200 + 73 = 273, a tenth of which is 27.3, cut to 27, so 300 is shown with a gain
  // of 100. HP gains a tenth of 1000, and defence only its flat 30.
  for (const Case& c : {Case{Type::MaxHP, "1100", "(+100)"}, Case{Type::Attack, "300", "(+100)"},
                        Case{Type::Defense, "130", "(+30)"}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Status::Texts texts = Status::Values(c.type, nullptr, card, bonus, false);
    EXPECT_EQ(texts.value, c.value);
    EXPECT_EQ(texts.added, c.added);
  }

  // A percent option row reads the same tenth.
  CS_EquipmentExpandData upgraded_blade = blade;
  // Leaves the blade with the HP skill alone, so the row's whole tenth must come from that skill.
  upgraded_blade.equip_skill_list.emplace() = {hp_skill};
  CS_CardData hp_card = card;
  hp_card.equipment_list.emplace() = {upgraded_blade};
  const PlayerCardData::StatusFuncMinMaxData hp_row{"RatioMaxHP", std::nullopt, std::nullopt};
  const Status::Texts row =
      Status::Values(Type::Function, &hp_row, hp_card,
                     UIPopupCardDetailDetail::CollectBonus(hp_card, false), true);
  EXPECT_EQ(row.value, "10.00 %");
  EXPECT_EQ(row.added, "(+10.00 %)");

  // Below the slot's enchant the skill adds nothing.
  CS_CardData plain = card;
  (*plain.equipment_list)[0].upgrade_data->upgrade_value = 1;
  EXPECT_FLOAT_EQ(UIPopupCardDetailDetail::CollectBonus(plain, false).Get(F::RatioMaxHP), 0.0f);

  SkillInfoManager::ClearInstance();
  EquipmentSetInfoManager::ClearInstance();
  EquipmentInfoManager::ClearInstance();
}

}  // namespace
