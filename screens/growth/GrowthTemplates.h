#pragma once
// The templates of the card growth screens (the enchant, enchant plus and card piece pages and
// their popups), registered under their resource paths. Call once at start-up, with the other
// libraries' templates.
void RegisterGrowthTemplates();
