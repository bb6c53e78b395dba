#include "screens/raid/UIRaidBuffContent.h"

#include "data/SkillInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"
#include "ui/UI_Skill.h"

void UIRaidBuffContent::Setup(int32_t skill_idn) {
  mSkillIDN = skill_idn;
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(skill_idn);
  if (skill == nullptr) {
    m_SkillIcon->Setup("");
    return;
  }
  m_SkillIcon->SetupSkillIcon(KVL::EnumText::ToString(skill->SkillType), skill->IconID);
}

void UIRaidBuffContent::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  auto tooltip = UI_Skill::GetSkillTooltipProperty(SkillInfoManager::Instance().GetInfoByIntKey(mSkillIDN), m_SkillRoot.get());
  if (tooltip == nullptr) return;
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}
