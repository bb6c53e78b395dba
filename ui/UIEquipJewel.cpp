#include "ui/UIEquipJewel.h"

#include "data/EquipmentInfoManager.h"

void UIEquipJewel::SetShow(bool show) {
  if (m_Root) m_Root->set_alpha(show ? 1.0f : 0.0f);
  if (!show) mResourceIdn = 0;
}

void UIEquipJewel::SetResource(int resourceIdn) {
  const EquipmentInfo* row =
      resourceIdn != 0 ? EquipmentInfoManager::Instance().GetInfoByIntKey(resourceIdn) : nullptr;
  mResourceIdn = row ? resourceIdn : 0;
  if (m_Icon) m_Icon->set_spriteName(row ? "ico_" + row->IconID : std::string(kEmptySprite));
}
