#pragma once
// UIRaidLobbyRoomListItem: one open room of the raid lobby's room list: its title (typed by
// another player, so shown as plain text), the player count, its state with the required level,
// the reward choice, and whether the player may enter it. The rules are static so the page's
// room ordering and the row agree.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_RaidRoomListData.h"
#include "net/messages/Enums.h"
#include "ui/UIDisable.h"

class UIRaidLobbyRoomListItem : public engine::Component {
  ENGINE_COMPONENT(UIRaidLobbyRoomListItem, engine::Component)

 public:
  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Count;
  engine::Ref<UILabel> m_State;
  engine::Ref<UILabel> m_Select;
  engine::Ref<UIDisable> m_Disabler;
  // The leader's profile picture (or the picture of the leader's key card).
  engine::Ref<WQYarrow_ImageLoader> m_LeaderImage;
  ENGINE_REFS(m_Title, m_Count, m_State, m_Select)
  ENGINE_OPTIONAL_REFS(m_Disabler, m_LeaderImage)
  ENGINE_METHODS(OnEnterClicked, OnClicked)

  // The entry button takes its room to the lobby's entry; a tap on the row shows its members'
  // cards.
  std::function<void(const CS_RaidRoomListData&)> mEnterCallback;
  std::function<void(UIRaidLobbyRoomListItem&)> mInfoCallback;
  void OnEnterClicked() {
    if (mEnterCallback) mEnterCallback(mRoom);
  }
  void OnClicked() {
    if (mInfoCallback) mInfoCallback(*this);
  }

  // The levels the row is judged by: the account's and, for rooms with a card-level rule, the
  // player's highest card level.
  struct Levels {
    int32_t account = 0;
    int32_t topCard = 0;
  };

  void Setup(const CS_RaidRoomListData& room, Levels levels);
  // What a refused entry answered of the room: its state, required level and options go into the
  // room record (the full, in-battle and private states as the fields that show them).
  static void ApplyEnterAnswer(CS_RaidRoomListData& room, eRAID_ROOM_STATE_TYPE state,
                               int32_t req_level, eRAID_ROOM_OPTION_FLAG options);
  // The row after a refused entry: the answer's state shown and the row disabled.
  void ShowEnterAnswer(eRAID_ROOM_STATE_TYPE state, int32_t req_level,
                       eRAID_ROOM_OPTION_FLAG options);
  const CS_RaidRoomListData& Room() const { return mRoom; }
  bool Enterable() const { return mEnterable; }

  // In battle, else private, else full, else available.
  static eRAID_ROOM_STATE_TYPE ShownState(const CS_RaidRoomListData& room);
  // Whether a level (account or, with ReqCardLevel, top card) keeps the player out.
  static bool LevelLimited(const CS_RaidRoomListData& room, Levels levels);
  static bool IsEnterable(const CS_RaidRoomListData& room, Levels levels);
  // The rooms in a stable order with the enterable ones first.
  static void SortEnterableFirst(std::vector<CS_RaidRoomListData>& rooms, Levels levels);
  // The title as typed between pre tags (its own pre tags dropped, so it cannot end the plain run
  // and turn into live markup); an empty title gives the leader's default room name.
  static std::string TitleText(const CS_RaidRoomListData& room);

 private:
  CS_RaidRoomListData mRoom;
  bool mEnterable = false;
};
