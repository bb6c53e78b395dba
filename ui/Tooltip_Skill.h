#pragma once
// Tooltip_Skill: the skill tooltip: category, name, timing line and description. Its timing texts
// serve the skill popups, the battle command bar and skill links.
#include <optional>
#include <string>

#include "battle/vocab/SkillAdditionLinkData.h"
#include "data/SkillInfo.h"
#include "ui/TooltipStaticIconProperty.h"

class Tooltip_Skill : public TooltipStaticIconProperty {
 public:
  using TooltipStaticIconProperty::Setup;
  // The card's stats and the addition link (either may be none) fill the description's values.
  void Setup(int skillIdn, int skillLevel, engine::GameObject* iconObject, UIWidget* clickedWidget,
             const SkillInfo::CardStats* card = nullptr,
             const SkillAdditionLinkData* additionLink = nullptr);
  bool CreateTooltip(Tooltip& tooltip) override;
  void Unset() override;

  static std::string GetUpperName();
  static std::string GetName(const SkillInfo* row);
  // Passive, theme, or the active skill's casting and cool times (with the two preset colours).
  static std::string GetCoolTimeDescription(const SkillInfo* row);
  // The timing line of the tooltip's header.
  static std::string GetSkillTime(const SkillInfo* row);

 private:
  std::optional<SkillInfo::CardStats> mCard;
  int mSkillLevel = 0;
  std::optional<SkillAdditionLinkData> mSKillAdditionLink;
};
