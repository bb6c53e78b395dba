/*
 * Routes received packets to listeners by direction and packet id. A direction has its own Table,
 * which holds a persistent entry per id plus a queue of one-shot entries. AddListener fills them,
 * and the Received functions pass a packet to Dispatch, which runs the oldest one-shot entry,
 * where the direction uses them, and then the persistent one. Standard exceptions raised on the
 * way go to NetworkShellPort instead of the caller. Nothing here takes a lock, so callers must
 * keep registering and dispatching from overlapping.
 */
#include "net/dispatch/NetworkHandler.h"

#include <deque>
#include <exception>
#include <stdexcept>

#include "kvl/net/ExceptionText.h"
#include "net/dispatch/NetworkShellPort.h"

// The counter is shared by all callers and incremented before use, so the first serial is 1 and 0
// is not handed out.
NetworkHandler::DelegateIdentity NetworkHandler::DelegateIdentity::Unique() {
  static uint64_t serial = 0;
  DelegateIdentity id;
  id.serial_ = ++serial;
  return id;
}

// ---- Delegates.

NetworkHandler::PacketDelegate::PacketDelegate() = default;
NetworkHandler::PacketDelegate::PacketDelegate(const PacketDelegate& other) = default;
NetworkHandler::PacketDelegate::PacketDelegate(PacketDelegate&& other) noexcept = default;
NetworkHandler::PacketDelegate& NetworkHandler::PacketDelegate::operator=(
    const PacketDelegate& other) = default;
NetworkHandler::PacketDelegate& NetworkHandler::PacketDelegate::operator=(
    PacketDelegate&& other) noexcept = default;
NetworkHandler::PacketDelegate::~PacketDelegate() = default;

// Two std::function objects can't be compared with each other, so the id passed along is what can
// tell delegates apart.
NetworkHandler::PacketDelegate::PacketDelegate(std::function<void(const void*)> call,
                                               DelegateIdentity id)
    : call_(std::move(call)), id_(id) {}

NetworkHandler::PacketDelegate::PacketDelegate(BoundCall bound, DelegateIdentity id)
    : bound_(bound), id_(id) {}

// A bound function takes precedence and receives the identity as its first argument. Otherwise
// call_ must be set: an empty std::function throws std::bad_function_call.
void NetworkHandler::PacketDelegate::Call(const void* packet) const {
  if (bound_ != nullptr) {
    bound_(id_, packet);
  } else {
    call_(packet);
  }
}

// Keeps only the address of the type, which must outlive the entry. Later checks compare that
// address, not the contents.
NetworkHandler::ReceivedPacketHandler::ReceivedPacketHandler(const KVL::ValueInfo& type)
    : type_(&type) {}
NetworkHandler::ReceivedPacketHandler::~ReceivedPacketHandler() = default;

void NetworkHandler::ReceivedPacketHandler::handle_packet(const void* packet) const {
  if (mHandler.empty()) return;
  // Callbacks may add or remove listeners while running, which would invalidate iteration over
  // mHandler. With A, B and C registered, A removing B still lets B run this time, and one added
  // by A waits for the next packet. An exception skips the callbacks after it.
  const std::vector<PacketDelegate> snapshot = mHandler;
  for (const PacketDelegate& handler : snapshot) handler.Call(packet);
}

void NetworkHandler::ReceivedPacketHandler::Add(PacketDelegate handler) {
  mHandler.push_back(std::move(handler));
}

// Searches from the back, so of equal delegates the latest goes first: A, B, A without A leaves A,
// B.
bool NetworkHandler::ReceivedPacketHandler::Remove(const PacketDelegate& handler) {
  for (auto it = mHandler.rbegin(); it != mHandler.rend(); ++it) {
    if (*it == handler) {
      // A reverse iterator's base() points one element further on, so it is advanced before
      // converting to hit the match itself.
      mHandler.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

// ---- The tables.

struct NetworkHandler::Table {
  // By id: the persistent entry (shared, so that a dispatch keeps it while a listener removes
  // the last callback) and the one-shot entries in send order.
  std::vector<std::shared_ptr<IReceivedPacketHander>> persistent;
  std::vector<std::deque<std::unique_ptr<IReceivedPacketHander>>> once;

  // Persistent and Once grow the table on demand, and their references last only until it grows
  // again. FindPersistent and PopOnce never grow it and return null for an unknown id.
  std::shared_ptr<IReceivedPacketHander>& Persistent(int16_t id);
  std::deque<std::unique_ptr<IReceivedPacketHander>>& Once(int16_t id);
  std::shared_ptr<IReceivedPacketHander> FindPersistent(int16_t id) const;
  std::unique_ptr<IReceivedPacketHander> PopOnce(int16_t id);
};

NetworkHandler::NetworkHandler()
    : mL2C(std::make_unique<Table>()),
      mG2C(std::make_unique<Table>()),
      mCS2C(std::make_unique<Table>()) {}
// Defaulted here, where Table is complete, since unique_ptr needs the full type to delete it.
NetworkHandler::~NetworkHandler() = default;

std::shared_ptr<NetworkHandler::IReceivedPacketHander>& NetworkHandler::Table::Persistent(
    int16_t id) {
  if (id < 0) throw std::out_of_range("packet id " + std::to_string(id));
  // The id is the index, so id 300 needs 301 slots. The slots added in between stay null.
  if (static_cast<size_t>(id) >= persistent.size()) persistent.resize(static_cast<size_t>(id) + 1);
  return persistent[static_cast<size_t>(id)];
}

std::deque<std::unique_ptr<NetworkHandler::IReceivedPacketHander>>& NetworkHandler::Table::Once(
    int16_t id) {
  if (id < 0) throw std::out_of_range("packet id " + std::to_string(id));
  if (static_cast<size_t>(id) >= once.size()) once.resize(static_cast<size_t>(id) + 1);
  return once[static_cast<size_t>(id)];
}

std::shared_ptr<NetworkHandler::IReceivedPacketHander> NetworkHandler::Table::FindPersistent(
    int16_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= persistent.size()) return nullptr;
  return persistent[static_cast<size_t>(id)];
}

// Takes the entry out of the queue before it runs, so it is used up even if its callback throws,
// and a callback that registers again joins the back of the queue.
std::unique_ptr<NetworkHandler::IReceivedPacketHander> NetworkHandler::Table::PopOnce(int16_t id) {
  if (id < 0 || static_cast<size_t>(id) >= once.size()) return nullptr;
  auto& queue = once[static_cast<size_t>(id)];
  if (queue.empty()) return nullptr;
  std::unique_ptr<IReceivedPacketHander> entry = std::move(queue.front());
  queue.pop_front();
  return entry;
}

NetworkHandler::Table& NetworkHandler::TableOf(MessageDirection direction) const {
  switch (direction) {
    case MessageDirection::L2C:
      return *mL2C;
    case MessageDirection::G2C:
      return *mG2C;
    case MessageDirection::CS2C:
      return *mCS2C;
    default:
      break;
  }
  throw std::invalid_argument("no listeners for a client message");
}

// ---- Registering.

void NetworkHandler::AddListener(MessageDirection direction, const KVL::ValueInfo& type,
                                 PacketDelegate handler, bool once) {
  // An empty delegate is ignored without an error, before direction and type are looked at.
  if (!handler) return;
  Table& table = TableOf(direction);
  if (type.packet == nullptr) throw std::invalid_argument("packet type is wrong");
  const int16_t id = type.packet->GetPacketIdRaw();
  // A one-shot entry holds a single callback and its type is not compared with others queued under
  // the id; Dispatch checks it on arrival.
  if (once) {
    auto entry = std::make_unique<ReceivedPacketHandler>(type);
    entry->Add(std::move(handler));
    table.Once(id).push_back(std::move(entry));
    return;
  }
  std::shared_ptr<IReceivedPacketHander>& slot = table.Persistent(id);
  if (!slot) slot = std::make_shared<ReceivedPacketHandler>(type);
  // Listeners sharing an id must name the same type object, since they are all handed the same
  // untyped pointer.
  if (&slot->PacketType() != &type) throw std::invalid_argument("packet type is wrong");
  slot->Add(std::move(handler));
}

void NetworkHandler::RemoveListener(MessageDirection direction, const KVL::ValueInfo& type,
                                    const PacketDelegate& handler) {
  Table& table = TableOf(direction);
  if (type.packet == nullptr) throw std::invalid_argument("packet type is wrong");
  const int16_t id = type.packet->GetPacketIdRaw();
  std::shared_ptr<IReceivedPacketHander> entry = table.FindPersistent(id);
  if (!entry || &entry->PacketType() != &type) return;
  entry->Remove(handler);
  // Frees the slot, so the id may later be registered with another type object. A dispatch in
  // progress holds its own shared_ptr, so the entry outlives this reset.
  if (entry->IsEmpty()) table.Persistent(id).reset();
}

bool NetworkHandler::RemoveOnceListener(MessageDirection direction, const KVL::ValueInfo& type,
                                        const PacketDelegate& handler) {
  Table& table = TableOf(direction);
  if (type.packet == nullptr) throw std::invalid_argument("packet type is wrong");
  auto& queue = table.Once(type.packet->GetPacketIdRaw());
  // Removes only the first match. The whole entry goes with its one callback, so the next packet
  // of this id runs the entry queued behind it.
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if ((*it)->Remove(handler)) {
      queue.erase(it);
      return true;
    }
  }
  return false;
}

// ---- Dispatching.

void NetworkHandler::Dispatch(Table& table, const KVL::ValueInfo& type, const void* packet,
                              bool withOnce) {
  try {
    // Comes before the checks, so the indicator is hidden even if the packet then fails.
    if (withOnce) NetworkShellPort::Get().ShowIndicator(false);
    if (type.packet == nullptr) throw std::invalid_argument("packet type is wrong");
    const int16_t id = type.packet->GetPacketIdRaw();
    if (withOnce) {
      if (std::unique_ptr<IReceivedPacketHander> once = table.PopOnce(id)) {
        if (&once->PacketType() != &type) throw std::invalid_argument("packet type is wrong");
        once->handle_packet(packet);
      }
    }
    // Looked up after the one-shot callback, so listeners it added or removed already count. If
    // that callback throws, this part is skipped.
    if (std::shared_ptr<IReceivedPacketHander> entry = table.FindPersistent(id)) {
      if (&entry->PacketType() != &type) throw std::invalid_argument("packet type is wrong");
      entry->handle_packet(packet);
    }
  } catch (const std::exception& e) {
    NetworkShellPort::Get().UnHandledException(KVL::ExceptionText(e));
  }
}

// These packets leave the indicator and the one-shot queue alone, unlike the other two directions.
void NetworkHandler::Received_L2C_Packet(const KVL::ValueInfo& type, const void* packet) {
  Dispatch(*mL2C, type, packet, false);
}

void NetworkHandler::Received_G2C_Packet(const KVL::ValueInfo& type, const void* packet) {
  Dispatch(*mG2C, type, packet, true);
}

void NetworkHandler::Received_CS2C_Packet(const KVL::ValueInfo& type, const void* packet) {
  Dispatch(*mCS2C, type, packet, true);
}

// Waiting callbacks are discarded without being called, while persistent listeners stay. A
// one-shot callback may call this, as its own entry has already left the queue.
void NetworkHandler::OnceHandlerClear() {
  mG2C->once.clear();
  mCS2C->once.clear();
}

// Gives 0 for an id outside the table and for directions other than G2C and CS2C.
size_t NetworkHandler::OnceHandlerCount(MessageDirection direction, int16_t id) const {
  const Table* table = direction == MessageDirection::G2C    ? mG2C.get()
                       : direction == MessageDirection::CS2C ? mCS2C.get()
                                                             : nullptr;
  if (table == nullptr || id < 0 || static_cast<size_t>(id) >= table->once.size()) return 0;
  return table->once[static_cast<size_t>(id)].size();
}

// Counts persistent listeners only, so an id with just one-shot entries waiting gives false. An
// unsupported direction also gives false, where TableOf would throw.
bool NetworkHandler::HasHandler(MessageDirection direction, int16_t id) const {
  const Table* table = direction == MessageDirection::G2C    ? mG2C.get()
                       : direction == MessageDirection::CS2C ? mCS2C.get()
                       : direction == MessageDirection::L2C  ? mL2C.get()
                                                             : nullptr;
  if (table == nullptr) return false;
  const std::shared_ptr<IReceivedPacketHander> entry = table->FindPersistent(id);
  return entry != nullptr && !entry->IsEmpty();
}

// ---- Connection events.

void NetworkHandler::ServerConnected(KVL::ServerType server) {
  OnServerConnectedHandler(server);
}

void NetworkHandler::ServerVerified(KVL::ServerType server) {
  OnServerVerifiedHandler(server);
}

void NetworkHandler::ServerDisconnected(KVL::ServerType server, int32_t error,
                                        const std::string& err_msg,
                                        const std::string& /*err_detail*/) {
  // The detail text stops here; the handler gets the server, the code and the message.
  OnServerDisconnectedHandler(server, error, err_msg);
}
