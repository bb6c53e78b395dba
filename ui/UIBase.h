#pragma once
// UIBase: the base of reusable panels and item widgets (cards, items, rewards, menus, result
// panels). The template manager makes one from its template and runs Init; the screen places it
// above or inside itself with depth offsets; giving it back runs Uninit, then OnDestroyUI, then
// destroys it. The offsets added between Init and Uninit are removed exactly, so a widget taken
// again from its template starts from the template's depths.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

class UIBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIBase, engine::Behaviour)

 public:
  using ClickCallback = std::function<void(UIBase& widget)>;

  ENGINE_OPTIONAL_REFS(mRootPanel, mRootWidget, mCachedAtlases)
  ENGINE_METHODS(Tooltip_PreDraw)

  int AddedWidgetDepth() const { return mAddedWidgetDepth; }
  int AddedPanelDepth() const { return mAddedPanelDepth; }
  int ForcedLabelDepth() const { return mForcedLabelDepth; }
  // The widget on the widget's own object, found by Init.
  UIWidget* RootWidget() const { return mRootWidget.get(); }
  void set_TooltipDelayTime(float seconds) { mTooltipDelayTime = seconds; }
  bool TooltipEnable = false;

  // ---- hooks, in slot order ----
  // Activates the widget, loads its atlases' byte images, alpha 1, caches its own panel and widget,
  // no offsets. Subclasses call the base first.
  virtual void Init();
  virtual void PostInit() {}
  // Releases the byte images, alpha 1, removes every offset. Subclasses clean up, then the base.
  virtual void Uninit();
  virtual void OnDestroyUI() {}
  virtual bool DestroyWhenRelease() { return true; }
  // Raises every child panel (inactive ones too) so that the total offset becomes `depth` when
  // fromBase, or by `depth` otherwise.
  virtual void AddPanelsDepth(int depth, bool fromBase);
  virtual void ClickEnable(bool /*enable*/, ClickCallback /*callback*/) {}
  virtual void SetShow(bool /*show*/) {}
  virtual void HandleBackKeyClicked() {}

  // On the own panel, else the own widget, else every active child widget.
  void SetAlpha(float alpha);
  // Raises every child widget (inactive ones too) by the offset; with a forced label depth of 1 or
  // more, labels take exactly that depth instead.
  void AddWidgetsDepth(int offset, int forcedLabelDepth);
  // Lowers them again; forced labels return to their OriginalDepth.
  void ResetWidgetsDepth(int offset);
  void ResetPanelsDepth(int offset);
  void SetActiveUI(bool active);
  // This widget's press-and-hold delay becomes the toolkit's current one.
  void Tooltip_PreDraw();
  // An item count as the item widgets show it: from 2 up in decimal, else nothing.
  static std::string CountText(int count);

 protected:
  bool mBackKeyPossible = false;

 private:
  engine::Ref<UIPanel> mRootPanel;
  engine::Ref<UIWidget> mRootWidget;
  int mAddedWidgetDepth = 0;
  int mForcedLabelDepth = -1;
  int mAddedPanelDepth = 0;
  float mTooltipDelayTime = 0.0f;
  std::vector<engine::Ref<UIAtlas>> mCachedAtlases;
};
