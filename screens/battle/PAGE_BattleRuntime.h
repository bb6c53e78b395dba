#pragma once
// The battle page's per-load state that cannot be copied with its template: the pools and the
// routine queue.
#include <array>
#include <deque>
#include <memory>

#include "framework/core/WQX_ComponentPool.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Buff.h"
#include "screens/battle_hud/UIBattle_Card.h"

struct PAGE_Battle::Runtime {
  std::unique_ptr<WQX_ComponentPool<UIBattle_Card>> cardPool;
  std::unique_ptr<WQX_ComponentPool<UIBattle_Buff>> buffPool;
  std::unique_ptr<WQX_ComponentPool<UIBattle_BuffEffect>> buffEffectPool;
  // How many widgets each pool has made, to tell at release whether all came back.
  int cardsMade = 0;
  int buffsMade = 0;
  int buffEffectsMade = 0;

  // The battle the page finished with, kept past the battle data's clearing until the release.
  std::unique_ptr<Battle> retired;

  std::unique_ptr<ActionRoutine> current;
  std::deque<std::unique_ptr<ActionRoutine>> queue;
};
