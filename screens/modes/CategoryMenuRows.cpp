/*
 * Supplies the rows of a menu from one template, naming copies by index: the third row of "Row" is
 * "Row_2".
 */
#include "screens/modes/CategoryMenuRows.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"

namespace modes {

engine::GameObject& RowFor(engine::GameObject& templateRow, size_t index) {
  if (index == 0) return templateRow;
  engine::GameObject& copy = engine::Instantiate(templateRow, templateRow.transform().parent());
  copy.set_name(templateRow.name() + "_" + std::to_string(index));
  return copy;
}

}  // namespace modes
