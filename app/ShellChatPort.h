#pragma once
// ShellChatPort: what the application shell asks of the chat client and the user manager
// (ChattingManager, UserManager). Their subsystem installs the implementation; this base has no
// chat window.
#include <functional>
#include <optional>

#include "framework/core/ServicePort.h"

namespace engine {
class GameObject;
}
struct CS_Chatting;

class ShellChatPort : public ServicePort<ShellChatPort> {
 public:
  virtual void ChattingInit() {}
  virtual void UserInit() {}
  // False closes the chat window (by force when asked).
  virtual void ChattingOpen(bool /*isOpen*/, bool /*isForceOpen*/, int /*addPanelDepth*/) {}
  virtual bool IsChattingShow() { return false; }
  // The chat window's panel depth; none without a chat window.
  virtual std::optional<int> ChattingPanelDepth() { return std::nullopt; }
  // ChattingManager.AddMessageCallback: the listener hears each pushed chat message until removed
  // by the answered handle.
  using MessageListener = std::function<void(const CS_Chatting& message)>;
  virtual int AddMessageCallback(MessageListener /*listener*/) { return 0; }
  virtual void RemoveMessageCallback(int /*handle*/) {}
  // POPUP_ChattingMacro beside the widget, in battle mode for a battle's chat icon.
  virtual void OpenChattingMacro(engine::GameObject& /*target*/, bool /*battleMode*/,
                                 int /*spacing*/) {}
};
