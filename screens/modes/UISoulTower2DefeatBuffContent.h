#pragma once
// UISoulTower2DefeatBuffContent: one defeat buff of a tower-2 floor, the stronger the more often
// the floor was lost: the function's icon, its name (whose links open their tooltips) and value.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "net/messages/Enums.h"
#include "ui/UIIcon.h"
#include "ui/UIUrlClick.h"

class UISoulTower2DefeatBuffContent : public engine::Behaviour {
  ENGINE_COMPONENT(UISoulTower2DefeatBuffContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_Icon;
  engine::Ref<UILabel> m_FunctionName;
  engine::Ref<UILabel> m_FunctionValue;
  engine::Ref<UIUrlClick> m_NameLinks;
  ENGINE_REFS(m_Icon, m_FunctionName, m_FunctionValue)
  ENGINE_OPTIONAL_REFS(m_NameLinks)

  void Setup(eFUNCTION_TYPE func_type, float value);
  void UnInit();
  void OnSimpleLabelTooltipClicked(const std::string& link, engine::Vector3 position);
  // "+{0}" of the value in the function's value kind; "-" when it is not above 0.
  static std::string ValueText(eFUNCTION_TYPE func_type, float value);
};
