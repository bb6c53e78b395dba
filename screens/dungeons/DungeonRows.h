#pragma once
// Rows made by copying a template beside it: the dungeon panels' short lists.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Copies of the template under its parent until there are `count`; the ones past it are hidden.
template <class Row>
void EnsureRows(Row& source, std::vector<engine::Ref<Row>>& rows, std::size_t count) {
  while (rows.size() < count) {
    engine::GameObject& copy =
        engine::Instantiate(source.gameObject(), source.transform().parent());
    copy.set_name(source.gameObject().name() + "_" + std::to_string(rows.size() + 1));
    rows.emplace_back(copy.GetComponent<Row>());
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (Row* row = rows[i].get()) row->gameObject().SetActive(i < count);
  }
}
