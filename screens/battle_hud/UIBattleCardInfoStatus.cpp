/*
 * Shows one line of a card's status: name, current value and, in brackets, what buffs add or take.
 * Setup or SetupFunction fixes which stat the line stands for and writes its name; UpdateValue
 * then reads the card and branches on that stored type. For HP, attack and defense the main number
 * is the card's own total, while the bracket is worked out again from the base data by StatBonus
 * and written by ShowAdded.
 */
#include "screens/battle_hud/UIBattleCardInfoStatus.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "battle/engine/Card.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"

namespace {

// These strings complete the localization key, as in COMMON_CardStatusFunc_Attack, so changing one
// changes which text is looked up.
const char* StatName(UIBattleCardInfoStatus::eDetailStatusType type) {
  using T = UIBattleCardInfoStatus::eDetailStatusType;
  switch (type) {
    case T::MaxHP:
      return "MaxHP";
    case T::Attack:
      return "Attack";
    case T::Defense:
      return "Defense";
    case T::ActiveTime:
      return "ActiveTime";
    case T::Function:
      return "Function";
    default:
      return "None";
  }
}

// Names the immunities that the general ImmuneCC and ImmuneAll values also raise. ImmuneDotDamage
// is absent because UpdateValue adds only ImmuneAll to it.
bool IsImmuneToCC(eFUNCTION_TYPE f) {
  switch (f) {
    case eFUNCTION_TYPE::ImmuneStun:
    case eFUNCTION_TYPE::ImmuneSleep:
    case eFUNCTION_TYPE::ImmuneSilence:
    case eFUNCTION_TYPE::ImmuneExhaust:
    case eFUNCTION_TYPE::ImmuneFreeze:
    case eFUNCTION_TYPE::ImmuneInstantKill:
      return true;
    default:
      return false;
  }
}

}  // namespace

void UIBattleCardInfoStatus::Setup(eDetailStatusType type) {
  mStatusType = type;
  if (m_StatName)
    m_StatName->set_text(
        GlobalData::GetLocalizeText(std::string("COMMON_CardStatusFunc_") + StatName(type)));
}

// Keeps the minMax pointer without copying the data, so that data must outlive its use in
// UpdateValue. Null is allowed and means the value is shown unconverted.
void UIBattleCardInfoStatus::SetupFunction(eFUNCTION_TYPE function,
                                           const PlayerCardData::StatusFuncMinMaxData* minMax,
                                           bool percent) {
  mStatusType = eDetailStatusType::Function;
  mFunction = function;
  mFunctionMinMaxData = minMax;
  mIsValuePercent = percent;
  if (m_StatName) {
    const std::string name = KVL::EnumText::ToString(function);
    // The name becomes a link whose target is skilltag@ plus the enum's text; the same text ends
    // the localization key.
    m_StatName->set_text(KVL::Format("[url=skilltag@{0}]{1}[/url]", name,
                                     GlobalData::GetLocalizeText("COMMON_CardStatusFunc_" + name)));
  }
}

// Sum and ratio part are each cut to whole numbers before they are added. Base 101, add 20 and
// ratio 0.25 give 121 + 30 = 151, a bonus of 50. The floor limits the grown stat, not the bonus:
// base 100 at ratio -1 with floor 1 ends at 1, a bonus of -99.
std::int64_t UIBattleCardInfoStatus::StatBonus(std::int32_t base, double add, double ratio,
                                               std::optional<std::int64_t> floor) {
  const double sum = static_cast<double>(base) + add;
  std::int64_t grown =
      static_cast<std::int64_t>(sum) + static_cast<std::int64_t>(std::trunc(ratio * sum));
  if (floor) grown = std::max(*floor, grown);
  return grown - base;
}

// The plus sign is added by hand, while a negative number brings its own minus. Zero empties the
// label, which removes the text of an earlier update.
void UIBattleCardInfoStatus::ShowAdded(double value, bool whole) {
  if (!m_AddedValue) return;
  const std::string number = whole ? KVL::FormatNumber(static_cast<std::int64_t>(value), "N0")
                                   : KVL::FormatNumber(value, mIsValuePercent ? "P2" : "F1");
  if (value > 0) {
    m_AddedValue->set_text(KVL::Format("(+{0})", number));
    m_AddedValue->set_color(m_AddValueColor);
  } else if (value < 0) {
    m_AddedValue->set_text(KVL::Format("({0})", number));
    m_AddedValue->set_color(UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::Red));
  } else {
    m_AddedValue->set_text("");
  }
}

void UIBattleCardInfoStatus::UpdateValue(const Card& card, bool minMaxLegacy) {
  const auto fn = [&card](eFUNCTION_TYPE f) {
    return static_cast<double>(card.GetFunctionValue(f));
  };
  const CS_CardBaseData& data = card.m_CardData;
  switch (mStatusType) {
    case eDetailStatusType::MaxHP:
      if (m_StatValue) m_StatValue->set_text(KVL::FormatNumber(card.HPMax(), "N0"));
      // The floors differ by stat: HP stays at 1 or more and attack at 0 or more, while defense
      // has none and may drop below zero.
      ShowAdded(static_cast<double>(StatBonus(data.max_hp, fn(eFUNCTION_TYPE::AddMaxHP),
                                              fn(eFUNCTION_TYPE::RatioMaxHP), 1)),
                true);
      break;
    case eDetailStatusType::Attack:
      if (m_StatValue) m_StatValue->set_text(KVL::FormatNumber(card.AttackPower(), "N0"));
      ShowAdded(static_cast<double>(StatBonus(data.attack_power, fn(eFUNCTION_TYPE::AddAttackPower),
                                              fn(eFUNCTION_TYPE::RatioAttackPower), 0)),
                true);
      break;
    case eDetailStatusType::Defense:
      if (m_StatValue) m_StatValue->set_text(KVL::FormatNumber(card.DefensePower(), "N0"));
      ShowAdded(
          static_cast<double>(StatBonus(data.defense_power, fn(eFUNCTION_TYPE::AddDefensePower),
                                        fn(eFUNCTION_TYPE::RatioDefensePower), std::nullopt)),
          true);
      break;
    case eDetailStatusType::ActiveTime: {
      // A higher ratio shortens the time: 6 at ratio 0.5 becomes 4. The divisor never falls below
      // 0.5, so the time at most doubles.
      const float t = card.m_ActiveTime /
                      std::max(1.0f + card.GetFunctionValue(eFUNCTION_TYPE::RatioActiveTime), 0.5f);
      if (m_StatValue) m_StatValue->set_text(PlayerCardData::Instance().ActiveTimeToString(t));
      if (m_AddedValue) {
        // The bracket holds a description of the time here, not a bonus.
        m_AddedValue->set_text(KVL::Format("({0})", PlayerCardData::ActiveTimeDesc(t)));
        m_AddedValue->set_color(m_AddTimeColor);
      }
      break;
    }
    case eDetailStatusType::Function: {
      double d = fn(mFunction);
      // A specific immunity includes the general ones: 0.25 against stun plus 0.5 ImmuneCC shows
      // as 0.75.
      if (IsImmuneToCC(mFunction))
        d += fn(eFUNCTION_TYPE::ImmuneCC) + fn(eFUNCTION_TYPE::ImmuneAll);
      if (mFunction == eFUNCTION_TYPE::ImmuneDotDamage) d += fn(eFUNCTION_TYPE::ImmuneAll);
      double shown = d;
      // These two read as a rate around 1, so a bonus of 0.25 shows as 1.25.
      if (mFunction == eFUNCTION_TYPE::RatioActiveTime ||
          mFunction == eFUNCTION_TYPE::RatioSkillTime)
        shown = 1 + d;
      // The conversion takes the value after the step above, and is skipped in legacy mode or
      // without data.
      if (!minMaxLegacy && mFunctionMinMaxData != nullptr) {
        shown = mFunctionMinMaxData->CalcValue(static_cast<float>(shown));
      }
      if (m_StatValue)
        m_StatValue->set_text(KVL::FormatNumber(shown, mIsValuePercent ? "P2" : "F1"));
      // The bracket uses d, the plain sum, and not the converted value.
      ShowAdded(d, false);
      break;
    }
    default:
      break;
  }
}
