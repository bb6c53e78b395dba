/*
 * Hands a request to the Capture hook, which must be set, with the listener wrapped as its answer,
 * or an empty answer without one.
 */
#include "player/PlayerNetwork.h"

bool PlayerNetwork::CaptureRequest(std::string_view name, std::type_index type, const void* packet,
                                   NetworkHandler::PacketDelegate listener) {
  std::function<void(const void*)> answer;
  if (listener) answer = [listener = std::move(listener)](const void* ack) { listener.Call(ack); };
  return Capture(Request{name, type, packet, std::move(answer)});
}
