/*
 * Gives the inventory page's tab bodies their common showing, hiding and back-key handling; a tab
 * with menus overrides MenuManager() so that its menus get the key.
 */
#include "screens/inventory/InventoryTabBody.h"

#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/UIPageInventoryMenu.h"

void InventoryTabBody::Show() {
  UITabButtonBodyBase::Show();
  if (m_Root) {
    m_Root->set_alpha(1.0f);
    m_Root->gameObject().SetActive(true);
  }
}

void InventoryTabBody::Hide() {
  UITabButtonBodyBase::Hide();
  if (m_Root) {
    m_Root->set_alpha(0.0f);
    // Hidden rows take no taps.
    m_Root->gameObject().SetActive(false);
  }
}

// A tab without menus reports the key as not consumed.
bool InventoryTabBody::HandleBackKey() {
  UIPageInventoryMenuManager* menus = MenuManager();
  return menus != nullptr && menus->OnBackButtonProcess();
}

void InventoryTabBody::Init(PAGE_Inventory& page) {
  mPAGE_Inventory = &page;
}
