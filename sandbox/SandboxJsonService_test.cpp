// The stateful JSON services of the HTTP server over a real socket: state across requests and
// runs, and the refusals around a service.
#include "sandbox/SandboxJsonService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "sandbox/Sandbox.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

// "board" leaves out the key's field and refusal, so it relies on the defaults: public_key, and
// 403 for a wrong key. "strict" sets both itself, and its limit of two records lets a test fill it
// with few requests.
const char* kScenario = R"({"http": {"services": {"board": {
  "kind": "records",
  "paths": {"/board/add": "add", "/board/list": "list", "/board/remove": "remove"},
  "key": {"value": "k1"},
  "max_body": 2000,
  "config": {"id_field": "CommentIdx"}},
 "strict": {
  "kind": "records",
  "paths": {"/strict/add": "add"},
  "key": {"field": "app", "value": "k2", "refusal": {"ErrorCode": 50001, "ErrorMsg": "InvalidApp"}},
  "config": {"max_records": 2}}}}})";

// Each test gets a fixture of its own, and with it a new sandbox whose services start without
// records.
class SandboxJsonServiceTest : public ::testing::Test {
 protected:
  SandboxJsonServiceTest()
      : sandbox(Scenario::Parse(kScenario, "."),
                sandboxtest::Options(sandboxtest::NetworkConfig(false), &log)),
        http("127.0.0.1", sandbox.HttpPort()) {
    http.set_read_timeout(3, 0);
  }

  // The status and the answer's JSON (null when it is none).
  std::pair<int, Json> Post(const char* path, const std::string& body) {
    // A failed exchange gives status -1, which no expected status equals. With exceptions off, a
    // body that is not JSON gives a discarded value instead of a throw, and that fails a later
    // is_object check.
    const auto answer = http.Post(path, body, "text/json");
    if (!answer) return {-1, nullptr};
    return {answer->status, Json::parse(answer->body, nullptr, false)};
  }

  // The order of these members matters: the sandbox is given the log's address, and the client
  // needs the port of a sandbox already built. They are destroyed in reverse, so the log outlives
  // the sandbox.
  std::vector<std::string> log;
  Sandbox sandbox;
  httplib::Client http;
};

TEST_F(SandboxJsonServiceTest, KeepsItsRecordsAcrossRequestsForTheRun) {
  EXPECT_EQ(Post("/board/add", R"({"public_key": "k1", "card_idn": 5, "Comment": "fine"})"),
            (std::pair<int, Json>{200, {{"ErrorCode", 0}, {"ErrorMsg", ""}, {"CommentIdx", 1}}}));
  EXPECT_EQ(Post("/board/add", R"({"public_key": "k1", "card_idn": 6, "Comment": "odd"})")
                .second["CommentIdx"],
            2);
  EXPECT_EQ(Post("/board/add", R"({"public_key": "k1", "card_idn": 5, "Comment": "good"})")
                .second["CommentIdx"],
            3);

  // The three records carry card_idn 5, 6 and 5, so the filter must give the first and the third,
  // in the order they were added.
  const auto listed = Post("/board/list", R"({"public_key": "k1", "card_idn": 5})");
  ASSERT_EQ(listed.first, 200);
  ASSERT_EQ(listed.second["records"].size(), 2u);
  EXPECT_EQ(listed.second["records"][0],
            (Json{{"card_idn", 5}, {"Comment", "fine"}, {"CommentIdx", 1}}))
      << "the key is not kept";
  EXPECT_EQ(listed.second["records"][1]["Comment"], "good");

  // The same removal twice: the first takes record 1, and the second finds nothing under that id
  // and gets 404.
  EXPECT_EQ(Post("/board/remove", R"({"public_key": "k1", "CommentIdx": 1})").first, 200);
  EXPECT_EQ(Post("/board/remove", R"({"public_key": "k1", "CommentIdx": 1})"),
            (std::pair<int, Json>{404, {{"ErrorCode", 404}, {"ErrorMsg", "no record 1"}}}));
  // Once the key field is taken out the request is empty and so matches everything left, which is
  // records 2 and 3.
  EXPECT_EQ(Post("/board/list", R"({"public_key": "k1"})").second["records"].size(), 2u);

  // A new run starts empty.
  std::vector<std::string> otherLog;
  // Runs beside the first sandbox, which still holds two records, so an empty list here shows that
  // the two share no state.
  Sandbox other(Scenario::Parse(kScenario, "."),
                sandboxtest::Options(sandboxtest::NetworkConfig(false), &otherLog));
  httplib::Client second("127.0.0.1", other.HttpPort());
  const auto fresh = second.Post("/board/list", R"({"public_key": "k1"})", "text/json");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(Json::parse(fresh->body)["records"], Json::array());
}

TEST_F(SandboxJsonServiceTest, RefusesWhatTheServiceCannotTake) {
  // The rows follow a request inwards: JSON form, key, body size, then the operation's own
  // refusal. The long body carries the right key and still gets 413, because 2000 letters plus the
  // JSON around them exceed max_body.
  const struct {
    const char* path;
    std::string body;
    int status;
    const char* errorStarts;
  } cases[] = {
      {"/board/add", R"({"public_key": "k1", "Comment": )", 400, "malformed JSON: "},
      {"/board/add", R"([{"public_key": "k1"}])", 400, "malformed JSON: expected an object"},
      {"/board/add", R"({"Comment": "no key"})", 403, "the key \"public_key\" is missing or wrong"},
      {"/board/add", R"({"public_key": "k2"})", 403, "the key \"public_key\" is missing or wrong"},
      {"/board/add", R"({"public_key": 1})", 403, "the key"},
      {"/board/add", R"({"public_key": "k1", "Comment": ")" + std::string(2000, 'x') + "\"}", 413,
       "the body is longer than 2000 bytes"},
      {"/board/remove", R"({"public_key": "k1"})", 400, "no \"CommentIdx\" to remove"},
      // A refusal of the scenario's own answers a wrong key as the real service would.
      {"/strict/add", R"({"app": "k1"})", 200, "InvalidApp"},
  };
  for (const auto& c : cases) {
    const auto [status, body] = Post(c.path, c.body);
    EXPECT_EQ(status, c.status) << c.body;
    ASSERT_TRUE(body.is_object()) << c.body;
    // Compares only the start of the text, so that a row can leave out details such as the
    // parser's own message.
    EXPECT_EQ(body.value("ErrorMsg", "").rfind(c.errorStarts, 0), 0u) << body.dump();
    // Holds for the refusal answered with 200 as well: there the code, 50001, is what tells the
    // client it failed.
    EXPECT_NE(body.value("ErrorCode", 0), 0) << c.body;
  }
  const auto get = http.Get("/board/list");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 405);

  // The wrong-key request above must not have taken a place: two records still fit, and the third
  // meets the limit.
  EXPECT_EQ(Post("/strict/add", R"({"app": "k2"})").first, 200);
  EXPECT_EQ(Post("/strict/add", R"({"app": "k2"})").first, 200);
  EXPECT_EQ(Post("/strict/add", R"({"app": "k2"})").first, 409) << "past its most records";
  EXPECT_EQ(Post("/board/list", R"({"public_key": "k1"})").second["records"], Json::array())
      << "nothing refused was kept";
}

}  // namespace
