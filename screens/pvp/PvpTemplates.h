#pragma once
// The PvP screens' templates and their side of the shell: Register adds every page's and popup's
// template; the shell's screens (the friend battle popup, the arena's search) come from
// ShellScreens.
#include <functional>
#include <string>
#include <string_view>

#include "ui/PopupProperty.h"

enum class ePvPType : std::uint8_t;

void RegisterPvpTemplates();

namespace pvp_screens {

// POPUP_PvPBattle in its response form (GameMain's incoming challenge); button 1 goes to battle.
void OpenPvPBattleResponse(ePvPType type, int64_t account, const std::string& nickname,
                           int wait_seconds, delegatePopupCallback callback);
// POPUP_PvPBattle in its request form (a challenge from the player tooltip); button 1 goes to
// battle.
void OpenPvPBattleRequest(const std::string& nickname, delegatePopupCallback callback);
// The arena page's search, as the shell asks about it when the game connection drops.
bool ArenaSearching();
void ArenaEndSearching(std::string_view text, bool immediate);

}  // namespace pvp_screens
