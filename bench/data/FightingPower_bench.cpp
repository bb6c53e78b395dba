// Fighting power of 1,000 cards, each wearing three pieces (with jewels) of one full set, in the
// WL region: with the server's formula (compiled once, its placeholders filled per card) against
// the same cards without a formula (the built-in curve).
#include <string>
#include <vector>

#include "bench/common/Ratio.h"
#include "data/CardTypeInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameCalculator.h"

namespace {

constexpr int kCards = 1000;
constexpr const char* kFormula = "[#fp]*(1+[#hp]+[#ap]+[#dp])*(1+[#cr]/2+[#ev])+[#lv]*10";

std::string Table(const char* id, const std::string& rows) {
  return std::string("<DataList version=\"1\" data_id=\"") + id + "\">" + rows + "</DataList>";
}

CS_EquipmentExpandData Piece(eEQUIP_SOCKET_TYPE socket, int idn, int upgrade) {
  CS_EquipmentExpandData piece;
  piece.socket_type = socket;
  piece.equipment_idn = idn;
  piece.upgrade_data.emplace().upgrade_value = upgrade;
  CS_EquipmentResourceData jewel;
  jewel.position = 1;
  jewel.resource_idn = 40;
  piece.equipment_resource_list.emplace({jewel});
  return piece;
}

struct Fixture {
  std::vector<CS_CardBaseData> cards;
  const CardTypeInfo* type = nullptr;

  Fixture() {
    CardTypeInfoManager::Instance().ImmediateLoad(Table(
        "TBL_CardType",
        R"(<Row IDN="1" ID="T" MaxHP="110" AttackPower="100" DefensePower="90" ActiveTime="105"/>)"));
    EquipmentInfoManager::Instance().ImmediateLoad(Table(
        "TBL_Equipment",
        R"(<Row IDN="10" ID="w" SocketType="Weapon" Set_IDN="5" AbilityFunction_1="AddAttackPower" AbilityValue_1="50" AbilityValueUpgrade_1="4" )"
        R"(AbilityFunction_2="CriticalRate" AbilityValue_2="5"/>)"
        R"(<Row IDN="20" ID="a" SocketType="Armor" Set_IDN="5" AbilityFunction_1="AddDefensePower" AbilityValue_1="40" AbilityValueUpgrade_1="3" )"
        R"(AbilityFunction_2="RatioMaxHP" AbilityValue_2="8"/>)"
        R"(<Row IDN="30" ID="c" SocketType="Accessary" Set_IDN="5" AbilityFunction_1="AddMaxHP" AbilityValue_1="300" )"
        R"(AbilityFunction_2="EvadeRate" AbilityValue_2="4"/>)"
        R"(<Row IDN="40" ID="j" SocketType="Jewel" AbilityFunction_1="RatioAttackPower" AbilityValue_1="3" )"
        R"(AbilityFunction_2="RatioDefensePower" AbilityValue_2="3" AbilityFunction_3="RatioMaxHP" AbilityValue_3="3"/>)"));
    EquipmentSetInfoManager::Instance().ImmediateLoad(Table(
        "TBL_EquipmentSet",
        R"(<Row IDN="5" ID="Trio" SocketType_1="Weapon" EquipIDN_1="10" SocketType_2="Armor" EquipIDN_2="20" SocketType_3="Accessary" EquipIDN_3="30" )"
        R"(ApplyType_1="Function" SetCount_1="2" ApplyFunc_1="RatioAttackPower" ApplyValue_1="10" )"
        R"(ApplyType_2="Function" SetCount_2="3" ApplyFunc_2="CriticalRate" ApplyValue_2="5"/>)"));
    type = CardTypeInfoManager::Instance().GetInfoByIntKey(1);
    CS_CardConfig config;
    config.card_fighting_power_hp_calc = 0.1f;
    config.card_fighting_power_atk_calc = 1.0f;
    config.card_fighting_power_def_calc = 0.8f;
    GameCalculator::Instance().g_GLOBAL_TYPE = eGlobalType::WL;
    GameCalculator::Instance().g_CS_CARD_CONFIG = config;
    for (int i = 0; i < kCards; ++i) {
      CS_CardBaseData card;
      card.card_idn = 1000 + i;
      card.level = static_cast<int16_t>(1 + i % 60);
      card.max_hp = 2000 + i;
      card.attack_power = 300 + i % 200;
      card.defense_power = 200 + i % 150;
      card.equipment_list.emplace({Piece(eEQUIP_SOCKET_TYPE::Weapon, 10, i % 10),
                                   Piece(eEQUIP_SOCKET_TYPE::Armor, 20, i % 7),
                                   Piece(eEQUIP_SOCKET_TYPE::Accessary, 30, 0)});
      cards.push_back(std::move(card));
    }
  }

  // The sum of all powers, which each run checks against the other kind's.
  int64_t Run(const std::string& formula) {
    GameCalculator& calc = GameCalculator::Instance();
    calc.g_CS_CARD_CONFIG->fighting_power_formula = formula;
    int64_t total = 0;
    for (CS_CardBaseData& card : cards) {
      card.fighting_power = -1;
      calc.CalcFightingPower(card, type);
      total += card.fighting_power;
    }
    return total;
  }
};

Fixture& Cards() {
  static Fixture fixture;
  return fixture;
}

void Measure(benchmark::State& state, const std::string& formula) {
  Fixture& fixture = Cards();
  const int64_t curve = fixture.Run("");
  const int64_t server = fixture.Run(kFormula);
  // The work is real only when every card got a power and the formula changed it.
  if (curve <= 0 || server <= 0 || curve == server) {
    state.SkipWithError("fighting powers were not computed");
    return;
  }
  int64_t total = 0;
  for (auto _ : state) {
    total = fixture.Run(formula);
    qvr::bench::Keep(total);
  }
  if (total != (formula.empty() ? curve : server))
    state.SkipWithError("fighting powers changed between runs");
  state.SetItemsProcessed(state.iterations() * kCards);
}

void FightingPower__Formula(benchmark::State& state) {
  Measure(state, kFormula);
}
void FightingPower__Reference(benchmark::State& state) {
  Measure(state, "");
}

BENCHMARK(FightingPower__Formula);
BENCHMARK(FightingPower__Reference);

}  // namespace
