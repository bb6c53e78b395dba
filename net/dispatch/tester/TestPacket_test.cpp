#include "net/dispatch/tester/TestPacket.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/GlobalBuildSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/testing/Harness.h"
#include "framework/core/WQX_Path.h"
#include "framework/core/WQX_Text.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CardMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "player/PlayerData.h"
#include "startup/QVRPatch.h"
#include "startup/StartupPorts.h"

extern char** environ;

namespace {

using namespace dispatchtest;

const MessageInfo& Request(MessageDirection direction, const char* name) {
  for (const MessageInfo& info : MessageCatalogue::Messages(direction)) {
    if (info.name == std::string_view(name)) return info;
  }
  throw std::runtime_error(std::string("no request ") + name);
}

std::string Names(const std::vector<TestPacket::PacketField>& fields) {
  std::string text;
  for (const auto& field : fields) {
    if (!text.empty()) text += " ";
    text += field.m_FieldName + ":" + field.TypeName();
    if (field.IsClassType()) text += "{" + Names(*field.m_SubFieldList) + "}";
  }
  return text;
}

TEST(TestPacketFieldsTest, ARequestListsItsFieldsAndTheFieldsOfItsRecords) {
  int visits = 0;
  const auto fields = TestPacket::ListFields(C2G_ForceDialogueCustomSetting::kvlValueInfo, visits);
  EXPECT_EQ(Names(fields),
            "update_carddeck_short:CS_CardDeckShort{deck_idx:Byte card_idn_1:Int32 "
            "card_idn_2:Int32 card_idn_3:Int32}");
  visits = 0;
  const auto login = TestPacket::ListFields(C2G_AccountLogin::kvlValueInfo, visits);
  ASSERT_GE(login.size(), 4u);
  EXPECT_EQ(login[2].m_FieldName, "login_type_flag");
  EXPECT_TRUE(login[2].IsEnum());
  EXPECT_EQ(login[2].TypeName(), "eLoginTypeFlag");
  visits = 0;
  const auto extraction = TestPacket::ListFields(C2G_CardExtractionPackage::kvlValueInfo, visits);
  EXPECT_EQ(Names(extraction),
            "card_idn_list:List{} use_membership:Boolean unequip_equipment_list:List{}");
}

TEST(TestPacketFieldsTest, FieldsFillFromTheirTextsOrNameTheFirstThatDoesNot) {
  const struct {
    std::vector<std::pair<const char*, const char*>> texts;
    std::string error;
  } cases[] = {
      {{{"update_carddeck_short.deck_idx", "2"},
        {"update_carddeck_short.card_idn_1", "10101"},
        {"update_carddeck_short.card_idn_2", "-7"},
        {"update_carddeck_short.card_idn_3", "+3"}},
       ""},
      {{{"update_carddeck_short.deck_idx", "2"},
        {"update_carddeck_short.card_idn_1", "1"},
        {"update_carddeck_short.card_idn_2", "2"}},
       "Invalid Field Value : card_idn_3"},
      {{{"update_carddeck_short.deck_idx", "256"},
        {"update_carddeck_short.card_idn_1", "1"},
        {"update_carddeck_short.card_idn_2", "2"},
        {"update_carddeck_short.card_idn_3", "3"}},
       "Invalid Field Value : deck_idx"},
      {{{"update_carddeck_short.deck_idx", "1"},
        {"update_carddeck_short.card_idn_1", "1.5"},
        {"update_carddeck_short.card_idn_2", "2"},
        {"update_carddeck_short.card_idn_3", "3"}},
       "Invalid Field Value : card_idn_1"},
  };
  for (const auto& c : cases) {
    TestPacket::PacketSenderBase sender(
        Request(MessageDirection::C2G, "C2G_ForceDialogueCustomSetting"), {});
    for (const auto& [path, text] : c.texts)
      ASSERT_TRUE(TestPacket::SetFieldText(sender.m_FieldList, path, text)) << path;
    std::string error;
    CatalogueObject packet = sender.MakePacket(error);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(packet != nullptr, c.error.empty());
    if (!packet) continue;
    const auto& made = *static_cast<C2G_ForceDialogueCustomSetting*>(packet.get());
    ASSERT_TRUE(made.update_carddeck_short.has_value());
    EXPECT_EQ(made.update_carddeck_short->deck_idx, 2);
    EXPECT_EQ(made.update_carddeck_short->card_idn_1, 10101);
    EXPECT_EQ(made.update_carddeck_short->card_idn_2, -7);
    EXPECT_EQ(made.update_carddeck_short->card_idn_3, 3);
  }
  // Names the listing does not have are refused, and record fields take no text.
  TestPacket::PacketSenderBase sender(
      Request(MessageDirection::C2G, "C2G_ForceDialogueCustomSetting"), {});
  EXPECT_FALSE(TestPacket::SetFieldText(sender.m_FieldList, "nope", "1"));
  EXPECT_FALSE(TestPacket::SetFieldText(sender.m_FieldList, "update_carddeck_short", "1"));
  EXPECT_FALSE(TestPacket::SetFieldText(sender.m_FieldList, "update_carddeck_short.nope", "1"));
}

TEST(TestPacketFieldsTest, EnumerationsTakeTheirNamesInAnyCaseAndOtherTypesTheirTexts) {
  TestPacket::PacketSenderBase sender(Request(MessageDirection::C2G, "C2G_AccountLogin"), {});
  for (auto& field : sender.m_FieldList) field.m_StringFieldValue = "0";
  const std::pair<const char*, const char*> texts[] = {
      {"login_platform", "id_pw"},   {"login_type_flag", "IDPWNEWREGIST"},
      {"platform_id", "tester 01"},  {"push_enable", "TRUE"},
      {"app_store_type", "Develop"}, {"player_idx", "9000000000"}};
  for (const auto& [name, text] : texts)
    ASSERT_TRUE(TestPacket::SetFieldText(sender.m_FieldList, name, text));
  std::string error;
  CatalogueObject packet = sender.MakePacket(error);
  ASSERT_TRUE(packet) << error;
  const auto& made = *static_cast<C2G_AccountLogin*>(packet.get());
  EXPECT_EQ(made.login_platform, LoginPlatform::ID_PW);
  EXPECT_EQ(made.login_type_flag, eLoginTypeFlag::IDPWNewRegist);
  EXPECT_EQ(made.platform_id, "tester 01");
  EXPECT_TRUE(made.push_enable);
  EXPECT_EQ(made.player_idx, 9000000000);
  EXPECT_EQ(made.device_type, "0");
  ASSERT_TRUE(TestPacket::SetFieldText(sender.m_FieldList, "login_platform", "NoSuchPlatform"));
  EXPECT_FALSE(sender.MakePacket(error));
  EXPECT_EQ(error, "Invalid Field Value : login_platform");
}

// ---- The command line against the sandbox.

struct ToolRun {
  int status = -1;
  std::string stderrText;
};

class PacketTesterToolTest : public DispatchFixture {
 protected:
  void SetUp() override {
    DispatchFixture::SetUp();
    folder = std::filesystem::temp_directory_path() / ("packet_tester_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "NetworkConfig.xml") << sandboxtest::NetworkConfig(true);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    DispatchFixture::TearDown();
  }

  // Runs the tool with the arguments while this thread pumps the sandbox.
  ToolRun Run(Sandbox* sandbox, std::vector<std::string> args, const char* password = nullptr) {
    args.insert(args.begin(), QVR_PACKET_TESTER);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string_view(*e).rfind("QVR_TEST_PASSWORD=", 0) != 0) env.emplace_back(*e);
    }
    if (password != nullptr) env.push_back(std::string("QVR_TEST_PASSWORD=") + password);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string errFile = (folder / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
      ADD_FAILURE() << "cannot start " << argv[0];
      return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the tool did not end";
        return run;
      }
      if (sandbox != nullptr) sandbox->Update();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    run.stderrText = text.str();
    return run;
  }
  std::string ReadLog() const {
    std::ifstream in(folder / "tester.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder;
};

std::string ToolScenario() {
  return std::string("{") + kWorlds + R"(,
    "login": {"requests": {"C2L_LoginV2": {"answer": [{"message": "L2C_LoginV2Ack",
                                            "fields": {"refresh_timeout": 30, "loginv2_list": "$worlds"}}]}}},
    "game": {"requests": {"C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck"}]}}}
  })";
}

// The tool's scenario with a patch folder whose lists (under every region's name) are `list`.
Scenario ScenarioWithPatchList(const std::filesystem::path& folder, const std::string& list) {
  std::filesystem::create_directories(folder / "patch");
  for (const std::string& name : {std::string("qvrpatchwl.xml"), std::string("qvrpatch2.xml"),
                                  std::string("qvrpatchcn.xml")}) {
    std::ofstream(folder / "patch" / name) << list;
  }
  Json scenario = Json::parse(ToolScenario());
  scenario["http"] = {{"patch_folder", "patch"}};
  return Scenario::Parse(scenario.dump(), folder);
}

constexpr const char* kEmptyPatchList =
    R"(<Patch BaseURL="http://127.0.0.1:1/data" Version="1.0" Checksum="CRC"><List/></Patch>)";

TEST_F(PacketTesterToolTest, SendsTheRequestAfterTheLoginAndLogsEveryPacketButNoPassword) {
  std::vector<std::string> log;
  Sandbox sandbox(Scenario::Parse(ToolScenario(), "."),
                  sandboxtest::Options(sandboxtest::NetworkConfig(true), &log));
  const std::string login = "127.0.0.1:" + std::to_string(sandbox.Port(SandboxRole::Login));
  const std::string password = "pw-Secret-77";
  const ToolRun run =
      Run(&sandbox,
          {"--login", login, "--account", "tester01", "--send", "C2G_AccountWithdrawal", "--field",
           "account_idx=5", "--field", "set_withdrawal=true", "--field", "input_code=xyz", "--log",
           (folder / "tester.log").string(), "--content", folder.string()},
          password.c_str());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  for (int i = 0; i < 20; ++i) sandbox.Update();
  const auto sent = sandbox.Record().Of("game", "C2G_AccountWithdrawal");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["fields"],
            Json::parse(R"({"account_idx": 5, "set_withdrawal": true, "input_code": "xyz"})"));
  const Json account = sandbox.Record().Of("game", "C2G_AccountLogin")[0]["fields"];
  EXPECT_EQ(account["login_platform"], "ID_PW");
  EXPECT_EQ(account["platform_id"], "tester01");
  const std::string text = ReadLog();
  EXPECT_NE(text.find("C2G_AccountWithdrawal"), std::string::npos);
  EXPECT_NE(text.find("G2C_AccountLoginAck"), std::string::npos);
  std::string enciphered;
  ASSERT_TRUE(
      WQX_Text::DESEncrypt(password, GlobalBuildSettings::Current().LoginPasswordKey, enciphered));
  for (const std::string& secret : {password, enciphered}) {
    EXPECT_EQ(text.find(secret), std::string::npos);
    EXPECT_EQ(run.stderrText.find(secret), std::string::npos);
    for (const std::string& line : log) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST_F(PacketTesterToolTest, ALoginServerRequestGoesOutOnTheLoginConnection) {
  std::vector<std::string> log;
  Sandbox sandbox(Scenario::Parse(ToolScenario(), "."),
                  sandboxtest::Options(sandboxtest::NetworkConfig(true), &log));
  const std::string login = "127.0.0.1:" + std::to_string(sandbox.Port(SandboxRole::Login));
  const ToolRun run =
      Run(&sandbox,
          {"--login", login, "--account", "tester01", "--send", "C2L_Test", "--field", "number=42",
           "--log", (folder / "tester.log").string(), "--content", folder.string()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  for (int i = 0; i < 20; ++i) sandbox.Update();
  ASSERT_EQ(sandbox.Record().Of("login", "C2L_Test").size(), 1u);
  EXPECT_EQ(sandbox.Record().Of("login", "C2L_Test")[0]["fields"]["number"], 42);
  EXPECT_TRUE(sandbox.Record().Of("game", "C2G_AccountLogin").empty());
}

TEST_F(PacketTesterToolTest, BadFieldsFailWithOneLineAndBadUsageWithTheUsage) {
  const std::string login = "127.0.0.1:1";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string line;  // the start of stderr
  } cases[] = {
      {{"--login", login, "--account", "a", "--send", "C2G_AccountWithdrawal", "--field", "nope=1"},
       1,
       "qvr-packet-tester: error: Invalid Field : nope\n"},
      {{"--login", login, "--account", "a", "--send", "C2G_AccountWithdrawal", "--field",
        "account_idx=x"},
       1,
       "qvr-packet-tester: error: Invalid Field Value : account_idx\n"},
      {{"--login", login, "--account", "a", "--send", "C2G_AccountWithdrawal"},
       1,
       "qvr-packet-tester: error: Invalid Field Value : account_idx\n"},
      {{"--login", login, "--account", "a", "--send", "G2C_AccountWithdrawalAck"},
       2,
       "qvr-packet-tester: G2C_AccountWithdrawalAck is no login-server or game-server request"},
      {{"--login", "nowhere", "--account", "a", "--send", "C2L_Test"},
       2,
       "qvr-packet-tester: --login takes HOST:PORT"},
      {{"--account", "a", "--send", "C2L_Test"},
       2,
       "qvr-packet-tester: --login, --account and --send are required"},
      {{"--login", login, "--account", "a", "--send", "C2L_Test", "--field", "number"},
       2,
       "qvr-packet-tester: --field takes NAME=VALUE"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Run(nullptr, c.args);
    EXPECT_EQ(run.status, c.status) << run.stderrText;
    EXPECT_EQ(run.stderrText.rfind(c.line, 0), 0u) << run.stderrText;
    if (c.status == 1) {
      EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1);
    }
  }
}

// ---- The component on the debug GUI.

TEST_F(PacketTesterToolTest, TheComponentLogsInAndSendsWhatTheDeveloperTyped) {
  engine::testing::Harness h;
  std::vector<std::string> log;
  Sandbox sandbox(ScenarioWithPatchList(folder, kEmptyPatchList),
                  sandboxtest::Options(sandboxtest::NetworkConfig(false), &log));
  StartupPorts::App().patchURL =
      "http://127.0.0.1:" + std::to_string(sandbox.HttpPort()) + "/patch";
  engine::Resources::Add(
      "NetworkConfig-WL",
      std::make_unique<engine::TextAsset>(
          "NetworkConfig-WL", ConfigWithLoginAddress(false, sandbox.Port(SandboxRole::Login))));
  engine::GUI::set_enabled(true);
  auto& tester = engine::GameObject::Create("TestPacket").AddComponent<TestPacket>();
  tester.SetAccount({"tester02", "tester02", "pw"});
  const auto pumped = [&](const std::function<bool()>& done) {
    return [&, done] {
      sandbox.Update();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
      return done();
    };
  };
  h.Frames(1);  // the tester's start
  ASSERT_TRUE(tester.WaitResponse());
  ASSERT_TRUE(
      h.RunUntil(pumped([&] { return !tester.WaitResponse(); }), 3000, "the patch-list check"));
  h.Frames(1);
  EXPECT_EQ(tester.ServerLog(), "");
  ASSERT_NE(engine::GUI::Find("Login Connect", engine::GUIControl::Kind::Button), nullptr);
  engine::GUI::Click("Login Connect");
  ASSERT_TRUE(h.RunUntil(pumped([&] {
                           return Network::Instance().is_Connected() && !tester.WaitResponse() &&
                                  !sandbox.Record().Of("game", "C2G_AccountLogin").empty();
                         }),
                         3000, "logged in"));
  engine::GUI::Click("C2G_AccountWithdrawal");
  h.Frames(2);
  ASSERT_NE(engine::GUI::Find("account_idx(Int64)"), nullptr);
  engine::GUI::Type(0, "77");
  engine::GUI::Type(1, "false");
  engine::GUI::Type(2, "from the GUI");
  h.Frames(1);
  engine::GUI::Click("Send");
  ASSERT_TRUE(h.RunUntil(
      pumped([&] { return !sandbox.Record().Of("game", "C2G_AccountWithdrawal").empty(); }), 3000,
      "sent"));
  EXPECT_EQ(sandbox.Record().Of("game", "C2G_AccountWithdrawal")[0]["fields"]["input_code"],
            "from the GUI");
  EXPECT_NE(tester.Log().Text().find("C2G_AccountWithdrawal"), std::string::npos);
  // The server's disconnect shows in the server log.
  sandbox.Server(SandboxRole::Game).DisconnectAll(110, "bye");
  ASSERT_TRUE(h.RunUntil(pumped([&] { return !tester.ServerLog().empty(); }), 3000, "server log"));
  EXPECT_EQ(tester.ServerLog(), "[GameServer] bye:110");
  engine::GUI::Reset();
  engine::Resources::Reset();
  StartupPorts::Reset();
}

// At start the patch list is checked as the game does, and requests wait for it: a list without a
// notice runs the patch information check (which stores the list), a notice ends the wait at once,
// and a failed fetch shows its error and keeps the requests waiting. The top band shows the
// player model's points.
TEST_F(PacketTesterToolTest, AtStartThePatchListIsCheckedBeforeRequestsCanBeChosen) {
  const struct {
    const char* what;
    const char* list;  // null: no patch server
    bool waiting;
    bool stored;
    const char* serverLog;  // its start
  } cases[] = {
      {"a list without entries", kEmptyPatchList, false, true, ""},
      {"a list with a notice",
       R"(<Patch BaseURL="http://127.0.0.1:1/data" Version="1.0"><Notice><Message>Closed today</Message></Notice><List/></Patch>)",
       false, false, ""},
      {"no patch server", nullptr, true, false, "[Error] "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    std::vector<std::string> log;
    const std::filesystem::path scenarioFolder = folder / "scenario";
    Sandbox sandbox(ScenarioWithPatchList(scenarioFolder, c.list ? c.list : kEmptyPatchList),
                    sandboxtest::Options(sandboxtest::NetworkConfig(false), &log));
    StartupPorts::App().patchURL =
        c.list ? "http://127.0.0.1:" + std::to_string(sandbox.HttpPort()) + "/patch"
               : std::string("http://127.0.0.1:1/patch");
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, 1234);
    engine::GUI::set_enabled(true);
    auto& tester = engine::GameObject::Create("TestPacket").AddComponent<TestPacket>();
    h.Frames(1);  // the tester's start
    // Waiting from its start; a list served over loopback may already have ended the wait within
    // that first frame, so only the case whose check cannot end says so here.
    if (c.waiting) {
      EXPECT_TRUE(tester.WaitResponse());
    }
    const bool ended = h.RunUntil(
        [&] {
          sandbox.Update();
          std::this_thread::sleep_for(std::chrono::microseconds(300));
          return !tester.WaitResponse() || !tester.ServerLog().empty();
        },
        3000, "the patch-list check");
    EXPECT_TRUE(ended);
    h.Frames(5);
    EXPECT_EQ(tester.WaitResponse(), c.waiting) << tester.ServerLog();
    EXPECT_EQ(tester.ServerLog().rfind(c.serverLog, 0), 0u) << tester.ServerLog();
    EXPECT_EQ(std::filesystem::exists(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME())),
              c.stored);
    const auto& controls = engine::GUI::lastPass();
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                            [](const engine::GUIControl& control) {
                              return control.kind == engine::GUIControl::Kind::Label &&
                                     control.text.starts_with("SP ") &&
                                     control.text.find(", gold 1234, ") != std::string::npos;
                            }))
        << "the points row";
    std::filesystem::remove(WQX_Path::GetDocumentsFilePath(QVRPatch::PATCH_FILE_NAME()));
    QVRPatch::Instance().Clear();
    engine::GUI::Reset();
    StartupPorts::Reset();
  }
}

}  // namespace
