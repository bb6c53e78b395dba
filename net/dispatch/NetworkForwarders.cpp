// The login-server and game-server messages that have no handler of their own yet: each is
// forwarded to NetworkHandler's listeners as it is, except the messages whose handlers apply them
// without forwarding (or have nothing to do), which listeners never hear.
#include <algorithm>
#include <array>

#include "net/dispatch/Network.h"
#include "net/messages/Enums.h"

namespace {

constexpr std::array kNotForwarded = {
    // applied, never forwarded
    PID_G2C::ChatConnectionInfoAck, PID_G2C::GuildCrackBossPrepareAck, PID_G2C::PvPRequestNotify};

bool IsNotForwarded(int16_t id) {
  return std::find(kNotForwarded.begin(), kNotForwarded.end(), static_cast<PID_G2C>(id)) !=
         kNotForwarded.end();
}

}  // namespace

void Network::RegisterForwarders(LoginServer& login, GameServer& game) {
  login.HandlerManager().AddCatalogueHandlers(
      MessageDirection::L2C,
      [](LoginServer&, const MessageInfo& info, void* packet) {
        if (info.id == static_cast<int16_t>(PID_L2C::TestAck)) return;  // nothing to do
        NetworkHandler::Instance().Received_L2C_Packet(*info.entry->type, packet);
      },
      [this](int16_t id) { return RegistersHandler(MessageDirection::L2C, id); });
  game.HandlerManager().AddCatalogueHandlers(
      MessageDirection::G2C,
      [](GameServer&, const MessageInfo& info, void* packet) {
        if (IsNotForwarded(info.id)) {
          // No listener hears it, and no answer is left waiting for it.
          NetworkShellPort::Get().ShowIndicator(false);
          return;
        }
        NetworkHandler::Instance().Received_G2C_Packet(*info.entry->type, packet);
      },
      [this](int16_t id) { return RegistersHandler(MessageDirection::G2C, id); });
  for (const MessageInfo& info : MessageCatalogue::Messages(MessageDirection::G2C)) {
    if (IsNotForwarded(info.id)) mPendingNeverForwarded[static_cast<size_t>(info.id)] = true;
  }
}
