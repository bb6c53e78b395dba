/*
 * A tap plays a sound and shows the key's localized text; no widget or transform is passed along
 * with it.
 */
#include "ui/TooltipInstance.h"

#include "base/GlobalData.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

void TooltipInstance::OnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* manager = TooltipManager::Instance()) {
    manager->ShowHelpTooltip(GlobalData::GetLocalizeText(m_TooltipKey), nullptr, nullptr,
                             TooltipProperty::eTooltipPivot::Auto);
  }
}
