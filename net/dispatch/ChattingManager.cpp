#include "net/dispatch/ChattingManager.h"

#include "kvl/data/Log.h"

namespace {
ChattingManager* g_instance = nullptr;
bool g_warned = false;
ChattingManager::MessageCallback g_messageCallback;
}  // namespace

void ChattingManager::SetMessageCallback(MessageCallback callback) { g_messageCallback = std::move(callback); }

void ChattingManager::NotifyMessage(const CS_Chatting& message) {
  // A copy: the listener may remove itself while it runs.
  if (MessageCallback callback = g_messageCallback) callback(message);
}

ChattingManager* ChattingManager::Instance() {
  if (g_instance == nullptr && !g_warned) {
    g_warned = true;
    KVL::Log::WriteWarning("ChattingManager instance not yet!");
  }
  return g_instance;
}

void ChattingManager::SetInstance(ChattingManager* manager) {
  g_instance = manager;
  g_warned = false;
}
