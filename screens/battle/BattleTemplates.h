#pragma once
// The templates of the battle screen (the battle page with its HUD widgets), registered under
// their resource paths. Call once at start-up, with the other libraries' templates.
void RegisterBattleTemplates();
