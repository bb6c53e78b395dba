#pragma once
// UIOpenWaitAlarm: the frame over a content that is announced but not open yet: "COMMON_OpenWait"
// with the opening date, or "COMMON_OpenWaitMax" when no date is set, greying out its button while
// it shows. The frame widens with its text.
#include <cstdint>
#include <string>

#include "data/LocalizeText.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "ui/UIDisable.h"
#include "ui/UI_IconAlarm.h"

class UIOpenWaitAlarm : public UI_IconAlarm {
  ENGINE_COMPONENT(UIOpenWaitAlarm, UI_IconAlarm)

 public:
  bool m_UseAlarmManager = true;
  engine::Ref<UIDisable> m_Disabler;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UISprite> m_FrameR;
  int m_FrameAddWidth = 40;
  engine::Ref<LocalizeText> m_Text;
  std::string m_ContentName;
  int32_t m_ContentValue = 0;
  ENGINE_REFS(m_Frame, m_FrameR, m_Text)
  ENGINE_OPTIONAL_REFS(m_Disabler)

  void StateUpdate() override;
  void SetShowIcon(bool show) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
