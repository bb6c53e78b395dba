// UIBattle_UI's network state: the loading-state panel of the dungeon info, with the raid room's
// members per slot and the popup that waits for the other side while a peer is not online.
#include "battle/engine/BattleData.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_VSUser.h"

// Gives one entry for each slot, in slot order, so the result can be indexed like the room's
// player list. A slot whose account isn't in the network list counts as offline. Slots 7 and 9
// with only 9 online give false, true.
std::vector<bool> RaidSlotsOnline(const std::vector<CS_RaidPlayer>& slots,
                                  const std::vector<BattleData::InNetworkBattlePlayer>& network) {
  std::vector<bool> online;
  online.reserve(slots.size());
  for (const CS_RaidPlayer& slot : slots) {
    bool found = false;
    for (const BattleData::InNetworkBattlePlayer& player : network) {
      if (player.account_idx == slot.player_idx &&
          player.current_state == eNetworkBattlePlayerState::Online) {
        found = true;
        break;
      }
    }
    online.push_back(found);
  }
  return online;
}

UIBattle_LoadingState* UIBattle_UI::LoadingState() const {
  return m_DungeonInfo.m_LoadingState.get();
}

void UIBattle_UI::InitLoadingState(eBattleMode mode) {
  UIBattle_LoadingState* state = LoadingState();
  if (state == nullptr) return;
  // Init comes before the slots are filled. Outside a raid, or without room data, it is the only
  // step.
  state->Init(mode);
  const BattleData& data = BattleData::Instance();
  if (mode != eBattleMode::Raid || !data.RaidRoomData) return;
  const std::vector<CS_RaidPlayer>& players = data.RaidRoomData->raid_player_list;
  // The position in the room's list is the slot number. UpdateNetworkState uses the same positions
  // for SetConnected, so both must follow that list's order.
  for (std::size_t i = 0; i < players.size(); ++i) state->Setup(static_cast<int>(i), players[i]);
}

void UIBattle_UI::ShowNetworkStatePopup(bool show) {
  if (UIBattle_LoadingState* state = LoadingState()) state->ShowNetworkStatePopup(show);
}

bool UIBattle_UI::IsNetworkStatePopupShown() const {
  const UIBattle_LoadingState* state = LoadingState();
  return state != nullptr && state->IsShow();
}

// Closes the waiting popup once the peers are back, and never opens it; that is left to
// ShowNetworkStatePopup. An empty network list changes nothing.
void UIBattle_UI::UpdateNetworkState(int disconnectTimeout) {
  const BattleData& data = BattleData::Instance();
  const std::vector<BattleData::InNetworkBattlePlayer>& network = data.mInNetworkBattlePlayerList;
  UIBattle_LoadingState* state = LoadingState();
  if (network.empty()) return;
  const eBattleMode mode = Mode();
  if (mode == eBattleMode::Arena || mode == eBattleMode::PvPBattle ||
      mode == eBattleMode::ArenaLab) {
    int online = 0;
    for (const BattleData::InNetworkBattlePlayer& player : network) {
      if (player.current_state == eNetworkBattlePlayerState::Online) ++online;
    }
    // Two players must be online: a count of 1 leaves the popup as it is, and 2 closes it.
    if (online > 1 && state != nullptr) state->ShowNetworkStatePopup(false);
    if (UIBattle_UIArenaMode* arena = ArenaMode())
      arena->UpdateVersusNetworkState(static_cast<float>(disconnectTimeout));
  } else if (mode == eBattleMode::Raid && state != nullptr) {
    if (!state->IsShow()) {
      state->ShowNetworkStatePopup(false);
      return;
    }
    const std::vector<bool> online =
        data.RaidRoomData ? RaidSlotsOnline(data.RaidRoomData->raid_player_list, network)
                          : std::vector<bool>{};
    // Starts true, so a missing room or an empty slot list closes the popup instead of leaving the
    // player waiting. One offline slot is enough to keep it open.
    bool all = true;
    for (std::size_t i = 0; i < online.size(); ++i) {
      state->SetConnected(static_cast<int>(i), online[i]);
      all = all && online[i];
    }
    if (all) state->ShowNetworkStatePopup(false);
  }
}
