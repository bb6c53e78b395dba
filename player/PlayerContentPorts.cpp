/*
 * Connects the content-progress models and the battle engine at start-up and disconnects them
 * again. Install sets up the battle side, InitModels runs Init on each model singleton and ends
 * with the battle data, and Reset empties the popup port and the hooks held by the shared
 * BattleData and DeckBuilder.
 */
#include "player/PlayerContentPorts.h"

#include <memory>

#include "battle/engine/BattleData.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerDropGuideData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDuelData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerTrainingCenterData.h"

void PlayerContentPorts::Install() {
  InstallBattle();
}

void PlayerContentPorts::InitModels() {
  PlayerDungeonData::Instance().Init();
  PlayerFriendData::Instance().Init();
  PlayerEventDungeonData::Instance().Init();
  PlayerEventData::Instance().Init();
  PlayerGuildData::Instance().Init();
  PlayerArenaData::Instance().Init();
  PlayerSoulTowerData::Instance().Init();
  PlayerHallOfFameData::Instance().Init();
  // Registered before the login, so that the second login answer tells it the cards out on
  // missions.
  PlayerDispatchData::Instance().Init();
  PlayerDuel2Data::Instance().Init();
  PlayerRaidData::Instance().Init();
  PlayerTrainingCenterData::Instance().Init();
  PlayerDuelData::Instance().Init();
  PlayerDropGuideData::Instance().Init();
  InitBattleData();
}

// Clears connections only; the models keep their data. BattleData is a singleton, so ports or a
// content pointer left in it would carry over into the next start.
void PlayerContentPorts::Reset() {
  PlayerContentUiPort::Reset();
  BattleData& battle = BattleData::Instance();
  battle.mPorts = {};
  battle.mContent = nullptr;
  DeckBuilder::g_CalcCardAbility = nullptr;
}
