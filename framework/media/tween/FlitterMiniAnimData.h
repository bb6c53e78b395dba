#pragma once
// FlitterMiniAnimData: the stored description of a named tween sequence.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/media/tween/FlitterMiniAnim.h"
#include "framework/media/tween/FlitterMiniData.h"

class FlitterMiniAnimData {
 public:
  // A sequence of that name with a tween for every record that can be built, in list order.
  std::shared_ptr<FlitterMiniAnim> Make(engine::GameObject& object) const;
  void VisitRefs(engine::RefVisitor& visitor) {
    engine::VisitField(visitor, "m_TweenDataList", m_TweenDataList);
  }

  std::string m_AnimName;
  std::vector<FlitterMiniData> m_TweenDataList;
  bool _show_hide_toggle = false;  // authoring display state
  bool _header_toggle = true;      // authoring display state
};
