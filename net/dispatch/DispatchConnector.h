#pragma once
// DispatchConnector<Derived, Base>: the client's connectors (login, game, content) on a KVL
// connector, with a handler manager of their own class that also takes catalogue handlers. A
// connect never throws at its caller: one under way is given up for the new one, and one that
// cannot begin (an address that does not resolve, a port out of range, no socket) is reported as
// a failed connect, as a refused one is.
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "kvl/data/Log.h"
#include "kvl/net/ExceptionText.h"
#include "net/dispatch/ConnectorIdentity.h"
#include "net/dispatch/DispatchHandlerManager.h"
#include "net/messages/MessageSends.h"

template <class Derived, class Base>
class DispatchConnector : public KVL::CheckedConnector<Derived, Base> {
 public:
  using Manager = DispatchHandlerManager<Derived>;

  // Reads the node of the configuration, takes the messages of `receive` and sends those of
  // `send`; the verify record carries the identity.
  DispatchConnector(const ConnectorIdentity& id, pugi::xml_node doc, std::string node,
                    KVL::PacketIdType receive, KVL::PacketIdType send)
      : KVL::CheckedConnector<Derived, Base>(id.serviceType, doc, std::move(node), "QVR",
                                             std::make_shared<Manager>(receive), send, id.version,
                                             id.applicationIdentifier, id.runtimePlatform,
                                             id.deviceLanguage, id.revision) {}

  template <class PT>
  void AddHandler(typename Manager::template _PacketHandler<PT> handler) {
    HandlerManager().template AddHandler<PT>(std::move(handler));
  }
  Manager& HandlerManager() { return static_cast<Manager&>(*this->GetPacketHandlerManager()); }

 protected:
  void _Connect() override {
    if (this->Connecting()) this->Close();
    try {
      Base::_Connect();
    } catch (const std::exception& e) {
      KVL::Log::WriteWarning("[{0}] Connect failed : {1}", this->NodeName(), KVL::ExceptionText(e));
      this->OnConnected(false);
    }
  }
};
