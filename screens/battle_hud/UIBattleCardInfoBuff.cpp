/*
 * Turns a card's buff icons into rows of localised text. The free functions choose text key,
 * number format and frame from plain values; the row class applies them to one icon, and the list
 * class hands pooled rows to the icons. After Init and Setup, UpdateState keeps the list current:
 * it rebuilds the rows when forced or when the card reports a change, and otherwise refreshes
 * times and counts in place.
 */
#include "screens/battle_hud/UIBattleCardInfoBuff.h"

#include <cmath>

#include "base/GlobalData.h"
#include "battle/engine/Card.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "data/SkillInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Card.h"

namespace {

// Damage, healing and resurrection amounts read as plain numbers even where the table calls them
// percent.
bool NeverPercent(eFUNCTION_TYPE f) {
  switch (f) {
    case eFUNCTION_TYPE::Attack:
    case eFUNCTION_TYPE::AttackPierce:
    case eFUNCTION_TYPE::AttackAmp:
    case eFUNCTION_TYPE::AttackDrain:
    case eFUNCTION_TYPE::Heal:
    case eFUNCTION_TYPE::HealPercent:
    case eFUNCTION_TYPE::Resurrection:
    case eFUNCTION_TYPE::AttackDefense:
      return true;
    default: {
      // Relies on the enum's numbering: everything from AttackHPRatio to AttackShield reads as a
      // plain number, including a value added between them later.
      const auto n = static_cast<std::int32_t>(f);
      return n >= static_cast<std::int32_t>(eFUNCTION_TYPE::AttackHPRatio) &&
             n <= static_cast<std::int32_t>(eFUNCTION_TYPE::AttackShield);
    }
  }
}

// The enum's text name ends the string table key, so the two must stay in step.
std::string FunctionName(eFUNCTION_TYPE f) {
  return std::string(KVL::EnumText::ToString(f));
}

// For a timer buff the process value is no amount but the key of the skill it fires.
std::string TimerSkillName(float processValue) {
  const SkillInfo* skill =
      SkillInfoManager::Instance().GetInfoByIntKey(static_cast<int>(processValue));
  return skill != nullptr ? GlobalData::GetLocalizeText(skill->NameKey) : std::string();
}

std::string Localise(const CardInfoBuffText& text) {
  return text.hasValue ? GlobalData::GetLocalizeText(text.key, text.value)
                       : GlobalData::GetLocalizeText(text.key);
}

}  // namespace

CardInfoBuffValueKind CardInfoBuffKind(eFUNCTION_TYPE function) {
  CardInfoBuffValueKind kind;
  kind.percent = SkillFunctionBase::GetValueType(function) == eFUNCTION_VALUE_TYPE::Percent &&
                 !NeverPercent(function);
  kind.whole = SkillFunctionBase::IsCountBuffFunction(function);
  return kind;
}

// The order of the tests matters: a timer's value is a key and must not be formatted as an amount,
// and a negative value with its own text comes before the marker case, so such a marker still
// shows a number.
CardInfoBuffText CardInfoBuffDescription(eFUNCTION_TYPE function, float processValue,
                                         float cardActiveTime, bool negativeKeyExists,
                                         const std::string& timerSkillName) {
  const std::string name = FunctionName(function);
  if (function == eFUNCTION_TYPE::TimerActiveSkill) {
    return {"UI_BattleCardInfo_BF_TimerActiveSkill",
            timerSkillName.empty() ? "invalid" : timerSkillName, true};
  }
  const CardInfoBuffValueKind kind = CardInfoBuffKind(function);
  float v = std::fabs(processValue);
  // A gauge gain is shown as its share of the card's own gauge time.
  if (function == eFUNCTION_TYPE::GainActive) v = cardActiveTime > 0 ? v / cardActiveTime : 0.0f;
  if (processValue < 0 && negativeKeyExists) {
    return {"UI_BattleCardInfo_BFN_" + name, KVL::FormatNumber(v, kind.percent ? "P1" : "F1"),
            true};
  }
  if (SkillFunctionBase::IsMarkerSkill(function))
    return {"UI_BattleCardInfo_BF_" + name, "", false};
  std::string shown;
  if (kind.percent) {
    shown = KVL::FormatNumber(v, "P1");
  } else if (kind.whole) {
    // The cast cuts the fraction off, so 2.9 shows as 2.
    shown = std::to_string(static_cast<std::int64_t>(v));
  } else {
    shown = KVL::FormatNumber(v, "F1");
  }
  return {"UI_BattleCardInfo_BF_" + name, shown, true};
}

// The type is tested before the duration, so a lasting debuff gets frame 2 and not 3.
int CardInfoBuffFrameIndex(eSKILL_BUFF_TYPE type, float duration) {
  if (type == eSKILL_BUFF_TYPE::DeBuff) return 2;
  if (type == eSKILL_BUFF_TYPE::Buff) return 1;
  if (duration == SkillFunctionBase::kLastingDuration) return 3;
  return 0;
}

// The total duration picks the text; the remaining time is only the value shown in it.
CardInfoBuffText CardInfoBuffTimeText(float duration, float remain) {
  if (duration > 0)
    return {"UI_BattleCardInfo_BuffLeftTime", KVL::FormatNumber(remain, "F1"), true};
  if (duration == SkillFunctionBase::kLastingDuration)
    return {"UI_BattleCardInfo_BuffTheme", "", false};
  return {"UI_BattleCardInfo_BuffNoneLeftTime", "", false};
}

// ---- row

void UIBattleCardInfoBuffContent::Setup(const UIBattle_Buff* buff, std::int64_t index) {
  mBattleBuff = buff;
  mSortIdx = index;
  gameObject().SetActive(true);
  if (buff == nullptr) return;
  if (m_BuffIcon) m_BuffIcon->SetupFunctionType(buff->mBuffFunctionType);
  if (m_Frame) m_Frame->set_activeIndex(CardInfoBuffFrameIndex(buff->mBuffType, buff->mDuration));
  const CardInfoBuffValueKind kind = CardInfoBuffKind(buff->mBuffFunctionType);
  mIsValuPercent = kind.percent;
  mIsValueInt = kind.whole;
  mIsValueUpdate = kind.whole;
  // Set before WriteText, which formats mCurrValue; being equal to the buff's value, it also keeps
  // UpdateState below from writing the text twice.
  mCurrValue = buff->mProcessValue;
  WriteText();
  UpdateState();
}

void UIBattleCardInfoBuffContent::WriteText() {
  if (!m_BuffText || mBattleBuff == nullptr) return;
  const eFUNCTION_TYPE f = mBattleBuff->mBuffFunctionType;
  const Card* card = mBattleBuff->mCard != nullptr ? mBattleBuff->mCard->GetCard() : nullptr;
  const bool negativeKey =
      mCurrValue < 0 && GlobalData::LocalizeTextContain("UI_BattleCardInfo_BFN_" + FunctionName(f));
  const std::string timerName =
      f == eFUNCTION_TYPE::TimerActiveSkill ? TimerSkillName(mCurrValue) : std::string();
  m_BuffText->set_text(Localise(CardInfoBuffDescription(
      f, mCurrValue, card != nullptr ? card->m_ActiveTime : 0.0f, negativeKey, timerName)));
}

void UIBattleCardInfoBuffContent::Clear() {
  mBattleBuff = nullptr;
  mSortIdx = 0;
  gameObject().SetActive(false);
}

void UIBattleCardInfoBuffContent::UpdateState() {
  if (mBattleBuff == nullptr) return;
  if (m_BuffTimeText) {
    m_BuffTimeText->set_text(
        Localise(CardInfoBuffTimeText(mBattleBuff->mDuration, mBattleBuff->mRemainDuration)));
  }
  // Count buffs follow their count.
  if (mIsValueUpdate && mBattleBuff->mProcessValue != mCurrValue) {
    mCurrValue = mBattleBuff->mProcessValue;
    WriteText();
  }
}

// ---- list

void UIBattleCardInfoBuff::Init(int capacity) {
  mBuffs.clear();
  mBuffPool.Init(m_BuffTemplate.get(), capacity);
  if (m_Grid) {
    m_Grid->sorting = UIGrid::Sorting::Custom;
    m_Grid->onCustomSort = [](const engine::Transform& a, const engine::Transform& b) {
      const auto* ra = a.gameObject().GetComponent<UIBattleCardInfoBuffContent>();
      const auto* rb = b.gameObject().GetComponent<UIBattleCardInfoBuffContent>();
      // Rows with the component sort before objects without it; two without compare as equal,
      // which keeps the ordering consistent.
      if (ra == nullptr || rb == nullptr) return ra != nullptr;
      return ra->SortIdx() < rb->SortIdx();
    };
  }
}

void UIBattleCardInfoBuff::UnInit() {
  for (UIBattleCardInfoBuffContent* row : mBuffs) row->Clear();
  mBuffs.clear();
  mBuffPool.Destroy();
  mBattleCard = nullptr;
}

void UIBattleCardInfoBuff::Setup(UIBattle_Card* card) {
  mBattleCard = card;
  // Cleared here because UpdateState returns early for a null card and would leave the former
  // card's rows standing.
  for (UIBattleCardInfoBuffContent* row : mBuffs) row->Clear();
  mBuffs.clear();
  mBuffPool.ReleaseAll();
  UpdateState(true);
}

bool UIBattleCardInfoBuff::UpdateState(bool force) {
  if (mBattleCard == nullptr) return false;
  const auto& icons = mBattleCard->UIBuffList();
  if (m_Title) m_Title->gameObject().SetActive(!icons.empty());
  if (!force && !mBattleCard->UIBuffChanged()) {
    // Rows read their icon through a stored pointer, so this path depends on the card flagging a
    // change whenever an icon goes away.
    for (UIBattleCardInfoBuffContent* row : mBuffs) row->UpdateState();
    return false;
  }
  mBattleCard->ClearUIBuffChanged();
  // ReleaseAll only resets the pool's count, so the rows must be hidden first or surplus ones
  // would stay visible.
  for (UIBattleCardInfoBuffContent* row : mBuffs) row->Clear();
  mBuffs.clear();
  mBuffPool.ReleaseAll();
  for (std::size_t i = 0; i < icons.size(); ++i) {
    if (!icons[i]) continue;
    UIBattleCardInfoBuffContent* row = mBuffPool.Take();
    if (row == nullptr) break;
    mBuffs.push_back(row);
    // The index in the icon list is the sort key; a skipped null icon leaves a gap that does not
    // disturb the order.
    row->Setup(icons[i].get(), static_cast<std::int64_t>(i));
  }
  if (m_Grid) m_Grid->Reposition();
  return true;
}
