#pragma once
// UIPageMainUEventGroup: a sliding icon group for the home page, one icon per entry of the event
// model's shortcut name list: an icon with a ready reward takes it, any other follows the event's
// shortcut.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "screens/home/UIPageMainSlidingBase.h"

struct G2C_UEventRewardTakeAck;

class UIPageMainUEventGroup : public UIPageMainSlidingBase {
  ENGINE_COMPONENT(UIPageMainUEventGroup, UIPageMainSlidingBase)

 public:
  engine::Ref<UILabel> m_IconName;
  ENGINE_REFS(m_IconName)

  bool Open() override;
  bool Close(bool forced, bool runCallback) override;
  void UpdateButtons() override;

  void OnPackageBtnClicked(int32_t event_idn);
  void G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& answer);
};

namespace engine {
class TemplateNode;
}
// The group's template step, for the page that places it.
UIPageMainUEventGroup& BuildUIPageMainUEventGroup(const engine::TemplateNode& node);
