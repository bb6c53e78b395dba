#pragma once
// Tooltip_Skill: the skill tooltip: category, name, timing line and description. Its timing texts
// serve the skill popups, the battle command bar and skill links.
#include <string>

#include "ui/TooltipStaticIconProperty.h"

class SkillInfo;

class Tooltip_Skill : public TooltipStaticIconProperty {
 public:
  using TooltipStaticIconProperty::Setup;
  void Setup(int skillIdn, int skillLevel, engine::GameObject* iconObject, UIWidget* clickedWidget);
  bool CreateTooltip(Tooltip& tooltip) override;
  void Unset() override;

  static std::string GetUpperName();
  static std::string GetName(const SkillInfo* row);
  // Passive, theme, or the active skill's casting and cool times (with the two preset colours).
  static std::string GetCoolTimeDescription(const SkillInfo* row);
  // The timing line of the tooltip's header.
  static std::string GetSkillTime(const SkillInfo* row);

 private:
  int mSkillLevel = 0;
};
