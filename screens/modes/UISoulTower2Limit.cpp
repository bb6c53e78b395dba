/*
 * Sizes and fills one limit icon, and keeps its tooltip text in mTooltipText until a tap opens it
 * at m_Root.
 */
#include "screens/modes/UISoulTower2Limit.h"

#include "screens/modes/ModesWidgets.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

void UISoulTower2Limit::Setup(bool half, const std::string& icon_name, const std::string& tooltip) {
  SetupActive(true);
  mTooltipText = tooltip;
  // The root's dimensions and the scaler's scale shrink together: with m_Size 100, half gives a 50
  // by 50 root and scale 0.5.
  const int size = half ? m_Size / 2 : m_Size;
  m_Root->SetDimensions(size, size);
  const float scale = half ? 0.5f : 1.0f;
  m_Scaler->set_localScale({scale, scale, 1});
  m_Icon->Setup(icon_name);
  m_Icon->SetAlpha(1.0f);
}

void UISoulTower2Limit::OnIconClicked() {
  if (mTooltipText.empty()) return;
  modes::SoundTooltip();
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_Root.get(), {mTooltipText});
  tooltips->Open(std::move(record));
}
