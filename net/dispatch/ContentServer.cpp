#include "net/dispatch/ContentServer.h"

#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/messages/Enums.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"

ContentServer::ContentServer(const ConnectorIdentity& id, pugi::xml_node doc)
    : DispatchConnector(id, doc, kNodeName, KVL::PacketIdType::Of<PID_CS2C>(),
                        KVL::PacketIdType::Of<PID_C2CS>()) {}

ContentServer::~ContentServer() = default;

void ContentServer::SetContentsType(eContentServerFlags flag) {
  mUserContentType = flag;
  DontCheckOnDisconnect = false;
  PrevSocketUserIndex = 0;
}

void ContentServer::FastReconnect(const std::string& language) {
  mIsFastConnect = true;
  const int64_t key = VerifyAs<KVL::ContentsVersionKeyPacketVerify>().connection_key;
  ConnectTo(Hostname(), Port(), key, PlayerData::Instance().AccountPlayerIdx(),
            static_cast<int32_t>(mUserContentType), language);
}

void ContentServer::_Connect() {
  ++connectSerial_;
  DispatchConnector::_Connect();
}

void ContentServer::OnConnected(bool bSuccessed) {
  DispatchConnector::OnConnected(bSuccessed);
  if (bSuccessed) return;  // reported once the server verified the connection
  // A failed connect answers no request.
  NetworkShellPort::Get().ShowIndicator(false);
  ReportConnected(false);
}

void ContentServer::OnVerifyFinished() {
  DispatchConnector::OnVerifyFinished();
  ReportConnected(true);
}

void ContentServer::ReportConnected(bool success) {
  const uint64_t serial = connectSerial_;
  const bool fast = mIsFastConnect;
  switch (mUserContentType) {
    case eContentServerFlags::Arena:
      PlayerArenaData::Instance().OnServerConnected(*this, success, fast);
      break;
    case eContentServerFlags::Raid:
      PlayerRaidData::Instance().OnServerConnected(*this, success, fast);
      break;
    case eContentServerFlags::Chat:
      if (ChattingManager* chat = ChattingManager::Instance()) chat->OnConnected(*this, success);
      break;
    default:
      break;
  }
  // A report whose callback connected again leaves that connect alone.
  if (serial != connectSerial_) return;
  if (success && fast) ProcessSendWaitPackets();
  mIsFastConnect = false;
}

void ContentServer::OnDisconnected() {
  const int32_t code = DisconnectedInfo().error_code;
  const std::string text = DisconnectedInfo().error_string;
  DispatchConnector::OnDisconnected();
  NetworkShellPort::Get().ShowIndicator(false);
  switch (mUserContentType) {
    case eContentServerFlags::Chat:
      if (ChattingManager* chat = ChattingManager::Instance()) chat->OnDisconnected(*this, code);
      break;
    case eContentServerFlags::Raid:
      if (!DontCheckOnDisconnect)
        PlayerRaidData::Instance().OnServerDisconnected(*this, code, text);
      break;
    case eContentServerFlags::Arena:
      if (!DontCheckOnDisconnect)
        PlayerArenaData::Instance().OnServerDisconnected(*this, code, text);
      break;
    default:
      break;
  }
  DontCheckOnDisconnect = false;
}
