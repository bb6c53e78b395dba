#pragma once
// UIPageInventoryPoint: the points tab.
#include "screens/inventory/InventoryTabBody.h"

class UIPageInventoryPoint : public InventoryTabBody {
  ENGINE_COMPONENT(UIPageInventoryPoint, InventoryTabBody)
};
