#include "screens/raid/RaidTemplates.h"

#include "screens/raid/POPUP_RaidPortal.h"
#include "screens/raid/POPUP_StackDamageReward.h"

void RegisterRaidTemplates() {
  RegisterPOPUP_RaidPortalTemplate();
  RegisterPOPUP_StackDamageRewardTemplate();
}
