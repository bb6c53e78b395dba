#pragma once
// TooltipStaticIconProperty: the base request of the icon tooltips (Tooltip_StaticIcon): the IDN
// of what it shows and, optionally, an icon widget of the calling screen, of which the tooltip
// shows a copy fitted to its icon slot. Its kinds (cards, pieces, equipment, items, skills) fill
// the frame after the base CreateTooltip found it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/TooltipProperty.h"

class Tooltip_StaticIcon;

class TooltipStaticIconProperty : public TooltipProperty {
 public:
  using TooltipProperty::Setup;
  // IDN, icon object and clicked widget; position Auto, custom position zero.
  virtual void Setup(int idn, engine::GameObject* iconObject, UIWidget* clickedWidget);
  // True when the layer has the icon frame (stored as the request's frame).
  bool CreateTooltip(Tooltip& tooltip) override;
  // A copy of the icon object in the frame's icon slot, scaled to fit it; nothing without one.
  virtual void CreateIcon();
  // The copy destroyed, IDN 0, no icon object.
  void Unset() override;

  int IDN() const { return mIDN; }
  Tooltip_StaticIcon* Frame() const;

 protected:
  int mIDN = 0;
  engine::Ref<engine::GameObject> mIconObject;
  engine::Ref<engine::GameObject> mCloneIcon;
};
