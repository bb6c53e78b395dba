/*
 * Registers the growth screens' templates by calling each screen's own register function, pages
 * first and then popups, so a new growth screen needs its call added here.
 */
#include "screens/growth/GrowthTemplates.h"

#include "screens/growth/PAGE_CardEnchant.h"
#include "screens/growth/PAGE_CardEnchantPlus.h"
#include "screens/growth/PAGE_CardPieceManagement.h"
#include "screens/growth/POPUP_CardDisassemble.h"
#include "screens/growth/POPUP_CardMake.h"
#include "screens/growth/POPUP_CardPieceExtractionList.h"

void RegisterGrowthTemplates() {
  RegisterPAGE_CardEnchantTemplate();
  RegisterPAGE_CardEnchantPlusTemplate();
  RegisterPAGE_CardPieceManagementTemplate();
  RegisterPOPUP_CardMakeTemplate();
  RegisterPOPUP_CardDisassembleTemplate();
  RegisterPOPUP_CardPieceExtractionListTemplates();
}
