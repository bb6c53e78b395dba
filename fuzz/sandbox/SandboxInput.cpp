// Feeds arbitrary bytes to a sandbox server's input over a socket pair, as a client would send
// them, and pumps it. The first byte picks the server (login, game, chat), plain or enciphered
// input and the write size. The login server's scenario answers by occurrence, pushes a sequence
// stepped by the client's requests and fails on cue. Enciphered, the rest is cut into frames by
// their own length fields and enciphered as a client's send cipher would. Whatever arrives, the
// sandbox must neither crash nor let a failure escape.
#include <sys/socket.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/common/EncipherFrames.h"
#include "sandbox/SandboxServer.h"

namespace {

constexpr int64_t kHeartbeatKey = 1000;

std::string Config(bool encrypt) {
  const std::string node =
      std::string(
          "<Log Local=\"None\" CheckEmptyHandler=\"Manual\"/>"
          "<BufferSize Send=\"4096\" Receive=\"1500\"/>"
          "<Connector UseAsyncConnect=\"False\" Timeout=\"1\"/><Packet UseEncrypt=\"") +
      (encrypt ? "True" : "False") + "\" ConvertDatetime=\"True\" UseProtocolVersion=\"True\"/>";
  return "<Configs><LoginConnector>" + node + "</LoginConnector><GameConnector>" + node +
         "</GameConnector><ContentConnector>" + node + "</ContentConnector></Configs>";
}

const Scenario& TheScenario() {
  static const Scenario scenario = Scenario::Parse(R"({
    "worlds": [{"world_idn": 1, "connectionKey": 7, "host_name": "127.0.0.1", "port": 1}],
    "login": {"requests": {"C2L_Test": {
        "cases": [{"when": {"number": 13}, "sequence": {"ack": "C2L_Test", "steps": [
                     {"message": "L2C_TestAck", "fields": {"ack_number": "$request.number"}},
                     {"message": "L2C_TestAck", "delay_ms": 0},
                     {"fault": {"type": "disconnect", "code": 3001}}]}},
                  {"nth": 2, "answer": []},
                  {"when": {"number": 10}, "fault": {"type": "close_in_frame"}},
                  {"when": {"number": 11}, "fault": {"type": "silence"}},
                  {"when": {"number": 12}, "fault": {"type": "close"}}],
        "answer": [{"message": "L2C_TestAck", "fields": {"ack_number": "$request.number"}}]}}},
    "game": {"after_verify": [{"message": "G2C_AccountLogin2Ack"}],
             "requests": {"C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck",
                 "fields": {"nick_name": "$request.platform_id", "server_time": "$server_time"}}]}}}
  })",
                                                   ".");
  return scenario;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool encrypt = (data[0] & 1) != 0;
  const SandboxRole role =
      std::min(static_cast<SandboxRole>((data[0] >> 1) & 3), SandboxRole::Chat);
  const size_t chunk = size_t{1} << ((data[0] >> 3) & 7);  // 1 to 128 bytes per write
  std::vector<uint8_t> input(data + 1, data + size);
  if (encrypt) input = EncipherFrames(input, kHeartbeatKey);

  pugi::xml_document doc;
  doc.load_string(Config(encrypt).c_str());
  SandboxRecord record;
  SandboxServer::Context context{&TheScenario(), &record, {}, {}, [] { return kHeartbeatKey; }};
  SandboxServer server(
      role, SandboxServer::ConnectionSettings::FromConfig(doc, RoleConfigNode(role), "Local"),
      context);
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return 0;
  server.Adopt(KVL::Socket::Adopt(pair[0]));
  auto client = KVL::Socket::Adopt(pair[1]);

  for (size_t at = 0; at < input.size() && server.ConnectionCount() > 0;) {
    int status = 0;
    at += client->Send(input.data() + at, std::min(chunk, input.size() - at), status);
    server.Update();
    uint8_t sink[4096];  // what the server answers is read and dropped
    while (client->Receive(sink, sizeof sink, status) > 0) {
    }
  }
  for (int i = 0; i < 3 && server.ConnectionCount() > 0; ++i) server.Update();
  return 0;
}
