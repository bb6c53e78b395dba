/*
 * Slides a row of buttons open and shut by tweening the background's alpha and width, with mIsShow
 * deciding whether a call does anything. Init has to come first: it puts the template button into
 * the list and forces the closed state. Open and Close also switch the page's touch block and
 * report to the callback.
 */
#include "screens/home/UIPageMainSlidingBase.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/ShortcutExtentionYarrow.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/YarrowTools.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UIMainGroupButton.h"

void UIPageMainSlidingBase::Init(PAGE_Main* pageMain, delOpenCloseCallback openCloseCallback) {
  mPageMain = pageMain;
  mDelOpenCloseCallback = std::move(openCloseCallback);
  mBtnList.clear();
  mBtnList.emplace_back(m_GroupBtnDefault);
  // The callback is already stored, so it is told to stay silent for this first close.
  Close(true, false);
}

void UIPageMainSlidingBase::UnInit() {
  // Starts at 1 because slot 0 is the template itself, not a copy.
  for (size_t i = 1; i < mBtnList.size(); ++i) {
    if (mBtnList[i]) YarrowTools::Destroy(&mBtnList[i]->gameObject());
  }
  mBtnList.clear();
}

void UIPageMainSlidingBase::SetEmptyAllButtons() {
  for (engine::Ref<UIMainGroupButton>& button : mBtnList) {
    if (button) button->SetupEmpty();
  }
}

int UIPageMainSlidingBase::Layout() {
  // The minimum width plus one cell per child: 100 with three cells of 80 gives 340.
  int width = m_BackGround->minWidth();
  const float beginX = m_ItemBeginPosition->transform().position().x;
  for (engine::Transform* child : m_IconGrid->GetChildList()) {
    engine::Vector3 position = child->position();
    child->set_position({beginX, position.y, position.z});
    width += static_cast<int>(m_IconGrid->cellWidth);
  }
  return width;
}

void UIPageMainSlidingBase::UpdateButtons() {
  const int width = Layout();
  // The buttons jump to their cells here; only the background slides.
  const bool smooth = m_IconGrid->animateSmoothly;
  m_IconGrid->animateSmoothly = false;
  m_IconGrid->Reposition();
  m_IconGrid->animateSmoothly = smooth;
  ShortcutExtentionYarrow::DOWidth(*m_BackGround, width, kSlideSeconds);
}

bool UIPageMainSlidingBase::Open() {
  if (mIsShow) return false;
  mIsShow = true;
  if (mPageMain) mPageMain->SubMenuBlocked(true);
  const int width = Layout();
  m_IconGrid->Reposition();
  // A closing fade may still be running, and its completion would set the width of the reopened
  // group to 0. The new sequence takes the same target, so a forced Close can kill it in turn.
  engine::Tweens::Kill(m_BackGround.get());
  engine::Sequence& sequence = engine::Tweens::CreateSequence();
  sequence.Append(ShortcutExtentionYarrow::DOFade(*m_BackGround, 1.0f, kSlideSeconds));
  sequence.Join(ShortcutExtentionYarrow::DOWidth(*m_BackGround, width, kSlideSeconds));
  sequence.SetTarget(m_BackGround.get());
  if (mDelOpenCloseCallback) mDelOpenCloseCallback(true);
  return true;
}

bool UIPageMainSlidingBase::Close(bool forced, bool runCallback) {
  if (!forced && !mIsShow) return false;
  mIsShow = false;
  if (mPageMain) mPageMain->SubMenuBlocked(false);
  if (forced) {
    engine::Tweens::Kill(m_BackGround.get());
    m_BackGround->set_alpha(0.0f);
    m_BackGround->set_width(0);
  } else {
    engine::Ref<UISprite> background = m_BackGround;
    // The width drops only once the fade is done, so the background keeps its size while it
    // disappears.
    ShortcutExtentionYarrow::DOFade(*m_BackGround, 0.0f, kSlideSeconds).OnComplete([background] {
      if (background) background->set_width(0);
    });
  }
  if (mDelOpenCloseCallback && runCallback) mDelOpenCloseCallback(false);
  return true;
}
