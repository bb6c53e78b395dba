/*
 * Registers the arena lab page and its two popups in one call, so callers need not know the single
 * templates.
 */
#include "screens/arenalab/ArenaLabTemplates.h"

#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/arenalab/POPUP_ArenaLabBattleHistory.h"
#include "screens/arenalab/POPUP_ArenaLabPlayNote.h"

void RegisterArenaLabTemplates() {
  RegisterPAGE_ArenaLabTemplate();
  RegisterPOPUP_ArenaLabBattleHistoryTemplate();
  RegisterPOPUP_ArenaLabPlayNoteTemplate();
}
