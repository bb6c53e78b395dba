#pragma once
// WorldDungeonStageRestart: starting a world or heavenial dungeon stage again from the end of a
// battle (retry, the loop battle's repeat, next stage, previous stage), for the world dungeon
// result and defeat panels. It checks the stamina, the daily play limit and, for heavenial stages,
// the items that buy a play beyond the limit or reset the count; then either sends the player to
// the supporter page (the last battle had a supporter) or asks the server to start the stage with
// the last selected deck. A started stage closes the popup towards "PAGE_WorldDungeonMap_Retry".
//
// Every refusal is one toast (or the stamina purchase popup) and leaves the panel open. The
// confirmations' and answers' callbacks hold the panel weakly: a closed panel ignores them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/Enums.h"

class UIBattleResultPanel;

class WorldDungeonStageRestart {
 public:
  // resultPanel: the victory panel, which also stops the loop battle on a refusal of stamina or
  // of the heavenial limit and toasts a successful count reset; the defeat panel does neither.
  WorldDungeonStageRestart(UIBattleResultPanel& panel, bool resultPanel)
      : mPanel(panel), mResultPanel(resultPanel) {}
  ~WorldDungeonStageRestart() { *mAlive = false; }
  // A copy (a panel copied from its template) is a restart of its own.
  WorldDungeonStageRestart(const WorldDungeonStageRestart& other)
      : mPanel(other.mPanel), mResultPanel(other.mResultPanel), mBattleMode(other.mBattleMode) {}
  WorldDungeonStageRestart& operator=(const WorldDungeonStageRestart& other) {
    if (this == &other) return *this;
    *mAlive = false;
    mAlive = std::make_shared<bool>(true);
    mPanel = other.mPanel;
    mResultPanel = other.mResultPanel;
    mBattleMode = other.mBattleMode;
    return *this;
  }

  void set_BattleMode(eBattleMode mode) { mBattleMode = mode; }
  eBattleMode BattleMode() const { return mBattleMode; }

  void CheckDungeonStart(std::int32_t dungeonIdn, std::uint8_t stageIdx,
                         eDUNGEON_DIFFICULTY difficulty);
  void _CheckPlayConfirmed(std::int32_t dungeonIdn, std::uint8_t stageIdx,
                           eDUNGEON_DIFFICULTY difficulty,
                           const std::optional<CS_RewardData>& item);
  void G2C_DungeonStagePlayCountResetAckHandler(const G2C_DungeonStagePlayCountResetAck& packet);
  void OnDungeonStartCallback(eWorldDungeonStageStartAckResult result);

 private:
  // The No/Yes confirmation of a cost; Yes checks the cost and goes on with `paid`.
  void ConfirmCost(const char* message, const CS_RewardData& cost, std::function<void()> paid);
  void Toast(const char* key) const;
  // Runs `call` on this restart while its panel lives.
  template <class F>
  auto Weak(F call);

  engine::Ref<UIBattleResultPanel> mPanel;
  // False once this restart is gone (its panel released): late answers and confirmations are
  // dropped.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
  bool mResultPanel;
  eBattleMode mBattleMode = eBattleMode::WorldDungeon;
};
