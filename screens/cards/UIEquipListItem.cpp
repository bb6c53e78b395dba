/*
 * Shows equipment on an icon borrowed from the prefab pool: Init takes it, UnInit returns it, and
 * the Setup calls in between do nothing while there is none.
 */
#include "screens/cards/UIEquipListItem.h"

#include <optional>

#include "data/EquipmentInfoManager.h"
#include "ui/PrefabManager.h"

void UIEquipListItem::Init() {
  if (mEquip) return;
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_Equip* icon =
      prefabs != nullptr ? prefabs->GetUI<UI_Equip>("UI_Equip", &gameObject()) : nullptr;
  if (icon == nullptr) return;
  // Reached once per icon, because Init returns early when it has one; repeating it would raise
  // the depths again.
  icon->AddWidgetsDepth(m_AddWidgetDepth, m_ForcedLabelDepth);
  icon->ClickEnable(false, nullptr);
  mEquip = icon;
}

void UIEquipListItem::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mEquip.get());
  mEquip = nullptr;
}

void UIEquipListItem::Setup(int32_t idn) {
  if (!mEquip) return;
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
  // An unknown idn leaves the icon showing what it showed before.
  if (!row) return;
  mEquip->SetShow(true);
  mEquip->Setup(row);
}

void UIEquipListItem::Setup(int32_t idn, uint8_t enchant) {
  if (!mEquip) return;
  mEquip->SetShow(true);
  const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
  if (row) {
    mEquip->Setup(row, 1, enchant);
  } else {
    // Unlike the Setup above, an unknown idn still reaches the icon, by its number alone and
    // without the upgrade value.
    mEquip->Setup(idn);
  }
}
