#pragma once
// UISoulTower2Limit: one card limit of a tower-2 floor (a grade, race or card type that may not
// enter): its icon, full or half size, and its tooltip on a tap.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIIcon.h"

class UISoulTower2Limit : public engine::Behaviour {
  ENGINE_COMPONENT(UISoulTower2Limit, engine::Behaviour)

 public:
  int m_Size = 100;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::Transform> m_Scaler;
  engine::Ref<UIIcon> m_Icon;
  ENGINE_REFS(m_Root, m_Scaler, m_Icon)
  ENGINE_METHODS(OnIconClicked)

  void Setup(bool half, const std::string& icon_name, const std::string& tooltip);
  void SetupActive(bool active) { gameObject().SetActive(active); }
  void OnIconClicked();
  const std::string& TooltipText() const { return mTooltipText; }

 private:
  std::string mTooltipText;
};
