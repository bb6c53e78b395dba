#pragma once
// UIEquipListItem: a list row holding one pooled equipment icon ("UI_Equip") under its own
// object. Rows that pick equipment derive from it.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/UI_Equip.h"

class UIEquipListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIEquipListItem, engine::Behaviour)

 public:
  int m_AddWidgetDepth = 0;
  int m_ForcedLabelDepth = -1;
  ENGINE_OPTIONAL_REFS(mEquip)

  // Takes the icon once (its depths raised, its own touch off).
  virtual void Init();
  // Gives the icon back.
  virtual void UnInit();
  // The equipment's row; nothing for an unknown idn.
  virtual void Setup(int32_t idn);
  // The equipment with that upgrade value.
  virtual void Setup(int32_t idn, uint8_t enchant);

  UI_Equip* EquipUI() const { return mEquip.get(); }
  // The icon's equipment, 0 without an icon.
  int32_t EquipIDN() const { return mEquip ? mEquip->EquipmentIDN() : 0; }

 protected:
  engine::Ref<UI_Equip> mEquip;
};
