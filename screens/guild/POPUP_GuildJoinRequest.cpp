/*
 * Lists the players waiting to join the guild and lets an authorised member accept or reject them.
 * Rows are filled from the shared PlayerGuildData by index. A tap passes the local checks, then a
 * confirmation popup, and only then locks input and sends one request used for both decisions. The
 * answer releases the lock and either refreshes the list or closes the popup with the result for
 * its opener.
 */
#include "screens/guild/POPUP_GuildJoinRequest.h"

#include <algorithm>

#include "app/GameMain.h"
#include "engine/assets/TemplateRegistry.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/guild/GuildTemplateParts.h"
#include "screens/guild/UIPopupGuildPlayerRow.h"
#include "screens/social/POPUP_FriendManager.h"
#include "ui/PopupManager.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Each Lock needs one matching Unlock on whichever path follows: the send fails, the popup is gone
// when the answer comes, or a handler runs.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

}  // namespace

// Without a popup manager nothing opens, and the callback is dropped with the property without
// being called.
void POPUP_GuildJoinRequest::OpenPopup(delegatePopupCallback callback) {
  auto property = std::make_unique<PopupProperty>();
  property->m_PopupName = kPopupName;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

void POPUP_GuildJoinRequest::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // Binds the row filler before Begin makes the first Refresh, which needs it to fill the rows.
  m_JoinRequestUserListScrollview->InitBoundRows(*this, &POPUP_GuildJoinRequest::SetupRow);
}

void POPUP_GuildJoinRequest::Begin() {
  PopupBase::Begin();
  Refresh();
}

void POPUP_GuildJoinRequest::UnInit() {
  m_JoinRequestUserListScrollview->ItemDestroy();
  PopupBase::UnInit();
}

void POPUP_GuildJoinRequest::Refresh() {
  m_JoinRequestUserListScrollview->Refresh(static_cast<int>(Guild().GuildWaitUser().size()));
}

void POPUP_GuildJoinRequest::SetupRow(UIPopupGuildJoinReqestListContent& row, int index) {
  const auto& waiting = Guild().GuildWaitUser();
  // The waiting list is shared and may have shrunk since the last Refresh; a row whose index no
  // longer exists keeps its old content.
  if (index < 0 || index >= static_cast<int>(waiting.size())) return;
  const CS_Guild_Wait_User& u = waiting[static_cast<size_t>(index)];
  row.gameObject().set_name("Player_" + std::to_string(index));
  row.Setup(u.account_idx, u.key_card_idn, u.account_level, u.nickname, u.last_login_time);
}

// The local checks spare a pointless question. The server still decides, so OnAnswer handles a
// full guild again.
void POPUP_GuildJoinRequest::OnAcception(int64_t guild_member_idx) {
  if (!Guild().CheckAuthority(eGuildAuthority::JoinAccept)) {
    Guild().ShowError(eGuildResult::NotMaster, eGuildUserType::None);
    return;
  }
  if (Guild().IsGuildUserMax()) {
    Guild().ShowError(eGuildResult::UserFull, eGuildUserType::None);
    return;
  }
  Confirm(guild_member_idx, true);
}

// Does not ask whether the guild is full, because a rejection takes up no place.
void POPUP_GuildJoinRequest::OnRejection(int64_t guild_member_idx) {
  if (!Guild().CheckAuthority(eGuildAuthority::JoinAccept)) {
    Guild().ShowError(eGuildResult::NotMaster, eGuildUserType::None);
    return;
  }
  Confirm(guild_member_idx, false);
}

void POPUP_GuildJoinRequest::Confirm(int64_t idx, bool accept) {
  const auto& waiting = Guild().GuildWaitUser();
  const auto player =
      std::find_if(waiting.begin(), waiting.end(),
                   [idx](const CS_Guild_Wait_User& u) { return u.account_idx == idx; });
  // The player may have left the list since the row was drawn; then there is nobody to ask about
  // and nothing happens.
  if (player == waiting.end()) return;
  // The callbacks may run after the popup is gone. This reference can be tested for that, which a
  // captured this could not. They also capture the index, not the iterator, as the list may change
  // meanwhile.
  engine::Ref<POPUP_GuildJoinRequest> self(this);
  POPUP_FriendManager::OpenPopup(
      player->nickname, player->account_level, player->key_card_idn, player->last_login_time,
      accept ? "POPUP_GuildJoinRequest_ReallyAccpection" : "POPUP_GuildJoinRequest_ReallyRejection",
      [self, idx, accept](int button, const ValueArray&) {
        if (button != 1) return;
        Lock();
        C2G_GuildJoinAccept request;
        request.member_account_idx = idx;
        request.is_accept = accept;
        const bool sent = PlayerNetwork::SendAwaited<C2G_GuildJoinAccept, G2C_GuildJoinAcceptAck>(
            request, [self, accept](const G2C_GuildJoinAcceptAck& ack) {
              // The lock belongs to the whole game, not to the popup, so it must be released even
              // when no popup is left to handle the answer.
              if (!self) {
                Unlock();
              } else if (accept) {
                self->G2C_GuildJoinAcceptAckHandler(ack);
              } else {
                self->G2C_GuildJoinRejectionAckHandler(ack);
              }
            });
        // No request went out, so no answer will come to release the lock.
        if (!sent) Unlock();
      });
}

void POPUP_GuildJoinRequest::G2C_GuildJoinAcceptAckHandler(const G2C_GuildJoinAcceptAck& answer) {
  Unlock();
  OnAnswer(true, answer.result);
}

void POPUP_GuildJoinRequest::G2C_GuildJoinRejectionAckHandler(
    const G2C_GuildJoinAcceptAck& answer) {
  Unlock();
  OnAnswer(false, answer.result);
}

void POPUP_GuildJoinRequest::OnAnswer(bool accept, eGuildResult result) {
  switch (result) {
    case eGuildResult::Success:
      Refresh();
      return;
    // The request is no longer open, so the list is out of date: show why, refresh and stay open.
    case eGuildResult::AlreadyJoined:
    case eGuildResult::AlreadyJoinRequestCancel:
      Guild().ShowError(result, eGuildUserType::None);
      Refresh();
      return;
    // Ordinary only when accepting. A rejection answered with UserFull leaves the switch and
    // closes the popup like any unexpected result.
    case eGuildResult::UserFull:
      if (accept) {
        Guild().ShowError(result, eGuildUserType::None);
        Refresh();
        return;
      }
      break;
    default:
      break;
  }
  // Filled in before Close, so the opener finds button 2 and the result, apart from an ordinary
  // closing.
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(2);
    record->SetCallbackParams({result});
  }
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

namespace {

using namespace template_parts;

void BuildJoinRequest(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GuildJoinRequest>(b, POPUP_GuildJoinRequest::kPopupName, 900, 760);
  engine::TemplateNode list = Child(frame, "Players", {0, -20, 0});
  UIDraggablePanel2& scroll = guild_parts::PlayerList(list, 840, 600);
  engine::TemplateNode row = Child(list, "Row");
  // The row built here is the pattern the list makes its player rows from.
  scroll.TemplatePrefab = &row.object();
  auto& content = guild_parts::PlayerRow<UIPopupGuildJoinReqestListContent>(row, 840);
  // Handlers are bound by name as text, so renaming a method means changing the string too, and
  // the compiler will not point it out.
  ClickButton(row, "Btn_Allow", {200, 0, 0}, 160, 64, 6, content, "OnAlllowClicked");
  ClickButton(row, "Btn_Reject", {350, 0, 0}, 120, 64, 6, content, "OnRejectionClicked");
  // Init uses this reference without a null check, so it has to be set here.
  popup.m_JoinRequestUserListScrollview = &scroll;
  ClickButton(frame, "Btn_Close", {400, 330, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

// The path is built from the same kPopupName that OpenPopup puts in the property, so the two
// cannot drift apart.
void RegisterPOPUP_GuildJoinRequestTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GuildJoinRequest::kPopupName), BuildJoinRequest);
}
