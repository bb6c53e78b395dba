#pragma once
// Scenario: what the sandbox's servers answer, read from a JSON file. Nothing else decides what
// a server says: a request the scenario does not name gets no answer.
//
//   {
//     "protocol_version": 125,              // the servers' version (default: the catalogue's)
//     "worlds": [ {P_LoginV2Data fields} ], // the world list; "$worlds" in an answer
//     "login": {                            // also "game", "chat", "raid", "arena"
//       "after_verify": [ message... ],     // pushed once the connection is verified
//       "requests": {
//         "C2L_LoginV2": { "answer": [ message... ], "push": [ message... ] },
//         "C2G_WorldDungeonStageStart": {    // answers chosen by the request's fields:
//           "cases": [ { "when": { "stage_idx": 2, "support_select.card_idn": 106 },
//                        "answer": [ message... ], "push": [ message... ] } ],
//           "answer": [ message... ]         // when no case matches
//         }
//       }
//     },
//     "http": { "patch_folder": "patch",    // served under /patch/, relative to the file
//               "json": { "/status": {...} } }
//   }
//
// A message is { "message": "L2C_LoginV2Ack", "fields": {...} } in the server's answer set; its
// fields are given by name (MessageJson), with these placeholders:
//   $server_time       the current UTC time
//   $connection_key    the key of the connection's verify record (0 when it has none)
//   $request.a.b       a field of the request being answered (answers and pushes only)
//   $worlds            the world list
//   $<role>.host, $<role>.port, $http.url   where the sandbox's servers listen
// A case's "when" names request fields by path (as $request.a.b does) with the value they must
// have, in the form the sandbox records requests in; the first case whose fields all match is the
// answer. The file is checked when it is read: every class, field, value and placeholder name.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/MessageCatalogue.h"
#include "sandbox/MessageJson.h"
#include "sandbox/SandboxRole.h"

class Scenario {
 public:
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  struct Message {
    const MessageInfo* info = nullptr;
    Json fields = Json::object();
  };
  struct Reply {
    std::vector<Message> answer;
    std::vector<Message> push;
  };
  struct Case : Reply {
    Json when = Json::object();  // field path -> value
  };
  struct Request : Reply {
    std::vector<Case> cases;
    // The reply to a request with these fields (MessageJson::ToJson's form).
    const Reply& For(const Json& fields) const;
  };
  struct Server {
    std::vector<Message> afterVerify;
    std::map<std::string, Request, std::less<>> requests;  // by request class name
  };

  // Throws Error with the place and reason of the first fault.
  static Scenario Parse(std::string_view text, const std::filesystem::path& folder);
  static Scenario Load(const std::filesystem::path& file);

  const Server& ServerOf(SandboxRole role) const { return servers_[static_cast<size_t>(role)]; }
  const Request* FindRequest(SandboxRole role, std::string_view requestClass) const;
  int16_t ProtocolVersion() const { return protocolVersion_; }
  const Json& Worlds() const { return worlds_; }  // P_LoginV2Data objects, placeholders kept
  const std::optional<std::filesystem::path>& PatchFolder() const { return patchFolder_; }
  const std::map<std::string, Json>& HttpJson() const { return httpJson_; }

  // The placeholders that depend on no connection: "$server_time" and "$worlds" (the worlds with
  // their own placeholders resolved); `others` answers the rest.
  Json Placeholder(std::string_view name, const MessageJson::Resolver& others) const;

  // Whether a placeholder name exists; `inAnswer`: the request's fields are known.
  static bool IsPlaceholder(std::string_view name, bool inAnswer);

 private:
  // The text as JSON (ScenarioText.cpp); throws Error for text that is no JSON.
  static Json ParseText(std::string_view text);

  Server servers_[5];
  int16_t protocolVersion_ = 0;
  Json worlds_ = Json::array();
  std::optional<std::filesystem::path> patchFolder_;
  std::map<std::string, Json> httpJson_;
};
