/*
 * Takes over an equipment icon that already lies under the parent, shows it for a known equipment
 * id and hands it back to the prefab manager at the end. Init has to find the icon first; without
 * one, Setup and UnInit do nothing.
 */
#include "screens/dungeons/PWDM_DungeonStageEquipItem.h"

#include "data/EquipmentInfoManager.h"
#include "ui/PrefabManager.h"

void PWDM_DungeonStageEquipItem::Init() {
  mEquipment = m_IconParent ? m_IconParent->GetComponentInChildren<UI_Equip>(true) : nullptr;
  if (!mEquipment) return;
  mEquipment->Init();
  mEquipment->SetShow(false);
  mEquipment->ClickEnable(false, nullptr);
  mEquipment->TooltipEnable = true;
}

void PWDM_DungeonStageEquipItem::Setup(std::string_view equipment_id) {
  if (!mEquipment) return;
  if (EquipmentInfoManager::Instance().GetInfoByStrKey(equipment_id) == nullptr) {
    mEquipment->SetShow(false);
    return;
  }
  mEquipment->Setup(equipment_id);
  mEquipment->SetShow(true);
}

void PWDM_DungeonStageEquipItem::UnInit() {
  if (!mEquipment) return;
  // Without a prefab manager there is nothing to hand the icon to, and only the reference is
  // dropped.
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mEquipment.get());
  mEquipment = nullptr;
}
