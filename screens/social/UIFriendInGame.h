#pragma once
// The friend page's rows and its in-game friend list.
//   UIFriendContentBase    one player: level, name, key card, season badge, last connection (a
//                          one-second tick refreshes it) and the profile button
//   UIFriendInGameContent  a friend with friendship grade and the BP, delete, PvP and whisper
//                          buttons (BP waits out the configuration's time-out)
//   UIFriendInGame         the body: the friends in the kept order and direction, sending BP to
//                          all, a refresh limited by the configuration, the help tooltip
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_Friend.h"
#include "net/messages/CS_FriendBase.h"
#include "screens/social/PAGE_Friend.h"
#include "ui/UIComboBox.h"
#include "ui/UIDisable.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"

class UIFriendInGame;

class UIFriendContentBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIFriendContentBase, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_UserName;
  engine::Ref<UILabel> m_UserLevel;
  engine::Ref<WQYarrow_ImageLoader> m_UserCard;
  engine::Ref<UILabel> m_LastConnect;
  engine::Ref<engine::GameObject> m_profileBtn;
  engine::Ref<UIIcon> m_badgeIcon;
  engine::Ref<UITable> m_tableName;
  ENGINE_REFS(m_UserName, m_UserLevel, m_UserCard, m_LastConnect, m_profileBtn, m_badgeIcon,
              m_tableName)
  ENGINE_METHODS(OnClickOpenProfile, OnClickedVisit)

  void SetupUser(const CS_FriendBase& player);
  virtual void UnInit();
  virtual void UpdateTime() {}
  const CS_FriendBase& FriendBase() const { return mFriendBaseData; }
  void OnClickOpenProfile();
  // Only a sound: the click sound on the request and recommendation rows, the tab sound on a
  // friend's row.
  virtual void OnClickedVisit();

 protected:
  void LateUpdate() override;
  void ShowLastConnect();

  KVL::DateTime mLastConnectedTime = KVL::DateTime::MinValue();
  bool mIsOnline = false;
  CS_FriendBase mFriendBaseData;
  float tmpCheckSeconds = 0.0f;
};

class UIFriendInGameContent : public UIFriendContentBase {
  ENGINE_COMPONENT(UIFriendInGameContent, UIFriendContentBase)

 public:
  engine::Ref<UISpriteMulti> m_FriendGrade;
  engine::Ref<UIGrid> m_BtnGrid;
  engine::Ref<UISpriteMulti> m_FriendShip;
  engine::Ref<UIDisable> m_SendBPBtnDisabler;
  engine::Ref<engine::GameObject> m_SendBPBtn;
  engine::Ref<UILabel> m_RemainTimeSendBP;
  engine::Ref<UIDisable> m_PvPBtnDisabler;
  engine::Ref<engine::GameObject> m_PvPBtn;
  engine::Ref<UIDisable> m_WhisperDisabler;
  engine::Ref<engine::GameObject> m_WhisperBtn;
  ENGINE_REFS(m_FriendGrade, m_BtnGrid, m_FriendShip, m_SendBPBtnDisabler, m_SendBPBtn,
              m_RemainTimeSendBP, m_PvPBtnDisabler, m_PvPBtn, m_WhisperDisabler, m_WhisperBtn)
  ENGINE_OPTIONAL_REFS(mUIFriendInGame)
  ENGINE_METHODS(OnClickedGiftBP, OnClickedDelete, OnPvPBattleClicked, OnWhisperClicked)

  void Init(UIFriendInGame& body) { mUIFriendInGame = &body; }
  void Setup(const CS_Friend& player);
  void UpdateTime() override;
  bool SendBPEnabled() const { return mSendBPEnabled; }
  void OnClickedGiftBP();
  void OnClickedDelete();
  void OnPvPBattleClicked();
  void OnWhisperClicked();
  void OnClickedVisit() override;

 private:
  void UpdateBPButton();

  engine::Ref<UIFriendInGame> mUIFriendInGame;
  CS_Friend mFriend;
  bool mSendBPEnabled = false;
  KVL::DateTime mSendBPWaitFinishTime = KVL::DateTime::MinValue();
  KVL::DateTime mLastSendBPTime = KVL::DateTime::MinValue();
  bool mIsTimeUpdate = false;
};

class UIFriendInGame : public UIFriendBodyBase {
  ENGINE_COMPONENT(UIFriendInGame, UIFriendBodyBase)

 public:
  engine::Ref<engine::GameObject> m_Root;
  engine::Ref<UILabel> m_FriendCountText;
  engine::Ref<UIComboBox> m_FriendCombBox;
  engine::Ref<UISpriteMulti> m_FriendDescedingIcon;
  engine::Ref<UIDraggablePanel2> m_InGameScrollView;
  engine::Ref<UILabel> m_GettingText;
  engine::Ref<UIWidget> m_TooltipPosition;
  ENGINE_REFS(m_Root, m_FriendCountText, m_FriendCombBox, m_FriendDescedingIcon, m_InGameScrollView,
              m_GettingText, m_TooltipPosition)
  ENGINE_METHODS(OnDescendingClicked, OnAllSendBPClicked, OnHelpTooltipClicked)

  // The friends in the order and direction; stable, and only with more than one friend.
  static std::vector<CS_Friend> Sorted(std::vector<CS_Friend> friends,
                                       PAGE_Friend::eFRIEND_ORDER_BY order, bool descending);

  void Init(PAGE_Friend& page) override;
  void UnInit() override;
  void Show() override;
  void Hide() override;
  void OnRefreshClicked() override;
  void RefreshList();
  void UpdateCountText();
  void OnDescendingClicked();
  void OnAllSendBPClicked();
  void OnHelpTooltipClicked();
  const std::vector<CS_Friend>& Shown() const { return mFriendList; }

 private:
  std::vector<CS_Friend> mFriendList;
};
