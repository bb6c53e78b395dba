#include "net/dispatch/NetworkRowHandlers.h"

void Network::RegisterEventHandlers(GameServer&) {}
