#include "net/dispatch/GameServer.h"

#include "net/messages/Enums.h"

GameServer::GameServer(const ConnectorIdentity& id, pugi::xml_node doc)
    : DispatchConnector(id, doc, kNodeName, KVL::PacketIdType::Of<PID_G2C>(),
                        KVL::PacketIdType::Of<PID_C2G>()) {}
