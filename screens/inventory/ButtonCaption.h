#pragma once
// The inventory's templates name the shared button caption as their own.
#include "ui/TemplateParts.h"

namespace inventory_template {

using template_parts::ButtonCaption;

}  // namespace inventory_template
