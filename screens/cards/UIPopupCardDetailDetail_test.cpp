#include "screens/cards/UIPopupCardDetailDetail.h"

#include <gtest/gtest.h>

#include "battle/vocab/SkillFunctionBase.h"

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
  const Case cases[] = {
      {"no equipment", Type::MaxHP, {}, "1000", ""},
      {"flat and ratio HP", Type::MaxHP, {{F::AddMaxHP, 100}, {F::RatioMaxHP, 0.1f}}, "1210", "(+210)"},
      {"HP never below 1", Type::MaxHP, {{F::AddMaxHP, -5000}}, "1", ""},
      {"attack ratio alone adds no text", Type::Attack, {{F::RatioAttackPower, 0.5f}}, "300", ""},
      {"attack with a flat bonus", Type::Attack, {{F::AddAttackPower, 10}, {F::RatioAttackPower, 0.5f}}, "315", "(+115)"},
      {"attack never below 0", Type::Attack, {{F::AddAttackPower, -500}}, "0", ""},
      {"defence has no floor", Type::Defense, {{F::AddDefensePower, -300}}, "-200", ""},
      {"defence ratio", Type::Defense, {{F::RatioDefensePower, 0.25f}}, "125", "(+25)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FunctionValues bonus;
    for (const auto& [function, value] : c.bonus) bonus.Add(function, value);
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
  PlayerCardData::StatusFuncMinMaxData sleep{"ImmuneSleep", std::nullopt, std::nullopt};
  const bool percent = SkillFunctionBase::GetValueType(F::ImmuneStun) == eFUNCTION_VALUE_TYPE::Percent;
  const std::string sum = percent ? "30.00 %" : "0.30";
  const Status::Texts both = Status::Values(Type::Function, &stun, CS_CardData(), bonus, true);
  EXPECT_EQ(both.value, sum);
  EXPECT_EQ(both.added, "(+" + sum + ")");
  const Status::Texts cc_only = Status::Values(Type::Function, &sleep, CS_CardData(), bonus, true);
  EXPECT_EQ(cc_only.value, percent ? "10.00 %" : "0.10");
}

}  // namespace
