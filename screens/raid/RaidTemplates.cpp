/*
 * Gathers the template registrations of the two raid pages and three raid popups behind one call;
 * a new raid screen adds its own here.
 */
#include "screens/raid/RaidTemplates.h"

#include "screens/raid/PAGE_RaidLobby.h"
#include "screens/raid/PAGE_RaidRoom.h"
#include "screens/raid/POPUP_GuildBossBuff.h"
#include "screens/raid/POPUP_RaidPortal.h"
#include "screens/raid/POPUP_StackDamageReward.h"

void RegisterRaidTemplates() {
  RegisterPAGE_RaidLobbyTemplate();
  RegisterPAGE_RaidRoomTemplate();
  RegisterPOPUP_GuildBossBuffTemplate();
  RegisterPOPUP_RaidPortalTemplate();
  RegisterPOPUP_StackDamageRewardTemplate();
}
