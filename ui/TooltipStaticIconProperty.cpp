/*
 * Shows a copy of a given icon in a static frame. Setup notes the source, CreateTooltip finds the
 * frame, CreateIcon then makes the copy, and Unset destroys it.
 */
#include "ui/TooltipStaticIconProperty.h"

#include "engine/assets/Instantiate.h"
#include "engine/ui/YarrowTools.h"
#include "framework/media/image/WQX_Transform.h"
#include "ui/Tooltip.h"
#include "ui/Tooltip_StaticIcon.h"

void TooltipStaticIconProperty::Setup(int idn, engine::GameObject* iconObject,
                                      UIWidget* clickedWidget) {
  mIDN = idn;
  mIconObject = iconObject;
  mClickedWidget = clickedWidget;
  mTooltipPosition = eTooltipPosition::Auto;
  mCustomWorldPosition = engine::Vector3::zero;
}

Tooltip_StaticIcon* TooltipStaticIconProperty::Frame() const {
  return dynamic_cast<Tooltip_StaticIcon*>(mTooltipFrame.get());
}

bool TooltipStaticIconProperty::CreateTooltip(Tooltip& tooltip) {
  Tooltip_StaticIcon* frame = tooltip.FindTooltip<Tooltip_StaticIcon>();
  mTooltipFrame = frame;
  return frame != nullptr;
}

void TooltipStaticIconProperty::CreateIcon() {
  Tooltip_StaticIcon* frame = Frame();
  // Without a source icon, a frame or a slot the tooltip simply has no icon; CreateTooltip has to
  // run first, as it sets the frame.
  if (!mIconObject || frame == nullptr || !frame->m_IconParents) return;
  UIWidget& slot = *frame->m_IconParents;
  engine::GameObject& copy = engine::Instantiate(*mIconObject, &slot.transform());
  WQX_Transform::SetUniformParent(copy.transform(), slot.transform());
  // The size check avoids dividing by zero. Each axis scales alone: a 50 x 200 icon in a 100 x 100
  // slot gets 2 and 0.5.
  if (UIWidget* widget = copy.GetComponent<UIWidget>();
      widget != nullptr && widget->width() > 0 && widget->height() > 0) {
    copy.transform().set_localScale(
        {static_cast<float>(slot.width()) / static_cast<float>(widget->width()),
         static_cast<float>(slot.height()) / static_cast<float>(widget->height()), 1.0f});
  }
  YarrowTools::MarkParentAsChanged(&copy);
  mCloneIcon = &copy;
}

void TooltipStaticIconProperty::Unset() {
  // Only the copy is destroyed; the source icon is merely let go.
  if (mCloneIcon) engine::Destroy(mCloneIcon.get());
  mIDN = 0;
  mIconObject = nullptr;
  mCloneIcon = nullptr;
  TooltipProperty::Unset();
}
