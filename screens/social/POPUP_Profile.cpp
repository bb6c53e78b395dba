/*
 * Runs a player's profile popup: it copies the server's answer into a record, shows it and sends
 * the player's edits. OpenPopup builds the record, Init wires the panels and tabs, and Begin picks
 * the visible controls and passes the record to the information tab. The popup and that tab point
 * at the same record, so a change is written there first and then drawn from it. Each SendAwaited
 * call here locks input beforehand and releases it in the answer handler, or at once if the send
 * returns false. Handlers that touch a widget hold a Ref and test it, since the popup may be gone
 * by then.
 */
#include "screens/social/POPUP_Profile.h"

#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerProfileData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/SocialScreensPort.h"
#include "screens/social/UIPopupProfileSeasonBadge.h"
#include "screens/social/UIProfileBadge.h"
#include "screens/social/UserManager.h"
#include "startup/POPUP_Nickname.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/ScreensPort.h"
#include "ui/SoundPort.h"
#include "ui/UI_CardMiddle.h"

namespace {

void SoundA() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

void Lock(bool indicator = false) {
  if (GameMain* main = GameMain::Instance()) main->LockInput(indicator, true);
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// BadgeList returns a reference, so the empty case needs a list that outlives the call; a
// temporary would dangle.
const std::vector<CS_ProfileBadgeData>& NoBadges() {
  static const std::vector<CS_ProfileBadgeData> none;
  return none;
}

}  // namespace

// ---- the introduction editor

void UIPopupProfileIntroduce::Init(POPUP_Profile& popup) {
  // Kept so that a confirmed text can be written back to the popup's record.
  m_popupProfile = &popup;
  // The panel is hidden by alpha alone, and IsShow compares that alpha with 1, so showing it must
  // set exactly 1.
  m_root->set_alpha(0.0f);
}

void UIPopupProfileIntroduce::OpenPopup(const std::string& introduce) {
  m_root->set_alpha(1.0f);
  const int max = PlayerData::Instance().mGameConfig().introduce_max;
  // The limit comes from the login's game configuration, and the label beside the input names the
  // same number.
  m_input->characterLimit = max;
  m_lblMaxWord->set_text(GlobalData::GetLocalizeText("POPUP_Profile_Introduce_MaxWord", max));
  m_input->defaultColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  // The default text is only a placeholder: with no introduction it reads as the "none" text,
  // while the value set below stays empty, so confirming does not send the placeholder.
  m_input->set_defaultText(
      introduce.empty() ? GlobalData::GetLocalizeText("POPUP_Profile_Introduce_None") : introduce);
  m_input->set_value(introduce);
}

void UIPopupProfileIntroduce::OnClickClose() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  m_root->set_alpha(0.0f);
}

void UIPopupProfileIntroduce::OnClickConfirm() {
  SoundA();
  Lock();
  C2G_ProfileIntroduceChange request;
  request.profile_introduce = m_input->value();
  engine::Ref<UIPopupProfileIntroduce> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_ProfileIntroduceChange, G2C_ProfileIntroduceChangeAck>(
          request, [self](const G2C_ProfileIntroduceChangeAck& ack) {
            // Unlocking comes before the check of self; otherwise a popup closed during the
            // request would leave input locked.
            Unlock();
            if (!self) return;
            // The text shown afterwards is the one in the server's answer, not the one typed.
            if (self->m_popupProfile) self->m_popupProfile->ChangeIntroduce(ack.profile_introduce);
            self->m_root->set_alpha(0.0f);
          });
  if (!sent) Unlock();
}

// ---- the information tab

void UIProfile_Infomation::Init(POPUP_Profile& popup, int addedDepth) {
  // The back reference and the two borrowed widgets are set up here, before SetData can run. The
  // card and emblem may be missing, so later uses test them first.
  mPopupProfile = &popup;
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (UI_CardMiddle* card =
            prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", m_objkeyCardParent.get())) {
      card->AddWidgetsDepth(addedDepth, -1);
      card->UnSet();
      mCardMiddle = card;
    }
    // The emblem widget comes with the guild screens; without it the profile shows no emblem.
    if (UIBase* emblem = prefabs->GetUI<UIBase>("UI_GuildEmblem", m_objEmblemParent.get())) {
      emblem->AddWidgetsDepth(addedDepth, -1);
      ScreensPort::Get().SetupGuildEmblem(*emblem, "");
      mGuildEmblem = emblem;
    }
  }
  m_infomationBadge->Init(*this);
  m_BadgeEdit->Init(*this);
}

void UIProfile_Infomation::UnInit() {
  // The card and emblem came from the PrefabManager and are handed back to it. The references are
  // cleared even when the manager is already gone.
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    if (mCardMiddle) prefabs->ReleaseUI(mCardMiddle.get());
    if (mGuildEmblem) prefabs->ReleaseUI(mGuildEmblem.get());
  }
  mCardMiddle = nullptr;
  mGuildEmblem = nullptr;
  m_infomationBadge->UnInit();
  m_BadgeEdit->UnInit();
}

void UIProfile_Infomation::Show() {
  UITabButtonBodyBase::Show();
  // Showing and hiding also set the root's alpha, in addition to what the base tab body does.
  m_Root->set_alpha(1.0f);
}

void UIProfile_Infomation::Hide() {
  UITabButtonBodyBase::Hide();
  m_Root->set_alpha(0.0f);
}

const std::vector<CS_ProfileBadgeData>& UIProfile_Infomation::BadgeList() const {
  return mProperty != nullptr ? mProperty->badge_data_list : NoBadges();
}

void UIProfile_Infomation::SetData(PopupProfileProperty* property) {
  // A plain pointer to the popup's record, not a copy: later edits to the record are visible
  // through BadgeList and IsMine. Null is accepted and simply detaches the tab.
  mProperty = property;
  if (property == nullptr) return;
  YarrowTools::SetActive(m_btnBadge.get(), false);
  m_lblLevel->set_text(std::to_string(property->level));
  m_lblNickName->set_text(property->nick_name);
  m_lblGuildName->set_text(property->guild_name);
  m_lblIntroduce->set_text(property->profile_introduce);
  if (const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(property->key_card_idn);
      card != nullptr && mCardMiddle) {
    mCardMiddle->Setup(card);
  }
  if (mGuildEmblem && !property->guild_emblem.empty())
    ScreensPort::Get().SetupGuildEmblem(*mGuildEmblem, property->guild_emblem);
  // There are three outcomes. A known badge shows its icon and keeps the button off; no known
  // badge on the player's own profile hides the icon and shows the button; on another player's
  // profile both stay hidden.
  if (const BadgeInfo* badge = PlayerProfileData::GetBadgeInfo(property->badge_idn)) {
    m_iconBadge->SetAlpha(1.0f);
    m_iconBadge->SetupBadgeNickname(badge->IconID);
  } else {
    m_iconBadge->SetAlpha(0.0f);
    YarrowTools::SetActive(m_btnBadge.get(), property->isMine);
  }
  // Each redraw leaves edit mode and begins the badge board again, including the redraws after a
  // new introduction or season badge.
  SetBadgeEditBtn(false);
  m_infomationBadge->Begin();
}

void UIProfile_Infomation::SetInfomationBadge(int32_t badgeIdn) {
  m_infomationBadge->SelectBadge(badgeIdn);
}

void UIProfile_Infomation::OpenPopupBadgeInfo(int32_t badgeIdn) {
  // The information panel belongs to the popup, so the tab passes the request up.
  if (mPopupProfile) mPopupProfile->OpenPopupBadgeInfo(badgeIdn);
}

void UIProfile_Infomation::OnClickLoadGuildPage() {
  SoundA();
  if (mProperty == nullptr) return;
  PlayerData& account = PlayerData::Instance();
  int32_t unlock = 0;
  // IsLockedContent fills unlock with the number that the toast shows; the lock is checked before
  // either guild route, the player's own included.
  if (account.IsLockedContent("Guild", unlock)) {
    Toast("COMMON_LevelLockedContent", unlock);
    return;
  }
  PlayerGuildData& guild = PlayerGuildData::Instance();
  if (mProperty->isMine) {
    guild.CheckLoadGuildPage(eGuildUITab::Lobby);
    return;
  }
  // When the guild last checked is already this one, its page opens from the held data without a
  // request.
  if (guild.GuildData() && guild.CheckedGuildIdx() == mProperty->guild_idx) {
    guild.LoadGuildPage(eGuildResult::Success, eGuildUserType::None, eGuildUITab::None);
    return;
  }
  // Captures nothing from the tab, so the answer handler below can use it even after the popup has
  // closed.
  const auto openInformation = [](int64_t idx) {
    PlayerHallOfFameData& fame = PlayerHallOfFameData::Instance();
    const CS_GuildListData* detail = fame.GetGuildDetailInfo(idx);
    const std::vector<CS_Guild_User>* members = fame.GetGuildUserInfo(idx);
    if (detail == nullptr) return;
    if (GameMain* main = GameMain::Instance()) {
      // Missing member data opens the page with an empty list, whereas missing guild detail opens
      // nothing.
      main->LoadPage("PAGE_GuildInformation",
                     {*detail, members != nullptr ? *members : std::vector<CS_Guild_User>{}});
    }
  };
  const int64_t idx = mProperty->guild_idx;
  // Detail that is already held skips the request.
  if (PlayerHallOfFameData::Instance().IsExistGuildDetailInfo(idx)) {
    openInformation(idx);
    return;
  }
  Lock(true);
  C2G_GuildShortInfoGet request;
  request.guild_idx = idx;
  const bool sent = PlayerNetwork::SendAwaited<C2G_GuildShortInfoGet, G2C_GuildShortInfoGetAck>(
      request, [idx, openInformation](const G2C_GuildShortInfoGetAck& ack) {
        Unlock();
        if (ack.result != eGuildResult::Success) {
          PlayerGuildData::Instance().ShowError(ack.result, eGuildUserType::None);
          return;
        }
        // The handler reads the detail from PlayerHallOfFameData and not from the answer, so the
        // page opens only if the detail has arrived there.
        if (PlayerHallOfFameData::Instance().IsExistGuildDetailInfo(idx)) openInformation(idx);
      });
  if (!sent) Unlock();
}

void UIProfile_Infomation::OnClickChangeNickName() {
  SoundA();
  const auto& cost = PlayerData::Instance().mGameConfig().nickname_config.change_cost_point;
  // The cost is optional; without one the tap does nothing beyond its sound.
  if (cost) POPUP_Nickname::OpenPopupChangeByCostPoint(*cost, nullptr);
}

// The two button groups are always opposite: with on set, m_widgetEditOff gets alpha 0 and
// m_widgetEditOn alpha 1.
void UIProfile_Infomation::SetBadgeEditBtn(bool on) {
  misBadgeEdit = on;
  m_widgetEditOff->set_alpha(on ? 0.0f : 1.0f);
  m_widgetEditOn->set_alpha(on ? 1.0f : 0.0f);
}

void UIProfile_Infomation::OnClickEdit() {
  SoundA();
  m_BadgeEdit->OpenPopup();
  SetBadgeEditBtn(true);
}

void UIProfile_Infomation::OnClickReset() {
  SoundA();
  engine::Ref<UIProfile_Infomation> self(this);
  // Nothing is sent from here. Button 1 clears the board, and the result goes to the server when
  // Save is pressed.
  POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("POPUP_Profile_BadgeClearMessage"),
                                [self](int button, const ValueArray&) {
                                  if (self && button == 1) self->m_infomationBadge->ClearBadge();
                                });
}

// Closes the editor and has the board drop its pending changes; the record was not touched while
// editing, so it still holds the last saved list.
void UIProfile_Infomation::OnClickCancel() {
  SoundA();
  m_BadgeEdit->ClosePopup();
  m_infomationBadge->CancelBadge();
  SetBadgeEditBtn(false);
}

void UIProfile_Infomation::OnClickSave() {
  SoundA();
  Lock();
  C2G_ProfileBadgeEditSave request;
  request.badge_data_list = m_infomationBadge->SaveBadge();
  engine::Ref<UIProfile_Infomation> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_ProfileBadgeEditSave, G2C_ProfileBadgeEditSaveAck>(
          request, [self](const G2C_ProfileBadgeEditSaveAck& ack) {
            Unlock();
            if (!self) return;
            if (self->mPopupProfile) {
              // The record takes the saved list before the board's Setup, because the board reads
              // its badges from the record. An answer without a list counts as an empty board.
              self->mPopupProfile->ChangeBadgeList(
                  ack.badge_data_list.value_or(std::vector<CS_ProfileBadgeData>{}));
            }
            self->m_BadgeEdit->ClosePopup();
            self->m_infomationBadge->Setup();
            self->SetBadgeEditBtn(false);
          });
  if (!sent) Unlock();
}

// ---- the popup

void POPUP_Profile::OpenPopup(const G2C_ProfileInfoGetAck& profile) {
  auto record = std::make_unique<PopupProfileProperty>();
  record->account_idx = profile.account_idx;
  record->nick_name = profile.nick_name;
  record->level = profile.level;
  record->key_card_idn = profile.key_card_idn;
  record->badge_idn = profile.season_badge_idn;
  record->guild_idx = profile.guild_idx;
  record->guild_name = profile.guild_name;
  record->guild_emblem = profile.guild_emblem;
  record->profile_introduce = profile.profile_introduce;
  record->enable_add_friend = profile.enable_add_friend;
  record->badge_data_list = profile.badge_data_list.value_or(std::vector<CS_ProfileBadgeData>{});
  // Ownership is decided once, by comparing account numbers, and the controls and click handlers
  // rely on this flag from then on.
  record->isMine = profile.account_idx == PlayerData::Instance().AccountPlayerIdx();
  record->m_PopupName = kPopupName;
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_Profile::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  // A view into the record that the base class has just taken over, so it can be fetched only
  // after PopupBase::Init. It is null if the record is of another type, which the later methods
  // check.
  mProp = PropertyAs<PopupProfileProperty>();
  m_seasonBadge->Init(*this);
  m_introduce->Init(*this);
  m_badgeInfo->Init(*this);
  SocialScreensPort::Get().BadgeMissionInit(m_BadgeMission->gameObject(), *this);
  m_TabManager->Init(nullptr);
  // The tab gets its own depth offset, which it adds to the card and emblem widgets it borrows.
  m_Infomation->Init(*this, 30);
}

void POPUP_Profile::Begin() {
  PopupBase::Begin();
  // A missing record counts as another player's profile, so the owner's controls stay hidden.
  const bool mine = mProp != nullptr && mProp->isMine;
  // The lists are optional and may hold empty references. Hiding is by alpha only, which is why
  // the click handlers test isMine again.
  for (engine::Ref<UIWidget>& widget : m_MineList) {
    if (widget) widget->set_alpha(mine ? 1.0f : 0.0f);
  }
  for (engine::Ref<UIWidget>& widget : m_OtherList) {
    if (widget) widget->set_alpha(mine ? 0.0f : 1.0f);
  }
  m_TabManager->Begin(static_cast<UITabButton*>(nullptr));
  m_Infomation->SetData(mProp);
}

// The panels, the mission tab and the information tab are released while the popup still exists;
// the base class comes last.
void POPUP_Profile::UnInit() {
  m_seasonBadge->UnInit();
  m_introduce->UnInit();
  m_badgeInfo->UnInit();
  SocialScreensPort::Get().BadgeMissionUnInit(m_BadgeMission->gameObject());
  m_TabManager->UnInit();
  m_Infomation->UnInit();
  PopupBase::UnInit();
}

// Updates the record and redraws the tab, so the new badge also survives a later redraw.
void POPUP_Profile::ChangeSeasonBadge(int32_t badgeIdn) {
  if (mProp == nullptr) return;
  mProp->badge_idn = badgeIdn;
  m_Infomation->SetData(mProp);
}

void POPUP_Profile::ChangeIntroduce(const std::string& text) {
  if (mProp == nullptr) return;
  mProp->profile_introduce = text;
  m_Infomation->SetData(mProp);
}

// Unlike the two methods above it does not redraw; OnClickSave calls the board's Setup itself
// right after this.
void POPUP_Profile::ChangeBadgeList(std::vector<CS_ProfileBadgeData> badges) {
  if (mProp != nullptr) mProp->badge_data_list = std::move(badges);
}

void POPUP_Profile::OpenPopupBadgeInfo(int32_t badgeIdn) {
  m_badgeInfo->OpenPopup(badgeIdn);
}

void POPUP_Profile::OpenPopupBadgeInfo(const std::vector<int32_t>* badgeIdnList, int initIndex) {
  m_badgeInfo->OpenPopup(badgeIdnList, initIndex);
}

void POPUP_Profile::OnClickSeasonBadge() {
  // The season badge can be changed only on the player's own profile, so a tap elsewhere ends
  // before the sound and the request.
  if (mProp == nullptr || !mProp->isMine) return;
  SoundA();
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  engine::Ref<POPUP_Profile> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_ProfileSeasonBadgeInfoGet, G2C_ProfileSeasonBadgeInfoGetAck>(
          C2G_ProfileSeasonBadgeInfoGet{}, [self](const G2C_ProfileSeasonBadgeInfoGetAck& ack) {
            Unlock();
            // The panel opens with the answer's data, so nothing appears until the server has
            // replied.
            if (self) self->m_seasonBadge->OpenPopup(ack);
          });
  if (!sent) Unlock();
}

void POPUP_Profile::OnClickIntroduce() {
  if (mProp == nullptr || !mProp->isMine) return;
  SoundA();
  // The editor starts from the record, which already holds any introduction confirmed since the
  // popup opened.
  m_introduce->OpenPopup(mProp->profile_introduce);
}

void POPUP_Profile::OnClickAddFriend() {
  if (mProp == nullptr || mProp->isMine) return;
  SoundA();
  // The flag comes from the server's profile answer. It is tested after the sound, so a refused
  // tap is still heard.
  if (!mProp->enable_add_friend) return;
  // A full friend list is reported with a toast, and no request goes out.
  if (PlayerFriendData::Instance().IsInGameFriendsFull()) {
    Toast("PAGE_Friend_InGameListFull");
    return;
  }
  UserManager* users = UserManager::Instance();
  if (users == nullptr) return;
  engine::Ref<POPUP_Profile> self(this);
  users->RequestFriend(mProp->nick_name, [self](const UserManager::Answer& answer) {
    // An answer holding monostate leaves the button usable for another try; any other alternative
    // turns the flag off, so a second tap stops at the check above.
    if (self && self->mProp != nullptr && !std::holds_alternative<std::monostate>(answer))
      self->mProp->enable_add_friend = false;
  });
}

void POPUP_Profile::OnClickWisperFriend() {
  if (mProp == nullptr || mProp->isMine) return;
  SoundA();
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->StartToWisper(mProp->nick_name);
  // The popup closes even when there is no chat component to start the whisper in.
  Close();
}
