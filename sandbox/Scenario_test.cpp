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

// A new account beside the returning one, and one start answer per stage of dungeon 1.
TEST(ScenarioTest, TheDefaultScenarioAnswersANewAccountAndEachStageOfDungeonOne) {
  const Scenario scenario = Scenario::Load(kScenarios / "default.json");
  const Scenario::Request* login = scenario.FindRequest(SandboxRole::Game, "C2G_AccountLogin");
  ASSERT_NE(login, nullptr);
  struct Account {
    const char* platformId;
    const char* nickname;
    bool isNew;
  };
  for (const Account& a : {Account{"newcomer", "Wren", true}, Account{"guest-device-1", "Aster", false}}) {
    const Scenario::Reply& reply = login->For(Json{{"platform_id", a.platformId}});
    ASSERT_EQ(reply.answer.size(), 1u) << a.platformId;
    EXPECT_EQ(reply.answer[0].fields["nick_name"], a.nickname);
    // A new account also has the terms to agree to.
    EXPECT_EQ(reply.answer[0].fields.value("has_flags", "") == "NeedAgree|IsNew", a.isNew) << a.platformId;
    ASSERT_EQ(reply.push.size(), 2u) << a.platformId;  // the second login and the post-login notification
    EXPECT_EQ(reply.push[1].info->name, "G2C_AccountLoginPostNotify");
  }
  const Scenario::Request* start = scenario.FindRequest(SandboxRole::Game, "C2G_WorldDungeonStageStart");
  ASSERT_NE(start, nullptr);
  for (int stage = 1; stage <= 3; ++stage) {
    const Scenario::Reply& reply = start->For(Json{{"dungeon_idn", 1}, {"stage_idx", stage}});
    ASSERT_EQ(reply.answer.size(), 1u) << stage;
    EXPECT_EQ(reply.answer[0].fields["stage_idx"], stage);
    EXPECT_EQ(reply.answer[0].fields["ack_data"]["step_max"], stage) << stage;  // stage n has n steps
  }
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
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"answer": []}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0]: no \"when\""},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"when": {"stage": 2}}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0].when: no field \"stage\""},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"when": {"stage_idx": "2"}}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0].when.stage_idx: expected"},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"when": {"stage_idx": 2},
           "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {"stage": 2}}]}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0].answer[0].G2C_WorldDungeonStageStartAck: no field"},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"when": {"stage_idx": 2}, "then": []}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0]: unknown key \"then\""},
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

// A request's answer is the first case whose named fields all have their values; without one the
// request's own answer.
TEST(ScenarioTest, ChoosesTheAnswerByTheRequestsFields) {
  const Scenario scenario = Scenario::Parse(R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {
      "cases": [
        {"when": {"stage_idx": 2}, "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {"stage_idx": 2}}]},
        {"when": {"stage_idx": 3, "difficulty": 1},
         "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {"stage_idx": 33}}]},
        {"when": {"stage_idx": 3, "support_select.supporter_idx": 100031},
         "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {"stage_idx": 31}}],
         "push": [{"message": "G2C_WorldDungeonStageStartAck"}]},
        {"when": {"stage_idx": 2}, "answer": []}
      ],
      "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {"stage_idx": 1}}]}}}})",
                                            ".");
  const Scenario::Request* start = scenario.FindRequest(SandboxRole::Game, "C2G_WorldDungeonStageStart");
  ASSERT_NE(start, nullptr);
  struct Case {
    const char* request;
    int answered;  // the answer's stage_idx
    size_t pushes;
  };
  const Case cases[] = {
      {R"({"stage_idx": 1, "difficulty": "Normal", "support_select": null})", 1, 0},
      {R"({"stage_idx": 2, "difficulty": "Normal", "support_select": null})", 2, 0},  // the first of two
      {R"({"stage_idx": 3, "difficulty": "Hard", "support_select": null})", 33, 0},  // 1 is recorded as "Hard"
      {R"({"stage_idx": 3, "difficulty": "Normal", "support_select": {"supporter_idx": 100031}})", 31, 1},
      {R"({"stage_idx": 3, "difficulty": "Normal", "support_select": {"supporter_idx": 100032}})", 1, 0},
      {R"({"stage_idx": 3, "difficulty": "Normal", "support_select": null})", 1, 0},  // a path through null
      {R"({"difficulty": "Hard"})", 1, 0},
  };
  for (const Case& c : cases) {
    const Scenario::Reply& reply = start->For(Json::parse(c.request));
    ASSERT_EQ(reply.answer.size(), 1u) << c.request;
    EXPECT_EQ(reply.answer[0].fields["stage_idx"], c.answered) << c.request;
    EXPECT_EQ(reply.push.size(), c.pushes) << c.request;
  }
}

}  // namespace
