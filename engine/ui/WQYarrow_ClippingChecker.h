#pragma once
// WQYarrow_ClippingChecker: on an item of a scroll view, reports when the item enters or leaves
// the visible area along the scroll axis (partly visible counts as inside). It checks when
// enabled, when its watched object is dragged, and while the view coasts after a drag.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UIScrollView;

class WQYarrow_ClippingChecker : public engine::Behaviour {
  ENGINE_COMPONENT(WQYarrow_ClippingChecker, engine::Behaviour)

 public:
  enum class CLIPPING_STATE { Unknown = 0, InClippingArea = 1, OutClippingArea = 2 };

  engine::Ref<engine::GameObject> m_DraggableObject;
  engine::Ref<UIScrollView> m_ScrollView;
  bool m_ScrollVertical = false;
  std::function<void(CLIPPING_STATE)> OnChangeClippingStateHandler;

  // Measures the item and takes its first state silently (once, and only with a scroll view).
  void Init();
  void Uninit();
  void SetScrollView(UIScrollView* view) { mScrollView = view; }
  void CheckEnable(bool enable) { mEnableCheck = enable; }
  bool EnableCheck() const { return mEnableCheck; }
  CLIPPING_STATE ClippingState() const { return mClippingState; }
  bool InArea() const { return mClippingState == CLIPPING_STATE::InClippingArea; }

  ENGINE_OPTIONAL_REFS(m_DraggableObject, m_ScrollView, mScrollView)

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Check(bool silent);

  engine::Bounds mDesiredBounds;
  CLIPPING_STATE mClippingState = CLIPPING_STATE::Unknown;
  bool mInit = false;
  bool mPressed = false;
  bool mMomentumCheck = false;
  bool mEnableCheck = true;
  engine::Ref<UIScrollView> mScrollView;
};
