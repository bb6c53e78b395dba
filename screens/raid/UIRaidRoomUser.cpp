#include "screens/raid/UIRaidRoomUser.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/RaidInfoManager.h"
#include "engine/time/Time.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "screens/raid/PAGE_RaidRoom.h"
#include "screens/social/POPUP_FriendInvite.h"
#include "ui/PrefabManager.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

using Preset = UIColor::eCOLOR_PRE_SET;

int64_t Me() { return PlayerData::Instance().AccountPlayerIdx(); }

eRAID_CONTENT_TYPE ContentOf(int32_t raid_idn) {
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
  return raid != nullptr ? raid->ContentType : eRAID_CONTENT_TYPE::None;
}

// Someone can be brought into an empty seat: guild supporters or paid mercenaries.
bool SupportEnabled(const P_RaidRoomEnterData& room) {
  const eRAID_CONTENT_TYPE type = ContentOf(room.raid_idn);
  return PlayerGuildData::Instance().IsEnableGuildSupprot(type) ||
         PlayerRaidData::Instance().IsMercenaryEnabled(type, room.raid_idn);
}

}  // namespace

bool UIRaidRoomUser::IsLeaderState(eRAID_USER_STATE state) {
  return state == eRAID_USER_STATE::Leader || state == eRAID_USER_STATE::LeaderJoinPending ||
         state == eRAID_USER_STATE::LeaderDisconnected;
}

UIRaidRoomUser::eButtonType UIRaidRoomUser::ButtonTypeOf(const CS_RaidPlayer* seat, int64_t me, bool leading,
                                                         eRAID_ROOM_TYPE room_type) {
  if (seat == nullptr) {
    if (!leading) return eButtonType::None;
    return room_type == eRAID_ROOM_TYPE::Public ? eButtonType::PublicRoom : eButtonType::Invite;
  }
  eButtonType type = eButtonType::None;
  if (seat->player_idx != me && leading) {
    type = seat->user_state == eRAID_USER_STATE::WaitingAccept ? eButtonType::InviteCancel : eButtonType::None;
  } else if (seat->player_idx == me) {
    type = eButtonType::ChangeCard;
  }
  if (seat->is_ready) type = eButtonType::Ready;
  if (leading && seat->user_state == eRAID_USER_STATE::AIJoin) type = eButtonType::Ban;
  return type;
}

void UIRaidRoomUser::Init(PAGE_RaidRoom& page, int position, const CS_RaidPlayer* member) {
  mPageRoom = &page;
  mPosition = position;
  if (!mCard) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCard = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardParent.get());
      if (mCard) {
        mCard->AddWidgetsDepth(15, 50);
        if (mCard->m_Collider) mCard->m_Collider->set_enabled(false);
      }
    }
  }
  m_TalkBalloon->set_alpha(0.0f);
  m_NetDisconnetedTimeoutRoot->set_alpha(0.0f);
  Setup(member);
  StopAutoBanProgress();
}

const CS_RaidPlayer* UIRaidRoomUser::GetRaidPlayerData() const {
  if (!mHasPlayer || !mPageRoom) return nullptr;
  const P_RaidRoomEnterData* room = mPageRoom->RoomData();
  if (room == nullptr) return nullptr;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx == mPlayerIdx) return &seat;
  }
  return nullptr;
}

bool UIRaidRoomUser::IsEmpty() const { return GetRaidPlayerData() == nullptr; }

bool UIRaidRoomUser::IsAI() const {
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  return seat != nullptr &&
         (seat->user_state == eRAID_USER_STATE::AIJoin || seat->user_state == eRAID_USER_STATE::GuideAIJoin);
}

void UIRaidRoomUser::Setup(const CS_RaidPlayer* member) {
  if (member == nullptr) {
    SetEmpty();
    return;
  }
  mHasPlayer = true;
  mPlayerIdx = member->player_idx;
  m_UserName->set_text(member->user_nickname);
  m_UserName->set_color(UIColor::GetPresetColor(member->player_idx == Me() ? Preset::GreenGra : Preset::WhiteGra));
  UpdateCard();
  UpdateState();
  UpdateButton(true);
}

void UIRaidRoomUser::SetEmpty() {
  mHasPlayer = false;
  mPlayerIdx = 0;
  if (mCard) mCard->gameObject().SetActive(false);
  m_CardShadow->set_alpha(0.0f);
  m_CardMask->set_alpha(0.0f);
  m_EmptyCardImage->set_alpha(1.0f);
  m_UserName->set_text(GlobalData::GetLocalizeText("PAGE_RaidRoom_User_Empty"));
  m_UserName->set_color(UIColor::GetPresetColor(Preset::WhiteGra));
  UpdateState();
  UpdateButton(true);
}

void UIRaidRoomUser::UpdateState() {
  m_NetDisconnetedTimeoutRoot->set_alpha(0.0f);
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  if (seat == nullptr) {
    m_WaitingAnim->StopAll();
    m_WaitingIcons->SetActive(false);
    for (UISprite* icon : {m_IconLeader.get(), m_IconProfile.get(), m_IconKeyCardChange.get(), m_IconBan.get(),
                           m_IconInviteChat.get()}) {
      icon->gameObject().SetActive(false);
    }
    m_IconTable->Reposition();
    return;
  }
  m_IconProfile->gameObject().SetActive(false);
  switch (seat->user_state) {
    case eRAID_USER_STATE::Leader:
    case eRAID_USER_STATE::Join:
    case eRAID_USER_STATE::AIJoin:
    case eRAID_USER_STATE::GuideAIJoin:
      m_WaitingAnim->StopAll();
      m_WaitingIcons->SetActive(false);
      m_IconProfile->gameObject().SetActive(seat->player_idx > 0);
      break;
    case eRAID_USER_STATE::LeaderJoinPending:
    case eRAID_USER_STATE::WaitingAccept:
    case eRAID_USER_STATE::JoinPending:
      m_WaitingIcons->SetActive(true);
      m_WaitingAnim->Play(kWaitingAnim);
      break;
    case eRAID_USER_STATE::LeaderDisconnected:
    case eRAID_USER_STATE::Disconnected:
      m_BtnRoot->gameObject().SetActive(false);
      mCurrBtnType = eButtonType::None;
      m_NetDisconnetedTimeoutRoot->set_alpha(1.0f);
      break;
    default: break;
  }
  const bool own = seat->player_idx == Me();
  const bool leading = PlayerRaidData::Instance().IsLeader();
  m_IconInviteChat->gameObject().SetActive(own && leading);
  const bool leader = IsLeaderState(seat->user_state);
  m_IconLeader->gameObject().SetActive(leader || seat->user_state == eRAID_USER_STATE::AIJoin);
  if (leader) m_IconLeader->set_spriteName("icon_owner");
  if (seat->user_state == eRAID_USER_STATE::AIJoin) m_IconLeader->set_spriteName("icon_mercenary");
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  const eRAID_CONTENT_TYPE type = room != nullptr ? ContentOf(room->raid_idn) : eRAID_CONTENT_TYPE::None;
  m_IconKeyCardChange->gameObject().SetActive(own && room != nullptr &&
                                              RaidInfoManager::Instance().FindRaidInfo(room->raid_idn) != nullptr &&
                                              PlayerRaidData::Instance().IsKeyCardChangeEnable(type));
  m_IconBan->gameObject().SetActive(!own && type == eRAID_CONTENT_TYPE::InstanceBoss && leading &&
                                    PlayerRaidData::Instance().GetAllowBan(eRAID_CONTENT_TYPE::InstanceBoss));
  m_IconTable->Reposition();
}

void UIRaidRoomUser::UpdateCard() {
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  const bool shown = seat != nullptr && seat->card_idn != 0 && mCard;
  if (mCard) mCard->gameObject().SetActive(shown);
  if (shown) mCard->Setup(seat->card_idn, seat->level, seat->enchant, seat->enchantplus, false);
  m_CardShadow->set_alpha(shown ? 1.0f : 0.0f);
  m_CardMask->set_alpha(shown ? 1.0f : 0.0f);
  m_EmptyCardImage->set_alpha(shown ? 0.0f : 1.0f);
}

void UIRaidRoomUser::UpdateButton(bool force) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  const eButtonType type =
      ButtonTypeOf(GetRaidPlayerData(), Me(), PlayerRaidData::Instance().IsLeader(), room->room_type);
  if (type == mCurrBtnType && !force) return;
  mCurrBtnType = type;
  m_BtnRoot->gameObject().SetActive(false);
  if (type == eButtonType::None) return;
  const bool guild = room->room_type == eRAID_ROOM_TYPE::Guild;
  int look = 0;
  std::string text;
  Preset colour = Preset::WhiteGra;
  switch (type) {
    case eButtonType::ChangeCard: text = "PAGE_RaidRoom_Btn_SelectCard"; break;
    case eButtonType::Invite:
      if (!SupportEnabled(*room)) return;
      look = 1;
      text = guild ? "PAGE_RaidRoom_Btn_GuildInvite" : "PAGE_RaidRoom_Btn_FriendInvite";
      break;
    case eButtonType::InviteCancel:
      look = 1;
      text = "PAGE_RaidRoom_Btn_CancelInvite";
      break;
    case eButtonType::Ready: look = 2; break;
    case eButtonType::Ban:
      look = 3;
      text = "PAGE_RaidRoom_Btn_Ban";
      break;
    case eButtonType::PublicRoom:
      if (!SupportEnabled(*room)) return;
      look = 4;
      text = guild ? "PAGE_RaidRoom_Btn_GuildInvite" : "PAGE_RaidRoom_Btn_FriendInvite";
      colour = Preset::TabOff;
      break;
    default: return;
  }
  m_BtnRoot->gameObject().SetActive(true);
  m_BtnSprite->set_activeIndex(look);
  m_BtnText->set_text(text.empty() ? std::string() : GlobalData::GetLocalizeText(text));
  m_BtnText->set_color(UIColor::GetPresetColor(colour));
}

bool UIRaidRoomUser::CheckNotReady() const {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return false;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx == Me() && seat.is_ready) {
      PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_CannotInviteWhenReady"));
      return false;
    }
  }
  return true;
}

void UIRaidRoomUser::OnButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  engine::Ref<UIRaidRoomUser> self(this);
  switch (mCurrBtnType) {
    case eButtonType::Invite: {
      const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(room->raid_idn);
      if (raid == nullptr || !CheckNotReady()) return;
      const engine::Transform* anchor = &m_BtnRoot->transform();
      if (!mPageRoom->SetShowGuildInvitationPop(true, raid, anchor, [self](int choice) {
            if (self) self->OnInvitePopupClosed(choice);
          })) {
        OpenFriendInvite(room->room_type == eRAID_ROOM_TYPE::Guild);
      }
      return;
    }
    case eButtonType::InviteCancel: CancelInvite(false); return;
    case eButtonType::Ban: {
      const CS_RaidPlayer* seat = GetRaidPlayerData();
      if (seat == nullptr || seat->player_idx == Me() || !CheckNotReady()) return;
      C2CS_RaidRoomPlayerBan ban;
      ban.raid_key = room->raid_key;
      ban.player_idx = seat->player_idx;
      ban.position = seat->position;
      NetworkContent::Instance().SendRaidPacket(ban);
      return;
    }
    case eButtonType::PublicRoom:
      POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("PAGE_RaidRoom_CannotInviteWhenPublic"),
                                    [self](int button, const ValueArray&) {
                                      if (!self || button != 1 || !self->mPageRoom) return;
                                      // The routine runs on the seat, frame by frame.
                                      self->StartTask(PAGE_RaidRoom::ChangeRoom(self->mPageRoom, eRAID_ROOM_TYPE::Private,
                                                                                [self] {
                                                                                  if (self) self->OnButtonClicked();
                                                                                }),
                                                      "ChangeRoom");
                                    });
      return;
    default: return;
  }
}

void UIRaidRoomUser::OnInvitePopupClosed(int choice) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  if (choice == 0) OpenFriendInvite(room->room_type == eRAID_ROOM_TYPE::Guild);
}

void UIRaidRoomUser::OpenFriendInvite(bool guild) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr || !CheckNotReady()) return;
  std::vector<int64_t> others;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx != Me()) others.push_back(seat.player_idx);
  }
  using M = eFRIEND_INVITE_MATCH_TYPE;
  const auto flags = [](std::initializer_list<M> parts) {
    int32_t value = 0;
    for (M part : parts) value |= static_cast<int32_t>(part);
    return static_cast<M>(value);
  };
  const M raid_any = flags({M::Raid, M::IgnoreInBattle});
  const M raid_guild = flags({M::Raid, M::IgnoreInBattle, M::OnlyGuild});
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_FriendInvite::OpenPopup(std::move(others), guild ? raid_guild : raid_any, guild ? M::None : raid_guild, room->raid_idn,
                                room->req_level, [self](int button, const ValueArray& values) {
                                  if (!self || button != 1 || values.size() < 2) return;
                                  const auto* player = values[0].As<CS_OnlinePlayerCardData>();
                                  const auto* from = values[1].As<eFRIEND_INVITE_FROM_TYPE>();
                                  if (player != nullptr && from != nullptr) self->SendInvite(*player, *from);
                                });
}

void UIRaidRoomUser::SendInvite(const CS_OnlinePlayerCardData& player, eFRIEND_INVITE_FROM_TYPE from) {
  P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx == player.player_idx) {
      PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_AlraedyInvitedOrJoinedAlarm", player.nickname));
      return;
    }
    if (seat.position == mPosition) {
      PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidLobby_StateAlarm_AlreadyJoinedPosition"));
      return;
    }
  }
  PlayerUiPort::Get().LockInput();
  CS_RaidPlayer member;
  static_cast<CS_CardBaseShortData&>(member) = static_cast<const CS_CardBaseShortData&>(player);
  member.player_idx = player.player_idx;
  member.position = static_cast<uint8_t>(mPosition);
  member.user_nickname = player.nickname;
  member.user_state = eRAID_USER_STATE::WaitingAccept;
  member.is_ready = false;
  room->raid_player_list.push_back(member);
  mPageRoom->UpdateInfoText();
  Setup(&room->raid_player_list.back());
  C2CS_RaidRoomFriendInvite content;
  content.raid_key = room->raid_key;
  content.player_idx = player.player_idx;
  content.position = static_cast<uint8_t>(mPosition);
  content.invite_nickname = player.nickname;
  content.invite_card_idn = player.card_idn;
  NetworkContent::Instance().SendRaidPacket(content);
  C2G_RaidRoomFriendInvite request;
  request.raid_idn = room->raid_idn;
  request.raid_key = room->raid_key;
  request.player_idx = player.player_idx;
  request.position = static_cast<uint8_t>(mPosition);
  request.invite_type = from;
  request.content_server_id = room->content_server_id;
  engine::Ref<UIRaidRoomUser> self(this);
  const std::string nickname = player.nickname;
  if (!PlayerNetwork::Send<C2G_RaidRoomFriendInvite, G2C_RaidRoomFriendInviteAck>(
          request, [self, nickname](const G2C_RaidRoomFriendInviteAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            if (!self) return;
            if (ack.cannot_invite) {
              PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_CannotInviteRequestAlarm", nickname));
              self->CancelInvite(true);
              return;
            }
            PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_SendInviteAlarm", nickname));
          })) {
    PlayerUiPort::Get().UnlockInput();
  }
}

void UIRaidRoomUser::CancelInvite(bool silent) {
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  if (seat == nullptr) return;
  const int64_t player_idx = seat->player_idx;
  const int position = seat->position;
  if (silent) {
    SendInviteCancel(player_idx, position, true);
    return;
  }
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("PAGE_RaidRoom_InviteCancelConfirm", seat->user_nickname),
                           {PopupMessageButton(0, "POPUP_Cancel", true), PopupMessageButton(1, "POPUP_OK", true)},
                           [self, player_idx, position](int button, const ValueArray&) {
                             if (self && button == 1) self->SendInviteCancel(player_idx, position, false);
                           });
}

void UIRaidRoomUser::SendInviteCancel(int64_t player_idx, int position, bool silent) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  std::string nickname;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx == player_idx) nickname = seat.user_nickname;
  }
  C2CS_RaidRoomFriendInviteCancel request;
  request.raid_key = room->raid_key;
  request.player_idx = player_idx;
  request.position = static_cast<uint8_t>(position);
  request.is_silent = silent;
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIRaidRoomUser> self(this);
  if (!NetworkContent::Instance().SendRaidPacket<C2CS_RaidRoomFriendInviteCancel, CS2C_RaidRoomFriendInviteCancelAck>(
          request, [self, player_idx, nickname](const CS2C_RaidRoomFriendInviteCancelAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            if (!self || !self->mPageRoom || self->mPageRoom->RoomData() == nullptr) return;
            if (!ack.is_success) {
              PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_InviteCancelFailedAlarm"));
              return;
            }
            if (!ack.is_silent) {
              PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_InviteCancelSuccessAlarm", nickname));
            }
            auto& list = self->mPageRoom->RoomData()->raid_player_list;
            std::erase_if(list, [player_idx](const CS_RaidPlayer& s) { return s.player_idx == player_idx; });
            self->mPageRoom->UpdateInfoText();
            self->SetEmpty();
          })) {
    PlayerUiPort::Get().UnlockInput();
  }
}

void UIRaidRoomUser::PlayNetDisconnet(float seconds) {
  mNetDisconnetedPlay = true;
  mNetDisconnectedTimeout = seconds;
  mNetDisconnectedTimeoutCurr = seconds;
  m_NetDisconnetedTimeoutRoot->set_alpha(1.0f);
  m_NetDisconnectTimeoutProgress->set_value(1.0f);
}

void UIRaidRoomUser::OnChatMessage(const CS_Chatting& message) {
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  if (seat == nullptr || seat->user_nickname != message.sender) return;
  m_TalkBalloon->set_alpha(1.0f);
  m_TalkText->set_text(message.message_txt);
  m_TalkTween->Play(kTalkAnim);
}

void UIRaidRoomUser::StartAutoBanPrograss(float seconds) {
  if (mAutoBanning) return;
  mAutoBanning = true;
  m_AutoBanBackground->set_alpha(0.6f);
  mAutoBanCurrentTime = 0.0f;
  mAutoBanMaxTime = seconds;
  m_AutoBanProgress->set_value(1.0f);
}

void UIRaidRoomUser::StopAutoBanProgress() {
  mAutoBanning = false;
  m_AutoBanBackground->set_alpha(0.0f);
}

void UIRaidRoomUser::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (mNetDisconnetedPlay && mNetDisconnectedTimeout > 0.0f && mNetDisconnectedTimeoutCurr > 0.0f) {
    mNetDisconnectedTimeoutCurr -= dt;
    m_NetDisconnectTimeoutProgress->set_value(std::max(0.0f, mNetDisconnectedTimeoutCurr / mNetDisconnectedTimeout));
    if (mNetDisconnectedTimeoutCurr <= 0.0f) {
      mNetDisconnetedPlay = false;
      m_NetDisconnetedTimeoutRoot->set_alpha(0.0f);
    }
  }
  if (mAutoBanning && mAutoBanCurrentTime <= mAutoBanMaxTime && mAutoBanMaxTime > 0.0f) {
    const CS_RaidPlayer* seat = GetRaidPlayerData();
    if (seat != nullptr && (seat->user_state == eRAID_USER_STATE::Join || seat->user_state == eRAID_USER_STATE::Leader)) {
      mAutoBanCurrentTime += dt;
      const float t = std::min(1.0f, mAutoBanCurrentTime / mAutoBanMaxTime);
      // Yellow to red as the deadline nears.
      m_AutoBanProgressThumb->set_color(engine::Color(1.0f, 1.0f - t, 0.0f, 1.0f));
      m_AutoBanProgress->set_value(1.0f - t);
    }
  }
}

void UIRaidRoomUser::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard) prefabs->ReleaseUI(mCard.get());
  mCard = nullptr;
  mPageRoom = nullptr;
}
