#pragma once
// The templates of the inventory screens (the inventory page and the item popups), registered
// under their resource paths. Call once at start-up, with the other libraries' templates.
void RegisterInventoryTemplates();
