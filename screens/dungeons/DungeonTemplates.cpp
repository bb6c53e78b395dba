/*
 * Hands the start-up registration to six functions in a row, one for each page or popup whose
 * header is included here, keeping no state and returning nothing of its own.
 */
#include "screens/dungeons/DungeonTemplates.h"

#include "screens/dungeons/PAGE_EventDungeon.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"
#include "screens/dungeons/POPUP_GuildSupporter.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/dungeons/POPUP_WorldDungeonStage.h"

void RegisterDungeonTemplates() {
  RegisterPAGE_WorldDungeonMapTemplate();
  RegisterPOPUP_WorldDungeonStageTemplate();
  RegisterPAGE_SupportTemplate();
  RegisterPAGE_EventDungeonTemplate();
  RegisterPOPUP_GuildSupporterInviteTemplate();
  RegisterPOPUP_GuildSupporterTemplate();
}
