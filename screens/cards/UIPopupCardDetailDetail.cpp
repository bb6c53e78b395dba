/*
 * Turns a card and what it wears into the texts of the stat rows. The panel's Setup builds the
 * rows through Init, keeps the card, sums its bonuses in CollectBonus and hands that one sum to
 * the base and option rows, which work out their texts in the static Values. The sum holds
 * percentages as fractions, and AddFunctionValue does that conversion for each source. UnInit
 * destroys the cloned rows and clears mInitialised, so a later Setup builds them again.
 */
#include "screens/cards/UIPopupCardDetailDetail.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/SkillInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerCollectionData.h"
#include "screens/cards/CardLinkTooltips.h"

namespace {

using Type = UIPopupCardDetailDetailStatus::eDetailStatusType;
using F = eFUNCTION_TYPE;

int Int(float value) {
  return static_cast<int>(value);
}  // toward zero

std::string Plus(int value) {
  return "(+" + std::to_string(value) + ")";
}

// A name that does not parse gives an empty result, and Values then leaves both texts of the row
// blank.
std::optional<F> FunctionOf(std::string_view name) {
  return KVL::EnumText::Parse<F>(name, false);
}

// The result ends a localisation key, as in COMMON_CardStatusFunc_MaxHP, so it is not text for the
// player and must not be reworded.
const char* NameOf(Type type) {
  switch (type) {
    case Type::MaxHP:
      return "MaxHP";
    case Type::Attack:
      return "Attack";
    case Type::Defense:
      return "Defense";
    case Type::ActiveTime:
      return "ActiveTime";
    case Type::Function:
      return "Function";
    case Type::None:
      break;
  }
  return "";
}

// Takes a percentage as a fraction, since P2 multiplies by 100 itself: 0.1 is written as 10.00 %.
std::string Number(float value, bool percent) {
  return KVL::FormatNumber(static_cast<double>(value), percent ? "P2" : "F2");
}

// The immunities that the general ImmuneCC bonus raises as well; Values adds that bonus to these
// rows only.
bool IsImmunity(F function) {
  switch (function) {
    case F::ImmuneStun:
    case F::ImmuneSleep:
    case F::ImmuneSilence:
    case F::ImmuneExhaust:
    case F::ImmuneFreeze:
    case F::ImmuneInstantKill:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Fixes what the row stands for and blanks its numbers, which stay empty until UpdateValue runs.
void UIPopupCardDetailDetailStatus::Setup(
    eDetailStatusType type, std::optional<PlayerCardData::StatusFuncMinMaxData> function) {
  mStatusType = type;
  mFunctionMinMaxData = function;
  std::string name;
  if (type == eDetailStatusType::Function && function) {
    const std::string key(function->function);
    // The url tag turns the name into a link that carries the function's name, as in
    // skilltag@ImmuneStun. The base rows get their names without a link.
    name = "[url=skilltag@" + key + "]" +
           GlobalData::GetLocalizeText("COMMON_CardStatusFunc_" + key) + "[/url]";
  } else if (type != eDetailStatusType::None) {
    name = GlobalData::GetLocalizeText(std::string("COMMON_CardStatusFunc_") + NameOf(type));
  }
  if (m_Name) m_Name->set_text(name);
  CardLinkTooltips::Watch(m_Name.get());
  if (m_Value) m_Value->set_text("");
  if (m_Added) m_Added->set_text("");
}

// For HP, attack and defence the flat bonus goes in first and the ratio is then taken of the
// raised figure, with its fraction dropped. The three differ in their lower limit and in when the
// added text appears.
UIPopupCardDetailDetailStatus::Texts UIPopupCardDetailDetailStatus::Values(
    eDetailStatusType type, const PlayerCardData::StatusFuncMinMaxData* function,
    const CS_CardData& card, const FunctionValues& bonus, bool legacy) {
  Texts texts;
  switch (type) {
    case eDetailStatusType::MaxHP: {
      // With max_hp 1000, AddMaxHP 100 and RatioMaxHP 0.1, h is 1100 and the ratio brings 110
      // more, so the row shows 1210 and (+210).
      const int h = card.max_hp + Int(bonus.Get(F::AddMaxHP));
      const int shown = std::max(1, h + Int(bonus.Get(F::RatioMaxHP) * static_cast<float>(h)));
      texts.value = std::to_string(shown);
      if (shown - card.max_hp >= 1) texts.added = Plus(shown - card.max_hp);
      break;
    }
    case eDetailStatusType::Attack: {
      const float flat = bonus.Get(F::AddAttackPower);
      const int a = card.attack_power + Int(flat);
      const int shown =
          std::max(0, a + Int(bonus.Get(F::RatioAttackPower) * static_cast<float>(a)));
      texts.value = std::to_string(shown);
      // The flat bonus alone decides whether the text appears, though the text tells the whole
      // gain: from 200, a ratio of 0.5 gives 300 with no text, while a flat 10 with that ratio
      // gives 315 and (+115).
      if (flat > 0.0f) texts.added = Plus(shown - card.attack_power);
      break;
    }
    case eDetailStatusType::Defense: {
      const int d = card.defense_power + Int(bonus.Get(F::AddDefensePower));
      // There is no lower limit here: a defence of 100 with AddDefensePower -300 is shown as -200.
      const int shown = d + Int(bonus.Get(F::RatioDefensePower) * static_cast<float>(d));
      texts.value = std::to_string(shown);
      if (shown - card.defense_power >= 1) texts.added = Plus(shown - card.defense_power);
      break;
    }
    case eDetailStatusType::ActiveTime: {
      // The ratio speeds the card up, so the time is divided: 10 with a ratio of 0.25 becomes 8.
      // The divisor stops at 0.5, so a negative ratio can at most double the time and never brings
      // a division by zero.
      const float t = card.active_time / std::max(bonus.Get(F::RatioActiveTime) + 1.0f, 0.5f);
      texts.value = PlayerCardData::Instance().ActiveTimeToString(t);
      std::string desc(1, '(');
      desc += PlayerCardData::ActiveTimeDesc(t);
      desc.push_back(')');
      // For this row the added label describes the resulting time instead of telling a gain, so it
      // is filled even without a bonus.
      texts.added = UIColor::GetColorizePreSetString(desc, UIColor::eCOLOR_PRE_SET::BeigeStrong);
      break;
    }
    case eDetailStatusType::Function: {
      const std::optional<F> f = function ? FunctionOf(function->function) : std::nullopt;
      if (!f) break;
      float v = bonus.Get(*f);
      // An ImmuneStun of 0.2 with an ImmuneCC of 0.1 counts as 0.3, and a card with ImmuneCC alone
      // still shows 0.1 on each of these rows.
      if (IsImmunity(*f)) v += bonus.Get(F::ImmuneCC);
      // These two read as a factor, so a card without a bonus shows 1 and not 0. The bare bonus
      // stays in v for the added text.
      float shown = (*f == F::RatioActiveTime || *f == F::RatioSkillTime) ? v + 1.0f : v;
      // The rule changes the shown value only; the added text below still tells the unclamped sum.
      if (!legacy) shown = function->CalcValue(shown);
      const bool percent = SkillFunctionBase::GetValueType(*f) == eFUNCTION_VALUE_TYPE::Percent;
      texts.value = Number(shown, percent);
      if (v > 0.0f) texts.added = "(+" + Number(v, percent) + ")";
      break;
    }
    case eDetailStatusType::None:
      break;
  }
  return texts;
}

void UIPopupCardDetailDetailStatus::UpdateValue(const CS_CardData& card,
                                                const FunctionValues& bonus, bool legacy) {
  const Texts texts = Values(mStatusType, mFunctionMinMaxData ? &*mFunctionMinMaxData : nullptr,
                             card, bonus, legacy);
  if (m_Value) m_Value->set_text(texts.value);
  if (m_Added) m_Added->set_text(texts.added);
}

// Does its work once until UnInit clears the flag, which lets Setup call it every time.
void UIPopupCardDetailDetail::Init() {
  if (mInitialised) return;
  mInitialised = true;
  // Position alone ties a row to its stat, so this order must match that of m_BaseStatus.
  const Type base[] = {Type::MaxHP, Type::Attack, Type::Defense, Type::ActiveTime};
  for (size_t i = 0; i < m_BaseStatus.size() && i < 4; ++i) {
    if (m_BaseStatus[i]) m_BaseStatus[i]->Setup(base[i]);
  }
  mOptionStatus.clear();
  if (m_OptionTemplate) {
    engine::GameObject& original = m_OptionTemplate->gameObject();
    // Read before the template is numbered below, so that UnInit can give the name back and the
    // next Init does not number an already numbered name.
    if (mOptionTemplateName.empty()) mOptionTemplateName = original.name();
    engine::Transform* grid =
        m_OptionStatusGrid ? &m_OptionStatusGrid->transform() : original.transform().parent();
    const auto& functions = PlayerCardData::StatusFunctionMinMaxList();
    for (size_t i = 0; i < functions.size(); ++i) {
      // The template itself serves as the first row and the others are clones of it. A clone
      // starts with the first row's name and texts, which the calls below replace.
      UIPopupCardDetailDetailStatus* row = m_OptionTemplate.get();
      if (i > 0)
        row = engine::Instantiate(original, grid).GetComponent<UIPopupCardDetailDetailStatus>();
      if (row == nullptr) continue;
      // Named so that the grid, which sorts by name, keeps the status list's order.
      row->gameObject().set_name(
          i == 0 ? "000." + mOptionTemplateName
                 : KVL::Format("{0:000}.{1}", static_cast<int>(i), mOptionTemplateName));
      row->Setup(Type::Function, functions[i]);
      mOptionStatus.emplace_back(row);
    }
  }
  if (m_OptionStatusGrid) {
    m_OptionStatusGrid->Reposition();
    if (m_ScrollCollider) {
      const engine::Vector3 size = m_ScrollCollider->size();
      // With 12 rows of height 40 the box is 480 tall and its centre lies at (40 - 480) / 2 =
      // -220, so it reaches from 20 down to -460.
      const float height =
          m_OptionStatusGrid->cellHeight * static_cast<float>(mOptionStatus.size());
      m_ScrollCollider->set_size({size.x, height, size.z});
      // The first cell's centre is the grid's origin; the box runs down from that cell's top.
      const engine::Vector3 centre = m_ScrollCollider->center();
      m_ScrollCollider->set_center(
          {centre.x, (m_OptionStatusGrid->cellHeight - height) / 2.0f, centre.z});
    }
  }
  // Forced because mIsShow may already be false while the panel's alpha is still 1; without it the
  // early return would leave the panel visible.
  SetShow(false, true);
}

// Changes only the alpha and the scroll position. The rows keep their old texts, so a card that
// was only kept needs a Setup before it is shown.
void UIPopupCardDetailDetail::SetShow(bool show, bool force) {
  if (show == mIsShow && !force) return;
  mIsShow = show;
  if (m_Panel) m_Panel->set_alpha(show ? 1.0f : 0.0f);
  if (show && m_ScrollView) m_ScrollView->ResetPosition();
}

void UIPopupCardDetailDetail::UnInit() {
  mCardData.reset();
  // Starts at 1 because entry 0 is the template, which the next Init needs again.
  for (size_t i = 1; i < mOptionStatus.size(); ++i) {
    if (mOptionStatus[i]) engine::Destroy(&mOptionStatus[i]->gameObject());
  }
  mOptionStatus.clear();
  if (m_OptionTemplate && !mOptionTemplateName.empty())
    m_OptionTemplate->gameObject().set_name(mOptionTemplateName);
  mInitialised = false;
}

void UIPopupCardDetailDetail::AddFunctionValue(FunctionValues& bonus, eFUNCTION_TYPE function,
                                               float value, eFUNCTION_VALUE_TYPE type) {
  // The tables write percentages as whole numbers; the rows work with fractions.
  // Divided rather than multiplied by 0.01f, so that 10 gives the float nearest 0.1.
  bonus.Add(function, type == eFUNCTION_VALUE_TYPE::Value ? value : value / 100.0f);
}

// Goes through the pieces socket by socket, then the sets over the whole list, then the
// collections. A piece whose number is not in the equipment table is skipped together with its
// jewels and skills. A card without an equipment list can still gain from collections.
FunctionValues UIPopupCardDetailDetail::CollectBonus(const CS_CardData& card,
                                                     bool collection_buff) {
  FunctionValues bonus;
  const EquipmentInfoManager& equipments = EquipmentInfoManager::Instance();
  if (card.equipment_list) {
    for (const KVL::EnumMember& member : KvlEnumInfo(eEQUIP_SOCKET_TYPE{}).members) {
      const auto socket = static_cast<eEQUIP_SOCKET_TYPE>(member.value);
      // The card's first entry in the socket is what it wears there.
      const auto worn = std::find_if(
          card.equipment_list->begin(), card.equipment_list->end(),
          [socket](const CS_EquipmentExpandData& e) { return e.socket_type == socket; });
      if (worn == card.equipment_list->end()) continue;
      {
        const CS_EquipmentExpandData& entry = *worn;
        const EquipmentInfo* info = equipments.GetInfoByIntKey(entry.equipment_idn);
        if (info == nullptr) continue;
        const int upgrade = entry.upgrade_data ? entry.upgrade_data->upgrade_value : 0;
        for (const EquipmentAbilityInfo& ability : info->AbilityList) {
          AddFunctionValue(bonus, ability.Function, ability.GetValue(upgrade), ability.ValueType);
        }
        if (entry.equipment_resource_list) {
          for (const CS_EquipmentResourceData& resource : *entry.equipment_resource_list) {
            // A jewel is a row of the equipment table too. What it gives depends on the socket of
            // the piece that holds it, and it is read at upgrade 0 however far that piece is
            // upgraded.
            const EquipmentInfo* jewel = equipments.GetInfoByIntKey(resource.resource_idn);
            const EquipmentAbilityInfo* ability =
                jewel ? jewel->GetAbilityBySocket(socket) : nullptr;
            if (ability != nullptr)
              AddFunctionValue(bonus, ability->Function, ability->GetValue(0), ability->ValueType);
          }
        }
        if (!entry.equip_skill_list) continue;
        for (const CS_EquipmentSkillData& skill : *entry.equip_skill_list) {
          const SkillInfo* row = SkillInfoManager::Instance().GetInfoByIntKey(skill.skill_idn);
          const EquipmentSkillInfo* slot =
              equipments.FindEquipSkillInfo(entry.equipment_idn, skill.slot_idx);
          // The skill counts from the slot's NeedEnchant on: a need of 2 is met at upgrade 2 but
          // not at 1.
          if (row == nullptr || slot == nullptr || slot->NeedEnchant > upgrade) continue;
          // Holds the values stored on the card for actions with a range. Without it those actions
          // add nothing, while fixed actions still count.
          const CS_SkillAdditionContainer* root =
              skill.skill_addition_data ? skill.FindMainSkillAddition() : nullptr;
          for (const SkillActionInfo& action : row->ActionList) {
            if (!action.ValueRange) {
              AddFunctionValue(bonus, action.FunctionType, action.Value, action.ValueType);
            } else if (root != nullptr) {
              if (const CS_SkillAdditionValueData* value =
                      root->FindActionValue(action.ActionIndex)) {
                AddFunctionValue(bonus, action.FunctionType, value->value, action.ValueType);
              }
            }
          }
        }
      }
    }
    // The sets get the complete list, since their pieces lie in different sockets and cannot be
    // judged within the loop above.
    if (const auto sets = EquipmentSetInfoManager::Instance().FindSetAll(card.equipment_list)) {
      for (const EquipmentSetInfo* set : *sets) {
        const auto applies = set->GetSetApplyList(card.equipment_list);
        if (!applies) continue;
        for (const EquipmentSetApplyInfo* apply : *applies) {
          // Only function bonuses can be summed here. The value type is looked up by function, as
          // it decides whether a 10 counts as 10 or as 0.1.
          if (apply->ApplyType != eEQUIP_SET_APPLY_TYPE::Function) continue;
          AddFunctionValue(bonus, apply->ApplyFunctionType, apply->ApplyValue,
                           SkillFunctionBase::GetValueType(apply->ApplyFunctionType));
        }
      }
    }
  }
  if (!collection_buff) return bonus;
  for (const CollectionInfoPairData& pair :
       PlayerCollectionData::Instance().GetCollectionInfoProgress()) {
    if (!pair.m_IsComplete || pair.m_Progress <= 0 || pair.m_CollectionInfo == nullptr) continue;
    if (!pair.m_CollectionInfo->Complete_SkillFunctionList) continue;
    for (const auto& function : *pair.m_CollectionInfo->Complete_SkillFunctionList) {
      // The scaling and TruncateNumber work on the number as the table writes it, before
      // AddFunctionValue makes a percentage a fraction. A ratio of 1 or more takes the table's
      // value unscaled.
      const float value = pair.m_ValueRatio < 1.0f
                              ? static_cast<float>(GameCalculator::TruncateNumber(
                                    function.Value * pair.m_ValueRatio, 2))
                              : function.Value;
      AddFunctionValue(bonus, function.Function, value,
                       SkillFunctionBase::GetValueType(function.Function));
    }
  }
  return bonus;
}

void UIPopupCardDetailDetail::Setup(const CS_CardData& card, bool collection_buff) {
  Init();
  Keep(card, collection_buff);
  const FunctionValues bonus = CollectBonus(card, collection_buff);
  // Read once, so that all rows of one drawing follow the same rule.
  const bool legacy =
      PlayerCardData::Instance().HasFlags(eCARD_CONFIG_HAS_FLAGS::StatusFuncMinMaxLegacy);
  for (auto& row : m_BaseStatus) {
    if (row) row->UpdateValue(card, bonus, legacy);
  }
  for (auto& row : mOptionStatus) {
    if (row) row->UpdateValue(card, bonus, legacy);
  }
}
