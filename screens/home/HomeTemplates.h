#pragma once
// The templates of the home screen (the home page, the menu bar and the home popups), registered
// under their resource paths. Call once at start-up, with the other libraries' templates.
void RegisterHomeTemplates();
