#include "screens/inventory/InventoryTemplates.h"

#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/POPUP_GiftBoxSelectOpen.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "screens/inventory/POPUP_ItemSell.h"
#include "screens/inventory/POPUP_PickUpItem.h"

void RegisterInventoryTemplates() {
  RegisterPAGE_InventoryTemplate();
  RegisterPOPUP_ItemManagementTemplate();
  RegisterPOPUP_ItemSellTemplate();
  RegisterPOPUP_GiftBoxSelectOpenTemplate();
  RegisterPOPUP_PickUpItemTemplate();
}
