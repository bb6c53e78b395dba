/*
 * Lets an officer pick a guild member and, once confirmed, asks the server to give that member the
 * type the popup was opened for. The type and the opener's callback travel in the popup's
 * property, and the outcome is written back there before closing. Refresh copies the eligible
 * members into a list, and the rows, the pick and the success toast all look members up in that
 * copy, not in the guild model. Input is locked from sending the request until its answer arrives
 * or the send fails. The last part builds and registers the popup's template.
 */
#include "screens/guild/POPUP_GuildUserTypeChange.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/guild/GuildTemplateParts.h"
#include "screens/guild/UIPopupGuildPlayerRow.h"
#include "screens/social/POPUP_FriendManager.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"

namespace {

PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
// Every Lock needs one matching Unlock: in the answer handler when the request went out, or right
// after the send when it returned false. Without a GameMain, both do nothing.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}
void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}
// A localisation key formed from a format and the member type's name.
std::string Key(const char* format, eGuildUserType type) {
  return KVL::Format(format, KVL::EnumText::ToString(type));
}

}  // namespace

// The property owns the callback and moves into the popup manager. Without a manager it is
// destroyed here and the callback never runs.
void POPUP_GuildUserTypeChange::OpenPopup(eGuildUserType user_type,
                                          delegatePopupCallback callback) {
  auto property = std::make_unique<PopupGuildUserTypeChangeProperty>();
  property->m_UserType = user_type;
  property->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(property));
}

// Falls back to Normal when the popup holds no property of the expected kind, so callers needn't
// check for null.
eGuildUserType POPUP_GuildUserTypeChange::UserType() const {
  const auto* record = PropertyAs<PopupGuildUserTypeChangeProperty>();
  return record != nullptr ? record->m_UserType : eGuildUserType::Normal;
}

void POPUP_GuildUserTypeChange::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The row callback has to be bound before PostInit calls Refresh, which sets the row count.
  m_JoinRequestUserListScrollview->InitBoundRows(*this, &POPUP_GuildUserTypeChange::SetupRow);
}

void POPUP_GuildUserTypeChange::PostInit() {
  PopupBase::PostInit();
  Refresh();
}

void POPUP_GuildUserTypeChange::UnInit() {
  m_JoinRequestUserListScrollview->ItemDestroy();
  PopupBase::UnInit();
}

// Lists the members who can still receive the target type, leaving out the master, those who
// already hold the type and the player. For target Manager, a guild of the master, the player, one
// Manager and two Normal members gives two rows.
void POPUP_GuildUserTypeChange::Refresh() {
  const eGuildUserType target = UserType();
  m_Title->set_text(
      GlobalData::GetLocalizeText(Key("POPUP_GuildUserTypeChange_Title_{0}", target)));
  const int64_t me = PlayerData::Instance().AccountPlayerIdx();
  mGuildMember.clear();
  for (const CS_Guild_User& member : Guild().GuildMemberList()) {
    if (member.IsUserType(eGuildUserType::Master) || member.guild_user_type == target ||
        member.account_idx == me)
      continue;
    mGuildMember.push_back(member);
  }
  // Comes after the list is filled, since SetupRow reads its rows from mGuildMember by index.
  m_JoinRequestUserListScrollview->Refresh(static_cast<int>(mGuildMember.size()));
}

void POPUP_GuildUserTypeChange::SetupRow(UIPopupGuildMasterChangeListContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mGuildMember.size())) return;
  const CS_Guild_User& u = mGuildMember[static_cast<size_t>(index)];
  row.gameObject().set_name("Member_" + std::to_string(index));
  row.Setup(u.account_idx, u.key_card_idn, u.account_level, u.nickname, u.last_login_time);
}

// Checks the authorities, finds the member in the displayed list and asks for confirmation before
// anything is sent. A missing authority or an index that isn't listed ends it silently.
void POPUP_GuildUserTypeChange::OnChange(int64_t guild_member_idx) {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const eGuildUserType target = UserType();
  // A master transfer needs both authorities.
  if (target == eGuildUserType::Master && !Guild().CheckAuthority(eGuildAuthority::ChangeMaster))
    return;
  if (!Guild().CheckAuthority(eGuildAuthority::ChangeUserType)) return;
  const auto member =
      std::find_if(mGuildMember.begin(), mGuildMember.end(),
                   [&](const CS_Guild_User& u) { return u.account_idx == guild_member_idx; });
  if (member == mGuildMember.end()) return;
  // The confirmation and the answer both arrive later, when this popup may be gone, so the
  // callbacks hold a Ref that is tested before use.
  engine::Ref<POPUP_GuildUserTypeChange> self(this);
  POPUP_FriendManager::OpenPopup(
      member->nickname, member->account_level, member->key_card_idn, member->last_login_time,
      Key("POPUP_GuildUserTypeChange_Really_{0}", target),
      [self, guild_member_idx, target](int button, const ValueArray&) {
        // The lambda keeps the account index and the type by value, not the iterator found above,
        // because a Refresh in between would rebuild the vector and invalidate it.
        if (button != 1) return;
        Lock();
        C2G_GuildUserTypeChange request;
        request.account_idx = guild_member_idx;
        request.user_type = target;
        const bool sent =
            PlayerNetwork::SendAwaited<C2G_GuildUserTypeChange, G2C_GuildUserTypeChangeAck>(
                request, [self](const G2C_GuildUserTypeChangeAck& ack) {
                  if (self) {
                    self->G2C_GuildUserTypeChangeAckHandler(ack);
                  } else {
                    // With the popup gone, its handler can't run, so the input lock has to be
                    // released here.
                    Unlock();
                  }
                });
        if (!sent) Unlock();
      });
}

void POPUP_GuildUserTypeChange::G2C_GuildUserTypeChangeAckHandler(
    const G2C_GuildUserTypeChangeAck& answer) {
  Unlock();
  if (answer.result != eGuildResult::Success) {
    // The result goes in as the first parameter, where the opener looks for it after button 2.
    CloseWith(2, {answer.result});
    return;
  }
  // The nickname comes from the list built earlier. The guild model already has the new type by
  // now, so refreshing the list first would drop this member and lose the toast.
  const auto member =
      std::find_if(mGuildMember.begin(), mGuildMember.end(),
                   [&](const CS_Guild_User& u) { return u.account_idx == answer.guild_user_idx; });
  if (member != mGuildMember.end()) {
    if (AlarmManager* alarms = AlarmManager::Instance()) {
      alarms->Show(Key("POPUP_GuildUserTypeChange_Success_{0}", UserType()), member->nickname);
    }
  }
  // Reached even when the member isn't found: the toast is skipped, but the opener still gets
  // button 1.
  CloseWith(1, {});
}

void POPUP_GuildUserTypeChange::CloseWith(int button, ValueArray parameters) {
  // The button and parameters must be in the property before Close, since that is how they reach
  // the opener's callback.
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(button);
    record->SetCallbackParams(std::move(parameters));
  }
  set_DefaultPlaySoundWhenClosed(false);
  Close();
}

namespace {

using namespace template_parts;

UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
              int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

void BuildUserTypeChange(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_GuildUserTypeChange>(b, POPUP_GuildUserTypeChange::kPopupName, 900, 760);
  popup.m_Title = &Text(frame, "Title", {0, 330, 0}, 700, 40, 5);
  engine::TemplateNode list = Child(frame, "Members", {0, 0, 0});
  UIDraggablePanel2& scroll = guild_parts::PlayerList(list, 840, 560);
  engine::TemplateNode row = Child(list, "Row");
  // The row built here is the pattern for the list's items, so the row's contents and button are
  // attached to it and not to the popup.
  scroll.TemplatePrefab = &row.object();
  auto& content = guild_parts::PlayerRow<UIPopupGuildMasterChangeListContent>(row, 840);
  // The click is bound to a method of the row content by its name as a string, so renaming
  // OnGiveClicked won't fail to compile here.
  engine::TemplateNode give =
      ClickButton(row, "Btn_Give", {300, 0, 0}, 180, 64, 6, content, "OnGiveClicked");
  content.m_ButtonText = &Text(give, "Label", {}, 170, 30, 7);
  popup.m_JoinRequestUserListScrollview = &scroll;
  ClickButton(frame, "Btn_Close", {400, 330, 0}, 60, 60, 6, popup, "OnCloseClicked");
}

}  // namespace

// The path is made from kPopupName, the same name the property carries, so the two stay in step
// when the popup is opened.
void RegisterPOPUP_GuildUserTypeChangeTemplate() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_GuildUserTypeChange::kPopupName), BuildUserTypeChange);
}
