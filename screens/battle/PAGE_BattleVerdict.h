#pragma once
// How the finishing routine decides a battle: win or loss, a mode's custom win, the line the
// client prints, and the page each mode returns to.
#include <optional>
#include <string>

#include "battle/engine/CardDeck.h"
#include "net/messages/CS_BattleEventResultData.h"
#include "net/messages/Enums.h"
#include "screens/battle/PAGE_Battle.h"

namespace battle_verdict {

struct Inputs {
  eBattleMode mode = eBattleMode::Simulation;
  bool serverRun = false;
  int ownerIndex = 0;  // the finish action's owner: the losing side
  int targetIndex = 255;
  int ownIndex = 0;  // the player's deck's battle index
  bool isDraw = false;
  eBATTLE_FORCED_FINISHED_REASON reason = eBATTLE_FORCED_FINISHED_REASON::None;
  PAGE_Battle::eBattlePauseMenuType pauseExit = PAGE_Battle::eBattlePauseMenuType::Continue;
  int enemyStep = 1;
  int defeatedEnemies = 0;     // dead cards over every enemy deck
  bool timeDefeatWin = false;  // the event dungeon is won by defeating within the time
};

struct Verdict {
  bool isWin = false;
  bool customWin = false;
};

bool IsWin(bool serverRun, int ownerIndex, int targetIndex, int ownIndex);
Verdict Decide(const Inputs& in);
// A battle's scripted events at its end: the accepted ones to report, and whether a lost battle was
// lost on an event's own step (which counts as won for the presentation and the event dungeon).
struct EventOutcome {
  std::optional<CS_BattleEventResultData> result;
  bool stepFailed = false;
  std::optional<CardDeck::BattleEventSave> save;
};
// None for a battle left through the pause menu's exit. An event step lost drops that event from
// the accepted ones; a result left with none is no result.
EventOutcome BattleEventOutcome(const Battle& battle, bool isWin, bool exited);

// "battle: WorldDungeon win turns=12"
std::string DecidedLine(eBattleMode mode, bool isWin, int turns);
// The page the mode leaves for, given the page the battle was entered from; empty: stay.
std::string ReturnPage(eBattleMode mode, const std::string& lastPage);

}  // namespace battle_verdict
