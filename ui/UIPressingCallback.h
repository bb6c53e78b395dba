#pragma once
// UIPressingCallback: runs its delegates once when its object is held down long enough (unscaled
// time); releasing earlier cancels, and holding on does not fire again.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventDelegate.h"

class UIPressingCallback : public engine::Behaviour {
  ENGINE_COMPONENT(UIPressingCallback, engine::Behaviour)

 public:
  float mCallbackTime = 0.5f;
  std::vector<EventDelegate> onPressing;

  ENGINE_OPTIONAL_REFS(onPressing)
  ENGINE_METHODS(OnPress)

  void OnPress(bool pressed);
  bool IsPress() const { return mIsPress; }

 protected:
  void Update() override;

 private:
  bool mIsPress = false;
  float mPressTime = 0.0f;
};
