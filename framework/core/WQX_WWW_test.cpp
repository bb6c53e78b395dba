// Web requests against a real HTTP server on loopback in this process, and file URLs.
#include "framework/core/WQX_WWW.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WQ_Util.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"

namespace {

using KVL::testing::TempFolder;

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// What the server saw of the last request.
struct Received {
  std::string method;
  std::string body;
  httplib::Headers headers;
};

class TestServer {
 public:
  TestServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    server_.Get("/missing",
                [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("<html>oops</html>", "text/html");
    });
    // 10 pieces of 1,000 bytes, 30 ms apart.
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(
          10000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(30ms);
            const std::string piece(1000, static_cast<char>('a' + offset / 1000));
            return sink.write(piece.data(), piece.size());
          });
    });
    // 100 of 1,000 bytes, then nothing until the server stops.
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0)
                                   return sink.write(std::string(100, 's').data(), 100);
                                 while (!stopping_) std::this_thread::sleep_for(10ms);
                                 return false;
                               });
    });
    // One byte every 20 ms for as long as the server runs: fast enough for any low-speed limit.
    server_.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [this](size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(20ms);
                                         return !stopping_ && sink.write("d", 1);
                                       });
    });
    // Accepts the request and answers nothing until the server stops.
    const auto silent = [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping_) std::this_thread::sleep_for(10ms);
      res.status = 503;
    };
    server_.Get("/silent", silent);
    server_.Post("/silent", silent);
    // 500 of 1,000 bytes, then the connection closes.
    server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0)
                                   return sink.write(std::string(500, 'c').data(), 500);
                                 return false;
                               });
    });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "file:///etc/hostname");
    });
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      received_ = {req.method, req.body, req.headers};
      res.set_content(req.body, "application/octet-stream");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~TestServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  Received received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  Received received_;
  int port_ = 0;
};

// Every callback, in order.
struct Report {
  float progress;
  bool hasRequest;
  std::string error;
  std::string body;  // read from the request during the call
};

struct Owner : engine::Behaviour {};

// A loopback port that was free a moment ago and on which nobody listens.
int UnusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

class WQX_WWWTest : public ::testing::Test {
 protected:
  ~WQX_WWWTest() override { WebRequest::settings() = WebRequest::Settings{}; }

  std::shared_ptr<WQX_WWW> Make(const std::string& url,
                                std::function<void(const WebRequest&)> onSuccess = nullptr) {
    return std::make_shared<WQX_WWW>(
        7, url,
        [this, onSuccess](int id, float progress, const WebRequest* www, const std::string& error) {
          EXPECT_EQ(id, 7);
          reports.push_back(
              {progress, www != nullptr, error, www != nullptr ? www->text() : std::string()});
          if (www != nullptr && onSuccess) onSuccess(*www);
        });
  }
  // Frames, with a little real time each for the server, until the task ends (at most 10 s).
  void Run(engine::TaskHandle task) {
    ASSERT_TRUE(KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return !task.running(); },
                                        "the request's end", 10s, 1ms));
    h.Frames(3);  // nothing may follow the final report
  }
  void Load(const std::shared_ptr<WQX_WWW>& request) { Run(owner.StartTask(request->Load())); }
  // The final report: the last one, with a request or an error; every one before it is progress.
  const Report& Final() {
    EXPECT_FALSE(reports.empty());
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
      EXPECT_FALSE(reports[i].hasRequest) << i;
      EXPECT_EQ(reports[i].error, "") << i;
    }
    EXPECT_EQ(reports.back().progress, 1.0f);
    return reports.back();
  }

  TestServer server;
  TempFolder folder;
  engine::testing::Harness h;
  Owner& owner = engine::GameObject::Create("Owner").AddComponent<Owner>();
  std::vector<Report> reports;
};

TEST_F(WQX_WWWTest, AGetReportsProgressThenOneSuccessWithTheBody) {
  Load(Make(server.Url("/hello")));
  const Report& last = Final();
  EXPECT_TRUE(last.hasRequest);
  EXPECT_EQ(last.error, "");
  EXPECT_EQ(last.body, "hello world");
  EXPECT_GE(reports.size(), 2u);  // at least one progress report before it
}

// A body limit stops a longer body at the limit, whether it is kept or streamed; a body of the
// limit's size, and an error page longer than it, are what they were without one.
TEST_F(WQX_WWWTest, ABodyLongerThanItsLimitFailsAtTheLimit) {
  struct Case {
    std::string path;
    int64_t limit;
    std::string error;  // "" for success
  };
  const Case cases[] = {
      {"/hello", 11, ""},
      {"/hello", 10, "The response is longer than its limit of 10 bytes"},
      {"/slow", 2500, "The response is longer than its limit of 2500 bytes"},
      {"/error", 3, "500 Internal Server Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.limit));
    reports.clear();
    std::shared_ptr<WQX_WWW> request = Make(server.Url(c.path));
    request->SetBodyLimit(c.limit);
    Load(request);
    EXPECT_EQ(Final().error, c.error);

    int64_t streamed = 0;
    std::unique_ptr<WebRequest> stream = WebRequest::GetStreamed(
        server.Url(c.path),
        [&](std::span<const uint8_t> piece) {
          streamed += static_cast<int64_t>(piece.size());
          return true;
        },
        512, c.limit);
    ASSERT_TRUE(KVL::testing::PollUntil([&] { stream->Poll(); }, [&] { return stream->isDone(); },
                                        "the stream's end", 10s, 1ms));
    EXPECT_EQ(stream->error(), c.error);
    EXPECT_LE(streamed, c.limit) << "no byte past the limit reaches the sink";
  }
}

TEST(WebRequestTest, OnlyHttpAndHttpsAreWebAddresses) {
  for (const char* url : {"http://a/b", "https://a", "HTTPS://a/b", "HttP://x"})
    EXPECT_TRUE(WebRequest::IsHttpURL(url)) << url;
  for (const char* url :
       {"file:///etc/passwd", "file:/etc", "ftp://a", "a/b", "", "//a/b", "httpx://a", "http:/a"}) {
    EXPECT_FALSE(WebRequest::IsHttpURL(url)) << url;
  }
}

TEST_F(WQX_WWWTest, FailuresEndWithOneErrorReportAndNoRequest) {
  // The client averages its speed over a few seconds: with a limit well above what the stalled
  // server sent, the stall shows after one second.
  WebRequest::settings().lowSpeedLimitBytesPerSecond = 1000;
  WebRequest::settings().lowSpeedTimeSeconds = 1;
  const int deadPort = UnusedPort();
  struct Case {
    std::string url;
    std::string error;  // the whole text, or a part of it when it starts with "~"
  };
  const Case cases[] = {
      {server.Url("/missing"), "404 Not Found"},
      {server.Url("/error"), "500 Internal Server Error"},
      {server.Url("/cut"), "~transfer closed"},
      {server.Url("/stall"), "~too slow"},
      {server.Url("/to-file"), "~file"},  // a server cannot send the client to a local file
      {"http://127.0.0.1:" + std::to_string(deadPort) + "/", "~connect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    reports.clear();
    Load(Make(c.url));
    const Report& last = Final();
    EXPECT_FALSE(last.hasRequest);
    if (c.error.starts_with("~")) {
      EXPECT_NE(last.error.find(c.error.substr(1)), std::string::npos) << last.error;
    } else {
      EXPECT_EQ(last.error, c.error);
    }
  }
}

// A total time-out ends a request that the connect and low-speed limits would let run forever,
// whatever its method; a transfer that ends within it is not touched.
TEST_F(WQX_WWWTest, ATotalTimeOutEndsARequestThatNeverFinishes) {
  struct Case {
    std::string path;
    bool post;
    long timeoutMs;
    std::string error;  // a part of the error text; "" for success
  };
  const Case cases[] = {
      {"/drip", false, 300, "timed out"},
      {"/silent", false, 300, "timed out"},
      {"/silent", true, 300, "timed out"},
      {"/slow", false, 8000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.post ? " POST" : " GET"));
    reports.clear();
    std::shared_ptr<WQX_WWW> request = Make(server.Url(c.path));
    if (c.post) request->SetPost({{"a", "1"}});
    request->SetTimeout(c.timeoutMs);
    Load(request);
    const Report& last = Final();
    if (c.error.empty()) {
      EXPECT_TRUE(last.hasRequest) << last.error;
      EXPECT_EQ(last.body.size(), 10000u);
    } else {
      EXPECT_FALSE(last.hasRequest);
      EXPECT_NE(last.error.find(c.error), std::string::npos) << last.error;
    }
  }
}

TEST_F(WQX_WWWTest, ASlowServerSucceedsWithRisingProgress) {
  WebRequest::settings().lowSpeedTimeSeconds = 1;
  Load(Make(server.Url("/slow")));
  const Report& last = Final();
  ASSERT_TRUE(last.hasRequest);
  EXPECT_EQ(last.body.size(), 10000u);
  EXPECT_EQ(last.body.substr(9000, 3), "jjj");
  std::vector<float> between;
  for (size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GE(reports[i].progress, reports[i - 1].progress);
    if (reports[i].progress > 0.0f && reports[i].progress < 1.0f)
      between.push_back(reports[i].progress);
  }
  EXPECT_GE(between.size(), 3u);
}

TEST_F(WQX_WWWTest, AFormPostSendsItsFieldsEncoded) {
  auto request = Make(server.Url("/echo"));
  request->SetPost(std::map<std::string, std::string>{{"name", "a b&c"}, {"id", "42"}});
  Load(request);
  EXPECT_TRUE(Final().hasRequest);
  const Received got = server.received();
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.body, "id=42&name=a%20b%26c");
  EXPECT_EQ(got.headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
}

TEST_F(WQX_WWWTest, ARawPostCarriesExactlyTheGivenHeadersAndBody) {
  const std::string json = "{\"cmd\":\"login\",\"name\":\"\xED\x95\x9C\"}";
  auto request = Make(server.Url("/echo"));
  request->SetPost(Bytes(json.begin(), json.end()),
                   {{"Content-Type", "text/json"}, {"X-Session", "abc"}});
  Load(request);
  EXPECT_EQ(Final().body, json);
  const Received got = server.received();
  EXPECT_EQ(got.body, json);
  std::map<std::string, std::string> headers;
  for (const auto& [name, value] : got.headers) {
    if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
        name != "LOCAL_PORT") {
      headers[name] = value;
    }
  }
  EXPECT_EQ(headers,
            (std::map<std::string, std::string>{{"Content-Length", std::to_string(json.size())},
                                                {"Content-Type", "text/json"},
                                                {"Host", "127.0.0.1:" + server.Url("").substr(17)},
                                                {"X-Session", "abc"}}));
}

TEST_F(WQX_WWWTest, ACancelledRequestReportsNothingMore) {
  auto before = Make(server.Url("/hello"));
  before->Cancel();
  engine::TaskHandle first = owner.StartTask(before->Load());
  Run(first);
  EXPECT_TRUE(reports.empty());

  auto between = Make(server.Url("/slow"));
  engine::TaskHandle second = owner.StartTask(between->Load());
  h.Frames(1);
  ASSERT_EQ(reports.size(), 1u);
  between->Cancel();
  Run(second);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(WQX_WWWTest, TheBodyIsInItsFileWhenSuccessIsReported) {
  const std::string plain = folder / "cache/plain.bin";
  const std::string ciphered = folder / "cache/ciphered.bin";
  std::vector<Bytes> seen;
  auto a = Make(server.Url("/hello"),
                [&](const WebRequest&) { seen.push_back(TempFolder::Read(plain)); });
  a->WriteToFile(plain, false);
  Load(a);
  auto b = Make(server.Url("/hello"),
                [&](const WebRequest&) { seen.push_back(TempFolder::Read(ciphered)); });
  b->WriteToFileEncrypt(ciphered, "abcdefgh", false);
  Load(b);
  const std::string body = "hello world";
  Bytes expectedCipher;
  ASSERT_TRUE(
      WQX_Bytes::BytesDESEncrypt(Bytes(body.begin(), body.end()), "abcdefgh", expectedCipher));
  EXPECT_EQ(seen, (std::vector<Bytes>{Bytes(body.begin(), body.end()), expectedCipher}));

  const std::string background = folder / "cache/background.bin";
  reports.clear();
  auto c = Make(server.Url("/hello"));
  c->WriteToFileEncrypt(background, "abcdefgh", true);
  Load(c);
  EXPECT_TRUE(Final().hasRequest);
  WQX_File::FileWriteThread::Instance().WaitIdle();
  EXPECT_EQ(TempFolder::Read(background), expectedCipher);
}

TEST_F(WQX_WWWTest, AFailedWriteIsReportedAsAFailure) {
  TempFolder::WriteText(folder / "blocker", "a file where a folder should be");
  auto request = Make(server.Url("/hello"));
  request->WriteToFile(folder / "blocker/body.bin", false);
  Load(request);
  const Report& last = Final();
  EXPECT_FALSE(last.hasRequest);
  EXPECT_FALSE(last.error.empty());

  reports.clear();
  auto badKey = Make(server.Url("/hello"));
  badKey->WriteToFileEncrypt(folder / "body.bin", "short", false);
  Load(badKey);
  EXPECT_EQ(Final().error, "Invalid input or key!");
  EXPECT_FALSE(std::filesystem::exists(folder / "body.bin"));
}

TEST_F(WQX_WWWTest, FileUrlsReadLocalFilesThroughTheSameRequest) {
  TempFolder::WriteText(folder / "local.txt", "from disk");
  Load(std::make_shared<WQX_WWW>(
      7, "file://" + (folder / "local.txt"), 3,
      [&](int, float progress, const WebRequest* www, const std::string& error) {
        reports.push_back({progress, www != nullptr, error, www ? www->text() : ""});
      }));
  EXPECT_EQ(Final().body, "from disk");
  reports.clear();
  Load(Make("file://" + (folder / "absent.txt")));
  EXPECT_FALSE(Final().error.empty());
}

TEST_F(WQX_WWWTest, TheTaskHostStartsRequests) {
  engine::GameObject::Create("WQ_Util").AddComponent<WQ_Util>();
  std::vector<std::string> bodies;
  auto request = WQ_Util::LoadFromWWW(
      5, server.Url("/hello"), [&](int id, float, const WebRequest* www, const std::string&) {
        if (www != nullptr) bodies.push_back(std::to_string(id) + www->text());
      });
  request->SetParams({1, "tag"});
  KVL::testing::PollUntil([&] { h.Frames(1); }, [&] { return !bodies.empty(); }, "the answer", 10s,
                          1ms);
  EXPECT_EQ(bodies, (std::vector<std::string>{"5hello world"}));
  EXPECT_EQ(*request->Params()->at(1).As<std::string>(), "tag");
}

}  // namespace
