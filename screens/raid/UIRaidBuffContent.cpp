/*
 * Borrows a pooled skill icon in Init, fills it in Setup, returns it in UnInit, and on a click
 * opens the tooltip of the skill last set up.
 */
#include "screens/raid/UIRaidBuffContent.h"

#include "data/SkillInfoManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

void UIRaidBuffContent::Init() {
  PrefabManager* prefabs = PrefabManager::Instance();
  // A repeated Init keeps the icon it holds instead of borrowing a second.
  if (mSkill || prefabs == nullptr) return;
  mSkill = prefabs->GetUI<UI_Skill>(UI_Skill::kTemplateName, &m_SkillRoot->gameObject());
  if (!mSkill) return;
  mSkill->AddWidgetsDepth(5, -1);
  // The row takes the tap: its click opens the tooltip.
  mSkill->ClickEnable(false, nullptr);
}

void UIRaidBuffContent::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mSkill)
    prefabs->ReleaseUI(mSkill.get());
  // Clearing the reference lets a later Init borrow again.
  mSkill = nullptr;
}

void UIRaidBuffContent::Setup(int32_t skill_idn) {
  mSkillIDN = skill_idn;
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByIntKey(skill_idn);
  // An unknown skill reaches the icon as null, with Active as its type.
  if (mSkill) mSkill->Setup(skill, 0, skill != nullptr ? skill->SkillType : eSKILL_TYPE::Active);
}

void UIRaidBuffContent::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  auto tooltip = UI_Skill::GetSkillTooltipProperty(
      SkillInfoManager::Instance().GetInfoByIntKey(mSkillIDN), m_SkillRoot.get());
  if (tooltip == nullptr) return;
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(tooltip));
}
