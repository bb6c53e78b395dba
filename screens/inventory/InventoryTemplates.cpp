/*
 * Registers the templates of the inventory pages and popups in one pass, through one registration
 * function per screen. A new inventory screen needs its header among the includes and its call in
 * the function below; without the call, nothing here makes its template known.
 */
#include "screens/inventory/InventoryTemplates.h"

#include "screens/inventory/PAGE_EquipmentResourceEquip.h"
#include "screens/inventory/PAGE_EquipmentUpgrade.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "screens/inventory/POPUP_EquipEquipmentFast.h"
#include "screens/inventory/POPUP_Equipment.h"
#include "screens/inventory/POPUP_EquipmentPromotion.h"
#include "screens/inventory/POPUP_EquipmentSkill.h"
#include "screens/inventory/POPUP_EquipmentSkillChangeSelect.h"
#include "screens/inventory/POPUP_GiftBoxSelectOpen.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "screens/inventory/POPUP_ItemSell.h"
#include "screens/inventory/POPUP_PickUpItem.h"
#include "screens/inventory/POPUP_RuneMix.h"
#include "screens/inventory/POPUP_UseItem.h"

// No earlier run is remembered, so a second call would go through every registration again. A page
// or popup can be loaded by name only after its own line has run.
void RegisterInventoryTemplates() {
  RegisterPAGE_InventoryTemplate();
  RegisterPOPUP_ItemManagementTemplate();
  RegisterPOPUP_UseItemTemplate();
  RegisterPOPUP_ItemSellTemplate();
  RegisterPOPUP_GiftBoxSelectOpenTemplate();
  RegisterPOPUP_PickUpItemTemplate();
  RegisterPOPUP_RuneMixTemplate();
  RegisterPOPUP_EquipmentTemplate();
  RegisterPOPUP_EquipmentPromotionTemplate();
  RegisterPOPUP_EquipmentSkillTemplate();
  RegisterPOPUP_EquipmentSkillChangeSelectTemplate();
  RegisterPOPUP_DropGuideTemplate();
  RegisterPOPUP_EquipEquipmentFastTemplate();
  RegisterPAGE_EquipmentUpgradeTemplate();
  RegisterPAGE_EquipmentResourceEquipTemplate();
}
