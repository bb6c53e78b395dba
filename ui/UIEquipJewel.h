#pragma once
// UIEquipJewel: one socket slot of an equipment widget: the resource in it (a socket-resource icon,
// "ico_" and the resource's icon id, nudged by ADJUST_JEWEL_POSITION_X) or the add icon at the
// origin when empty. A hidden slot holds no resource.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIIcon.h"

struct CS_EquipmentResourceData;
class EquipmentInfo;

class UIEquipJewel : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipJewel, engine::Behaviour)

 public:
  static constexpr const char* kEmptySprite = "ico_JewelAdd";

  float ADJUST_JEWEL_POSITION_X = 1.0f;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UISprite> m_Icon;
  // The icon of m_Icon's object: it picks the atlas of the socket icons that holds the name.
  engine::Ref<UIIcon> m_JewelIcon;
  ENGINE_REFS(m_Root, m_Icon)
  ENGINE_OPTIONAL_REFS(m_JewelIcon)

  void SetShow(bool show);
  bool IsShow() const { return m_Root && m_Root->alpha() > 0.0f; }
  // A resource by IDN (an equipment row); below 1, or an unknown one, empties the slot.
  void SetResource(int resourceIdn);
  // The row's icon, or the add icon for none.
  void SetResource(const EquipmentInfo* row);
  // That socketed record's resource, or the empty slot.
  void SetResource(const CS_EquipmentResourceData* record);
  int ResourceIDN() const { return mResourceIdn; }
  int mResourceIdn = 0;
};
