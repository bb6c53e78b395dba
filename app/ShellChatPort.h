#pragma once
// ShellChatPort: what the application shell asks of the chat client and the user manager
// (ChattingManager, UserManager). Their subsystem installs the implementation; this base has no
// chat window.
#include "framework/core/ServicePort.h"

class ShellChatPort : public ServicePort<ShellChatPort> {
 public:
  virtual void ChattingInit() {}
  virtual void UserInit() {}
  // False closes the chat window (by force when asked).
  virtual void ChattingOpen(bool /*isOpen*/, bool /*isForceOpen*/, int /*addPanelDepth*/) {}
  virtual bool IsChattingShow() { return false; }
};
