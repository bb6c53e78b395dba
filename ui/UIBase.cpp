#include "ui/UIBase.h"

#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/YarrowTools.h"
#include "ui/SkinManager.h"

namespace {

template <class T>
std::vector<T*> Children(engine::GameObject& object) {
  std::vector<T*> found;
  object.GetComponentsInChildren<T>(found, true);
  return found;
}

}  // namespace

std::string UIBase::CountText(int count) {
  return count < 2 ? std::string() : std::to_string(count);
}

void UIBase::Init() {
  YarrowTools::SetActive(&gameObject(), true);
  mCachedAtlases = SkinManager::InitBytesImageAtlasLoad(gameObject());
  SetAlpha(1.0f);
  mRootPanel = GetComponent<UIPanel>();
  mRootWidget = GetComponent<UIWidget>();
  mAddedWidgetDepth = 0;
  mAddedPanelDepth = 0;
  mForcedLabelDepth = -1;
  TooltipEnable = false;
  mBackKeyPossible = false;
  mTooltipDelayTime = UICamera::mPressingTooltipDelayTimeDefault;
}

void UIBase::Uninit() {
  SkinManager::UnInitAtlasBytesImage(mCachedAtlases);
  SetAlpha(1.0f);
  ResetPanelsDepth(mAddedPanelDepth);
  ResetWidgetsDepth(mAddedWidgetDepth);
  mBackKeyPossible = false;
}

void UIBase::SetAlpha(float alpha) {
  if (mRootPanel) {
    mRootPanel->set_alpha(alpha);
  } else if (mRootWidget) {
    mRootWidget->set_alpha(alpha);
  } else {
    std::vector<UIWidget*> widgets;
    gameObject().GetComponentsInChildren<UIWidget>(widgets, false);
    for (UIWidget* widget : widgets) widget->set_alpha(alpha);
  }
}

void UIBase::AddWidgetsDepth(int offset, int forcedLabelDepth) {
  mAddedWidgetDepth += offset;
  mForcedLabelDepth = forcedLabelDepth;
  for (UIWidget* widget : Children<UIWidget>(gameObject())) {
    if (forcedLabelDepth >= 1 && dynamic_cast<UILabel*>(widget) != nullptr) {
      widget->set_depth(forcedLabelDepth);
    } else {
      widget->set_depth(widget->depth() + offset);
    }
  }
}

void UIBase::ResetWidgetsDepth(int offset) {
  // Nothing to take back: no walk over the widgets.
  if (offset == 0 && mForcedLabelDepth < 1) {
    mAddedWidgetDepth = 0;
    return;
  }
  for (UIWidget* widget : Children<UIWidget>(gameObject())) {
    if (mForcedLabelDepth >= 1 && dynamic_cast<UILabel*>(widget) != nullptr) {
      widget->set_depth(widget->OriginalDepth);
    } else {
      widget->set_depth(widget->depth() - offset);
    }
  }
  mAddedWidgetDepth = 0;
}

void UIBase::AddPanelsDepth(int depth, bool fromBase) {
  const int change = fromBase ? depth - mAddedPanelDepth : depth;
  mAddedPanelDepth += change;
  for (UIPanel* panel : Children<UIPanel>(gameObject())) panel->set_depth(panel->depth() + change);
}

void UIBase::ResetPanelsDepth(int offset) {
  if (offset == 0) {
    mAddedPanelDepth = 0;
    return;
  }
  for (UIPanel* panel : Children<UIPanel>(gameObject())) panel->set_depth(panel->depth() - offset);
  mAddedPanelDepth = 0;
}

void UIBase::SetActiveUI(bool active) {
  gameObject().SetActive(active);
}

void UIBase::Tooltip_PreDraw() {
  UICamera::g_PressingTooltipDelayTime = mTooltipDelayTime;
}
