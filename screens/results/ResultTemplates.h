#pragma once
// The templates of the battle results (the result and defeat popups, their mode panels and the
// damage meter's stand-in), registered under their resource paths. Call once at start-up, with the
// other libraries' templates.
void RegisterResultTemplates();

// The world dungeon result, sweep and defeat panels (ResultPanelTemplates.cpp).
void RegisterWorldDungeonPanelTemplates();
// The event dungeon result, sweep and defeat panels (ResultPanelTemplates.cpp).
void RegisterEventDungeonPanelTemplates();
// The soul tower and training centre panels (TowerPanelTemplates.cpp).
void RegisterTowerPanelTemplates();
// The raid result and defeat panels (RaidPanelTemplates.cpp).
void RegisterRaidPanelTemplates();
// The arena result and defeat panels and the league update popup (ArenaPanelTemplates.cpp).
void RegisterArenaPanelTemplates();
