#pragma once
// UIMainPageFolderableIcon: an icon of a foldable list of the home page. It shows exactly when it
// is wanted on this account (DefaultSetActive) and its list is unfolded; its alarm tells the list's
// folder button whether to light.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class UISimpleIconAlarm;

class UIMainPageFolderableIcon : public engine::Behaviour {
  ENGINE_COMPONENT(UIMainPageFolderableIcon, engine::Behaviour)

 public:
  engine::Ref<UISimpleIconAlarm> m_Alarm;
  ENGINE_OPTIONAL_REFS(m_Alarm)

  bool DefaultSetActive() const { return mDefaultSetActive; }
  void Setup(bool isDefaultActive, bool isCurrentActive);
  void SetupActive(bool isActive);
  // The alarm's current state; false without an alarm.
  bool IsAlarmShow();

 private:
  bool mDefaultSetActive = false;
};
