#include "screens/home/HomeNetworkPort.h"

#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"

bool HomeNetworkPort::Send(const C2G_CheckUpdateData& request, CheckUpdateAnswer answer) {
  return Network::Instance().SendPacket<C2G_CheckUpdateData, G2C_CheckUpdateDataAck>(request, std::move(answer));
}

bool HomeNetworkPort::Send(const C2G_NoticeReadOrTake& request, NoticeReadOrTakeAnswer answer) {
  return Network::Instance().SendPacket<C2G_NoticeReadOrTake, G2C_NoticeReadOrTakeAck>(request, std::move(answer));
}
