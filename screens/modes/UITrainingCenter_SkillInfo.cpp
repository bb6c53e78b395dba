/*
 * Looks up a skill and shows its icon and name. The found record is kept in mSkillInfo, which a
 * tap uses to build the tooltip.
 */
#include "screens/modes/UITrainingCenter_SkillInfo.h"

#include "base/GlobalData.h"
#include "data/SkillInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "screens/modes/ModesWidgets.h"
#include "ui/TooltipManager.h"
#include "ui/UI_Skill.h"

void UITrainingCenter_SkillInfo::Setup(int32_t skill_idn) {
  mSkillInfo = SkillInfoManager::Instance().GetInfoByIntKey(skill_idn);
  // An unknown id clears the icon and name of the previous skill, and the null mSkillInfo makes
  // OnSkillIconClick ignore taps.
  if (mSkillInfo == nullptr) {
    m_iconSkill->Setup("");
    m_lblName->set_text("");
    return;
  }
  m_iconSkill->SetupSkillIcon(KVL::EnumText::ToString(mSkillInfo->SkillType), mSkillInfo->IconID);
  m_lblName->set_text(GlobalData::GetLocalizeText(mSkillInfo->NameKey));
}

void UITrainingCenter_SkillInfo::OnSkillIconClick() {
  if (mSkillInfo == nullptr) return;
  modes::SoundTooltip();
  auto tooltip = UI_Skill::GetSkillTooltipProperty(mSkillInfo, m_root.get());
  if (TooltipManager* tooltips = TooltipManager::Instance(); tooltips != nullptr && tooltip)
    tooltips->Open(std::move(tooltip));
}
