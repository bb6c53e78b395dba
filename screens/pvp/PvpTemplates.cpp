/*
 * Connects the shell to the PvP screens: one function registers their templates, and the others
 * forward calls to the battle popup or the arena page, so a caller needs only the small header.
 * Nothing is kept here; the arena calls look up the current page each time and fall back when
 * there is none.
 */
#include "screens/pvp/PvpTemplates.h"

#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PAGE_Duel.h"
#include "screens/pvp/PAGE_Duel2.h"
#include "screens/pvp/POPUP_ArenaBattleHistory.h"
#include "screens/pvp/POPUP_ArenaReward.h"
#include "screens/pvp/POPUP_DuelHistory.h"
#include "screens/pvp/POPUP_PvPBattle.h"
#include "screens/pvp/POPUP_PvPBlockUser.h"

void RegisterPvpTemplates() {
  RegisterPAGE_ArenaTemplate();
  RegisterPOPUP_ArenaRewardTemplate();
  RegisterPOPUP_ArenaBattleHistoryTemplate();
  RegisterPAGE_DuelTemplate();
  RegisterPOPUP_DuelHistoryTemplate();
  RegisterPAGE_Duel2Template();
  RegisterPOPUP_PvPBattleTemplate();
  RegisterPOPUP_PvPBlockUserTemplate();
}

namespace pvp_screens {

void OpenPvPBattleResponse(ePvPType type, int64_t account, const std::string& nickname,
                           int wait_seconds, delegatePopupCallback callback) {
  POPUP_PvPBattle::OpenPopup(POPUP_PvPBattle::eOpenType::Response, type, account, nickname,
                             wait_seconds, std::move(callback));
}

void OpenPvPBattleRequest(const std::string& nickname, delegatePopupCallback callback) {
  // A request carries no account and no wait, so both are passed as 0.
  POPUP_PvPBattle::OpenPopup(POPUP_PvPBattle::eOpenType::Request, ePvPType::PvPUser, 0, nickname, 0,
                             std::move(callback));
}

bool ArenaSearching() {
  PAGE_Arena* page = PAGE_Arena::Current();
  return page != nullptr && page->IsSearching();
}

void ArenaEndSearching(std::string_view text, bool immediate) {
  // With no arena page up there is no search to end, and the call does nothing.
  if (PAGE_Arena* page = PAGE_Arena::Current()) page->EndSearching(text, immediate);
}

}  // namespace pvp_screens
