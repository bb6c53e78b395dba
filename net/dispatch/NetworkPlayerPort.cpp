#include "net/dispatch/NetworkPlayerPort.h"

#include "net/dispatch/ContentServer.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"

namespace {

eContentServerFlags Flag(PlayerNetworkPort::Content content) {
  return content == PlayerNetworkPort::Content::Chat ? eContentServerFlags::Chat : eContentServerFlags::Raid;
}

}  // namespace

bool NetworkPlayerPort::SendGame(const Request& request) {
  return Network::Instance().SendUntyped(request.name, request.write, request.packet);
}

bool NetworkPlayerPort::SendGame(const Request& request, Listener listener) {
  if (listener.awaited) {
    return Network::Instance().SendAwaited(request.name, *listener.answer, std::move(listener.call), request.write,
                                           request.packet);
  }
  return Network::Instance().SendUntyped(request.name, *listener.answer,
                                         NetworkHandler::PacketDelegate::Untyped(std::move(listener.call)),
                                         request.write, request.packet);
}

bool NetworkPlayerPort::SendContent(Content content, const Request& request) {
  return NetworkContent::Instance().SendUntyped(Flag(content), request.name, request.write, request.packet);
}

bool NetworkPlayerPort::SendContent(Content content, const Request& request, Listener listener) {
  return NetworkContent::Instance().SendUntyped(Flag(content), request.name, *listener.answer,
                                                NetworkHandler::PacketDelegate::Untyped(std::move(listener.call)),
                                                request.write, request.packet);
}

int32_t NetworkPlayerPort::RaidPrevSocketUserIndex() {
  const ContentServer* server = NetworkContent::Instance().GetServer(eContentServerFlags::Raid);
  return server != nullptr ? server->GetPrevSocketUserIndex() : 0;
}

void NetworkPlayerPort::ConnectRaid(const std::string& host, int32_t port, int64_t key) {
  NetworkContent::Instance().ConnectContent(eContentServerFlags::Raid, host, port, key);
}

void NetworkPlayerPort::DisconnectRaid() { NetworkContent::Instance().Disconnect(eContentServerFlags::Raid, 0, ""); }
