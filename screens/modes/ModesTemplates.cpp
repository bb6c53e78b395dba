/*
 * Calls the ranking group's registration and then one for each mode page; a new group takes effect
 * through RegisterModesTemplates once its call is added here.
 */
#include "screens/modes/ModesTemplates.h"

#include "screens/modes/PAGE_ContentStats.h"
#include "screens/modes/PAGE_Dispatch.h"
#include "screens/modes/PAGE_HallOfFame.h"
#include "screens/modes/PAGE_SoulTower.h"
#include "screens/modes/PAGE_TrainingCenter.h"

void RegisterModesTemplates() {
  RegisterRankingTemplates();
  RegisterPAGE_SoulTowerTemplate();
  RegisterPAGE_TrainingCenterTemplate();
  RegisterPAGE_HallOfFameTemplate();
  RegisterPAGE_ContentStatsTemplate();
  RegisterPAGE_DispatchTemplate();
}
