/*
 * Gathers the items found under this object and tops them up with copies of the first. The copies
 * are also kept in a list of their own, so UnInit destroys those and leaves the other items alone.
 */
#include "ui/UIComboBoxItemContainer.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"

int UIComboBoxItemContainer::GetItemCount() const {
  std::vector<UIComboBoxItem*> items;
  gameObject().GetComponentsInChildren<UIComboBoxItem>(items, true);
  return static_cast<int>(items.size());
}

void UIComboBoxItemContainer::Init(int count) {
  std::vector<UIComboBoxItem*> items;
  gameObject().GetComponentsInChildren<UIComboBoxItem>(items, true);
  if (!items.empty()) {
    // With 3 items and a count of 5, two copies are made; a count of 3 or less makes none.
    for (int i = static_cast<int>(items.size()); i < count; ++i) {
      engine::GameObject& copy = engine::Instantiate(items.front()->gameObject(), &transform());
      mDynamicItems.emplace_back(copy.GetComponent<UIComboBoxItem>());
    }
  }
  Init();
}

void UIComboBoxItemContainer::Init() {
  std::vector<UIComboBoxItem*> items;
  gameObject().GetComponentsInChildren<UIComboBoxItem>(items, true);
  mItemList.assign(items.begin(), items.end());
}

void UIComboBoxItemContainer::UnInit() {
  for (engine::Ref<UIComboBoxItem>& item : mDynamicItems) {
    if (item) engine::Destroy(&item->gameObject());
  }
  mDynamicItems.clear();
}
