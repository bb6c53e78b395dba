// qvr-packet-tester: sends one request as the packet tester does, from the command line. It loads
// the network configuration, logs the test account in (for a game-server request; a login-server
// request goes out as soon as the login connection is verified), fills the request from the given
// fields, sends it and logs every packet to the log file.
//
//   qvr-packet-tester --login HOST:PORT --account ID --send CLASS [--field NAME=VALUE]...
//                     [--log FILE] [--content DIR]
//
// Every public field of the request needs a value ("a.b=value" for a field of a record field;
// lists stay empty). The password is the QVR_TEST_PASSWORD setting of the environment (empty when
// unset); it is enciphered before it is sent and never logged. The log file is
// "TestPacketLog_yyyyMMddHHmmss.log" in the documents folder unless --log names one.
//
// Exit status 0 once the request went out on a verified connection, 1 on a failure (one line on
// stderr: "Invalid Field : ...", a login failure, a time-out), 2 on bad usage.
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "kvl/data/Log.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/tester/TestPacket.h"

namespace {

constexpr auto kTimeout = std::chrono::seconds(30);
// After the send: time for the request to leave and its answer to be logged.
constexpr auto kLinger = std::chrono::milliseconds(500);

int Usage(const std::string& problem) {
  std::cerr << "qvr-packet-tester: " << problem << "\n"
            << "usage: qvr-packet-tester --login HOST:PORT --account ID --send CLASS [--field "
               "NAME=VALUE]...\n"
            << "                         [--log FILE] [--content DIR]\n";
  return 2;
}

int Failure(const std::string& error) {
  std::cerr << "qvr-packet-tester: error: " << error << "\n";
  return 1;
}

bool ParsePort(std::string_view text, int32_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out > 0 && out <= 65535;
}

const MessageInfo* FindRequest(std::string_view name) {
  for (MessageDirection direction : {MessageDirection::C2L, MessageDirection::C2G}) {
    for (const MessageInfo& info : MessageCatalogue::Messages(direction)) {
      if (info.name == name) return &info;
    }
  }
  return nullptr;
}

void Pump() {
  Network::Instance().UpdateNetwork();
  NetworkContent::Instance().UpdateNetwork();
}

}  // namespace

int main(int argc, char** argv) {
  std::string host;
  int32_t port = 0;
  std::string account;
  std::string className;
  std::vector<std::pair<std::string, std::string>> fields;
  std::string logFile;
  std::string content = QVR_CONTENT_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage("missing value after " + std::string(arg));
    const std::string_view value = argv[++i];
    if (arg == "--login") {
      const size_t colon = value.rfind(':');
      if (colon == std::string_view::npos || colon == 0 ||
          !ParsePort(value.substr(colon + 1), port))
        return Usage("--login takes HOST:PORT");
      host = std::string(value.substr(0, colon));
    } else if (arg == "--account") {
      account = std::string(value);
    } else if (arg == "--send") {
      className = std::string(value);
    } else if (arg == "--field") {
      const size_t equals = value.find('=');
      if (equals == std::string_view::npos || equals == 0) return Usage("--field takes NAME=VALUE");
      fields.emplace_back(std::string(value.substr(0, equals)),
                          std::string(value.substr(equals + 1)));
    } else if (arg == "--log") {
      logFile = std::string(value);
    } else if (arg == "--content") {
      content = std::string(value);
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }
  if (host.empty() || account.empty() || className.empty())
    return Usage("--login, --account and --send are required");
  const MessageInfo* request = FindRequest(className);
  if (request == nullptr) return Usage(className + " is no login-server or game-server request");

  // The request first: a field that does not fill ends the run before any connection.
  TestPacket::PacketSenderBase sender(*request, {});
  for (auto& [name, text] : fields) {
    if (!TestPacket::SetFieldText(sender.m_FieldList, name, text))
      return Failure("Invalid Field : " + name);
  }
  std::string error;
  CatalogueObject packet = sender.MakePacket(error);
  if (!packet) return Failure(error);

  TestPacketLog log(logFile.empty() ? TestPacketLog::DefaultPath(KVL::DateTime::Now())
                                    : std::filesystem::path(logFile));
  engine::Log::SetHook(
      [&log](const std::string& condition, const std::string&, engine::LogType type) {
        log.Write(std::string("[") + engine::ToString(type) + "] " + condition);
      });
  engine::Resources::SetRoot(content);
  const auto* config = engine::Resources::Load<engine::TextAsset>("NetworkConfig");
  if (config == nullptr) return Failure("NetworkConfig does not exist in Resource");
  Network& network = Network::Instance();
  try {
    network.set_ForPacketTest(true);
    network.Load(config->text(), 0);
    NetworkContent::Instance().Load(config->text(), 0);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  // Every packet, in full, to the log.
  network.GetLoginServer()->SetSessionLogType(KVL::SessionLogType::Detail);
  network.GetGameServer()->SetSessionLogType(KVL::SessionLogType::Detail);
  const auto write = [&log](const std::string& text) { log.Write(text); };
  KVL::Log::_Log = write;
  KVL::Log::_LogWarning = write;
  KVL::Log::_LogError = write;
  KVL::Log::_LogImportant = write;
  network.SetCustomLoginHost(host, port);

  const bool loginRequest = MessageCatalogue::Find(MessageDirection::C2L, request->id) == request;
  TestPacketLogin login;
  bool ready = false;
  std::string failure;
  if (loginRequest) {
    NetworkHandler::Instance().OnServerVerifiedHandler.Add([&](KVL::ServerType server) {
      if (server == KVL::ServerType::LoginServer) ready = true;
    });
    NetworkHandler::Instance().OnServerDisconnectedHandler.Add([&](KVL::ServerType, int32_t code,
                                                                   const std::string& text) {
      if (!ready)
        failure =
            "the login server ended the connection: " + text + " (" + std::to_string(code) + ")";
    });
    network.ConnectToLoginServer();
  } else {
    const char* password = std::getenv("QVR_TEST_PASSWORD");
    login.Login({account, account, password != nullptr ? password : ""},
                [&](bool success, TestPacketLogin::eLoginState state, int32_t code,
                    const std::string& message) {
                  if (!success)
                    failure = "login failed: " + message + " (" + std::to_string(code) + ")";
                  if (state == TestPacketLogin::eLoginState::Finished) ready = true;
                });
  }

  const auto deadline = std::chrono::steady_clock::now() + kTimeout;
  while (!ready && failure.empty()) {
    if (std::chrono::steady_clock::now() > deadline)
      failure = "no answer from the servers within 30 s";
    Pump();
    login.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!failure.empty()) {
    network.DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
    return Failure(failure);
  }
  error = TestPacket::Send(*request, packet.get());
  if (!error.empty()) {
    log.Write("Send " + std::string(request->name) + " error:" + error);
    network.DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
    return Failure(error);
  }
  const auto linger = std::chrono::steady_clock::now() + kLinger;
  while (std::chrono::steady_clock::now() < linger) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  network.DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::Normal), "");
  KVL::Log::_Log = nullptr;
  KVL::Log::_LogWarning = nullptr;
  KVL::Log::_LogError = nullptr;
  KVL::Log::_LogImportant = nullptr;
  std::cout << "sent " << request->name << "; log: " << log.Path().string() << "\n";
  return 0;
}
