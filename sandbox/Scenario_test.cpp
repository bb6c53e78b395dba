/*
 * Checks how a scenario is read and which reply it gives a request, using the sandbox's own JSON
 * files and texts written inline. Texts go straight to Scenario::Parse; files go through
 * Scenario::Load, which hands Parse the file's content and folder and puts the file's name before
 * an error. Replies are then reached through FindRequest, For and Choose, which give pointers and
 * references into the Scenario, so a test must keep that object alive while it looks at them. The
 * refusal tests run tables that pair a faulty text with the start of the message it must give.
 */
#include "sandbox/Scenario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

namespace {

// The files are found from the source directory given at build time, so the tests read the very
// files kept beside the sandbox's sources; moving that folder or renaming a scenario breaks them
// at run time, not when compiling.
const std::filesystem::path kScenarios =
    std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/scenarios";

// The values here mirror default.json: a change to its worlds, nickname, pushes or patch pace has
// to be made in both places.
TEST(ScenarioTest, TheDefaultScenarioHasTwoWorldsAndAnswersTheLoginRoad) {
  const Scenario scenario = Scenario::Load(kScenarios / "default.json");
  EXPECT_EQ(scenario.ProtocolVersion(), 125);
  // Two worlds, so that the start road asks which one to enter.
  ASSERT_EQ(scenario.Worlds().size(), 2u);
  // Worlds() keeps placeholders as they were written, so the port is still text here. It becomes a
  // number when the answer is made, once the game server's port is known.
  EXPECT_EQ(scenario.Worlds()[0]["port"], "$game.port");
  EXPECT_EQ(scenario.Worlds()[1]["port"], "$game.port");
  // FindRequest gives null for a class the scenario does not name, so the pointer is asserted
  // before it is followed; an EXPECT would go on and dereference null.
  const Scenario::Request* login = scenario.FindRequest(SandboxRole::Login, "C2L_LoginV2");
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(login->answer.size(), 1u);
  EXPECT_EQ(login->answer[0].info->name, "L2C_LoginV2Ack");
  const Scenario::Request* game = scenario.FindRequest(SandboxRole::Game, "C2G_AccountLogin");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->answer[0].fields["nick_name"], "Aster");
  EXPECT_EQ(game->push.size(), 2u);
  // A request the file leaves out is no error: it is found as null, which stands for "no answer".
  EXPECT_EQ(scenario.FindRequest(SandboxRole::Game, "C2G_CardListGet"), nullptr);
  // The file's "patch_folder" is relative to the file. Load passes the file's parent folder to
  // Parse, so the result starts with kScenarios and does not depend on the working directory.
  EXPECT_EQ(scenario.PatchFolder(), kScenarios / "patch");
  EXPECT_TRUE(scenario.HttpJson().contains("/status"));
  // The first generation's entries come slowly, its waiting images at once.
  ASSERT_TRUE(scenario.PatchPaced().has_value());
  // The paced folder is kept relative to the patch folder, as the file gives it, unlike
  // PatchFolder() itself, which is already joined with the scenario's folder.
  EXPECT_EQ(scenario.PatchPaced()->under, "gen1/data");
  EXPECT_EQ(scenario.PatchPaced()->delayMs, 1000);
}

TEST(ScenarioTest, TheDefaultScenarioAnswersTheHomePagesServerCheckWithOneAlert) {
  const Scenario scenario = Scenario::Load(kScenarios / "default.json");
  const Scenario::Request* check = scenario.FindRequest(SandboxRole::Game, "C2G_CheckUpdateData");
  ASSERT_NE(check, nullptr);
  ASSERT_EQ(check->answer.size(), 1u);
  EXPECT_EQ(check->answer[0].info->name, "G2C_CheckUpdateDataAck");
  // The list must hold exactly one alert: a second one added to the file fails here as surely as
  // an empty list.
  EXPECT_EQ(check->answer[0].fields["notice_alert_list"].size(), 1u);
}

// A new account beside the returning one, and one start answer per stage of dungeon 1.
TEST(ScenarioTest, TheDefaultScenarioAnswersANewAccountAndEachStageOfDungeonOne) {
  // The same request is looked at through its own answer in the first test; here For is used, so
  // that the cases are tried before that answer.
  const Scenario scenario = Scenario::Load(kScenarios / "default.json");
  const Scenario::Request* login = scenario.FindRequest(SandboxRole::Game, "C2G_AccountLogin");
  ASSERT_NE(login, nullptr);
  struct Account {
    const char* platformId;
    const char* nickname;
    // Compared with whether has_flags is exactly "NeedAgree|IsNew". A missing field reads as an
    // empty string, so the returning account passes without the field or with other flags, while
    // the new one needs both flags in this order.
    bool isNew;
  };
  for (const Account& a :
       {Account{"newcomer", "Wren", true}, Account{"guest-device-1", "Aster", false}}) {
    // The request has one field only. The other fields a real request would carry are absent, and
    // a case that named one of them would not match.
    const Scenario::Reply& reply = login->For(Json{{"platform_id", a.platformId}});
    ASSERT_EQ(reply.answer.size(), 1u) << a.platformId;
    EXPECT_EQ(reply.answer[0].fields["nick_name"], a.nickname);
    // A new account also has the terms to agree to.
    EXPECT_EQ(reply.answer[0].fields.value("has_flags", "") == "NeedAgree|IsNew", a.isNew)
        << a.platformId;
    // Asserted, not expected, because push[1] is read next and indexing past the end of a vector
    // is undefined.
    ASSERT_EQ(reply.push.size(), 2u)
        << a.platformId;  // the second login and the post-login notification
    EXPECT_EQ(reply.push[1].info->name, "G2C_AccountLoginPostNotify");
  }
  const Scenario::Request* start =
      scenario.FindRequest(SandboxRole::Game, "C2G_WorldDungeonStageStart");
  ASSERT_NE(start, nullptr);
  for (int stage = 1; stage <= 3; ++stage) {
    // Both fields are given because the start answer is chosen by the request: stage 2 of dungeon
    // 1 must bring an answer with stage_idx 2 and a step_max of 2. If one answer served every
    // stage, two of the three rounds would fail.
    const Scenario::Reply& reply = start->For(Json{{"dungeon_idn", 1}, {"stage_idx", stage}});
    ASSERT_EQ(reply.answer.size(), 1u) << stage;
    EXPECT_EQ(reply.answer[0].fields["stage_idx"], stage);
    EXPECT_EQ(reply.answer[0].fields["ack_data"]["step_max"], stage)
        << stage;  // stage n has n steps
  }
}

// Each text is meant to hold a single fault, since Parse stops at the first one it meets; a second
// fault in a text could hide the one under test.
TEST(ScenarioTest, RefusesAFileWithThePlaceAndReasonOfItsFault) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Some rows mark a limit. Version 40000 is above 32767, the most an int16_t holds.
  // "$request.number" is refused in after_verify, where no request is being answered, though an
  // answer may use it. "/patch/list" would collide with the paths served from the patch folder. A
  // pace needs a patch folder, a relative "under" that stays inside it, and a delay that is
  // neither 0 nor 60000. A "when" value must have its field's type, so the string "2" is no
  // stage_idx.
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
      {R"({"http": {"patch_pace": {"under": "gen1", "delay_ms": 10}}})",
       "scenario.http.patch_pace: needs a patch_folder"},
      {R"({"http": {"patch_folder": "p", "patch_pace": {"under": "gen1"}}})",
       "scenario.http.patch_pace: expected \"under\" and \"delay_ms\""},
      {R"({"http": {"patch_folder": "p", "patch_pace": {"under": "../x", "delay_ms": 10}}})",
       "scenario.http.patch_pace.under: expected a folder inside"},
      {R"({"http": {"patch_folder": "p", "patch_pace": {"under": "/gen1", "delay_ms": 10}}})",
       "scenario.http.patch_pace.under: expected a folder inside"},
      {R"({"http": {"patch_folder": "p", "patch_pace": {"under": "gen1", "delay_ms": 60000}}})",
       "scenario.http.patch_pace.delay_ms"},
      {R"({"http": {"patch_folder": "p", "patch_pace": {"under": "gen1", "delay_ms": 0}}})",
       "scenario.http.patch_pace.delay_ms"},
      {R"({"http": {"patch_folder": "p", "patch_pace": {"under": "g", "delay_ms": 1, "x": 1}}})",
       "scenario.http.patch_pace: unknown key \"x\""},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"answer": []}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0]: no \"when\""},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"when": {"stage": 2}}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0].when: no field \"stage\""},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"when": {"stage_idx": "2"}}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0].when.stage_idx: expected"},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"when": {"stage_idx": 2},
           "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {"stage": 2}}]}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0].answer[0].G2C_"
       "WorldDungeonStageStartAck: no field"},
      {R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {"cases": [{"when": {"stage_idx": 2}, "then": []}]}}}})",
       "scenario.game.requests.C2G_WorldDungeonStageStart.cases[0]: unknown key \"then\""},
  };
  for (const Case& c : cases) {
    try {
      // The folder "." only serves to resolve relative paths; these texts are expected to fail
      // before anything in it matters.
      Scenario::Parse(c.text, ".");
      // Reached only when Parse returned. ADD_FAILURE does not leave the test, so the remaining
      // rows still run and one run shows all the texts that were wrongly taken.
      ADD_FAILURE() << c.text << " was taken";
    } catch (const Scenario::Error& e) {
      // Only the start of the message is compared, so a row may stop before the parser's own
      // wording or a list of choices. substr cuts at the string's end, so a message shorter than
      // expected compares unequal instead of throwing.
      EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.error)), c.error) << c.text;
    }
  }
}

TEST(ScenarioTest, RefusesDeepNestingBeforeWalkingIt) {
  // The brackets are balanced, so depth is the only fault: three objects and 100000 arrays make
  // 100003 levels. Were they built first, any recursive walk over the value could exhaust the
  // stack.
  const std::string deep = "{\"http\": {\"json\": {\"/a\": " + std::string(100000, '[') +
                           std::string(100000, ']') + "}}}";
  EXPECT_THROW(Scenario::Parse(deep, "."), Scenario::Error);
}

// The bound holds while the text is read: 64 levels of containers are taken, one more is refused
// whether or not the text would close, and a value deeper still is never built.
TEST(ScenarioTest, NestingIsBoundedWhileTheTextIsRead) {
  // The parameter counts all containers, the three objects included: 64 gives 61 brackets. It must
  // be at least 3, or the subtraction goes negative and turns into a huge string length.
  const auto answer = [](int arrays, bool closed) {
    // The answer's object stands three levels deep.
    return "{\"http\": {\"json\": {\"/a\": " + std::string(arrays - 3, '[') +
           (closed ? std::string(arrays - 3, ']') + "}}}" : std::string());
  };
  // The parser's callback gets the number of containers around the one that opens. The 64th opens
  // at depth 63 and passes; the 65th opens at depth 64 and is refused. The open texts would also
  // fail as broken JSON at their end, so they show that the bound is met before the end is.
  const struct {
    int levels;
    bool closed;
    bool taken;
  } cases[] = {{64, true, true},
               {65, true, false},
               {65, false, false},
               {100000, true, false},
               {100000, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + (c.closed ? " closed" : " open"));
    try {
      Scenario::Parse(answer(c.levels, c.closed), ".");
      // Reached when Parse threw nothing, so a row that had to be refused fails here.
      EXPECT_TRUE(c.taken);
    } catch (const Scenario::Error& e) {
      // The message is checked as well as the refusal: an unclosed text that got past the bound
      // would be refused too, but as "not JSON". The depth error is no Json::exception, so
      // ParseText's handler lets it through unchanged.
      EXPECT_FALSE(c.taken) << e.what();
      EXPECT_NE(std::string(e.what()).find("nested too deeply"), std::string::npos) << e.what();
    }
  }
}

// The counterpart of the refused after_verify row above: the same placeholder is taken in a
// request's answer. Parse would throw on an unknown placeholder, so getting past it is most of the
// check.
TEST(ScenarioTest, AnswersMayNameTheRequestsFields) {
  const Scenario scenario = Scenario::Parse(R"({"login": {"requests": {"C2L_Test": {"answer": [
      {"message": "L2C_TestAck", "fields": {"ack_number": "$request.number"}}]}}}})",
                                            ".");
  EXPECT_NE(scenario.FindRequest(SandboxRole::Login, "C2L_Test"), nullptr);
}

// A request's answer is the first case whose named fields all have their values; without one the
// request's own answer.
TEST(ScenarioTest, ChoosesTheAnswerByTheRequestsFields) {
  // The stage_idx in each answer is a mark that tells which case replied: 2, 33 and 31 for the
  // first three cases, 1 for the request's own answer. The fourth case repeats the first one's
  // "when" with an empty answer, so it would show up if a later match won.
  const Scenario scenario =
      Scenario::Parse(R"({"game": {"requests": {"C2G_WorldDungeonStageStart": {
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
  const Scenario::Request* start =
      scenario.FindRequest(SandboxRole::Game, "C2G_WorldDungeonStageStart");
  ASSERT_NE(start, nullptr);
  struct Case {
    const char* request;
    int answered;  // the answer's stage_idx
    size_t pushes;
  };
  // The requests are in recorded form, with enums by name, while the second case's "when" gives
  // difficulty as 1; both must meet as "Hard". With stage 3, "Normal" and supporter 100031, the
  // second case fails on difficulty and the third replies with 31 and one push. Supporter 100032,
  // a null support_select or a missing stage_idx matches no case and falls back to 1.
  const Case cases[] = {
      {R"({"stage_idx": 1, "difficulty": "Normal", "support_select": null})", 1, 0},
      {R"({"stage_idx": 2, "difficulty": "Normal", "support_select": null})", 2,
       0},  // the first of two
      {R"({"stage_idx": 3, "difficulty": "Hard", "support_select": null})", 33,
       0},  // 1 is recorded as "Hard"
      {R"({"stage_idx": 3, "difficulty": "Normal", "support_select": {"supporter_idx": 100031}})",
       31, 1},
      {R"({"stage_idx": 3, "difficulty": "Normal", "support_select": {"supporter_idx": 100032}})",
       1, 0},
      {R"({"stage_idx": 3, "difficulty": "Normal", "support_select": null})", 1,
       0},  // a path through null
      {R"({"difficulty": "Hard"})", 1, 0},
  };
  for (const Case& c : cases) {
    // For keeps no count between calls, so the rows are independent and their order does not
    // matter.
    const Scenario::Reply& reply = start->For(Json::parse(c.request));
    ASSERT_EQ(reply.answer.size(), 1u) << c.request;
    EXPECT_EQ(reply.answer[0].fields["stage_idx"], c.answered) << c.request;
    EXPECT_EQ(reply.push.size(), c.pushes) << c.request;
  }
}

}  // namespace

namespace {

// The cues' forms are checked as the rest: each fault names its place.
TEST(ScenarioTest, RefusesAMalformedCueWithItsPlace) {
  // The entry stands as the whole body of one request: this text opens three objects and the
  // closing text ends them. An entry therefore has to be a complete object itself.
  const std::string begin = R"({"arena": {"requests": {"C2CS_BattleBegin": )";
  const std::string end = "}}}";
  // The numbers are chosen at the edges. 18446744073709551615 is 2^64 - 1, which would turn into
  // -1 in a signed 64-bit integer, so it must be refused before any narrowing. A "code" beside
  // "close" is refused even when it is 0, the field's default. A sequence repeated forever without
  // a delay or an acknowledgement would push without pause, and a fault ends the connection, so no
  // sequence can follow it.
  const struct {
    std::string entry;
    const char* error;
  } cases[] = {
      {R"({"cases": [{"nth": 0}]})",
       "scenario.arena.requests.C2CS_BattleBegin.cases[0].nth: expected a whole number from 1"},
      {R"({"cases": [{"nth": "2"}]})",
       "scenario.arena.requests.C2CS_BattleBegin.cases[0].nth: expected a whole number"},
      {R"({"cases": [{"answer": []}]})",
       "scenario.arena.requests.C2CS_BattleBegin.cases[0]: no \"when\" with the fields to match, "
       "nor an \"nth\""},
      {R"({"fault": {"type": "explode"}})",
       "scenario.arena.requests.C2CS_BattleBegin.fault.type: unknown fault \"explode\""},
      {R"({"fault": {}})", "scenario.arena.requests.C2CS_BattleBegin.fault: no \"type\""},
      {R"({"fault": {"type": "disconnect"}})",
       "scenario.arena.requests.C2CS_BattleBegin.fault: a disconnect needs a \"code\""},
      {R"({"fault": {"type": "close", "code": 0}})",
       "scenario.arena.requests.C2CS_BattleBegin.fault: only a disconnect has a \"code\""},
      {R"({"fault": {"type": "disconnect", "code": 5}})",
       "scenario.arena.requests.C2CS_BattleBegin.fault.code: unknown disconnect code 5"},
      {R"({"fault": {"type": "disconnect", "code": "Nope"}})",
       "scenario.arena.requests.C2CS_BattleBegin.fault.code: unknown disconnect code \"Nope\""},
      {R"({"fault": {"type": "disconnect", "code": 1.5}})",
       "scenario.arena.requests.C2CS_BattleBegin.fault.code: expected a disconnect code"},
      // -7 once wrapped: no code of its own.
      {R"({"fault": {"type": "disconnect", "code": 18446744073709551609}})",
       "scenario.arena.requests.C2CS_BattleBegin.fault.code: expected a disconnect code"},
      {R"({"cases": [{"nth": 18446744073709551615}]})",
       "scenario.arena.requests.C2CS_BattleBegin.cases[0].nth: expected a whole number"},
      {R"({"fault": {"type": "close", "after": 1}})",
       "scenario.arena.requests.C2CS_BattleBegin.fault: unknown key \"after\""},
      {R"({"sequence": {}})", "scenario.arena.requests.C2CS_BattleBegin.sequence: no \"steps\""},
      {R"({"sequence": {"steps": [], "loop": true}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence: unknown key \"loop\""},
      {R"({"sequence": {"steps": [{"message": "CS2C_BattleTimeSyncNotify", "wait": 1}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.steps[0]: unknown key \"wait\""},
      {R"({"sequence": {"steps": [{"message": "G2C_AccountLoginAck"}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.steps[0]: \"G2C_AccountLoginAck\" is not "
       "a message it sends"},
      {R"({"sequence": {"steps": [{"message": "CS2C_BattleTimeSyncNotify", "fields": {"delta": 1}}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.steps[0].CS2C_BattleTimeSyncNotify: no "
       "field \"delta\""},
      {R"({"sequence": {"steps": [{"fault": {"type": "close"}, "message": "CS2C_BattleTimeSyncNotify"}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.steps[0]: unknown key \"message\""},
      {R"({"sequence": {"steps": [{"message": "CS2C_BattleTimeSyncNotify", "delay_ms": -1}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.steps[0].delay_ms: expected a whole "
       "number from 0"},
      {R"({"sequence": {"repeat": "always", "steps": [{"message": "CS2C_BattleTimeSyncNotify"}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.repeat: expected a count or \"forever\""},
      {R"({"sequence": {"ack": "C2G_AccountLogin", "steps": [{"message": "CS2C_BattleTimeSyncNotify"}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.ack: \"C2G_AccountLogin\" is not a "
       "request of this server"},
      {R"({"sequence": {"acked": ["CS2C_BattleActionNotify"], "steps": [{"message": "CS2C_BattleTimeSyncNotify"}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.acked: no \"ack\" to wait for"},
      {R"({"sequence": {"ack": "C2CS_BattleActionNotifyAck", "acked": ["C2CS_BattleBegin"], "steps": [{"message": "CS2C_BattleTimeSyncNotify"}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence.acked[0]: expected a message it sends"},
      {R"({"sequence": {"repeat": "forever", "steps": [{"message": "CS2C_BattleTimeSyncNotify"}]}})",
       "scenario.arena.requests.C2CS_BattleBegin.sequence: a sequence repeated forever needs a "
       "delay or an acknowledgement"},
      {R"({"sequence": {"steps": [{"message": "CS2C_BattleTimeSyncNotify"}]}, "fault": {"type": "close"}})",
       "scenario.arena.requests.C2CS_BattleBegin: a fault ends the connection: no \"sequence\" "
       "beside it"},
  };
  for (const auto& c : cases) {
    try {
      Scenario::Parse(begin + c.entry + end, ".");
      ADD_FAILURE() << c.entry << " was taken";
    } catch (const Scenario::Error& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.error)), c.error) << c.entry;
    }
  }
}

TEST(ScenarioTest, RefusesAMalformedServiceWithItsPlace) {
  // A service shares the path space of the HTTP server: "/patch/a" belongs to the patch folder,
  // and "/a" is refused when "json" answers it already. The "key" row shows that a field name
  // without its value is not enough, and the "config" row that the service's own settings are
  // checked at reading too.
  const struct {
    const char* http;
    const char* error;
  } cases[] = {
      {R"({"services": {"b": {"paths": {"/a": "add"}}}})", "scenario.http.services.b: no \"kind\""},
      {R"({"services": {"b": {"kind": "forum", "paths": {"/a": "add"}}}})",
       "scenario.http.services.b.kind: unknown service kind \"forum\""},
      {R"({"services": {"b": {"kind": "records"}}})", "scenario.http.services.b: no \"paths\""},
      {R"({"services": {"b": {"kind": "records", "paths": {"/a": "post"}}}})",
       "scenario.http.services.b.paths./a: expected an operation of \"records\""},
      {R"({"services": {"b": {"kind": "records", "paths": {"/patch/a": "add"}}}})",
       "scenario.http.services.b.paths./patch/a: expected a path that starts with"},
      {R"({"json": {"/a": {}}, "services": {"b": {"kind": "records", "paths": {"/a": "add"}}}})",
       "scenario.http.services.b.paths./a: the path is answered already"},
      {R"({"services": {"b": {"kind": "records", "paths": {"/a": "add"}, "key": {"field": "k"}}}})",
       "scenario.http.services.b.key: no \"value\""},
      {R"({"services": {"b": {"kind": "records", "paths": {"/a": "add"}, "max_body": 0}}})",
       "scenario.http.services.b.max_body: expected a whole number from 1"},
      {R"({"services": {"b": {"kind": "records", "paths": {"/a": "add"}, "config": {"ids": 1}}}})",
       "scenario.http.services.b: config: unknown key \"ids\""},
      {R"({"services": {"b": {"kind": "records", "paths": {"/a": "add"}, "owner": 1}}})",
       "scenario.http.services.b: unknown key \"owner\""},
  };
  for (const auto& c : cases) {
    try {
      // Each row is the value of "http" alone; the braces added here make it a whole scenario.
      Scenario::Parse(std::string(R"({"http": )") + c.http + "}", ".");
      ADD_FAILURE() << c.http << " was taken";
    } catch (const Scenario::Error& e) {
      EXPECT_EQ(std::string(e.what()).substr(0, std::strlen(c.error)), c.error) << c.http;
    }
  }
}

TEST(ScenarioTest, AFileIsRefusedWithItsName) {
  // The process id in the name keeps test processes that run at the same time from writing and
  // removing each other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("scenario-" + std::to_string(::getpid()) + ".json");
  {
    // The inner block closes the stream, which flushes it, before Load opens the file; without it
    // Load could read an empty text.
    std::ofstream out(file);
    out << R"({"arena": {"requests": {"C2CS_BattleBegin": {"fault": {"type": "drop"}}}}})";
  }
  try {
    Scenario::Load(file);
    ADD_FAILURE() << "taken";
  } catch (const Scenario::Error& e) {
    // Compared whole, unlike in the tables: the file's name comes first, once, then Parse's place
    // and reason down to the list of known faults. A new fault type that is added to that list
    // changes this text.
    EXPECT_EQ(std::string(e.what()),
              file.string() +
                  ": scenario.arena.requests.C2CS_BattleBegin.fault.type: unknown fault \"drop\" "
                  "(close, close_in_frame, silence, disconnect)");
  }
  // The checks above do not leave the test when they fail, so the temporary file is removed then
  // as well.
  std::filesystem::remove(file);
}

// The scripted arena battle: the start pushes a sequence that waits for the action
// acknowledgements and ends in a drop; the reconnect is answered and finishes the battle.
TEST(ScenarioTest, TheArenaBattleScenarioScriptsTheBattleAndItsReconnect) {
  // Loading is a check of its own: a wrong class, field or placeholder anywhere in the file throws
  // here, before the lookups.
  const Scenario scenario = Scenario::Load(kScenarios / "arena-battle.json");
  const Scenario::Request* begin = scenario.FindRequest(SandboxRole::Arena, "C2CS_BattleBegin");
  ASSERT_NE(begin, nullptr);
  // The optional is asserted before it is followed, since reading an empty one is undefined. The
  // same holds for the last step's fault below.
  ASSERT_TRUE(begin->sequence);
  EXPECT_EQ(begin->sequence->ack->name, "C2CS_BattleActionNotifyAck");
  ASSERT_TRUE(begin->sequence->steps.back().fault);
  EXPECT_EQ(begin->sequence->steps.back().fault->type, Scenario::Fault::Type::Close);
  // Requests are looked up by their exact class name, so the spelling here has to agree with the
  // one in the scenario file.
  const Scenario::Request* reconnect =
      scenario.FindRequest(SandboxRole::Arena, "C2CS_BattleReconnent");
  ASSERT_NE(reconnect, nullptr);
  ASSERT_EQ(reconnect->answer.size(), 1u);
  EXPECT_EQ(reconnect->answer[0].info->name, "CS2C_BattleReconnentAck");
  // The reconnect needs a sequence of its own, as the first one ended with its connection.
  ASSERT_TRUE(reconnect->sequence);
}

// Every case that matches counts the request, so that "the second with skill 5" counts the
// requests with skill 5 whichever case answered them.
TEST(ScenarioTest, EachCaseCountsTheRequestsThatMatchIt) {
  const Scenario scenario = Scenario::Parse(R"({"arena": {"requests": {"C2CS_BattleCommandSelect": {
      "cases": [{"when": {"skill_idx": 5}, "nth": 1, "fault": {"type": "close"}},
                {"when": {"skill_idx": 5}, "nth": 3, "answer": []},
                {"nth": 2, "fault": {"type": "silence"}}],
      "answer": [{"message": "CS2C_BattleCommandSelectAck"}]}}}})",
                                            ".");
  const Scenario::Request* request =
      scenario.FindRequest(SandboxRole::Arena, "C2CS_BattleCommandSelect");
  ASSERT_NE(request, nullptr);
  // Starts empty: Choose brings it to one count per case. It belongs to the caller, so the
  // Scenario stays const and a fresh vector starts the counting anew.
  std::vector<int> counts;
  // Gives the reply's address, so that the checks below tell which case was chosen, not merely
  // whether its content looks alike.
  const auto next = [&](int skill) -> const Scenario::Reply* {
    return &request->Choose(Json{{"skill_idx", skill}}, counts);
  };
  // All three cases match and count 1, but only the first has its "nth" reached. The third counts
  // this request too, although another case answers it.
  EXPECT_EQ(next(5), &request->cases[0]);
  EXPECT_EQ(next(1), &request->cases[2]);  // the second of the class
  // The counts are now 2, 2 and 3, which is no case's "nth", so the request itself, being a Reply,
  // gives its own answer.
  EXPECT_EQ(next(5), static_cast<const Scenario::Reply*>(request));
  EXPECT_EQ(next(5), &request->cases[1]);  // the third with skill 5
  EXPECT_EQ(next(5), static_cast<const Scenario::Reply*>(request));
  // Four requests had skill 5, and the case without a "when" counted all five. Had counting
  // stopped at the case that answered, the later counts would be lower and "nth" would depend on
  // the order of the cases.
  EXPECT_EQ(counts, (std::vector<int>{4, 4, 5}));
  // For takes no counts and replies as to a first request: the case with "nth" 1 is chosen,
  // although the calls above have long passed it.
  EXPECT_EQ(&request->For(Json{{"skill_idx", 5}}), &request->cases[0]) << "as the first request";
}

}  // namespace
