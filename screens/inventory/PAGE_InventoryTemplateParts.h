#pragma once
// The inventory page's template is built in two files: the equipment body, with its menus and the
// package sell panel the lists share (PAGE_InventoryEquipmentTemplate.cpp), and the page with its
// other bodies (PAGE_InventoryTemplate.cpp).
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Vector3.h"

namespace engine {
class Component;
}  // namespace engine
class UIManagementPackageSell;
class UIPageInventoryEquipment;

namespace inventory_template {

void BuildEquipmentParts(const engine::TemplateNode& node, UIPageInventoryEquipment& body);
// The package sell panel of a list: its toggle button (the host's method) and the panel with the
// total and the sell button.
UIManagementPackageSell& BuildPackageSell(const engine::TemplateNode& list, engine::Component& host,
                                          const char* toggle, const engine::Vector3& at);

}  // namespace inventory_template
