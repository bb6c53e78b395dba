/*
 * Registers the battle result templates by calling each group's own register function in turn; it
 * keeps no state, and a group added later needs its call here.
 */
#include "screens/results/ResultTemplates.h"

#include "screens/battle_hud/UI_BattleDamageMeter.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/UI_BattleResult_PvPFamily.h"

void RegisterResultTemplates() {
  RegisterPOPUP_BattleResultTemplate();
  RegisterPOPUP_BattleDefeatTemplate();
  RegisterUI_BattleDamageMeterTemplate();
  RegisterWorldDungeonPanelTemplates();
  RegisterEventDungeonPanelTemplates();
  RegisterTowerPanelTemplates();
  RegisterRaidPanelTemplates();
  RegisterArenaPanelTemplates();
  RegisterPvPFamilyTemplates();
}
