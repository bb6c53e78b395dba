#include "net/dispatch/NetworkRowHandlers.h"

void Network::RegisterItemHandlers(GameServer&) {}
