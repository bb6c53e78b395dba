/*
 * Lets a player pick someone to invite, with the popup as the hub between two panels and their
 * rows. The popup owns the choice of tab and the match conditions, which the panels read through
 * Property() when they build a request. Each panel keeps its own result list and origin, and its
 * rows copy both. A click travels from the row straight to OnInviteSelected on the popup, without
 * passing through the panel. Init must come before Begin, and UnInit returns the rows' cards and
 * drops the lists.
 */
#pragma once
// POPUP_FriendInvite: the choice of an online player to invite (the raid screens use it): one or
// two lists of online friends or guild members that the server fetches under match conditions,
// and a search of online players by nickname. The chosen player comes back through the close
// callback: button 1 with [CS_OnlinePlayerCardData, eFRIEND_INVITE_FROM_TYPE].
//
// Sections: the property record; the popup; the list panel; the search panel; a row.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "net/messages/CS_OnlinePlayerCardData.h"
#include "net/messages/Enums.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

class POPUP_FriendInvite;
class UI_CardSmall;

class PopupFriendInviteProperty : public PopupProperty {
 public:
  // Player IDs sent with the online list requests; the search request does not carry them.
  std::vector<int64_t> m_IgnoreFriendList;
  eFRIEND_INVITE_MATCH_TYPE m_MatchType = eFRIEND_INVITE_MATCH_TYPE::None;
  // None means there is no second list, and the popup then shows two tabs instead of three.
  eFRIEND_INVITE_MATCH_TYPE m_MatchType2 = eFRIEND_INVITE_MATCH_TYPE::None;
  // Both values accompany every request, whichever match type it uses.
  int32_t m_MatchIntValue = 0;
  int32_t m_MatchIntValue2 = 0;
};

// One online player with the invite button.
class UIFriendInviteListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIFriendInviteListItem, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UILabel> m_NicknameText;
  engine::Ref<UILabel> m_CardText;
  engine::Ref<UILabel> m_TypeText;
  ENGINE_REFS(m_CardParent, m_NicknameText, m_CardText, m_TypeText)
  ENGINE_OPTIONAL_REFS(mCard, mPopupInvite)
  ENGINE_METHODS(OnClickInvite)

  void Init(POPUP_FriendInvite& popup);
  void Setup(const CS_OnlinePlayerCardData& player, eFRIEND_INVITE_FROM_TYPE from);
  void UnInit();
  void OnClickInvite();

 private:
  // Borrowed from the PrefabManager in Init and released in UnInit. It may be null, and Setup
  // allows for that.
  engine::Ref<UI_CardSmall> mCard;
  // The row's own copy, so a click reports the player on display without looking back into the
  // panel's list.
  CS_OnlinePlayerCardData mOnlinePlayerData;
  eFRIEND_INVITE_FROM_TYPE mInviteType = eFRIEND_INVITE_FROM_TYPE::Friend;
  engine::Ref<POPUP_FriendInvite> mPopupInvite;
};

// The panel behind both list tabs. It holds one result at a time, so each SetShow(true, ...)
// discards the old one and asks the server again.
class UIFriendInviteList : public engine::Behaviour {
  ENGINE_COMPONENT(UIFriendInviteList, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Parent;
  // Serves twice: as the waiting text while a request runs and as the "nobody found" text after an
  // empty reply. It is hidden once there are rows.
  engine::Ref<UILabel> m_GettingText;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  ENGINE_REFS(m_Parent, m_GettingText, m_Scroll)
  ENGINE_OPTIONAL_REFS(mPopup)

  void Init(POPUP_FriendInvite& popup);
  void UnInit();
  void SetShow(bool show, eFRIEND_INVITE_MATCH_TYPE match_type);
  const std::vector<CS_OnlinePlayerCardData>& Shown() const { return mOnlineFriendList; }

 private:
  engine::Ref<POPUP_FriendInvite> mPopup;
  // The scroll's fill callback refers to this very vector, so any change must be followed by a
  // Refresh with the new size.
  std::vector<CS_OnlinePlayerCardData> mOnlineFriendList;
  eFRIEND_INVITE_MATCH_TYPE mMatch_type = eFRIEND_INVITE_MATCH_TYPE::None;
  // Follows the match type of the last reply that had players, Guild or Friend, and is passed to
  // the rows as they are filled.
  eFRIEND_INVITE_FROM_TYPE mFrom = eFRIEND_INVITE_FROM_TYPE::Friend;
};

// The search panel. Unlike the list panel it sends nothing when shown; a request starts from
// OnSubmit.
class UIFriendInviteSearch : public engine::Behaviour {
  ENGINE_COMPONENT(UIFriendInviteSearch, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_Parent;
  engine::Ref<UIInput> m_SearchInput;
  engine::Ref<UILabel> m_SearchingText;
  engine::Ref<UIDraggablePanel2> m_Scroll;
  ENGINE_REFS(m_Parent, m_SearchInput, m_SearchingText, m_Scroll)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnSubmit, OnClickSearch)

  void Init(POPUP_FriendInvite& popup);
  void UnInit();
  void SetShow(bool show);
  void OnSubmit();
  void OnClickSearch();
  const std::vector<CS_OnlinePlayerCardData>& Shown() const { return mOnlineFriendList; }

 private:
  engine::Ref<POPUP_FriendInvite> mPopup;
  std::vector<CS_OnlinePlayerCardData> mOnlineFriendList;
  // Stays at Searched for the panel's whole life; it is a member because the row callbacks need
  // something lasting to refer to.
  eFRIEND_INVITE_FROM_TYPE mFrom = eFRIEND_INVITE_FROM_TYPE::Searched;
};

class POPUP_FriendInvite : public PopupBase {
  ENGINE_COMPONENT(POPUP_FriendInvite, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_FriendInvite";
  // None is the state between Init and Begin, before a tab was chosen; no button leads to it.
  enum class eTabType : int32_t { None = 0, List_1 = 1, List_2 = 2, Search = 3 };

  engine::Ref<UILabel> m_Title;
  // m_2Button and m_3Button are the roots of the two tab bars. Begin activates one of them, and
  // the sprites that follow each belong to its bar.
  engine::Ref<engine::GameObject> m_2Button;
  engine::Ref<UISpriteMulti> m_ListBtn;
  engine::Ref<UISpriteMulti> m_SearchBtn;
  engine::Ref<engine::GameObject> m_3Button;
  engine::Ref<UISpriteMulti> m_List_1Btn;
  engine::Ref<UISpriteMulti> m_List_2Btn;
  engine::Ref<UISpriteMulti> m_Search_2Btn;
  engine::Ref<UILabel> m_Button1Text;
  engine::Ref<UILabel> m_Button2Text;
  engine::Ref<UIFriendInviteList> m_List;
  engine::Ref<UIFriendInviteSearch> m_Search;
  ENGINE_REFS(m_Title, m_2Button, m_ListBtn, m_SearchBtn, m_3Button, m_List_1Btn, m_List_2Btn,
              m_Search_2Btn, m_Button1Text, m_Button2Text, m_List, m_Search)
  ENGINE_METHODS(OnClickList1, OnClickList2, OnClickSearch)

  static void OpenPopup(delegatePopupCallback callback);
  static void OpenPopup(std::vector<int64_t> ignore_list, eFRIEND_INVITE_MATCH_TYPE match_type,
                        eFRIEND_INVITE_MATCH_TYPE match_type2, int32_t match_value,
                        int32_t match_value2, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }

  void OnClickList1();
  void OnClickList2();
  void OnClickSearch();
  void ChangeTab(eTabType tab);
  void OnInviteSelected(const CS_OnlinePlayerCardData& player, eFRIEND_INVITE_FROM_TYPE from);
  eTabType CurrentTab() const { return mCurrentTab; }
  // Null before Init and after UnInit, so callers must check it.
  const PopupFriendInviteProperty* Property() const { return mProperty; }

 private:
  void ShowTabSprites();

  // Does not own the record, which was handed to PopupBase; it must be cleared before the base
  // lets go of it.
  const PopupFriendInviteProperty* mProperty = nullptr;
  eTabType mCurrentTab = eTabType::None;
};

void RegisterPOPUP_FriendInviteTemplate();
