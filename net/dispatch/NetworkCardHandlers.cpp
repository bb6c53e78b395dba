#include "net/dispatch/NetworkRowHandlers.h"

void Network::RegisterCardHandlers(GameServer&) {}
