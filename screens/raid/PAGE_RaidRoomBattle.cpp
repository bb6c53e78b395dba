// The raid room page: the move to battle, and the raid connection lost.
#include "screens/raid/PAGE_RaidRoom.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "data/GameItemInfo.h"
#include "data/RaidInfoManager.h"
#include "engine/time/Time.h"
#include "framework/media/tween/FlitterMini.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/data/Format.h"
#include "net/dispatch/ContentServer.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/CS_PrisonBoss2Config.h"
#include "net/messages/CS_PrisonBoss3Config.h"
#include "net/messages/EnumInfo.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/raid/Dialogue_RaidRoom.h"
#include "screens/raid/PAGE_RaidRoomParts.h"
#include "screens/social/ChattingManagerComponent.h"
#include "ui/POPUP_InputText.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/UIDisable.h"

using namespace raid_room;

// ---- the move to battle
// -------------------------------------------------------------------------------

void PAGE_RaidRoom::OnBattlePrepare() {
  // Set first, because from now on OnRoomEnterReady has to refuse changes. The steps then follow
  // one another in callbacks: the popup opens, the game server checks the entry, the raid server
  // admits the player, the battle is set up, and closing the popup loads the battle page.
  mIsGoingToBattle = true;
  engine::Ref<PAGE_RaidRoom> self(this);
  POPUP_Progress::OpenPopup(
      0.2f,
      [self](PopupBase& popup) {
        if (!self) return;
        // The room can vanish before the popup is up; the flag is taken back so that the page can
        // be used again.
        if (self->RoomData() == nullptr) {
          self->mIsGoingToBattle = false;
          return;
        }
        // Kept so that the later answers can move the bar and close the popup. The closing
        // callback below sets it back to null, which is why each later use tests it.
        self->mProgressPopup = static_cast<POPUP_Progress*>(&popup);
        self->mProgressPopup->ShowProgress(Text("PAGE_RaidRoom_BattleEnterProgress1"), 0.0f, 0.4f,
                                           1.0f);
        Lock();
        C2G_RaidBattlePrepare prepare;
        prepare.raid_idn = self->RoomData()->raid_idn;
        prepare.is_only_check = true;
        prepare.is_leader = PlayerRaidData::Instance().IsLeader();
        // The player's choice from the ready step, as OnRoomEnterReady last left it.
        prepare.use_enter_charge_point = self->mUseEnterChargePrice;
        std::vector<CS_GuildSupporterRequest> guild;
        std::vector<CS_SupportSelectData> mercenaries;
        // The supporters are split by kind. Both requests name the lender by original_account_idx,
        // not by the id the supporter has in the room.
        for (const CurrentSupportContainer& supporter : self->mCurrent_supporter_list) {
          if (const auto& card = supporter.guild_support_card) {
            CS_GuildSupporterRequest& request = guild.emplace_back();
            request.account_idx = supporter.original_account_idx;
            request.supporter_idn = card->supporter_idn;
            request.use_count = card->use_count;
            request.fighting_power = card->fighting_power;
          } else if (supporter.mercenary_card) {
            CS_SupportSelectData& select = mercenaries.emplace_back();
            select.supporter_type = eSUPPORTER_TYPE::Mercenary;
            select.supporter_idx = supporter.original_account_idx;
          }
        }
        // The lists are set only when they have entries, so a player without supporters sends none
        // rather than empty ones.
        if (!guild.empty()) prepare.supporter_request_list = std::move(guild);
        if (!mercenaries.empty()) prepare.mercenary_support_list = std::move(mercenaries);
        // The battle sends it again for real.
        BattleData::Instance().mRaidBattleEnterPacket = prepare;
        if (!PlayerNetwork::SendAwaited<C2G_RaidBattlePrepare, G2C_RaidBattlePrepareAck>(
                prepare, [self](const G2C_RaidBattlePrepareAck& prepared) {
                  // Each server step has its own lock: this one is released before the page is
                  // tested, and a new one is taken before the next request.
                  Unlock();
                  if (!self || self->RoomData() == nullptr) return;
                  // The bar runs on towards 8 over the second: it is full within its first tenth.
                  if (self->mProgressPopup) {
                    self->mProgressPopup->ShowProgress(Text("PAGE_RaidRoom_BattleEnterProgress2"),
                                                       0.4f, 8.0f, 1.0f);
                  }
                  Lock();
                  C2CS_RaidBattleEnter enter;
                  enter.raid_key = self->RoomData()->raid_key;
                  if (const auto& card = PlayerRaidData::Instance().RaidCard()) {
                    // Only the base part of the card is copied by this assignment, so the
                    // attribute has to be carried over separately.
                    static_cast<CS_CardBaseData&>(enter.card_data) =
                        static_cast<const CS_CardBaseData&>(*card);
                    enter.card_data.attribute = card->attribute;
                  }
                  // A prepare that ignores deck buffs sends neither the key card nor the buffs.
                  const bool ignore_buffs =
                      HasAnyFlag(prepared.prefare_flag, eRaidBattlePrepareFlag::IgnoreDeckBuff);
                  enter.key_card_idn = ignore_buffs ? 0 : PlayerData::Instance().AccountKeyCardIDN;
                  if (!ignore_buffs) {
                    // The buffs depend on the key card, so they are collected for the same idn
                    // that is sent with them.
                    auto buffs = BattleData::Instance().CollectDeckBuff(enter.key_card_idn);
                    if (!buffs.empty()) enter.deck_buff_list = std::move(buffs);
                  }
                  std::vector<CS_AttributeGuildSupportCardData> guild_cards;
                  std::vector<CS_AttributeSupportCardData> hired;
                  for (const CurrentSupportContainer& supporter : self->mCurrent_supporter_list) {
                    // The guild cards are sent as they were stored when hired, while the
                    // mercenaries' cards come from the answer to the prepare request. Without such
                    // a list in the answer no mercenary is sent.
                    if (supporter.guild_support_card)
                      guild_cards.push_back(*supporter.guild_support_card);
                    if (!supporter.mercenary_card || !prepared.support_mercenary_card_list)
                      continue;
                    for (const CS_AttributeSupportCardData& card :
                         *prepared.support_mercenary_card_list) {
                      // The answer names a card by its lender, but the battle needs the id from
                      // the room. For a supporter with original_account_idx 500 and
                      // support_account_idx -3, the card marked 500 is copied and sent on as -3.
                      // The answer itself stays unchanged.
                      if (card.player_idx != supporter.original_account_idx) continue;
                      CS_AttributeSupportCardData seated = card;
                      seated.player_idx = supporter.support_account_idx;
                      hired.push_back(std::move(seated));
                    }
                  }
                  if (!guild_cards.empty()) enter.guild_supporter_list = std::move(guild_cards);
                  if (!hired.empty()) enter.supporter_list = std::move(hired);
                  if (!NetworkContent::Instance()
                           .SendRaidAwaited<C2CS_RaidBattleEnter, CS2C_RaidBattleEnterAck>(
                               enter, [self](const CS2C_RaidBattleEnterAck& ack) {
                                 Unlock();
                                 if (!self || self->RoomData() == nullptr) return;
                                 // For an instance boss the raid's idn, server and key are stored
                                 // before the battle is set up; other content types leave the
                                 // saved values as they are.
                                 if (ContentOf(self->RoomData()->raid_idn) ==
                                     eRAID_CONTENT_TYPE::InstanceBoss) {
                                   SaveUserData& save = SaveData::Instance();
                                   save.set_LastRaidIdn(self->RoomData()->raid_idn);
                                   save.set_mLastRaidContentServerID(
                                       self->RoomData()->content_server_id);
                                   save.set_LastRaidKey(self->RoomData()->raid_key);
                                 }
                                 BattleData& data = BattleData::Instance();
                                 const int32_t raid_idn = self->RoomData()->raid_idn;
                                 // Without continue costs an empty list is passed on, so the setup
                                 // gets a list in either case.
                                 const auto continues =
                                     PlayerRaidData::Instance().GetContinueCostAll(
                                         ContentOf(raid_idn), raid_idn);
                                 // The setup has to come first, since the random module and the
                                 // sync time belong to the battle in mBattle. The seed comes from
                                 // the raid server's answer.
                                 if (data.SetupBattleRaid(
                                         *self->RoomData(), ack.play_timeout_seconds,
                                         ack.command_timeout_seconds, ack.battle_flags,
                                         ack.monster_card_list, ack.player_card_list,
                                         continues.value_or(
                                             std::vector<CS_BattleContinueCostData>{})) &&
                                     data.mBattle) {
                                   data.mBattle->InitRandomModule(ack.random_seed);
                                   data.mBattle->SyncTimePerSeconds = ack.sync_time_per_seconds;
                                 }
                                 // The popup is closed with 0, the value the closing callback
                                 // takes as the sign to load the battle page.
                                 if (self->mProgressPopup)
                                   self->mProgressPopup->CloseAdvance(0, 1.0f);
                                 self->mIsGoingToBattle = false;
                               })) {
                    // This request was not sent, so its answer will not release the lock. The same
                    // holds for the outer request below.
                    Unlock();
                  }
                })) {
          Unlock();
        }
      },
      [self](int button, const ValueArray&) {
        if (!self) return;
        // Cleared for every way of closing, as the popup must not be used any more. Only button 0
        // goes on to the battle.
        self->mProgressPopup = nullptr;
        if (button == 0) self->LeaveTo("PAGE_Battle");
      });
}

// ---- the raid connection lost
// ---------------------------------------------------------------------

bool PAGE_RaidRoom::OnServerDisconnected(ContentServer& server, int32_t code,
                                         const std::string& message) {
  // Decides by the code what a lost raid connection means: ignore it, reconnect, hand it to
  // GameMain, or show a message and go back to the lobby. It also receives the failed reconnects
  // from OnServerConnected.
  engine::Ref<PAGE_RaidRoom> self(this);
  // Lost again, or closed for want of an answer, while the reconnect's registration or its room
  // entry waited: reconnecting once more would only wait again.
  if (mContentReconnectAsked) {
    // The waiting reconnect is given up: the flag is cleared and the lock OnServerConnected took
    // for it is released, so that the player can answer the box.
    mContentReconnectAsked = false;
    Unlock();
    ShowLeaveBox(Text("PAGE_RaidRoom_RaidServerDisconnected", code, message), "PAGE_RaidLobby");
    return true;
  }
  switch (code) {
    case 0:
      return true;
    // For these codes a reconnect is tried, and its outcome goes to OnServerConnected. A page that
    // has gone away in the meantime answers true and does nothing.
    case 100:
    case 109:
    case -7:
      PlayerUiPort::Get().StartTask(NetworkContent::Instance().ProcessNetworkReconnect(
          server, [self](ContentServer& connection, bool connected, bool fast) {
            return self ? self->OnServerConnected(connection, connected, fast) : true;
          }));
      return true;
    // These codes are passed on to GameMain with their message, and no box is opened here.
    case 107:
    case -1001:
      if (GameMain* main = GameMain::Instance())
        main->CheckDisconnectedReason(code, message, nullptr);
      return true;
    case 3001: {
      // In an instance boss room the members other than the leader are told that the leader left;
      // the leader, and everyone in other rooms, reads that the room was closed.
      const bool instance = RoomData() != nullptr &&
                            ContentOf(RoomData()->raid_idn) == eRAID_CONTENT_TYPE::InstanceBoss;
      ShowLeaveBox(Text(instance && !PlayerRaidData::Instance().IsLeader()
                            ? "PAGE_RaidRoom_RaidRoomLeaderExit"
                            : "PAGE_RaidRoom_RaidRoomDestroyed"),
                   "PAGE_RaidLobby");
      return true;
    }
    case 3002:
      ShowLeaveBox(Text("PAGE_RaidRoom_Disconnected_Ban"), "PAGE_RaidLobby");
      return true;
    // Every other code ends here, including the -101 from OnServerConnected, and is shown in the
    // text together with its message.
    default:
      ShowLeaveBox(Text("PAGE_RaidRoom_RaidServerDisconnected", code, message), "PAGE_RaidLobby");
      return true;
  }
}

bool PAGE_RaidRoom::OnServerConnected(ContentServer& server, bool connected, bool) {
  // A failed reconnect goes back through the same method with -101. That matches none of the
  // listed codes, so the player gets the message box and is not sent into another reconnect.
  if (!connected) return OnServerDisconnected(server, -101, std::string());
  engine::Ref<PAGE_RaidRoom> self(this);
  // The callback is set again on the new connection's behalf, so that a further loss reaches this
  // page as well.
  PlayerRaidData::set_OnServerDisconnectedCallback(
      [self](ContentServer& s, int32_t code, const std::string& message) {
        return self ? self->OnServerDisconnected(s, code, message) : true;
      });
  Lock();
  C2CS_ContentReconnect request;
  // The previous socket index tells the server which earlier connection this one continues.
  request.prev_socket_userindex = server.GetPrevSocketUserIndex();
  // True from the moment the registration is sent until the room entry has its result. A loss in
  // between is thus recognised by OnServerDisconnected, which then stops trying.
  mContentReconnectAsked =
      NetworkContent::Instance().SendAwaitedPacket<C2CS_ContentReconnect, CS2C_ContentReconnectAck>(
          request, eContentServerFlags::Raid, [self](const CS2C_ContentReconnectAck&) {
            Unlock();
            if (!self) return;
            // Registration alone does not bring the player back into the room; it is entered again
            // with the key still held by PlayerRaidData.
            PlayerRaidData::Instance().DoRaidRoomEnter(
                PlayerRaidData::Instance().RaidKey(), [self](bool success, int32_t code) {
                  if (!self) return;
                  // Cleared for success and failure alike, so a later loss counts as a new one and
                  // may reconnect again.
                  self->mContentReconnectAsked = false;
                  if (success) {
                    // The room is refreshed first, so that the ready button is then drawn from the
                    // player's current entry. A player without an entry is shown as not ready.
                    self->RefreshRoom();
                    const CS_RaidPlayer* own = self->Own();
                    self->UpdateReadyButton(true, own != nullptr && own->is_ready);
                    return;
                  }
                  // The room could not be entered again. It is left and any progress popup closed
                  // before the lobby loads, and the toast carries the code in brackets after the
                  // text, as in "text(12)" for code 12.
                  self->mIsPageExitConfirmIgnore = true;
                  PlayerRaidData::Instance().ExitRaidRoom(false);
                  Toast(KVL::Format("{0}({1})", Text("PAGE_RaidRoom_ExitDisconnectMessage"), code));
                  CloseProgressIfCurrent();
                  self->LeaveTo("PAGE_RaidLobby");
                });
          });
  // The request was not sent, so nothing else would release the lock.
  if (!mContentReconnectAsked) Unlock();
  return true;
}
