/*
 * Computes card stats and fighting power from the info tables and the server's configuration, and
 * the numbers around them: growth, discounts, guild supporters, seasons, rewards and rankings. For
 * a card, the equipment's effects are summed by function into a FunctionValues, CalcCardAbility
 * writes the base stats, and CalcFightingPower then combines those stored stats with the sums.
 * Formula texts from the server pass through Formula, which keeps compiled programs in the object,
 * so even const methods change its caches. Results that may not fit an int go through ToInt32, and
 * the caller picks the fallback.
 */
#include "data/GameCalculator.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <numeric>

#include "data/CardInfoManager.h"
#include "data/CardLevelParamInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/FormulaExpression.h"
#include "data/SkillInfoManager.h"
#include "kvl/data/Log.h"
#include "kvl/data/TimeSpan.h"

namespace {

using F = eFUNCTION_TYPE;

// The integer part of a value that has one; none for NaN, infinities and values outside 32 bits.
std::optional<int32_t> ToInt32(double value) {
  // The bounds lie one past the int range because the cast drops the fraction: 2147483647.9 still
  // becomes 2147483647. NaN and anything further out are refused first, as casting them is
  // undefined.
  if (!std::isfinite(value) || value <= -2147483649.0 || value >= 2147483648.0) return std::nullopt;
  return static_cast<int32_t>(value);
}

// A float as a decimal number of seven significant digits (the platform's float-to-decimal rule).
double SevenDigits(float value) {
  char text[32];
  // Seven digits with sign, point and exponent take well under 32 characters, so the conversion
  // cannot run out of room and its error code is not looked at.
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  double result = 0;
  std::from_chars(text, written.ptr, result);
  return result;
}

// The fighting-power formula's placeholders, in the order of its values.
constexpr std::string_view kPowerSlots[] = {GameCalculator::CARD_FIGHTING_POWER_PARSE,
                                            GameCalculator::CARD_RATIO_MAX_HP,
                                            GameCalculator::CARD_RATIO_ATTACK_POWER,
                                            GameCalculator::CARD_RATIO_DEFENSE_POWER,
                                            GameCalculator::CARD_EVADE,
                                            GameCalculator::CARD_CRTICAL,
                                            GameCalculator::CARD_BLOCK,
                                            GameCalculator::CARD_COUNTER,
                                            GameCalculator::CARD_ACTIVE_TIME,
                                            GameCalculator::CARD_SKILL,
                                            GameCalculator::CARD_HEAL,
                                            GameCalculator::CARD_INC_DAMAGE,
                                            GameCalculator::CARD_DEC_DAMAGE,
                                            GameCalculator::CARD_HIT,
                                            GameCalculator::CARD_CRITICAL_AMP,
                                            GameCalculator::CARD_ELSTIC,
                                            GameCalculator::CARD_RATIO_RECOVER,
                                            GameCalculator::CARD_HP_DRAIN,
                                            GameCalculator::CARD_DAMAGE_REFLECTION,
                                            GameCalculator::CARD_LEVEL_PARSE};
// The order must match the values array in GetGuildSupportEmployCost: power first, then the use
// count.
constexpr std::string_view kEmploySlots[] = {GameCalculator::CARD_FIGHTING_POWER_PARSE,
                                             GameCalculator::GUILD_SUPPORT_EMPLOY_USE_COUNT_PARSE};
// The order must match the values array in GetGuildSupportDispatchGain: power first, then the
// minutes.
constexpr std::string_view kDispatchSlots[] = {GameCalculator::CARD_FIGHTING_POWER_PARSE,
                                               GameCalculator::GUILD_SUPPORT_EMPLOY_TIME_PARSE};

// A server sends a handful of formula texts; more distinct texts than this start the cache afresh.
constexpr size_t kMaxCachedFormulas = 16;

}  // namespace

// ---- FunctionValues

void FunctionValues::Add(eFUNCTION_TYPE function, float value) {
  // Effects of the same function add up. Keys from 0 to kDirect - 1 live in a flat array; negative
  // or larger ones go to the map, so an unexpected function value from the data is still kept.
  const int32_t key = static_cast<int32_t>(function);
  if (key >= 0 && key < kDirect) {
    // Presence is tracked apart from the value, because a function may be added with 0 or cancel
    // out (+5 and -5). count_ is thus the number of distinct functions added, whatever their sums.
    if (!present_[static_cast<size_t>(key)]) {
      present_[static_cast<size_t>(key)] = true;
      ++count_;
    }
    values_[static_cast<size_t>(key)] += value;
    return;
  }
  auto [entry, added] = others_.try_emplace(key, 0.0f);
  if (added) ++count_;
  entry->second += value;
}

float FunctionValues::Get(eFUNCTION_TYPE function) const {
  const int32_t key = static_cast<int32_t>(function);
  if (key >= 0 && key < kDirect) return values_[static_cast<size_t>(key)];
  // Looked up with find rather than by subscript, so reading a function that was not added gives 0
  // and creates no entry.
  const auto found = others_.find(key);
  return found == others_.end() ? 0.0f : found->second;
}

// ---- state

struct GameCalculator::CompiledFormula {
  // Kept beside the program so that Formula can tell whether the last used entry still matches the
  // requested text.
  std::string text;
  // Empty when the text did not compile; error then holds the reason, and the failure is cached
  // like a success.
  std::optional<FormulaExpression> expression;
  std::string error;
};

// Builds the sorted flag list and the window of it, from mAutoSkillBeginIndex up to but not
// including mAutoSkillEndIndex, that GetAutoSkillActiveIndex scans.
GameCalculator::GameCalculator() {
  for (const KVL::EnumMember& member : KvlEnumInfo(eCARD_ATTRIBUTE_FLAG{}).members) {
    mCardAttributeList.push_back(static_cast<eCARD_ATTRIBUTE_FLAG>(member.value));
  }
  // The window is a range of positions, so the flags must stand in value order whatever order the
  // enum information lists them in.
  std::stable_sort(mCardAttributeList.begin(), mCardAttributeList.end());
  // A flag that is not found gives the list's size. The end index can then pass the list, which is
  // why GetAutoSkillActiveIndex also checks the size.
  const auto first = [&](eCARD_ATTRIBUTE_FLAG flag) {
    return static_cast<int>(std::find(mCardAttributeList.begin(), mCardAttributeList.end(), flag) -
                            mCardAttributeList.begin());
  };
  mAutoSkillBeginIndex = first(eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_1);
  mAutoSkillEndIndex = first(eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_3) + 1;
}

// Defined here because CompiledFormula is complete only in this file, and destroying the
// unique_ptrs that own such entries needs the complete type.
GameCalculator::~GameCalculator() = default;

// Returns the compiled program for text, or null with error filled in. The pointer belongs to the
// cache and may die when a later call with a new text of the same kind empties it, so use it at
// once and do not store it.
const FormulaExpression* GameCalculator::Formula(FormulaKind kind, std::string_view text,
                                                 std::string& error) const {
  // Indexed by kind, so the order must follow FormulaKind. A mismatch would compile a text against
  // the placeholders of another formula.
  static constexpr std::span<const std::string_view> kSlots[kFormulaKinds] = {
      kPowerSlots, kEmploySlots, kDispatchSlots};
  const CompiledFormula* compiled = mLastFormula[kind];
  // Repeated calls with an unchanged text, the usual case when many cards are calculated, stop at
  // this comparison and skip the map lookup.
  if (compiled == nullptr || compiled->text != text) {
    auto& formulas = mFormulas[kind];
    auto found = formulas.find(text);
    if (found == formulas.end()) {
      // Clearing also frees the entry mLastFormula[kind] points to. That is sound only because the
      // pointer is replaced below before anything reads it again.
      if (formulas.size() >= kMaxCachedFormulas) formulas.clear();
      auto made = std::make_unique<CompiledFormula>();
      made->text = std::string(text);
      // Stored whether or not it succeeds, so a text that does not parse is parsed once and later
      // calls just get the saved error.
      made->expression = FormulaExpression::Compile(text, kSlots[kind], made->error);
      // The key is a copy of its own because text is only a view of the caller's string. The entry
      // sits behind a unique_ptr, so its address stays put while the map grows.
      found = formulas.emplace(std::string(text), std::move(made)).first;
    }
    compiled = mLastFormula[kind] = found->second.get();
  }
  if (!compiled->expression) {
    error = compiled->error;
    return nullptr;
  }
  return &*compiled->expression;
}

// Converts a float to the double its shortest decimal form denotes: 0.1f becomes 0.1, where a
// plain cast gives 0.10000000149. Results are kept in a small table with one possible place per
// value.
double GameCalculator::AsWritten(float value) const {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // The product wraps at 32 bits and its top 6 bits pick a slot from 0 to 63, so mWritten needs 64
  // entries. Two values that share a slot just replace each other, which costs a new conversion
  // and not a wrong result.
  WrittenValue& slot = mWritten[(bits * UINT32_C(2654435761)) >> 26];
  // The bits are compared rather than the floats, so 0.0 and -0.0 stay apart. The set flag is
  // needed because all-zero bits are a valid value, 0.0f, and cannot mark an unused slot.
  if (!slot.set || slot.bits != bits) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = 0;
    std::from_chars(text, written.ptr, result);
    slot = {bits, true, result};
  }
  return slot.value;
}

// ---- card ability and power

void GameCalculator::CalcEquipmentAblilty(const CS_CardBaseData& card, FunctionValues& dic) const {
  // Adds to dic without clearing it, so callers pass a fresh one. Each item contributes its own
  // abilities, its jewels and its skills; set effects come last because they depend on the whole
  // list.
  if (!card.equipment_list) return;
  const EquipmentInfoManager& equipments = EquipmentInfoManager::Instance();
  for (const CS_EquipmentExpandData& entry : *card.equipment_list) {
    const EquipmentInfo* info = equipments.GetInfoByIntKey(entry.equipment_idn);
    // An item missing from the table contributes no abilities, jewels or skills, but it remains in
    // the list that the set search below receives.
    if (info == nullptr) continue;
    const int upgrade = entry.upgrade_data ? entry.upgrade_data->upgrade_value : 0;
    for (const EquipmentAbilityInfo& ability : info->AbilityList)
      dic.Add(ability.Function, ability.GetValue(upgrade));

    // The socket type doubles as a position, counted from 1, in a jewel's ability list: type 2
    // takes AbilityList[1]. Types outside 1 to 3 take nothing from jewels.
    const int socket = static_cast<int>(info->SocketType);
    if (entry.equipment_resource_list && socket >= 1 && socket <= 3) {
      for (const CS_EquipmentResourceData& resource : *entry.equipment_resource_list) {
        const EquipmentInfo* jewel = equipments.GetInfoByIntKey(resource.resource_idn);
        // A jewel with too few abilities for this socket type is skipped; type 3 needs a list of
        // at least three.
        if (jewel == nullptr || static_cast<int>(jewel->AbilityList.size()) <= socket - 1) continue;
        const EquipmentAbilityInfo& ability = jewel->AbilityList[static_cast<size_t>(socket - 1)];
        // A jewel gives its plain Value; the item's upgrade level scales only the item's own
        // abilities.
        dic.Add(ability.Function, ability.Value);
      }
    }

    if (entry.equip_skill_list) {
      for (const CS_EquipmentSkillData& skill : *entry.equip_skill_list) {
        const SkillInfo* skillInfo = SkillInfoManager::Instance().GetInfoByIntKey(skill.skill_idn);
        const EquipmentSkillInfo* slot =
            equipments.FindEquipSkillInfo(entry.equipment_idn, skill.slot_idx);
        // A skill counts only when it is known, its slot is defined for this item, and the item's
        // upgrade has reached the slot's NeedEnchant.
        if (skillInfo == nullptr || slot == nullptr || upgrade < slot->NeedEnchant) continue;
        // A ranged action takes the value its addition fixes; the root of the additions is the
        // link's top.
        const CS_SkillAdditionContainer* root =
            skill.skill_addition_data ? skill.FindMainSkillAddition() : nullptr;
        for (const SkillActionInfo& action : skillInfo->ActionList) {
          if (!action.ValueRange) {
            dic.Add(action.FunctionType, action.Value);
          } else if (root != nullptr) {
            // A ranged action with no fixed value for its index adds nothing; it does not fall
            // back to action.Value.
            if (const CS_SkillAdditionValueData* value =
                    root->FindActionValue(action.ActionIndex)) {
              dic.Add(action.FunctionType, value->value);
            }
          }
        }
      }
    }
  }
  const auto sets = EquipmentSetInfoManager::Instance().FindSetAll(card.equipment_list);
  if (!sets) return;
  for (const EquipmentSetInfo* set : *sets) {
    const auto applies = set->GetSetApplyList(card.equipment_list);
    if (!applies) continue;
    for (const EquipmentSetApplyInfo* apply : *applies) {
      // Apply entries of other types carry no function to sum and are passed over.
      if (apply->ApplyType == eEQUIP_SET_APPLY_TYPE::Function)
        dic.Add(apply->ApplyFunctionType, apply->ApplyValue);
    }
  }
}

// Gives what the equipment adds on top of the card's stored stats, not the totals. The card itself
// is not changed.
void GameCalculator::CalculateAddedPower(const CS_CardBaseData& card, float& hp, float& attack,
                                         float& defense, float& active_time) const {
  FunctionValues dic;
  CalcEquipmentAblilty(card, dic);
  const auto added = [&](F add, F ratio, int32_t base) {
    // The ratio applies to base and flat bonus together. With base 900, flat 100 and ratio 10 this
    // is 100 + 10 * 1000 * 0.01 = 200, so the total is 1100, or (900 + 100) * 1.1.
    return dic.Get(add) + dic.Get(ratio) * (dic.Get(add) + static_cast<float>(base)) * 0.01f;
  };
  hp = added(F::AddMaxHP, F::RatioMaxHP, card.max_hp);
  attack = added(F::AddAttackPower, F::RatioAttackPower, card.attack_power);
  defense = added(F::AddDefensePower, F::RatioDefensePower, card.defense_power);
  // A plain fraction with no base behind it: a ratio of 20 gives 0.2.
  active_time = dic.Get(F::RatioActiveTime) * 0.01f;
}

// Looks the card up by its number and hands it on; an unknown card arrives as null at the next
// overload, which leaves it unchanged.
void GameCalculator::CalcCardAbility(CS_CardBaseData& card) const {
  CalcCardAbility(card, CardInfoManager::Instance().GetInfoByIntKey(card.card_idn));
}

void GameCalculator::CalcCardAbility(CS_CardBaseData& card, const CardInfo* card_info) const {
  if (card_info == nullptr) return;
  CalcCardAbility(card, card_info,
                  CardTypeInfoManager::Instance().GetInfoByStrKey(card_info->CardTypeID));
}

// Does the work for the shorter overloads. Missing tables or configuration end it before the card
// is touched, and the three stats are all checked before the first is written, so a card is not
// left with a mix of old and new ones.
void GameCalculator::CalcCardAbility(CS_CardBaseData& card, const CardInfo* card_info,
                                     const CardTypeInfo* type_info) const {
  if (card_info == nullptr || type_info == nullptr || !g_CS_CARD_CONFIG) return;
  const CardLevelParamPerGrade* param =
      CardLevelParamInfoManager::Instance().GetCardLevelParam(card.level, card_info->Grade);
  if (param == nullptr) return;
  const CS_CardConfig& config = *g_CS_CARD_CONFIG;

  // The common multiplier of the three stats. At 0.1 per enchant step, enchant 5 gives 1.5; an
  // enchant-plus value of 0.2 is added to that, not multiplied in, for 1.7.
  float a = config.card_increase_power_enchant * static_cast<float>(card.enchant) + 1.0f;
  const CS_CardEnchantPlusConfig& plus = config.card_enchant_plus_config;
  if (plus.enabled && card.enchantplus > 0 && plus.enchant_plus_data_info_list) {
    for (const CS_CardEnchantPlusDataInfo& info : *plus.enchant_plus_data_info_list) {
      // The first entry that lists the card's grade decides, and the loop then ends even if that
      // entry has no value for the step.
      if (std::find(info.grade_list.begin(), info.grade_list.end(), card_info->Grade) ==
          info.grade_list.end())
        continue;
      // A step beyond the server's list adds nothing.
      if (info.power_value_list &&
          card.enchantplus - 1 < static_cast<int>(info.power_value_list->size())) {
        // Steps count from 1, so step 1 reads index 0. Only the reached step's value is added; the
        // values of lower steps are not summed.
        a += (*info.power_value_list)[static_cast<size_t>(card.enchantplus - 1)];
      }
      break;
    }
  }
  const auto stat = [&](float percent, int32_t base) {
    // Rounding to seven digits before the cut to an integer absorbs float error. A product of
    // 1149.99988 that stands for 1150 becomes 1150, where cutting it directly would give 1149.
    return ToInt32(SevenDigits(a * (percent * 0.01f * static_cast<float>(base))));
  };
  const std::optional<int32_t> hp = stat(type_info->MaxHP, param->MaxHP);
  const std::optional<int32_t> attack = stat(type_info->AttackPower, param->AP);
  const std::optional<int32_t> defense = stat(type_info->DefensePower, param->DP);
  if (!hp || !attack || !defense) {
    KVL::Log::WriteWarning(
        "GameCalculator: card {0} at level {1} has stats out of range; the card is left as it was",
        card.card_idn, card.level);
    return;
  }
  card.max_hp = *hp;
  card.attack_power = *attack;
  card.defense_power = *defense;
  // ActiveTime is a percentage that divides the base: with a base of 10, a value of 200 gives 5.
  card.active_time = config.card_active_time_base / (type_info->ActiveTime * 0.01f);
  // Must come after the assignments above, since it reads the new stats from the card.
  CalcFightingPower(card, type_info);
}

// Works from the stats stored in the card, so they must be current. Only fighting_power is
// written, and without a finite base the old value stays.
void GameCalculator::CalcFightingPower(CS_CardBaseData& card, const CardTypeInfo* type_info) const {
  if (!g_CS_CARD_CONFIG || type_info == nullptr) return;
  const CS_CardConfig& config = *g_CS_CARD_CONFIG;
  FunctionValues d;
  CalcEquipmentAblilty(card, d);
  const auto rate = [&](F function) { return d.Get(function) * 0.01f; };
  const float hpR = rate(F::RatioMaxHP), apR = rate(F::RatioAttackPower),
              dpR = rate(F::RatioDefensePower);
  const float t = type_info->ActiveTime;
  // f, g and h are the defense, attack and HP parts. Each is (flat bonus + stat) * (1 + ratio) *
  // its configured weight, and the attack part is also scaled by the type's ActiveTime percentage.
  float f = (d.Get(F::AddDefensePower) + static_cast<float>(card.defense_power)) * (1 + dpR) *
            config.card_fighting_power_def_calc;
  float g = t * 0.01f * (d.Get(F::AddAttackPower) + static_cast<float>(card.attack_power)) *
            (1 + apR) * config.card_fighting_power_atk_calc;
  float h = (d.Get(F::AddMaxHP) + static_cast<float>(card.max_hp)) * (1 + hpR) *
            config.card_fighting_power_hp_calc;

  const bool cnOrWl = IsCnOrWl();
  float ev = 0, bl = 0, he = 0, cr = 0, ic = 0, at = 0, sk = 0, co = 0, dc = 0;
  float hi = 0, ca = 0, el = 0, re = 0, hd = 0, dr = 0;
  if (!d.Empty()) {
    ev = rate(F::EvadeRate), bl = rate(F::BlockRate), he = rate(F::RatioHeal),
    cr = rate(F::CriticalRate);
    ic = rate(F::IncDamage), at = rate(F::RatioActiveTime), sk = rate(F::RatioSkillTime),
    co = rate(F::CounterRate);
    dc = rate(F::DecDamage);
    // Here the rates are only collected, for the multiplier m or the server's formula. In the
    // other branch they scale the three parts directly, and the six rates read here stay 0, also
    // as formula values.
    if (cnOrWl) {
      hi = rate(F::HitRate), ca = rate(F::RatioCriticalAmp), el = rate(F::RatioElastic),
      re = rate(F::RatioRecover);
      hd = rate(F::RatioHPDrain), dr = rate(F::RatioDamageReflection);
    } else {
      f = f * (dc * 3.3f + 1);
      g = g * (cr + 1) * (ic + 1) * (co + 1) * (t * 0.01f + at) * (sk / 3 + 1);
      // x / (1 - x) + 1 equals 1 / (1 - x): an evade rate of 0.2 makes HP count 1.25 times, and a
      // block rate of 0.4 does the same because it counts half. A rate that brings a divisor to 0
      // gives a value that is not finite, which ToInt32 refuses below.
      h = (he / 9 + 1) * h * (bl * 0.5f / (1 - bl * 0.5f) + 1) * (ev / (1 - ev) + 1);
    }
  }
  const std::optional<int32_t> base = ToInt32(f + g + h);
  if (!base) {
    KVL::Log::WriteWarning(
        "GameCalculator: card {0} has no finite fighting power; it is left as it was",
        card.card_idn);
    return;
  }

  // The base is also the fallback: where a formula below fails, power simply keeps this value.
  int32_t power = *base;
  if (config.fighting_power_formula.empty()) {
    if (cnOrWl) {
      // Each rate is divided by its own weight and added, so effects do not compound: an attack
      // ratio of 0.19 alone gives 1 + 0.19 / 0.76 = 1.25.
      const float m = 1 + hpR / 2.69f + apR / 0.76f + dpR / 3.5f + ev + cr / 1.5f + bl * 0.5f +
                      co / 1.12f + at / 1.12f + sk / 3.36f + he / 3.04f + ic / 1.12f + dc / 0.9f +
                      hi / 1.5f + el / 3.75f + ca / 2.25f + re / 3.04f + hd / 1.52f + dr / 0.76f;
      const std::optional<int32_t> l = ToInt32(m * static_cast<float>(*base));
      if (l && *l <= 0) {
        power = 0;  // no power to scale: the logarithms below have no value there
      } else {
        const double level = static_cast<double>(card.level) - 1;
        // The 0 only stands in for a missing l; whatever comes out of it is discarded below, where
        // result depends on l again.
        const double lv = l ? *l : 0;
        // The level counts from 0 here, so at level 1 both level powers are 1. For lv 1024 that
        // leaves 1.06^10 * log1.1(1024), about 1.791 * 72.73, which is cut to 130.
        const double scaled = std::pow(1.06, std::log2(lv)) * std::pow(1.0283, level) *
                              (std::log(std::pow(1.5, level) * lv) / std::log(1.1));
        const std::optional<int32_t> result = l ? ToInt32(scaled) : std::nullopt;
        if (result) {
          power = *result;
        } else {
          KVL::Log::WriteWarning(
              "GameCalculator: the fighting power of card {0} has no integer value; the base {1} "
              "is kept",
              card.card_idn, *base);
        }
      }
    }
  } else {
    std::string error;
    const FormulaExpression* formula =
        Formula(kFightingPower, config.fighting_power_formula, error);
    std::optional<int32_t> result;
    if (formula != nullptr) {
      // The order must follow kPowerSlots from its second entry on. The first slot is the base
      // power and the last the card's level, both filled in separately, so a new placeholder has
      // to be added in both lists at the same position.
      const float ratios[] = {hpR, apR, dpR, ev, cr, bl, co, at, sk,
                              he,  ic,  dc,  hi, ca, el, re, hd, dr};
      double values[std::size(kPowerSlots)] = {};
      values[0] = *base;
      for (size_t i = 0; i < std::size(ratios); ++i) {
        // Only ratios that the text names are converted to decimal; the others stay 0 and do not
        // affect the result.
        if (formula->UsesSlot(i + 1)) values[i + 1] = AsWritten(ratios[i]);
      }
      values[std::size(kPowerSlots) - 1] = card.level;
      if (const std::optional<double> value = formula->Evaluate(values, error)) {
        // Evaluate has filled in error when it gave no value, but a value too large for an int
        // needs a message of its own.
        result = ToInt32(*value);
        if (!result) error = "the result has no integer value";
      }
    }
    if (result) {
      power = *result;
    } else {
      KVL::Log::WriteWarning("GameCalculator: fighting power formula '{0}' failed: {1}",
                             config.fighting_power_formula, error);
    }
  }
  card.fighting_power = power;
}

// ---- growth

float GameCalculator::CalcEnchantMultiply(const CardInfo* element_info,
                                          const CardInfo* target_info) const {
  // The server's list for specific cards comes first, then the same card, the same race and the
  // normal multiplier. No element card or no configuration gives 0.
  if (element_info == nullptr || !g_CS_CARD_CONFIG) return 0;
  if (g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST) {
    // The first entry for this element card is final: if the target is not covered the answer is
    // 0, and the general multipliers below are not tried.
    for (const CS_CardEnchantSpecificData& specific : *g_CS_CARD_ENCHANT_SPECIFIC_DATA_LIST) {
      if (specific.card_idn != element_info->IDN) continue;
      if (target_info == nullptr) return 0;
      // One match is enough, be it the target's number, its grade or its race.
      const bool applies = std::find(specific.apply_idns.begin(), specific.apply_idns.end(),
                                     target_info->IDN) != specific.apply_idns.end() ||
                           std::find(specific.apply_grades.begin(), specific.apply_grades.end(),
                                     target_info->Grade) != specific.apply_grades.end() ||
                           specific.apply_race_type == target_info->RaceType;
      return applies ? specific.muliply : 0.0f;
    }
  }
  const CS_CardConfig& config = *g_CS_CARD_CONFIG;
  // Tested before the race, because a card also shares its own race and would otherwise get the
  // lower-ranked rule.
  if (target_info != nullptr && target_info->IDN == element_info->IDN)
    return config.card_enchant_mul_equal;
  if (target_info != nullptr && target_info->RaceType == element_info->RaceType)
    return config.card_enchant_mul_racetype;
  return config.card_enchant_mul_normal;
}

int GameCalculator::CalcEnchantEXP(const CardInfo* element_info, int piece_count,
                                   const CardInfo* target_info) const {
  if (piece_count <= 0) return 0;
  const float multiply = CalcEnchantMultiply(element_info, target_info);
  // Also protects the next line: a null element_info has given a multiplier of 0 and leaves here,
  // before it is dereferenced. NaN leaves here too.
  if (!(multiply > 0)) return 0;
  // The fraction is cut for each piece and not for the total: 1.5 * 5 gives 7 per piece, so ten
  // pieces give 70 and not 75.
  const std::optional<int32_t> each = ToInt32(multiply * static_cast<float>(element_info->CPValue));
  if (!each) return 0;
  return static_cast<int32_t>(int64_t{piece_count} * *each);  // wraps as the game's integers do
}

int GameCalculator::CalcEnchantPlusPoint(const CardInfo* target_info, int piece_card_idn,
                                         int piece_count, const BonusList& bonus) const {
  const CardInfo* piece = CardInfoManager::Instance().GetInfoByIntKey(piece_card_idn);
  if (target_info == nullptr || piece == nullptr || !g_CS_CARD_CONFIG) return 0;
  // Only pieces of the target's own grade give points.
  if (piece->Grade != target_info->Grade) return 0;
  const CS_CardEnchantPlusConfig& plus = g_CS_CARD_CONFIG->card_enchant_plus_config;
  int64_t multiply = 1;
  // The rules exclude each other, in this order: same card, same race, bonus list. A piece of the
  // target's race does not reach the bonus list, and a piece that no rule covers counts once.
  if (piece->IDN == target_info->IDN) {
    multiply = plus.bonus_multi_by_same_cardpiece;
  } else if (piece->RaceType == target_info->RaceType) {
    multiply = plus.bonus_multi_by_same_race;
  } else if (bonus) {
    for (const CS_CardEnchantPlusBonusCardPiece& entry : *bonus) {
      if (entry.card_idn_list && std::find(entry.card_idn_list->begin(), entry.card_idn_list->end(),
                                           piece_card_idn) != entry.card_idn_list->end()) {
        // The first bonus entry that names the piece wins; later ones are neither added nor
        // compared.
        multiply = entry.bonus_multi_value;
        break;
      }
    }
  }
  return static_cast<int32_t>(piece_count * multiply);
}

int GameCalculator::CalcEnchantPlusPoint(const CardInfo* target_info,
                                         const CS_CardPieceShortData* piece,
                                         const BonusList& bonus) const {
  return piece != nullptr
             ? CalcEnchantPlusPoint(target_info, piece->card_idn, piece->piece_count, bonus)
             : 0;
}

int GameCalculator::CalcEnchantPlusPoint(const CardInfo* target_info,
                                         const std::vector<CS_CardPieceShortData>& pieces,
                                         const BonusList& bonus) const {
  // Summed in 64 bits so that many stacks cannot overflow on the way; only the final total is
  // narrowed.
  int64_t total = 0;
  for (const CS_CardPieceShortData& piece : pieces)
    total += CalcEnchantPlusPoint(target_info, &piece, bonus);
  return static_cast<int32_t>(total);
}

int GameCalculator::CalcEnchantPlusPoint(int target_card_idn, const CS_CardPieceShortData* piece,
                                         const BonusList& bonus) const {
  // An unknown target number becomes a null target, for which the overload above gives 0 points.
  return CalcEnchantPlusPoint(CardInfoManager::Instance().GetInfoByIntKey(target_card_idn), piece,
                              bonus);
}

int GameCalculator::CalcEnchantPlusPoint(int target_card_idn,
                                         const std::vector<CS_CardPieceShortData>& pieces,
                                         const BonusList& bonus) const {
  return CalcEnchantPlusPoint(CardInfoManager::Instance().GetInfoByIntKey(target_card_idn), pieces,
                              bonus);
}

float GameCalculator::CalcEquipmentUpgradeExp(const EquipmentInfo* source_info,
                                              const EquipmentInfo* material_info,
                                              int material_upgrade_value,
                                              int material_count) const {
  if (source_info == nullptr || material_info == nullptr) return 0;
  // Each grade the material lies below the source halves its worth, and each grade above doubles
  // it. Source grade 5 and material grade 3 give a factor of 0.25; with material upgrade 5 that is
  // 3 * 0.25 = 0.75 per piece. Where IsCnOrWl holds, one more halving applies.
  const int gap = source_info->Grade - material_info->Grade + (IsCnOrWl() ? 1 : 0);
  float value = static_cast<float>((material_upgrade_value * 0.4 + 1) * std::pow(0.5, gap));
  float custom = 0;
  // custom is used only when the material defines the value; otherwise the result is not scaled.
  if (material_info->GetCustomValue(EquipmentInfo::eEquipCustomValueType::UpgradeExp, custom))
    value *= custom;
  return value * static_cast<float>(material_count);
}

int GameCalculator::CalcEquipmentUpgradePrice(const EquipmentInfo* target_info,
                                              const EquipmentInfo* material_info,
                                              int material_count) const {
  if (target_info == nullptr || material_info == nullptr) return 0;
  // The upgrade cost comes from the target's entry where IsCnOrWl holds and from the material's
  // elsewhere, but the custom factor is the material's in both cases.
  float cost =
      static_cast<float>(IsCnOrWl() ? target_info->UpgradeCost : material_info->UpgradeCost);
  float custom = 0;
  if (material_info->GetCustomValue(EquipmentInfo::eEquipCustomValueType::UpgradeCost, custom))
    cost *= custom;
  return ToInt32(cost * static_cast<float>(material_count)).value_or(0);
}

int GameCalculator::CaclUnEquipEquipmentCost(int cost, float discount_rate) {
  if (cost <= 0) return 0;
  // The rate is a fraction, not a percentage. NaN fails this test as well and counts as no
  // discount.
  if (!(discount_rate > 0)) return cost;
  if (discount_rate >= 1) return 0;
  // Rounds half to even: a rate of 0.25 on a cost of 10 leaves 7.5, which becomes 8.
  return ToInt32(std::nearbyint((1 - discount_rate) * static_cast<float>(cost))).value_or(cost);
}

// ---- membership and guild

CS_RewardData GameCalculator::CalcMembershipDiscount(
    eREWARD_TYPE type, int value, int count, float discount,
    const std::vector<eREWARD_TYPE>* include_only_list) {
  int result = count;
  // Without a list, or with an empty one, the discount applies to each reward type.
  const bool applies = include_only_list == nullptr || include_only_list->empty() ||
                       std::find(include_only_list->begin(), include_only_list->end(), type) !=
                           include_only_list->end();
  if (applies) {
    if (discount >= 1) {
      result = 0;
    } else if (discount > 0) {
      // The amount taken off is cut to a whole number, so the remainder stays in the price: 0.1
      // off 15 takes away 1 and leaves 14.
      result = count - ToInt32(static_cast<float>(count) * discount).value_or(0);
    }
  }
  return CS_RewardData::Make(type, value, result);
}

CS_RewardData GameCalculator::CalcMembershipDiscount(const CS_RewardData& reward,
                                                     const CS_MembershipBuffInfo* buff_info,
                                                     eMembershipType applied_membership) {
  if (buff_info == nullptr) return reward;
  // A buff without a type list passes null on, which means no restriction by type.
  const std::vector<eREWARD_TYPE>* list =
      buff_info->discount_reward_type_list ? &*buff_info->discount_reward_type_list : nullptr;
  return CalcMembershipDiscount(reward, buff_info->GetBuffValue(applied_membership), list);
}

CS_RewardData GameCalculator::CalcMembershipDiscount(
    const CS_RewardData& reward, float discount,
    const std::vector<eREWARD_TYPE>* include_only_list) {
  if (!(discount > 0)) return reward;
  // Unlike in the overload above, a list that is given but empty matches no type here, so the
  // reward comes back unchanged.
  if (include_only_list != nullptr &&
      std::find(include_only_list->begin(), include_only_list->end(), reward.reward_type) ==
          include_only_list->end()) {
    return reward;
  }
  return CalcMembershipDiscount(reward.reward_type, reward.reward_value, reward.reward_count,
                                discount, include_only_list);
}

int GameCalculator::CalcMembershipBonus(int count, float rate) {
  // The bonus is cut, not rounded: a rate of 0.5 on 5 gives 7. A result outside the int range
  // leaves the count as it was.
  return ToInt32((rate + 1) * static_cast<float>(count)).value_or(count);
}

eMembershipBuffType GameCalculator::GameBuff2MembershipBuff(eGameBuffType buff_type) {
  using G = eGameBuffType;
  using M = eMembershipBuffType;
  switch (buff_type) {
    case G::DungeonGoldUp:
      return M::DungeonGoldUp;
    // Two game buffs share one membership buff, so this mapping has no unique inverse.
    case G::DungeonEquipDrop:
    case G::DungeonCPDrop:
      return M::DungeonEquipAndCPDropUp;
    case G::ChanageEquipmentSkillDiscount:
      return M::ChanageEquipmentSkillDiscount;
    case G::CardExpUp:
      return M::CardExpUp;
    case G::DummyMembershipAttendance:
      return M::MembershipAttendance;
    case G::FreeSupportGM:
      return M::FreeSupportGM;
    case G::DummyMembershipShop:
      return M::MembershipShop;
    case G::UnEquipEquipmentDiscount:
      return M::UnEquipEquipmentDiscount;
    case G::FreeChangeCardPieceExtractionList:
      return M::FreeChangeCardPieceExtractionList;
    case G::GoldChargeBonusByBlueGem:
      return M::GoldChargeBonusByBlueGem;
    case G::DispatchMembershipMission:
      return M::DispatchMembershipMission;
    default:
      return M::None;
  }
}

int GameCalculator::GetGuildSupprotEmployCount(eSUPPORT_EMPLOY_RESET_CYCLE_TYPE cycle_type,
                                               int use_count, KVL::DateTime last_reset_time,
                                               KVL::DateTime server_time, KVL::DayOfWeek start_week,
                                               bool& is_reset) const {
  is_reset = false;
  bool kept = true;
  // Both arguments are midnights, so less than a day apart means the same date. A negative
  // difference passes too: a last reset later than the compared date keeps the count.
  const auto lessThanADay = [](KVL::DateTime later, KVL::DateTime earlier) {
    return (later - earlier).Ticks() < KVL::TimeSpan::TicksPerDay;
  };
  switch (cycle_type) {
    case eSUPPORT_EMPLOY_RESET_CYCLE_TYPE::Monthly:
      kept = server_time.Year() == last_reset_time.Year() &&
             server_time.Month() == last_reset_time.Month();
      break;
    case eSUPPORT_EMPLOY_RESET_CYCLE_TYPE::Weekly:
      // The count is kept when the last reset falls on or after the start of the current week.
      // With a week starting on the 8th, a reset on the 7th is a full day earlier and clears it;
      // one on the 10th does not.
      kept = lessThanADay(GetWeeklyBeginTime(server_time, start_week), last_reset_time.Date());
      break;
    case eSUPPORT_EMPLOY_RESET_CYCLE_TYPE::Daily:
      kept = lessThanADay(server_time.Date(), last_reset_time.Date());
      break;
    // Other cycle types do not reset: kept is still true.
    default:
      break;
  }
  if (kept) return use_count;
  is_reset = true;
  return 0;
}

int GameCalculator::GetGuildSupportEmployCost(int card_fp, int use_count,
                                              std::string_view formula) const {
  std::string error;
  if (const FormulaExpression* expression = Formula(kEmployCost, formula, error)) {
    const double values[] = {static_cast<double>(card_fp), static_cast<double>(use_count)};
    if (const std::optional<double> value = expression->Evaluate(values, error)) {
      if (const std::optional<int32_t> cost = ToInt32(*value)) return *cost;
      error = "the result has no integer value";
    }
  }
  KVL::Log::WriteWarning("GameCalculator: supporter employ cost formula '{0}' failed: {1}", formula,
                         error);
  // A failed formula gives the highest possible cost, so that it cannot be taken for a free
  // supporter.
  return INT_MAX;
}

int GameCalculator::GetGuildSupportDispatchGain(KVL::DateTime now, KVL::DateTime start_time,
                                                int card_fp, std::string_view formula) const {
  std::string error;
  if (const FormulaExpression* expression = Formula(kDispatchGain, formula, error)) {
    // Same order as kDispatchSlots. The second value is the time since start_time in minutes.
    const double values[] = {static_cast<double>(card_fp), (now - start_time).TotalMinutes()};
    if (const std::optional<double> value = expression->Evaluate(values, error)) {
      if (const std::optional<int32_t> gain = ToInt32(*value)) return *gain;
      error = "the result has no integer value";
    }
  }
  KVL::Log::WriteWarning("GameCalculator: dispatch gain formula '{0}' failed: {1}", formula, error);
  return 0;
}

// ---- time and seasons

KVL::DateTime GameCalculator::GetWeeklyBeginTime(KVL::DateTime time,
                                                 KVL::DayOfWeek start_day_of_week) {
  // Adding 7 before the remainder keeps the step back between 0 and 6: day 1 with a week starting
  // on day 3 gives (1 - 3 + 7) % 7 = 5.
  const int back =
      (static_cast<int>(time.GetDayOfWeek()) - static_cast<int>(start_day_of_week) + 7) % 7;
  return time.Date().AddDays(-back);
}

// Seasons count from 1. A server time before the season's beginning is held at season 1 by the max
// in each case.
int GameCalculator::GetStackDamageRaidSeason(eSTACK_DUNGEON_RAID_CYCLE_TYPE cycle_type,
                                             KVL::DateTime season_begin_time,
                                             KVL::DateTime server_time,
                                             KVL::DayOfWeek weekly_start) {
  const auto wholeDays = [](KVL::DateTime later, KVL::DateTime earlier) {
    return static_cast<int64_t>((later - earlier).Ticks() / KVL::TimeSpan::TicksPerDay);
  };
  switch (cycle_type) {
    case eSTACK_DUNGEON_RAID_CYCLE_TYPE::Daily:
      return static_cast<int>(
          std::max<int64_t>(0, wholeDays(server_time.Date(), season_begin_time.Date())) + 1);
    case eSTACK_DUNGEON_RAID_CYCLE_TYPE::Weekly:
      // Both times are moved back to the start of their week first, so a season that begins in
      // midweek changes number at the next weekly_start and not seven days after it began.
      return static_cast<int>(
          std::max<int64_t>(0, wholeDays(GetWeeklyBeginTime(server_time, weekly_start),
                                         GetWeeklyBeginTime(season_begin_time, weekly_start)) /
                                   7) +
          1);
    case eSTACK_DUNGEON_RAID_CYCLE_TYPE::Monthly: {
      // Calendar months from the begin date's month, counting from 1 in that month.
      const int months = (server_time.Year() - season_begin_time.Year()) * 12 +
                         server_time.Month() - season_begin_time.Month();
      // From November 2023 to February 2024 this is 12 + 2 - 11 = 3 months, hence season 4. The
      // day of the month plays no part.
      return std::max(0, months) + 1;
    }
    default:
      return 1;
  }
}

int GameCalculator::CalcAge(KVL::DateTime now, KVL::DateTime birthday, int international_age) {
  // Starts one lower than needed for a birthday already reached, which the step below makes up.
  // Born 10 June 2000 with international_age 1, the result is 23 until 9 June 2024 and 24 from the
  // next day; with 0 it is one more throughout.
  int age = now.Year() - (birthday.Year() + international_age);
  if (birthday.Month() < now.Month() ||
      (birthday.Month() == now.Month() && now.Day() >= birthday.Day()))
    ++age;
  return age;
}

double GameCalculator::TruncateNumber(double value, int place) {
  const double scale = std::pow(10.0, place);
  // Cuts toward zero, for negative numbers too: -1.239 to two places is -1.23.
  return std::trunc(value * scale) / scale;
}

float GameCalculator::CalcCycleAmount(float src_amount, float calc_value, int cycle_count,
                                      int& cycle_idx) {
  // No step size (or one that gives no whole number of cycles) has no cycle: index 0, amount 0.
  const std::optional<int32_t> cycles = ToInt32((1 - src_amount) / calc_value);
  if (!cycles || calc_value == 0) {
    cycle_idx = 0;
    return 0;
  }
  // A cycle_count of 0 means no wrapping and must not reach the remainder. With amount 0.125, step
  // 0.25 and count 2, the 3.5 cycles become 3, the index is 3 % 2 = 1, and the amount returned is
  // 0.125 / 0.25 = 0.5.
  cycle_idx = cycle_count == 0 ? *cycles : *cycles % cycle_count;
  return std::fmod(src_amount, calc_value) / calc_value;
}

// ---- rewards, ranking and misc

namespace {

// Read in both directions by Point2Reward and Reward2Point, which take the first match. Each type
// should therefore occur once, and one new row serves both.
constexpr std::pair<ePOINT_TYPE, eREWARD_TYPE> kPointRewards[] = {
    {ePOINT_TYPE::SP, eREWARD_TYPE::SP},
    {ePOINT_TYPE::Gold, eREWARD_TYPE::Gold},
    {ePOINT_TYPE::Gem, eREWARD_TYPE::Gem},
    {ePOINT_TYPE::BP, eREWARD_TYPE::BP},
    {ePOINT_TYPE::RP, eREWARD_TYPE::RP},
    {ePOINT_TYPE::AP, eREWARD_TYPE::AP},
    {ePOINT_TYPE::TP, eREWARD_TYPE::TP},
    {ePOINT_TYPE::Ether, eREWARD_TYPE::Ether},
    {ePOINT_TYPE::Honor, eREWARD_TYPE::Honor},
    {ePOINT_TYPE::BlueGem, eREWARD_TYPE::BlueGem},
    {ePOINT_TYPE::GCP, eREWARD_TYPE::GCP},
    {ePOINT_TYPE::RP2, eREWARD_TYPE::RP2},
    {ePOINT_TYPE::RP3, eREWARD_TYPE::RP3},
    {ePOINT_TYPE::SweepTicket, eREWARD_TYPE::SweepTicket}};

}  // namespace

eREWARD_TYPE GameCalculator::Point2Reward(ePOINT_TYPE point_type) {
  for (const auto& [point, reward] : kPointRewards) {
    if (point == point_type) return reward;
  }
  // A point type without a row has no reward counterpart and gives None; Reward2Point treats
  // unlisted rewards the same way.
  return eREWARD_TYPE::None;
}

ePOINT_TYPE GameCalculator::Reward2Point(eREWARD_TYPE reward_type) {
  for (const auto& [point, reward] : kPointRewards) {
    if (reward == reward_type) return point;
  }
  return ePOINT_TYPE::None;
}

std::vector<CS_RewardData> GameCalculator::RealRewardSum(
    const std::vector<CS_RewardData>& list, std::span<const eREWARD_TYPE> ignore_types) {
  if (list.empty()) return list;
  std::vector<CS_RewardData> sum;
  for (const CS_RewardData& reward : list) {
    // Ignored types skip the merging but not the result: each of their entries is copied as it is.
    if (std::find(ignore_types.begin(), ignore_types.end(), reward.reward_type) ==
        ignore_types.end()) {
      // Entries merge when type and value both agree, into the place of the first one. Gold 5, SP
      // 1, Gold 3 with equal values becomes Gold 8, SP 1.
      const auto same = std::find_if(sum.begin(), sum.end(), [&](const CS_RewardData& r) {
        return r.reward_type == reward.reward_type && r.reward_value == reward.reward_value;
      });
      if (same != sum.end()) {
        same->reward_count =
            static_cast<int32_t>(int64_t{same->reward_count} + reward.reward_count);
        continue;
      }
    }
    sum.push_back(reward);
  }
  return sum;
}

float GameCalculator::CalcHighRankerRate(int64_t ranking, int64_t ranker_total,
                                         int64_t in_ranker_value) {
  // With no rankers there is nothing to divide by, and the worst rate, 1, is returned.
  if (ranker_total == 0) return 1;
  float rate = 0;
  // Rank 1 and ranks within in_ranker_value keep a rate of 0. The comparison with ranker_total
  // keeps the divisor above 0. Rank 60 of 110 with in_ranker_value 10 gives 50 / 100 = 0.5.
  if (ranking != 1 && in_ranker_value < ranker_total && in_ranker_value < ranking) {
    rate = static_cast<float>(ranking - in_ranker_value) /
           static_cast<float>(ranker_total - in_ranker_value);
  }
  // A rank beyond the total would exceed 1 and is capped.
  return std::min(rate, 1.0f);
}

int GameCalculator::CalcArenaMasterLeagueAchievementLeague2Value(int tier, int division,
                                                                 int max_division) {
  // Packs both numbers into one that grows with progress, as a lower division number gives a
  // higher value: tier 3, division 2 of 5 is 304. The last two digits must hold max_division -
  // division + 1, so that has to stay below 100.
  return tier * 100 + max_division - division + 1;
}

int GameCalculator::CalcArenaMasterLeagueAchievementValue2Tier(int value, int max_tier) {
  const int tier = value / 100;
  // Takes the hundreds back out (304 gives 3); a tier outside 0 to max_tier becomes 0.
  return tier < 0 || tier > max_tier ? 0 : tier;
}

int GameCalculator::CalcArenaMasterLeagueAchievementValue2Division(int value, int max_division) {
  // Needs the same max_division that was used for packing: 304 with 5 gives 5 - 4 + 1 = 2.
  return max_division - value % 100 + 1;
}

// Returns the position of the first set flag within the auto skill window, counted from 0, or -1
// when none is set. If several are set, the one with the lowest value wins.
int GameCalculator::GetAutoSkillActiveIndex(eCARD_ATTRIBUTE_FLAG flags) const {
  for (int i = mAutoSkillBeginIndex;
       i < mAutoSkillEndIndex && i < static_cast<int>(mCardAttributeList.size()); ++i) {
    if (HasAnyFlag(flags, mCardAttributeList[static_cast<size_t>(i)]))
      return i - mAutoSkillBeginIndex;
  }
  return -1;
}

// Lists each group index once, in ascending order: cards of groups 3, 1, 3 give 1, 3. No cards at
// all gives no list rather than an empty one.
std::optional<std::vector<uint8_t>> GameCalculator::GetDeckGroupIDXList(
    const std::vector<CS_ArenaLabCardBaseData>* arena_lab_cards) {
  if (arena_lab_cards == nullptr || arena_lab_cards->empty()) return std::nullopt;
  std::vector<uint8_t> groups;
  for (const CS_ArenaLabCardBaseData& card : *arena_lab_cards) {
    if (std::find(groups.begin(), groups.end(), card.group_deck_idx) == groups.end())
      groups.push_back(card.group_deck_idx);
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

void GameCalculator::GetWorldDungeonBonusType(int dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
                                              int& idn, eWORLD_DUNGEON_TYPE& type) {
  // Numbers below 1000 stand for themselves and ignore the difficulty. From 1000 on, idn is 0 and
  // the difficulty alone selects the type.
  if (dungeon_idn < 1000) {
    idn = dungeon_idn;
    type = eWORLD_DUNGEON_TYPE::Radill;
    return;
  }
  idn = 0;
  type = ConvertDifficult2DungeonType(difficulty);
}

eWORLD_DUNGEON_TYPE GameCalculator::ConvertDifficult2DungeonType(eDUNGEON_DIFFICULTY difficulty) {
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Hard:
      return eWORLD_DUNGEON_TYPE::HeavenialHard;
    case eDUNGEON_DIFFICULTY::VeryHard:
      return eWORLD_DUNGEON_TYPE::HeavenialVeryHard;
    // Difficulties other than the two above have no type of their own here, so
    // GetWorldDungeonBonusType passes None on for them.
    default:
      return eWORLD_DUNGEON_TYPE::None;
  }
}
