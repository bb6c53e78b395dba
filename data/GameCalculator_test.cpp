// The game formulas: card ability and fighting power per region (goldens worked out in single
// precision by hand), server formulas and their fallbacks, growth, membership, guild supporters,
// weeks and seasons, and the small conversions.
#include "data/GameCalculator.h"

#include <gtest/gtest.h>

#include "data/CardInfoManager.h"
#include "data/CardLevelParamInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using KVL::DateTime;
using KVL::DayOfWeek;

// Every table the formulas read, emptied around each test.
void ClearTables() {
  // The region and the card configuration live inside the calculator instance, so dropping it also
  // undoes what a test changed there.
  GameCalculator::ClearInstance();
  CardInfoManager::ClearInstance();
  CardTypeInfoManager::ClearInstance();
  CardLevelParamInfoManager::ClearInstance();
  EquipmentInfoManager::ClearInstance();
  EquipmentSetInfoManager::ClearInstance();
  SkillInfoManager::ClearInstance();
}

// Gives the tests one small world: four cards of one type, a single level row, one weapon, one
// material and one equipment set. The expected numbers are derived from these rows, so changing an
// attribute here moves goldens in several tests.
class GameCalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The managers are process-wide singletons, so rows left by another suite in the same binary
    // would otherwise mix with the ones loaded below.
    ClearTables();
    // Card 101: grade 3 of type T. Level 10 gives 1000 HP, 150 AP, 200 DP before the type's
    // percentages.
    CardInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Card", R"(<Row IDN="101" ID="Ria" Grade="3" Type="T" Race="Human" CPValue="30"/>)"
                    R"(<Row IDN="102" ID="Kai" Grade="3" Type="T" Race="Human" CPValue="40"/>)"
                    R"(<Row IDN="103" ID="Rex" Grade="3" Type="T" Race="Dragon" CPValue="50"/>)"
                    R"(<Row IDN="104" ID="Low" Grade="2" Type="T" Race="Human" CPValue="10"/>)"));
    CardTypeInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_CardType",
        R"(<Row IDN="1" ID="T" MaxHP="120" AttackPower="80" DefensePower="105" ActiveTime="110"/>)"));
    CardLevelParamInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_CardLevelParam", R"(<Row Level="10" G3S_MaxHP="1000" G3S_AP="150" G3S_DP="200"/>)"));
    // The weapon: +50 attack (+5 per upgrade), 10% HP and 5% critical; set 5 adds 20% defence.
    EquipmentInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Equipment",
        R"(<Row IDN="1" ID="Sword" SocketType="Weapon" Grade="3" UpgradeCost="40" Set_IDN="5" AbilityFunction_1="AddAttackPower" )"
        R"(AbilityValue_1="50" AbilityValueUpgrade_1="5" AbilityFunction_2="RatioMaxHP" AbilityValue_2="10" )"
        R"(AbilityFunction_3="CriticalRate" AbilityValue_3="5"/>)"
        R"(<Row IDN="2" ID="Ore" SocketType="Resource" Grade="1" UpgradeCost="7" CustomValues="2,3"/>)"));
    // One worn piece is enough for this set (SetCount_1 is 1), so a card holding only the sword
    // already gets the 20% defence.
    EquipmentSetInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_EquipmentSet",
        R"(<Row IDN="5" ID="Solo" SocketType_1="Weapon" EquipIDN_1="1" ApplyType_1="Function" )"
        R"(SetCount_1="1" ApplyFunc_1="RatioDefensePower" ApplyValue_1="20"/>)"));
    CS_CardConfig config;
    config.card_increase_power_enchant = 0.1f;
    config.card_active_time_base = 100;
    config.card_fighting_power_hp_calc = 1.0f;
    config.card_fighting_power_atk_calc = 2.0f;
    config.card_fighting_power_def_calc = 1.5f;
    config.card_enchant_mul_normal = 1.0f;
    config.card_enchant_mul_racetype = 1.5f;
    config.card_enchant_mul_equal = 2.0f;
    config.card_enchant_plus_config.bonus_multi_by_same_cardpiece = 5;
    config.card_enchant_plus_config.bonus_multi_by_same_race = 3;
    // Assigned after ClearTables() has dropped the previous instance; set earlier, it would be
    // lost with it.
    calc().g_CS_CARD_CONFIG = config;
  }
  void TearDown() override { ClearTables(); }

  static GameCalculator& calc() { return GameCalculator::Instance(); }
  // The stats stay at their defaults here. A test has to run CalcCardAbility or set max_hp and the
  // others itself before it reads anything that depends on them.
  static CS_CardBaseData Card(bool withWeapon) {
    CS_CardBaseData card;
    card.card_idn = 101;
    card.level = 10;
    if (withWeapon) {
      CS_EquipmentExpandData weapon;
      weapon.socket_type = eEQUIP_SOCKET_TYPE::Weapon;
      weapon.equipment_idn = 1;
      weapon.upgrade_data.emplace().upgrade_value = 2;
      card.equipment_list.emplace({weapon});
    }
    return card;
  }
};

// The type's percentages act on the level row: 1000 * 120% = 1200, 150 * 80% = 120, 200 * 105% =
// 210. ActiveTime divides instead, so its 110 shortens the base of 100.
TEST_F(GameCalculatorTest, StatsRoundToSevenDigitsBeforeTruncation) {
  CS_CardBaseData card = Card(false);
  calc().CalcCardAbility(card);
  // 120% of 1000 in single precision is 1199.9999; the seven digits make it 1200.
  EXPECT_EQ(card.max_hp, 1200);
  EXPECT_EQ(card.attack_power, 120);
  EXPECT_EQ(card.defense_power, 210);
  EXPECT_FLOAT_EQ(card.active_time, 100.0f / 1.1f);
}

// With the sword the card has 1320 HP (1200 + 10%), 180 attack (120 + 60) and 252 defence (210 +
// 20%). The base of 2094 agrees with 1320 * 1.0 + 180 * 1.1 * 2.0 + 252 * 1.5. The last case gives
// 2094 * 1.1 + 10 * 10 - 0.05 * 100 = 2398.4, cut to 2398, so the placeholders hold ratios such as
// 0.1 and not percentages such as 10.
TEST_F(GameCalculatorTest, FightingPowerGoldensPerRegion) {
  const struct {
    eGlobalType region;
    const char* formula;
    int power;
  } cases[] = {
      {eGlobalType::_NOT_USED_KR, "", 2155},  // base with the rate factors
      {eGlobalType::_NOT_USED_JP, "", 2155},
      {eGlobalType::WL, "", 295},  // M = 1.1276509, L = 2361, the logarithmic curve at level 10
      {eGlobalType::CN, "", 295},
      {eGlobalType::WL, "[#fp]*(1+[#hp])+[#lv]*10-[#cr]*100",
       2398},  // 2094 base; ratios as written
  };
  // An empty formula selects the region's built-in calculation, and a non-empty one takes its
  // place.
  for (const auto& c : cases) {
    calc().g_GLOBAL_TYPE = c.region;
    calc().g_CS_CARD_CONFIG->fighting_power_formula = c.formula;
    CS_CardBaseData card = Card(true);
    calc().CalcCardAbility(card);
    EXPECT_EQ(card.fighting_power, c.power) << static_cast<int>(c.region) << " " << c.formula;
  }
}

// The fallback is the plain 2094, not the 295 that this region yields with an empty formula.
TEST_F(GameCalculatorTest, AFailedFormulaKeepsTheBase) {
  calc().g_GLOBAL_TYPE = eGlobalType::WL;
  // Five ways to fail: division by zero, a result that is not a number, a syntax error, an
  // overflow to infinity, and a finite value (2094 * 1e10) too large for an int.
  for (const char* formula : {"[#fp]/0", "sqrt(-1)", "[#fp]*", "1e300*1e300", "[#fp]*1e10"}) {
    // Created inside the loop, so the single warning expected below has to come from this formula.
    KVL::testing::LogCapture log;
    calc().g_CS_CARD_CONFIG->fighting_power_formula = formula;
    CS_CardBaseData card = Card(true);
    calc().CalcCardAbility(card);
    EXPECT_EQ(card.fighting_power, 2094) << formula;
    ASSERT_EQ(log.warnings.size(), 1u) << formula;
    EXPECT_NE(log.warnings[0].find(formula), std::string::npos);
  }
}

TEST_F(GameCalculatorTest, ACardWithoutStatsHasNoPowerInEveryRegion) {
  for (eGlobalType region : {eGlobalType::WL, eGlobalType::_NOT_USED_KR}) {
    calc().g_GLOBAL_TYPE = region;
    CS_CardBaseData card;
    card.level = 1;
    // A stale 77 proves that the zero is written and not merely left in place.
    card.fighting_power = 77;
    calc().CalcFightingPower(card, CardTypeInfoManager::Instance().GetInfoByIntKey(1));
    EXPECT_EQ(card.fighting_power, 0);  // L is 0: no logarithm of it
  }
}

TEST_F(GameCalculatorTest, MissingRowsOrConfigurationLeaveTheCard) {
  CS_CardBaseData card = Card(false);
  // 5 marks the field as untouched: a successful calculation would put 1200 here.
  card.max_hp = 5;
  card.level = 11;  // no level parameters
  calc().CalcCardAbility(card);
  EXPECT_EQ(card.max_hp, 5);
  card.level = 10;
  // Emptied once the level is valid again, so the configuration is the one thing missing. It stays
  // empty for the unknown card 999 below.
  calc().g_CS_CARD_CONFIG.reset();
  calc().CalcCardAbility(card);
  EXPECT_EQ(card.max_hp, 5);
  card.card_idn = 999;
  calc().CalcCardAbility(card);
  EXPECT_EQ(card.max_hp, 5);
}

TEST_F(GameCalculatorTest, EquipmentAbilitiesAndAddedPower) {
  CS_CardBaseData card = Card(true);
  card.max_hp = 1000;
  card.attack_power = 100;
  FunctionValues dic;
  calc().CalcEquipmentAblilty(card, dic);
  // Bonuses are gathered per function in the units of the tables: 60 is points, 20 is a
  // percentage. A function that no piece supplies reads as 0.
  EXPECT_FLOAT_EQ(dic.Get(eFUNCTION_TYPE::AddAttackPower), 60.0f);
  EXPECT_FLOAT_EQ(dic.Get(eFUNCTION_TYPE::RatioDefensePower), 20.0f);
  EXPECT_EQ(dic.Get(eFUNCTION_TYPE::Heal), 0.0f);
  float hp = -1, attack = -1, defense = -1, active = -1;
  calc().CalculateAddedPower(card, hp, attack, defense, active);
  EXPECT_FLOAT_EQ(hp, 100.0f);     // 0 + 10% of 1000
  EXPECT_FLOAT_EQ(attack, 60.0f);  // 60 + 0%
  EXPECT_FLOAT_EQ(defense, 0.0f);  // 20% of 0
  EXPECT_EQ(active, 0.0f);
  FunctionValues newer;
  newer.Add(static_cast<eFUNCTION_TYPE>(500), 2);
  newer.Add(static_cast<eFUNCTION_TYPE>(500), 3);
  EXPECT_EQ(newer.Get(static_cast<eFUNCTION_TYPE>(500)), 5.0f);
  EXPECT_FALSE(newer.Empty());
}

TEST_F(GameCalculatorTest, EnchantExperience) {
  const CardInfoManager& cards = CardInfoManager::Instance();
  const CardInfo* ria = cards.GetInfoByIntKey(101);
  const CardInfo* kai = cards.GetInfoByIntKey(102);
  const CardInfo* rex = cards.GetInfoByIntKey(103);
  // The first argument is the material, the second the card being enchanted. Same card gives 2.0,
  // same race 1.5, otherwise 1.0. A missing target falls back to 1.0, while a missing material
  // gives 0.
  EXPECT_EQ(calc().CalcEnchantMultiply(ria, ria), 2.0f);
  EXPECT_EQ(calc().CalcEnchantMultiply(ria, kai), 1.5f);
  EXPECT_EQ(calc().CalcEnchantMultiply(ria, rex), 1.0f);
  EXPECT_EQ(calc().CalcEnchantMultiply(ria, nullptr), 1.0f);
  EXPECT_EQ(calc().CalcEnchantMultiply(nullptr, ria), 0.0f);
  // The material's CPValue counts: Kai's 40 * 1.5 = 60 per piece. Ria's 30 would give 45.
  EXPECT_EQ(calc().CalcEnchantEXP(kai, 3, ria), 3 * 60);
  EXPECT_EQ(calc().CalcEnchantEXP(kai, 0, ria), 0);

  CS_CardEnchantSpecificData specific;
  specific.card_idn = 102;
  specific.muliply = 4;
  specific.apply_grades = {3};
  // None of the test cards is an Angel, so a match below comes from the grade alone; either
  // condition suffices.
  specific.apply_race_type = eCARD_RACE_TYPE::Angel;
  calc().g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST.emplace({specific});
  EXPECT_EQ(calc().CalcEnchantMultiply(kai, rex), 4.0f);  // by grade
  // Low is grade 2 and Human, matching neither condition. The result is 0 although both cards are
  // Human: a card with its own entry no longer uses the configured multipliers.
  EXPECT_EQ(calc().CalcEnchantMultiply(kai, cards.GetInfoByIntKey(104)), 0.0f);
  EXPECT_EQ(calc().CalcEnchantEXP(kai, 2, cards.GetInfoByIntKey(104)), 0);
  EXPECT_EQ(calc().CalcEnchantMultiply(ria, kai), 1.5f) << "other cards keep the configuration";
}

TEST_F(GameCalculatorTest, EnchantPlusPoints) {
  CS_CardEnchantPlusBonusCardPiece bonus;
  bonus.bonus_multi_value = 7;
  // Rex is a Dragon and matches Ria neither by card nor by race, so his 7 can come from this list
  // alone.
  bonus.card_idn_list.emplace({103});
  const GameCalculator::BonusList bonuses = std::vector{bonus};
  // Points are count times multiplier: same card 2 * 5, same race 2 * 3, listed bonus card 2 * 7.
  // Card 104 shares Kai's race but not his grade and yields nothing, as do unknown numbers on
  // either side.
  const struct {
    int target, piece, count;
    int points;
  } cases[] = {{101, 101, 2, 10}, {101, 102, 2, 6}, {101, 103, 2, 14},
               {102, 104, 2, 0},  {101, 999, 2, 0}, {999, 101, 2, 0}};
  for (const auto& c : cases) {
    CS_CardPieceShortData piece;
    piece.card_idn = c.piece;
    piece.piece_count = c.count;
    EXPECT_EQ(calc().CalcEnchantPlusPoint(c.target, &piece, bonuses), c.points)
        << c.target << " " << c.piece;
  }
  CS_CardPieceShortData rex;
  rex.card_idn = 103;
  rex.piece_count = 2;
  EXPECT_EQ(calc().CalcEnchantPlusPoint(101, &rex, std::nullopt), 2)
      << "no bonus list: the count itself";
  std::vector<CS_CardPieceShortData> pieces(2, rex);
  EXPECT_EQ(calc().CalcEnchantPlusPoint(101, pieces, bonuses), 28);
  EXPECT_EQ(calc().CalcEnchantPlusPoint(101, nullptr, bonuses), 0);
}

TEST_F(GameCalculatorTest, EquipmentUpgradeAndUnequipCosts) {
  const EquipmentInfo* sword = EquipmentInfoManager::Instance().GetInfoByIntKey(1);
  const EquipmentInfo* ore = EquipmentInfoManager::Instance().GetInfoByIntKey(2);
  // The region changes both results for identical items. Each step of the gap halves the
  // experience, 0.25 for a gap of 2 and 0.125 for 3, and the price is 84 or 480 depending on whose
  // UpgradeCost is used.
  calc().g_GLOBAL_TYPE = eGlobalType::_NOT_USED_KR;
  EXPECT_FLOAT_EQ(calc().CalcEquipmentUpgradeExp(sword, ore, 5, 2),
                  3.0f * 0.25f * 2 * 2);                                  // gap 2, custom 2
  EXPECT_EQ(calc().CalcEquipmentUpgradePrice(sword, ore, 4), 7 * 3 * 4);  // the material's cost
  calc().g_GLOBAL_TYPE = eGlobalType::WL;
  EXPECT_FLOAT_EQ(calc().CalcEquipmentUpgradeExp(sword, ore, 5, 2),
                  3.0f * 0.125f * 2 * 2);                                  // gap 3
  EXPECT_EQ(calc().CalcEquipmentUpgradePrice(sword, ore, 4), 40 * 3 * 4);  // the target's cost
  EXPECT_EQ(calc().CalcEquipmentUpgradePrice(nullptr, ore, 4), 0);
  // Halves round to the even neighbour: 5 * 0.5 = 2.5 becomes 2, and 7 * 0.5 = 3.5 becomes 4. A
  // discount of zero or less leaves the cost alone.
  const struct {
    int cost;
    float discount;
    int result;
  } cases[] = {{0, 0.5f, 0},     {100, 0, 100}, {100, -1, 100}, {100, 1, 0},
               {100, 0.25f, 75}, {5, 0.5f, 2},  {7, 0.5f, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(GameCalculator::CaclUnEquipEquipmentCost(c.cost, c.discount), c.result) << c.cost;
}

TEST_F(GameCalculatorTest, MembershipDiscountsAndBonuses) {
  const std::vector<eREWARD_TYPE> gold{eREWARD_TYPE::Gold};
  const std::vector<eREWARD_TYPE> none;
  // 10 * 0.75 = 7.5 is rounded to 8. In this overload an empty list restricts nothing, unlike in
  // the CS_RewardData overload below, where the same empty list blocks the discount.
  const struct {
    float discount;
    const std::vector<eREWARD_TYPE>* list;
    int count;
  } cases[] = {{0.25f, nullptr, 8}, {0.25f, &gold, 8}, {0.25f, &none, 8},
               {1.0f, nullptr, 0},  {0, nullptr, 10},  {-1, nullptr, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(GameCalculator::CalcMembershipDiscount(eREWARD_TYPE::Gold, 0, 10, c.discount, c.list)
                  .reward_count,
              c.count);
  }
  const CS_RewardData gem = CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 10);
  EXPECT_EQ(GameCalculator::CalcMembershipDiscount(gem, 0.5f, &gold).reward_count, 10)
      << "a list without the type";
  EXPECT_EQ(GameCalculator::CalcMembershipDiscount(gem, 0.5f, &none).reward_count, 10)
      << "an empty list given";
  EXPECT_EQ(GameCalculator::CalcMembershipDiscount(gem, 0.5f, nullptr).reward_count, 5);
  CS_MembershipBuffInfo buff;
  CS_MembershipBuffData silver;
  silver.membership_type = eMembershipType::Silver;
  silver.buff_value = 0.2f;
  buff.membership_data_list.emplace({silver});
  EXPECT_EQ(
      GameCalculator::CalcMembershipDiscount(gem, &buff, eMembershipType::Silver).reward_count, 8);
  EXPECT_EQ(GameCalculator::CalcMembershipDiscount(gem, &buff, eMembershipType::Gold).reward_count,
            10);
  // 10 * 1.55 = 15.5 is cut to 15, where the discounts above round.
  EXPECT_EQ(GameCalculator::CalcMembershipBonus(10, 0.55f), 15);
  EXPECT_EQ(GameCalculator::GameBuff2MembershipBuff(eGameBuffType::DungeonCPDrop),
            eMembershipBuffType::DungeonEquipAndCPDropUp);
  EXPECT_EQ(GameCalculator::GameBuff2MembershipBuff(eGameBuffType::DummyMembershipShop),
            eMembershipBuffType::MembershipShop);
  EXPECT_EQ(GameCalculator::GameBuff2MembershipBuff(eGameBuffType::ArenaBPUp),
            eMembershipBuffType::None);
}

TEST_F(GameCalculatorTest, SupporterEmployCountsPerCycle) {
  using C = eSUPPORT_EMPLOY_RESET_CYCLE_TYPE;
  // Cycles compare calendar units, not elapsed time: two minutes across midnight reset a daily
  // count, and January 2025 differs from January 2024 for a monthly one. Yearly keeps the count
  // even over 24 years.
  const struct {
    C cycle;
    DateTime last, now;
    bool reset;
  } cases[] = {
      {C::Monthly, DateTime(2024, 1, 31, 23, 0), DateTime(2024, 2, 1, 1, 0), true},
      {C::Monthly, DateTime(2024, 1, 3), DateTime(2025, 1, 10), true},
      {C::Monthly, DateTime(2024, 1, 3), DateTime(2024, 1, 31), false},
      {C::Daily, DateTime(2024, 3, 4, 23, 59), DateTime(2024, 3, 5, 0, 1), true},
      {C::Daily, DateTime(2024, 3, 5, 0, 0), DateTime(2024, 3, 5, 23, 59), false},
      // 2024-03-04 is a Monday; the week starts on Mondays.
      {C::Weekly, DateTime(2024, 3, 4, 9, 0), DateTime(2024, 3, 10, 23, 0), false},
      {C::Weekly, DateTime(2024, 3, 3, 23, 0), DateTime(2024, 3, 4, 1, 0), true},
      {C::Yearly, DateTime(2000, 1, 1), DateTime(2024, 1, 1), false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so a call that leaves the flag unwritten fails
    // the test.
    bool reset = !c.reset;
    const int count =
        calc().GetGuildSupprotEmployCount(c.cycle, 3, c.last, c.now, DayOfWeek::Monday, reset);
    EXPECT_EQ(reset, c.reset) << static_cast<int>(c.cycle) << " " << c.last.ToString() << " -> "
                              << c.now.ToString();
    EXPECT_EQ(count, c.reset ? 0 : 3);
  }
}

TEST_F(GameCalculatorTest, SupporterFormulas) {
  KVL::testing::LogCapture log;
  EXPECT_EQ(calc().GetGuildSupportEmployCost(1000, 2, "[#fp]*1.5+[#ec]"), 1502);
  EXPECT_EQ(calc().GetGuildSupportEmployCost(1000, 2, "[#fp]*1.5+[#ec]"),
            1502);  // compiled once, same answer
  EXPECT_TRUE(log.warnings.empty());
  // 2 - 2 makes the divisor 0. A cost that can't be worked out becomes the largest int, so a
  // broken formula never makes hiring free. An empty formula counts as broken too, unlike the one
  // for fighting power.
  EXPECT_EQ(calc().GetGuildSupportEmployCost(1000, 2, "[#fp]/([#ec]-2)"), 2147483647);
  EXPECT_EQ(calc().GetGuildSupportEmployCost(1000, 2, ""), 2147483647);
  const DateTime start(2024, 1, 1, 10, 0);
  // [#et] is the elapsed time in minutes with its fraction: 200 * 90.5 / 100 = 181, where whole
  // minutes would give 180.
  EXPECT_EQ(
      calc().GetGuildSupportDispatchGain(start.AddMinutes(90.5), start, 200, "[#fp]*[#et]/100"),
      181);
  // A failed gain falls to 0, the opposite end from a failed cost. Here the elapsed time is 0 and
  // divides.
  EXPECT_EQ(calc().GetGuildSupportDispatchGain(start, start, 200, "[#fp]/[#et]"), 0);
  EXPECT_EQ(calc().GetGuildSupportDispatchGain(start, start, 200, "[#ec]"), 0)
      << "not a placeholder of this formula";
  EXPECT_EQ(log.warnings.size(), 4u);
}

TEST_F(GameCalculatorTest, WeeksAndSeasons) {
  // A Monday afternoon goes back to that day's midnight. With weeks starting on Sunday, the same
  // moment belongs to the week of 3 March.
  const DateTime monday(2024, 3, 4, 15, 30);
  EXPECT_EQ(GameCalculator::GetWeeklyBeginTime(monday, DayOfWeek::Monday), DateTime(2024, 3, 4));
  EXPECT_EQ(GameCalculator::GetWeeklyBeginTime(DateTime(2024, 3, 10, 8, 0), DayOfWeek::Monday),
            DateTime(2024, 3, 4));
  EXPECT_EQ(GameCalculator::GetWeeklyBeginTime(monday, DayOfWeek::Sunday), DateTime(2024, 3, 3));
  using C = eSTACK_DUNGEON_RAID_CYCLE_TYPE;
  // A Wednesday evening. Seasons are numbered from 1 by calendar boundaries, not by full periods
  // from this moment, so the first month lasts only four hours. The weeks of 29 January and 5, 12
  // and 19 February make the 4 below. Times before the start stay in season 1.
  const DateTime begin(2024, 1, 31, 20, 0);
  const struct {
    C cycle;
    DateTime now;
    int season;
  } cases[] = {
      {C::Daily, DateTime(2024, 1, 31, 23, 0), 1}, {C::Daily, DateTime(2024, 2, 1, 0, 1), 2},
      {C::Daily, DateTime(2024, 1, 1), 1},         {C::Weekly, DateTime(2024, 2, 4), 1},
      {C::Weekly, DateTime(2024, 2, 5), 2},        {C::Weekly, DateTime(2024, 2, 19), 4},
      {C::Monthly, DateTime(2024, 2, 1), 2},       {C::Monthly, DateTime(2025, 1, 1), 13},
      {C::Monthly, DateTime(2023, 12, 1), 1},      {C::None, DateTime(2030, 1, 1), 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(GameCalculator::GetStackDamageRaidSeason(c.cycle, begin, c.now, DayOfWeek::Monday),
              c.season)
        << static_cast<int>(c.cycle) << " " << c.now.ToString();
  }
}

TEST_F(GameCalculatorTest, SmallFormulas) {
  // With 0 as the last argument the result is one more than the completed years: 24 completed on
  // the birthday give 25. With 1 it is the completed years themselves, 23 shortly before the
  // birthday.
  EXPECT_EQ(GameCalculator::CalcAge(DateTime(2024, 5, 10), DateTime(2000, 5, 10), 0), 25);
  EXPECT_EQ(GameCalculator::CalcAge(DateTime(2024, 5, 9), DateTime(2000, 5, 10), 0), 24);
  EXPECT_EQ(GameCalculator::CalcAge(DateTime(2024, 4, 30), DateTime(2000, 5, 10), 1), 23);
  EXPECT_DOUBLE_EQ(GameCalculator::TruncateNumber(3.14159, 2), 3.14);
  // Truncation goes towards zero; rounding down would give -3.2.
  EXPECT_DOUBLE_EQ(GameCalculator::TruncateNumber(-3.149, 1), -3.1);
  int index = -1;
  // The indexes agree with (1 - value) / step: 0.75 / 0.5 = 1.5 lies in cycle 1, and 4 / 0.5 = 8
  // wraps to 8 mod 3 = 2. A count of 0 switches the wrapping off.
  EXPECT_FLOAT_EQ(GameCalculator::CalcCycleAmount(0.25f, 0.5f, 4, index), 0.5f);
  EXPECT_EQ(index, 1);
  EXPECT_FLOAT_EQ(GameCalculator::CalcCycleAmount(-3.0f, 0.5f, 3, index), -0.0f);
  EXPECT_EQ(index, 2);  // 8 cycles of 3
  EXPECT_FLOAT_EQ(GameCalculator::CalcCycleAmount(-3.0f, 0.5f, 0, index), -0.0f);
  EXPECT_EQ(index, 8);
  EXPECT_EQ(GameCalculator::CalcCycleAmount(0.25f, 0.0f, 4, index), 0.0f);  // no step: no cycle
  EXPECT_EQ(index, 0);
  EXPECT_EQ(GameCalculator::CalcHighRankerRate(1, 100, 10), 0.0f);
  // (55 - 10) / (100 - 10) = 0.5. Results stop at 0 and 1, and a total of 0 gives 1 even for a
  // rank of 5.
  EXPECT_EQ(GameCalculator::CalcHighRankerRate(55, 100, 10), 0.5f);
  EXPECT_EQ(GameCalculator::CalcHighRankerRate(5, 0, 10), 1.0f);
  EXPECT_EQ(GameCalculator::CalcHighRankerRate(500, 100, 10), 1.0f);
  // Hundreds carry the tier, the rest the division counted backwards from 5: 3 * 100 + (5 + 1 - 1)
  // = 305. The reverse functions recover 3 and 1, and a tier out of range, as in 605, becomes 0.
  EXPECT_EQ(GameCalculator::CalcArenaMasterLeagueAchievementLeague2Value(3, 1, 5), 305);
  EXPECT_EQ(GameCalculator::CalcArenaMasterLeagueAchievementValue2Tier(305, 5), 3);
  EXPECT_EQ(GameCalculator::CalcArenaMasterLeagueAchievementValue2Tier(605, 5), 0);
  EXPECT_EQ(GameCalculator::CalcArenaMasterLeagueAchievementValue2Division(305, 5), 1);
  EXPECT_EQ(GameCalculator::Clamp(7, 1, 5), 5);
  EXPECT_EQ(GameCalculator::Clamp(-2.5, -1.0, 1.0), -1.0);
}

TEST_F(GameCalculatorTest, CardAttributesAndDecks) {
  using A = eCARD_ATTRIBUTE_FLAG;
  EXPECT_EQ(
      calc().GetCardAttributeList(),
      (std::vector<A>{A::None, A::Locked, A::Favorite, A::AutoActiveSkill_1, A::AutoActiveSkill_2,
                      A::AutoActiveSkill_3, A::AutoActiveSkill_End, A::NormalAttack}));
  // Positions in the list above, so a flag inserted before AutoActiveSkill_1 shifts both. The
  // active index counts from the begin index: AutoActiveSkill_2 sits at 4, and 4 - 3 = 1. Without
  // an auto skill flag it is -1.
  EXPECT_EQ(calc().GetAutoSkillBeginIndex(), 3);
  EXPECT_EQ(calc().GetAutoSkillEndIndex(), 6);
  EXPECT_EQ(calc().GetAutoSkillActiveIndex(A::AutoActiveSkill_2 | A::Locked), 1);
  EXPECT_EQ(calc().GetAutoSkillActiveIndex(A::AutoActiveSkill_3), 2);
  EXPECT_EQ(calc().GetAutoSkillActiveIndex(A::Locked | A::NormalAttack), -1);
  std::vector<CS_ArenaLabCardBaseData> cards(3);
  // The groups 2, 1, 2 come back sorted and without the repeat.
  cards[0].group_deck_idx = 2;
  cards[1].group_deck_idx = 1;
  cards[2].group_deck_idx = 2;
  cards[0].card_idn = cards[2].card_idn = 7;
  EXPECT_EQ(GameCalculator::GetDeckGroupIDXList(&cards), (std::vector<uint8_t>{1, 2}));
  EXPECT_FALSE(GameCalculator::GetDeckGroupIDXList(nullptr).has_value());
  // Both cards numbered 7 are counted, not just the surplus one.
  EXPECT_EQ(GameCalculator::CaclDupCardCount(&cards), 2);
  cards.resize(1);
  EXPECT_EQ(GameCalculator::CaclDupCardCount(&cards), 0);
  int idn = -1;
  eWORLD_DUNGEON_TYPE type{};
  GameCalculator::GetWorldDungeonBonusType(12, eDUNGEON_DIFFICULTY::Hard, idn, type);
  EXPECT_EQ(idn, 12);
  EXPECT_EQ(type, eWORLD_DUNGEON_TYPE::Radill);
  GameCalculator::GetWorldDungeonBonusType(1001, eDUNGEON_DIFFICULTY::VeryHard, idn, type);
  EXPECT_EQ(idn, 0);
  EXPECT_EQ(type, eWORLD_DUNGEON_TYPE::HeavenialVeryHard);
  EXPECT_EQ(GameCalculator::ConvertDifficult2DungeonType(eDUNGEON_DIFFICULTY::Normal),
            eWORLD_DUNGEON_TYPE::None);
}

TEST_F(GameCalculatorTest, RewardsAndPoints) {
  EXPECT_EQ(GameCalculator::Point2Reward(ePOINT_TYPE::SweepTicket), eREWARD_TYPE::SweepTicket);
  EXPECT_EQ(GameCalculator::Point2Reward(ePOINT_TYPE::None), eREWARD_TYPE::None);
  EXPECT_EQ(GameCalculator::Reward2Point(eREWARD_TYPE::BlueGem), ePOINT_TYPE::BlueGem);
  EXPECT_EQ(GameCalculator::Reward2Point(eREWARD_TYPE::CardIDN), ePOINT_TYPE::None);
  // Entries with equal type and number merge into the first one: Gold 0 becomes 100 + 50 = 150 at
  // the front. Types named in the second argument stay separate, so both CardIDN rewards survive,
  // and Gold 1 is a different key from Gold 0.
  const std::vector<CS_RewardData> list{CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 100),
                                        CS_RewardData::Make(eREWARD_TYPE::CardIDN, 5, 1),
                                        CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 3),
                                        CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 50),
                                        CS_RewardData::Make(eREWARD_TYPE::CardIDN, 5, 1),
                                        CS_RewardData::Make(eREWARD_TYPE::Gold, 1, 9)};
  const eREWARD_TYPE cards[] = {eREWARD_TYPE::CardIDN};
  std::vector<std::string> texts;
  for (const CS_RewardData& reward : GameCalculator::RealRewardSum(list, cards))
    texts.push_back(reward.ToString());
  EXPECT_EQ(texts, (std::vector<std::string>{"Gold:0:150", "CardIDN:5:1", "Gem:0:3", "CardIDN:5:1",
                                             "Gold:1:9"}));
  EXPECT_EQ(list[0].reward_count, 100) << "the input is not changed";
  EXPECT_TRUE(GameCalculator::RealRewardSum({}, cards).empty());
}

}  // namespace
