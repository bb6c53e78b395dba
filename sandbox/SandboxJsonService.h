#pragma once
// SandboxJsonService: an in-memory JSON service on paths of the sandbox's HTTP server, for the
// web boards the client posts to. A scenario mounts a service of a known kind on its paths, one
// path per operation; each run of the sandbox makes it afresh, so its state lives as long as the
// run. Around the service the HTTP server checks each request (SandboxHttpServer.cpp):
//
//   - a POST only (405 otherwise), its body at most the mount's limit (413, unread);
//   - the body a JSON object (400 otherwise);
//   - the key field, when the mount names one, of the mount's value; otherwise the mount's
//     refusal is answered (200), or 403 without one. The key field is then taken out.
//
// Refusals carry {"ErrorCode": <the HTTP status>, "ErrorMsg": "<why>"}, the error keys of the
// boards' answers. A service is called one request at a time.
//
// Kinds (SandboxJsonService.cpp):
//   "records"  a list of JSON objects. "add" stores the request with a new id and answers the id;
//              "list" answers {"records": [...]}, the records whose fields equal all the request's
//              fields; "remove" takes the record of the request's id (404 when there is none).
//              config: {"id_field": "id", "max_records": 1000}.
//   "card_discussion"  the card comment board (SandboxCardDiscussion.h).
//   "guild_board"  the guild board (SandboxGuildBoard.h).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/MessageJson.h"

class SandboxJsonService {
 public:
  // A request the operation cannot take: answered with the status and the text.
  class Refusal : public std::runtime_error {
   public:
    Refusal(int status, const std::string& text) : std::runtime_error(text), status_(status) {}
    int Status() const { return status_; }

   private:
    int status_;
  };

  virtual ~SandboxJsonService() = default;
  // The answer to one request of an operation of the kind; throws Refusal.
  virtual Json Handle(std::string_view operation, const Json& request) = 0;

  struct Kind {
    std::string_view name;
    std::vector<std::string_view> operations;
    // A service with fresh state; throws std::invalid_argument for a config it cannot take.
    std::function<std::unique_ptr<SandboxJsonService>(const Json& config)> make;
  };
  static const Kind* FindKind(std::string_view name);
  // The error answer of a refusal.
  static Json ErrorBody(int code, const std::string& text);

  struct Key {
    std::string field = "public_key";
    std::string value;
    std::optional<Json> refusal;  // answered with 200 to a wrong key; none: 403
  };
  // A service as a scenario mounts it.
  struct Mount {
    std::string name;
    const Kind* kind = nullptr;
    std::map<std::string, std::string> paths;  // path -> operation
    std::optional<Key> key;
    size_t maxBody = 0;  // 0: the server's payload limit
    Json config = Json::object();
  };
};
