/*
 * Declares the page body and the row components that belong to its two lists. Each row receives
 * the body through Init and keeps a Ref to it, so a click on a row can reach the object that holds
 * the lists. The body keeps one vector for waiting requests and one for recommended players, and
 * exposes both read-only together with a search flag. Sorted is a static helper that touches none
 * of this state.
 */
#pragma once
// The friend page's management body: above, the requests waiting for the player's answer (accept,
// reject, reject all); below, recommended players or the result of a search by nickname, each
// with a request button.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "net/messages/CS_FriendRecommend.h"
#include "net/messages/CS_FriendWaitAccept.h"
#include "screens/social/UIFriendInGame.h"

// The row classes hold a Ref to the body before it is defined, so its name has to be known here.
class UIFriendManagement;

class UIFriendWaitForFriendContent : public UIFriendContentBase {
  ENGINE_COMPONENT(UIFriendWaitForFriendContent, UIFriendContentBase)

 public:
  ENGINE_OPTIONAL_REFS(mUIFriendManagement)
  ENGINE_METHODS(OnClickAccept, OnClickReject)

  void Init(UIFriendManagement& body) { mUIFriendManagement = &body; }
  void OnClickAccept();
  void OnClickReject();

 private:
  // Unset until Init is called, which is why it is listed among the optional refs.
  engine::Ref<UIFriendManagement> mUIFriendManagement;
};

class UIFriendRecommendFriendContent : public UIFriendContentBase {
  ENGINE_COMPONENT(UIFriendRecommendFriendContent, UIFriendContentBase)

 public:
  engine::Ref<UIDisable> m_RequestBtnDisabler;
  engine::Ref<engine::GameObject> m_RequestBtn;
  ENGINE_REFS(m_RequestBtnDisabler, m_RequestBtn)
  ENGINE_OPTIONAL_REFS(mUIFriendManagement)
  ENGINE_METHODS(OnClickRequest)

  void Init(UIFriendManagement& body) { mUIFriendManagement = &body; }
  void Setup(const CS_FriendRecommend& player, bool searched);
  bool RequestEnabled() const { return mEnableRequest; }
  void OnClickRequest();

 private:
  void SetRequestEnabled(bool enabled);

  engine::Ref<UIFriendManagement> mUIFriendManagement;
  CS_FriendRecommend mRecommend;
  // Starts false, so RequestEnabled() reports false on a new row.
  bool mEnableRequest = false;
  bool mIsSearched = false;
};

class UIFriendManagement : public UIFriendBodyBase {
  ENGINE_COMPONENT(UIFriendManagement, UIFriendBodyBase)

 public:
  engine::Ref<engine::GameObject> m_Root;
  engine::Ref<UILabel> m_WaitUserCount;
  engine::Ref<UIDraggablePanel2> m_Wait4FriendScrollView;
  engine::Ref<UILabel> m_Wait4FriendGettingText;
  engine::Ref<UIInput> m_InputNickName;
  engine::Ref<UILabel> m_InputNickNameNextToButtonText;
  engine::Ref<UIDraggablePanel2> m_RecommendFriendScrollView;
  engine::Ref<UILabel> m_RecommendGettingText;
  ENGINE_REFS(m_Root, m_WaitUserCount, m_Wait4FriendScrollView, m_Wait4FriendGettingText,
              m_InputNickName, m_InputNickNameNextToButtonText, m_RecommendFriendScrollView,
              m_RecommendGettingText)
  ENGINE_METHODS(OnInputChanged, OnClickedRefresh, OnRejectAllClicked)

  // Online first, then the latest connection first (stable).
  template <class P>
  static std::vector<P> Sorted(std::vector<P> players) {
    // The vector is taken by value, so sorting never reorders the caller's copy. Zero or one
    // player is already in order.
    if (players.size() < 2) return players;
    std::stable_sort(players.begin(), players.end(), [](const P& a, const P& b) {
      // The time decides only between players with the same online state: an offline player with
      // time 50 comes after an online one with time 10, while two online players with 10 and 30
      // end up as 30, 10. Equal players compare false both ways, as std::stable_sort requires.
      if (a.is_online != b.is_online) return a.is_online;
      return a.last_connected_time > b.last_connected_time;
    });
    return players;
  }

  void Init(PAGE_Friend& page) override;
  void UnInit() override;
  void Show() override;
  void Hide() override;
  void OnRefreshClicked() override;
  void OnInputChanged();
  void OnClickedRefresh();
  void OnRejectAllClicked();
  void Accept(const CS_FriendBase& player);
  void Reject(const CS_FriendBase& player);
  // Returns the live list, not a copy; references to its elements end when the vector is refilled.
  const std::vector<CS_FriendWaitAccept>& WaitAccepts() const { return mWaitAcceptList; }
  const std::vector<CS_FriendRecommend>& Recommends() const { return mRecommendList; }
  bool SearchMode() const { return mSearchMode; }

 private:
  void RequestWaitAccept();
  void RefreshWaitAccept();
  void RequestRecommend(bool forced);
  void RefreshRecommend();
  void Search();

  std::vector<CS_FriendWaitAccept> mWaitAcceptList;
  std::vector<CS_FriendRecommend> mRecommendList;
  bool mSearchMode = false;
};
