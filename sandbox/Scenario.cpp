#include "sandbox/Scenario.h"

#include <algorithm>
#include <climits>

#include "kvl/net/ControlPackets.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "net/messages/CS_PvPConnectionInfo.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "net/messages/P_LoginV2Data.h"

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw Scenario::Error(where + ": " + what);
}

const Json* Member(const Json& object, const char* key, const std::string& where,
                   Json::value_t expected) {
  const auto found = object.find(key);
  if (found == object.end()) return nullptr;
  if (found->type() != expected) {
    Fail(where + "." + key,
         std::string("expected ") + (expected == Json::value_t::object  ? "an object"
                                     : expected == Json::value_t::array ? "an array"
                                                                        : "a string"));
  }
  return &*found;
}

void OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys,
              const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) Fail(where, "unknown key \"" + key + "\"");
  }
}

const MessageInfo* FindMessage(MessageDirection direction, std::string_view name) {
  for (const MessageInfo& info : MessageCatalogue::Messages(direction)) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

// A resolver that knows the names and gives null for each: the check leaves defaults in place.
MessageJson::Resolver Checker(bool inAnswer) {
  return [inAnswer](std::string_view name) -> Json {
    if (!Scenario::IsPlaceholder(name, inAnswer))
      throw MessageJson::Error("unknown placeholder \"$" + std::string(name) + "\"");
    return nullptr;
  };
}

// Checks the fields against the class by building one object from them.
void CheckFields(const KVL::ValueInfo& type, CatalogueObject object, const Json& fields,
                 bool inAnswer, const std::string& where) {
  try {
    MessageJson::FromJson(type, object.get(), fields, Checker(inAnswer), where);
  } catch (const MessageJson::Error& e) {
    throw Scenario::Error(e.what());
  }
}

Scenario::Message ReadMessage(const Json& item, MessageDirection direction, bool inAnswer,
                              const std::string& at) {
  const Json* name = Member(item, "message", at, Json::value_t::string);
  if (name == nullptr) Fail(at, "no \"message\"");
  const MessageInfo* info = FindMessage(direction, name->get<std::string>());
  if (info == nullptr) Fail(at, "\"" + name->get<std::string>() + "\" is not a message it sends");
  Scenario::Message message{info, Json::object()};
  if (const Json* fields = Member(item, "fields", at, Json::value_t::object)) {
    message.fields = *fields;
  }
  CheckFields(*info->entry->type, info->entry->make(), message.fields, inAnswer,
              at + "." + std::string(info->name));
  return message;
}

std::vector<Scenario::Message> Messages(const Json* list, MessageDirection direction, bool inAnswer,
                                        const std::string& where) {
  std::vector<Scenario::Message> out;
  if (list == nullptr) return out;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!item.is_object()) Fail(at, "expected an object");
    OnlyKeys(item, {"message", "fields"}, at);
    out.push_back(ReadMessage(item, direction, inAnswer, at));
  }
  return out;
}

// A whole number from `low` to `high`.
// Whether the value is a whole number that int64_t holds (a larger unsigned one would wrap).
bool IsWhole(const Json& value) {
  return value.is_number_integer() &&
         !(value.is_number_unsigned() && value.get<uint64_t>() > uint64_t{INT64_MAX});
}

int64_t Number(const Json& value, int64_t low, int64_t high, const std::string& at) {
  if (!IsWhole(value) || value.get<int64_t>() < low || value.get<int64_t>() > high)
    Fail(at, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return value.get<int64_t>();
}

// A disconnect code: a DisconnectErrorCode name or value, or a server's own from Err_CustomBegin.
int32_t DisconnectCode(const Json& value, const std::string& at) {
  const KVL::EnumInfo& codes = KvlEnumInfo(KVL::DisconnectErrorCode{});
  if (value.is_string()) {
    for (const KVL::EnumMember& member : codes.members) {
      if (member.name == value.get<std::string>()) return static_cast<int32_t>(member.value);
    }
    Fail(at, "unknown disconnect code \"" + value.get<std::string>() + "\"");
  }
  if (!IsWhole(value)) Fail(at, "expected a disconnect code");
  const int64_t code = value.get<int64_t>();
  const bool own =
      code >= static_cast<int64_t>(KVL::DisconnectErrorCode::Err_CustomBegin) && code <= INT32_MAX;
  if (!own && (code < INT32_MIN || code > INT32_MAX || codes.NameOf(code) == nullptr))
    Fail(at, "unknown disconnect code " + std::to_string(code));
  return static_cast<int32_t>(code);
}

Scenario::Fault ReadFault(const Json& item, const std::string& at) {
  if (!item.is_object()) Fail(at, "expected an object");
  OnlyKeys(item, {"type", "code", "text"}, at);
  const Json* type = Member(item, "type", at, Json::value_t::string);
  if (type == nullptr) Fail(at, "no \"type\"");
  using Type = Scenario::Fault::Type;
  Scenario::Fault fault;
  bool known = false;
  for (Type t : {Type::Close, Type::CloseInFrame, Type::Silence, Type::Disconnect}) {
    if (type->get<std::string>() == Scenario::Fault::Name(t)) {
      fault.type = t;
      known = true;
    }
  }
  if (!known)
    Fail(at + ".type", "unknown fault \"" + type->get<std::string>() +
                           "\" (close, close_in_frame, silence, disconnect)");
  const bool disconnect = fault.type == Type::Disconnect;
  const auto code = item.find("code");
  if (disconnect != (code != item.end()))
    Fail(at, disconnect ? "a disconnect needs a \"code\"" : "only a disconnect has a \"code\"");
  if (const Json* text = Member(item, "text", at, Json::value_t::string)) {
    if (!disconnect) Fail(at, "only a disconnect has a \"text\"");
    fault.text = text->get<std::string>();
  }
  if (disconnect) {
    fault.code = DisconnectCode(*code, at + ".code");
    if (fault.text.empty()) fault.text = KVL::PacketDisconnect::GetErrorCodeString(fault.code);
  }
  return fault;
}

Scenario::Sequence ReadSequence(const Json& item, SandboxRole role, const std::string& at) {
  if (!item.is_object()) Fail(at, "expected an object");
  OnlyKeys(item, {"steps", "ack", "acked", "delay_ms", "repeat"}, at);
  const MessageDirection answers = RoleAnswerDirection(role);
  Scenario::Sequence sequence;
  if (const auto delay = item.find("delay_ms"); delay != item.end())
    sequence.delayMs = Number(*delay, 0, 3600000, at + ".delay_ms");
  if (const auto repeat = item.find("repeat"); repeat != item.end()) {
    if (repeat->is_string() && repeat->get<std::string>() == "forever") {
      sequence.repeat = 0;
    } else if (repeat->is_string()) {
      Fail(at + ".repeat", "expected a count or \"forever\"");
    } else {
      sequence.repeat = static_cast<int>(Number(*repeat, 1, 1000000, at + ".repeat"));
    }
  }
  if (const Json* ack = Member(item, "ack", at, Json::value_t::string)) {
    sequence.ack = FindMessage(RoleRequestDirection(role), ack->get<std::string>());
    if (sequence.ack == nullptr)
      Fail(at + ".ack", "\"" + ack->get<std::string>() + "\" is not a request of this server");
  }
  if (const Json* acked = Member(item, "acked", at, Json::value_t::array)) {
    if (sequence.ack == nullptr) Fail(at + ".acked", "no \"ack\" to wait for");
    for (size_t i = 0; i < acked->size(); ++i) {
      const std::string place = at + ".acked[" + std::to_string(i) + "]";
      const Json& name = (*acked)[i];
      const MessageInfo* info =
          name.is_string() ? FindMessage(answers, name.get<std::string>()) : nullptr;
      if (info == nullptr) Fail(place, "expected a message it sends");
      sequence.acked.push_back(info);
    }
  }
  const Json* steps = Member(item, "steps", at, Json::value_t::array);
  if (steps == nullptr || steps->empty()) Fail(at, "no \"steps\"");
  for (size_t i = 0; i < steps->size(); ++i) {
    const Json& entry = (*steps)[i];
    const std::string place = at + ".steps[" + std::to_string(i) + "]";
    if (!entry.is_object()) Fail(place, "expected an object");
    Scenario::Step step;
    if (const auto delay = entry.find("delay_ms"); delay != entry.end())
      step.delayMs = Number(*delay, 0, 3600000, place + ".delay_ms");
    if (entry.contains("fault")) {
      OnlyKeys(entry, {"fault", "delay_ms"}, place);
      step.fault = ReadFault(entry["fault"], place + ".fault");
    } else {
      OnlyKeys(entry, {"message", "fields", "delay_ms"}, place);
      step.message = ReadMessage(entry, answers, true, place);
    }
    sequence.steps.push_back(std::move(step));
  }
  if (sequence.repeat == 0) {
    bool waits = false;
    for (const Scenario::Step& step : sequence.steps) {
      waits = waits || sequence.DelayOf(step) > 0 ||
              (step.message && sequence.Acked(*step.message->info));
    }
    if (!waits)
      Fail(at, "a sequence repeated forever needs a delay or an acknowledgement to wait for");
  }
  return sequence;
}

// The reply's keys beside those of its kind (a request's "cases", a case's "when" and "nth").
Scenario::Reply ReadReply(const Json& entry, SandboxRole role, const std::string& at) {
  const MessageDirection answers = RoleAnswerDirection(role);
  Scenario::Reply reply;
  reply.answer =
      Messages(Member(entry, "answer", at, Json::value_t::array), answers, true, at + ".answer");
  reply.push =
      Messages(Member(entry, "push", at, Json::value_t::array), answers, true, at + ".push");
  if (const auto sequence = entry.find("sequence"); sequence != entry.end())
    reply.sequence = ReadSequence(*sequence, role, at + ".sequence");
  if (const auto fault = entry.find("fault"); fault != entry.end()) {
    if (reply.sequence) Fail(at, "a fault ends the connection: no \"sequence\" beside it");
    reply.fault = ReadFault(*fault, at + ".fault");
  }
  return reply;
}

// The value at a dotted field path ("a.b", "list.0"); null when there is none.
const Json* FieldAt(const Json& record, std::string_view path) {
  const Json* at = &record;
  while (at != nullptr && !path.empty()) {
    const size_t dot = path.find('.');
    const std::string part(path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (at->is_object()) {
      const auto found = at->find(part);
      at = found != at->end() ? &*found : nullptr;
    } else if (at->is_array() && !part.empty() && part.size() < 10 &&
               part.find_first_not_of("0123456789") == std::string::npos &&
               std::stoul(part) < at->size()) {
      at = &(*at)[std::stoul(part)];
    } else {
      at = nullptr;
    }
  }
  return at;
}

std::vector<Scenario::Case> ReadCases(const Json* list, const MessageInfo& request,
                                      SandboxRole role, int16_t protocolVersion,
                                      const std::string& where) {
  std::vector<Scenario::Case> cases;
  if (list == nullptr) return cases;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!item.is_object()) Fail(at, "expected an object");
    OnlyKeys(item, {"when", "nth", "answer", "push", "sequence", "fault"}, at);
    const Json* when = Member(item, "when", at, Json::value_t::object);
    const auto nth = item.find("nth");
    if (nth == item.end() && (when == nullptr || when->empty()))
      Fail(at, "no \"when\" with the fields to match, nor an \"nth\"");
    Scenario::Case c;
    if (nth != item.end()) c.nth = static_cast<int>(Number(*nth, 1, 1000000, at + ".nth"));
    static const Json kNone = Json::object();
    for (const auto& [path, value] : (when != nullptr ? *when : kNone).items()) {
      // The value is set in a request as the client would send it, then read back in the form
      // requests are recorded in ("Hard" for an enumeration given as 3): names and kinds are the
      // request class's, and the comparison is like with like.
      if (value.is_structured()) Fail(at + ".when." + path, "expected a single value");
      Json fields = value;
      for (size_t end = path.size(); end != std::string::npos;) {
        const size_t dot = end == 0 ? std::string::npos : path.rfind('.', end - 1);
        const std::string part = path.substr(dot == std::string::npos ? 0 : dot + 1,
                                             end - (dot == std::string::npos ? 0 : dot + 1));
        if (part.empty()) Fail(at + ".when." + path, "expected a field path \"a.b\"");
        fields = Json{{part, std::move(fields)}};
        end = dot;
      }
      CatalogueObject object = request.entry->make();
      try {
        MessageJson::FromJson(*request.entry->type, object.get(), fields, Checker(false),
                              at + ".when");
      } catch (const MessageJson::Error& e) {
        throw Scenario::Error(e.what());
      }
      const Json sent = MessageJson::ToJson(*request.entry->type, object.get(), protocolVersion);
      const Json* recorded = FieldAt(sent, path);
      if (recorded == nullptr)
        Fail(at + ".when." + path, "the field is not sent at this protocol version");
      c.when[path] = *recorded;
    }
    static_cast<Scenario::Reply&>(c) = ReadReply(item, role, at);
    cases.push_back(std::move(c));
  }
  return cases;
}

template <class I>
std::vector<I> Integers(const Json* list, const std::string& where) {
  std::vector<I> out;
  if (list == nullptr) return out;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    if (!item.is_number_integer())
      Fail(where + "[" + std::to_string(i) + "]", "expected a whole number");
    out.push_back(item.get<I>());
  }
  return out;
}

Scenario::ChatRoom ReadChatRoom(const Json& room, const std::string& where) {
  OnlyKeys(room, {"gm_accounts", "refused_channels", "broadcasts"}, where);
  Scenario::ChatRoom out;
  out.gmAccounts = Integers<int64_t>(Member(room, "gm_accounts", where, Json::value_t::array),
                                     where + ".gm_accounts");
  out.refusedChannels = Integers<int32_t>(
      Member(room, "refused_channels", where, Json::value_t::array), where + ".refused_channels");
  if (const Json* list = Member(room, "broadcasts", where, Json::value_t::array)) {
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string at = where + ".broadcasts[" + std::to_string(i) + "]";
      CS_Chatting line;
      try {
        MessageJson::FromJson(CS_Chatting::kvlValueInfo, &line, (*list)[i], Checker(false), at);
      } catch (const MessageJson::Error& e) {
        Fail(at, e.what());
      }
      if (!line.index_container) Fail(at, "a saved broadcast needs its index_container");
      out.broadcasts.push_back(std::move(line));
    }
  }
  return out;
}

// Fields of a record (or message) type, checked by building one from them.
template <class T>
Json RecordFields(const Json* fields, const std::string& where) {
  if (fields == nullptr) return Json::object();
  T probe;
  try {
    MessageJson::FromJson(T::kvlValueInfo, &probe, *fields, Checker(false), where);
  } catch (const MessageJson::Error& e) {
    throw Scenario::Error(e.what());
  }
  return *fields;
}

Scenario::PvP ReadPvP(const Json& pvp, SandboxRole role, const std::string& where) {
  Scenario::PvP out;
  if (role == SandboxRole::Game) {
    OnlyKeys(pvp, {"wait_timeout_seconds", "connection_info"}, where);
    if (const auto found = pvp.find("wait_timeout_seconds"); found != pvp.end()) {
      if (!found->is_number_integer())
        Fail(where + ".wait_timeout_seconds", "expected a whole number");
      out.waitTimeoutSeconds = found->get<int32_t>();
    }
    out.connectionInfo = RecordFields<CS_PvPConnectionInfo>(
        Member(pvp, "connection_info", where, Json::value_t::object), where + ".connection_info");
  } else {
    OnlyKeys(pvp, {"enter"}, where);
    out.enter = RecordFields<CS2C_PvPEnterAck>(Member(pvp, "enter", where, Json::value_t::object),
                                               where + ".enter");
  }
  return out;
}

Scenario::Server ReadServer(const Json& section, SandboxRole role, int16_t protocolVersion,
                            const std::string& where) {
  if (role == SandboxRole::Chat) {
    OnlyKeys(section, {"after_verify", "requests", "room"}, where);
  } else if (role == SandboxRole::Game || role == SandboxRole::Arena) {
    OnlyKeys(section, {"after_verify", "requests", "pvp"}, where);
  } else {
    OnlyKeys(section, {"after_verify", "requests"}, where);
  }
  Scenario::Server server;
  if (const Json* room = Member(section, "room", where, Json::value_t::object)) {
    server.room = ReadChatRoom(*room, where + ".room");
  }
  if (const Json* pvp = Member(section, "pvp", where, Json::value_t::object)) {
    server.pvp = ReadPvP(*pvp, role, where + ".pvp");
  }
  server.afterVerify = Messages(Member(section, "after_verify", where, Json::value_t::array),
                                RoleAnswerDirection(role), false, where + ".after_verify");
  const Json* requests = Member(section, "requests", where, Json::value_t::object);
  if (requests == nullptr) return server;
  for (const auto& [name, entry] : requests->items()) {
    const std::string at = where + ".requests." + name;
    const MessageInfo* requestInfo = FindMessage(RoleRequestDirection(role), name);
    if (requestInfo == nullptr) Fail(at, "\"" + name + "\" is not a request of this server");
    if (!entry.is_object()) Fail(at, "expected an object");
    OnlyKeys(entry, {"cases", "answer", "push", "sequence", "fault"}, at);
    Scenario::Request request;
    static_cast<Scenario::Reply&>(request) = ReadReply(entry, role, at);
    request.cases = ReadCases(Member(entry, "cases", at, Json::value_t::array), *requestInfo, role,
                              protocolVersion, at + ".cases");
    server.requests.emplace(name, std::move(request));
  }
  return server;
}

// A path the HTTP server may answer besides the patch folder.
bool IsServicePath(const std::string& path) {
  return !path.empty() && path[0] == '/' && !path.starts_with("/patch/") && path != "/patch";
}

SandboxJsonService::Mount ReadService(const std::string& name, const Json& entry,
                                      const std::map<std::string, Json>& json,
                                      const std::vector<SandboxJsonService::Mount>& others,
                                      const std::string& at) {
  if (!entry.is_object()) Fail(at, "expected an object");
  OnlyKeys(entry, {"kind", "paths", "key", "max_body", "config"}, at);
  SandboxJsonService::Mount mount;
  mount.name = name;
  const Json* kind = Member(entry, "kind", at, Json::value_t::string);
  if (kind == nullptr) Fail(at, "no \"kind\"");
  mount.kind = SandboxJsonService::FindKind(kind->get<std::string>());
  if (mount.kind == nullptr)
    Fail(at + ".kind", "unknown service kind \"" + kind->get<std::string>() + "\"");
  const Json* paths = Member(entry, "paths", at, Json::value_t::object);
  if (paths == nullptr || paths->empty()) Fail(at, "no \"paths\"");
  for (const auto& [path, operation] : paths->items()) {
    const std::string place = at + ".paths." + path;
    if (!IsServicePath(path))
      Fail(place, "expected a path that starts with \"/\" and is outside /patch");
    bool taken = json.contains(path);
    for (const auto& other : others) taken = taken || other.paths.contains(path);
    if (taken) Fail(place, "the path is answered already");
    const auto& ops = mount.kind->operations;
    if (!operation.is_string() ||
        std::find(ops.begin(), ops.end(), operation.get<std::string>()) == ops.end())
      Fail(place, "expected an operation of \"" + std::string(mount.kind->name) + "\"");
    mount.paths.emplace(path, operation.get<std::string>());
  }
  if (const Json* key = Member(entry, "key", at, Json::value_t::object)) {
    OnlyKeys(*key, {"field", "value", "refusal"}, at + ".key");
    SandboxJsonService::Key check;
    if (const Json* field = Member(*key, "field", at + ".key", Json::value_t::string))
      check.field = field->get<std::string>();
    const Json* value = Member(*key, "value", at + ".key", Json::value_t::string);
    if (value == nullptr) Fail(at + ".key", "no \"value\"");
    check.value = value->get<std::string>();
    if (const Json* refusal = Member(*key, "refusal", at + ".key", Json::value_t::object))
      check.refusal = *refusal;
    mount.key = std::move(check);
  }
  if (const auto limit = entry.find("max_body"); limit != entry.end())
    mount.maxBody = static_cast<size_t>(Number(*limit, 1, int64_t{1} << 30, at + ".max_body"));
  if (const Json* config = Member(entry, "config", at, Json::value_t::object))
    mount.config = *config;
  try {
    mount.kind->make(mount.config);  // checked now, made afresh for each run
  } catch (const std::invalid_argument& e) {
    Fail(at, e.what());
  }
  return mount;
}

}  // namespace

bool Scenario::IsPlaceholder(std::string_view name, bool inAnswer) {
  if (name == "server_time" || name == "connection_key" || name == "worlds" || name == "http.url")
    return true;
  if (inAnswer && name.starts_with("request.") && name.size() > 8) return true;
  for (SandboxRole role : kSandboxRoles) {
    const std::string role_name(RoleName(role));
    if (name == role_name + ".host" || name == role_name + ".port" || name == role_name + ".port16")
      return true;
  }
  return name == "http.host" || name == "http.port";
}

Json Scenario::Placeholder(std::string_view name, const MessageJson::Resolver& others) const {
  if (name == "server_time") return MessageJson::DateTimeText(KVL::DateTime::UtcNow());
  if (name != "worlds") return others(name);
  // A world holds no world list.
  return MessageJson::Substitute(worlds_, [&](std::string_view inner) -> Json {
    if (inner == "worlds") throw MessageJson::Error("a world cannot hold \"$worlds\"");
    return Placeholder(inner, others);
  });
}

const Scenario::Request* Scenario::FindRequest(SandboxRole role,
                                               std::string_view requestClass) const {
  const auto& requests = ServerOf(role).requests;
  const auto found = requests.find(requestClass);
  return found != requests.end() ? &found->second : nullptr;
}

const char* Scenario::Fault::Name(Type type) {
  switch (type) {
    case Type::Close:
      return "close";
    case Type::CloseInFrame:
      return "close_in_frame";
    case Type::Silence:
      return "silence";
    case Type::Disconnect:
      return "disconnect";
  }
  return "unknown";
}

bool Scenario::Sequence::Acked(const MessageInfo& info) const {
  if (ack == nullptr) return false;
  return acked.empty() || std::find(acked.begin(), acked.end(), &info) != acked.end();
}

const Scenario::Reply& Scenario::Request::For(const Json& fields) const {
  std::vector<int> counts;
  return Choose(fields, counts);
}

const Scenario::Reply& Scenario::Request::Choose(const Json& fields,
                                                 std::vector<int>& counts) const {
  counts.resize(cases.size());
  const Reply* chosen = nullptr;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    bool matches = true;
    for (const auto& [path, value] : c.when.items()) {
      const Json* field = FieldAt(fields, path);
      matches = matches && field != nullptr && *field == value;
    }
    if (!matches) continue;
    // Every matching case counts the request, whichever answers it.
    ++counts[i];
    if (chosen == nullptr && (c.nth == 0 || counts[i] == c.nth)) chosen = &c;
  }
  return chosen != nullptr ? *chosen : *this;
}

Scenario Scenario::Parse(std::string_view text, const std::filesystem::path& folder) {
  const Json root = ParseText(text);
  if (!root.is_object()) Fail("scenario", "expected an object");
  OnlyKeys(root, {"protocol_version", "worlds", "login", "game", "chat", "raid", "arena", "http"},
           "scenario");

  Scenario scenario;
  scenario.protocolVersion_ = KVL::PacketVersionAttribute::GetVersion<PID_G2C>();
  if (const auto found = root.find("protocol_version"); found != root.end()) {
    if (!found->is_number_integer() || found->get<int64_t>() < 0 || found->get<int64_t>() > 32767) {
      Fail("scenario.protocol_version", "expected a version from 0 to 32767");
    }
    scenario.protocolVersion_ = found->get<int16_t>();
  }

  if (const Json* worlds = Member(root, "worlds", "scenario", Json::value_t::array)) {
    for (size_t i = 0; i < worlds->size(); ++i) {
      CheckFields(P_LoginV2Data::kvlValueInfo, MakeCatalogueObject<P_LoginV2Data>(), (*worlds)[i],
                  false, "scenario.worlds[" + std::to_string(i) + "]");
    }
    scenario.worlds_ = *worlds;
  }

  for (SandboxRole role : kSandboxRoles) {
    const std::string name(RoleName(role));
    if (const Json* section = Member(root, name.c_str(), "scenario", Json::value_t::object)) {
      scenario.servers_[static_cast<size_t>(role)] =
          ReadServer(*section, role, scenario.protocolVersion_, "scenario." + name);
    }
  }

  if (const Json* http = Member(root, "http", "scenario", Json::value_t::object)) {
    OnlyKeys(*http, {"patch_folder", "patch_pace", "json", "services"}, "scenario.http");
    if (const Json* patch = Member(*http, "patch_folder", "scenario.http", Json::value_t::string)) {
      scenario.patchFolder_ = folder / patch->get<std::string>();
    }
    if (const Json* pace = Member(*http, "patch_pace", "scenario.http", Json::value_t::object)) {
      const std::string at = "scenario.http.patch_pace";
      if (!scenario.patchFolder_) Fail(at, "needs a patch_folder");
      OnlyKeys(*pace, {"under", "delay_ms"}, at);
      const Json* under = Member(*pace, "under", at, Json::value_t::string);
      const auto delay = pace->find("delay_ms");
      if (under == nullptr || delay == pace->end()) Fail(at, "expected \"under\" and \"delay_ms\"");
      const std::string folderPath = under->get<std::string>();
      if (folderPath.empty() || folderPath.front() == '/' ||
          folderPath.find("..") != std::string::npos)
        Fail(at + ".under", "expected a folder inside the patch folder");
      // Below the HTTP server's request deadline, so that a paced file still arrives.
      scenario.patchPace_ = {folderPath,
                             static_cast<int>(Number(*delay, 1, 5000, at + ".delay_ms"))};
    }
    if (const Json* json = Member(*http, "json", "scenario.http", Json::value_t::object)) {
      for (const auto& [path, body] : json->items()) {
        const std::string at = "scenario.http.json." + path;
        if (!IsServicePath(path))
          Fail(at, "expected a path that starts with \"/\" and is outside /patch");
        try {
          MessageJson::Substitute(body, Checker(false));
        } catch (const MessageJson::Error& e) {
          Fail(at, e.what());
        }
        scenario.httpJson_.emplace(path, body);
      }
    }
    if (const Json* services = Member(*http, "services", "scenario.http", Json::value_t::object)) {
      for (const auto& [name, entry] : services->items()) {
        scenario.httpServices_.push_back(ReadService(name, entry, scenario.httpJson_,
                                                     scenario.httpServices_,
                                                     "scenario.http.services." + name));
      }
    }
  }
  return scenario;
}
