#include "screens/arenalab/ArenaLabTemplates.h"

#include "screens/arenalab/PAGE_ArenaLab.h"

void RegisterArenaLabTemplates() { RegisterPAGE_ArenaLabTemplate(); }
