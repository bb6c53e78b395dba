/*
 * Fills the shared icon frame for one battle use-item and builds its strings. An item's
 * description comes from the skill it triggers, so CreateTooltip resolves two rows: the item by
 * its number, then the skill by the item's ActiveSkillID. The static overloads repeat that chain
 * for callers that hold only an id or a row.
 */
#include "ui/Tooltip_UseItem.h"

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "ui/PlayerPort.h"
#include "ui/Tooltip_StaticIcon.h"

bool Tooltip_UseItem::CreateTooltip(Tooltip& tooltip) {
  if (!TooltipStaticIconProperty::CreateTooltip(tooltip)) return false;
  const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(mIDN);
  if (!row) {
    engine::Log::Error(KVL::Format("dont find useitem info : {0}", mIDN));
    return false;
  }
  // Both rows must be found before CreateIcon runs and the header is written; a missing one is
  // logged and ends the method with false.
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByStrKey(row->ActiveSkillID);
  if (!skill) {
    engine::Log::Error(KVL::Format("dont find active skill id : {0}", row->ActiveSkillID));
    return false;
  }
  CreateIcon();
  Tooltip_StaticIcon& frame = *Frame();
  // Needed only because GetHaveInfo hands the number back through a reference.
  int count = 0;
  frame.m_Label_3.Set(GetUpperName(), GetName(row), GetHaveInfo(mIDN, count));
  if (frame.m_Description) {
    frame.m_Description->set_fontSize(36);
    frame.m_Description->set_text(GetDescription(skill));
  }
  return true;
}

std::string Tooltip_UseItem::GetUpperName() {
  return KVL::Format("[{0}]{1}[-]",
                     UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
                     GlobalData::GetLocalizeText("TOOLTIP_UseItem"));
}

std::string Tooltip_UseItem::GetName(const UseItemInfo* row) {
  if (row == nullptr) return {};
  return KVL::Format("[{0}]{1}[-]",
                     UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeGraWeak),
                     GlobalData::GetLocalizeText(row->NameKey));
}

// An unknown id gives a null row, which the row overload turns into an empty string.
std::string Tooltip_UseItem::GetName(int useItemIdn) {
  const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(useItemIdn);
  return GetName(row);
}

// Overwrites count with the number held, whatever it was before, and returns the same number as
// localized text.
std::string Tooltip_UseItem::GetHaveInfo(int useItemIdn, int& count) {
  count = PlayerPort::Get().UseItemCount(useItemIdn);
  return GlobalData::GetLocalizeText("TOOLTIP_PossessionNum", count);
}

std::string Tooltip_UseItem::GetDescription(const SkillInfo* skill) {
  if (skill == nullptr) return {};
  using P = UIColor::eCOLOR_PRE_SET;
  // No card stats are passed, so the description does not depend on a card. The second line takes
  // two cool times: the skill's own and the one shared by use-items, read from PlayerPort at the
  // time of the call.
  return KVL::Format("{0}\n{1}", skill->GetDescription(true, nullptr),
                     GlobalData::GetLocalizeText(
                         "TOOLTIP_UseItem_Cooltime", UIColor::GetPresetColorString(P::BeigeStrong),
                         UIColor::GetPresetColorString(P::BeigeWeak), skill->CoolTime,
                         PlayerPort::Get().UseItemGlobalCoolTime()));
}

std::string Tooltip_UseItem::GetDescription(const UseItemInfo* row) {
  if (row == nullptr) return {};
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByStrKey(row->ActiveSkillID);
  return GetDescription(skill);
}

// Goes from id to row to skill through the other two overloads; a miss at either step ends in an
// empty string.
std::string Tooltip_UseItem::GetDescription(int useItemIdn) {
  const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(useItemIdn);
  return GetDescription(row);
}
