#include "sandbox/Scenario.h"

#include <fstream>
#include <sstream>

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

Scenario::Server ReadServer(const Json& section, SandboxRole role, const std::string& where) {
  OnlyKeys(section, {"after_verify", "requests"}, where);
  Scenario::Server server;
  const MessageDirection answers = RoleAnswerDirection(role);
  server.afterVerify = Messages(Member(section, "after_verify", where, Json::value_t::array),
                                answers, false, where + ".after_verify");
  const Json* requests = Member(section, "requests", where, Json::value_t::object);
  if (requests == nullptr) return server;
  for (const auto& [name, entry] : requests->items()) {
    const std::string at = where + ".requests." + name;
    if (FindMessage(RoleRequestDirection(role), name) == nullptr)
      Fail(at, "\"" + name + "\" is not a request of this server");
    if (!entry.is_object()) Fail(at, "expected an object");
    OnlyKeys(entry, {"answer", "push"}, at);
    Scenario::Request request;
    request.answer =
        Messages(Member(entry, "answer", at, Json::value_t::array), answers, true, at + ".answer");
    request.push =
        Messages(Member(entry, "push", at, Json::value_t::array), answers, true, at + ".push");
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

Scenario Scenario::Parse(std::string_view text, const std::filesystem::path& folder) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    throw Error(std::string("not JSON: ") + e.what());
  }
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
      scenario.servers_[static_cast<size_t>(role)] = ReadServer(*section, role, "scenario." + name);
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

Scenario Scenario::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Error("cannot read the scenario " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return Parse(text.str(), file.parent_path());
  } catch (const Error& e) {
    throw Error(file.string() + ": " + e.what());
  }
}
