/*
 * Shows the in-game friends as rows of a scroll panel and answers their buttons. RefreshList
 * copies the friends out of PlayerFriendData, sorts them and gives the panel their number; the
 * panel's callback then fills each marked row from mFriendList by index. A row's buttons go
 * through UserManager, and the answer either updates that row or rebuilds the list through the
 * row's link to the body. Order and direction live in the page memory of PAGE_Friend. Callbacks
 * hold an engine::Ref and test it, because the row or body can be gone when an answer arrives.
 */
#include "screens/social/UIFriendInGame.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "base/URLData.h"
#include "data/CardInfoManager.h"
#include "engine/time/Time.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerProfileData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/UserManager.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using Order = PAGE_Friend::eFRIEND_ORDER_BY;

template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

// Each Lock needs one Unlock: in the answer when the request was sent, at once when it was not.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

int Grade(const CS_Friend& f) {
  return static_cast<int>(f.friendship_type);
}

}  // namespace

// ---- a player's row

void UIFriendContentBase::SetupUser(const CS_FriendBase& player) {
  tmpCheckSeconds = 0.0f;
  mFriendBaseData = player;
  mLastConnectedTime = player.last_connected_time;
  mIsOnline = player.is_online;
  m_UserLevel->set_text(KVL::Format("Lv.{0:N0}", player.account_level));
  m_UserName->set_text(player.nickname);
  if (const CardInfo* card = CardInfoManager::Instance().GetInfoByIntKey(player.key_card_idn)) {
    const URLData::ImageURL image =
        URLData::GetCardImageURL(eCARD_IMAGE_TYPE::ISIZE, card->ImageID);
    // A reused row that already holds this picture keeps it; only a different tag unloads the old
    // one and loads again.
    if (m_UserCard->ImageTag() != image.tag) {
      m_UserCard->UnSet();
      m_UserCard->Setup(image.tag, image.url, image.path);
    }
  } else {
    // No card is known for this number, so the previous player's picture must not stay on the row.
    m_UserCard->UnSet();
  }
  const bool profiles = PlayerProfileData::Instance().ProfileAvailable();
  YarrowTools::SetActive(m_profileBtn.get(), profiles);
  // Hidden first, so that a reused row shows no old badge when profiles are off or the player has
  // no badge icon. It is made transparent rather than switched off.
  m_badgeIcon->SetAlpha(0.0f);
  if (profiles) {
    const std::string icon = PlayerProfileData::GetIconID(player.season_badge_idn);
    if (!icon.empty()) {
      m_badgeIcon->SetAlpha(1.0f);
      m_badgeIcon->SetupBadgeNickname(icon);
    }
  }
  m_tableName->Reposition();
  ShowLastConnect();
  UpdateTime();
}

void UIFriendContentBase::ShowLastConnect() {
  if (mIsOnline) {
    m_LastConnect->set_text(GlobalData::GetLocalizeText("COMMON_UserOnline"));
    m_LastConnect->ApplyColorPreset("Green");
    return;
  }
  // The elapsed time is taken from the clock at this call: last seen at 10:00 and drawn at 10:25
  // gives the text for 25 minutes.
  m_LastConnect->set_text(GlobalData::GetLocalizeText(
      "COMMON_LastConnectTime",
      TolvTime::ParserShort(TolvTime::REAL_TIME() - mLastConnectedTime, false)));
  m_LastConnect->ApplyColorPreset("BeigeWeak");
}

void UIFriendContentBase::UnInit() {
  m_UserCard->UnSet();
}

void UIFriendContentBase::LateUpdate() {
  // Unscaled time keeps the tick running while game time is paused. What exceeds a second is
  // dropped, so steps of 0.6 s fire at 1.2 s and start from zero again.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  tmpCheckSeconds = 0.0f;
  UpdateTime();
}

void UIFriendContentBase::OnClickOpenProfile() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PlayerProfileData::Instance().OpenPopupProfile(mFriendBaseData.friend_idx);
}

void UIFriendContentBase::OnClickedVisit() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
}

// ---- a friend's row

void UIFriendInGameContent::OnClickedVisit() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
}

// mLastSendBPTime must be set before UpdateBPButton, which works from it and not from the record's
// own time. On a fresh row mIsTimeUpdate is still false, so the UpdateTime calls inside SetupUser
// and UpdateBPButton do nothing; the call after the flag is set draws the first countdown.
void UIFriendInGameContent::Setup(const CS_Friend& player) {
  mFriend = player;
  SetupUser(player);
  const int grade = Grade(player);
  YarrowTools::SetActive(&m_FriendGrade->gameObject(),
                         grade >= static_cast<int>(eFRIEND_FRIENDSHIP_TYPE::Good));
  m_FriendGrade->set_activeIndex(grade == static_cast<int>(eFRIEND_FRIENDSHIP_TYPE::Best) ? 1 : 0);
  m_tableName->Reposition();
  mLastSendBPTime = player.last_send_bp_time;
  // Grades 0 and 1 share picture 0, grade 2 gives picture 1, and so on.
  m_FriendShip->set_activeIndex(std::max(grade - 1, 0));
  UpdateBPButton();
  mIsTimeUpdate = true;
  UpdateTime();
  m_PvPBtnDisabler->SetDisable(!player.is_online);
  m_WhisperDisabler->SetDisable(!player.is_online);
  YarrowTools::SetActive(m_PvPBtn.get(), !PlayerData::Instance().mGameConfig().HasFlag(
                                             eGameConfigFlag::DisablePvPBattle));
  m_BtnGrid->Reposition();
}

void UIFriendInGameContent::UpdateBPButton() {
  // mFriend keeps the time from the list, while an answered gift only moves mLastSendBPTime. The
  // copy joins the two, so that the check sees the newest time.
  CS_Friend probe = mFriend;
  probe.last_send_bp_time = mLastSendBPTime;
  mSendBPEnabled = UserManager::IsSendBPEnabled(probe);
  if (mSendBPEnabled) {
    YarrowTools::SetActive(&m_RemainTimeSendBP->gameObject(), false);
    m_SendBPBtnDisabler->SetDisable(false);
    return;
  }
  // The wait ends at the last gift plus the configured minutes: a gift at 10:00 with 30 minutes
  // ends at 10:30, and at 10:20 the label shows 10 minutes.
  mSendBPWaitFinishTime = mLastSendBPTime.AddMinutes(
      PlayerFriendData::Instance().FriendConfig().send_bp_timeout_minutes);
  YarrowTools::SetActive(&m_RemainTimeSendBP->gameObject(), true);
  // Emptied because UpdateTime returns without writing on a row whose first Setup is still
  // running.
  m_RemainTimeSendBP->set_text("");
  m_SendBPBtnDisabler->SetDisable(true);
  UpdateTime();
}

void UIFriendInGameContent::UpdateTime() {
  if (mSendBPEnabled || !mIsTimeUpdate) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mSendBPWaitFinishTime <= now) {
    UpdateBPButton();
    return;
  }
  m_RemainTimeSendBP->set_text(TolvTime::ParserShort(mSendBPWaitFinishTime - now, false));
}

void UIFriendInGameContent::OnClickedGiftBP() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  UserManager* users = UserManager::Instance();
  if (users == nullptr || !mSendBPEnabled) return;
  engine::Ref<UIFriendInGameContent> self(this);
  CS_Friend record = mFriend;
  record.last_send_bp_time = mLastSendBPTime;
  users->SendBP(&record, [self](const UserManager::Answer& answer) {
    const auto* ack = std::get_if<const G2C_FriendSendBPAck*>(&answer);
    if (!self || ack == nullptr) return;
    // A gift that went through changes this row alone, so the list keeps its scroll position. A
    // friend reported as removed needs the whole list rebuilt.
    if ((*ack)->friendship_data) {
      self->mLastSendBPTime = (*ack)->friendship_data->last_send_time;
      self->m_FriendShip->set_activeIndex(
          std::max(static_cast<int>((*ack)->friendship_data->friendship_type) - 1, 0));
      self->UpdateBPButton();
    } else if ((*ack)->is_removed) {
      Toast("PAGE_Friend_NoHaveFriends");
      if (self->mUIFriendInGame) self->mUIFriendInGame->RefreshList();
    }
  });
}

void UIFriendInGameContent::OnClickedDelete() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  UserManager* users = UserManager::Instance();
  if (users == nullptr) return;
  engine::Ref<UIFriendInGameContent> self(this);
  users->DeleteFriend(&mFriend, [self](const UserManager::Answer& answer) {
    const auto* ack = std::get_if<const G2C_FriendDeleteAck*>(&answer);
    if (!self || ack == nullptr || !self->mUIFriendInGame) return;
    // With is_error_by_max set, the daily limit has refused the deletion: the friend stays in the
    // list and only the count line is redrawn.
    if (!(*ack)->is_error_by_max) {
      self->mUIFriendInGame->RefreshList();
    } else {
      Toast("PAGE_Friend_Help_FriendDelete",
            PlayerFriendData::Instance().FriendConfig().daily_delete_max);
      self->mUIFriendInGame->UpdateCountText();
    }
  });
}

void UIFriendInGameContent::OnPvPBattleClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Setup disables the button of an offline friend; this test also stops a click that still
  // reaches the method.
  if (!mFriend.is_online) return;
  if (UserManager* users = UserManager::Instance()) users->DoPvP(mFriend.nickname);
}

void UIFriendInGameContent::OnWhisperClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mFriend.is_online) return;
  if (ChattingManagerComponent* chat = ChattingManagerComponent::Instance())
    chat->StartToWisper(mFriend.nickname);
}

// ---- the in-game list

std::vector<CS_Friend> UIFriendInGame::Sorted(std::vector<CS_Friend> friends,
                                              PAGE_Friend::eFRIEND_ORDER_BY order,
                                              bool descending) {
  if (friends.size() < 2) return friends;
  // The first key follows the direction, the tie-breaks do not: equal times put the higher grade
  // first, equal grades the latest connection. By connection, descending puts online players
  // first: A offline 10:00, B online 09:00 and C offline 11:00 give B, C, A, and ascending gives
  // A, C, B.
  const auto by = [&](const CS_Friend& a, const CS_Friend& b) {
    if (order == Order::LastConnectTime) {
      if (a.is_online != b.is_online) return descending ? a.is_online : b.is_online;
      if (a.last_connected_time != b.last_connected_time) {
        return descending ? a.last_connected_time > b.last_connected_time
                          : a.last_connected_time < b.last_connected_time;
      }
      return Grade(a) > Grade(b);
    }
    if (Grade(a) != Grade(b)) return descending ? Grade(a) > Grade(b) : Grade(a) < Grade(b);
    return a.last_connected_time > b.last_connected_time;
  };
  std::stable_sort(friends.begin(), friends.end(), by);
  return friends;
}

void UIFriendInGame::Init(PAGE_Friend& page) {
  UIFriendBodyBase::Init(page);
  engine::Ref<UIFriendInGame> self(this);
  // The three callbacks link rows to this body, release their pictures and fill them. Filling
  // takes only rows marked NeedRefresh; a row whose index lies outside the list is skipped and
  // keeps its mark.
  m_InGameScrollView->Init<UIFriendInGameContent>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIFriendInGameContent>();
              content != nullptr && self)
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIFriendInGameContent>()) content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          if (i < 0 || i >= static_cast<int>(self->mFriendList.size())) continue;
          if (auto* content = row->ItemComponent<UIFriendInGameContent>()) {
            // Rows are named by their place so that a player (and a route) can name the first one.
            content->gameObject().set_name("Friend_" + std::to_string(i));
            content->Setup(self->mFriendList[static_cast<size_t>(i)]);
          }
          row->NeedRefresh = false;
        }
      });
  YarrowTools::SetActive(m_Root.get(), false);
  YarrowTools::SetActive(&m_InGameScrollView->gameObject(), false);
  // Static because the combo box is given their addresses. The chosen key is cast straight to the
  // order enum, so keys, titles and enum values must stay in step.
  static const std::vector<int> keys = {0, 1};
  static const std::vector<std::string> titles = {"PAGE_Friend_OrderByLastConnectTime",
                                                  "PAGE_Friend_OrderByFreindShipType"};
  m_FriendCombBox->set_TopItemSound("UI_Button_A");
  m_FriendCombBox->set_ItemSound("UI_Button_A");
  m_FriendCombBox->Init(
      static_cast<int>(PAGE_Friend::PageFriendMemory().m_LastOrderBy), &keys, &titles, nullptr,
      [self](int key, bool) {
        // Stored before self is tested, so the choice is kept even when the body is gone.
        PAGE_Friend::PageFriendMemory().m_LastOrderBy = static_cast<Order>(key);
        if (self) self->RefreshList();
      },
      nullptr);
  m_FriendDescedingIcon->set_activeIndex(PAGE_Friend::PageFriendMemory().IsDescending ? 1 : 0);
}

void UIFriendInGame::UnInit() {
  m_InGameScrollView->ItemDestroy();
  mFriendList.clear();
  m_FriendCombBox->UnInit();
}

void UIFriendInGame::Show() {
  YarrowTools::SetActive(m_Root.get(), true);
  YarrowTools::SetActive(&m_GettingText->gameObject(), true);
  m_GettingText->set_text(GlobalData::GetLocalizeText("PAGE_Friend_GettingInGameFriend"));
  // No request is sent here: RefreshList takes what PlayerFriendData already holds and replaces or
  // hides the waiting text at once.
  RefreshList();
}

void UIFriendInGame::Hide() {
  YarrowTools::SetActive(&m_InGameScrollView->gameObject(), false);
  YarrowTools::SetActive(m_Root.get(), false);
}

void UIFriendInGame::RefreshList() {
  // Each rebuild restarts the refresh time-out, also one caused by a new order or a deleted
  // friend.
  mLastRefreshTime = TolvTime::REAL_TIME();
  mFriendList.clear();
  YarrowTools::SetActive(&m_InGameScrollView->gameObject(), true);
  const PAGE_Friend::CPageFriendMemory& memory = PAGE_Friend::PageFriendMemory();
  mFriendList =
      Sorted(PlayerFriendData::Instance().InGameList(), memory.m_LastOrderBy, memory.IsDescending);
  if (mFriendList.empty()) {
    YarrowTools::SetActive(&m_GettingText->gameObject(), true);
    m_GettingText->set_text(GlobalData::GetLocalizeText("PAGE_Friend_HaveNoFriend"));
  } else {
    YarrowTools::SetActive(&m_GettingText->gameObject(), false);
  }
  // Back to the first row before the new count is given, so that a shorter list does not start
  // from an old scroll position.
  m_InGameScrollView->ForceHeadIndexMove(0);
  m_InGameScrollView->Refresh(static_cast<int>(mFriendList.size()));
  UpdateCountText();
}

// Counts mFriendList, so after a change it must follow the rebuild; today's deletions and both
// limits come from PlayerFriendData.
void UIFriendInGame::UpdateCountText() {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  const CS_FriendConfig config = friends.FriendConfig();
  m_FriendCountText->set_text(GlobalData::GetLocalizeText(
      "PAGE_Friend_FriendCount", static_cast<int>(mFriendList.size()), config.ingame_friend_max,
      friends.InGameTodayDeleteCount(), config.daily_delete_max));
}

void UIFriendInGame::OnDescendingClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  PAGE_Friend::CPageFriendMemory& memory = PAGE_Friend::PageFriendMemory();
  memory.IsDescending = !memory.IsDescending;
  m_FriendDescedingIcon->set_activeIndex(memory.IsDescending ? 1 : 0);
  RefreshList();
}

void UIFriendInGame::OnAllSendBPClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  UserManager* users = UserManager::Instance();
  if (users == nullptr) return;
  engine::Ref<UIFriendInGame> self(this);
  users->SendAllBP([self](const UserManager::Answer& answer) {
    if (self && std::holds_alternative<const G2C_FriendAllSendBPAck*>(answer)) self->RefreshList();
  });
}

void UIFriendInGame::OnRefreshClicked() {
  const int timeout = PlayerFriendData::Instance().FriendConfig().refresh_timeout;
  // With a time-out of 10 seconds and a refresh at 12:00:00, a click at 12:00:07 is refused and
  // one at 12:00:10 passes.
  if (mLastRefreshTime.AddSeconds(timeout) > TolvTime::REAL_TIME()) {
    Toast("COMMON_RefreshTimeTooFast");
    return;
  }
  Lock();
  engine::Ref<UIFriendInGame> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_FriendInGameListGet, G2C_FriendInGameListGetAck>(
      C2G_FriendInGameListGet{}, [self](const G2C_FriendInGameListGetAck&) {
        Unlock();
        if (self) self->RefreshList();
      });
  // Nothing was sent, so no answer will come to release the lock.
  if (!sent) Unlock();
}

void UIFriendInGame::OnHelpTooltipClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  const CS_FriendConfig config = PlayerFriendData::Instance().FriendConfig();
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(m_TooltipPosition.get(),
                {GlobalData::GetLocalizeText(
                    "PAGE_Friend_HelpTooltip",
                    UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong),
                    UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeWeak),
                    static_cast<int>(config.normal_bp), static_cast<int>(config.good_bp),
                    static_cast<int>(config.best_bp))});
  record->SetCharacterSpacing(0.0f, 17.0f);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}
