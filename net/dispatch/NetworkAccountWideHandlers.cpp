#include "net/dispatch/NetworkRowHandlers.h"

void Network::RegisterAccountWideHandlers(GameServer&) {}
