/*
 * Runs one seat of the raid room: it draws the player, card, state icons and button, and turns
 * clicks into card changes, invitations, bans and hired supporters. The seat keeps only a player
 * index and looks its data up in the page's room list each time, so Init has to hand it the page
 * first. Setup and SetEmpty redraw it, and UpdateButton records the button type that
 * OnButtonClicked acts on. Awaited requests lock input until the answer, and their callbacks hold
 * a Ref they test, because the seat may be gone by then. Update runs the two countdowns.
 */
#include "screens/raid/UIRaidRoomUser.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <utility>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfo.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/RaidInfoManager.h"
#include "engine/time/Time.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerProfileData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/POPUP_KeyCardSet.h"
#include "screens/cards/POPUP_QuickSelection.h"
#include "screens/cards/UICardListItem.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/raid/PAGE_RaidRoom.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/POPUP_FriendInvite.h"
#include "ui/POPUP_Message.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

using Preset = UIColor::eCOLOR_PRE_SET;

int64_t Me() {
  return PlayerData::Instance().AccountPlayerIdx();
}

// An unknown raid gives None, so callers can pass the result on without a null check of their own.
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

// The chat offers invitation lines: its settings for them exist and are shown under the filter.
bool InviteChatShown() {
  // Without a chat component the answer is no, which keeps the chat invitation icon hidden.
  const ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
  const CS_ChattingMessageTypeInfo* info =
      chat != nullptr ? chat->GetMessageTypeInfo(eCHATTING_MESSAGE_TYPE::Invite) : nullptr;
  return info != nullptr && info->IsShow(eChattingMessageTypeShowFlag::Filter);
}

// Tests one bit of a combined value: flags 5 (binary 101) with flag 4 (100) leaves 4, so the
// option is on; with flag 2 (010) it leaves 0.
bool HasOption(eRAID_ROOM_OPTION_FLAG flags, eRAID_ROOM_OPTION_FLAG flag) {
  return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) != 0;
}

// The local player's own seat is ready: nothing may be changed from it.
bool OwnReady(const P_RaidRoomEnterData* room) {
  // A missing room counts as not ready, so a caller that needs the room has to test for it
  // separately, as OnKeyCardChangeClicked does.
  if (room == nullptr) return false;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx == Me() && seat.is_ready) return true;
  }
  return false;
}

// The short form the raid server keeps of a seat's card.
CS_CardBaseShortData ShortOf(const CS_CardData& card) {
  CS_CardBaseShortData shown;
  shown.card_idn = card.card_idn;
  shown.level = card.level;
  shown.enchant = card.enchant;
  shown.enchantplus = card.enchantplus;
  shown.fighting_power = card.fighting_power;
  // Only a complete set counts; otherwise the card is sent with set 0.
  const EquipmentSetInfo* set =
      EquipmentSetInfoManager::Instance().FindFullSet(card.equipment_list);
  shown.equipment_set_idn = set != nullptr ? set->IDN : 0;
  return shown;
}

// Returns 0 for a card the player does not own. ShouldSendCardChange relies on this: a stored
// level of 0 can't count as "levelled meanwhile".
int32_t OwnedLevel(int32_t card_idn) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(card_idn);
  return card != nullptr ? card->level : 0;
}

}  // namespace

// A leader who is still joining or has lost the connection remains the leader here, so the seat
// keeps its owner icon through those states.
bool UIRaidRoomUser::IsLeaderState(eRAID_USER_STATE state) {
  return state == eRAID_USER_STATE::Leader || state == eRAID_USER_STATE::LeaderJoinPending ||
         state == eRAID_USER_STATE::LeaderDisconnected;
}

// Decides the button from its arguments alone, touching no widget. Empty seats offer something
// only to the leader, and the room type picks which. For taken seats the later assignments win
// over the earlier ones, so their order is part of the rule.
UIRaidRoomUser::eButtonType UIRaidRoomUser::ButtonTypeOf(const CS_RaidPlayer* seat, int64_t me,
                                                         bool leading, eRAID_ROOM_TYPE room_type) {
  if (seat == nullptr) {
    if (!leading) return eButtonType::None;
    return room_type == eRAID_ROOM_TYPE::Public ? eButtonType::PublicRoom : eButtonType::Invite;
  }
  eButtonType type = eButtonType::None;
  if (seat->player_idx != me && leading) {
    type = seat->user_state == eRAID_USER_STATE::WaitingAccept ? eButtonType::InviteCancel
                                                               : eButtonType::None;
  } else if (seat->player_idx == me) {
    type = eButtonType::ChangeCard;
  }
  // Ready replaces the card or cancel button, and the leader's ban on a mercenary replaces even
  // that. A ready AIJoin seat seen by the leader goes None, Ready, Ban; seen by another member it
  // stops at Ready.
  if (seat->is_ready) type = eButtonType::Ready;
  if (leading && seat->user_state == eRAID_USER_STATE::AIJoin) type = eButtonType::Ban;
  return type;
}

// Can be called again on the same seat: the card widget is fetched once and kept until UnInit,
// while everything else is reset. The page must be stored before Setup runs, because the lookups
// inside it go through mPageRoom.
void UIRaidRoomUser::Init(PAGE_RaidRoom& page, int position, const CS_RaidPlayer* member) {
  mPageRoom = &page;
  mPosition = position;
  if (!mCard) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCard = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_CardParent.get());
      if (mCard) {
        mCard->AddWidgetsDepth(15, 50);
        // The card is for display only; with its collider off it takes no taps itself.
        if (mCard->m_Collider) mCard->m_Collider->set_enabled(false);
      }
    }
  }
  m_TalkBalloon->set_alpha(0.0f);
  m_NetDisconnetedTimeoutRoot->set_alpha(0.0f);
  m_SeasonBadgeIcon->SetAlpha(0.0f);
  Setup(member);
  StopAutoBanProgress();
}

// Finds the seat's entry by player index on every call. The pointer leads into the page's vector,
// so it must not be kept across anything that adds or removes members, or across a popup or a
// request. Callbacks copy the values they need or look the seat up again.
const CS_RaidPlayer* UIRaidRoomUser::GetRaidPlayerData() const {
  if (!mHasPlayer || !mPageRoom) return nullptr;
  const P_RaidRoomEnterData* room = mPageRoom->RoomData();
  if (room == nullptr) return nullptr;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx == mPlayerIdx) return &seat;
  }
  return nullptr;
}

// Goes by the room list, not by mHasPlayer alone: a seat whose player has left the list counts as
// empty even before it is redrawn.
bool UIRaidRoomUser::IsEmpty() const {
  return GetRaidPlayerData() == nullptr;
}

bool UIRaidRoomUser::IsAI() const {
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  return seat != nullptr && (seat->user_state == eRAID_USER_STATE::AIJoin ||
                             seat->user_state == eRAID_USER_STATE::GuideAIJoin);
}

// Takes over a member or, with null, empties the seat. The member has to be in the page's room
// list already, since the three updates below don't read the argument but search the list for its
// index.
void UIRaidRoomUser::Setup(const CS_RaidPlayer* member) {
  if (member == nullptr) {
    SetEmpty();
    return;
  }
  mHasPlayer = true;
  mPlayerIdx = member->player_idx;
  m_UserName->set_text(member->user_nickname);
  m_UserName->set_color(
      UIColor::GetPresetColor(member->player_idx == Me() ? Preset::GreenGra : Preset::WhiteGra));
  ShowSeasonBadge(member->season_badge_idn);
  UpdateCard();
  UpdateState();
  // Forced, because a new occupant can need the same button type that was recorded for the
  // previous one.
  UpdateButton(true);
}

// Forgets the player before redrawing, so UpdateState takes its empty branch and UpdateButton
// chooses among the empty seat's buttons.
void UIRaidRoomUser::SetEmpty() {
  mHasPlayer = false;
  mPlayerIdx = 0;
  if (mCard) mCard->gameObject().SetActive(false);
  m_CardShadow->set_alpha(0.0f);
  m_CardMask->set_alpha(0.0f);
  m_EmptyCardImage->set_alpha(1.0f);
  m_UserName->set_text(GlobalData::GetLocalizeText("PAGE_RaidRoom_User_Empty"));
  m_UserName->set_color(UIColor::GetPresetColor(Preset::WhiteGra));
  m_SeasonBadgeIcon->SetAlpha(0.0f);
  UpdateState();
  UpdateButton(true);
}

// Hides the badge first, so both early returns, for profiles that are unavailable and for a badge
// without an icon, leave none from an earlier occupant. The name must be set beforehand, as its
// printed width gives the position.
void UIRaidRoomUser::ShowSeasonBadge(int32_t badge_idn) {
  m_SeasonBadgeIcon->SetAlpha(0.0f);
  if (!PlayerProfileData::Instance().ProfileAvailable()) return;
  const std::string icon = PlayerProfileData::GetIconID(badge_idn);
  if (icon.empty()) return;
  m_SeasonBadgeIcon->SetAlpha(1.0f);
  m_SeasonBadgeIcon->SetupBadgeNickname(icon);
  // Left of the printed name, whatever its length.
  const auto corners = m_UserName->localCorners();
  // The middle of the label's box, from two opposite corners, so the result doesn't depend on the
  // label's pivot.
  const float centre = (corners[0].x + corners[2].x) * 0.5f;
  const float badge = m_SeasonBadgeIcon->IconSprite() != nullptr
                          ? m_SeasonBadgeIcon->IconSprite()->localSize().x
                          : 0.0f;
  // Half the text, half the badge and a gap of 5 to the left of the centre. With centre 0, a
  // printed width of 100 and a badge 30 wide, x is 0 - 50 - 15 - 5 = -70.
  const float x = centre - m_UserName->printedSize().x * 0.5f - badge * 0.5f - 5.0f;
  m_SeasonBadgeIcon->transform().set_localPosition(engine::Vector3(x, 0.0f, 0.0f));
}

// Redraws the state marks from the room list. The timeout display is cleared first and comes back
// only in the two disconnected states. An empty seat loses all its icons and returns early.
void UIRaidRoomUser::UpdateState() {
  m_NetDisconnetedTimeoutRoot->set_alpha(0.0f);
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  if (seat == nullptr) {
    m_WaitingAnim->StopAll();
    m_WaitingIcons->SetActive(false);
    for (UISprite* icon : {m_IconLeader.get(), m_IconProfile.get(), m_IconKeyCardChange.get(),
                           m_IconBan.get(), m_IconInviteChat.get()}) {
      icon->gameObject().SetActive(false);
    }
    m_IconTable->Reposition();
    return;
  }
  // Off by default, so the states that don't turn it on below can't keep it from an earlier state.
  m_IconProfile->gameObject().SetActive(false);
  switch (seat->user_state) {
    case eRAID_USER_STATE::Leader:
    case eRAID_USER_STATE::Join:
    case eRAID_USER_STATE::AIJoin:
    case eRAID_USER_STATE::GuideAIJoin:
      m_WaitingAnim->StopAll();
      m_WaitingIcons->SetActive(false);
      // Hired supporters sit under negative indices, so only seats with a positive index get a
      // profile to open.
      m_IconProfile->gameObject().SetActive(PlayerProfileData::Instance().ProfileAvailable() &&
                                            seat->player_idx > 0);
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
      // Forgets the recorded type along with hiding the button. An unforced UpdateButton after the
      // reconnection then sees a change and draws the button again.
      mCurrBtnType = eButtonType::None;
      m_NetDisconnetedTimeoutRoot->set_alpha(1.0f);
      break;
    default:
      break;
  }
  const bool own = seat->player_idx == Me();
  const bool leading = PlayerRaidData::Instance().IsLeader();
  m_IconInviteChat->gameObject().SetActive(own && leading && InviteChatShown());
  const bool leader = IsLeaderState(seat->user_state);
  // One sprite serves two meanings, the room's owner and a hired mercenary, so the name is set
  // again each time it is shown.
  m_IconLeader->gameObject().SetActive(leader || seat->user_state == eRAID_USER_STATE::AIJoin);
  if (leader) m_IconLeader->set_spriteName("icon_owner");
  if (seat->user_state == eRAID_USER_STATE::AIJoin) m_IconLeader->set_spriteName("icon_mercenary");
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  const eRAID_CONTENT_TYPE type =
      room != nullptr ? ContentOf(room->raid_idn) : eRAID_CONTENT_TYPE::None;
  m_IconKeyCardChange->gameObject().SetActive(
      own && room != nullptr &&
      RaidInfoManager::Instance().FindRaidInfo(room->raid_idn) != nullptr &&
      PlayerRaidData::Instance().IsKeyCardChangeEnable(type));
  // The ban icon is for the leader, on other players' seats, in InstanceBoss raids that allow it.
  // It is separate from the Ban button, which ButtonTypeOf gives to AIJoin seats.
  m_IconBan->gameObject().SetActive(
      !own && type == eRAID_CONTENT_TYPE::InstanceBoss && leading &&
      PlayerRaidData::Instance().GetAllowBan(eRAID_CONTENT_TYPE::InstanceBoss));
  // Runs after the icons have been switched, because the layout depends on which of them are
  // active.
  m_IconTable->Reposition();
}

// Shows the card, its shadow and its mask together, or the empty picture instead. A taken seat
// whose card_idn is 0 still shows the empty picture.
void UIRaidRoomUser::UpdateCard() {
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  const bool shown = seat != nullptr && seat->card_idn != 0 && mCard;
  if (mCard) mCard->gameObject().SetActive(shown);
  // The short form also carries the equipment set the card completes.
  if (shown) mCard->Setup(static_cast<const CS_CardBaseShortData&>(*seat));
  m_CardShadow->set_alpha(shown ? 1.0f : 0.0f);
  m_CardMask->set_alpha(shown ? 1.0f : 0.0f);
  m_EmptyCardImage->set_alpha(shown ? 0.0f : 1.0f);
}

// Redraws the button only when its type changes, unless forced. Force is needed where the type
// stays the same but the occupant may not. Without a room the old drawing is left as it is.
void UIRaidRoomUser::UpdateButton(bool force) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  const eButtonType type = ButtonTypeOf(GetRaidPlayerData(), Me(),
                                        PlayerRaidData::Instance().IsLeader(), room->room_type);
  if (type == mCurrBtnType && !force) return;
  // Recorded before the early returns below, and OnButtonClicked acts on this value, not on what
  // is visible. A seat can therefore hold Invite while no button is drawn.
  mCurrBtnType = type;
  // Both forms are hidden first, so a return from any branch below leaves neither of them from the
  // previous type.
  m_QuickInvitationRoot->gameObject().SetActive(false);
  m_BtnRoot->gameObject().SetActive(false);
  if (type == eButtonType::None) return;
  const bool guild = room->room_type == eRAID_ROOM_TYPE::Guild;
  int look = 0;
  std::string text;
  Preset colour = Preset::WhiteGra;
  switch (type) {
    case eButtonType::ChangeCard:
      text = "PAGE_RaidRoom_Btn_SelectCard";
      break;
    case eButtonType::Invite:
      if (!SupportEnabled(*room)) return;
      look = 1;
      text = guild ? "PAGE_RaidRoom_Btn_GuildInvite" : "PAGE_RaidRoom_Btn_FriendInvite";
      break;
    case eButtonType::InviteCancel:
      look = 1;
      text = "PAGE_RaidRoom_Btn_CancelInvite";
      break;
    // The only drawn type without a text; the empty key becomes an empty label below and is not
    // looked up.
    case eButtonType::Ready:
      look = 2;
      break;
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
    default:
      return;
  }
  // The page may ask for the two-button form. It takes the place of the single button, which stays
  // hidden.
  if ((type == eButtonType::Invite || type == eButtonType::PublicRoom) &&
      mPageRoom->UseQuickInvitationUI()) {
    ShowQuickInvitation(*room, type == eButtonType::PublicRoom);
    return;
  }
  m_BtnRoot->gameObject().SetActive(true);
  m_BtnSprite->set_activeIndex(look);
  m_BtnText->set_text(text.empty() ? std::string() : GlobalData::GetLocalizeText(text));
  m_BtnText->set_color(UIColor::GetPresetColor(colour));
}

void UIRaidRoomUser::ShowQuickInvitation(const P_RaidRoomEnterData& room, bool disabled) {
  m_QuickInvitationRoot->gameObject().SetActive(true);
  // In a public room the buttons only look disabled; a click still reaches OnQuickInvitation,
  // which offers to make the room private.
  m_QuickInvitationDisable->SetDisable(disabled);
  m_QuickInvitatioinBtnInvite->set_text(GlobalData::GetLocalizeText(
      room.room_type == eRAID_ROOM_TYPE::Guild ? "PAGE_RaidRoom_GuildInvite"
                                               : "PAGE_RaidRoom_InviteBtn"));
  // Guild support goes before mercenaries, the same order OnInvitePopupClosed uses, so the label
  // names the list that will open.
  m_QuickInvitatioinBtnMercenary->set_text(GlobalData::GetLocalizeText(
      PlayerGuildData::Instance().IsEnableGuildSupprot(ContentOf(room.raid_idn))
          ? "PAGE_RaidRoom_GuildSupportInvite"
          : "PAGE_RaidRoom_InviteMercenary"));
}

// True means the player may go on. It is false with a toast when the own seat is ready, and false
// without one when there is no room, so callers simply return.
bool UIRaidRoomUser::CheckNotReady() const {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return false;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx == Me() && seat.is_ready) {
      PlayerUiPort::Get().ShowToast(
          GlobalData::GetLocalizeText("PAGE_RaidRoom_CannotInviteWhenReady"));
      return false;
    }
  }
  return true;
}

// Acts on the type UpdateButton recorded last. The room and the raid are looked up at click time,
// as either can be missing by then.
void UIRaidRoomUser::OnButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  engine::Ref<UIRaidRoomUser> self(this);
  switch (mCurrBtnType) {
    case eButtonType::Invite: {
      const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(room->raid_idn);
      if (raid == nullptr || !CheckNotReady()) return;
      const engine::Transform* anchor =
          m_InvitePopupPosition ? &m_InvitePopupPosition->transform() : nullptr;
      // A false result means the page shows no choice between friends and supporters, so the
      // friend list opens directly. Otherwise the choice comes back through OnInvitePopupClosed.
      if (!mPageRoom->SetShowGuildInvitationPop(true, raid, anchor, [self](int choice) {
            if (self) self->OnInvitePopupClosed(choice);
          })) {
        OpenFriendInvite(room->room_type == eRAID_ROOM_TYPE::Guild);
      }
      return;
    }
    case eButtonType::ChangeCard:
      OpenCardSelection();
      return;
    case eButtonType::InviteCancel:
      CancelInvite(false);
      return;
    case eButtonType::Ban:
      if (CheckNotReady()) SendBan();
      return;
    case eButtonType::PublicRoom:
      POPUP_Message::OpenNoYesPopup(
          GlobalData::GetLocalizeText("PAGE_RaidRoom_CannotInviteWhenPublic"),
          [self](int button, const ValueArray&) {
            // Only button 1 goes on. The page is tested again because the room may have been left
            // while the question was open.
            if (!self || button != 1 || !self->mPageRoom) return;
            // The routine runs on the seat, frame by frame.
            self->StartTask(PAGE_RaidRoom::ChangeRoom(self->mPageRoom, eRAID_ROOM_TYPE::Private,
                                                      [self] {
                                                        // Once the room has changed, the click is run again
                                                        // and follows the button type the seat has by then.
                                                        if (self) self->OnButtonClicked();
                                                      }),
                            "ChangeRoom");
          });
      return;
    default:
      return;
  }
}

// Looks the seat up at sending time, since a popup may have stood open in between, and refuses the
// player's own seat. The packet is sent without waiting for an answer, and the room list is not
// touched here.
void UIRaidRoomUser::SendBan() {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  if (room == nullptr || seat == nullptr || seat->player_idx == Me()) return;
  C2CS_RaidRoomPlayerBan ban;
  ban.raid_key = room->raid_key;
  ban.player_idx = seat->player_idx;
  ban.position = seat->position;
  NetworkContent::Instance().SendRaidPacket(ban);
}

void UIRaidRoomUser::OnClickPopupProfile() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  if (seat == nullptr || !PlayerProfileData::Instance().ProfileAvailable()) return;
  // A ready player gets no profile popup, and no toast either, unlike with the key card button.
  if (OwnReady(mPageRoom ? mPageRoom->RoomData() : nullptr)) return;
  PlayerProfileData::Instance().OpenPopupProfile(seat->player_idx);
}

void UIRaidRoomUser::OnKeyCardChangeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  // Tested before the seat and raid checks, so that a ready player is told why nothing opens; the
  // checks after it fail silently.
  if (OwnReady(room)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("PAGE_RaidRoom_CannotChangeWhenReady"));
    return;
  }
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(room->raid_idn);
  if (seat == nullptr || seat->player_idx != Me() || raid == nullptr ||
      !PlayerRaidData::Instance().IsKeyCardChangeEnable(raid->ContentType)) {
    return;
  }
  POPUP_KeyCardSet::OpenPopup(nullptr);
}

// Asks first and sends only on button 1. SendBan then finds the seat anew, so a player who left
// during the question is not banned.
void UIRaidRoomUser::OnPlayerBanClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("PAGE_RaidRoom_Ban_Popup"),
                                [self](int button, const ValueArray&) {
                                  if (self && button == 1) self->SendBan();
                                });
}

// ---- the seat's card

std::vector<CardPairDataInfo> UIRaidRoomUser::CardCandidates(int32_t required_level) {
  std::vector<CardPairDataInfo> cards =
      PlayerCardData::Instance().CreatePairData(false, false, false);
  // Pairs without a card must go before the sort, because the sort key reads through m_Card. With
  // a required level of 99 a level 10 card drops out; with 0 the level excludes no card of level 0
  // or higher.
  std::erase_if(cards, [required_level](const CardPairDataInfo& pair) {
    return !pair.m_Card || pair.m_Card->level < required_level;
  });
  // Strongest first: fighting power, then grade, level and card_idn break ties in turn. Of two
  // cards with power 900, one of grade 4 comes before one of grade 3, whatever their levels.
  const auto key = [](const CardPairDataInfo& pair) {
    return std::make_tuple(pair.m_Card->fighting_power,
                           pair.m_Info != nullptr ? pair.m_Info->Grade : 0, pair.m_Card->level,
                           pair.m_Card->card_idn);
  };
  std::stable_sort(
      cards.begin(), cards.end(),
      [&](const CardPairDataInfo& a, const CardPairDataInfo& b) { return key(a) > key(b); });
  return cards;
}

bool UIRaidRoomUser::ShouldSendCardChange(int answer, int32_t chosen_idn, int32_t seat_idn,
                                          int32_t stored_level, int32_t current_level, bool owned) {
  // The same card again matters only when it was levelled meanwhile.
  const bool same_levelled =
      chosen_idn == seat_idn && stored_level > 0 && current_level != stored_level;
  // Selecting sends another card only if it is owned.
  if (answer == static_cast<int>(POPUP_CardDetail::eCLOSE_TYPE::Selected)) {
    return (chosen_idn != seat_idn && owned) || same_levelled;
  }
  // Closing the detail without selecting keeps the seat's card, but a level gained there must
  // still reach the raid server.
  if (answer == static_cast<int>(POPUP_CardDetail::eCLOSE_TYPE::None)) return same_levelled;
  return false;
}

void UIRaidRoomUser::OpenCardSelection() {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  // The room's level matters only while its card rule is on; otherwise 0 lets the whole collection
  // through.
  const int32_t required =
      HasOption(room->room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ? room->req_level : 0;
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_QuickSelection::OpenPopupMiddle(
      false, GlobalData::GetLocalizeText("PAGE_RaidRoom_CardSelectionTitle"), "", "",
      CardCandidates(required), POPUP_QuickSelection::eShowTabButtonType::ALLGrade,
      [self](POPUP_QuickSelection& picker, UICardQuickSelectionItem& item) {
        if (!self) return;
        self->mQuickSelectionPopup = &picker;
        self->mSelected_card_idn = item.CardIDN();
        // Remembered before the detail popup opens, as the card can be levelled in there.
        // OnCardDetailClosed compares the level after closing with this one.
        self->mSelected_card_level = OwnedLevel(item.CardIDN());
        self->OpenCardDetail(item.CardIDN());
      },
      [self](UICardQuickSelectionItem& item) {
        // The seat is looked up for each item, so the mark follows the current card even when the
        // list is refreshed after a change.
        const CS_RaidPlayer* seat = self ? self->GetRaidPlayerData() : nullptr;
        const bool current = seat != nullptr && item.CardIDN() == seat->card_idn;
        item.SetTag(current, GlobalData::GetLocalizeText("PAGE_RaidRoom_CardMark"), "6E4620");
        if (current) item.SetTagkImg("img_tag_gold");
      },
      [self](int, const ValueArray&) {
        // The picker is closing, so OnCardDetailClosed must not refresh or close it afterwards.
        if (self) self->mQuickSelectionPopup = nullptr;
      });
}

void UIRaidRoomUser::OpenCardDetail(int32_t card_idn) {
  POPUP_CardDetail::Options options;
  options.card_idn = card_idn;
  options.mode = eBattleMode::Raid;
  options.force_deck = POPUP_CardDetail::eFORCE_DECK_STATE::None;
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_CardDetail::OpenPopup(std::move(options), [self](int answer, const ValueArray& params) {
    if (self) self->OnCardDetailClosed(answer, params);
  });
}

// Finishes a card choice: refreshes the list under the detail, sends a change if one is needed,
// and closes the list only after a selection. After any other close the list stays open for
// another pick.
void UIRaidRoomUser::OnCardDetailClosed(int answer, const ValueArray& params) {
  POPUP_QuickSelection* picker = mQuickSelectionPopup.get();
  if (picker != nullptr) picker->Refresh(false);
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  const int32_t seat_idn = seat != nullptr ? seat->card_idn : 0;
  int32_t chosen = mSelected_card_idn;
  // The popup may report another card than the one it was opened with; the remembered one is used
  // when it reports none.
  if (!params.empty()) {
    if (const auto* idn = params[0].As<int32_t>()) chosen = *idn;
  }
  const bool owned = PlayerCardData::Instance().IsExistCard(chosen);
  if (ShouldSendCardChange(answer, chosen, seat_idn, mSelected_card_level, OwnedLevel(chosen),
                           owned))
    SendCardChange(chosen);
  if (answer == static_cast<int>(POPUP_CardDetail::eCLOSE_TYPE::Selected) && picker != nullptr) {
    // The picker is closed by code here, so its own closing sound is turned off first.
    picker->set_DefaultPlaySoundWhenClosed(false);
    picker->Close();
  }
  mQuickSelectionPopup = nullptr;
  // Shows levels gained in the popup at once, whether or not a change was sent.
  RefreshCard();
}

// Asks the raid server to put an owned card on the seat. The seat changes when the answer comes,
// with the card_idn the answer names and not simply the one requested.
void UIRaidRoomUser::SendCardChange(int32_t card_idn) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(card_idn);
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  if (card == nullptr || seat == nullptr) return;
  C2CS_RaidRoomCardChange request;
  request.raid_key = PlayerRaidData::Instance().RaidKey();
  request.player_idx = seat->player_idx;
  request.changed_card = ShortOf(*card);
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIRaidRoomUser> self(this);
  if (!NetworkContent::Instance()
           .SendRaidAwaited<C2CS_RaidRoomCardChange, CS2C_RaidRoomCardChangeAck>(
               request, [self](const CS2C_RaidRoomCardChangeAck& ack) {
                 // Unlocked before the seat is tested; otherwise a seat destroyed while waiting
                 // would leave the input locked.
                 PlayerUiPort::Get().UnlockInput();
                 if (self) self->ApplyOwnedCard(ack.changed_card_idn);
               })) {
    // A request that could not be sent gets no answer to unlock the input, so it is done here.
    PlayerUiPort::Get().UnlockInput();
  }
}

// Copies an owned card into the raid data and into the seat's entry of the room list, then
// redraws. The list has to be written before UpdateCard, which reads the card from there.
void UIRaidRoomUser::ApplyOwnedCard(int32_t card_idn) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(card_idn);
  P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  // Only the local player's own seat carries a card of the card model.
  if (card == nullptr || room == nullptr || !mHasPlayer || mPlayerIdx != Me()) return;
  PlayerRaidData::Instance().SetRaidCard(*card);
  const CS_CardBaseShortData shown = ShortOf(*PlayerRaidData::Instance().RaidCard());
  for (CS_RaidPlayer& member : room->raid_player_list) {
    // Assigns only the card part of the member; its index, position, nickname, state and ready
    // flag stay as they are.
    if (member.player_idx == mPlayerIdx) static_cast<CS_CardBaseShortData&>(member) = shown;
  }
  UpdateCard();
}

// Applies the seat's own card again from the collection, which brings the seat's level and
// fighting power up to date. For other players' seats ApplyOwnedCard returns without a change.
void UIRaidRoomUser::RefreshCard() {
  if (const CS_RaidPlayer* seat = GetRaidPlayerData()) ApplyOwnedCard(seat->card_idn);
}

// Choice 0 leads to the friend list, which does its own ready check; any other value leads to a
// supporter. Guild support is tried before mercenaries, and if neither is enabled nothing opens.
void UIRaidRoomUser::OnInvitePopupClosed(int choice) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  if (choice == 0) {
    OpenFriendInvite(room->room_type == eRAID_ROOM_TYPE::Guild);
    return;
  }
  if (!CheckNotReady()) return;
  const RaidInfo* raid = RaidInfoManager::Instance().FindRaidInfo(room->raid_idn);
  if (raid == nullptr) return;
  if (PlayerGuildData::Instance().IsEnableGuildSupprot(raid->ContentType)) {
    RequestGuildSupporterList();
  } else if (PlayerRaidData::Instance().IsMercenaryEnabled(raid->ContentType, room->raid_idn)) {
    RequestMercenaryList(false);
  }
}

void UIRaidRoomUser::OnInviteFriendClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OnQuickInvitation(0);
}

void UIRaidRoomUser::OnInviteSupportClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OnQuickInvitation(1);
}

// The two quick buttons share this path, with 0 for friends and 1 for a supporter. In a public
// room the player is first asked to make it private, and the choice is carried through the
// question and the room change.
void UIRaidRoomUser::OnQuickInvitation(int choice) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  if (room->room_type != eRAID_ROOM_TYPE::Public) {
    OnInvitePopupClosed(choice);
    return;
  }
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText("PAGE_RaidRoom_CannotInviteWhenPublic"),
      [self, choice](int button, const ValueArray&) {
        if (!self || button != 1 || !self->mPageRoom) return;
        self->StartTask(PAGE_RaidRoom::ChangeRoom(self->mPageRoom, eRAID_ROOM_TYPE::Private,
                                                  [self, choice] {
                                                    if (self) self->OnInvitePopupClosed(choice);
                                                  }),
                        "ChangeRoom");
      });
}

// ---- hiring a supporter

int64_t UIRaidRoomUser::SupporterAccountOf(int64_t member_idx, int position) {
  // Undoes the index given to a hired seat, -(10 * account) - position. Account 45 at position 3
  // sits as -453; here -(-453 + 3) / 10 = 450 / 10 = 45. The position must be the one the index
  // was built with.
  return -(member_idx + position) / 10;
}

namespace {

// The room state of a hire answer as its toast; empty when the seat is still available.
std::string RoomStateAlarm(eRAID_ROOM_STATE_TYPE state) {
  // The text key is built from the state's name, so a state other than Available needs its own
  // string under this prefix.
  if (state == eRAID_ROOM_STATE_TYPE::Available) return {};
  return GlobalData::GetLocalizeText("PAGE_RaidLobby_StateAlarm_" + ToName(state));
}

// Seats with an invitation still waiting count too, as SendInvite puts them in the list straight
// away.
bool PositionTaken(const P_RaidRoomEnterData& room, int position) {
  return std::any_of(room.raid_player_list.begin(), room.raid_player_list.end(),
                     [position](const CS_RaidPlayer& seat) { return seat.position == position; });
}

}  // namespace

void UIRaidRoomUser::RequestGuildSupporterList() {
  C2G_GuildSupporterListGet request;
  // Reads and clears the flag in one step: a refusal as SupportInvalid forces one fresh list, and
  // later requests are ordinary again.
  request.is_forced = std::exchange(mGuildSupportRefresh, false);
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIRaidRoomUser> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_GuildSupporterListGet, G2C_GuildSupporterListGetAck>(
          request, [self](const G2C_GuildSupporterListGetAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            // Reported even if the seat is gone, since the error display needs nothing from it.
            if (ack.result != eGuildResult::Success) {
              PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
              return;
            }
            if (self) self->OpenGuildSupporterList();
          })) {
    PlayerUiPort::Get().UnlockInput();
  }
}

// Offers the supporters that are not seated yet, together with the gold the seated ones already
// cost. An empty list ends in a toast instead of an empty popup.
void UIRaidRoomUser::OpenGuildSupporterList() {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  const auto& listed = PlayerGuildData::Instance().GuildSupporterCardList;
  if (!listed || listed->empty()) {
    PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_GuildSupportEmpty"));
    return;
  }
  // The supporters already seated stay out of the list, and their gold counts as spent.
  struct Key {
    int64_t account;
    int32_t card_idn;
    int32_t supporter_idn;
  };
  std::vector<Key> keys;
  int64_t gold = 0;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    // Real players have indices of 0 and above; hired supporters are the negative ones.
    if (seat.player_idx >= 0) continue;
    // The last argument asks for a guild supporter; OpenMercenaryList passes false for
    // mercenaries.
    const CurrentSupportContainer* hired =
        mPageRoom->GetSupporterCard(seat.player_idx, seat.card_idn, true);
    const auto* card =
        hired != nullptr && hired->guild_support_card ? &*hired->guild_support_card : nullptr;
    // The seat is listed even when its hire record isn't found: the account and card come from the
    // seat itself, and only the supporter_idn falls back to 0.
    keys.push_back({SupporterAccountOf(seat.player_idx, seat.position), seat.card_idn,
                    card != nullptr ? card->supporter_idn : 0});
    if (card != nullptr) {
      gold += PlayerGuildData::Instance().GetGuildSupportGold(
          room->raid_idn, card->fighting_power, card->employ_use_count, card->last_reset_time);
    }
  }
  std::vector<CS_GuildSupportShortCardData> remaining;
  for (const CS_GuildSupportShortCardData& supporter : *listed) {
    // The account must match in either sign, and with it the card or the supporter. Another card
    // of the same account can therefore remain on offer.
    const bool seated = std::any_of(keys.begin(), keys.end(), [&](const Key& key) {
      return (supporter.account_idx == key.account || supporter.account_idx == -key.account) &&
             (supporter.card_idn == key.card_idn || supporter.supporter_idn == key.supporter_idn);
    });
    if (!seated) remaining.push_back(supporter);
  }
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_GuildSupporterInvite::OpenPopupGuildRaidSupport(
      room->raid_idn, std::move(remaining),
      static_cast<int32_t>(std::min<int64_t>(gold, INT32_MAX)),
      [self](int button, const ValueArray& values) {
        // Both values are needed: the account first, then the card. Any other button or a shorter
        // answer hires nobody.
        if (!self || button != 1 || values.size() < 2) return;
        const auto* account = values[0].As<int64_t>();
        const auto* card = values[1].As<int32_t>();
        if (account != nullptr && card != nullptr) self->OnGuildSupporterChosen(*account, *card);
      });
}

void UIRaidRoomUser::OnGuildSupporterChosen(int64_t account, int32_t card_idn) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  // The seat may have been filled while the list was open, so the position is checked once more
  // before hiring.
  if (PositionTaken(*room, mPosition)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("PAGE_RaidLobby_StateAlarm_AlreadyJoinedPosition"));
    return;
  }
  // Kept on the seat so the answer can find the chosen supporter in the list again.
  mCurrentSupporterAccount = account;
  mCurrentSupporterCardIDN = card_idn;
  C2G_GuildSupporterEmploy request;
  request.content_server_id = room->content_server_id;
  request.raid_idn = room->raid_idn;
  request.raid_key = room->raid_key;
  request.account_idx = account;
  request.card_idn = card_idn;
  request.position = static_cast<uint8_t>(mPosition);
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIRaidRoomUser> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_GuildSupporterEmploy, G2C_GuildSupporterEmployAck>(
          request, [self](const G2C_GuildSupporterEmployAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            if (!self || !self->mPageRoom) return;
            // Handled apart from the other errors because the local list is out of date; the flag
            // makes the next request a forced one.
            if (ack.result == eGuildResult::SupportInvalid) {
              PlayerUiPort::Get().ShowToast(
                  GlobalData::GetLocalizeText("PAGE_RaidRoom_GuildSupportInvalid"));
              self->mGuildSupportRefresh = true;
              return;
            }
            if (ack.result != eGuildResult::Success) {
              // The guild page would fetch its information again; the room is not that page.
              PlayerGuildData::Instance().ShowError(ack.result, ack.last_user_type);
              return;
            }
            // A successful result isn't enough, as the room itself may have changed; its state has
            // to be Available before the supporter is added.
            if (const std::string alarm = RoomStateAlarm(ack.room_state); !alarm.empty()) {
              PlayerUiPort::Get().ShowToast(alarm);
              return;
            }
            const auto& listed = PlayerGuildData::Instance().GuildSupporterCardList;
            if (!listed) return;
            for (const CS_GuildSupportShortCardData& supporter : *listed) {
              if (supporter.account_idx != self->mCurrentSupporterAccount ||
                  supporter.card_idn != self->mCurrentSupporterCardIDN) {
                continue;
              }
              CS_AttributeGuildSupportCardData card;
              card.card_idn = supporter.card_idn;
              card.level = supporter.level;
              card.enchant = supporter.enchant;
              card.enchantplus = supporter.enchantplus;
              card.fighting_power = supporter.fighting_power;
              card.attribute = eCARD_ATTRIBUTE_FLAG{};
              // Packs account and position into one negative index, which marks the seat as hired.
              // Account 45 at position 3 becomes -450 - 3 = -453, and SupporterAccountOf reads 45
              // back.
              card.account_idx = -(10 * supporter.account_idx) - self->mPosition;
              card.supporter_idn = supporter.supporter_idn;
              card.nickname = supporter.nickname;
              card.use_count = supporter.use_count;
              card.employ_use_count = supporter.employ_use_count;
              card.last_reset_time = supporter.last_reset_time;
              // The page gets the original account beside the card, because the card now carries
              // the packed index.
              self->mPageRoom->AddGuildSupporterCard(card, supporter.account_idx);
              return;
            }
          })) {
    PlayerUiPort::Get().UnlockInput();
  }
}

// Opens the list already at hand unless a fresh one is forced. The popup's refresh uses forced,
// and its answer comes back through OpenMercenaryList.
void UIRaidRoomUser::RequestMercenaryList(bool forced) {
  if (!forced && !PlayerRaidData::Instance().MercenaryList().empty()) {
    OpenMercenaryList();
    return;
  }
  C2G_BattleSupportMercenaryCardGet request;
  request.battle_mode = eBattleMode::Raid;
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIRaidRoomUser> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_BattleSupportMercenaryCardGet,
                                  G2C_BattleSupportMercenaryCardGetAck>(
          request, [self](const G2C_BattleSupportMercenaryCardGetAck&) {
            PlayerUiPort::Get().UnlockInput();
            if (self) self->OpenMercenaryList();
          })) {
    PlayerUiPort::Get().UnlockInput();
  }
}

// Serves both the first opening and a refresh. If tmpInvitePopup is set, the list goes into that
// open popup; otherwise a new one is opened.
void UIRaidRoomUser::OpenMercenaryList() {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  const std::vector<CS_SupportMercenaryCardData>& listed =
      PlayerRaidData::Instance().MercenaryList();
  if (listed.empty()) {
    // The refresh ends here, so the popup is forgotten and a later call can't mistake it for one
    // awaiting a list.
    tmpInvitePopup = nullptr;
    PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("PAGE_RaidRoom_GuildSupportEmpty"));
    return;
  }
  std::vector<int64_t> seated;
  int64_t gold = 0;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx >= 0) continue;
    seated.push_back(SupporterAccountOf(seat.player_idx, seat.position));
    const CurrentSupportContainer* hired =
        mPageRoom->GetSupporterCard(seat.player_idx, seat.card_idn, false);
    if (hired != nullptr && hired->mercenary_card) gold += hired->mercenary_card->price_gold;
  }
  std::vector<CS_SupportMercenaryCardData> remaining;
  for (const CS_SupportMercenaryCardData& mercenary : listed) {
    // Compared in both signs, as with guild supporters; here the index alone decides, without the
    // card.
    const bool taken = std::any_of(seated.begin(), seated.end(), [&](int64_t index) {
      return mercenary.mercenary_idx == index || mercenary.mercenary_idx == -index;
    });
    if (!taken) remaining.push_back(mercenary);
  }
  // Taking the popup and clearing the member in one step ends the refresh, so the next call opens
  // a new popup again.
  if (POPUP_GuildSupporterInvite* open = std::exchange(tmpInvitePopup, nullptr).get()) {
    open->RefreshMercenaryList(std::move(remaining));
    return;
  }
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_GuildSupporterInvite::OpenPopupBattleSupportMercenary(
      room->raid_idn, eBattleMode::Raid, std::move(remaining),
      static_cast<int32_t>(std::min<int64_t>(gold, INT32_MAX)),
      [self](int button, const ValueArray& values) {
        if (!self) return;
        // Cleared whichever button closed the popup, so an answer to a refresh that arrives later
        // has no closed popup to fill.
        self->tmpInvitePopup = nullptr;
        if (button != 1 || values.size() < 2) return;
        const auto* index = values[0].As<int64_t>();
        const auto* card = values[1].As<int32_t>();
        if (index != nullptr && card != nullptr) self->OnMercenaryChosen(*index, *card);
      },
      [self](POPUP_GuildSupporterInvite& popup) {
        if (!self) return;
        // Must be set before the request, since its answer looks here to decide between refilling
        // and opening.
        self->tmpInvitePopup = &popup;
        self->RequestMercenaryList(true);
      });
}

void UIRaidRoomUser::OnMercenaryChosen(int64_t index, int32_t card_idn) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  // Someone may have taken the position while the list was open.
  if (PositionTaken(*room, mPosition)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("PAGE_RaidLobby_StateAlarm_AlreadyJoinedPosition"));
    return;
  }
  mCurrentSupporterAccount = index;
  mCurrentSupporterCardIDN = card_idn;
  C2G_RaidSupportMercenaryEmploy request;
  request.content_server_id = room->content_server_id;
  request.raid_idn = room->raid_idn;
  request.raid_key = room->raid_key;
  request.account_idx = index;
  request.card_idn = card_idn;
  request.position = static_cast<uint8_t>(mPosition);
  PlayerUiPort::Get().LockInput();
  engine::Ref<UIRaidRoomUser> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_RaidSupportMercenaryEmploy,
                                  G2C_RaidSupportMercenaryEmployAck>(
          request, [self](const G2C_RaidSupportMercenaryEmployAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            if (!self || !self->mPageRoom) return;
            if (const std::string alarm = RoomStateAlarm(ack.room_state); !alarm.empty()) {
              PlayerUiPort::Get().ShowToast(alarm);
              return;
            }
            const std::vector<CS_SupportMercenaryCardData>& listed =
                PlayerRaidData::Instance().MercenaryList();
            if (listed.empty() || !ack.is_success) {
              PlayerUiPort::Get().ShowToast(
                  GlobalData::GetLocalizeText("PAGE_RaidRoom_GuildSupportInvalid"));
              return;
            }
            for (const CS_SupportMercenaryCardData& mercenary : listed) {
              if (mercenary.mercenary_idx != self->mCurrentSupporterAccount) continue;
              // A copy, because the index is rewritten below and the shared list has to keep the
              // original.
              CS_SupportMercenaryCardData card = mercenary;
              // The same packing as for guild supporters: mercenary 12 at position 2 becomes -120
              // - 2 = -122, which SupporterAccountOf turns back into 12.
              card.mercenary_idx = -10 * mercenary.mercenary_idx - self->mPosition;
              self->mPageRoom->AddMercenarySupportCard(card, mercenary.mercenary_idx);
              return;
            }
          })) {
    PlayerUiPort::Get().UnlockInput();
  }
}

void UIRaidRoomUser::OpenFriendInvite(bool guild) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr || !CheckNotReady()) return;
  // Everyone but the local player, including waiting invitations and hired seats, is handed to the
  // popup.
  std::vector<int64_t> others;
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx != Me()) others.push_back(seat.player_idx);
  }
  using M = eFRIEND_INVITE_MATCH_TYPE;
  // Joins the match types bit by bit; the casts are needed because an enum class has no | of its
  // own.
  const auto flags = [](std::initializer_list<M> parts) {
    int32_t value = 0;
    for (M part : parts) value |= static_cast<int32_t>(part);
    return static_cast<M>(value);
  };
  const M raid_any = flags({M::Raid, M::IgnoreInBattle});
  const M raid_guild = flags({M::Raid, M::IgnoreInBattle, M::OnlyGuild});
  engine::Ref<UIRaidRoomUser> self(this);
  // A guild room lists guild members only and passes None as its second type; other rooms pass the
  // general list first and the guild one second.
  POPUP_FriendInvite::OpenPopup(std::move(others), guild ? raid_guild : raid_any,
                                guild ? M::None : raid_guild, room->raid_idn, room->req_level,
                                [self](int button, const ValueArray& values) {
                                  if (!self || button != 1 || values.size() < 2) return;
                                  const auto* player = values[0].As<CS_OnlinePlayerCardData>();
                                  const auto* from = values[1].As<eFRIEND_INVITE_FROM_TYPE>();
                                  if (player != nullptr && from != nullptr)
                                    self->SendInvite(*player, *from);
                                });
}

// Seats the invited player locally as WaitingAccept, then tells both the raid server and the game
// server. If the game server answers that the player can't be invited, the seat is freed again
// through a silent cancel.
void UIRaidRoomUser::SendInvite(const CS_OnlinePlayerCardData& player,
                                eFRIEND_INVITE_FROM_TYPE from) {
  P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  // The player already in the room is told first, whatever seat it holds.
  const auto& members = room->raid_player_list;
  if (std::any_of(members.begin(), members.end(), [&](const CS_RaidPlayer& seat) {
        return seat.player_idx == player.player_idx;
      })) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("PAGE_RaidRoom_AlraedyInvitedOrJoinedAlarm", player.nickname));
    return;
  }
  if (PositionTaken(*room, mPosition)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("PAGE_RaidLobby_StateAlarm_AlreadyJoinedPosition"));
    return;
  }
  PlayerUiPort::Get().LockInput();
  CS_RaidPlayer member;
  // Copies only the card part of the player; the fields that belong to the seat are filled in
  // below.
  static_cast<CS_CardBaseShortData&>(member) = static_cast<const CS_CardBaseShortData&>(player);
  member.player_idx = player.player_idx;
  member.position = static_cast<uint8_t>(mPosition);
  member.user_nickname = player.nickname;
  member.user_state = eRAID_USER_STATE::WaitingAccept;
  member.is_ready = false;
  // Added before any answer, so the seat shows the waiting state at once and the checks above
  // refuse a second invitation for the same player or position.
  room->raid_player_list.push_back(member);
  mPageRoom->UpdateInfoText();
  // Setup searches the list, so it has to follow push_back. The address is used only during this
  // call, because a later insertion may move the elements.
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
  // Copied for the answer, since the player reference belongs to the popup's values and may not
  // last that long.
  const std::string nickname = player.nickname;
  if (!PlayerNetwork::SendAwaited<C2G_RaidRoomFriendInvite, G2C_RaidRoomFriendInviteAck>(
          request, [self, nickname](const G2C_RaidRoomFriendInviteAck& ack) {
            PlayerUiPort::Get().UnlockInput();
            if (!self) return;
            if (ack.cannot_invite) {
              PlayerUiPort::Get().ShowToast(
                  GlobalData::GetLocalizeText("PAGE_RaidRoom_CannotInviteRequestAlarm", nickname));
              self->CancelInvite(true);
              return;
            }
            PlayerUiPort::Get().ShowToast(
                GlobalData::GetLocalizeText("PAGE_RaidRoom_SendInviteAlarm", nickname));
          })) {
    PlayerUiPort::Get().UnlockInput();
  }
}

// Silent cancels send at once and are used after a refused invitation; otherwise the player is
// asked first.
void UIRaidRoomUser::CancelInvite(bool silent) {
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  if (seat == nullptr) return;
  // Copied before the question opens: the list can change meanwhile, and the cancel must still
  // concern the player it was asked about.
  const int64_t player_idx = seat->player_idx;
  const int position = seat->position;
  if (silent) {
    SendInviteCancel(player_idx, position, true);
    return;
  }
  engine::Ref<UIRaidRoomUser> self(this);
  POPUP_Message::OpenPopup(
      GlobalData::GetLocalizeText("PAGE_RaidRoom_InviteCancelConfirm", seat->user_nickname),
      {PopupMessageButton(0, "POPUP_Cancel", true), PopupMessageButton(1, "POPUP_OK", true)},
      [self, player_idx, position](int button, const ValueArray&) {
        if (self && button == 1) self->SendInviteCancel(player_idx, position, false);
      });
}

// Asks the raid server to withdraw the invitation and frees the seat only when the answer is a
// success. A failure leaves the member in place.
void UIRaidRoomUser::SendInviteCancel(int64_t player_idx, int position, bool silent) {
  const P_RaidRoomEnterData* room = mPageRoom ? mPageRoom->RoomData() : nullptr;
  if (room == nullptr) return;
  // Read now because the success toast needs the name; if the player is already off the list it
  // stays empty.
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
  if (!NetworkContent::Instance()
           .SendRaidAwaited<C2CS_RaidRoomFriendInviteCancel, CS2C_RaidRoomFriendInviteCancelAck>(
               request,
               [self, player_idx, nickname](const CS2C_RaidRoomFriendInviteCancelAck& ack) {
                 PlayerUiPort::Get().UnlockInput();
                 if (!self || !self->mPageRoom || self->mPageRoom->RoomData() == nullptr) return;
                 if (!ack.is_success) {
                   PlayerUiPort::Get().ShowToast(
                       GlobalData::GetLocalizeText("PAGE_RaidRoom_InviteCancelFailedAlarm"));
                   return;
                 }
                 // Goes by the server's echo of the flag; the refused invitation has already shown
                 // its own toast.
                 if (!ack.is_silent) {
                   PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(
                       "PAGE_RaidRoom_InviteCancelSuccessAlarm", nickname));
                 }
                 auto& list = self->mPageRoom->RoomData()->raid_player_list;
                 // Removed by index and before SetEmpty, so the redraw and the room's info text
                 // both see the shorter list.
                 std::erase_if(list, [player_idx](const CS_RaidPlayer& s) {
                   return s.player_idx == player_idx;
                 });
                 self->mPageRoom->UpdateInfoText();
                 self->SetEmpty();
               })) {
    PlayerUiPort::Get().UnlockInput();
  }
}

// Starts the countdown with a full bar; calling it again starts over with the new length. Update
// does the counting.
void UIRaidRoomUser::PlayNetDisconnet(float seconds) {
  mNetDisconnetedPlay = true;
  mNetDisconnectedTimeout = seconds;
  mNetDisconnectedTimeoutCurr = seconds;
  m_NetDisconnetedTimeoutRoot->set_alpha(1.0f);
  m_NetDisconnectTimeoutProgress->set_value(1.0f);
}

void UIRaidRoomUser::OnChatMessage(const CS_Chatting& message) {
  const CS_RaidPlayer* seat = GetRaidPlayerData();
  // Chat lines carry a sender name here, so the seat is matched by nickname, and lines from others
  // are ignored.
  if (seat == nullptr || seat->user_nickname != message.sender) return;
  m_TalkBalloon->set_alpha(1.0f);
  // A player's line shows as it was typed, never as markup.
  m_TalkText->set_text(ChattingManagerComponent::AsTyped(message.message_txt));
  m_TalkTween->Play(kTalkAnim);
}

void UIRaidRoomUser::StartAutoBanPrograss(float seconds) {
  // A countdown already running goes on; a repeated call neither restarts it nor changes its
  // length.
  if (mAutoBanning) return;
  mAutoBanning = true;
  m_AutoBanBackground->set_alpha(0.6f);
  mAutoBanCurrentTime = 0.0f;
  mAutoBanMaxTime = seconds;
  m_AutoBanProgress->set_value(1.0f);
}

// Hides the display and stops Update from counting. The times are left alone because the next
// start sets them anew.
void UIRaidRoomUser::StopAutoBanProgress() {
  mAutoBanning = false;
  m_AutoBanBackground->set_alpha(0.0f);
}

void UIRaidRoomUser::Update() {
  // Unscaled time, so both countdowns follow the real clock even if the game's time scale changes.
  const float dt = engine::Time::unscaledDeltaTime();
  // The total must be above zero, as the bar is the remaining time divided by it. With 6 of 10
  // seconds left the bar stands at 0.6.
  if (mNetDisconnetedPlay && mNetDisconnectedTimeout > 0.0f && mNetDisconnectedTimeoutCurr > 0.0f) {
    mNetDisconnectedTimeoutCurr -= dt;
    m_NetDisconnectTimeoutProgress->set_value(
        std::max(0.0f, mNetDisconnectedTimeoutCurr / mNetDisconnectedTimeout));
    // Ends the display by itself; clearing the flag keeps later frames out of this block.
    if (mNetDisconnectedTimeoutCurr <= 0.0f) {
      mNetDisconnetedPlay = false;
      m_NetDisconnetedTimeoutRoot->set_alpha(0.0f);
    }
  }
  if (mAutoBanning && mAutoBanCurrentTime <= mAutoBanMaxTime && mAutoBanMaxTime > 0.0f) {
    const CS_RaidPlayer* seat = GetRaidPlayerData();
    // Time counts only while the player is fully in the room. In a pending or disconnected state
    // the countdown pauses and later goes on from the same point.
    if (seat != nullptr && (seat->user_state == eRAID_USER_STATE::Join ||
                            seat->user_state == eRAID_USER_STATE::Leader)) {
      mAutoBanCurrentTime += dt;
      // Capped at 1 because the last frame can overshoot. After 5 of 20 seconds t is 0.25: the bar
      // stands at 0.75 and green is 0.75. At the end the bar is merely empty; no ban is sent from
      // here.
      const float t = std::min(1.0f, mAutoBanCurrentTime / mAutoBanMaxTime);
      // Yellow to red as the deadline nears.
      m_AutoBanProgressThumb->set_color(engine::Color(1.0f, 1.0f - t, 0.0f, 1.0f));
      m_AutoBanProgress->set_value(1.0f - t);
    }
  }
}

// Gives the card widget back to the prefab manager, if there still is one, and drops the page.
// From then on the seat lookups return null, so late callbacks that go through them do nothing.
// Init can set the seat up again.
void UIRaidRoomUser::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance(); prefabs != nullptr && mCard)
    prefabs->ReleaseUI(mCard.get());
  mCard = nullptr;
  tmpInvitePopup = nullptr;
  mPageRoom = nullptr;
}
