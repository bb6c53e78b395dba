#include "screens/modes/ModesTemplates.h"

#include "screens/modes/PAGE_SoulTower.h"

void RegisterModesTemplates() {
  RegisterRankingTemplates();
  RegisterPAGE_SoulTowerTemplate();
}
