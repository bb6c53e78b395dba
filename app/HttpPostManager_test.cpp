#include "app/HttpPostManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <limits>
#include <mutex>
#include <thread>

#include "base/GameShell.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "framework/core/WebRequest.h"

namespace {

using namespace std::chrono_literals;

struct CommentListReq {
  std::string board;
  int page = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CommentListReq, board, page)
struct CommentListAns {
  std::string echo;
  int count = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CommentListAns, echo, count)
struct GuildBoardReq {
  int guild = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GuildBoardReq, guild)

// The JSON services on loopback: /comments answers with what it got; /slow answers once released;
// /bad answers with no JSON; every other path is 404.
class JsonServer {
 public:
  JsonServer() {
    server_.Post("/comments", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        contentType_ = req.get_header_value("Content-Type");
        body_ = req.body;
        headerCount_ = req.headers.count("Content-Type");
      }
      res.set_content(R"({"echo": ")" +
                          nlohmann::json::parse(req.body).at("board").get<std::string>() +
                          R"(", "count": 3})",
                      "text/json");
    });
    server_.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
      while (!release_ && !stopping_) std::this_thread::sleep_for(1ms);
      res.set_content(R"({"echo": "late", "count": 1})", "text/json");
      answered_ = true;
    });
    server_.Post("/bad", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>", "text/html");
    });
    // An answer that never ends, and one of 50 MB.
    server_.Post("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/json", [this](size_t, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, ' ');
        return !stopping_ && sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Post("/huge", [](const httplib::Request&, httplib::Response& res) {
      std::string rows = R"({"echo": ")" + std::string(50 << 20, 'x') + R"(", "count": 1})";
      res.set_content(rows, "text/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~JsonServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::string contentType() {
    std::lock_guard lock(mutex_);
    return contentType_;
  }
  std::string body() {
    std::lock_guard lock(mutex_);
    return body_;
  }
  size_t headerCount() {
    std::lock_guard lock(mutex_);
    return headerCount_;
  }
  void Release() { release_ = true; }
  bool answered() const { return answered_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::string contentType_, body_;
  size_t headerCount_ = 0;
  std::atomic<bool> release_{false}, stopping_{false}, answered_{false};
  int port_ = 0;
};

class IndicatorShell : public GameShell {
 public:
  explicit IndicatorShell(std::vector<bool>& shown) : shown_(shown) {}
  void ShowIndicator(bool show) override { shown_.push_back(show); }

 private:
  std::vector<bool>& shown_;
};

struct Answer {
  std::optional<CommentListAns> answer;
  std::optional<std::string> error;
};

class HttpPostManagerTest : public ::testing::Test {
 protected:
  HttpPostManagerTest() : h_({.dt = 0.25f}) {
    GameShell::Install(std::make_unique<IndicatorShell>(indicator_));
    posts_ = &engine::GameObject::Create("HttpPostManager").AddComponent<HttpPostManager>();
    posts_->Init();
  }
  ~HttpPostManagerTest() override { GameShell::Reset(); }

  int Send(const std::string& path, float timeOut, std::vector<Answer>& answers,
           std::string board = "cards") {
    return posts_->Send<CommentListReq, CommentListAns>(
        server_.Url(path), timeOut, CommentListReq{board, 2}, [&answers](auto answer, auto error) {
          answers.push_back({std::move(answer), std::move(error)});
        });
  }
  // Frames with real time between them for the loopback traffic, until the condition holds.
  bool Until(const std::function<bool()>& condition, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      h_.Frames(1);
      std::this_thread::sleep_for(1ms);
    }
    return condition();
  }

  JsonServer server_;
  engine::testing::Harness h_;
  std::vector<bool> indicator_;
  HttpPostManager* posts_ = nullptr;
};

TEST_F(HttpPostManagerTest, ATextThatIsNoValidUtf8GoesOutWithReplacementCharacters) {
  std::vector<Answer> answers;
  EXPECT_EQ(Send("/comments", 1000.0f, answers, "ca\xFFrds"), 1);
  ASSERT_TRUE(Until([&] { return !answers.empty(); }));
  EXPECT_EQ(nlohmann::json::parse(server_.body()),
            nlohmann::json({{"board", "ca\xEF\xBF\xBDrds"}, {"page", 2}}));
}

TEST_F(HttpPostManagerTest, ARecordGoesOutAsJsonWithItsOneHeaderAndTheAnswerComesBackByName) {
  std::vector<Answer> answers;
  EXPECT_EQ(Send("/comments", 1000.0f, answers), 1);
  ASSERT_TRUE(Until([&] { return !answers.empty(); }));
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0].answer.has_value());
  EXPECT_EQ(answers[0].answer->echo, "cards");
  EXPECT_EQ(answers[0].answer->count, 3);
  EXPECT_FALSE(answers[0].error.has_value());
  EXPECT_EQ(server_.contentType(), "text/json");
  EXPECT_EQ(server_.headerCount(), 1u);
  EXPECT_EQ(nlohmann::json::parse(server_.body()),
            nlohmann::json({{"board", "cards"}, {"page", 2}}));
  EXPECT_TRUE(posts_->IsEmptySendingData());
  EXPECT_EQ(indicator_, (std::vector<bool>{true, false}));
}

TEST_F(HttpPostManagerTest, OneRequestOfATypeAtATimeAndTheIndicatorUntilTheLastEnds) {
  std::vector<Answer> slow, second, guild;
  EXPECT_EQ(Send("/slow", 1000.0f, slow), 1);
  EXPECT_EQ(Send("/comments", 1000.0f, second), -1);
  const int id = posts_->Send<GuildBoardReq, CommentListAns>(
      server_.Url("/comments-guild"), 1000.0f, GuildBoardReq{7}, [&](auto answer, auto error) {
        guild.push_back({std::move(answer), std::move(error)});
      });
  EXPECT_EQ(id, 2);
  ASSERT_TRUE(Until([&] { return !guild.empty(); }));
  // The first answer (a 404) leaves the indicator on while the slow request still runs.
  ASSERT_TRUE(guild[0].error.has_value());
  EXPECT_NE(guild[0].error->find("404"), std::string::npos) << *guild[0].error;
  EXPECT_EQ(indicator_, (std::vector<bool>{true, true}));
  server_.Release();
  ASSERT_TRUE(Until([&] { return !slow.empty(); }));
  EXPECT_EQ(slow[0].answer->echo, "late");
  EXPECT_EQ(indicator_, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(second.empty());
}

TEST_F(HttpPostManagerTest, ATimeOutRunsOnUnscaledTimeAndTheLateAnswerIsIgnored) {
  engine::Time::set_timeScale(0.0f);
  std::vector<Answer> answers;
  Send("/slow", 5.0f, answers);
  h_.Frames(20);  // exactly 5 s
  EXPECT_TRUE(answers.empty());
  h_.Frames(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].answer.has_value());
  EXPECT_EQ(answers[0].error, std::string("Request time is out"));
  EXPECT_EQ(indicator_, (std::vector<bool>{true, false}));
  server_.Release();
  ASSERT_TRUE(Until([&] { return server_.answered(); }));
  h_.Frames(10);
  EXPECT_EQ(answers.size(), 1u);
  engine::Time::set_timeScale(1.0f);
}

// The server's app configuration may say 0: every request would end at the next frame, unsent.
TEST_F(HttpPostManagerTest, ATimeOutBelowTheFloorWaitsTheFloor) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const float timeOut : {0.0f, -2.0f, 0.5f, nan}) {
    SCOPED_TRACE(timeOut);
    std::vector<Answer> answers;
    ASSERT_GT(Send("/slow", timeOut, answers), 0);
    h_.Frames(4);  // exactly the floor's second at 0.25 s a frame
    EXPECT_TRUE(answers.empty());
    h_.Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, std::string("Request time is out"));
  }
}

TEST_F(HttpPostManagerTest, AnAnswerThatIsNoJsonGivesTheParsersText) {
  std::vector<Answer> answers;
  Send("/bad", 1000.0f, answers);
  ASSERT_TRUE(Until([&] { return !answers.empty(); }));
  EXPECT_FALSE(answers[0].answer.has_value());
  ASSERT_TRUE(answers[0].error.has_value());
  EXPECT_NE(answers[0].error->find("parse error"), std::string::npos) << *answers[0].error;
}

// An answer past the size bound ends its request with the transfer's error as soon as it passes
// the bound, long before its time-out, and nothing of it is kept.
TEST_F(HttpPostManagerTest, AnAnswerPastTheSizeBoundEndsItsRequestWithAnError) {
  for (const char* path : {"/endless", "/huge"}) {
    SCOPED_TRACE(path);
    std::vector<Answer> answers;
    Send(path, 1000.0f, answers);
    ASSERT_TRUE(Until([&] { return !answers.empty(); }, 4000));
    EXPECT_FALSE(answers[0].answer.has_value());
    EXPECT_EQ(answers[0].error, "The response is longer than its limit of " +
                                    std::to_string(WebRequest::kJsonAnswerLimit) + " bytes");
    EXPECT_TRUE(posts_->IsEmptySendingData());
  }
}

TEST_F(HttpPostManagerTest, CancelAndAllCancelAnswerOnceAndInitForgetsSilently) {
  std::vector<Answer> first, second;
  const int id = Send("/slow", 1000.0f, first);
  posts_->Send<GuildBoardReq, CommentListAns>(server_.Url("/slow"), 1000.0f, GuildBoardReq{1},
                                              [&](auto a, auto e) {
                                                second.push_back({std::move(a), std::move(e)});
                                              });
  posts_->Cancel(id);
  posts_->Cancel(id);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].error, std::string("Request cancel"));
  posts_->AllCancel();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].error, std::string("Request cancel"));
  EXPECT_EQ(indicator_.back(), false);

  std::vector<Answer> forgotten;
  Send("/slow", 1000.0f, forgotten);
  posts_->Init();
  EXPECT_TRUE(posts_->IsEmptySendingData());
  EXPECT_EQ(Send("/comments", 1000.0f, forgotten), 1);
  server_.Release();
  ASSERT_TRUE(Until([&] { return forgotten.size() == 1; }));
  EXPECT_EQ(forgotten[0].answer->echo, "cards");
}

}  // namespace
