#pragma once
// The templates of the dungeon screens (the world dungeon map, its stage chooser, the event dungeon
// page and the battle preparation page), registered under their resource paths. Call once at
// start-up, with the other libraries' templates.
void RegisterDungeonTemplates();
