#pragma once
// The steps the tooltip template repeats for its frames: a frame object with its top-left
// background sprite (transparent until a request shows it), and top-left labels.
#include <vector>

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipFrameBase.h"

namespace tooltip_parts {

template <class F>
F& Frame(const engine::TemplateNode& layer, const char* name, int width, int height,
         std::vector<engine::Ref<TooltipFrameBase>>& frames, engine::TemplateNode& node) {
  node = template_parts::Child(layer, name);
  UISprite& sprite = template_parts::Widget<UISprite>(node, width, height, 10);
  sprite.set_spriteName("img_tooltip_bg");
  sprite.set_type(UISprite::Type::Sliced);  // the frame stretches to its content
  sprite.set_pivot(UIPivot::TopLeft);
  sprite.set_alpha(0.0f);
  F& frame = node.Add<F>();
  frame.m_Frame = &sprite;
  frame.mColliderForInsideTooltip = &template_parts::Collider(sprite);
  frames.emplace_back(&frame);
  return frame;
}

inline UILabel& Text(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                     int width, int fontSize, int depth = 12) {
  engine::TemplateNode node = template_parts::Child(parent, name, at);
  UILabel& label = template_parts::Widget<UILabel>(node, width, fontSize, depth);
  label.set_pivot(UIPivot::TopLeft);
  label.set_fontSize(fontSize);
  label.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  return label;
}

}  // namespace tooltip_parts
