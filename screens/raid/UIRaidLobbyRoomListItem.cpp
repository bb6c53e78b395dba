/*
 * Turns a room record and the player's levels into the texts of a lobby row and the decision
 * whether it can be entered. The state, level and title rules depend on their arguments alone, so
 * sorting a list and filling a row give the same verdict. Setup copies the record into mRoom, and
 * ShowEnterAnswer later writes a refused entry's answer into that copy, so Setup has to come
 * first.
 */
#include "screens/raid/UIRaidLobbyRoomListItem.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerData.h"
#include "screens/social/ChattingManagerComponent.h"

namespace {

bool HasOption(const CS_RaidRoomListData& room, eRAID_ROOM_OPTION_FLAG flag) {
  return (static_cast<int32_t>(room.room_options) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace

eRAID_ROOM_STATE_TYPE UIRaidLobbyRoomListItem::ShownState(const CS_RaidRoomListData& room) {
  if (room.in_battle) return eRAID_ROOM_STATE_TYPE::InBattle;
  if (room.room_type == eRAID_ROOM_TYPE::Private) return eRAID_ROOM_STATE_TYPE::Private;
  // Greater-or-equal also catches an overfilled room: 5 users of 4 is still Full. A maximum of 0
  // makes even an empty room Full.
  if (room.user_count >= room.max_count) return eRAID_ROOM_STATE_TYPE::Full;
  return eRAID_ROOM_STATE_TYPE::Available;
}

bool UIRaidLobbyRoomListItem::LevelLimited(const CS_RaidRoomListData& room, Levels levels) {
  // Meeting the level exactly is enough: with req_level 10, account 10 passes and 9 is limited,
  // whatever the cards are.
  if (levels.account < room.req_level) return true;
  return HasOption(room, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) && levels.topCard < room.req_level;
}

bool UIRaidLobbyRoomListItem::IsEnterable(const CS_RaidRoomListData& room, Levels levels) {
  return ShownState(room) == eRAID_ROOM_STATE_TYPE::Available && !LevelLimited(room, levels);
}

void UIRaidLobbyRoomListItem::SortEnterableFirst(std::vector<CS_RaidRoomListData>& rooms,
                                                 Levels levels) {
  // The partition must be the stable one: it keeps the incoming order inside both groups, which a
  // plain std::partition may shuffle.
  std::stable_partition(rooms.begin(), rooms.end(),
                        [levels](const CS_RaidRoomListData& r) { return IsEnterable(r, levels); });
}

std::string UIRaidLobbyRoomListItem::TitleText(const CS_RaidRoomListData& room) {
  if (room.room_title.empty())
    return GlobalData::GetLocalizeText("PAGE_RaidLobby_RoomName", room.leader_nickname);
  return ChattingManagerComponent::AsTyped(room.room_title);
}

void UIRaidLobbyRoomListItem::Setup(const CS_RaidRoomListData& room, Levels levels) {
  mRoom = room;
  const eRAID_ROOM_STATE_TYPE state = ShownState(room);
  const bool limited = LevelLimited(room, levels);
  // Same rule as IsEnterable, spelled out because the state and the limit are needed again for the
  // state text; a change to one has to be made in both.
  mEnterable = state == eRAID_ROOM_STATE_TYPE::Available && !limited;
  if (m_LeaderImage)
    PlayerData::LoadPlayerProfileImage(m_LeaderImage.get(), room.leader_profile_url,
                                       room.leader_key_card_idn, true);
  m_Title->set_text(TitleText(room));
  m_Count->set_text(std::to_string(room.user_count) + " / " + std::to_string(room.max_count));
  // A level is the reason only for a room that is otherwise open.
  const std::string stateKey = state == eRAID_ROOM_STATE_TYPE::Available && limited
                                   ? std::string("PAGE_RaidLobby_State_LevelLimit")
                                   : "PAGE_RaidLobby_State_" + ToName(state);
  m_State->set_text(GlobalData::GetLocalizeText("PAGE_RaidLobby_StateLevel", room.req_level,
                                                GlobalData::GetLocalizeText(stateKey)));
  m_Select->set_text(
      GlobalData::GetLocalizeText(HasOption(room, eRAID_ROOM_OPTION_FLAG::RewardAutoSelect)
                                      ? "PAGE_RaidLobby_SelectState_Auto"
                                      : "PAGE_RaidLobby_SelectState_Manual"));
  // Called with either value, so a row filled again with an enterable room loses its grey.
  if (m_Disabler) m_Disabler->SetDisable(!mEnterable);
}

void UIRaidLobbyRoomListItem::ApplyEnterAnswer(CS_RaidRoomListData& room,
                                               eRAID_ROOM_STATE_TYPE state, int32_t req_level,
                                               eRAID_ROOM_OPTION_FLAG options) {
  room.req_level = req_level;
  room.room_options = options;
  switch (state) {
    case eRAID_ROOM_STATE_TYPE::Full:
      // Raising the count to the maximum is what makes ShownState report Full afterwards; a count
      // already above it, such as 5 of 4, stays.
      room.user_count = std::max(room.user_count, room.max_count);
      break;
    case eRAID_ROOM_STATE_TYPE::InBattle:
      room.in_battle = true;
      break;
    case eRAID_ROOM_STATE_TYPE::Private:
      room.room_type = eRAID_ROOM_TYPE::Private;
      break;
    default:
      break;
  }
}

void UIRaidLobbyRoomListItem::ShowEnterAnswer(eRAID_ROOM_STATE_TYPE state, int32_t req_level,
                                              eRAID_ROOM_OPTION_FLAG options) {
  ApplyEnterAnswer(mRoom, state, req_level, options);
  mEnterable = false;
  // The state text comes from the answer itself, not from ShownState, whose order could pick
  // another state still set in the record.
  m_State->set_text(GlobalData::GetLocalizeText(
      "PAGE_RaidLobby_StateLevel", mRoom.req_level,
      GlobalData::GetLocalizeText("PAGE_RaidLobby_State_" + ToName(state))));
  m_Select->set_text(
      GlobalData::GetLocalizeText(HasOption(mRoom, eRAID_ROOM_OPTION_FLAG::RewardAutoSelect)
                                      ? "PAGE_RaidLobby_SelectState_Auto"
                                      : "PAGE_RaidLobby_SelectState_Manual"));
  if (m_Disabler) m_Disabler->SetDisable(true);
}
