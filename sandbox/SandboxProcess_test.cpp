// qvr-sandbox as a process, the way scripts and developers run it: stopped by SIGTERM while a slow
// HTTP client is connected, started on a busy port, and recording to a full disk.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sandbox/SandboxTestKit_test.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// qvr-sandbox with the arguments.
struct SandboxProcess : sandboxtest::Process {
  explicit SandboxProcess(std::vector<std::string> arguments)
      : Process(QVR_SANDBOX_EXE, std::move(arguments)) {}

  // The ports of the line it prints once it listens ("login" -> 40001, ...); empty when it ended
  // or printed nothing within the wait.
  std::map<std::string, int> Ports(std::chrono::milliseconds wait = 10s) {
    std::map<std::string, int> ports;
    const std::optional<std::string> line = FirstLine(wait);
    if (!line) return ports;
    std::istringstream words(*line);
    std::string word;
    words >> word;
    if (word != "ports") return ports;
    while (words >> word) {
      const size_t equals = word.find('=');
      if (equals != std::string::npos)
        ports[word.substr(0, equals)] = std::stoi(word.substr(equals + 1));
    }
    return ports;
  }
};

int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

TEST(SandboxProcessTest, SigtermWithASlowHttpClientConnectedEndsItWithinTwoSeconds) {
  SandboxProcess sandbox({"--quiet"});
  const auto ports = sandbox.Ports();
  ASSERT_TRUE(ports.contains("http")) << sandbox.Stderr();
  const int slow = Connect(ports.at("http"));
  ::send(slow, "GET /patch/ HTTP/1.1\r\nHo", 24, MSG_NOSIGNAL);
  std::this_thread::sleep_for(200ms);
  const auto start = Clock::now();
  sandbox.Signal(SIGTERM);
  EXPECT_EQ(sandbox.Wait(5s), 0);
  EXPECT_LT(Clock::now() - start, 2s);
  ::close(slow);
}

// A loopback port held by a socket that allows sharing it (as a second sandbox's would), so that
// only a server that refuses to share finds it busy.
struct SharedPort {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port = 0;
  SharedPort() {
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(fd, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~SharedPort() { ::close(fd); }
};

TEST(SandboxProcessTest, ABusyPortEndsItWithAnErrorNamingThePort) {
  const SharedPort taken;
  const std::string port = std::to_string(taken.port);
  const struct {
    const char* option;
    std::string error;
  } cases[] = {
      {"--http-port", "cannot listen for HTTP on 127.0.0.1:" + port + ": Address already in use"},
      {"--login-port", "listen on 127.0.0.1:" + port},
  };
  for (const auto& c : cases) {
    SandboxProcess sandbox({c.option, port});
    EXPECT_EQ(sandbox.Wait(10s), 1) << c.option;
    EXPECT_NE(sandbox.Stderr().find(c.error), std::string::npos) << sandbox.Stderr();
    EXPECT_TRUE(sandbox.Ports(0ms).empty()) << c.option;
  }
}

TEST(SandboxProcessTest, ARecordThatCannotBeWrittenIsReportedOnceAndStopsItWhenAsked) {
  const struct {
    const char* policy;
    std::optional<int> statusAfterRecording;  // none: still running
  } cases[] = {{"continue", std::nullopt}, {"stop", 1}};
  for (const auto& c : cases) {
    SandboxProcess sandbox({"--record", "/dev/full", "--record-failure", c.policy});
    const auto ports = sandbox.Ports();
    ASSERT_TRUE(ports.contains("login")) << sandbox.Stderr();
    for (int i = 0; i < 3; ++i) ::close(Connect(ports.at("login")));  // each end is recorded
    EXPECT_EQ(sandbox.Wait(1500ms), c.statusAfterRecording) << c.policy;
    if (!c.statusAfterRecording) {
      sandbox.Signal(SIGTERM);
      EXPECT_EQ(sandbox.Wait(5s), 0);
    }
    const std::string& log = sandbox.Stderr();
    const std::string report = "record: cannot write /dev/full: No space left on device";
    EXPECT_NE(log.find(report), std::string::npos) << log;
    EXPECT_EQ(log.find(report), log.rfind(report)) << "reported more than once:\n" << log;
  }
}

}  // namespace
