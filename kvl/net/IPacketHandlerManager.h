#pragma once
// KVL::IPacketHandlerManager: the dispatch of one connection's incoming messages, keyed by the
// packet ids of one enumeration: per id, the message class to read (a deserializer) and the
// handler to call. Registration happens at start-up, before the first connect; everything else
// runs on the frame loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "kvl/net/PacketContainer.h"
#include "kvl/net/PacketDeserializer.h"
#include "kvl/net/PacketIdType.h"

namespace KVL {

class Session;
class IPacketHandler;
class MessageHandler;

// The coverage check's mode: log each id without a handler, fail at the first, or skip the check.
enum class CheckEmptyHandlerType : int32_t { Log = 0, Exception = 1, Manual = 2 };

class IPacketHandlerManager {
 public:
  using HandleCallback = std::function<void(int16_t packetId, const PacketContainer& packet)>;

  explicit IPacketHandlerManager(PacketIdType packetIdType);
  virtual ~IPacketHandlerManager();
  IPacketHandlerManager(const IPacketHandlerManager&) = delete;
  IPacketHandlerManager& operator=(const IPacketHandlerManager&) = delete;

  // The connection class this manager serves.
  virtual const std::type_info& SessionType() const = 0;
  // Calls the pre-handle callback, the message's handler and the post-handle callback; fails
  // with "Packet handler doesn't exist:" and the packet's text when the id has no handler.
  virtual void handle_packet(Session& session, const PacketContainer& packet);
  // Reads a complete plain frame into `out`, an empty container, which is where the connection
  // keeps it (so nothing here may hand the connection other frames meanwhile); false when this
  // manager drops the frame. Fails for an id without a deserializer and for a body that does not
  // fit its class; `out` is then left to be dropped.
  virtual bool deserialize_packet(Session& session, std::span<const uint8_t> frame,
                                  int64_t recvIndex, PacketContainer& out);
  // The same as a container of its own, or none when this manager drops the frame.
  std::optional<PacketContainer> deserialize_packet(Session& session,
                                                    std::span<const uint8_t> frame,
                                                    int64_t recvIndex);

  // The reader of a message frame of `id` that the connection may keep raw and read when its turn
  // comes, into an object of its own, to hand it to HandleTyped when the id has a typed handler
  // then (and to handle_packet when not): ids of the table, on a manager whose reading and
  // handling are the ones here. Null otherwise.
  PacketDeserializer* LateReader(int16_t id) const {
    return m_KeepsBaseDispatch ? Direct(m_DirectDeserializers, id) : nullptr;
  }
  // The typed handler of an id of the table, at the time of asking (handlers can be taken off).
  MessageHandler* TypedHandler(int16_t id) const { return Direct(m_DirectMessageHandlers, id); }
  // What handle_packet does for a message of `id`, read by LateReader's reader, whose typed
  // handler is `handler`.
  // (Inline in PacketHandler.h.)
  inline void HandleTyped(Session& session, MessageHandler& handler, int16_t id,
                          const PacketContainer& packet);
  // The reader of an id of the table.
  PacketDeserializer* DirectReader(int16_t id) const { return Direct(m_DirectDeserializers, id); }

  void OnPreHandle(HandleCallback callback) { _OnPreHandle = std::move(callback); }
  void OnPostHandle(HandleCallback callback) { _OnPostHandle = std::move(callback); }
  const PacketIdType& GetPacketIdType() const { return m_PacketIdType; }

  // Registers a deserializer for PT unless its id has one.
  template <class PT>
  void AddPacketType() {
    AddPacketType(PT::kvlValueInfo);
  }
  // The same for the message that `type` describes.
  void AddPacketType(const ValueInfo& type);
  bool IsExist(int16_t packetId) const { return m_Handlers.contains(packetId); }
  // The id passes the coverage check but has no handler: a packet of it fails when handled.
  void AddNullHandler(int16_t packetId);
  template <class E>
  requires std::is_enum_v<E>
  void AddNullHandler(E packetId) { AddNullHandler(static_cast<int16_t>(packetId)); }
  // The coverage check over the enumeration's values in ascending order: with Exception it
  // fails with "PacketHandler Empty : Enum.Value" at the first value without a handler, with Log
  // it writes that text to the error log for each; Manual does nothing.
  void CheckEmptyHandler(CheckEmptyHandlerType type) const;

 protected:
  template <class PT>
  int16_t IdOf() const {
    return m_PacketIdType.IdOf(PT::kvlPacketAttribute);
  }
  // Registers a handler under PT's id, and a deserializer when the id has none.
  template <class PT>
  void Register(std::unique_ptr<IPacketHandler> handler) {
    Register(PT::kvlValueInfo, std::move(handler));
  }
  // The same for the message that `type` describes.
  void Register(const ValueInfo& type, std::unique_ptr<IPacketHandler> handler);
  // Takes the handler of an id off; false when it had none.
  bool EraseHandler(int16_t id);
  // The handler for the packet's id; fails when there is none.
  IPacketHandler& FindHandler(const PacketContainer& packet) const;
  // Whether a defined id without a deserializer gives no container instead of failing.
  virtual bool DropsUnregisteredPackets() const { return false; }

  HandleCallback _OnPreHandle;
  HandleCallback _OnPostHandle;
  // Set by a manager that keeps handle_packet and deserialize_packet as they are here, so that
  // a connection may read and hand over the frames of typed handlers itself (LateReader).
  bool m_KeepsBaseDispatch = false;
  std::unordered_map<int16_t, std::unique_ptr<IPacketHandler>> m_Handlers;  // null: AddNullHandler
  std::unordered_map<int16_t, std::unique_ptr<IPacketDeserializer>> m_Deserializer;
  PacketIdType m_PacketIdType;

 private:
  // The handlers and deserializers of the ids 0 to DirectIds - 1 by index as well, so that a
  // frame finds its own without a hash lookup; the maps own them and answer for other ids. The
  // typed handlers and the deserializers made here are kept by their own classes, which are
  // final in what a frame calls, so that those calls are direct.
  static constexpr size_t DirectIds = 1024;
  // The work of registering, out of line: nothing but the handler's call is instantiated per
  // message class, which keeps files that register many handlers cheap to build.
  void RegisterHandler(int16_t id, std::unique_ptr<IPacketHandler> handler, const ValueInfo& type);
  void IndexHandler(int16_t id, IPacketHandler* handler);
  void IndexDeserializer(int16_t id, PacketDeserializer* deserializer);
  template <class T>
  static T* Direct(const std::vector<T*>& table, int16_t id) {
    const auto index = static_cast<uint16_t>(id);
    return index < table.size() ? table[index] : nullptr;
  }
  std::vector<IPacketHandler*> m_DirectHandlers;
  std::vector<MessageHandler*>
      m_DirectMessageHandlers;  // null where a handler is no MessageHandler
  std::vector<PacketDeserializer*> m_DirectDeserializers;
};

}  // namespace KVL
