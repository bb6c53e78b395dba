#pragma once
// UIEquipJewel: one socket slot of an equipment widget: the resource in it ("ico_" and the
// resource's icon id) or the add sprite when empty. A hidden slot holds no resource.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

class UIEquipJewel : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipJewel, engine::Behaviour)

 public:
  static constexpr const char* kEmptySprite = "ico_JewelAdd";

  engine::Ref<UIWidget> m_Root;
  engine::Ref<UISprite> m_Icon;
  ENGINE_REFS(m_Root, m_Icon)

  void SetShow(bool show);
  bool IsShow() const { return m_Root && m_Root->alpha() > 0.0f; }
  // A resource by IDN (an equipment row); 0 empties the slot.
  void SetResource(int resourceIdn);
  int mResourceIdn = 0;
};
