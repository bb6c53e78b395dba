#include "screens/cards/UIPopupCardDetailDetail.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "kvl/data/EnumNames.h"
#include "screens/cards/CardLinkTooltips.h"
#include "kvl/data/Format.h"
#include "player/PlayerCollectionData.h"

namespace {

using Type = UIPopupCardDetailDetailStatus::eDetailStatusType;
using F = eFUNCTION_TYPE;

int Int(float value) { return static_cast<int>(value); }  // toward zero

std::string Plus(int value) { return "(+" + std::to_string(value) + ")"; }

std::optional<F> FunctionOf(std::string_view name) { return KVL::EnumText::Parse<F>(name, false); }

const char* NameOf(Type type) {
  switch (type) {
    case Type::MaxHP: return "MaxHP";
    case Type::Attack: return "Attack";
    case Type::Defense: return "Defense";
    case Type::ActiveTime: return "ActiveTime";
    case Type::Function: return "Function";
    case Type::None: break;
  }
  return "";
}

std::string Number(float value, bool percent) {
  return KVL::FormatNumber(static_cast<double>(value), percent ? "P2" : "F2");
}

bool IsImmunity(F function) {
  switch (function) {
    case F::ImmuneStun:
    case F::ImmuneSleep:
    case F::ImmuneSilence:
    case F::ImmuneExhaust:
    case F::ImmuneFreeze:
    case F::ImmuneInstantKill: return true;
    default: return false;
  }
}

}  // namespace

void UIPopupCardDetailDetailStatus::Setup(eDetailStatusType type, std::optional<PlayerCardData::StatusFuncMinMaxData> function) {
  mStatusType = type;
  mFunctionMinMaxData = function;
  std::string name;
  if (type == eDetailStatusType::Function && function) {
    const std::string key(function->function);
    name = "[url=skilltag@" + key + "]" + GlobalData::GetLocalizeText("COMMON_CardStatusFunc_" + key) + "[/url]";
  } else if (type != eDetailStatusType::None) {
    name = GlobalData::GetLocalizeText(std::string("COMMON_CardStatusFunc_") + NameOf(type));
  }
  if (m_Name) m_Name->set_text(name);
  CardLinkTooltips::Watch(m_Name.get());
  if (m_Value) m_Value->set_text("");
  if (m_Added) m_Added->set_text("");
}

UIPopupCardDetailDetailStatus::Texts UIPopupCardDetailDetailStatus::Values(
    eDetailStatusType type, const PlayerCardData::StatusFuncMinMaxData* function, const CS_CardData& card,
    const FunctionValues& bonus, bool legacy) {
  Texts texts;
  switch (type) {
    case eDetailStatusType::MaxHP: {
      const int h = card.max_hp + Int(bonus.Get(F::AddMaxHP));
      const int shown = std::max(1, h + Int(bonus.Get(F::RatioMaxHP) * static_cast<float>(h)));
      texts.value = std::to_string(shown);
      if (shown - card.max_hp >= 1) texts.added = Plus(shown - card.max_hp);
      break;
    }
    case eDetailStatusType::Attack: {
      const float flat = bonus.Get(F::AddAttackPower);
      const int a = card.attack_power + Int(flat);
      const int shown = std::max(0, a + Int(bonus.Get(F::RatioAttackPower) * static_cast<float>(a)));
      texts.value = std::to_string(shown);
      if (flat > 0.0f) texts.added = Plus(shown - card.attack_power);
      break;
    }
    case eDetailStatusType::Defense: {
      const int d = card.defense_power + Int(bonus.Get(F::AddDefensePower));
      const int shown = d + Int(bonus.Get(F::RatioDefensePower) * static_cast<float>(d));
      texts.value = std::to_string(shown);
      if (shown - card.defense_power >= 1) texts.added = Plus(shown - card.defense_power);
      break;
    }
    case eDetailStatusType::ActiveTime: {
      const float t = card.active_time / std::max(bonus.Get(F::RatioActiveTime) + 1.0f, 0.5f);
      texts.value = PlayerCardData::Instance().ActiveTimeToString(t);
      texts.added = UIColor::GetColorizePreSetString("(" + PlayerCardData::ActiveTimeDesc(t) + ")", UIColor::eCOLOR_PRE_SET::BeigeStrong);
      break;
    }
    case eDetailStatusType::Function: {
      const std::optional<F> f = function ? FunctionOf(function->function) : std::nullopt;
      if (!f) break;
      float v = bonus.Get(*f);
      if (IsImmunity(*f)) v += bonus.Get(F::ImmuneCC);
      float shown = (*f == F::RatioActiveTime || *f == F::RatioSkillTime) ? v + 1.0f : v;
      if (!legacy) shown = function->CalcValue(shown);
      const bool percent = SkillFunctionBase::GetValueType(*f) == eFUNCTION_VALUE_TYPE::Percent;
      texts.value = Number(shown, percent);
      if (v > 0.0f) texts.added = "(+" + Number(v, percent) + ")";
      break;
    }
    case eDetailStatusType::None: break;
  }
  return texts;
}

void UIPopupCardDetailDetailStatus::UpdateValue(const CS_CardData& card, const FunctionValues& bonus, bool legacy) {
  const Texts texts = Values(mStatusType, mFunctionMinMaxData ? &*mFunctionMinMaxData : nullptr, card, bonus, legacy);
  if (m_Value) m_Value->set_text(texts.value);
  if (m_Added) m_Added->set_text(texts.added);
}

void UIPopupCardDetailDetail::Init() {
  if (mInitialised) return;
  mInitialised = true;
  const Type base[] = {Type::MaxHP, Type::Attack, Type::Defense, Type::ActiveTime};
  for (size_t i = 0; i < m_BaseStatus.size() && i < 4; ++i) {
    if (m_BaseStatus[i]) m_BaseStatus[i]->Setup(base[i]);
  }
  mOptionStatus.clear();
  if (!m_OptionTemplate) return;
  const auto& functions = PlayerCardData::StatusFunctionMinMaxList();
  for (size_t i = 0; i < functions.size(); ++i) {
    UIPopupCardDetailDetailStatus* row = m_OptionTemplate.get();
    if (i > 0) {
      engine::GameObject& copy =
          engine::Instantiate(m_OptionTemplate->gameObject(), m_OptionTemplate->gameObject().transform().parent());
      copy.transform().set_localPosition(m_OptionTemplate->gameObject().transform().localPosition() -
                                         engine::Vector3(0.0f, 40.0f * static_cast<float>(i), 0.0f));
      row = copy.GetComponent<UIPopupCardDetailDetailStatus>();
    }
    if (row == nullptr) continue;
    row->gameObject().set_name(KVL::Format("{0:000}.{1}", static_cast<int>(i), std::string(functions[i].function)));
    row->Setup(Type::Function, functions[i]);
    mOptionStatus.emplace_back(row);
  }
}

void UIPopupCardDetailDetail::UnInit() {
  mCardData.reset();
  for (size_t i = 1; i < mOptionStatus.size(); ++i) {
    if (mOptionStatus[i]) engine::Destroy(&mOptionStatus[i]->gameObject());
  }
  mOptionStatus.clear();
  mInitialised = false;
}

FunctionValues UIPopupCardDetailDetail::CollectBonus(const CS_CardData& card, bool collection_buff) {
  FunctionValues bonus;
  GameCalculator::Instance().CalcEquipmentAblilty(card, bonus);
  if (!collection_buff) return bonus;
  for (const CollectionInfoPairData& pair : PlayerCollectionData::Instance().GetCollectionInfoProgress()) {
    if (!pair.m_IsComplete || pair.m_Progress <= 0 || pair.m_CollectionInfo == nullptr) continue;
    if (!pair.m_CollectionInfo->Complete_SkillFunctionList) continue;
    for (const auto& function : *pair.m_CollectionInfo->Complete_SkillFunctionList) {
      const float value = pair.m_ValueRatio < 1.0f
                              ? static_cast<float>(GameCalculator::TruncateNumber(function.Value * pair.m_ValueRatio, 2))
                              : function.Value;
      bonus.Add(function.Function, value);
    }
  }
  return bonus;
}

void UIPopupCardDetailDetail::Setup(const CS_CardData& card, bool collection_buff) {
  Init();
  Keep(card, collection_buff);
  const FunctionValues bonus = CollectBonus(card, collection_buff);
  const bool legacy = PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::StatusFuncMinMaxLegacy);
  for (auto& row : m_BaseStatus) {
    if (row) row->UpdateValue(card, bonus, legacy);
  }
  for (auto& row : mOptionStatus) {
    if (row) row->UpdateValue(card, bonus, legacy);
  }
}
