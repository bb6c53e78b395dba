#pragma once
// The tutorial scripts of the world dungeon map and of the battle preparation page. Neither leads
// a tutorial of its own yet: they are their pages' tutorial controllers, so that the pages' events
// and guides (the way home of the basic guide, the daily mission's new dungeon) reach the tutorial
// of the page the player is on rather than none.
#include "screens/dialogue/DialogueManager.h"

class Dialogue_WorldDungeonMap : public DialogueManager {
  ENGINE_COMPONENT(Dialogue_WorldDungeonMap, DialogueManager)
};

class Dialogue_Support : public DialogueManager {
  ENGINE_COMPONENT(Dialogue_Support, DialogueManager)
};
