#include "kvl/net/IPacketHandlerManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "kvl/net/BinaryReader.h"
#include "kvl/net/PacketHandler.h"
#include "kvl/net/Session.h"

namespace KVL {

void IPacketHandler::ThrowNotOfClass(const std::string& nodeName, const ValueInfo& type) {
  throw std::runtime_error(
      Format("[{0}] packet doesn't matched with {1}", nodeName, type.FullName()));
}

void IPacketHandler::ThrowWrongSessionType() {
  throw std::runtime_error("SessionType is wrong");
}

void MessageHandler::handle_packet(Session& session, const PacketContainer& container) {
  Handle(session, container);
}

IPacketHandlerManager::IPacketHandlerManager(PacketIdType packetIdType)
    : m_PacketIdType(packetIdType) {}

IPacketHandlerManager::~IPacketHandlerManager() = default;

void IPacketHandlerManager::AddNullHandler(int16_t packetId) {
  m_Handlers.try_emplace(packetId);
}

bool IPacketHandlerManager::EraseHandler(int16_t id) {
  IndexHandler(id, nullptr);
  return m_Handlers.erase(id) != 0;
}

void IPacketHandlerManager::AddPacketType(const ValueInfo& type) {
  const int16_t id = m_PacketIdType.IdOf(*type.packet);
  if (m_Deserializer.contains(id)) return;
  auto deserializer = std::make_unique<PacketDeserializer>(type);
  PacketDeserializer* indexed = deserializer.get();
  m_Deserializer.emplace(id, std::move(deserializer));
  IndexDeserializer(id, indexed);
}

void IPacketHandlerManager::Register(const ValueInfo& type,
                                     std::unique_ptr<IPacketHandler> handler) {
  RegisterHandler(m_PacketIdType.IdOf(*type.packet), std::move(handler), type);
  AddPacketType(type);
}

void IPacketHandlerManager::RegisterHandler(int16_t id, std::unique_ptr<IPacketHandler> handler,
                                            const ValueInfo& type) {
  if (m_Handlers.contains(id))
    throw std::runtime_error("Already exist packetId : " + type.FullName());
  IndexHandler(id, m_Handlers.emplace(id, std::move(handler)).first->second.get());
}

void IPacketHandlerManager::IndexHandler(int16_t id, IPacketHandler* handler) {
  const auto index = static_cast<uint16_t>(id);
  if (index >= DirectIds) return;
  if (index >= m_DirectHandlers.size()) {
    m_DirectHandlers.resize(index + 1u, nullptr);
    m_DirectMessageHandlers.resize(index + 1u, nullptr);
  }
  m_DirectHandlers[index] = handler;
  m_DirectMessageHandlers[index] = dynamic_cast<MessageHandler*>(handler);
}

void IPacketHandlerManager::IndexDeserializer(int16_t id, PacketDeserializer* deserializer) {
  const auto index = static_cast<uint16_t>(id);
  if (index >= DirectIds) return;
  if (index >= m_DirectDeserializers.size()) m_DirectDeserializers.resize(index + 1u, nullptr);
  m_DirectDeserializers[index] = deserializer;
}

IPacketHandler& IPacketHandlerManager::FindHandler(const PacketContainer& packet) const {
  if (packet.attr != nullptr) {
    const int16_t id = m_PacketIdType.IdOf(*packet.attr);
    if (IPacketHandler* handler = Direct(m_DirectHandlers, id)) return *handler;
    const auto found = m_Handlers.find(id);
    if (found != m_Handlers.end() && found->second) return *found->second;
  }
  throw std::runtime_error("Packet handler doesn't exist:" + packet.ToString());
}

void IPacketHandlerManager::handle_packet(Session& session, const PacketContainer& packet) {
  if (packet.attr != nullptr) {
    const int16_t id = m_PacketIdType.IdOf(*packet.attr);
    if (MessageHandler* typed = Direct(m_DirectMessageHandlers, id)) {
      if (_OnPreHandle) _OnPreHandle(id, packet);
      typed->Handle(session, packet);
      if (_OnPostHandle) _OnPostHandle(id, packet);
      return;
    }
  }
  IPacketHandler& handler = FindHandler(packet);
  const int16_t id = packet.attr->GetPacketIdRaw();
  if (_OnPreHandle) _OnPreHandle(id, packet);
  handler.handle_packet(session, packet);
  if (_OnPostHandle) _OnPostHandle(id, packet);
}

std::optional<PacketContainer> IPacketHandlerManager::deserialize_packet(
    Session& session, std::span<const uint8_t> frame, int64_t recvIndex) {
  std::optional<PacketContainer> container(std::in_place);
  if (!deserialize_packet(session, frame, recvIndex, *container)) container.reset();
  return container;
}

bool IPacketHandlerManager::deserialize_packet(Session& session, std::span<const uint8_t> frame,
                                               int64_t recvIndex, PacketContainer& out) {
  BinaryReader reader(frame);
  const uint16_t length = reader.Read<uint16_t>();
  const int16_t id = reader.Read<int16_t>();
  if (PacketDeserializer* direct = Direct(m_DirectDeserializers, id)) {
    direct->ReadInto(session.GetPacketFormatterConfig(), reader, recvIndex, length,
                     session.GetPacketPool(), out);
    return true;
  }
  const auto found = m_Deserializer.find(id);
  if (found != m_Deserializer.end()) {
    IPacketDeserializer* deserializer = found->second.get();
    deserializer->deserialize_packet(session.GetPacketFormatterConfig(), reader, recvIndex, length,
                                     session.GetPacketPool(), out);
    return true;
  }
  if (const char* name = m_PacketIdType.NameOf(id)) {
    if (DropsUnregisteredPackets()) return false;
    throw std::runtime_error(Format("Packet type doesn't exist({0}) : {1}, recvIndex:{2}", id,
                                    m_PacketIdType.FullName() + "." + name, recvIndex));
  }
  throw std::runtime_error(Format("Invalid PacketId : {0}, recvIndex:{1}", id, recvIndex));
}

void IPacketHandlerManager::CheckEmptyHandler(CheckEmptyHandlerType type) const {
  if (type == CheckEmptyHandlerType::Manual) return;
  const EnumInfo* names = m_PacketIdType.Info();
  if (names == nullptr) return;
  // Ascending values; of members that share a value (aliases), the first declared.
  std::vector<std::pair<int64_t, size_t>> order;
  for (size_t i = 0; i < names->members.size(); ++i) order.emplace_back(names->members[i].value, i);
  std::sort(order.begin(), order.end());
  bool missing = false;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && order[k].first == order[k - 1].first) continue;
    const EnumMember& member = names->members[order[k].second];
    if (IsExist(static_cast<int16_t>(member.value))) continue;
    const std::string text =
        "PacketHandler Empty : " + m_PacketIdType.FullName() + "." + member.name;
    if (type == CheckEmptyHandlerType::Exception) throw std::runtime_error(text);
    Log::WriteError(text);
    missing = true;
  }
  if (missing) Log::Write(std::string_view());
}

}  // namespace KVL
