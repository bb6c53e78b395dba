#pragma once
// PAGE_Friend: the friends screen: a row of tab buttons, each owning a body panel (the in-game
// friends, and the friend management with requests, recommendations and search), and a refresh
// button that asks the shown body. Its sort order is kept for the whole run (CPageFriendMemory).
//
// Sections: the body base; the tab button; the page.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/DateTime.h"
#include "ui/PageBase.h"

class PAGE_Friend;

// A tab's body panel.
class UIFriendBodyBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIFriendBodyBase, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mPageFriend)

  virtual void Init(PAGE_Friend& page) { mPageFriend = &page; }
  virtual void UnInit() {}
  virtual void Show() {}
  virtual void Hide() {}
  virtual void OnRefreshClicked() {}

 protected:
  engine::Ref<PAGE_Friend> mPageFriend;
  KVL::DateTime mLastRefreshTime = KVL::DateTime::MinValue();
};

class UIFriendTabButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIFriendTabButton, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_TabName;
  engine::Ref<UISpriteMulti> m_Frame;
  engine::Ref<UIFriendBodyBase> m_Body;
  bool m_IsDefaultSelected = false;
  ENGINE_REFS(m_TabName, m_Frame, m_Body)
  ENGINE_OPTIONAL_REFS(mPageFriend)
  ENGINE_METHODS(OnClick)

  void Init(PAGE_Friend& page);
  void UnInit();
  void Selected(bool select, bool force);
  bool IsSelected() const { return mIsSelected; }
  void OnClick();

 private:
  engine::Ref<PAGE_Friend> mPageFriend;
  bool mIsSelected = false;
};

class PAGE_Friend : public PageBase {
  ENGINE_COMPONENT(PAGE_Friend, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_Friend";
  enum class eFRIEND_ORDER_BY : int32_t { LastConnectTime = 0, FriendShipType = 1 };
  struct CPageFriendMemory {
    eFRIEND_ORDER_BY m_LastOrderBy = eFRIEND_ORDER_BY::LastConnectTime;
    bool IsDescending = true;
  };
  // Kept for the whole run, so that a rebuilt page sorts as the player left it.
  static CPageFriendMemory& PageFriendMemory();

  engine::Ref<UIGrid> m_Grid;
  ENGINE_REFS(m_Grid)
  ENGINE_OPTIONAL_REFS(mTabList, mCurrentTab)
  ENGINE_METHODS(OnRefreshClicked)

  engine::Task PostInit() override;
  void Begin() override;
  void UnInit() override;
  void OnClickTab(UIFriendTabButton& tab);
  void OnRefreshClicked();
  UIFriendTabButton* CurrentTab() const { return mCurrentTab.get(); }
  const std::vector<engine::Ref<UIFriendTabButton>>& Tabs() const { return mTabList; }

 private:
  std::vector<engine::Ref<UIFriendTabButton>> mTabList;
  engine::Ref<UIFriendTabButton> mCurrentTab;
};

void RegisterPAGE_FriendTemplate();
