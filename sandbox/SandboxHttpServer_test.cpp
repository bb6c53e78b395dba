// The sandbox's HTTP server under abuse: slow clients, too many clients, large bodies, a busy
// port, and a stop while a slow client is connected.
#include "sandbox/SandboxHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A client that writes by hand: a request sent a byte at a time, or not at all.
class RawConnection {
 public:
  explicit RawConnection(uint16_t port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  void Send(std::string_view bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // What the server sent until it closed the connection; none when it is still open after wait.
  std::optional<std::string> ReadUntilClosed(std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    while (Clock::now() < deadline) {
      pollfd entry{fd_, POLLIN, 0};
      if (::poll(&entry, 1, 10) <= 0) continue;
      char buffer[1024];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return received_;
      received_.append(buffer, static_cast<size_t>(n));
    }
    return std::nullopt;
  }

 private:
  int fd_;
  std::string received_;
};

class SandboxHttpServerTest : public ::testing::Test {
 protected:
  std::unique_ptr<SandboxHttpServer> Start(SandboxHttpServer::Limits limits, uint16_t port = 0) {
    auto server = std::make_unique<SandboxHttpServer>(
        std::nullopt, std::map<std::string, Json>{{"/status", Json{{"ok", true}}}},
        [](std::string_view) -> Json { return nullptr; },
        [this](const std::string& line) {
          const std::lock_guard lock(mutex);
          log.push_back(line);
        },
        limits);
    server->Start(port);
    return server;
  }

  static int Get(uint16_t port, const char* path = "/status") {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(3, 0);
    const auto answer = client.Get(path);
    return answer ? answer->status : -1;
  }

  std::mutex mutex;
  std::vector<std::string> log;
};

// The JSON services of the client post their requests: a POST to a JSON path gets its answer.
TEST_F(SandboxHttpServerTest, AJsonPathAnswersAPostAsItAnswersAGet) {
  const auto server = Start({});
  httplib::Client client("127.0.0.1", server->Port());
  client.set_read_timeout(3, 0);
  const auto posted = client.Post("/status", R"({"contents": "hello"})", "text/json");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 200);
  EXPECT_EQ(Json::parse(posted->body), (Json{{"ok", true}}));
  const auto put = client.Put("/status", "{}", "text/json");
  ASSERT_TRUE(put);
  EXPECT_EQ(put->status, 404);
  EXPECT_EQ(Get(server->Port(), "/nothing"), 404);
}

TEST_F(SandboxHttpServerTest, SlowClientsAreCutAtTheDeadlineWhileOthersAreServed) {
  SandboxHttpServer::Limits limits;
  limits.requestDeadline = 2000ms;
  const auto server = Start(limits);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 20; ++i) slow.push_back(std::make_unique<RawConnection>(server->Port()));
  const std::string request =
      "GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: abcdefghijklmnopqrstuvwxyz\r\n\r\n";

  // A byte every 100 ms each: far quicker than the time-out of one receive, far slower than a
  // request should take.
  size_t sent = 0;
  const auto start = Clock::now();
  auto trickle = [&] {
    for (auto& c : slow) c->Send(request.substr(sent, 1));
    ++sent;
  };
  trickle();
  EXPECT_EQ(Get(server->Port()), 200);
  EXPECT_LT(Clock::now() - start, 1800ms);  // answered while the slow ones hold their connections

  while (Clock::now() - start < 3000ms && sent < request.size()) {
    std::this_thread::sleep_for(100ms);
    trickle();
  }
  for (auto& c : slow) {
    const auto answer = c->ReadUntilClosed(4000ms);
    ASSERT_TRUE(answer) << "a slow client kept its connection";
    EXPECT_EQ(answer->find("HTTP/1.1 200"), std::string::npos);
  }
  EXPECT_EQ(Get(server->Port()), 200);
}

TEST_F(SandboxHttpServerTest, ConnectionsPastTheLimitAreRefusedAtOnce) {
  SandboxHttpServer::Limits limits;
  limits.maxConnections = 4;
  limits.requestDeadline = 2000ms;
  const auto server = Start(limits);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawConnection>(server->Port()));
    held.back()->Send("GET /status HTTP/1.1\r\n");
  }
  std::this_thread::sleep_for(300ms);  // every worker holds one
  RawConnection extra(server->Port());
  const auto refused = extra.ReadUntilClosed(1500ms);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->rfind("HTTP/1.1 503", 0), 0u) << *refused;

  for (auto& c : held) EXPECT_TRUE(c->ReadUntilClosed(4000ms));  // cut at the deadline
  EXPECT_EQ(Get(server->Port()), 200);
}

TEST_F(SandboxHttpServerTest, BodiesPastThePayloadLimitAreRefused) {
  SandboxHttpServer::Limits limits;
  limits.maxPayload = 1000;
  const auto server = Start(limits);
  httplib::Client client("127.0.0.1", server->Port());
  const struct {
    size_t size;
    int status;
  } cases[] = {{500, 404}, {1000, 404}, {1001, 413}, {300000, 413}};
  for (const auto& c : cases) {
    const auto answer =
        client.Post("/upload", std::string(c.size, 'x'), "application/octet-stream");
    ASSERT_TRUE(answer) << c.size;
    EXPECT_EQ(answer->status, c.status) << c.size;
  }
}

TEST_F(SandboxHttpServerTest, APortInUseIsRefusedWithTheReason) {
  const auto first = Start({});
  try {
    Start({}, first->Port());
    FAIL() << "the busy port was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot listen for HTTP on 127.0.0.1:" + std::to_string(first->Port()) +
                  ": Address already in use");
  }
  EXPECT_EQ(Get(first->Port()), 200);
}

TEST_F(SandboxHttpServerTest, StopReturnsPromptlyWhileASlowClientIsConnected) {
  const auto server = Start({});
  RawConnection slow(server->Port());
  slow.Send("GET /status HTTP/1.1\r\nHost");
  RawConnection idle(server->Port());
  std::this_thread::sleep_for(100ms);
  const auto start = Clock::now();
  server->Stop();
  EXPECT_LT(Clock::now() - start, 2000ms);
  EXPECT_TRUE(slow.ReadUntilClosed(2000ms));
  EXPECT_TRUE(idle.ReadUntilClosed(2000ms));
}

}  // namespace

// A body past the limit is refused before it is read, on every path and for every method, and
// the connection ends: the body (here a request of its own) is never read as the next request.
TEST_F(SandboxHttpServerTest, ABodyPastTheLimitIsRefusedUnreadOnEveryPath) {
  SandboxHttpServer::Limits limits;
  limits.maxPayload = 1000;
  const auto server = Start(limits);
  const std::string smuggled = "GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const struct {
    const char* head;
    const char* status;
  } cases[] = {
      {"POST /status HTTP/1.1\r\nContent-Length: 400000000\r\n", "HTTP/1.1 413"},
      {"POST /nothing HTTP/1.1\r\nContent-Length: 400000000\r\n", "HTTP/1.1 413"},
      {"GET /status HTTP/1.1\r\nContent-Length: 1001\r\n", "HTTP/1.1 413"},
      {"PUT /status HTTP/1.1\r\nContent-Length: 5000\r\n", "HTTP/1.1 413"},
      {"POST /status HTTP/1.1\r\nContent-Length: 5000\r\nExpect: 100-continue\r\n", "HTTP/1.1 413"},
      {"POST /status HTTP/1.1\r\nContent-Length: 40x\r\n", "HTTP/1.1 400"},
      // Within the limit but on a GET, which reads no body: answered, then the connection ends.
      {"GET /status HTTP/1.1\r\nContent-Length: 41\r\n", "HTTP/1.1 200"},
  };
  for (const auto& c : cases) {
    RawConnection client(server->Port());
    const auto start = Clock::now();
    client.Send(std::string(c.head) + "Host: 127.0.0.1\r\n\r\n" + smuggled);
    const auto answer = client.ReadUntilClosed(3000ms);
    ASSERT_TRUE(answer) << c.head << "the connection stayed open";
    EXPECT_LT(Clock::now() - start, 2000ms) << c.head;
    EXPECT_EQ(answer->rfind(c.status, 0), 0u) << c.head << *answer;
    EXPECT_EQ(answer->find("HTTP/1.1", 1), std::string::npos)
        << c.head << "two answers: " << *answer;
  }
  // Headers without end are cut, not gathered.
  RawConnection endless(server->Port());
  endless.Send("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + std::string(70000, 'a'));
  const auto cut = endless.ReadUntilClosed(3000ms);
  ASSERT_TRUE(cut) << "the connection stayed open";
  EXPECT_EQ(cut->rfind("HTTP/1.1 431", 0), 0u) << *cut;

  // A chunked body runs into the limit as it comes.
  RawConnection chunked(server->Port());
  std::string body =
      "POST /status HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (int i = 0; i < 12; ++i) body += "64\r\n" + std::string(100, 'x') + "\r\n";
  chunked.Send(body + "0\r\n\r\n");
  const auto answer = chunked.ReadUntilClosed(3000ms);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->rfind("HTTP/1.1 413", 0), 0u) << *answer;
  EXPECT_EQ(Get(server->Port()), 200);
}

// A client that sends its whole large body before it reads still reads the refusal.
TEST_F(SandboxHttpServerTest, AClientThatSendsTheWholeBodyReadsTheRefusal) {
  SandboxHttpServer::Limits limits;
  limits.maxPayload = 1000;
  const auto server = Start(limits);
  httplib::Client client("127.0.0.1", server->Port());
  client.set_read_timeout(3, 0);
  const auto answer = client.Post("/status", std::string(300000, 'x'), "text/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 413);
}
