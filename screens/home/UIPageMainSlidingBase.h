#pragma once
// UIPageMainSlidingBase: a group of buttons on the home page that slides open sideways from its
// button: a row of UIMainGroupButtons over a background whose width and alpha are animated. While a
// group is open the page blocks touches behind it. The recommended-package group and the event
// groups of other screens derive from it; the Google Play menu is UIPageMainSlidingMenu.
//
// Open on an open group and a non-forced Close on a closed one answer false and do nothing; a
// forced Close always ends at alpha 0 and width 0 at once.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"

class PAGE_Main;
class UIMainGroupButton;

class UIPageMainSlidingBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageMainSlidingBase, engine::Behaviour)

 public:
  using delOpenCloseCallback = std::function<void(bool opened)>;
  static constexpr float kSlideSeconds = 0.2f;

  engine::Ref<UIGrid> m_IconGrid;
  engine::Ref<UIMainGroupButton> m_GroupBtnDefault;
  engine::Ref<UISprite> m_BackGround;
  engine::Ref<engine::GameObject> m_ItemBeginPosition;
  ENGINE_REFS(m_IconGrid, m_GroupBtnDefault, m_BackGround, m_ItemBeginPosition)
  ENGINE_OPTIONAL_REFS(mBtnList, mPageMain)

  bool IsShow() const { return mIsShow; }

  // ---- in slot order ----
  virtual void Init(PAGE_Main* pageMain, delOpenCloseCallback openCloseCallback);
  virtual void UnInit();
  virtual bool Open();
  virtual bool Close(bool forced, bool runCallback);
  virtual void UpdateButtons();

  void SetEmptyAllButtons();
  const std::vector<engine::Ref<UIMainGroupButton>>& Buttons() const { return mBtnList; }

 protected:
  // The width the open group takes; the grid's children start at the begin position.
  int Layout();

  std::vector<engine::Ref<UIMainGroupButton>> mBtnList;
  bool mIsShow = false;
  engine::Ref<PAGE_Main> mPageMain;
  delOpenCloseCallback mDelOpenCloseCallback;
};
