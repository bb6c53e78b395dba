#pragma once
// The category menus of the hall of fame and the content statistics: category rows and their sub
// rows copied from one template row each, one category chosen at a time, the copies destroyed when
// the menu is left (the template row itself stays for the next visit).
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UITable.h"

namespace modes {

// The template itself for the first row, a copy under the same parent for every further one.
engine::GameObject& RowFor(engine::GameObject& templateRow, size_t index);

// The category rows of `count` categories, each set up by init(row, index). Every row is copied
// from the untouched template before any makes its own sub rows; a row's own layout (also its
// first, when the page shows) changes the menu's.
template <class Row, class InitRow>
std::vector<engine::Ref<Row>> MakeCategoryRows(engine::GameObject& templateRow, size_t count,
                                               engine::Ref<UITable> menuTable, InitRow init) {
  std::vector<engine::GameObject*> objects;
  for (size_t i = 0; i < count; ++i) objects.push_back(&RowFor(templateRow, i));
  std::vector<engine::Ref<Row>> rows;
  for (size_t i = 0; i < count; ++i) {
    objects[i]->SetActive(true);
    Row* row = objects[i]->template GetComponent<Row>();
    if (row == nullptr) continue;
    init(*row, i);
    row->m_Table->onReposition = [menuTable] {
      if (menuTable) menuTable->Reposition();
    };
    rows.emplace_back(row);
  }
  if (count == 0) templateRow.SetActive(false);
  return rows;
}

// The sub rows of one category, hidden until it is chosen; init(sub, index) sets each up.
template <class Sub, class InitSub>
std::vector<engine::Ref<Sub>> MakeSubRows(engine::GameObject& templateRow, size_t count,
                                          InitSub init) {
  std::vector<engine::Ref<Sub>> subs;
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject& object = RowFor(templateRow, i);
    Sub* sub = object.template GetComponent<Sub>();
    if (sub == nullptr) continue;
    init(*sub, i);
    object.SetActive(false);
    subs.emplace_back(sub);
  }
  if (count == 0) templateRow.SetActive(false);
  return subs;
}

// Uninitialises the rows (when they have an UnInit) and destroys all but the template row.
template <class Row>
void DestroyRowCopies(std::vector<engine::Ref<Row>>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    Row* row = rows[i].get();
    if (row == nullptr) continue;
    if constexpr (requires { row->UnInit(); }) row->UnInit();
    if (i > 0) engine::Destroy(&row->gameObject());
  }
  rows.clear();
}

// The others close first, so that the chosen row's first sub row makes the last request.
template <class Row>
void ChooseOnly(std::vector<engine::Ref<Row>>& rows, Row& chosen) {
  for (engine::Ref<Row>& row : rows) {
    if (row && row.get() != &chosen) row->SetSelect(false, false);
  }
  chosen.SetSelect(true, false);
}

}  // namespace modes
