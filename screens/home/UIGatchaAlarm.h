#pragma once
// UIGatchaAlarm: the free-draw mark of the gacha: shown while a free draw is available and the
// gacha is open to the account; while hidden it looks again once a second of unscaled time.
#include "screens/home/UISimpleIconAlarm.h"

class UIGatchaAlarm : public UISimpleIconAlarm {
  ENGINE_COMPONENT(UIGatchaAlarm, UISimpleIconAlarm)

 public:
  void StateUpdate() override;
  bool IsPolling() const { return mOnUpdate; }

 protected:
  void Update() override;

 private:
  bool mOnUpdate = false;
  float tmpCheckSeconds = 0.0f;
};
