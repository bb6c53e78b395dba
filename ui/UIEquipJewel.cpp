/*
 * Turns a socketed record, a resource id or an equipment row into one slot's picture: the record
 * form of SetResource passes its id on, the id form looks the row up, and the row form does the
 * drawing.
 */
#include "ui/UIEquipJewel.h"

#include <string>

#include "data/EquipmentInfoManager.h"
#include "net/messages/CS_EquipmentResourceData.h"

void UIEquipJewel::SetShow(bool show) {
  if (m_Root) m_Root->set_alpha(show ? 1.0f : 0.0f);
  // Hiding clears the id but leaves the sprite alone, so after showing again ResourceIDN stays 0
  // until SetResource runs.
  if (!show) mResourceIdn = 0;
}

void UIEquipJewel::SetResource(int resourceIdn) {
  SetResource(resourceIdn >= 1 ? EquipmentInfoManager::Instance().GetInfoByIntKey(resourceIdn)
                               : nullptr);
}

void UIEquipJewel::SetResource(const CS_EquipmentResourceData* record) {
  SetResource(record != nullptr ? record->resource_idn : 0);
}

void UIEquipJewel::SetResource(const EquipmentInfo* row) {
  mResourceIdn = row != nullptr ? row->IDN : 0;
  if (m_Icon) {
    m_Icon->transform().set_localPosition(row != nullptr
                                              ? engine::Vector3{ADJUST_JEWEL_POSITION_X, 0.0f, 0.0f}
                                              : engine::Vector3{0.0f, 0.0f, 0.0f});
  }
  // When m_JewelIcon is set it picks the sprite; m_Icon gets a name directly only without it.
  if (m_JewelIcon) {
    if (row != nullptr) {
      m_JewelIcon->SetupSocketResourceIcon(row->IconID);
    } else {
      m_JewelIcon->SetupSocketResourceAddIcon();
    }
    m_JewelIcon->MakePixelPerfect();
  } else if (m_Icon) {
    m_Icon->set_spriteName(row != nullptr ? "ico_" + row->IconID : std::string(kEmptySprite));
    m_Icon->MakePixelPerfect();
  }
}
