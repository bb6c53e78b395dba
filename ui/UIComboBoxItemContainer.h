#pragma once
// UIComboBoxItemContainer: supplies a combo box's items from its children (inactive ones too) and
// copies the first one when the box needs more.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/UIComboBoxItem.h"

class UIComboBoxItemContainer : public engine::Behaviour {
  ENGINE_COMPONENT(UIComboBoxItemContainer, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mItemList, mDynamicItems)

  // Copies the first item until there are count, then collects.
  void Init(int count);
  void Init();
  int GetItemCount() const;
  const std::vector<engine::Ref<UIComboBoxItem>>& ItemList() const { return mItemList; }
  // Destroys the copies it made.
  void UnInit();

 private:
  std::vector<engine::Ref<UIComboBoxItem>> mItemList;
  std::vector<engine::Ref<UIComboBoxItem>> mDynamicItems;
};
