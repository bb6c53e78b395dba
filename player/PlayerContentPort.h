#pragma once
// PlayerContentPort: what the account models change in the content-progress models
// (PlayerDungeonData, PlayerFriendData, PlayerGuildData), which install their own at start-up.
// Without them there is nothing to change.
#include <cstdint>

#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

class PlayerContentPort : public ServicePort<PlayerContentPort> {
 public:
  // PlayerDungeonData.m_LastGMSupportTime back to the smallest date (an advertisement's reward).
  virtual void ResetLastGMSupportTime() {}
  // A friend or guild-friend supporter's reduced support minutes.
  virtual void UpdateSupporterDecreaseMinutes(eSUPPORTER_TYPE /*type*/, int64_t /*supporter_idx*/, int32_t /*minutes*/) {}
};
