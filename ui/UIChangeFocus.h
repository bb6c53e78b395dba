#pragma once
// UIChangeFocus: a pulsing marker that the slot cover lays over one candidate slot; a tap on it
// reports the slot's number to its cover.
#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"

class UIChangeCover;

class UIChangeFocus : public engine::Behaviour {
  ENGINE_COMPONENT(UIChangeFocus, engine::Behaviour)

 public:
  static constexpr float OFFSET_FOCUS_IMG = -20.0f;

  engine::Ref<UIWidget> m_FocusWidget;  // the marker frame
  engine::Ref<engine::Animation> m_FocusAnimation;
  engine::Ref<UIWidget> m_FocusPivot;  // the pointer image

  ENGINE_REFS(m_FocusWidget, m_FocusPivot)
  ENGINE_OPTIONAL_REFS(m_FocusAnimation, mCover)
  ENGINE_METHODS(OnClick)

  void Init(UIChangeCover& cover) { mCover = &cover; }
  // Shown: pulses over the target (its world position and size) with its number.
  void SetShow(bool show, UIWidget* target, int clickIdx);
  int ClickIDX() const { return mClickIDX; }
  void OnClick();

 private:
  engine::Ref<UIChangeCover> mCover;
  int mClickIDX = 0;
};
