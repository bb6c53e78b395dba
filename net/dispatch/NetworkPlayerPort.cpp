/*
 * Routes the player models' sends to one of two singletons: game messages go to Network, content
 * messages to NetworkContent under the flag that Flag picks. Each send has a form without a
 * listener and one with, and the latter branches on listener.awaited. An awaited callback is
 * handed over as it is to SendAwaited, while any other is first wrapped as an untyped packet
 * delegate.
 */
#include "net/dispatch/NetworkPlayerPort.h"

#include "net/dispatch/ContentServer.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"

namespace {

// A value outside the three cases leaves the switch and gives None. With no default label, a
// compiler that warns about unhandled enumerators can point out a newly added one.
eContentServerFlags Flag(PlayerNetworkPort::Content content) {
  switch (content) {
    case PlayerNetworkPort::Content::Chat:
      return eContentServerFlags::Chat;
    case PlayerNetworkPort::Content::Raid:
      return eContentServerFlags::Raid;
    case PlayerNetworkPort::Content::Arena:
      return eContentServerFlags::Arena;
  }
  return eContentServerFlags::None;
}

}  // namespace

bool NetworkPlayerPort::SendGame(const Request& request) {
  return Network::Instance().SendUntyped(request.name, request.write, request.packet);
}

// The answer is dereferenced on both paths, so it must be set even when nothing waits. The
// listener comes by value so that its callback can be moved out, which happens once since only one
// branch runs.
bool NetworkPlayerPort::SendGame(const Request& request, Listener listener) {
  if (listener.awaited) {
    return Network::Instance().SendAwaited(request.name, *listener.answer, std::move(listener.call),
                                           request.write, request.packet);
  }
  return Network::Instance().SendUntyped(
      request.name, *listener.answer,
      NetworkHandler::PacketDelegate::Untyped(std::move(listener.call)), request.write,
      request.packet);
}

bool NetworkPlayerPort::SendContent(Content content, const Request& request) {
  return NetworkContent::Instance().SendUntyped(Flag(content), request.name, request.write,
                                                request.packet);
}

bool NetworkPlayerPort::SendContent(Content content, const Request& request, Listener listener) {
  if (listener.awaited) {
    return NetworkContent::Instance().SendAwaited(Flag(content), request.name, *listener.answer,
                                                  std::move(listener.call), request.write,
                                                  request.packet);
  }
  return NetworkContent::Instance().SendUntyped(
      Flag(content), request.name, *listener.answer,
      NetworkHandler::PacketDelegate::Untyped(std::move(listener.call)), request.write,
      request.packet);
}

int32_t NetworkPlayerPort::PrevSocketUserIndex(Content content) {
  // Zero also stands for a content that has no server, so callers cannot tell the two apart by the
  // result.
  const ContentServer* server = NetworkContent::Instance().GetServer(Flag(content));
  return server != nullptr ? server->GetPrevSocketUserIndex() : 0;
}

void NetworkPlayerPort::Connect(Content content, const std::string& host, int32_t port,
                                int64_t key) {
  NetworkContent::Instance().ConnectContent(Flag(content), host, port, key);
}

void NetworkPlayerPort::Disconnect(Content content) {
  NetworkContent::Instance().Disconnect(Flag(content), 0, "");
}
