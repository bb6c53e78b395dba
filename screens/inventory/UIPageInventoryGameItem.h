#pragma once
// UIPageInventoryGameItem: the game-item tab, with its menus for the page's back key.
#include "screens/inventory/InventoryTabBody.h"
#include "screens/inventory/UIPageInventoryMenu.h"

class UIPageInventoryGameItem : public InventoryTabBody {
  ENGINE_COMPONENT(UIPageInventoryGameItem, InventoryTabBody)

 public:
  engine::Ref<UIPageInventoryMenuManager> m_MenuManager;
  ENGINE_OPTIONAL_REFS(m_MenuManager)

  UIPageInventoryMenuManager* MenuManager() override { return m_MenuManager.get(); }
};
