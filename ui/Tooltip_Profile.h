/*
 * Declares a tooltip frame with a nickname label and two click handlers that ENGINE_METHODS lists
 * by name, plus the builder that takes a template layer and the list of frames.
 */
#pragma once
// Tooltip_Profile: the profile button frame.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "ui/TooltipFrameBase.h"

namespace engine {
class TemplateNode;
}

class Tooltip_Profile : public TooltipFrameBase {
  ENGINE_COMPONENT(Tooltip_Profile, TooltipFrameBase)

 public:
  engine::Ref<UILabel> m_NickName;
  ENGINE_REFS(m_NickName)
  ENGINE_METHODS(OnClickProfile, OnClickClose)

  void Clear() override;
  void OnClickProfile();
  void OnClickClose();
};

void BuildProfileFrame(const engine::TemplateNode& layer,
                       std::vector<engine::Ref<TooltipFrameBase>>& frames);
