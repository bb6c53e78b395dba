#include "screens/arenalab/ArenaLabTemplates.h"

#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/arenalab/POPUP_ArenaLabBattleHistory.h"

void RegisterArenaLabTemplates() {
  RegisterPAGE_ArenaLabTemplate();
  RegisterPOPUP_ArenaLabBattleHistoryTemplate();
}
