// The login-server and game-server messages that have no handler of their own: each is forwarded
// to NetworkHandler's listeners as it is.
#include "net/dispatch/Network.h"
#include "net/messages/Enums.h"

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
        NetworkHandler::Instance().Received_G2C_Packet(*info.entry->type, packet);
      },
      [this](int16_t id) { return RegistersHandler(MessageDirection::G2C, id); });
}
