#include "net/dispatch/ChattingManager.h"

#include "base/GlobalData.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "net/messages/CS_ChattingConfig.h"
#include "net/messages/Enums.h"

namespace {
ChattingManager* g_instance = nullptr;
bool g_warned = false;
}  // namespace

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

void ChattingManager::EnterBattleChannel(bool enter) {
  std::string text = GlobalData::GetLocalizeText(enter ? "UI_Chatting_ConnectBattleChannel"
                                                       : "UI_Chatting_DisconnectBattleChannel");
  const CS_ChattingConfig* config = ChattingConfig();
  if (config == nullptr || !config->HasFlag(eChattingConfigHasFlags::DisableEnterBattleTime)) {
    text = KVL::Format("{0} ({1})", text, KVL::DateTime::Now().ToString("MM-dd HH:mm:ss"));
  }
  PushMessageSystem(text, false, eCHATTING_MESSAGE_TYPE::Battle);
}
