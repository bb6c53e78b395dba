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
//                        "answer": [ message... ], "push": [ message... ] },
//                      { "nth": 2, "answer": [] } ],  // the second request: no answer
//           "answer": [ message... ]         // when no case matches
//         },
//         "C2CS_BattleBegin": { "sequence": { sequence }, "fault": { fault } }
//       }
//     },
//     "http": { "patch_folder": "patch",    // served under /patch/, relative to the file
//               "patch_pace": { "under": "gen1/data", "delay_ms": 1200 },  // each file of that
//                                         // folder answered after the delay (a slow download)
//               "json": { "/status": {...} },
//               "services": { "board": { service } } }
//   }
//
// A reply (a request's own, or a case's) is "answer" and "push" (sent at once, in that order),
// then optionally a "sequence" that it starts or a "fault" that ends the connection.
//
// A case's "nth" counts the requests of its class that match its "when" (every request of the
// class without one), over the sandbox's run: the case answers the nth of them only.
//
// A sequence: notifications pushed one after another on the connection:
//   { "steps": [ message or { "fault": {...} }, each with an optional "delay_ms" ],
//     "ack": "C2CS_BattleActionNotifyAck",  // the request that acknowledges a push
//     "acked": [ "CS2C_BattleActionNotify" ], // the pushes that wait for it (default: all)
//     "delay_ms": 0,                         // before each step without its own
//     "repeat": 1 }                          // passes over the steps, or "forever"
// A step goes out once the one before it went (and, when that one is acknowledged, once its
// acknowledgement came) and its delay passed. Sequences of one connection run one after another.
//
// A fault: { "type": "close" | "close_in_frame" | "silence" | "disconnect", "code": 109,
//            "text": "..." }: the connection is closed, closed inside a frame, left open with
// nothing more sent or read, or ended with a disconnect record of that code (a DisconnectErrorCode
// name or value, or a server's own code from 2000 on; "code" and "text" only with "disconnect").
//
// A service (SandboxJsonService.h): { "kind": "records", "paths": { "/board/add": "add", ... },
//   "key": { "field": "public_key", "value": "k1", "refusal": {...} }, "max_body": 4096,
//   "config": {...} }
//
// A message is { "message": "L2C_LoginV2Ack", "fields": {...} } in the server's answer set; its
// fields are given by name (MessageJson), with these placeholders:
//   $server_time       the current UTC time
//   $connection_key    the key of the connection's verify record (0 when it has none)
//   $request.a.b       a field of the request being answered (answers, pushes and sequences)
//   $worlds            the world list
//   $<role>.host, $<role>.port, $http.url   where the sandbox's servers listen
// A case's "when" names request fields by path (as $request.a.b does) with the value they must
// have, in the form the sandbox records requests in; the first case whose fields all match (and
// whose "nth" is reached) is the answer. The file is checked when it is read: every key, class,
// field, value, code and placeholder name; a fault names its file and place.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/CS_Chatting.h"
#include "net/messages/MessageCatalogue.h"
#include "sandbox/MessageJson.h"
#include "sandbox/SandboxJsonService.h"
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
  struct Fault {
    enum class Type { Close, CloseInFrame, Silence, Disconnect };
    Type type = Type::Close;
    int32_t code = 0;  // Disconnect
    std::string text;
    // "close", "close_in_frame", "silence", "disconnect": the record's name of the fault.
    static const char* Name(Type type);
  };
  struct Step {
    std::optional<Message> message;  // or a fault
    std::optional<Fault> fault;
    std::optional<int64_t> delayMs;
  };
  struct Sequence {
    std::vector<Step> steps;
    const MessageInfo* ack = nullptr;       // the request that acknowledges a push
    std::vector<const MessageInfo*> acked;  // the pushes that wait for it; empty: all
    int64_t delayMs = 0;
    int repeat = 1;  // 0: without end
    // Whether a push of this class waits for the acknowledgement.
    bool Acked(const MessageInfo& info) const;
    int64_t DelayOf(const Step& step) const { return step.delayMs ? *step.delayMs : delayMs; }
  };
  struct Reply {
    std::vector<Message> answer;
    std::vector<Message> push;
    std::optional<Sequence> sequence;
    std::optional<Fault> fault;
  };
  struct Case : Reply {
    Json when = Json::object();  // field path -> value
    int nth = 0;                 // 0: every matching request
  };
  struct Request : Reply {
    std::vector<Case> cases;
    // The reply to the first request with these fields (MessageJson::ToJson's form).
    const Reply& For(const Json& fields) const;
    // The reply to a request with these fields, counting it in `counts` (one per case, kept by
    // the caller from request to request): each case counts the requests that match its "when".
    const Reply& Choose(const Json& fields, std::vector<int>& counts) const;
  };
  // The chat server's room (SandboxChatRoom.h), the "room" of the "chat" section:
  //   "room": { "gm_accounts": [100099],         // accounts that may send GM lines and broadcasts
  //             "refused_channels": [13],         // channels whose enter is refused
  //             "broadcasts": [ CS_Chatting... ] } // saved broadcasts, each with its
  //             index_container
  struct ChatRoom {
    std::vector<int64_t> gmAccounts;
    std::vector<int32_t> refusedChannels;
    std::vector<CS_Chatting> broadcasts;
  };
  // The friend battles' relay (SandboxPvPRelay.h), the "pvp" of the "game" and "arena" sections:
  //   game:  "pvp": { "wait_timeout_seconds": 30,            // the answer time both sides get
  //                   "connection_info": { CS_PvPConnectionInfo fields } }  // its pvp_key is the
  //                   relay's
  //   arena: "pvp": { "enter": { CS2C_PvPEnterAck fields } }  // its self_battle_idx and
  //                                                            // enemy_user_info are the relay's
  struct PvP {
    int32_t waitTimeoutSeconds = 30;
    Json connectionInfo = Json::object();
    Json enter = Json::object();
  };
  struct Server {
    std::vector<Message> afterVerify;
    std::map<std::string, Request, std::less<>> requests;  // by request class name
    ChatRoom room;                                         // the chat server's only
    std::optional<PvP> pvp;                                // the game and arena servers' only
  };

  // Throws Error with the place and reason of the first fault.
  static Scenario Parse(std::string_view text, const std::filesystem::path& folder);
  static Scenario Load(const std::filesystem::path& file);

  const Server& ServerOf(SandboxRole role) const { return servers_[static_cast<size_t>(role)]; }
  const Request* FindRequest(SandboxRole role, std::string_view requestClass) const;
  int16_t ProtocolVersion() const { return protocolVersion_; }
  const Json& Worlds() const { return worlds_; }  // P_LoginV2Data objects, placeholders kept
  const std::optional<std::filesystem::path>& PatchFolder() const { return patchFolder_; }
  // The folder of the patch folder whose files are answered late, and how late; none: at once.
  struct PatchPace {
    std::string under;
    int delayMs = 0;
  };
  const std::optional<PatchPace>& PatchPaced() const { return patchPace_; }
  const std::map<std::string, Json>& HttpJson() const { return httpJson_; }
  const std::vector<SandboxJsonService::Mount>& HttpServices() const { return httpServices_; }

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
  std::optional<PatchPace> patchPace_;
  std::map<std::string, Json> httpJson_;
  std::vector<SandboxJsonService::Mount> httpServices_;
};
