#include "sandbox/Scenario.h"

#include "net/messages/Enums.h"
#include "net/messages/P_LoginV2Data.h"

namespace {

constexpr int kMaxDepth = 64;  // deeper JSON is refused before anything walks it

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw Scenario::Error(where + ": " + what);
}

void CheckDepth(const Json& value, int depth, const std::string& where) {
  if (depth > kMaxDepth) Fail(where, "nested too deeply");
  if (value.is_structured()) {
    for (const Json& item : value) CheckDepth(item, depth + 1, where);
  }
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

std::vector<Scenario::Message> Messages(const Json* list, MessageDirection direction, bool inAnswer,
                                        const std::string& where) {
  std::vector<Scenario::Message> out;
  if (list == nullptr) return out;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!item.is_object()) Fail(at, "expected an object");
    OnlyKeys(item, {"message", "fields"}, at);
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
    out.push_back(std::move(message));
  }
  return out;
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

std::vector<Scenario::Case> ReadCases(const Json* list, const MessageInfo& request, MessageDirection answers,
                                      int16_t protocolVersion, const std::string& where) {
  std::vector<Scenario::Case> cases;
  if (list == nullptr) return cases;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& item = (*list)[i];
    const std::string at = where + "[" + std::to_string(i) + "]";
    if (!item.is_object()) Fail(at, "expected an object");
    OnlyKeys(item, {"when", "answer", "push"}, at);
    const Json* when = Member(item, "when", at, Json::value_t::object);
    if (when == nullptr || when->empty()) Fail(at, "no \"when\" with the fields to match");
    Scenario::Case c;
    for (const auto& [path, value] : when->items()) {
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
        MessageJson::FromJson(*request.entry->type, object.get(), fields, Checker(false), at + ".when");
      } catch (const MessageJson::Error& e) {
        throw Scenario::Error(e.what());
      }
      const Json sent = MessageJson::ToJson(*request.entry->type, object.get(), protocolVersion);
      const Json* recorded = FieldAt(sent, path);
      if (recorded == nullptr) Fail(at + ".when." + path, "the field is not sent at this protocol version");
      c.when[path] = *recorded;
    }
    c.answer = Messages(Member(item, "answer", at, Json::value_t::array), answers, true, at + ".answer");
    c.push = Messages(Member(item, "push", at, Json::value_t::array), answers, true, at + ".push");
    cases.push_back(std::move(c));
  }
  return cases;
}

Scenario::Server ReadServer(const Json& section, SandboxRole role, int16_t protocolVersion,
                            const std::string& where) {
  OnlyKeys(section, {"after_verify", "requests"}, where);
  Scenario::Server server;
  const MessageDirection answers = RoleAnswerDirection(role);
  server.afterVerify = Messages(Member(section, "after_verify", where, Json::value_t::array),
                                answers, false, where + ".after_verify");
  const Json* requests = Member(section, "requests", where, Json::value_t::object);
  if (requests == nullptr) return server;
  for (const auto& [name, entry] : requests->items()) {
    const std::string at = where + ".requests." + name;
    const MessageInfo* requestInfo = FindMessage(RoleRequestDirection(role), name);
    if (requestInfo == nullptr) Fail(at, "\"" + name + "\" is not a request of this server");
    if (!entry.is_object()) Fail(at, "expected an object");
    OnlyKeys(entry, {"cases", "answer", "push"}, at);
    Scenario::Request request;
    request.answer =
        Messages(Member(entry, "answer", at, Json::value_t::array), answers, true, at + ".answer");
    request.push =
        Messages(Member(entry, "push", at, Json::value_t::array), answers, true, at + ".push");
    request.cases = ReadCases(Member(entry, "cases", at, Json::value_t::array), *requestInfo, answers,
                              protocolVersion, at + ".cases");
    server.requests.emplace(name, std::move(request));
  }
  return server;
}

}  // namespace

bool Scenario::IsPlaceholder(std::string_view name, bool inAnswer) {
  if (name == "server_time" || name == "connection_key" || name == "worlds" || name == "http.url")
    return true;
  if (inAnswer && name.starts_with("request.") && name.size() > 8) return true;
  for (SandboxRole role : kSandboxRoles) {
    const std::string role_name(RoleName(role));
    if (name == role_name + ".host" || name == role_name + ".port") return true;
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

const Scenario::Reply& Scenario::Request::For(const Json& fields) const {
  for (const Case& c : cases) {
    bool matches = true;
    for (const auto& [path, value] : c.when.items()) {
      const Json* field = FieldAt(fields, path);
      matches = matches && field != nullptr && *field == value;
    }
    if (matches) return c;
  }
  return *this;
}

Scenario Scenario::Parse(std::string_view text, const std::filesystem::path& folder) {
  const Json root = ParseText(text);
  if (!root.is_object()) Fail("scenario", "expected an object");
  CheckDepth(root, 0, "scenario");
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
    OnlyKeys(*http, {"patch_folder", "json"}, "scenario.http");
    if (const Json* patch = Member(*http, "patch_folder", "scenario.http", Json::value_t::string)) {
      scenario.patchFolder_ = folder / patch->get<std::string>();
    }
    if (const Json* json = Member(*http, "json", "scenario.http", Json::value_t::object)) {
      for (const auto& [path, body] : json->items()) {
        const std::string at = "scenario.http.json." + path;
        if (path.empty() || path[0] != '/' || path.starts_with("/patch/") || path == "/patch")
          Fail(at, "expected a path that starts with \"/\" and is outside /patch");
        try {
          MessageJson::Substitute(body, Checker(false));
        } catch (const MessageJson::Error& e) {
          Fail(at, e.what());
        }
        scenario.httpJson_.emplace(path, body);
      }
    }
  }
  return scenario;
}
