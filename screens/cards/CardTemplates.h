#pragma once
// The templates of the card screens (the card management page, the deck select and deck guide
// popups), registered under their resource paths. Call once at start-up, with the other libraries'
// templates.
void RegisterCardTemplates();
