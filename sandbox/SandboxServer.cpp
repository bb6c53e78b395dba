/*
 * Runs one loopback server of a given role by polling: Update takes new clients, pumps their
 * sessions, sends due sequence steps, runs due faults and drops lost connections. A client's
 * verify record and its heartbeat answer may come in either order; TryVerified runs after both and
 * completes the handshake once the two are there. From then on Answer records each message and
 * offers it to the chat room, the PvP relay and the scenario in turn. Session callbacks do not end
 * a connection themselves: they set refusal or lost, and Update acts on these.
 */
#include "sandbox/SandboxServer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>

#include "kvl/data/Format.h"
#include "kvl/net/Connector.h"
#include "kvl/net/ControlPackets.h"
#include "kvl/net/MonotonicClock.h"
#include "kvl/net/PacketHandlerManager.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "net/messages/AccountMessages.h"
#include "sandbox/CatalogueHandlerManager.h"

namespace {

using KVL::DisconnectErrorCode;

// Messages a client may send between its verify record and the verified answer; more is a
// flood, not a client waiting for its handshake.
constexpr size_t kMaxHeldMessages = 256;

// How long a fault waits for what was sent before it to leave; a client that reads nothing
// gets it anyway.
constexpr int64_t kFaultFlushMs = 2000;

// The most steps of sequences sent in one pump of a connection.
constexpr int kMaxStepsPerPump = 256;

// The length of the frame that a close inside a frame begins and never ends.
constexpr uint16_t kCutFrameLength = 64;

KVL::TimeSpan Now() {
  return KVL::MonotonicClock::Now();
}

KVL::TimeSpan Milliseconds(int64_t ms) {
  return KVL::TimeSpan(ms * KVL::TimeSpan::TicksPerMillisecond);
}

int32_t Code(DisconnectErrorCode code) {
  return static_cast<int32_t>(code);
}

// An id set without names: the throwaway connector that reads a node checks no handlers.
enum class NoIds : int16_t {};

// The default covers chat, raid and arena, which OnVerify reads with the content record; the two
// choices must stay in step.
int16_t VerifyIdOf(SandboxRole role) {
  switch (role) {
    case SandboxRole::Login:
      return KVL::PacketID::VersionedVerifyPacketId;
    case SandboxRole::Game:
      return KVL::PacketID::VersionKeyVerifyPacketId;
    default:
      return KVL::PacketID::ContentsVersionKeyVerifyPacketId;
  }
}

// A field of the request's recorded form by a dotted path ("a.b.0").
Json RequestField(const Json& request, std::string_view path) {
  // Walks one part of the path at a time. For "items.0.id" it takes the member "items", then
  // element 0 of that array, then the member "id". An empty path gives the whole request.
  const Json* at = &request;
  while (!path.empty()) {
    const size_t dot = path.find('.');
    const std::string part(path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (at->is_object() && at->contains(part)) {
      at = &(*at)[part];
    } else if (at->is_array() && !part.empty() &&
               std::all_of(part.begin(), part.end(),
                           [](char ch) { return ch >= '0' && ch <= '9'; }) &&
               part.size() < 10 && std::stoul(part) < at->size()) {
      // The condition let at most nine digits through, so stoul cannot overflow, and the index
      // lies inside the array.
      at = &(*at)[std::stoul(part)];
    } else {
      // Send catches this, so a path that does not fit costs the one message that used it, not the
      // connection.
      throw MessageJson::Error("the request has no field \"" + part + "\"");
    }
  }
  return *at;
}

}  // namespace

// One client and its progress. The handshake needs verifyRead and ackChecked, after which verified
// is set once. A refusal is a disconnect that is wanted but not sent yet, while lost means that
// only the removal is left; either one stops the handling of further messages.
struct SandboxServer::Connection {
  int id = 0;
  int64_t accountIdx = 0;  // a content connection's
  std::unique_ptr<KVL::ServerSession> session;
  std::string peer;
  bool verifyRead = false;
  bool ackChecked = false;
  bool verified = false;
  bool lost = false;
  int64_t connectionKey = 0;
  // Messages that came after the verify record but before the handshake was complete, in arrival
  // order.
  std::deque<std::pair<const MessageInfo*, KVL::PacketContainer>> held;
  std::optional<std::pair<int32_t, std::string>> refusal;

  // A pushed sequence under way, and those waiting for it to end.
  struct Run {
    // Borrowed from the scenario's reply, not owned, so the scenario must stay unchanged while a
    // run is under way.
    const Scenario::Sequence* sequence = nullptr;
    Json request;           // the request that started it, for "$request." placeholders
    size_t step = 0;        // the next step
    int passes = 0;         // passes done
    bool started = false;   // `due` is set
    bool awaiting = false;  // the last push waits for its acknowledgement
    bool finished = false;  // every step went; it ends with that acknowledgement
    KVL::TimeSpan due;
    std::string lastPush;
  };
  // Only the front run moves; the delay of a later one starts to count when it reaches the front.
  std::deque<Run> runs;

  // A fault on cue, waiting for the output before it to leave.
  struct PendingFault {
    Scenario::Fault fault;
    std::string after;
    KVL::TimeSpan since;
  };
  std::optional<PendingFault> fault;
  // Set by a Silence fault: from then on input is read and thrown away, and nothing is answered.
  bool silent = false;
};

// Builds a Connector only to have it parse the node, so that the server's buffer sizes, encryption
// and ping times are the ones a client's connector reads from the same node.
SandboxServer::ConnectionSettings SandboxServer::ConnectionSettings::FromConfig(
    pugi::xml_node doc, const std::string& node, std::string_view serviceType) {
  auto manager = std::make_shared<KVL::DummyPacketHandlerManager<KVL::Connector>>(
      KVL::PacketIdType::Of<NoIds>());
  const KVL::Connector reader(serviceType, doc, node, "QVR", manager,
                              KVL::PacketIdType::Of<NoIds>());
  const KVL::Connector::ConnectorConfig config = reader.GetConfig();
  ConnectionSettings settings;
  settings.session.SendBufferSize = config.SendBufferSize;
  settings.session.RecvBufferSize = config.RecvBufferSize;
  settings.session.UseEncrypt = config.UseEncrypt;
  settings.session.FormatterConfig = {config.UseConvertDatetime, config.IgnoreTimeZone, -1};
  settings.session.PingTime = config.PingTime;
  settings.session.PingCheckTime = config.PingCheckTime;
  settings.useProtocolVersion = config.UseProtocolVersion;
  return settings;
}

SandboxServer::SandboxServer(SandboxRole role, ConnectionSettings settings, Context context)
    : role_(role), settings_(std::move(settings)), context_(std::move(context)) {
  settings_.session.NodeName = "Sandbox." + std::string(RoleName(role));
  settings_.session.SessionLogType = KVL::SessionLogType::None;  // the record is the log
  settings_.session.SendPacketIdType = CatalogueHandlerManager::IdTypeOf(RoleAnswerDirection(role));
  // Without a source from the caller, each connection is given the same key.
  if (!context_.heartbeatKey) context_.heartbeatKey = [] { return int64_t{0x5EED}; };
  if (role_ == SandboxRole::Chat && context_.scenario != nullptr)
    room_ = std::make_unique<SandboxChatRoom>(context_.scenario->ServerOf(role_).room);
  // The relay keeps a reference to this part of the scenario, which must therefore outlive the
  // server. Each server has its own relay: one hands out a pvp_key on the game side, another
  // gathers the entries for it on the arena side, and they share no state.
  if (context_.scenario != nullptr && context_.scenario->ServerOf(role_).pvp)
    pvp_ = std::make_unique<SandboxPvPRelay>(*context_.scenario->ServerOf(role_).pvp);
  if (!context_.placeholders) {
    // A name the scenario does not know ends in an exception, which Send turns into a log line and
    // a message that is not sent.
    context_.placeholders = [scenario = context_.scenario](std::string_view name) {
      return scenario->Placeholder(name, [](std::string_view other) -> Json {
        throw MessageJson::Error("unknown placeholder \"$" + std::string(other) + "\"");
      });
    };
  }
}

SandboxServer::~SandboxServer() = default;

// Until this is called Update accepts nobody, though clients handed to Adopt are served all the
// same.
void SandboxServer::Listen(uint16_t port) {
  listener_ = std::make_unique<KVL::TcpListener>(KVL::SocketAddress::Loopback(port));
}

void SandboxServer::Adopt(std::unique_ptr<KVL::Socket> socket) {
  auto connection = std::make_unique<Connection>();
  // The handlers below capture this pointer. The Connection lives on the heap, so it stays valid
  // when its unique_ptr moves into connections_.
  Connection* c = connection.get();
  // Ids only count up, so the room and the relay cannot take a new client for one that left.
  c->id = nextConnectionId_++;
  auto manager = std::make_shared<CatalogueHandlerManager>(
      RoleRequestDirection(role_),
      [this, c](const MessageInfo& info, const KVL::PacketContainer& packet) {
        OnMessage(*c, info, packet);
      });
  c->session = std::make_unique<KVL::ServerSession>(std::move(socket), manager, settings_.session);
  c->peer = c->session->RemoteEndPoint();
  c->session->OnVerify = [this, c](KVL::ServerSession&, int16_t id,
                                   std::span<const uint8_t> frame) { OnVerify(*c, id, frame); };
  c->session->OnHeartbeatAck = [this, c](KVL::ServerSession&, int64_t, bool expected) {
    OnHeartbeatAck(*c, expected);
  };
  c->session->OnRelay = [this, c](KVL::ServerSession&, std::span<const uint8_t>) {
    Refuse(*c, Code(DisconnectErrorCode::PacketHandleError), "unexpected relay frame");
  };
  c->session->AddDisconnectedCallback(
      [this, c](KVL::Session&, int32_t code, const std::string& text) { OnLost(*c, code, text); });
  Log(*c, "connected");
  // Sent once the handlers are in place, since the client's answer to it is half of the handshake.
  // An exception up to here discards the connection before it joins the list.
  c->session->SendHeartbeat(context_.heartbeatKey());
  connections_.push_back(std::move(connection));
}

// For each connection input comes first, then due pushes, then a due fault, and a refusal last, so
// that one raised during this pump is sent in the same pump. Removal waits until the loop is over,
// because erasing would disturb the iteration.
void SandboxServer::Update() {
  while (listener_) {
    std::unique_ptr<KVL::Socket> socket = listener_->Accept();
    if (!socket) break;
    try {
      // A client that cannot be taken is logged and the next one accepted; the connections already
      // there are not touched.
      Adopt(std::move(socket));
    } catch (const std::exception& e) {
      if (context_.log)
        context_.log(std::string(RoleName(role_)) + ": cannot take a client: " + e.what());
    }
  }
  for (const auto& c : connections_) {
    try {
      // The session is no longer pumped, so no message reaches Answer and no step or fault
      // follows.
      if (c->silent) {
        DrainSilent(*c);
        continue;
      }
      if (!c->lost) c->session->Update();
      if (!c->lost && !c->refusal) Advance(*c);
      if (!c->lost && !c->refusal && c->fault) RunFault(*c);
      if (!c->lost && c->refusal && !c->session->Disconnect(c->refusal->first, c->refusal->second))
        c->lost = true;
    } catch (const std::exception& e) {
      Log(*c, std::string("dropped after a failure: ") + e.what());
      c->lost = true;
    }
  }
  DropLost();
}

// Acts at once and does not wait for Update; a connection whose refusal is still waiting gets this
// code and text in its place.
void SandboxServer::DisconnectAll(int32_t code, const std::string& text) {
  for (const auto& c : connections_) {
    if (!c->lost && !c->session->Disconnect(code, text)) c->lost = true;
  }
  DropLost();
}

// The room and the relay have to forget a member before its connection is erased, while its id can
// still be read.
void SandboxServer::DropLost() {
  for (const auto& c : connections_) {
    if (c->lost && room_) room_->Leave(c->id);
    if (c->lost && pvp_) pvp_->Leave(c->id);
  }
  std::erase_if(connections_, [](const auto& c) { return c->lost; });
}

// Checks the record step by step: that it is the only one, its id, that its body can be read, its
// text, its version and, for a game server, its connection key. The first check that fails sets
// the refusal, and verifyRead stays false unless all pass.
void SandboxServer::OnVerify(Connection& c, int16_t id, std::span<const uint8_t> frame) {
  if (c.refusal || c.lost) return;
  const int32_t refused = Code(DisconnectErrorCode::VerifyError);
  if (c.verifyRead) return Refuse(c, refused, "Verify Error: a second verify record");
  if (id != VerifyIdOf(role_)) {
    return Refuse(c, refused,
                  KVL::Format("Verify Error: verify record {0}, this server takes {1}", id,
                              VerifyIdOf(role_)));
  }
  const KVL::PacketVerify* base = nullptr;  // the fields every role's record has
  int64_t connectionKey = 0;
  // Declared outside the try because base goes on pointing at whichever of the three was read.
  KVL::VersionedPacketVerify login;
  KVL::VersionKeyPacketVerify game;
  KVL::ContentsVersionKeyPacketVerify content;
  Json fields;
  std::string className;
  try {
    if (role_ == SandboxRole::Login) {
      login = c.session->ReadBody<KVL::VersionedPacketVerify>(frame);
      base = &login;
      fields = MessageJson::ToJson(KVL::VersionedPacketVerify::kvlValueInfo, &login);
      className = KVL::VersionedPacketVerify::kvlValueInfo.FullName();
    } else if (role_ == SandboxRole::Game) {
      game = c.session->ReadBody<KVL::VersionKeyPacketVerify>(frame);
      base = &game;
      connectionKey = game.connection_key;
      fields = MessageJson::ToJson(KVL::VersionKeyPacketVerify::kvlValueInfo, &game);
      className = KVL::VersionKeyPacketVerify::kvlValueInfo.FullName();
    } else {
      content = c.session->ReadBody<KVL::ContentsVersionKeyPacketVerify>(frame);
      base = &content;
      connectionKey = content.connection_key;
      c.accountIdx = content.account_idx;
      fields = MessageJson::ToJson(KVL::ContentsVersionKeyPacketVerify::kvlValueInfo, &content);
      className = KVL::ContentsVersionKeyPacketVerify::kvlValueInfo.FullName();
    }
  } catch (const std::exception& e) {
    return Refuse(c, refused, std::string("Verify Error: ") + e.what());
  }
  // Recorded before the remaining checks, so that a record refused for its text, version or key
  // still shows.
  Record(className, fields);

  const std::string expectedText =
      "QVR." + CatalogueHandlerManager::IdTypeOf(RoleRequestDirection(role_)).FullName();
  if (base->verify_string != expectedText) {
    return Refuse(c, refused, "Verify Error: the verify text is not \"" + expectedText + "\"");
  }
  if (settings_.useProtocolVersion && base->protocol_version < 0) {
    return Refuse(c, refused,
                  KVL::Format("Verify Error: protocol version {0}", base->protocol_version));
  }
  if (role_ == SandboxRole::Game) {
    Json worlds = Json::array();
    try {
      worlds = context_.placeholders("worlds");
    } catch (const std::exception& e) {
      Log(c, std::string("cannot read the world list: ") + e.what());
      worlds = Json::array({Json::object()});  // no key fits
    }
    // An empty world list lets any key pass. Otherwise one world must have the client's key: with
    // worlds 7 and 9 a client with 9 is taken and one with 8 refused.
    bool known = worlds.empty();
    for (const Json& world : worlds) {
      known = known ||
              (world.contains("connectionKey") && world["connectionKey"] == Json(connectionKey));
    }
    if (!known) {
      return Refuse(c, Code(DisconnectErrorCode::InvalidConnectionKey), "Invalid Connection Key");
    }
  }
  // Both sides speak the older of their two versions: a client with 12 and a scenario with 10 use
  // 10. The value is -1 when the configuration uses no versions.
  const int16_t version =
      settings_.useProtocolVersion
          ? std::min(base->protocol_version, context_.scenario->ProtocolVersion())
          : int16_t{-1};
  // Has to be set before TryVerified, whose first messages are already chosen and written by this
  // version.
  c.session->GetPacketFormatterConfig().protocol_version = version;
  c.connectionKey = connectionKey;
  c.verifyRead = true;
  TryVerified(c);
}

// The flag ackChecked also picks the code: a wrong answer before any right one is a first error, a
// later one a plain heartbeat error. Right answers after the handshake change nothing, as
// TryVerified returns early.
void SandboxServer::OnHeartbeatAck(Connection& c, bool expected) {
  if (c.refusal || c.lost) return;
  if (!expected) {
    return c.ackChecked
               ? Refuse(c, Code(DisconnectErrorCode::HeartbeatError), "Heartbeat Error")
               : Refuse(c, Code(DisconnectErrorCode::HeartbeatFirstError), "Heartbeat First Error");
  }
  c.ackChecked = true;
  TryVerified(c);
}

void SandboxServer::TryVerified(Connection& c) {
  if (c.verified || !c.verifyRead || !c.ackChecked || c.refusal) return;
  // The client is told the scenario's own version, not the lower one the session may have settled
  // on.
  c.session->SendVerified(context_.scenario->ProtocolVersion());
  c.verified = true;
  // Joined before any message is answered, so that the room knows the member when a held chat
  // message reaches it.
  if (room_) room_->Join(c.id, c.accountIdx);
  Log(c, KVL::Format("verified, protocol version {0}",
                     c.session->GetPacketFormatterConfig().protocol_version));
  for (const Scenario::Message& message : context_.scenario->ServerOf(role_).afterVerify) {
    // There is no request yet, so a "$request." placeholder in these messages fails and the
    // message is skipped.
    Send(c, message, nullptr);
  }
  // Held messages follow the scenario's opening ones, in the order they came. Each is taken out
  // before it is answered, and a refusal raised on the way leaves the rest unanswered.
  while (!c.held.empty() && !c.refusal) {
    auto [info, packet] = std::move(c.held.front());
    c.held.pop_front();
    Answer(c, *info, packet);
  }
}

// What happens depends on how far the handshake is: refused before the verify record, held until
// it is complete, answered after that.
void SandboxServer::OnMessage(Connection& c, const MessageInfo& info,
                              const KVL::PacketContainer& packet) {
  if (c.refusal || c.lost) return;
  if (!c.verifyRead) {
    return Refuse(c, Code(DisconnectErrorCode::VerifyError),
                  "Verify Error: " + std::string(info.name) + " before the verify record");
  }
  if (c.verified) return Answer(c, info, packet);
  // With 256 messages held, the next one ends the connection.
  if (c.held.size() == kMaxHeldMessages) {
    return Refuse(c, Code(DisconnectErrorCode::PacketHandleError),
                  "too many messages before verification");
  }
  c.held.emplace_back(&info, packet);
}

// The room and the relay come before the scenario, and a message that one of them takes gets no
// scenario answer. The paths that handle a message end in Advance, so that steps already due need
// not wait for the next Update.
void SandboxServer::Answer(Connection& c, const MessageInfo& info,
                           const KVL::PacketContainer& packet) {
  const Json fields = MessageJson::ToJson(*packet.type, packet.packet.get(),
                                          c.session->GetPacketFormatterConfig().protocol_version);
  Record(std::string(info.name), fields);
  // The message is recorded all the same. Answering it would add output behind the fault that is
  // about to happen.
  if (c.fault) {
    Log(c, std::string(info.name) + " not answered: the connection is about to fail on cue");
    return;
  }
  if (room_ && Chat(c, info, packet)) {
    Advance(c);
    return;
  }
  if (pvp_ && Relay(c, info, packet, fields)) {
    Advance(c);
    return;
  }
  // An acknowledgement may also have an answer of its own in the scenario, so the lookup goes on
  // either way.
  const bool acknowledged = Acknowledge(c, info);
  const Scenario::Request* request = context_.scenario->FindRequest(role_, info.name);
  if (request == nullptr) {
    if (!acknowledged) Log(c, "no answer in the scenario for " + std::string(info.name));
    Advance(c);
    return;
  }
  // The counts belong to the server, not to one connection, so they carry on when a client
  // reconnects. An existing count is kept by try_emplace.
  const auto counts = occurrences_.try_emplace(std::string(info.name)).first;
  const Scenario::Reply& reply = request->Choose(fields, counts->second);
  std::string sent;
  for (const auto* list : {&reply.answer, &reply.push}) {
    for (const Scenario::Message& message : *list) {
      Send(c, message, &fields);
      sent += (sent.empty() ? "" : ", ") + std::string(message.info->name);
    }
  }
  Log(c, std::string(info.name) + " answered" + (sent.empty() ? " with nothing" : ": " + sent));
  if (reply.sequence) {
    Connection::Run run;
    run.sequence = &*reply.sequence;
    // A copy, because pushes go out after this call has returned and its fields are gone.
    run.request = fields;
    c.runs.push_back(std::move(run));
  }
  // Started before Advance, which stops at a pending fault, so that no step of a sequence slips
  // out between the answer and the fault.
  if (reply.fault) StartFault(c, *reply.fault, std::string(info.name));
  Advance(c);
}

// Returns false when the room does not take the message, which leaves it to the rest of Answer.
// Otherwise the room's deliveries go to the connections with the matching ids; one that is lost or
// about to be refused is passed over.
bool SandboxServer::Chat(Connection& c, const MessageInfo& info,
                         const KVL::PacketContainer& packet) {
  std::vector<SandboxChatRoom::Delivery> out;
  std::vector<std::string> notes;
  if (!room_->Handle(c.id, info, packet.packet.get(), out, notes)) return false;
  for (const std::string& note : notes) Log(c, note);
  for (const SandboxChatRoom::Delivery& delivery : out) {
    for (const auto& to : connections_) {
      if (to->id != delivery.member || to->lost || to->refusal) continue;
      // Goes through the receiver's connection, so its protocol version decides how, and whether,
      // the message is sent.
      Send(*to, delivery.message, nullptr);
      Log(*to, "chat room: " + std::string(delivery.message.info->name));
    }
  }
  return true;
}

// Works as Chat does, but also passes the recorded fields, from which the relay keeps a player's
// battle data for the opponent.
bool SandboxServer::Relay(Connection& c, const MessageInfo& info,
                          const KVL::PacketContainer& packet, const Json& fields) {
  std::vector<SandboxPvPRelay::Delivery> out;
  std::vector<std::string> notes;
  if (!pvp_->Handle(c.id, info, packet.packet.get(), fields, out, notes)) return false;
  for (const std::string& note : notes) Log(c, note);
  for (const SandboxPvPRelay::Delivery& delivery : out) {
    for (const auto& to : connections_) {
      if (to->id != delivery.member || to->lost || to->refusal) continue;
      // Without a request, "$request." placeholders fail here, and "$connection_key" gives the
      // receiver's key, not the sender's.
      Send(*to, delivery.message, nullptr);
      Log(*to, "pvp relay: " + std::string(delivery.message.info->name));
    }
  }
  return true;
}

bool SandboxServer::Acknowledge(Connection& c, const MessageInfo& info) {
  // Compared by address: the message must be the very catalogue entry that the front run names.
  // Runs further back are not looked at.
  if (c.runs.empty() || c.runs.front().sequence->ack != &info) return false;
  Connection::Run& run = c.runs.front();
  if (!run.awaiting) {
    Log(c, std::string(info.name) + " acknowledges no push waiting for it");
    // Still counts as an acknowledgement, so Answer does not log it as a message without an
    // answer.
    return true;
  }
  Log(c, std::string(info.name) + " acknowledges " + run.lastPush);
  run.awaiting = false;
  if (run.finished) {
    c.runs.pop_front();
  } else {
    // The next delay counts from the acknowledgement. With a delay of 500 ms and an answer 300 ms
    // after the push, the next step is due 800 ms after that push.
    run.due = Now() + Milliseconds(run.sequence->DelayOf(run.sequence->steps[run.step]));
  }
  return true;
}

// Sends the steps of the front run that are due and stops at one that is not, at a push that
// waits, or at a fault. When a run ends, the next one starts in the same call.
void SandboxServer::Advance(Connection& c) {
  // A long list of steps due at once goes out over several pumps, so that input is read between.
  for (int pushed = 0;
       pushed < kMaxStepsPerPump && !c.runs.empty() && !c.fault && !c.refusal && !c.lost;
       ++pushed) {
    Connection::Run& run = c.runs.front();
    const Scenario::Sequence& sequence = *run.sequence;
    if (!run.started) {
      // The first delay counts from here, not from the request that queued the run.
      run.started = true;
      run.due = Now() + Milliseconds(sequence.DelayOf(sequence.steps[0]));
    }
    if (run.awaiting || Now() < run.due) return;
    const Scenario::Step& step = sequence.steps[run.step];
    bool waits = false;
    if (step.fault) {
      // This only notes the fault; the loop condition then ends the pushing, and Update runs the
      // fault.
      StartFault(c, *step.fault, run.lastPush.empty() ? "the sequence's start" : run.lastPush);
    } else {
      Send(c, *step.message, &run.request);
      run.lastPush = std::string(step.message->info->name);
      waits = sequence.Acked(*step.message->info);
      Log(c, "pushed " + run.lastPush +
                 (waits ? ", waiting for " + std::string(sequence.ack->name) : ""));
    }
    // The step wraps to 0 after each pass, and a repeat of 0 goes on without end. Three steps with
    // a repeat of 2 finish after the sixth.
    if (++run.step == sequence.steps.size()) {
      run.step = 0;
      ++run.passes;
      run.finished = sequence.repeat != 0 && run.passes >= sequence.repeat;
    }
    if (waits) {
      // A finished run stays at the front as well until its last push is acknowledged; Acknowledge
      // removes it then.
      run.awaiting = true;
    } else if (run.finished) {
      c.runs.pop_front();
    } else {
      run.due = Now() + Milliseconds(sequence.DelayOf(sequence.steps[run.step]));
    }
  }
}

void SandboxServer::StartFault(Connection& c, const Scenario::Fault& fault, std::string after) {
  // The first fault stays, with its own start time.
  if (c.fault) return;
  c.fault = Connection::PendingFault{fault, std::move(after), Now()};
}

// Waits until earlier output has left or 2000 ms have passed, then records the fault and carries
// it out. Recording comes first, so that the entry stands before that of a disconnect it causes.
void SandboxServer::RunFault(Connection& c) {
  const bool flushed = !c.session->SendPending();
  if (!flushed && Now() - c.fault->since < Milliseconds(kFaultFlushMs)) return;
  const Scenario::Fault fault = c.fault->fault;
  Json fields = {{"fault", Scenario::Fault::Name(fault.type)}, {"after", c.fault->after}};
  if (fault.type == Scenario::Fault::Type::Disconnect) {
    fields["code"] = fault.code;
    fields["text"] = fault.text;
  }
  Record("Fault", fields);
  Log(c, std::string("fault on cue after ") + c.fault->after + ": " + fields.dump());
  KVL::Socket* socket = c.session->GetSocket();
  using Type = Scenario::Fault::Type;
  if (fault.type == Type::Disconnect) {
    if (!c.session->Disconnect(fault.code, fault.text)) c.lost = true;
    return;
  }
  if (fault.type == Type::Silence) {
    // The socket stays open; Update now leads to DrainSilent.
    c.silent = true;
    return;
  }
  // What the client sent is taken first: a close over unread input resets the connection, which
  // the client would see as another fault.
  uint8_t sink[4096];
  int status = 0;
  while (socket != nullptr && socket->Receive(sink, sizeof sink, status) > 0) {
  }
  if (fault.type == Type::CloseInFrame && socket != nullptr) {
    // The frame announces 64 bytes, but only half of what is built goes out: 32 bytes when there
    // is no cipher. The client is left waiting for the rest. With a cipher the whole frame is
    // encrypted before it is halved, so that what arrives still decrypts to a believable start.
    std::vector<uint8_t> frame(kCutFrameLength, 0);
    std::memcpy(frame.data(), &kCutFrameLength, 2);
    if (KVL::Encryptor* cipher = c.session->SendCipher()) frame = cipher->Encrypt(frame);
    socket->Send(frame.data(), frame.size() / 2, status);
  }
  // Closed without a disconnect message, so the client sees only the connection end.
  c.session->Close();
  c.lost = true;
}

// Reads on so that the client's sends do not back up and its leaving is noticed. No bytes with
// Success means the client closed, WouldBlock that nothing is there for now, and any other status
// that the connection failed.
void SandboxServer::DrainSilent(Connection& c) {
  KVL::Socket* socket = c.session->GetSocket();
  uint8_t sink[4096];
  int status = 0;
  for (;;) {
    const size_t n = socket != nullptr ? socket->Receive(sink, sizeof sink, status) : 0;
    if (n > 0) continue;
    if (socket == nullptr || status == KVL::Socket::Success) {
      Log(c, "the client ended the silent connection");
      c.session->Close();
      c.lost = true;
    } else if (status != KVL::Socket::WouldBlock) {
      Log(c, "the silent connection failed: " + KVL::SocketException::Describe(status));
      c.session->Close();
      c.lost = true;
    }
    return;
  }
}

// Builds the typed message from its JSON fields, filling in placeholders, and writes it as one
// frame. Most failures on the way are logged and cost this message alone; a frame that is too
// large ends the connection.
void SandboxServer::Send(Connection& c, const Scenario::Message& message, const Json* request) {
  const KVL::ValueInfo& type = *message.info->entry->type;
  KVL::PacketFormatterConfig& config = c.session->GetPacketFormatterConfig();
  if (!type.packet->IsVersion(config.protocol_version)) {
    Log(c, KVL::Format("{0} is not sent: protocol version {1} does not know it", message.info->name,
                       config.protocol_version));
    return;
  }
  const MessageJson::Resolver resolve = [&](std::string_view name) -> Json {
    if (name == "connection_key") return c.connectionKey;
    if (name.starts_with("request.")) {
      if (request == nullptr)
        throw MessageJson::Error("no request to take \"$" + std::string(name) + "\" from");
      // Drops the 8 characters of "request.", so "request.user.name" looks up "user.name".
      return RequestField(*request, name.substr(8));
    }
    return context_.placeholders(name);
  };
  try {
    CatalogueObject object = message.info->entry->make();
    MessageJson::FromJson(type, object.get(), message.fields, resolve,
                          std::string(message.info->name));
    // The relay learns who a connection is from the finished login answer, where the placeholders
    // already have their values. Other messages do not name a member.
    if (pvp_ && &type == &G2C_AccountLoginAck::kvlValueInfo) {
      const auto& login = *static_cast<const G2C_AccountLoginAck*>(object.get());
      pvp_->Named(c.id, login.player_idx, login.nick_name);
    }
    std::vector<uint8_t> frame;
    KVL::PacketWriteFormatter::SerializeFrame(type, object.get(), config, frame);
    if (frame.size() > KVL::Session::MaxFrameSize) {
      // The client would wait for an answer that never comes: it is told at once instead.
      const std::string text =
          KVL::Format("{0} does not fit one frame ({1} bytes)", message.info->name, frame.size());
      Log(c, "cannot send " + text);
      return Refuse(c, Code(DisconnectErrorCode::PacketOutputError), text);
    }
    // Reached only after the size check, so no part of an oversized frame is sent.
    c.session->SendStream(std::move(frame));
  } catch (const std::exception& e) {
    Log(c, "cannot send " + std::string(message.info->name) + ": " + e.what());
  }
}

void SandboxServer::OnLost(Connection& c, int32_t code, const std::string& text) {
  c.lost = true;
  // Tells apart who ended the connection, which the record and the log both show.
  const bool byClient = c.session->GetDisconnectType() == KVL::DisconnectType::Disconnected;
  const KVL::PacketDisconnect& info = c.session->DisconnectedInfo();
  Record(KVL::PacketDisconnect::kvlValueInfo.FullName(),
         MessageJson::ToJson(KVL::PacketDisconnect::kvlValueInfo, &info),
         byClient ? "client" : "server");
  Log(c, KVL::Format(byClient ? "the client ended the connection: {0} ({1}) {2}"
                              : "ended the connection: {0} ({1}) {2}",
                     KVL::PacketDisconnect::GetErrorCodeString(code), code, text));
}

// Only the first reason is kept. Callers may be inside one of the session's callbacks, so the
// disconnect itself is left to Update.
void SandboxServer::Refuse(Connection& c, int32_t code, const std::string& text) {
  if (!c.refusal) c.refusal.emplace(code, text);
}

void SandboxServer::Log(const Connection& c, const std::string& text) const {
  if (context_.log) context_.log(std::string(RoleName(role_)) + " " + c.peer + ": " + text);
}

void SandboxServer::Record(const std::string& className, Json fields, const char* by) const {
  if (context_.record == nullptr) return;
  Json entry = Json::object();
  entry["server"] = RoleName(role_);
  entry["class"] = className;
  // Present only on entries that name who ended a connection.
  if (by != nullptr) entry["by"] = by;
  entry["fields"] = std::move(fields);
  context_.record->Add(std::move(entry));
}
