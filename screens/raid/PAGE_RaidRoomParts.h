#pragma once
// The raid room page's small steps shared by its source files (PAGE_RaidRoom.cpp, the room's life
// and look, PAGE_RaidRoomActions.cpp, what happens in it, and PAGE_RaidRoomBattle.cpp, the move to
// battle).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "data/RaidInfoManager.h"
#include "net/messages/CS_RaidPlayer.h"
#include "net/messages/Enums.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "player/PlayerData.h"
#include "player/PlayerUiPort.h"
#include "ui/POPUP_Progress.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace raid_room {

inline void Sound(std::string_view name) {
  SoundPort::Get().PlayOneShot(name);
}

template <class... Args>
std::string Text(std::string_view key, Args&&... args) {
  return GlobalData::GetLocalizeText(key, std::forward<Args>(args)...);
}

inline void Toast(const std::string& text) {
  PlayerUiPort::Get().ShowToast(text);
}
inline void Lock() {
  PlayerUiPort::Get().LockInput();
}
inline void Unlock() {
  PlayerUiPort::Get().UnlockInput();
}
inline int64_t Me() {
  return PlayerData::Instance().AccountPlayerIdx();
}

inline eRAID_CONTENT_TYPE ContentOf(int32_t raid_idn) {
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  return raid != nullptr ? raid->ContentType : eRAID_CONTENT_TYPE::None;
}

// During the raid tutorial the guide's helpers go by their cards' names.
inline void TutorialRename(CS_RaidPlayer& seat) {
  if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) return;
  const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(seat.card_idn);
  if (card != nullptr) seat.user_nickname = Text("TBL_Card_Name_" + card->ID);
}

inline CS_RaidPlayer* SeatOf(P_RaidRoomEnterData& room, int64_t player_idx) {
  for (CS_RaidPlayer& seat : room.raid_player_list) {
    if (seat.player_idx == player_idx) return &seat;
  }
  return nullptr;
}

inline void CloseProgressIfCurrent() {
  if (PopupManager* popups = PopupManager::Instance())
    popups->CloseCurrentPopupByName(POPUP_Progress::kPopupName);
}

}  // namespace raid_room
