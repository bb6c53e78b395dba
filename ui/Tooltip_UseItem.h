#pragma once
// Tooltip_UseItem: the battle use-item tooltip: category, name, count held, and the active skill's
// description with its own and the global cool time.
#include <string>

#include "ui/TooltipStaticIconProperty.h"

class SkillInfo;
class UseItemInfo;

class Tooltip_UseItem : public TooltipStaticIconProperty {
 public:
  bool CreateTooltip(Tooltip& tooltip) override;

  static std::string GetUpperName();
  static std::string GetName(const UseItemInfo* row);
  static std::string GetName(int useItemIdn);
  static std::string GetHaveInfo(int useItemIdn, int& count);
  // "{0}\n{1}": the skill's description and its cool-time line; empty without a skill.
  static std::string GetDescription(const SkillInfo* skill);
  static std::string GetDescription(const UseItemInfo* row);
  static std::string GetDescription(int useItemIdn);
};
