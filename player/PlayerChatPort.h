#pragma once
// PlayerChatPort: what the account model tells the chat client (ChattingManager). Without it there
// is no chat to tell.
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"

class PlayerChatPort : public ServicePort<PlayerChatPort> {
 public:
  // ChattingManager.SetupBlockUser: the nicknames the account blocks (none for no list).
  virtual void SetupBlockUser(const std::vector<std::string>& /*nicknames*/) {}
};
