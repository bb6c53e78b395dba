#pragma once
// Network::AddRowHandler: registers a GameHandlerRow as the message's handler. Included by the
// area files that hold the tables.
#include <stdexcept>
#include <string>

#include "net/dispatch/GameHandlerRow.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkShellPort.h"

namespace handler_shape {

// A row without its message class, so that one handler class serves every row: its functions are
// kept as plain function pointers and turned back into the class's own by RunRow.
struct ErasedRow {
  using Function = void (*)();
  Function update = nullptr;
  Function when = nullptr;
  Function after = nullptr;
  HandlerOutcome outcome = HandlerOutcome::None;
  HandlerForward forward = HandlerForward::Always;
};

template <class PT>
ErasedRow Erase(const GameHandlerRow<PT>& row) {
  return {reinterpret_cast<ErasedRow::Function>(row.update),
          reinterpret_cast<ErasedRow::Function>(row.when),
          reinterpret_cast<ErasedRow::Function>(row.after), row.outcome, row.forward};
}

// The registered handler of a row of PT.
template <class PT>
void RunRow(GameServer&, void* message, const ErasedRow& row) {
  PT& packet = *static_cast<PT*>(message);
  const auto when = reinterpret_cast<bool (*)(const PT&)>(row.when);
  if (when && !when(packet)) return;
  const bool forwarded = row.forward == HandlerForward::Always;
  // No listener hears it, and no answer is left waiting for it.
  if (!forwarded) NetworkShellPort::Get().ShowIndicator(false);
  const auto update = reinterpret_cast<void (*)(PT&)>(row.update);
  if (OutcomeAllows(row.outcome, packet) && update) update(packet);
  if (forwarded) NetworkHandler::Instance().Received_G2C_Packet(packet);
  if (const auto after = reinterpret_cast<void (*)(PT&)>(row.after)) after(packet);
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
  server.HandlerManager().AddHandler(PT::kvlValueInfo, &handler_shape::RunRow<PT>,
                                     handler_shape::Erase(row));
  if (!forwarded) mPendingNeverForwarded[static_cast<size_t>(id)] = true;
}
