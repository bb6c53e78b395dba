/*
 * Keeps two lists of players who are not friends yet: requests waiting for an answer, and
 * recommendations or a search result. Show starts a chain: RequestWaitAccept asks the server,
 * RefreshWaitAccept fills the first list and goes on to RequestRecommend or RefreshRecommend for
 * the second. Row buttons lead to Accept and Reject, which ask in a popup, send, and run
 * RefreshWaitAccept on the answer. mSearchMode says where mRecommendList comes from. Requests sent
 * here through PlayerNetwork lock the input and release it in the answer, or at once when sending
 * failed.
 */
#include "screens/social/UIFriendManagement.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Utf16.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerNetwork.h"
#include "screens/social/POPUP_FriendManager.h"
#include "screens/social/UserManager.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"

namespace {

template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

void Lock(bool checkNetwork = true) {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, checkNetwork);
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// Connects one scroll list to one of the body's vectors. The vector is held by reference, so each
// refresh sees its present content; it must be a member of the body, because the test of self is
// what guards the reference.
template <class Row, class Record, class Body>
void InitRows(UIDraggablePanel2& list, Body& body, const std::vector<Record>& shown,
              bool searched = false) {
  engine::Ref<Body> self(body);
  list.Init<Row>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<Row>(); content != nullptr && self)
            content->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<Row>()) content->UnInit();
        }
      },
      [self, &shown](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          // A row past the end, or one without its component, is skipped and keeps its NeedRefresh
          // mark.
          if (i < 0 || i >= static_cast<int>(shown.size())) continue;
          Row* content = row->template ItemComponent<Row>();
          if (content == nullptr) continue;
          // Decided at compile time, since the two kinds of row are filled by different methods; a
          // recommendation also needs to know whether it was searched for.
          if constexpr (std::is_same_v<Record, CS_FriendRecommend>) {
            content->Setup(shown[static_cast<size_t>(i)], self->SearchMode());
          } else {
            content->SetupUser(shown[static_cast<size_t>(i)]);
          }
          row->NeedRefresh = false;
        }
      });
  (void)searched;
}

}  // namespace

// ---- the rows

void UIFriendWaitForFriendContent::OnClickAccept() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mUIFriendManagement) mUIFriendManagement->Accept(mFriendBaseData);
}

void UIFriendWaitForFriendContent::OnClickReject() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mUIFriendManagement) mUIFriendManagement->Reject(mFriendBaseData);
}

// The search flag is kept in the row, as it later picks the type of the friend request; the button
// starts from the record's enable_request.
void UIFriendRecommendFriendContent::Setup(const CS_FriendRecommend& player, bool searched) {
  SetupUser(player);
  mRecommend = player;
  mIsSearched = searched;
  SetRequestEnabled(player.enable_request);
}

void UIFriendRecommendFriendContent::SetRequestEnabled(bool enabled) {
  mEnableRequest = enabled;
  m_RequestBtnDisabler->SetDisable(!enabled);
}

void UIFriendRecommendFriendContent::OnClickRequest() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!mEnableRequest) return;
  // A full friend list is refused here, before a request goes out.
  if (PlayerFriendData::Instance().IsInGameFriendsFull()) {
    Toast("PAGE_Friend_InGameListFull");
    return;
  }
  UserManager* users = UserManager::Instance();
  if (users == nullptr) return;
  engine::Ref<UIFriendRecommendFriendContent> self(this);
  users->RequestFriend(mRecommend,
                       mIsSearched ? eFriendRequestType::Searched : eFriendRequestType::Recommend,
                       [self](const UserManager::Answer& answer) {
                         // An empty answer leaves the button usable for another try; any other
                         // kind of answer disables it.
                         if (self && !std::holds_alternative<std::monostate>(answer))
                           self->SetRequestEnabled(false);
                       });
}

// ---- the body

void UIFriendManagement::Init(PAGE_Friend& page) {
  UIFriendBodyBase::Init(page);
  InitRows<UIFriendWaitForFriendContent>(*m_Wait4FriendScrollView, *this, mWaitAcceptList);
  InitRows<UIFriendRecommendFriendContent>(*m_RecommendFriendScrollView, *this, mRecommendList);
  YarrowTools::SetActive(&m_Wait4FriendScrollView->gameObject(), false);
  YarrowTools::SetActive(&m_RecommendFriendScrollView->gameObject(), false);
  YarrowTools::SetActive(m_Root.get(), false);
  const CS_GameConfig_NicknameConfig& names = PlayerData::Instance().mGameConfig().nickname_config;
  // The input box is given the longest allowed name; the shortest is checked in Search.
  m_InputNickName->characterLimit = names.nickname_length_max;
  m_InputNickName->set_defaultText(GlobalData::GetLocalizeText("PAGE_Friend_NickSearch"));
  // Gives the button its first text, before the player has typed.
  OnInputChanged();
}

void UIFriendManagement::UnInit() {
  m_Wait4FriendScrollView->ItemDestroy();
  m_RecommendFriendScrollView->ItemDestroy();
  mWaitAcceptList.clear();
  mRecommendList.clear();
}

void UIFriendManagement::OnInputChanged() {
  // The same test as in OnClickedRefresh, so that the text names what the click will do.
  m_InputNickNameNextToButtonText->set_text(GlobalData::GetLocalizeText(
      m_InputNickName->value().empty() ? "PAGE_Friend_Refresh" : "PAGE_Friend_SearchBtn"));
}

void UIFriendManagement::Show() {
  YarrowTools::SetActive(m_Root.get(), true);
  YarrowTools::SetActive(&m_Wait4FriendGettingText->gameObject(), true);
  m_Wait4FriendGettingText->set_text(
      GlobalData::GetLocalizeText("PAGE_Friend_GettingWaitAcceptFriend"));
  // Zero stands here until the answer brings the real number.
  m_WaitUserCount->set_text(
      GlobalData::GetLocalizeText("PAGE_Friend_WaitAcceptCount", 0,
                                  PlayerFriendData::Instance().FriendConfig().wait_accept_max));
  YarrowTools::SetActive(&m_RecommendGettingText->gameObject(), true);
  m_RecommendGettingText->set_text(GlobalData::GetLocalizeText("PAGE_Friend_GettingSearchFriend"));
  m_InputNickName->set_value("");
  // Reset before the request, or RefreshRecommend would keep the result of an earlier search.
  mSearchMode = false;
  RequestWaitAccept();
}

void UIFriendManagement::Hide() {
  YarrowTools::SetActive(&m_Wait4FriendScrollView->gameObject(), false);
  // This also steers the next Show: with the view inactive, RefreshWaitAccept goes on to
  // RequestRecommend instead of only redrawing.
  YarrowTools::SetActive(&m_RecommendFriendScrollView->gameObject(), false);
  YarrowTools::SetActive(m_Root.get(), false);
}

void UIFriendManagement::RequestWaitAccept() {
  Lock();
  engine::Ref<UIFriendManagement> self(this);
  // The callback only takes the answer as a signal; RefreshWaitAccept reads the list from
  // PlayerFriendData.
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_FriendWaitAcceptListGet, G2C_FriendWaitAcceptListGetAck>(
          C2G_FriendWaitAcceptListGet{}, [self](const G2C_FriendWaitAcceptListGetAck&) {
            Unlock();
            if (self) self->RefreshWaitAccept();
          });
  if (!sent) Unlock();
}

void UIFriendManagement::OnRefreshClicked() {
  const int timeout = PlayerFriendData::Instance().FriendConfig().refresh_timeout;
  // The time-out runs from the last RefreshWaitAccept, which an accepted or rejected request also
  // triggers. With 5 seconds and a redraw at 12:00:00, a click before 12:00:05 is refused.
  if (mLastRefreshTime.AddSeconds(timeout) > TolvTime::REAL_TIME()) {
    Toast("COMMON_RefreshTimeTooFast");
    return;
  }
  RequestWaitAccept();
}

void UIFriendManagement::RefreshWaitAccept() {
  mLastRefreshTime = TolvTime::REAL_TIME();
  YarrowTools::SetActive(&m_Wait4FriendScrollView->gameObject(), true);
  mWaitAcceptList = Sorted(PlayerFriendData::Instance().GetWaitAcceptList());
  if (mWaitAcceptList.empty()) {
    YarrowTools::SetActive(&m_Wait4FriendGettingText->gameObject(), true);
    m_Wait4FriendGettingText->set_text(GlobalData::GetLocalizeText("PAGE_Friend_HaveNoWaitAccept"));
  } else {
    YarrowTools::SetActive(&m_Wait4FriendGettingText->gameObject(), false);
  }
  m_Wait4FriendScrollView->ForceHeadIndexMove(0);
  m_Wait4FriendScrollView->Refresh(static_cast<int>(mWaitAcceptList.size()));
  m_WaitUserCount->set_text(GlobalData::GetLocalizeText(
      "PAGE_Friend_WaitAcceptCount", static_cast<int>(mWaitAcceptList.size()),
      PlayerFriendData::Instance().FriendConfig().wait_accept_max));
  // A visible second list is only redrawn, so a search result survives an accept or reject. A
  // hidden one goes through RequestRecommend, which decides whether to ask the server.
  if (m_RecommendFriendScrollView->gameObject().activeSelf()) {
    RefreshRecommend();
  } else {
    RequestRecommend(false);
  }
}

void UIFriendManagement::RequestRecommend(bool forced) {
  YarrowTools::SetActive(&m_RecommendGettingText->gameObject(), true);
  m_RecommendGettingText->set_text(GlobalData::GetLocalizeText("PAGE_Friend_GettingSearchFriend"));
  YarrowTools::SetActive(&m_RecommendFriendScrollView->gameObject(), false);
  // An unforced call reuses the list held by PlayerFriendData while its refresh is not enabled;
  // the button's forced call skips this test.
  if (!forced && !PlayerFriendData::Instance().IsRecommendRefreshEnabled()) {
    RefreshRecommend();
    return;
  }
  Lock();
  engine::Ref<UIFriendManagement> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_FriendRecommendListGet, G2C_FriendRecommendListGetAck>(
          C2G_FriendRecommendListGet{}, [self](const G2C_FriendRecommendListGetAck&) {
            Unlock();
            if (self) self->RefreshRecommend();
          });
  if (!sent) Unlock();
}

void UIFriendManagement::RefreshRecommend() {
  YarrowTools::SetActive(&m_RecommendFriendScrollView->gameObject(), true);
  YarrowTools::SetActive(&m_RecommendGettingText->gameObject(), false);
  // In search mode the list belongs to Search and must not be replaced by the recommendations.
  if (!mSearchMode) mRecommendList = PlayerFriendData::Instance().RecommendList();
  mRecommendList = Sorted(std::move(mRecommendList));
  m_RecommendFriendScrollView->ForceHeadIndexMove(0);
  m_RecommendFriendScrollView->Refresh(static_cast<int>(mRecommendList.size()));
}

void UIFriendManagement::OnClickedRefresh() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (m_InputNickName->value().empty()) {
    // An empty box ends search mode before the request, so that the answer is shown as
    // recommendations.
    mSearchMode = false;
    RequestRecommend(true);
    return;
  }
  Search();
}

void UIFriendManagement::Search() {
  const std::string nickname = m_InputNickName->value();
  if (nickname.empty()) return;
  const PlayerData& account = PlayerData::Instance();
  // The refusals come before any change on screen, so a rejected name leaves the present list and
  // mode as they were.
  if (nickname == account.AccountNickName()) {
    Toast("PAGE_Friend_SearchSelfError");
    return;
  }
  const CS_GameConfig_NicknameConfig& names = account.mGameConfig().nickname_config;
  // The length is counted in UTF-16 units, not in the bytes of the string.
  if (static_cast<int>(KVL::Utf16::Length(nickname)) < names.nickname_length_min) {
    Toast("PAGE_Friend_SearchInputLenghError", static_cast<int>(names.nickname_length_min),
          static_cast<int>(names.nickname_length_max));
    return;
  }
  if (!account.IsNameTextAllow(nickname, "PAGE_Friend_SearchCharInvalid")) return;
  YarrowTools::SetActive(&m_RecommendGettingText->gameObject(), true);
  m_RecommendGettingText->set_text(GlobalData::GetLocalizeText("PAGE_Friend_GettingSearchFriend"));
  // The old rows go before the request, and mSearchMode is set now so that a redraw before the
  // answer does not bring the recommendations back.
  mRecommendList.clear();
  m_RecommendFriendScrollView->Refresh(0);
  mSearchMode = true;
  Lock();
  C2G_FriendSearch request;
  request.nickname = nickname;
  engine::Ref<UIFriendManagement> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_FriendSearch, G2C_FriendSearchAck>(
      request, [self](const G2C_FriendSearchAck& ack) {
        Unlock();
        if (!self) return;
        // When a player is found, the box is cleared and the list becomes this one player, drawn
        // with the search flag on. Otherwise the text stays in the box and is quoted in the
        // message.
        if (ack.searched_friend) {
          self->m_InputNickName->set_value("");
          self->mRecommendList = {*ack.searched_friend};
          self->RefreshRecommend();
          return;
        }
        YarrowTools::SetActive(&self->m_RecommendGettingText->gameObject(), true);
        self->m_RecommendGettingText->set_text(GlobalData::GetLocalizeText(
            "PAGE_Friend_SearchNotResult", self->m_InputNickName->value()));
      });
  if (!sent) Unlock();
}

void UIFriendManagement::OnRejectAllClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mWaitAcceptList.empty()) return;
  std::vector<int64_t> idxs;
  // The numbers are taken at the click, so the confirmed request names just the players listed
  // then, not one whose request came in while the question was open.
  for (const CS_FriendWaitAccept& request : mWaitAcceptList) idxs.push_back(request.friend_idx);
  engine::Ref<UIFriendManagement> self(this);
  POPUP_Message::OpenCancelOkPopup(
      true, GlobalData::GetLocalizeText("PAGE_Friend_RejectAllConfirm"),
      [self, idxs](int button, const ValueArray&) {
        if (button != 1 || !self) return;
        Lock(false);
        C2G_FriendRejectAll request;
        request.friend_idx_list = idxs;
        const bool sent = PlayerNetwork::SendAwaited<C2G_FriendRejectAll, G2C_FriendRejectAllAck>(
            request, [self](const G2C_FriendRejectAllAck&) {
              Unlock();
              Toast("PAGE_Friend_RejectAllSuccessAlarm");
              if (self) self->RefreshWaitAccept();
            });
        if (!sent) Unlock();
      });
}

void UIFriendManagement::Accept(const CS_FriendBase& player) {
  if (PlayerFriendData::Instance().IsInGameFriendsFull()) {
    Toast("PAGE_Friend_InGameListFull");
    return;
  }
  engine::Ref<UIFriendManagement> self(this);
  // player refers to the row's own record, which can be refilled before the popup closes, so the
  // callback holds a copy.
  POPUP_FriendManager::OpenPopup(
      player, "POPUP_FriendManager_AcceptFriend", [self, player](int button, const ValueArray&) {
        if (button != 1 || !self) return;
        Lock();
        C2G_FriendAccept request;
        request.friend_idx = player.friend_idx;
        const std::string nickname = player.nickname;
        const bool sent = PlayerNetwork::SendAwaited<C2G_FriendAccept, G2C_FriendAcceptAck>(
            request, [self, nickname](const G2C_FriendAcceptAck& ack) {
              Unlock();
              // An error is shown with the player's name, and the list is redrawn whether or not
              // there was one.
              if (ack.error_code != 0) PlayerFriendData::ShowError(ack.error_code, nickname);
              if (self) self->RefreshWaitAccept();
            });
        if (!sent) Unlock();
      });
}

// Works like Accept, but without the test for a full friend list, as a rejection adds no friend.
void UIFriendManagement::Reject(const CS_FriendBase& player) {
  engine::Ref<UIFriendManagement> self(this);
  POPUP_FriendManager::OpenPopup(
      player, "POPUP_FriendManager_RejectFriend", [self, player](int button, const ValueArray&) {
        if (button != 1 || !self) return;
        Lock();
        C2G_FriendReject request;
        request.friend_idx = player.friend_idx;
        const bool sent = PlayerNetwork::SendAwaited<C2G_FriendReject, G2C_FriendRejectAck>(
            request, [self](const G2C_FriendRejectAck&) {
              Unlock();
              if (self) self->RefreshWaitAccept();
            });
        // When sending failed, the lock is released here because no answer will do it.
        if (!sent) Unlock();
      });
}
