#include "screens/pvp/PvpTemplates.h"

#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PAGE_Duel.h"
#include "screens/pvp/PAGE_Duel2.h"
#include "screens/pvp/POPUP_DuelHistory.h"
#include "screens/pvp/POPUP_ArenaBattleHistory.h"
#include "screens/pvp/POPUP_ArenaReward.h"

void RegisterPvpTemplates() {
  RegisterPAGE_ArenaTemplate();
  RegisterPOPUP_ArenaRewardTemplate();
  RegisterPOPUP_ArenaBattleHistoryTemplate();
  RegisterPAGE_DuelTemplate();
  RegisterPOPUP_DuelHistoryTemplate();
  RegisterPAGE_Duel2Template();
}

namespace pvp_screens {

void OpenPvPBattleResponse(ePvPType, int64_t, const std::string&, int, delegatePopupCallback callback) {
  if (callback) callback(-1, {});
}

bool ArenaSearching() {
  PAGE_Arena* page = PAGE_Arena::Current();
  return page != nullptr && page->IsSearching();
}

void ArenaEndSearching(std::string_view text, bool immediate) {
  if (PAGE_Arena* page = PAGE_Arena::Current()) page->EndSearching(text, immediate);
}

}  // namespace pvp_screens
