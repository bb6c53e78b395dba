/*
 * Runs NetworkContent's chat, raid and arena connections against sandbox servers on the loopback
 * address and checks connecting, routing, disconnecting, awaited answers and reconnecting. A test
 * starts a NetworkRun from a scenario, connects through the fixture and then pumps frames until a
 * condition holds, since packets and reports arrive only as frames run. What the client reports is
 * gathered as text in the shared calls list, and what the servers received is read from the
 * sandbox's record. Tests clear calls before the step they examine, so that whole-list comparisons
 * also catch extra or repeated reports.
 */
#include "net/dispatch/NetworkContent.h"

#include <gtest/gtest.h>

#include <thread>

#include "kvl/net/MonotonicClock.h"
#include "kvl/net/TcpListener.h"
#include "net/dispatch/NetworkTestKit_test.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerRaidData.h"

namespace {

using namespace dispatchtest;

// The disconnect calls and reports carry plain integers. KickUser, for example, shows up in the
// recorded text as "raid disconnected 110".
constexpr int32_t Code(KVL::DisconnectErrorCode code) {
  return static_cast<int32_t>(code);
}
// Passed to every connect in these tests. The fast reconnect test compares against it to show that
// the reconnect presents the same key again.
constexpr int64_t kContentKey = 9901;

// The raid server is scripted to answer only the ready request. Title changes therefore get no
// answer, which the awaited answer test depends on. The game server's login answer is what lets
// GameLogIn complete.
std::string ContentScenario() {
  return std::string("{") + kWorlds + R"(,
    "game": {"requests": {"C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck"}]}}},
    "raid": {"requests": {"C2CS_RaidRoomReady": {"answer": [{"message": "CS2C_RaidRoomReadyAck",
                                                             "fields": {"is_success": true}}]}}}
  })";
}

uint16_t ClosedPort() {
  // Port 0 makes the system pick a free port. The listener is gone once the function returns, so a
  // connect to the returned port finds nobody listening.
  KVL::TcpListener listener(KVL::SocketAddress::Loopback(0));
  return listener.Port();
}

// Title changes serve as labelled markers: the text sent here is read back through Titles() to see
// which requests arrived and in what order.
C2CS_RaidRoomTitleChange Title(const char* title) {
  C2CS_RaidRoomTitleChange request;
  request.new_title = title;
  return request;
}

// The chat recorder and the armed callbacks all append to the one calls list, so its order is the
// order in which the reports were made.
class NetworkContentTest : public DispatchFixture {
 protected:
  NetworkContent& content() { return NetworkContent::Instance(); }

  void InstallPorts() override {
    DispatchFixture::InstallPorts();
    // The fixture owns the recorder, while ChattingManager gets only a raw pointer, so the
    // recorder has to stay alive for as long as the manager may be used.
    chat = std::make_unique<RecordingChat>(calls);
    ChattingManager::SetInstance(chat.get());
  }
  // Arms the raid or arena model's one-shot handlers so that the connection's next reports record
  // "raid connected ok[ fast]" / "arena connected failed" and "raid disconnected CODE".
  void ArmReports(eContentServerFlags flag) {
    // Chat needs no arming because its reports come through RecordingChat.
    if (flag != eContentServerFlags::Raid && flag != eContentServerFlags::Arena) return;
    const std::string name = flag == eContentServerFlags::Raid ? "raid" : "arena";
    // The name is captured by copy, as the handlers run long after this function has returned.
    auto connected = [this, name](ContentServer&, bool success, bool fast) {
      calls.Add(name + " connected " + (success ? "ok" : "failed") + (fast ? " fast" : ""));
      return true;
    };
    auto disconnected = [this, name](ContentServer&, int32_t code, const std::string&) {
      calls.Add(KVL::Format("{0} disconnected {1}", name, code));
      return true;
    };
    if (flag == eContentServerFlags::Raid) {
      // These setters are static, so a handler belongs to the model and not to one connection. It
      // can therefore be set before the connection exists.
      PlayerRaidData::set_OnServerConnectedCallback(connected);
      PlayerRaidData::set_OnServerDisconnectedCallback(disconnected);
    } else {
      PlayerArenaData::set_OnServerConnectedCallback(connected);
      PlayerArenaData::set_OnServerDisconnectedCallback(disconnected);
    }
  }
  // Connects the content connection to the sandbox's server and waits for its report.
  void Connect(NetworkRun& run, eContentServerFlags flag, const char* report) {
    // Armed before connecting, so that even a report made at once is recorded.
    ArmReports(flag);
    // Whatever is neither Chat nor Raid falls through to the arena, so only those three flags make
    // sense here.
    const SandboxRole role = flag == eContentServerFlags::Chat   ? SandboxRole::Chat
                             : flag == eContentServerFlags::Raid ? SandboxRole::Raid
                                                                 : SandboxRole::Arena;
    // Waiting for the count to rise, and not just for the text to be present, lets one test
    // connect twice: after a first "raid connected ok" the second call waits for count 2.
    const size_t before = calls.Count(report);
    content().ConnectContent(flag, "127.0.0.1", run.sandbox->Port(role), kContentKey);
    // A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(run.Until([&] { return calls.Count(report) > before; })) << report;
  }
  void GameLogIn(NetworkRun& run) {
    Network::Instance().ConnectToGameServer("127.0.0.1", run.sandbox->Port(SandboxRole::Game),
                                            kWorldKey);
    ASSERT_TRUE(run.Until([] { return Network::Instance().is_Connected(); }));
  }
  std::vector<std::string> Titles(NetworkRun& run) {
    std::vector<std::string> titles;
    // Reads the raid server's record only, in the order of arrival.
    for (const Json& entry : run.sandbox->Record().Of("raid", "C2CS_RaidRoomTitleChange"))
      titles.push_back(entry["fields"]["new_title"].get<std::string>());
    return titles;
  }

  std::unique_ptr<RecordingChat> chat;
};

TEST_F(NetworkContentTest, AConnectionReportsOnceVerifiedAndAFailedConnectAtOnce) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  Connect(run, eContentServerFlags::Chat, "chat connected ok");
  EXPECT_TRUE(content().IsConnected(eContentServerFlags::Raid));
  EXPECT_TRUE(content().IsInBattleChannel());
  // ALL does not stand for a single connection, so it counts as not connected even with two of
  // them up.
  EXPECT_FALSE(content().IsConnected(eContentServerFlags::ALL));
  EXPECT_EQ(content().GetServer(eContentServerFlags::None), nullptr);
  const Json verify =
      run.sandbox->Record().Of("raid", "KVL.ContentsVersionKeyPacketVerify")[0]["fields"];
  EXPECT_EQ(verify["verify_string"], "QVR.PID_C2CS");
  EXPECT_EQ(verify["account_idx"], 100027);
  EXPECT_EQ(verify["contents_flag"], 2);
  EXPECT_EQ(verify["localize"], "English");

  // Drops the reports of the two good connects, so the list compared below holds the failed one
  // alone.
  calls.list.clear();
  ArmReports(eContentServerFlags::Arena);
  content().ConnectContent(eContentServerFlags::Arena, "127.0.0.1", ClosedPort(), kContentKey);
  ASSERT_TRUE(run.Until([&] { return calls.Has("arena connected failed"); }));
  // The extra frames give a second report time to turn up; comparing the whole list then shows
  // there was just one.
  run.Frames(20);
  EXPECT_EQ(calls.list, (std::vector<std::string>{"indicator off", "arena connected failed"}));
}

TEST_F(NetworkContentTest, DebugInfoSaysEachConnectionsStateAndAddress) {
  // Asked before a NetworkRun exists, hence the answer for connections that are not loaded.
  EXPECT_EQ(content().DebugInfo(), "content connections: not loaded");
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  EXPECT_EQ(content().DebugInfo(),
            "Chat: not connected\nRaid: not connected\nArena: not connected");
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  const std::string raid = "127.0.0.1:" + std::to_string(run.sandbox->Port(SandboxRole::Raid));
  const uint16_t closed = ClosedPort();
  content().ConnectContent(eContentServerFlags::Arena, "127.0.0.1", closed, kContentKey);
  const std::string arena = "127.0.0.1:" + std::to_string(closed);
  const std::string info = content().DebugInfo();
  // A connect to a closed port may still be under way or already failed.
  EXPECT_TRUE(
      info == "Chat: not connected\nRaid: connected " + raid + "\nArena: connecting " + arena ||
      info == "Chat: not connected\nRaid: connected " + raid + "\nArena: not connected " + arena)
      << info;
  // Raid and Arena keep showing their last address after this, while Chat, which was never given
  // one, shows none.
  content().DisconnectAll(Code(KVL::DisconnectErrorCode::Normal), "");
  run.Frames(5);
  EXPECT_EQ(content().DebugInfo(),
            "Chat: not connected\nRaid: not connected " + raid + "\nArena: not connected " + arena);
}

TEST_F(NetworkContentTest, BattlePacketsGoToTheConnectionOfTheirMode) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  Connect(run, eContentServerFlags::Arena, "arena connected ok");
  const struct {
    eBattleMode mode;
    const char* server;  // null: none
  } cases[] = {
      {eBattleMode::Arena, "arena"},
      {eBattleMode::PvPBattle, "arena"},
      {eBattleMode::ArenaLab, "arena"},
      {eBattleMode::Raid, "raid"},
      {eBattleMode::RaidGuildCrackBoss, "raid"},
      {eBattleMode::Duel2, nullptr},
      {eBattleMode::WorldDungeon, nullptr},
  };
  int64_t key = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(KVL::EnumText::ToString(c.mode));
    C2CS_BattleBegin request;
    request.battle_mode = c.mode;
    request.battle_key = ++key;
    // The return value tells whether the mode has a connection at all: true for the three arena
    // and two raid modes, false for the last two.
    EXPECT_EQ(content().SendBattlePacket(request, c.mode), c.server != nullptr);
    // The listener form registers nothing for a mode without a connection.
    content().SendBattlePacket<C2CS_BattleBegin, CS2C_BattleContinueAck>(
        request, c.mode, [](const CS2C_BattleContinueAck&) {});
  }
  // Only five of the seven modes have a connection, so five one-time handlers wait although the
  // listener form was called seven times.
  EXPECT_EQ(
      NetworkHandler::Instance().OnceHandlerCount(
          MessageDirection::CS2C, CS2C_BattleContinueAck::kvlPacketAttribute.GetPacketIdRaw()),
      5u);
  // Both forms of the call send, which makes two packets per mode: 3 arena modes give 6 and 2 raid
  // modes give 4.
  ASSERT_TRUE(run.Until([&] {
    return run.Received("arena", "C2CS_BattleBegin") == 6 &&
           run.Received("raid", "C2CS_BattleBegin") == 4;
  }));
  // Leaves time for a stray packet to reach the wrong server before the counts per mode are taken.
  run.Frames(20);
  for (const auto& c : cases) {
    for (const char* server : {"arena", "raid"}) {
      size_t seen = 0;
      // The comparison adds 1 for a matching entry and 0 otherwise, so seen ends as the number of
      // packets with this mode.
      for (const Json& entry : run.sandbox->Record().Of(server, "C2CS_BattleBegin"))
        seen += entry["fields"]["battle_mode"] == KVL::EnumText::ToString(c.mode);
      EXPECT_EQ(seen, c.server != nullptr && std::string(c.server) == server ? 2u : 0u)
          << KVL::EnumText::ToString(c.mode) << " on " << server;
    }
  }
}

TEST_F(NetworkContentTest, ARequestOnAConnectingConnectionWaitsForTheHandshake) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  EXPECT_FALSE(content().SendRaidPacket(Title("idle")));  // neither connected nor connecting
  ArmReports(eContentServerFlags::Raid);
  content().ConnectContent(eContentServerFlags::Raid, "127.0.0.1",
                           run.sandbox->Port(SandboxRole::Raid), kContentKey);
  // No frame has run since the connect, so the handshake can't be finished. True here means the
  // request was accepted for later.
  EXPECT_TRUE(content().SendRaidPacket(Title("early")));
  // This one is dropped and not queued. Had it been held, "to all" would appear twice in the final
  // list.
  content().SendPacketAll(Title("to all"));  // skips the connection under way
  ASSERT_TRUE(run.Until([&] { return calls.Has("raid connected ok"); }));
  ASSERT_TRUE(run.Until([&] { return !Titles(run).empty(); }));
  content().SendPacketAll(Title("to all"));
  ASSERT_TRUE(run.Until([&] { return Titles(run).size() == 2; }));
  EXPECT_EQ(Titles(run), (std::vector<std::string>{"early", "to all"}));
}

TEST_F(NetworkContentTest, ADisconnectTheClientAskedForIsToldToNobodyButTheChat) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  Connect(run, eContentServerFlags::Chat, "chat connected ok");
  calls.list.clear();
  // Raid and Chat are closed the same way, yet only the chat's report follows. The raid leaves
  // nothing but its "indicator off".
  content().Disconnect(eContentServerFlags::Raid, 0, "");
  content().Disconnect(eContentServerFlags::Chat, 0, "");
  run.Frames(10);
  EXPECT_EQ(calls.list,
            (std::vector<std::string>{"indicator off", "indicator off", "chat disconnected 0"}));
  // The mark is forgotten: an unexpected disconnect later is told again (to the handler armed
  // before the asked-for disconnect, which that one left in place).
  PlayerRaidData::set_OnServerConnectedCallback([this](ContentServer&, bool, bool) {
    // Only the connected handler is set anew. ArmReports would replace the disconnected handler
    // too, and the test could no longer show that the earlier one survived.
    calls.Add("raid connected ok");
    return true;
  });
  const size_t before = calls.Count("raid connected ok");
  content().ConnectContent(eContentServerFlags::Raid, "127.0.0.1",
                           run.sandbox->Port(SandboxRole::Raid), kContentKey);
  ASSERT_TRUE(run.Until([&] { return calls.Count("raid connected ok") > before; }));
  calls.list.clear();
  run.sandbox->Server(SandboxRole::Raid)
      .DisconnectAll(Code(KVL::DisconnectErrorCode::KickUser), "bye");
  // Code 110 is the KickUser the server just sent, so this report stems from the server's close
  // and not from the earlier Disconnect.
  ASSERT_TRUE(run.Until([&] { return calls.Has("raid disconnected 110"); }));
}

// A close asked for after the server already ended the connection (a battle left once the raid
// server closed it) leaves no mark behind: the next connection's loss is told.
TEST_F(NetworkContentTest, ACloseAskedForOnAConnectionAlreadyDownHidesNoLaterLoss) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  run.sandbox->Server(SandboxRole::Raid).DisconnectAll(Code(KVL::DisconnectErrorCode::Normal), "");
  ASSERT_TRUE(run.Until([&] { return calls.Has("raid disconnected 0"); }));
  // The connection is already down at this point, so the call has no disconnect left that a mark
  // could apply to.
  content().Disconnect(eContentServerFlags::Raid, 0, "");
  EXPECT_FALSE(content().GetServer(eContentServerFlags::Raid)->GetDontCheckOnDisconnect());
  // Arms both reports again, because the first disconnect used up its one-shot handler.
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  calls.list.clear();
  run.sandbox->Server(SandboxRole::Raid)
      .DisconnectAll(Code(KVL::DisconnectErrorCode::KickUser), "bye");
  ASSERT_TRUE(run.Until([&] { return calls.Has("raid disconnected 110"); }));
}

// A request a screen waits on, on a raid server that keeps the connection alive but never
// answers it: within the ping check's time the connection stays, past it the connection closes
// with PingCheckError and the raid model hears of it. An answered wait ends with its answer, and a
// new connect forgets the waits of the connection it replaces.
TEST_F(NetworkContentTest, AnAwaitedAnswerThatNeverComesClosesTheContentConnectionWithinTheBound) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  bool ready = false;
  C2CS_RaidRoomReady request;
  request.is_ready = true;
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  ASSERT_TRUE((content().SendAwaitedPacket<C2CS_RaidRoomReady, CS2C_RaidRoomReadyAck>(
      request, eContentServerFlags::Raid, [&](const CS2C_RaidRoomReadyAck&) { ready = true; })));
  // The wait counts from the moment of sending and drops back to 0 once the answer has reached the
  // callback.
  EXPECT_EQ(content().AwaitedCount(eContentServerFlags::Raid), 1u);
  ASSERT_TRUE(run.Until([&] { return ready; }));
  EXPECT_EQ(content().AwaitedCount(eContentServerFlags::Raid), 0u);

  // Half a second a frame: the keep-alives of both sides keep the connection up meanwhile.
  int64_t ticks = KVL::MonotonicClock::Now().Ticks();
  // From here time moves only when ticks is raised, so half a minute passes in a fraction of a
  // second of real time.
  KVL::MonotonicClock::SetSource([&] { return ticks; });
  // Puts the real clock back on every way out, a failed ASSERT included. Being declared after
  // ticks, it is destroyed first, so the clock never reads a variable that is gone.
  struct Restore {
    ~Restore() { KVL::MonotonicClock::SetSource({}); }
  } restore;
  const auto seconds = [&](double s, int frames) {
    for (int k = 0; k < frames; ++k) {
      // Each call below works out at half a second a frame: 29.5 s over 59 frames, 1.5 s over 3
      // and 31 s over 62.
      ticks += static_cast<int64_t>(s / frames * KVL::TimeSpan::TicksPerSecond);
      run.Frames(1);
      // The real sockets still need real time to carry the keep-alives while the test's clock
      // jumps ahead.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  calls.list.clear();
  // Waits for a ready acknowledgement to a title change, which the scenario never sends. If one
  // came after all, the callback would fail the test.
  ASSERT_TRUE((content().SendAwaitedPacket<C2CS_RaidRoomTitleChange, CS2C_RaidRoomReadyAck>(
      Title("never"), eContentServerFlags::Raid,
      [](const CS2C_RaidRoomReadyAck&) { ADD_FAILURE() << "answered"; })));
  // Stops half a second short of the 30 s limit, where the connection must still be up.
  seconds(29.5, 59);
  EXPECT_TRUE(content().IsConnected(eContentServerFlags::Raid)) << "within the bound";
  EXPECT_FALSE(calls.Has("raid disconnected 109"));
  // Brings the wait to 29.5 + 1.5 = 31 s, past the limit, so the connection closes with code 109.
  seconds(1.5, 3);
  ASSERT_TRUE(run.Until([&] { return calls.Has("raid disconnected 109"); }));
  EXPECT_FALSE(content().IsConnected(eContentServerFlags::Raid));
  EXPECT_EQ(content().AwaitedCount(eContentServerFlags::Raid), 0u);
  ASSERT_TRUE(run.Until([&] { return run.Received("raid", "KVL.PacketDisconnect") == 1; }));
  EXPECT_EQ(run.sandbox->Record().Of("raid", "KVL.PacketDisconnect")[0]["fields"]["error_string"],
            "No answer to C2CS_RaidRoomTitleChange within 30 s");

  // Held while down, then replaced by a new connection: the new one is not closed for it.
  ASSERT_TRUE((content().SendAwaitedPacket<C2CS_RaidRoomTitleChange, CS2C_RaidRoomReadyAck>(
      Title("held"), eContentServerFlags::Raid, nullptr)));
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  EXPECT_EQ(content().AwaitedCount(eContentServerFlags::Raid), 0u);
  // Without this the earlier 109 report would still be in the list and fail the last check.
  calls.list.clear();
  // Goes beyond 30 s again: if the held request's wait had survived the new connect, it would
  // close the connection here.
  seconds(31, 62);
  EXPECT_TRUE(content().IsConnected(eContentServerFlags::Raid));
  EXPECT_FALSE(calls.Has("raid disconnected 109"));
}

TEST_F(NetworkContentTest, DisconnectAllAsksTheChatAlwaysAndTheBattleConnectionsWhenConnected) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  Connect(run, eContentServerFlags::Chat, "chat connected ok");
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  content().ConnectContent(eContentServerFlags::Arena, "127.0.0.1",
                           run.sandbox->Port(SandboxRole::Arena),
                           kContentKey);  // still connecting
  calls.list.clear();
  content().DisconnectAll(Code(KVL::DisconnectErrorCode::ClientQuit), "");
  // No frame runs between the call and this check, so the reports are made within DisconnectAll
  // itself. The chat gives the first two entries and the raid the last; the connecting arena adds
  // none.
  EXPECT_EQ(calls.list,
            (std::vector<std::string>{"indicator off", "chat disconnected -102", "indicator off"}));
  EXPECT_FALSE(content().IsConnected(eContentServerFlags::Raid));
  EXPECT_TRUE(content().GetServer(eContentServerFlags::Arena)->Connecting());
  // The code given to DisconnectAll also travels to the server in the disconnect packet, which
  // takes some frames to arrive.
  ASSERT_TRUE(run.Until([&] { return run.Received("raid", "KVL.PacketDisconnect") == 1; }));
  EXPECT_EQ(run.sandbox->Record().Of("raid", "KVL.PacketDisconnect")[0]["fields"]["error_code"],
            -102);
}

TEST_F(NetworkContentTest, AFastReconnectWaitsForTheGameConnectionThenSendsTheHeldRequestsInOrder) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  ContentServer& raid = *content().GetServer(eContentServerFlags::Raid);
  // The loss comes from the server's side, so the client reports it and keeps its session for the
  // reconnect.
  run.sandbox->Server(SandboxRole::Raid)
      .DisconnectAll(Code(KVL::DisconnectErrorCode::PingCheckError), "");
  ASSERT_TRUE(run.Until([&] { return calls.Has("raid disconnected 109"); }));
  // Sent while the connection is down: held by the session.
  for (const char* title : {"one", "two", "three"}) {
    // True although the connection is down. Compare the idle request in the handshake test, which
    // is refused because no connection was ever begun there.
    EXPECT_TRUE((content().SendRaidPacket<C2CS_RaidRoomTitleChange, CS2C_RaidRoomReadyAck>(
        Title(title), nullptr)));
  }
  calls.list.clear();
  // Stepped by hand below: Step returns true while the task still has work to do and false once it
  // has ended.
  engine::Task task =
      content().ProcessNetworkReconnect(raid, [&](ContentServer& c, bool success, bool fast) {
        calls.Add(KVL::Format(
            "callback {0} {1} key {2}", success, fast,
            static_cast<const KVL::ContentsVersionKeyPacketVerify&>(c.GetVerify()).connection_key ==
                kContentKey));
        return true;
      });
  // With no game login yet, the task must go on waiting through these frames and not touch the
  // raid connection.
  for (int frame = 0; frame < 5; ++frame) {
    run.Frame();
    EXPECT_TRUE(task.Step());
  }
  EXPECT_FALSE(raid.Connecting() || raid.Connected());
  GameLogIn(run);
  // A single step after the login is enough to start the reconnect and end the task; the
  // connection itself completes in the frames that follow.
  EXPECT_FALSE(task.Step());  // reconnects and ends
  ASSERT_TRUE(run.Until([&] { return Titles(run).size() == 3; }));
  EXPECT_EQ(Titles(run), (std::vector<std::string>{"one", "two", "three"}));
  // The reconnect's own handler hears the fast report.
  EXPECT_EQ(calls.list, (std::vector<std::string>{"callback True True key True"}));
  // The fast mark holds for one reconnect only and is cleared by the time the held requests have
  // arrived.
  EXPECT_FALSE(raid.IsFastConnect());
  // One verification belongs to the first connect and one to the reconnect, so a fast reconnect
  // still goes through the handshake.
  EXPECT_EQ(run.sandbox->Record().Of("raid", "KVL.ContentsVersionKeyPacketVerify").size(), 2u);
}

TEST_F(NetworkContentTest, ThePingSwitchTellsEachConnectedServerOncePerChange) {
  NetworkRun run(Scenario::Parse(ContentScenario(), "."));
  Connect(run, eContentServerFlags::Raid, "raid connected ok");
  Connect(run, eContentServerFlags::Chat, "chat connected ok");
  // The second call repeats the same values on purpose and must send nothing.
  content().SetPingCheckEnable(false, 300);
  content().SetPingCheckEnable(false, 300);
  ASSERT_TRUE(run.Until([&] {
    return run.Received("raid", "C2CS_SetPingCheckEnable") == 1 &&
           run.Received("chat", "C2CS_SetPingCheckEnable") == 1;
  }));
  // The wait above ends at the first packet, so these frames give a wrongly sent second one time
  // to arrive.
  run.Frames(20);
  EXPECT_EQ(run.Received("raid", "C2CS_SetPingCheckEnable"), 1u);
  EXPECT_EQ(
      run.sandbox->Record().Of("chat", "C2CS_SetPingCheckEnable")[0]["fields"]["disable_timeout"],
      300.0);
  // The switch also acts on the client's side: its own check for the raid connection is off, not
  // just the server's.
  EXPECT_FALSE(content().GetServer(eContentServerFlags::Raid)->EnablePingCheck());
}

}  // namespace
