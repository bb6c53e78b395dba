#pragma once
// The templates of the card screens (the card management page), registered under their resource
// paths. Call once at start-up, with the other libraries' templates.
void RegisterCardTemplates();
