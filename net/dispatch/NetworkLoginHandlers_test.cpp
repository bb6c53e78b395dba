#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/ui/YarrowText.h"
#include "kvl/testing/TempFolder.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerCardData.h"
#include "player/SaveData.h"

namespace {

using namespace dispatchtest;

// The sandbox server takes its disconnect reason as a plain integer.
constexpr int32_t Code(KVL::DisconnectErrorCode code) {
  return static_cast<int32_t>(code);
}

// A server-data table of that version, as the table manager registers it.
void RegisterServerTable(const std::string& id, int version) {
  // Only the id and the version matter to these tests. The load callback ignores its source, and
  // the string callback reports success without touching its argument. The version is captured by
  // value, since the callbacks outlive this call.
  KVL::DataListManager::Instance().AddHandler(
      id, [](const KVL::TableSource&) {}, [version] { return version; },
      [](std::string&) { return true; }, nullptr);
}

// Adds two helpers to the shared fixture: listeners that leave a line in the call list, and a
// network loaded for direct delivery.
class LoginHandlersTest : public DispatchFixture {
 public:
  // A listener that records "listener NAME".
  template <class T>
  void Listen(const char* name) {
    // The callback keeps the bare name pointer and this fixture, so pass a string literal and do
    // not let the listener outlive the test.
    NetworkHandler::Instance().Add_G2C_Handler<T>(
        [this, name](const T&) { calls.Add(std::string("listener ") + name); }, false);
  }

 protected:
  Network& network() { return Network::Instance(); }
  // A network loaded without servers, for handing messages to the handlers directly.
  GameServer& LoadedGame() {
    // Loading comes first: the server pointer is dereferenced unchecked on the next step.
    network().Load(ConfigWithLoginAddress(false, 27010), 0);
    return *network().GetGameServer();
  }
};

// Signs in over a model that still holds another session's play time and expects each part of that
// record to be back at its default.
TEST_F(LoginHandlersTest, ALoginAnswerEndsThePlayTimeRecordOfTheLastSession) {
  GameServer& game = LoadedGame();
  CS_AddictionUpdateData last;
  last.online_second = 5000;
  last.offline_second = 40;
  last.last_update_time = TolvTime::REAL_TIME();
  // The first step keeps its default values and the second begins at 3600 online seconds. With
  // 5000 seconds played, the record has a step in force.
  CS_AddictionStepData first, second;
  second.step = 1;
  second.begin_online_second = 3600;
  last.update_step_config_list = std::vector<CS_AddictionStepData>{first, second};
  PlayerData::Instance().UpdateAddictionUpdateData(last, true);
  // Proves that the record was live before the login, so the null step expected at the end can
  // only come from the login.
  ASSERT_NE(PlayerData::Instance().mAddictionUpdateData().GetCurrStep(TolvTime::REAL_TIME()),
            nullptr);

  G2C_AccountLoginAck login;
  login.player_idx = 200114;
  Deliver(game, login);

  const CS_AddictionUpdateData& now = PlayerData::Instance().mAddictionUpdateData();
  // The counters, the time stamp and the optional step list are checked one by one, because a
  // leftover in any of them could bring a step back.
  EXPECT_EQ(now.online_second, 0);
  EXPECT_EQ(now.offline_second, 0);
  EXPECT_EQ(now.last_update_time, KVL::DateTime::MinValue());
  EXPECT_FALSE(now.update_step_config_list.has_value());
  EXPECT_EQ(now.GetCurrStep(TolvTime::REAL_TIME()), nullptr);
}

// ---- The login answer, against the sandbox.

std::string LoginScenario(const char* hasFlags, const char* push = "") {
  // Builds the sandbox script by pasting text, so hasFlags must be a valid JSON number and a
  // non-empty push must start with its own comma. The pause and addiction-check requests serve as
  // triggers: they are scripted to be answered with the fast login and the post-login notice.
  return std::string("{") + kWorlds + R"(,
    "game": {"requests": {
      "C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck",
                                       "fields": {"has_flags": )" +
         hasFlags + R"(, "player_idx": 200114,
                                                  "server_time": "2031-05-06T07:08:09Z"}}]},
      "C2G_ApplicationPause": {"answer": [{"message": "G2C_AccountFastLoginAck",
                                           "fields": {"server_time": "2031-05-06T07:08:09Z"}}]},
      "C2G_AddictionCheck": {"answer": [{"message": "G2C_AccountLoginPostNotify",
                                         "fields": {"login_post_has_flag": 4096}}]}
      )" +
         push + R"(}}
  })";
}

void GameConnect(NetworkRun& run) {
  Network::Instance().ConnectToGameServer("127.0.0.1", run.sandbox->Port(SandboxRole::Game),
                                          kWorldKey);
  // A failed assertion here leaves only this helper; the calling test goes on to its next line.
  ASSERT_TRUE(run.Until([] { return Network::Instance().is_Connected(); }));
}

// Logs in through the sandbox once per case and compares the order of the platform, chat and
// listener calls, then the table check the server received.
TEST_F(LoginHandlersTest, TheLoginAnswerFillsTheModelsThenTellsTheTitleThenReportsAndChecksTables) {
  // The title's listener sees the account the answer named, logged in.
  const std::vector<std::string> filled = {
      "QVRNative::SetupFromLogin", "ChattingManager::SetupFromLogin",
      "title listener sees 200114 logged in", "QVRPatch::mIsNewUserForAdjust=false"};
  // Expected only for the new account, after the mark has been cleared and set again.
  const std::string signUp = "QVRNative::TrackingEvent r8tnvd event=sign_up user_id=200114";
  // The flag words 6 and 4 differ only in bit 2, the one that marks a new account. A pending patch
  // suppresses the table check and nothing else, and the packet tester loses just the chat entry,
  // since it runs without a chat manager.
  const struct {
    const char* name;
    const char* hasFlags;
    bool patchPending;
    bool packetTest;
    std::vector<std::string> expected;
    // How many C2G_TBLCheck requests the server should have received: none with a patch pending,
    // otherwise one.
    size_t tableChecks;
  } cases[] = {
      {"new account",
       "6",
       false,
       false,
       {filled[0], filled[1], filled[2], filled[3], "QVRPatch::mIsNewUserForAdjust=true", signUp},
       1},
      {"existing account", "4", false, false, filled, 1},
      {"patch pending", "0", true, false, filled, 0},
      {"packet tester", "0", false, true, {filled[0], filled[2], filled[3]}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Signed out, with the account model registered as at start-up.
    PlayerDataBaseManager::Reset();
    PlayerData::Instance();
    RecordingChat chat(calls);
    // Installed before the connection is made, so that the login answer already finds this
    // recorder.
    ChattingManager::SetInstance(&chat);
    platform->hasPatch = c.patchPending;
    NetworkRun run(Scenario::Parse(LoginScenario(c.hasFlags), "."));
    network().set_ForPacketTest(c.packetTest);
    RegisterServerTable("TBL_Card", 12);
    // Filled only if the listener itself finds the clock at the answer's time; a clock set later
    // would leave it empty.
    std::optional<KVL::DateTime> clockInListener;
    NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginAck>(
        [&](const G2C_AccountLoginAck& ack) {
          // The text is put together from the models and not from the answer, so it proves that
          // they were filled before the listener ran.
          calls.Add(KVL::Format("title listener sees {0}{1}",
                                PlayerData::Instance().AccountPlayerIdx(),
                                PlayerDataBaseManager::mIsLogin() ? " logged in" : ""));
          if (TolvTime::SERVER_TIME() == ack.server_time) clockInListener = ack.server_time;
        },
        false);
    GameConnect(run);
    network().SendPacket(C2G_AccountLogin{});
    ASSERT_TRUE(run.Until([&] { return !calls.Starting({"title listener"}).empty(); }));
    // The listener is not the last step. These frames leave time for the new-user mark, the
    // tracking and the table check, and give an unwanted check the chance to show up.
    run.Frames(30);
    // Keeps only the entries with these prefixes, in their recorded order, so other calls such as
    // the indicator's do not disturb the comparison.
    EXPECT_EQ(calls.Starting({"QVRNative", "QVRPatch", "ChattingManager", "title"}), c.expected);
    EXPECT_TRUE(clockInListener.has_value()) << "the clock is set before the listeners run";
    const auto checks = run.sandbox->Record().Of("game", "C2G_TBLCheck");
    // Asserted rather than expected, because the content check below reads the first element.
    ASSERT_EQ(checks.size(), c.tableChecks);
    if (!checks.empty()) {
      EXPECT_EQ(checks[0]["fields"]["tbl_version_list"],
                Json::parse(R"([{"tbl_id": "TBL_Card", "version": 12}])"));
    }
    // The recorder is local to this loop pass, so the manager must let go of it before it is
    // destroyed.
    ChattingManager::SetInstance(nullptr);
  }
}

// Covers the switch with and without its flag. The word 16386 is 16384 plus 2, which shows that
// the new-account bit next to it makes no difference.
TEST_F(LoginHandlersTest, TheLoginFlagsSwitchSharedLabelShrinkingForTheAccount) {
  // Each login decides anew: an account without the flag turns the previous account's switch off.
  const struct {
    const char* hasFlags;
    bool before;
    bool expected;
  } cases[] = {
      {"16384", false, true}, {"16386", false, true}, {"2", true, false}, {"0", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hasFlags);
    Reset();
    PlayerDataBaseManager::Reset();
    PlayerData::Instance();
    // Starts at the opposite of the expected value in each case, so the test passes only if the
    // login really writes the switch.
    YarrowText::g_shrink_scale_adjust = c.before;
    NetworkRun run(Scenario::Parse(LoginScenario(c.hasFlags), "."));
    // Also starts wrong on purpose: a listener that is never called fails the check below.
    bool seenByTitle = !c.expected;
    NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginAck>(
        [&](const G2C_AccountLoginAck&) { seenByTitle = YarrowText::g_shrink_scale_adjust; },
        false);
    GameConnect(run);
    network().SendPacket(C2G_AccountLogin{});
    ASSERT_TRUE(run.Until([&] { return PlayerDataBaseManager::mIsLogin(); }));
    run.Frames(2);
    EXPECT_EQ(YarrowText::g_shrink_scale_adjust, c.expected);
    EXPECT_EQ(seenByTitle, c.expected) << "the title's pages are built with the switch set";
  }
  // The switch is a global that outlives this test, so it is put back for the tests that follow.
  YarrowText::g_shrink_scale_adjust = false;
}

// Drops the connection, queues two requests, reconnects and triggers a resuming message. The call
// list shows the client's side of the order and the sandbox record the server's side.
TEST_F(LoginHandlersTest, TheResumingAnswersSendTheHeldRequestsInOrderThenSyncTheClock) {
  // The listeners see the models set up: a fast login logs the account in again (the lost
  // connection logged it out), the post-login notice leaves its flags.
  const struct {
    const char* name;
    const char* trigger;  // the request the scenario answers with the resuming message
    // Installs the listener of the case. It has to run after Reset and before the trigger is sent.
    std::function<void(LoginHandlersTest&)> listen;
    std::vector<std::string> expected;
  } cases[] = {
      {"fast login",
       "C2G_ApplicationPause",
       [this](LoginHandlersTest&) {
         NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountFastLoginAck>(
             [this](const G2C_AccountFastLoginAck&) {
               // The shorter text stands for a model that was not ready, so a wrong order shows up
               // as a mismatch in the expected list.
               calls.Add(PlayerDataBaseManager::mIsLogin() ? "listener resumed logged in"
                                                           : "listener resumed");
             },
             false);
       },
       {"ChattingManager::SetupFromFastLogin", "IconAlarmManager::AllUpdate",
        "listener resumed logged in"}},
      {"post-login notice",
       "C2G_AddictionCheck",
       [this](LoginHandlersTest&) {
         NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginPostNotify>(
             [this](const G2C_AccountLoginPostNotify&) {
               calls.Add(PlayerData::Instance().HasFlag_LoginPostHasFlag(
                             eLOGINPOST_HAS_FLAG::NicknameChangeForced)
                             ? "listener resumed with the post flags"
                             : "listener resumed");
             },
             false);
       },
       {"ChattingManager::SetupFromLoginPost", "IconAlarmManager::AllUpdate",
        "listener resumed with the post flags"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    RecordingChat chat(calls);
    ChattingManager::SetInstance(&chat);
    NetworkRun run(Scenario::Parse(LoginScenario("0"), "."));
    c.listen(*this);
    GameConnect(run);
    // Waits until the server has seen the first handshake, so that the cut hits an established
    // connection and the handshake count below starts at one.
    ASSERT_TRUE(run.Until([&] { return run.Received("game", "KVL.VersionKeyPacketVerify") == 1; }));
    run.sandbox->Server(SandboxRole::Game)
        .DisconnectAll(Code(KVL::DisconnectErrorCode::PingCheckError), "");
    // The client has to notice the loss first; requests sent earlier could still go out on the old
    // connection instead of being held.
    ASSERT_TRUE(run.Until([&] { return !network().IsGameConnected(); }));
    // Sent while the connection is down: held for the resume.
    for (const char* code : {"first", "second"}) {
      C2G_AccountWithdrawal held;
      // The code serves as a label: it tells the two otherwise equal requests apart in the
      // server's record.
      held.input_code = code;
      network().SendPacket(held);
    }
    GameConnect(run);
    // Forgets what the first connection and the reconnect recorded, so that only the resume is
    // compared.
    calls.list.clear();
    if (std::string(c.trigger) == "C2G_ApplicationPause") {
      network().SendPacket(C2G_ApplicationPause{});
    } else {
      network().SendPacket(C2G_AddictionCheck{});
    }
    // The time sync is the last thing a resuming handler sends, so once it has arrived the steps
    // before it are done.
    ASSERT_TRUE(run.Until([&] { return run.Received("game", "C2G_TimeSync") == 1; }));
    EXPECT_EQ(calls.Starting({"ChattingManager", "IconAlarm", "listener"}), c.expected);
    // What the game server received on the second connection.
    std::vector<std::string> received;
    // Counts the handshakes in the record. Each connection opens with one, so whatever comes
    // before the second belongs to the first connection.
    int verifies = 0;
    for (const Json& entry : run.sandbox->Record().Entries()) {
      if (entry["server"] != "game") continue;
      const std::string name = entry["class"].get<std::string>();
      verifies += name == "KVL.VersionKeyPacketVerify";
      // Skips the first connection and the packets whose class name starts with "KVL.", the second
      // handshake among them, and leaves the game's own requests.
      if (verifies < 2 || name.rfind("KVL.", 0) == 0) continue;
      received.push_back(name == "C2G_AccountWithdrawal"
                             ? entry["fields"]["input_code"].get<std::string>()
                             : name);
    }
    // The trigger was sent after the two held requests and still arrives first: they wait for the
    // resuming answer and then leave in the order they were queued.
    EXPECT_EQ(received, (std::vector<std::string>{c.trigger, "first", "second", "C2G_TimeSync"}));
    ChattingManager::SetInstance(nullptr);
  }
}

// ---- The other login handlers, handed their messages directly.

TEST_F(LoginHandlersTest, TableChunksAndTheClockAnswerReachTheirOwnersAndNoListener) {
  // Delivers one message of each kind registered as never forwarded, with listeners in place that
  // would record a forwarding by mistake.
  GameServer& game = LoadedGame();
  RegisterServerTable("TBL_Card", 12);
  Listen<G2C_TBLDataUpdateNotify>("table");
  Listen<G2C_TimeSyncAck>("clock");
  G2C_TBLDataUpdateNotify chunk;
  // Only one of the three announced chunks is delivered, so the table has to remain pending.
  chunk.total_count = 3;
  chunk.tbl_data.tbl_id = "TBL_Card";
  chunk.tbl_data.tbl_base64 = "AAAA";
  Deliver(game, chunk);
  EXPECT_EQ(ConfigManager::Instance().PendingServerTables(), 1u);  // the table's first chunk
  G2C_TimeSyncAck clock;
  clock.interval = 45;
  clock.server_time = KVL::DateTime::FromUnixSeconds(2000000000);
  Deliver(game, clock);
  // No listener hears either, so no request is left waiting for them.
  EXPECT_EQ(calls.list, (std::vector<std::string>{"indicator off", "indicator off"}));
  EXPECT_EQ(TolvTime::TimeSyncInterval(), 45);
  // Compared in whole seconds, because the clock runs on between the delivery and this line. The
  // latency is part of the expected value, as the sync adds it to the server's time.
  EXPECT_EQ(TolvTime::SERVER_TIME().Ticks() / KVL::TimeSpan::TicksPerSecond,
            clock.server_time.AddSeconds(TolvTime::NetworkLatency()).Ticks() /
                KVL::TimeSpan::TicksPerSecond);
}

// Delivers an ordinary login, a fast login, a list answer and the test answer in turn and reads
// the outcome from the call list.
TEST_F(LoginHandlersTest, TheWorldListIsKeptUnlessAFastLoginAnswers) {
  network().Load(ConfigWithLoginAddress(false, 27010), 0);
  LoginServer& login = *network().GetLoginServer();
  NetworkHandler::Instance().Add_L2C_Handler<L2C_LoginV2Ack>(
      [&](const L2C_LoginV2Ack&) { calls.Add("listener login"); });
  NetworkHandler::Instance().Add_L2C_Handler<L2C_GetServerListAck>(
      [&](const L2C_GetServerListAck&) { calls.Add("listener list"); });
  L2C_LoginV2Ack worlds;
  worlds.refresh_timeout = 30;
  // Two default worlds are enough, since the platform recorder notes only the timeout and the
  // number of worlds, here 30 and 2.
  worlds.loginv2_list.emplace(2);
  Deliver(login, worlds);
  L2C_LoginV2Ack fast;
  // The presence of this block alone makes the answer a fast login; its content does not matter to
  // the handler.
  fast.fast_login_data.emplace();
  Deliver(login, fast);
  L2C_GetServerListAck list;
  list.refresh_timeout = 60;
  Deliver(login, list);
  // Its handler is empty, so this delivery must leave no entry.
  Deliver(login, L2C_TestAck{});
  // The two login entries in a row are the point: the second comes from the fast login and has no
  // list update before it. The list answer without worlds is recorded with a count of 0.
  EXPECT_EQ(calls.list, (std::vector<std::string>{
                            "QVRLogin::UpdateWorldList(30,2)", "listener login", "listener login",
                            "QVRLogin::UpdateWorldList(60,0)", "listener list"}));
}

// ---- The account answers.

// The account fields the account answers change, one line each.
std::vector<std::string> AccountLines() {
  // Always returns the same lines in the same order, so two snapshots can be compared by position.
  // Each line starts with its own label, which lets a changed line name the field it stands for.
  const PlayerData& player = PlayerData::Instance();
  // Throws when the account has no deck, so a deck must be in place before a snapshot is taken.
  const CS_CardDeckData& deck = PlayerCardData::Instance().mCardDeckList().at(0);
  return {
      "nickname=" + player.AccountNickName(),
      KVL::Format("nickname changes={0}", player.AccountNickNameChangedCount()),
      std::string("forced nickname change=") +
          (player.HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced) ? "due"
                                                                                      : "none"),
      KVL::Format("gold={0}", player.GetPoint(ePOINT_TYPE::Gold)),
      KVL::Format("raid dialogue step={0}",
                  player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::Raid)),
      KVL::Format("deck={0},{1},{2}", deck.card_idn_1, deck.card_idn_2, deck.card_idn_3),
      "platform id=" + player.AccountPlatformID,
      KVL::Format("save={0}/{1}", SaveData::ThisLoginID(),
                  static_cast<int32_t>(SaveData::ThisLoginPlatform())),
      KVL::Format("connected platforms={0}", player.LoginPlatformConnectedList().size()),
      std::string("support config=") + (player.CustomerServiceConfig ? "set" : "none"),
      std::string("play-time check=") + (player.NextAddictionCheckTime() ? "due" : "none"),
  };
}

// Takes a snapshot of the account around each answer and expects exactly the listed lines to
// differ, which also catches a handler that changes too much.
TEST_F(LoginHandlersTest, TheAccountAnswersApplyWhatTheyCarryAndAlwaysReachTheListeners) {
  // The migration re-points the account's save, written in a folder of the test's own.
  KVL::testing::TempFolder documents;
  engine::Application::SetPaths(
      {documents.path() + "/doc", documents.path() + "/content", documents.path() + "/cache"});
  GameServer& game = LoadedGame();
  Listen<G2C_NicknameCreateAck>("nickname");
  Listen<G2C_ForcedDialogueCompleteStepAck>("dialogue");
  Listen<G2C_ForceDialogueCustomSettingAck>("deck");
  Listen<G2C_AccountPlatformMigrationAck>("migration");
  Listen<G2C_AccountPlatformConnectAck>("connect");
  Listen<G2C_CustomerServiceConfigGetAck>("support");
  Listen<G2C_AddictionCheckAck>("addiction");
  Listen<G2C_AccountWithdrawalAck>("withdrawal");

  // Builds a nickname answer. Whenever it carries data it also carries 500 gold, so the forced
  // change and the refusal can show that the reward is left out. The count of 2 is set in each
  // case, because it applies even without success.
  const auto nickname = [](bool success, bool data, eNICKNAME_CREATE_TYPE type) {
    G2C_NicknameCreateAck ack;
    ack.is_success = success;
    ack.create_type = type;
    ack.changed_count = 2;
    if (data) {
      ack.success_data.emplace();
      ack.success_data->apply_nickname = "Nova";
      ack.success_data->reward_apply_data.emplace();
      ack.success_data->reward_apply_data->update_point_list =
          std::vector<CS_Point>{CS_Point::Make(ePOINT_TYPE::Gold, 500)};
    }
    return ack;
  };
  // The result keeps its default, which the handler takes for a success; the refused copy below
  // differs from it in nothing but the result.
  G2C_AccountPlatformMigrationAck migrated;
  migrated.platform_id = "g-77";
  migrated.login_platform = LoginPlatform::Google;
  G2C_AccountPlatformMigrationAck refused = migrated;
  refused.result = eAccountPlatformMigrationResult::NeedRelogin;
  G2C_AccountPlatformConnectAck connectedNoData;
  G2C_AccountPlatformConnectAck connected;
  connected.connected_data.emplace();
  // Three mixes of mark and configuration: both, the mark alone, and the configuration alone. Only
  // the first two may change the stored value.
  G2C_CustomerServiceConfigGetAck supportReset;
  supportReset.is_reset = true;
  supportReset.cs_config.emplace();
  G2C_CustomerServiceConfigGetAck supportResetEmpty;
  supportResetEmpty.is_reset = true;
  G2C_CustomerServiceConfigGetAck supportKept;
  supportKept.cs_config.emplace();
  G2C_ForcedDialogueCompleteStepAck dialogue;
  dialogue.dialogue_type = eFORCED_DIALOGUE_TYPE::Raid;
  dialogue.complete_step = 3;
  // The second card is left at its default, so the deck line reads 11,0,33 and not a mix with
  // older cards.
  G2C_ForceDialogueCustomSettingAck deck;
  deck.updated_card_deck.emplace();
  deck.updated_card_deck->deck_idx = 1;
  deck.updated_card_deck->card_idn_1 = 11;
  deck.updated_card_deck->card_idn_3 = 33;

  const struct {
    const char* name;
    std::function<void()> deliver;
    std::vector<std::string> calls;
    // An empty list means that the answer must leave every line of the snapshot as it was.
    std::vector<std::string> changed;  // the account lines that differ afterwards
    // Extra preparation for a case whose effect would not show on the common starting state, such
    // as clearing a configuration that has to exist first.
    std::function<void()> prepare = nullptr;
  } cases[] = {
      {"nickname created",
       [&] { Deliver(game, nickname(true, true, eNICKNAME_CREATE_TYPE::Create)); },
       {"account screen updated", "listener nickname"},
       {"nickname=Nova", "nickname changes=2", "gold=500"}},
      {"nickname changed as forced",
       [&] { Deliver(game, nickname(true, true, eNICKNAME_CREATE_TYPE::ChangeForced)); },
       {"account screen updated", "listener nickname"},
       {"nickname=Nova", "nickname changes=2", "forced nickname change=none"}},
      {"nickname refused",
       [&] { Deliver(game, nickname(false, true, eNICKNAME_CREATE_TYPE::Create)); },
       {"listener nickname"},
       {"nickname changes=2"}},
      {"nickname without data",
       [&] { Deliver(game, nickname(true, false, eNICKNAME_CREATE_TYPE::Create)); },
       {"listener nickname"},
       {"nickname changes=2"}},
      {"dialogue step",
       [&] { Deliver(game, dialogue); },
       {"listener dialogue"},
       {"raid dialogue step=3"}},
      {"deck setting without a deck",
       [&] { Deliver(game, G2C_ForceDialogueCustomSettingAck{}); },
       {"listener deck"},
       {}},
      {"deck setting", [&] { Deliver(game, deck); }, {"listener deck"}, {"deck=11,0,33"}},
      {"migrated",
       [&] { Deliver(game, migrated); },
       {"listener migration"},
       {"platform id=g-77", "save=g-77/13", "connected platforms=1"}},
      {"migration refused", [&] { Deliver(game, refused); }, {"listener migration"}, {}},
      {"platform connected without data",
       [&] { Deliver(game, connectedNoData); },
       {"listener connect"},
       {}},
      {"platform connected",
       [&] { Deliver(game, connected); },
       {"listener connect"},
       {"connected platforms=1"}},
      {"support config reset",
       [&] { Deliver(game, supportReset); },
       {"listener support"},
       {"support config=set"}},
      {"support config reset without config",
       [&] { Deliver(game, supportResetEmpty); },
       {"listener support"},
       {"support config=none"},
       [] { PlayerData::Instance().CustomerServiceConfig.emplace(); }},
      {"support config kept", [&] { Deliver(game, supportKept); }, {"listener support"}, {}},
      {"no play-time check",
       [&] { Deliver(game, G2C_AddictionCheckAck{}); },
       {"listener addiction"},
       {"play-time check=none"}},
      {"withdrawal",
       [&] { Deliver(game, G2C_AccountWithdrawalAck{}); },
       {"listener withdrawal"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The account before each answer: a forced nickname change due, one empty deck, a play-time
    // check scheduled, the account screen open.
    SignInAccount();
    SaveData::Reset();
    PlayerData& player = PlayerData::Instance();
    G2C_AccountLoginPostNotify post;
    post.login_post_has_flag = eLOGINPOST_HAS_FLAG::NicknameChangeForced;
    // Raises the forced-change demand, so that the forced nickname case has a flag to clear.
    player.SetupFromLoginPost(post);
    CS_CardDeckData empty;
    empty.deck_idx = 1;
    // The deck setting case addresses deck 1 as well, so it replaces this empty deck and shows up
    // in the first list position.
    PlayerCardData::Instance().UpdateCardList({empty}, {}, {}, {});
    CS_AddictionV2CheckData check;
    // Ten minutes left make a check due, which the answer without a state then has to remove.
    check.left_connect_seconds = 600;
    player.UpdateAddictionV2CheckData(&check);
    player.UpdateAccount = [this] { calls.Add("account screen updated"); };
    if (c.prepare) c.prepare();
    // Taken after the preparation, so that its own changes do not count as effects of the answer.
    const std::vector<std::string> before = AccountLines();
    // Drops whatever the preparation recorded, leaving only the calls of the delivery.
    calls.list.clear();
    c.deliver();
    // These entries accompany the delivery and are not what is tested here.
    std::erase(calls.list, "indicator off");
    EXPECT_EQ(calls.list, c.calls);
    const std::vector<std::string> after = AccountLines();
    std::vector<std::string> changed;
    for (size_t i = 0; i < after.size(); ++i) {
      if (after[i] != before[i]) changed.push_back(after[i]);
    }
    EXPECT_EQ(changed, c.changed);
  }
  // The platform is a global that only the successful migration among these cases sets, so its
  // value is still there after the loop.
  EXPECT_EQ(GlobalData::g_LoginPlatform(), LoginPlatform::Google);
  // The migrated account's save is written under its platform account.
  SignInAccount();
  SaveData::Reset();
  Deliver(game, migrated);
  // A path must have been chosen before the check below can mean that the file was really written.
  EXPECT_NE(SaveData::Instance().FilePath(), "");
  EXPECT_TRUE(std::filesystem::exists(SaveData::Instance().FilePath()));
  // Both the save and the application paths still point into this test's folder, so they are reset
  // before other tests run.
  SaveData::Reset();
  engine::Application::Reset();
}

}  // namespace
