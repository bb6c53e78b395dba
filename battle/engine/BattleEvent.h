#pragma once
// BattleEvent: the scripted events of an event-dungeon battle. An event fires at most once, when
// its trigger comes (a whole second of play time, or the begin or clear of an enemy step) and all
// its conditions pass. An event with a message waits for the player's answer (the battle queues a
// BattleEvent record); others apply at once. Nothing here draws from the battle's generator.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/messages/CS_BattleEventGroupData.h"
#include "net/messages/CS_BattleEventResultData.h"

class Battle;

class BattleEvent {
 public:
  void Setup(const CS_BattleEventGroupData& group, std::int32_t account_level);
  bool HasEvents() const { return group_.has_value(); }

  // The waiting event with that index; null when none waits.
  const CS_BattleEventData* FindAcceptWaitEvent(std::int32_t idx) const;
  // Records the player's answer and applies an accepted event's result; answers whether the battle
  // clock may run again (false once the battle is over).
  bool EventAccept(Battle& battle, std::int32_t idx, bool accepted);
  // Time the player spent answering, which the play-time triggers do not count.
  void AddAcceptWaitExceptionTime(float seconds) { accept_wait_seconds_ += seconds; }
  std::optional<CS_BattleEventResultData> GetAcceptedResult() const;

  // Triggers, called by the battle.
  void OnPlayTime(Battle& battle, double play_seconds);
  void OnStepBegin(Battle& battle, std::int32_t enemy_step);
  void OnStepFinish(Battle& battle, std::int32_t enemy_step);

 private:
  void Check(Battle& battle, eBATTLE_EVENT_ACTIVE_TYPE type, double value);
  bool ConditionsPass(const Battle& battle, const CS_BattleEventData& event) const;
  void Apply(Battle& battle, const CS_BattleEventData& event);

  std::optional<CS_BattleEventGroupData> group_;
  std::int32_t account_level_ = 0;
  std::vector<std::int32_t> fired_;
  std::vector<std::int32_t> waiting_;
  std::vector<std::int32_t> accepted_;
  double accept_wait_seconds_ = 0;
};
