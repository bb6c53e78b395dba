#include "player/PlayerNetwork.h"

#include "framework/core/Debug.h"

bool PlayerNetwork::Dispatch(const Request& request) {
  if (Capture) return Capture(request);
  Debug::LogWarningFormat("PlayerNetwork: {0} not sent, no game connection", request.name);
  return false;
}
