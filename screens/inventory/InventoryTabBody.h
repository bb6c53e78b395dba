#pragma once
// InventoryTabBody: what the inventory page asks of each of its tab bodies. A body is set up once
// with the page, refreshed while shown, and taken down with the page.
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "screens/inventory/UIPageInventoryMenu.h"
#include "ui/PageBase.h"
#include "ui/UITabButton.h"  // completes the body base's button

class PAGE_Inventory;

class InventoryTabBody : public UITabButtonBodyBase {
  ENGINE_COMPONENT(InventoryTabBody, UITabButtonBodyBase)

 public:
  engine::Ref<UIWidget> m_Root;
  ENGINE_OPTIONAL_REFS(m_Root, mPAGE_Inventory)

  virtual void Init(PAGE_Inventory& page);
  virtual void UnInit() {}
  virtual void Refresh() {}
  void Show() override;
  void Hide() override;
  // The tab's menus, for the page's back key; none for a tab without menus.
  virtual UIPageInventoryMenuManager* MenuManager() { return nullptr; }
  // Whether the tab consumed the back key.
  virtual bool HandleBackKey();

 protected:
  engine::Ref<PageBase> mPAGE_Inventory;  // the inventory page
};

// The equipment, jewel and resource lists (UIPageInventoryEquipment.h).
class UIPageInventoryEquipment;

// The item mixes (UIPageInventoryItemMix.h).
class UIPageInventoryItemMix;
