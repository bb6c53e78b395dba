#pragma once
// Network::AddRowHandler: registers a GameHandlerRow as the message's handler. Included by the
// area files that hold the tables.
#include <stdexcept>
#include <string>

#include "net/dispatch/GameHandlerRow.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkShellPort.h"

namespace handler_shape {

// The registered handler of a row: a plain function, which is much cheaper to build per message
// than a std::function.
template <class PT>
void RunRow(GameServer&, PT& packet, const GameHandlerRow<PT>& row) {
  if (row.when && !row.when(packet)) return;
  const bool forwarded = row.forward == HandlerForward::Always;
  // No listener hears it, and no answer is left waiting for it.
  if (!forwarded) NetworkShellPort::Get().ShowIndicator(false);
  if (OutcomeAllows(row.outcome, packet) && row.update) row.update(packet);
  if (forwarded) NetworkHandler::Instance().Received_G2C_Packet(packet);
  if (row.after) row.after(packet);
}

}  // namespace handler_shape

template <class PT>
void Network::AddRowHandler(GameServer& server, const GameHandlerRow<PT>& row) {
  const int16_t id = PT::kvlPacketAttribute.GetPacketIdRaw();
  if (!RegistersHandler(MessageDirection::G2C, id)) return;
  if (!handler_shape::OutcomeFits<PT>(row.outcome)) {
    throw std::runtime_error(std::string("handler outcome check does not fit ") + PT::kName);
  }
  const bool forwarded = row.forward == HandlerForward::Always;
  server.HandlerManager().AddHandler<PT>(&handler_shape::RunRow<PT>, row);
  if (!forwarded) mPendingNeverForwarded[static_cast<size_t>(id)] = true;
}
