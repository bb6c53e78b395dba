/*
 * Drives the Network singleton through whole sessions against a sandbox that plays the login and
 * game servers in the same process. RecordEvents turns connection events into strings in the
 * fixture's calls log, LogIn takes the client from nothing to a logged-in account, and the tests
 * compare that log and the sandbox's own record with exact expectations. The log is shared state:
 * RecordEvents must run before LogIn, which waits for entries in it, and old entries must be
 * cleared before a step is judged or a wait repeated. Time moves by frames run through
 * NetworkRun::Until and Frames, so what a test checks before the next frame happened inside the
 * call itself.
 */
#include "net/dispatch/Network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "kvl/net/MonotonicClock.h"
#include "kvl/net/TcpListener.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/LoginServerMessages.h"
#include "player/PlayerNetwork.h"

namespace {

using namespace dispatchtest;

// The disconnect calls take, and the events report, plain numbers, so KickUser appears as 110 in
// the recorded strings.
constexpr int32_t Code(KVL::DisconnectErrorCode code) {
  return static_cast<int32_t>(code);
}

// The text is JSON built around kWorlds, which is spliced in as the first member, hence the
// opening brace before it and the comma after it. Values that start with "$" are placeholders,
// such as the world list and fields of the request. One account login brings two messages, the
// answer and the pushed G2C_AccountLogin2Ack, while a request not listed here, such as the dungeon
// finish, gets no answer.
std::string GameScenario() {
  return std::string("{") + kWorlds + R"(,
    "login": {"requests": {
      "C2L_LoginV2": {"answer": [{"message": "L2C_LoginV2Ack",
                                  "fields": {"refresh_timeout": 30, "loginv2_list": "$worlds"}}]}}},
    "game": {"requests": {
      "C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck",
                                       "fields": {"nick_name": "Aster", "server_time": "$server_time"}}],
                           "push": [{"message": "G2C_AccountLogin2Ack"}]},
      "C2G_AccountWithdrawal": {"answer": [{"message": "G2C_AccountWithdrawalAck",
                                            "fields": {"success": true, "message": "$request.input_code"}}]}}}
  })";
}

// A port nothing listens on.
uint16_t ClosedPort() {
  // Port 0 lets the system choose a free port. The listener is a local and is gone when the
  // function returns, so a later connect to that number finds nobody.
  KVL::TcpListener listener(KVL::SocketAddress::Loopback(0));
  return listener.Port();
}

class NetworkTest : public DispatchFixture {
 protected:
  Network& network() { return Network::Instance(); }

  // Records every connection event as "Connected LoginServer", "Disconnected GameServer 110 text".
  void RecordEvents() {
    // The handlers write to the calls log of this fixture. Tests that call Reset() between their
    // cases call RecordEvents again for each new run.
    NetworkHandler& handler = NetworkHandler::Instance();
    handler.OnServerConnectedHandler.Set(
        [this](KVL::ServerType s) { calls.Add("Connected " + KVL::EnumText::ToString(s)); });
    handler.OnServerVerifiedHandler.Set(
        [this](KVL::ServerType s) { calls.Add("Verified " + KVL::EnumText::ToString(s)); });
    handler.OnServerDisconnectedHandler.Set([this](KVL::ServerType s, int32_t code,
                                                   const std::string& text) {
      // An empty text still leaves the space before it, which is why some expected strings end in
      // a blank, such as "Disconnected GameServer 12 ".
      calls.Add(KVL::Format("Disconnected {0} {1} {2}", KVL::EnumText::ToString(s), code, text));
    });
  }

  // The login road by hand: world list, game connection, account login.
  void LogIn(NetworkRun& run) {
    // Stays empty until a list with at least one entry arrives. An empty list therefore ends in
    // the "world list" failure below and not in a read of a missing entry.
    std::optional<P_LoginV2Data> world;
    // Kept as a named delegate because the same object is needed twice, to add the listener and to
    // remove it.
    const NetworkHandler::delegateOnReceivedPacket<L2C_LoginV2Ack> worlds =
        [&](const L2C_LoginV2Ack& ack) {
          if (ack.loginv2_list && !ack.loginv2_list->empty()) world = ack.loginv2_list->front();
        };
    NetworkHandler::Instance().Add_L2C_Handler(worlds);
    // The listener sees this call's locals: it leaves with them.
    struct Leave {
      const NetworkHandler::delegateOnReceivedPacket<L2C_LoginV2Ack>& listener;
      ~Leave() { NetworkHandler::Instance().Remove_L2C_Handler(listener); }
    } leave{worlds};
    // A failed ASSERT returns from LogIn only, and the calling test goes on. Leave still runs on
    // that path, so the listener is removed however the function ends.
    ASSERT_TRUE(network().ConnectToLoginServer());
    ASSERT_TRUE(run.Until([&] { return calls.Has("Verified LoginServer"); })) << "login verified";
    ASSERT_TRUE(network().SendLoginPacket(C2L_LoginV2{}));
    ASSERT_TRUE(run.Until([&] { return world.has_value(); })) << "world list";
    // The address and key come from the first world the login server listed. This connect also
    // closes the login connection, with code 0.
    ASSERT_TRUE(network().ConnectToGameServer(world->host_name, world->port, world->connectionKey));
    ASSERT_TRUE(run.Until([&] { return calls.Has("Verified GameServer"); })) << "game verified";
    bool loggedIn = false;
    // The extra parentheses are needed because the comma between the template arguments would
    // otherwise split the macro's argument.
    ASSERT_TRUE((network().SendPacket<C2G_AccountLogin, G2C_AccountLoginAck>(
        C2G_AccountLogin{}, [&](const G2C_AccountLoginAck& ack) {
          calls.Add("account " + ack.nick_name);
          loggedIn = true;
        })));
    ASSERT_TRUE(run.Until([&] { return loggedIn; })) << "account login";
  }
};

// The suffix alone does not decide the name. With "-CN", application 121 gives NetworkConfig-CNQA,
// 403 gives NetworkConfig-CNPH and 123 gives NetworkConfig-CN; with no suffix and 0 the bare name
// remains.
TEST_F(NetworkTest, TheConfigurationResourceFollowsTheBuild) {
  const struct {
    int16_t application;
    const char* suffix;
    const char* resource;
  } cases[] = {
      {112, "-WL", "NetworkConfig-WLQA"}, {113, "-WL", "NetworkConfig-WLQA"},
      {121, "-CN", "NetworkConfig-CNQA"}, {125, "-CN", "NetworkConfig-CNQA"},
      {131, "-CN", "NetworkConfig-CNQA"}, {403, "-CN", "NetworkConfig-CNPH"},
      {123, "-CN", "NetworkConfig-CN"},   {126, "-CN", "NetworkConfig-CN"},
      {211, "-WL", "NetworkConfig-WL"},   {0, "", "NetworkConfig"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Network::ConfigResourceName(c.application, c.suffix), c.resource) << c.application;
  }
}

TEST_F(NetworkTest, InitLoadsTheRegionsResourceIntoBothNetworksAndClearsTheCustomHost) {
  std::vector<std::string> warnings;
  // Declared after warnings, so it is destroyed before the vector its lambda writes to.
  engine::Log::Listener capture =
      engine::Log::Listen([&](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Warning) warnings.push_back(text);
      });
  network().SetCustomLoginHost("10.0.0.1", 9000);
  EXPECT_FALSE(network().Init());
  EXPECT_FALSE(network().IsInit());
  EXPECT_EQ(network().GetCustomLoginHost(), "10.0.0.1:9000");
  // The whole list is compared, so the failed Init gives this one warning and no other.
  EXPECT_EQ(warnings, (std::vector<std::string>{"NetworkConfig does not exist in Resource"}));

  // The region selects the resource: with CN, Init looks for NetworkConfig-CN, where the attempt
  // above looked for plain NetworkConfig.
  GlobalData::set_g_GlobalType(eGlobalType::CN);
  engine::Resources::Add("NetworkConfig-CN",
                         std::make_unique<engine::TextAsset>("NetworkConfig-CN",
                                                             ConfigWithLoginAddress(false, 27010)));
  EXPECT_TRUE(network().Init());
  EXPECT_TRUE(network().IsInit());
  EXPECT_EQ(network().GetVersion(), 0);
  EXPECT_TRUE(NetworkContent::Instance().IsInit());
  EXPECT_EQ(network().GetCustomLoginHost(), "");
  EXPECT_EQ(network().GetLoginServerPort(), 27010);
  // The resource table is static, so the entry is taken out again before other tests run.
  engine::Resources::Reset();
}

TEST_F(NetworkTest, BeforeLoadNothingIsPumpedConnectedOrSent) {
  EXPECT_FALSE(network().IsInit());
  EXPECT_FALSE(network().UpdateNetwork());
  EXPECT_FALSE(network().IsGameConnected());
  EXPECT_FALSE(network().IsLoginConnected());
  EXPECT_FALSE(network().is_Connected());
  EXPECT_FALSE(network().ConnectToLoginServer());
  EXPECT_FALSE(network().SendPacket(C2G_TimeSync{}));
  EXPECT_FALSE((network().SendPacket<C2G_AccountWithdrawal, G2C_AccountWithdrawalAck>(
      C2G_AccountWithdrawal{}, [](const G2C_AccountWithdrawalAck&) {})));
  // The request refused just above must not leave the busy indicator on, since no answer would
  // come to switch it off.
  EXPECT_FALSE(shell->indicator);
  EXPECT_EQ(network().GetLoginServerPort(), 0);
}

// Leaves one game-server message without a handler.
class NetworkWithoutHandler : public Network {
 protected:
  // Only this pair of direction and id is withheld; every other message counts as registered.
  bool RegistersHandler(MessageDirection direction, int16_t id) const override {
    return !(direction == MessageDirection::G2C &&
             id == static_cast<int16_t>(PID_G2C::PostNewNotify));
  }
};

TEST_F(NetworkTest, ALoadThatFailsSaysWhyAndChangesNothing) {
  const std::string good = ConfigWithLoginAddress(false, 27010);
  std::string noTimeout = good;
  // The 12 characters removed are the attribute with its leading blank. If the sample
  // configuration stopped containing it, find would return npos and replace would throw, so the
  // case cannot quietly test an unchanged text.
  noTimeout.replace(noTimeout.find(" Timeout=\"5\""), 12, "");
  std::string badPort = good;
  // Replaces 22 characters, the attribute with its five-digit port, so the number searched for
  // must stay the one given to ConfigWithLoginAddress.
  badPort.replace(badPort.find("PortInfo Local=\"27010\""), 22, "PortInfo Local=\"port\"");
  const struct {
    const char* name;
    std::string config;
    std::string error;
  } cases[] = {
      {"not XML", "<Configs><LoginConnector>", "NetworkConfig is no XML document"},
      {"a required key missing", noTimeout,
       "Config Configs/LoginConnector/Connector@Timeout is required"},
      {"a login port that is no port", badPort,
       "Config Configs/LoginConnector/PortInfo@Local 'port' is not valid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs twice: first on an empty network, where a failure must leave no login server,
    // then over a loaded one, where it must leave the old one in place.
    Reset();
    try {
      network().Load(c.config, 3);
      ADD_FAILURE() << "Load succeeded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
    EXPECT_FALSE(network().IsInit());
    EXPECT_EQ(network().GetLoginServer(), nullptr);
    // A replacement that fails leaves the loaded connections and version.
    network().Load(good, 1);
    LoginServer* loaded = network().GetLoginServer();
    // The version passed here is 2 and the one kept is 1, so a failed Load must not store its
    // version early. The unchanged pointer shows that the old connections were not rebuilt either.
    EXPECT_THROW(network().Load(c.config, 2), std::runtime_error);
    EXPECT_TRUE(network().IsInit());
    EXPECT_EQ(network().GetLoginServer(), loaded);
    EXPECT_EQ(network().GetVersion(), 1);
  }

  // The configuration is the good one, so the missing handler alone makes this Load fail, and the
  // object stays uninitialised.
  NetworkWithoutHandler missing;
  try {
    missing.Load(good, 0);
    ADD_FAILURE() << "Load succeeded";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "PacketHandler Empty : PID_G2C.PostNewNotify");
  }
  EXPECT_FALSE(missing.IsInit());
}

TEST_F(NetworkTest, TheLoginRoadRunsOverBothConnectionsPlainAndEnciphered) {
  for (bool encrypt : {false, true}) {
    SCOPED_TRACE(encrypt ? "enciphered" : "plain");
    Reset();
    NetworkRun run(Scenario::Parse(GameScenario(), "."), encrypt);
    RecordEvents();
    bool secondAnswer = false;
    NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLogin2Ack>(
        [&](const G2C_AccountLogin2Ack&) { secondAnswer = true; }, false);
    LogIn(run);
    // The push comes after the answer LogIn waited for, so the log is compared only once both have
    // been handled.
    ASSERT_TRUE(run.Until([&] { return secondAnswer; }));
    // The indicator goes on only for the account login and is off again before the listener runs,
    // as "indicator off" stands before "account Aster". There is no "Disconnected LoginServer"
    // entry although that connection has closed, because a close with code 0 is not reported to
    // the listeners.
    EXPECT_EQ(
        calls.Starting({"Connected", "Verified", "Disconnected", "indicator", "account"}),
        (std::vector<std::string>{"Connected LoginServer", "Verified LoginServer",
                                  "Connected GameServer", "Verified GameServer", "indicator on",
                                  "indicator off", "account Aster", "indicator off"}));
    EXPECT_TRUE(network().is_Connected());
    EXPECT_FALSE(network().IsLoginConnected());
    // The sandbox's record shows what the client log leaves out: the login server was told once,
    // with code 0 and a text naming the game server the client moved to.
    const auto closed = run.sandbox->Record().Of("login", "KVL.PacketDisconnect");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["fields"]["error_code"], 0);
    EXPECT_EQ(
        closed[0]["fields"]["error_string"],
        KVL::Format("Connect to GameServer(127.0.0.1:{0})", run.sandbox->Port(SandboxRole::Game)));
    const Json verify = run.sandbox->Record().Of("game", "KVL.VersionKeyPacketVerify")[0]["fields"];
    EXPECT_EQ(verify["verify_string"], "QVR.PID_C2G");
    EXPECT_EQ(verify["runtime_platform"], 2);
    EXPECT_EQ(verify["device_language"], GlobalData::g_DefaultLocalize());
  }
}

TEST_F(NetworkTest, OnlyOneConnectionIsPumpedPerFrameAndAConnectedGameConnectionWins) {
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  LogIn(run);
  // A login connect begun meanwhile is not pumped while the game connection is up.
  network().GetLoginServer()->ConnectTo("127.0.0.1", run.sandbox->Port(SandboxRole::Login));
  // An answered game request proves that frames are being pumped while the login connect makes no
  // progress.
  bool answered = false;
  network().SendPacket<C2G_AccountWithdrawal, G2C_AccountWithdrawalAck>(
      C2G_AccountWithdrawal{}, [&](const G2C_AccountWithdrawalAck&) { answered = true; });
  ASSERT_TRUE(run.Until([&] { return answered; }));
  run.Frames(50);
  EXPECT_TRUE(network().GetLoginServer()->Connecting());
  // The one entry is from LogIn; the connect begun by hand has not completed in 50 further frames.
  EXPECT_EQ(calls.Count("Connected LoginServer"), 1u);
  // Without the game connection the login connection is pumped again.
  network().DisconnectServer(KVL::ServerType::GameServer, Code(KVL::DisconnectErrorCode::Normal),
                             "");
  // The second "Verified LoginServer" belongs to the connect that had been waiting, which finishes
  // without being started again.
  ASSERT_TRUE(run.Until([&] { return calls.Count("Verified LoginServer") == 2; }));
  // The result is false even though the login connection is up, so it does not tell whether any
  // connection exists.
  EXPECT_FALSE(network().UpdateNetwork());
}

TEST_F(NetworkTest, DisconnectsAndFailedConnectsReachTheListenersAsTheirCodesSay) {
  const int32_t kick = Code(KVL::DisconnectErrorCode::KickUser);
  const struct {
    const char* name;
    SandboxRole role;
    int32_t code;
    std::string event;  // empty: none
  } cases[] = {
      {"login normal", SandboxRole::Login, 0, ""},
      {"login kicked", SandboxRole::Login, kick, "Disconnected LoginServer 110 bye"},
      {"game normal", SandboxRole::Game, 0, ""},
      {"game quit", SandboxRole::Game, Code(KVL::DisconnectErrorCode::ClientQuit), ""},
      {"game kicked", SandboxRole::Game, kick, "Disconnected GameServer 110 bye"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    NetworkRun run(Scenario::Parse(GameScenario(), "."));
    RecordEvents();
    // Only the game cases need the full login. The login cases stop at a verified login
    // connection, since going on would close it.
    if (c.role == SandboxRole::Game) {
      LogIn(run);
      ASSERT_TRUE(PlayerDataBaseManager::mIsLogin());
    } else {
      network().ConnectToLoginServer();
      ASSERT_TRUE(run.Until([&] { return calls.Has("Verified LoginServer"); }));
    }
    // Drops the entries of the way in, so that the list below holds only what the server's
    // disconnect caused.
    calls.list.clear();
    run.sandbox->Server(c.role).DisconnectAll(c.code, "bye");
    ASSERT_TRUE(
        run.Until([&] { return !network().IsLoginConnected() && !network().IsGameConnected(); }));
    // A lost game connection always switches the indicator off first, and the event follows if the
    // code is one that is reported. "game kicked" thus expects "indicator off" and then
    // "Disconnected GameServer 110 bye", while "login normal" expects nothing.
    std::vector<std::string> expected;
    if (c.role == SandboxRole::Game) expected = {"indicator off"};
    if (!c.event.empty()) expected.push_back(c.event);
    EXPECT_EQ(calls.list, expected);
    // Only a closed game connection logs the account out.
    EXPECT_EQ(PlayerDataBaseManager::mIsLogin(), c.role != SandboxRole::Game);
  }

  // Failed connects: ConnectFail, with the text "Connect failed" on the login connection.
  Reset();
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  network().ConnectToLoginServer("127.0.0.1", ClosedPort());
  ASSERT_TRUE(run.Until([&] { return !network().IsLoginConnected(); }));
  network().ConnectToGameServer("127.0.0.1", ClosedPort(), kWorldKey);
  ASSERT_TRUE(run.Until([&] { return !network().IsGameConnected(); }));
  // 70000 is above 65535, the highest port. No frame runs after this call, so its two entries must
  // be logged before it returns.
  network().ConnectToGameServer("127.0.0.1", 70000, kWorldKey);  // cannot even begin
  // Three failed attempts give three pairs, each with the indicator going off before the event.
  // The game connection's events carry no text and so end in a blank.
  EXPECT_EQ(calls.list, (std::vector<std::string>{
                            "indicator off", "Disconnected LoginServer -101 Connect failed",
                            "indicator off", "Disconnected GameServer -101 ", "indicator off",
                            "Disconnected GameServer -101 "}));
}

// The server has closed the game connection and the client has not pumped since: a request whose
// caller waits for its answer fails in its own send, whose pump finds the loss and starts the
// disconnect handling there, and its listener never waits; once the loss is known such a request
// is refused at once.
TEST_F(NetworkTest, ARequestOnALostGameConnectionFailsAtOnceAndStartsTheDisconnectHandling) {
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  LogIn(run);
  calls.list.clear();
  run.sandbox->Server(SandboxRole::Game)
      .DisconnectAll(Code(KVL::DisconnectErrorCode::KickUser), "bye");
  // Gives the close time to travel while the client stays unpumped; a call to run.Frames here
  // would let the client notice it too early.
  for (int i = 0; i < 20; ++i) {
    run.sandbox->Update();  // the sandbox alone: the client has not read the close yet
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The precondition of the test: the client still believes it is connected, so the send below is
  // not simply refused.
  ASSERT_TRUE(network().is_Connected());
  bool answered = false;
  // The first send gets as far as showing the indicator and then meets the loss, so it must undo
  // that before returning false. The same request sent again below logs nothing at all.
  EXPECT_FALSE((network().SendPacket<C2G_AccountWithdrawal, G2C_AccountWithdrawalAck>(
      C2G_AccountWithdrawal{}, [&](const G2C_AccountWithdrawalAck&) { answered = true; })));
  EXPECT_EQ(calls.list, (std::vector<std::string>{"indicator on", "indicator off",
                                                  "Disconnected GameServer 110 bye"}))
      << "the disconnect handling began within the send";
  calls.list.clear();
  EXPECT_FALSE((network().SendPacket<C2G_AccountWithdrawal, G2C_AccountWithdrawalAck>(
      C2G_AccountWithdrawal{}, [&](const G2C_AccountWithdrawalAck&) { answered = true; })));
  EXPECT_TRUE(calls.list.empty()) << "no indicator for a refused request";
  EXPECT_TRUE(network().SendPacket(C2G_TimeSync{}))
      << "a request without a listener is held for the resume";
  // The answer to the first request, if the server still sent one, reaches no listener of it.
  G2C_AccountWithdrawalAck late;
  // Hands an answer straight to the handlers, as if it had arrived late. The listener of the
  // failed send must have been withdrawn, or answered would become true.
  NetworkHandler::Instance().Received_G2C_Packet(late);
  EXPECT_FALSE(answered);
}

TEST_F(NetworkTest, AConnectClosesTheOtherConnectionAndDisconnectAllClosesEverything) {
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  LogIn(run);
  ASSERT_TRUE(PlayerDataBaseManager::mIsLogin());
  calls.list.clear();
  // Back to the login server: the game connection closes with BackToLogin.
  network().ConnectToLoginServer();
  ASSERT_TRUE(run.Until([&] { return calls.Has("Verified LoginServer"); }));
  EXPECT_FALSE(PlayerDataBaseManager::mIsLogin());
  // Code 12 is reported to the listeners as well as sent to the server, unlike the code 0 used
  // when moving from the login to the game server.
  EXPECT_TRUE(calls.Has("Disconnected GameServer 12 "));
  EXPECT_EQ(run.sandbox->Record().Of("game", "KVL.PacketDisconnect")[0]["fields"]["error_code"],
            12);

  calls.list.clear();
  network().DisconnectAll(Code(KVL::DisconnectErrorCode::ClientQuit), "quit");
  // True without a frame having run: the client side closes within DisconnectAll, while the server
  // hears of it in the frames below.
  EXPECT_FALSE(network().IsLoginConnected());
  // The first of the two came when LogIn moved on to the game server, the second from this
  // DisconnectAll, so index 1 is the one to check.
  ASSERT_TRUE(run.Until([&] { return run.Received("login", "KVL.PacketDisconnect") == 2; }));
  EXPECT_EQ(run.sandbox->Record().Of("login", "KVL.PacketDisconnect")[1]["fields"]["error_code"],
            -102);
  // ClientQuit is reported here on the login connection, whereas a game connection closed by the
  // server with the same code stays silent.
  EXPECT_EQ(calls.list, (std::vector<std::string>{"Disconnected LoginServer -102 quit"}));
}

TEST_F(NetworkTest, ASecondLoadClosesTheLiveConnectionsNormallyBeforeReplacingThem) {
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  LogIn(run);
  ASSERT_TRUE(PlayerDataBaseManager::mIsLogin());
  // Kept only to compare addresses. The second Load replaces the object, so this pointer must not
  // be followed afterwards.
  GameServer* before = network().GetGameServer();
  calls.list.clear();
  network().Load(run.config, 7);
  EXPECT_NE(network().GetGameServer(), before);
  EXPECT_FALSE(network().IsGameConnected());
  EXPECT_EQ(network().GetVersion(), 7);
  EXPECT_TRUE(network().IsLoaded(7));
  EXPECT_FALSE(network().IsLoaded(8));
  // The old connection closes with code 0, so the listeners get no disconnect event and only the
  // indicator is touched.
  EXPECT_EQ(calls.list, (std::vector<std::string>{"indicator off"}));
  // The account is logged out before the indicator goes off.
  EXPECT_FALSE(shell->loggedInAtIndicatorOff);
  EXPECT_FALSE(PlayerDataBaseManager::mIsLogin());
  // The old connection's farewell must still reach the server although its object has already been
  // replaced.
  ASSERT_TRUE(run.Until([&] { return run.Received("game", "KVL.PacketDisconnect") == 1; }));
  EXPECT_EQ(run.sandbox->Record().Of("game", "KVL.PacketDisconnect")[0]["fields"]["error_code"], 0);
  // The new connections work.
  calls.list.clear();
  // The log was cleared first because LogIn waits for "Verified" entries; those of the first login
  // would satisfy it before the new connections were up.
  LogIn(run);
  EXPECT_TRUE(calls.Has("account Aster"));
}

TEST_F(NetworkTest, TheBusyIndicatorGoesWhenNoAnswerCanComeAndNeverForwardedAnswersAreRefused) {
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  LogIn(run);
  calls.list.clear();
  // Listeners never hear G2C_TimeSyncAck: a send that waits for it is refused.
  EXPECT_FALSE((network().SendPacket<C2G_TimeSync, G2C_TimeSyncAck>(
      C2G_TimeSync{}, [](const G2C_TimeSyncAck&) {})));
  // The frames give a packet sent by mistake time to arrive, so the zero count and the empty log
  // show that the refusal came before both the wire and the indicator.
  run.Frames(20);
  EXPECT_EQ(run.Received("game", "C2G_TimeSync"), 0u);
  EXPECT_TRUE(calls.list.empty());
  // A request whose answer the dropped connection never brings.
  network().SendPacket<C2G_AccountLogin, G2C_AccountLoginAck>(C2G_AccountLogin{},
                                                              [](const G2C_AccountLoginAck&) {});
  // The scenario does answer this request, but the connection is dropped before another frame
  // runs. The indicator must then go off with the connection, as no answer will do it.
  run.sandbox->Server(SandboxRole::Game)
      .DisconnectAll(Code(KVL::DisconnectErrorCode::KickUser), "bye");
  ASSERT_TRUE(run.Until([&] { return !network().IsGameConnected(); }));
  EXPECT_FALSE(shell->indicator);
}

// A request a screen waits on feeds the shell's network-wait overlay until its answer comes. A
// server that keeps the connection alive but never answers it is a silent server once the ping
// check's time has passed: the connection closes with PingCheckError, naming the request, and the
// shell's disconnect handling takes over (the page would otherwise wait for ever, input locked).
TEST_F(NetworkTest, AnAwaitedAnswerThatNeverComesEndsInTheSilentServersDisconnect) {
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  LogIn(run);
  // The overlay entries carry the number of the awaited answer, not of the request, so the
  // expected strings are built from the Ack's id.
  const std::string login = std::to_string(static_cast<int>(G2C_AccountLoginAck::kId));
  const std::string finish = std::to_string(static_cast<int>(G2C_WorldDungeonStageFinishAck::kId));
  calls.list.clear();
  bool answered = false;
  ASSERT_TRUE((PlayerNetwork::SendAwaited<C2G_AccountLogin, G2C_AccountLoginAck>(
      C2G_AccountLogin{}, [&](const G2C_AccountLoginAck&) { answered = true; })));
  ASSERT_TRUE(run.Until([&] { return answered; }));
  EXPECT_EQ(calls.Starting({"wait", "received"}),
            (std::vector<std::string>{"wait " + login, "received " + login}));
  // The form that names the message classes waits the same way.
  calls.list.clear();
  answered = false;
  ASSERT_TRUE((network().SendAwaitedPacket<C2G_AccountLogin, G2C_AccountLoginAck>(
      C2G_AccountLogin{}, [&](const G2C_AccountLoginAck&) { answered = true; })));
  ASSERT_TRUE(run.Until([&] { return answered; }));
  EXPECT_EQ(calls.Starting({"wait", "received"}),
            (std::vector<std::string>{"wait " + login, "received " + login}));

  // The scenario has no answer for the finish. Half a second a frame: the keep-alives of both
  // sides keep the connection up meanwhile.
  calls.list.clear();
  int64_t ticks = KVL::MonotonicClock::Now().Ticks();
  // From here time stands still unless ticks is raised. The lambda refers to that local, so
  // Restore, declared after it, takes the source away before it dies. The run was declared earlier
  // and is therefore torn down after the source has been reset.
  KVL::MonotonicClock::SetSource([&] { return ticks; });
  struct Restore {
    ~Restore() { KVL::MonotonicClock::SetSource({}); }
  } restore;
  // Spreads s seconds evenly over the frames: 29.5 over 59 and 1.5 over 3 both make half a second
  // a frame. One big jump would give the keep-alives no frames in between. The real sleep of 1 ms
  // lets the socket traffic move.
  const auto seconds = [&](double s, int frames) {
    for (int k = 0; k < frames; ++k) {
      ticks += static_cast<int64_t>(s / frames * KVL::TimeSpan::TicksPerSecond);
      run.Frames(1);
      std::this_thread::sleep_for(1ms);
    }
  };
  ASSERT_TRUE(
      (PlayerNetwork::SendAwaited<C2G_WorldDungeonStageFinish, G2C_WorldDungeonStageFinishAck>(
          C2G_WorldDungeonStageFinish{},
          [](const G2C_WorldDungeonStageFinishAck&) { ADD_FAILURE() << "answered"; })));
  // Stops half a second short of the 30 s bound, where the wait must still be open and the
  // connection up.
  seconds(29.5, 59);
  EXPECT_TRUE(network().is_Connected()) << "within the bound";
  EXPECT_EQ(calls.Starting({"wait", "received", "Disconnected"}),
            (std::vector<std::string>{"wait " + finish}));
  // Brings the total to 31 s, just past the bound.
  seconds(1.5, 3);
  ASSERT_TRUE(run.Until([&] { return !network().IsGameConnected(); }));
  // "received" is logged although no answer came: the overlay's wait is ended before the
  // disconnect event, so it is not left open. The listener itself must not run, as it would fail
  // the test.
  EXPECT_EQ(
      calls.Starting({"wait", "received", "Disconnected"}),
      (std::vector<std::string>{
          "wait " + finish, "received " + finish,
          "Disconnected GameServer 109 No answer to C2G_WorldDungeonStageFinish within 30 s"}));
}

TEST_F(NetworkTest, ThePingSwitchAlwaysReachesTheGameServerWhenOffAndOnlyWhenChangedWhenOn) {
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  LogIn(run);
  network().SetPingCheckEnable(false, 300);
  network().SetPingCheckEnable(false, 300);
  EXPECT_FALSE(network().GetGameServer()->EnablePingCheck());
  network().SetPingCheckEnable(true, 0);
  network().SetPingCheckEnable(true, 0);
  EXPECT_TRUE(network().GetGameServer()->EnablePingCheck());
  // Two calls with false send two messages and two calls with true send one, which makes three.
  ASSERT_TRUE(run.Until([&] { return run.Received("game", "C2G_SetPingCheckEnable") == 3; }));
  // Runs on after the third message so that a wrongly sent fourth would still show in the record.
  run.Frames(20);
  const auto sent = run.sandbox->Record().Of("game", "C2G_SetPingCheckEnable");
  ASSERT_EQ(sent.size(), 3u);
  for (size_t i = 0; i < sent.size(); ++i) {
    // Only the last message switches the check on. The 300 given when switching off does not
    // appear in disable_timeout, which is 0 in all three.
    EXPECT_EQ(sent[i]["fields"]["check_enabled"], i == 2) << i;
    EXPECT_EQ(sent[i]["fields"]["disable_timeout"], 0.0) << i;
  }
}

TEST_F(NetworkTest, TheCustomLoginHostNeedsAPortAndALoginWithoutOneGoesToTheConfiguredHost) {
  NetworkRun run(Scenario::Parse(GameScenario(), "."));
  RecordEvents();
  const uint16_t sandboxPort = run.sandbox->Port(SandboxRole::Login);
  // The configured port is the sandbox's own, so reaching the sandbox below means that the
  // configured host was used.
  EXPECT_EQ(network().GetLoginServerPort(), sandboxPort);
  const struct {
    const char* host;
    int32_t port;
    const char* text;
    bool reachesSandbox;
  } cases[] = {
      {"127.0.0.1", 0, "", true},    // no port: the configured login server
      {"", 4000, "", true},          // no host: the same
      {"127.0.0.1", -1, "", false},  // a port that is no port
      {"127.0.0.1", ClosedPort(), "127.0.0.1:", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KVL::Format("{0}:{1}", c.host, c.port));
    // Without this, a "Verified LoginServer" from an earlier row would end the wait and pass the
    // check for a row that never connected.
    calls.list.clear();
    network().SetCustomLoginHost(c.host, c.port);
    // rfind with position 0 tests for a prefix. The closed port is known only at run time, so the
    // last row can name just the part before it; an empty text matches any host string.
    EXPECT_EQ(network().GetCustomLoginHost().rfind(c.text, 0), 0u);
    network().ConnectToLoginServer();
    // Either outcome ends the wait, so rows that must fail finish as soon as the connection is
    // given up and not by a time-out.
    ASSERT_TRUE(run.Until(
        [&] { return calls.Has("Verified LoginServer") || !network().IsLoginConnected(); }));
    EXPECT_EQ(calls.Has("Verified LoginServer"), c.reachesSandbox);
    // Each row leaves no connection behind, so the next one starts its connect afresh.
    network().DisconnectAll(0, "");
  }
}

}  // namespace
