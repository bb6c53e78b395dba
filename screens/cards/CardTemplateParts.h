#pragma once
// Template parts the card screens share: the order chooser of the card lists, and the authored
// tween sequences of their animations.
#include <initializer_list>
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "ui/ComboTemplateParts.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"

namespace card_template_parts {

using template_parts::FadeFromTo;
using template_parts::OrderCombo;
using template_parts::ScaleFromTo;
using template_parts::Sequence;
using template_parts::Tween;

}  // namespace card_template_parts
