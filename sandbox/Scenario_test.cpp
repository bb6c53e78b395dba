#include "sandbox/Scenario.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kScenarios =
    std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/scenarios";

TEST(ScenarioTest, TheDefaultScenarioHasTwoWorldsAndAnswersTheLoginRoad) {
  const Scenario scenario = Scenario::Load(kScenarios / "default.json");
  EXPECT_EQ(scenario.ProtocolVersion(), 125);
  // Two worlds, so that the start road asks which one to enter.
  ASSERT_EQ(scenario.Worlds().size(), 2u);
  EXPECT_EQ(scenario.Worlds()[0]["port"], "$game.port");
  EXPECT_EQ(scenario.Worlds()[1]["port"], "$game.port");
  const Scenario::Request* login = scenario.FindRequest(SandboxRole::Login, "C2L_LoginV2");
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->answer.size(), 1u);
  EXPECT_EQ(login->answer[0].info->name, "L2C_LoginV2Ack");
  const Scenario::Request* game = scenario.FindRequest(SandboxRole::Game, "C2G_AccountLogin");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->answer[0].fields["nick_name"], "Aster");
  EXPECT_EQ(game->push.size(), 2u);
  EXPECT_EQ(scenario.FindRequest(SandboxRole::Game, "C2G_CardListGet"), nullptr);
  EXPECT_EQ(scenario.PatchFolder(), kScenarios / "patch");
  EXPECT_TRUE(scenario.HttpJson().contains("/status"));
}

TEST(ScenarioTest, TheDefaultScenarioAnswersTheHomePagesServerCheckWithOneAlert) {
  const Scenario scenario = Scenario::Load(kScenarios / "default.json");
  const Scenario::Request* check = scenario.FindRequest(SandboxRole::Game, "C2G_CheckUpdateData");
  ASSERT_NE(check, nullptr);
  ASSERT_EQ(check->answer.size(), 1u);
  EXPECT_EQ(check->answer[0].info->name, "G2C_CheckUpdateDataAck");
  EXPECT_EQ(check->answer[0].fields["notice_alert_list"].size(), 1u);
}

TEST(ScenarioTest, RefusesAFileWithThePlaceAndReasonOfItsFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{", "not JSON"},
      {"[]", "scenario: expected an object"},
      {R"({"lobby": {}})", "scenario: unknown key \"lobby\""},
      {R"({"protocol_version": 40000})", "scenario.protocol_version: expected a version"},
      {R"({"worlds": [{"port": "x"}]})", "scenario.worlds[0].port: expected an integer"},
      {R"({"login": {"requests": {"C2G_AccountLogin": {}}}})",
       "scenario.login.requests.C2G_AccountLogin: \"C2G_AccountLogin\" is not a request of this"},
      {R"({"game": {"requests": {"C2G_AccountLogin": {"answer": [{"message": "L2C_TestAck"}]}}}})",
       "scenario.game.requests.C2G_AccountLogin.answer[0]: \"L2C_TestAck\" is not a message it"},
      {R"({"game": {"requests": {"C2G_AccountLogin": {"reply": []}}}})",
       "scenario.game.requests.C2G_AccountLogin: unknown key \"reply\""},
      {R"({"login": {"after_verify": [{"message": "L2C_TestAck", "fields": {"ack": 1}}]}})",
       "scenario.login.after_verify[0].L2C_TestAck: no field \"ack\""},
      {R"({"login": {"after_verify": [{"message": "L2C_TestAck",
           "fields": {"ack_number": "$request.number"}}]}})",
       "scenario.login.after_verify[0].L2C_TestAck.ack_number: unknown placeholder"},
      {R"({"login": {"after_verify": [{"message": "L2C_TestAck",
           "fields": {"ack_number": "$shop.port"}}]}})",
       "scenario.login.after_verify[0].L2C_TestAck.ack_number: unknown placeholder \"$shop.port\""},
      {R"({"http": {"json": {"status": {}}}})", "scenario.http.json.status: expected a path"},
      {R"({"http": {"json": {"/patch/list": {}}}})", "scenario.http.json./patch/list: expected"},
      {R"({"http": {"json": {"/s": {"a": "${nope}"}}}})",
       "scenario.http.json./s: unknown placeholder \"$nope\""},
      {R"({"http": {"patch_folder": 3}})", "scenario.http.patch_folder: expected a string"},
  };
  for (const Case& c : cases) {
    try {
      Scenario::Parse(c.text, ".");
      ADD_FAILURE() << c.text << " was taken";
    } catch (const Scenario::Error& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.error)), c.error) << c.text;
    }
  }
}

TEST(ScenarioTest, RefusesDeepNestingBeforeWalkingIt) {
  const std::string deep = "{\"http\": {\"json\": {\"/a\": " + std::string(100000, '[') +
                           std::string(100000, ']') + "}}}";
  EXPECT_THROW(Scenario::Parse(deep, "."), Scenario::Error);
}

TEST(ScenarioTest, AnswersMayNameTheRequestsFields) {
  const Scenario scenario = Scenario::Parse(R"({"login": {"requests": {"C2L_Test": {"answer": [
      {"message": "L2C_TestAck", "fields": {"ack_number": "$request.number"}}]}}}})",
                                            ".");
  EXPECT_NE(scenario.FindRequest(SandboxRole::Login, "C2L_Test"), nullptr);
}

}  // namespace
