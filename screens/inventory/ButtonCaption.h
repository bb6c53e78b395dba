#pragma once
// A button's caption, read from the text table: a label centred on the button node.
#include "data/LocalizeText.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UILabel.h"
#include "ui/TemplateParts.h"

namespace inventory_template {

inline UILabel& ButtonCaption(const engine::TemplateNode& button, int width, int depth,
                              const char* key) {
  engine::TemplateNode text = template_parts::Child(button, "Text");
  UILabel& label = template_parts::Widget<UILabel>(text, width, 28, depth);
  text.Add<LocalizeText>().m_Key = key;
  return label;
}

}  // namespace inventory_template
