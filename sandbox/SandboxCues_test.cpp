// The scenario's cues over real sockets, seen by the client's own connector: answers by
// occurrence, pushed sequences stepped by time and by acknowledgements, faults on cue, and the
// scripted arena battle.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kvl/net/ContentsVersionKeyConnector.h"
#include "kvl/testing/FakeClock.h"
#include "kvl/testing/PollUntil.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "sandbox/CatalogueHandlerManager.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Adds no behaviour; it is a class of its own so that the handler manager below can name it as its
// session type.
class ArenaConnector : public KVL::ContentsVersionKeyConnector {
 public:
  using ContentsVersionKeyConnector::ContentsVersionKeyConnector;
};

// Every message of the content servers, for the connector above.
class ArenaMessages : public CatalogueHandlerManager {
 public:
  using CatalogueHandlerManager::CatalogueHandlerManager;
  const std::type_info& SessionType() const override { return typeid(ArenaConnector); }
};

// The client's connector to the sandbox's arena server, pumped with the sandbox on this thread;
// what it receives is kept as (class, fields).
class ArenaClient {
 public:
  // The sandbox is held by reference and must outlive the client. The handler captures this client
  // and reads connector_, which is set only after the manager is built, so no packet may be
  // handled before the constructor is done.
  ArenaClient(Sandbox& sandbox, bool encrypt) : sandbox_(sandbox) {
    doc_.load_string(sandboxtest::NetworkConfig(encrypt).c_str());
    auto manager = std::make_shared<ArenaMessages>(
        MessageDirection::CS2C,
        [this](const MessageInfo& info, const KVL::PacketContainer& packet) {
          received.emplace_back(
              std::string(info.name),
              MessageJson::ToJson(*packet.type, packet.packet.get(),
                                  connector_->GetPacketFormatterConfig().protocol_version));
        });
    connector_ = std::make_unique<ArenaConnector>("Local", doc_, "ContentConnector", "QVR", manager,
                                                  KVL::PacketIdType::Of<PID_C2CS>(), "1.2.3.5", 1,
                                                  1, "en", 0);
    connector_->OnVerified([this] { verified_ = true; });
    connector_->AddDisconnectedCallback(
        [this](KVL::Session&, int32_t code, const std::string& text) { lost.emplace(code, text); });
  }

  // Clears the outcome of an earlier connection but keeps `received`, so a test that connects
  // again must clear that itself if it wants to count from zero. A loss ends the wait early and
  // gives false.
  bool Connect() {
    verified_ = false;
    lost.reset();
    connector_->ConnectTo("127.0.0.1", sandbox_.Port(SandboxRole::Arena), 1, 100027, 4, "en");
    return KVL::testing::PollUntil([this] { Step(); }, [this] { return verified_ || lost; },
                                   "the arena connection") &&
           verified_;
  }
  void Step() {
    // Runs before the two updates, so the hook sees what earlier steps received, and a clock it
    // moves is already ahead when the connector checks its timeouts.
    if (onStep) onStep();
    connector_->Update();
    sandbox_.Update();
  }
  // Waits until `count` messages came in all (or the connection was lost).
  bool WaitFor(size_t count, std::chrono::milliseconds limit = 3000ms) {
    // The count is a total since `received` was last empty, not a number of new messages. A loss
    // ends the wait in the same way as success, so callers that need the messages check the size
    // afterwards.
    return KVL::testing::PollQuietlyUntil([this] { Step(); },
                                          [&] { return received.size() >= count || lost; }, limit);
  }
  // Whether nothing more comes (and the connection stays) for a while.
  bool Quiet(std::chrono::milliseconds wait = 200ms) {
    const size_t before = received.size();
    // The condition is never true, so this pumps for the whole wait; what arrives in that time
    // shows in the size.
    KVL::testing::PollQuietlyUntil([this] { Step(); }, [] { return false; }, wait);
    return received.size() == before && !lost;
  }
  bool WaitForLoss(std::chrono::milliseconds limit = 3000ms) {
    return KVL::testing::PollQuietlyUntil([this] { Step(); }, [this] { return lost.has_value(); },
                                          limit);
  }
  template <class T>
  void Send(T packet) {
    connector_->SendPacket(std::move(packet));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, fields] : received) names.push_back(name);
    return names;
  }

  std::vector<std::pair<std::string, Json>> received;
  std::optional<std::pair<int32_t, std::string>> lost;
  std::function<void()> onStep;

 private:
  Sandbox& sandbox_;
  pugi::xml_document doc_;
  std::unique_ptr<ArenaConnector> connector_;
  bool verified_ = false;
};

// The key is what tells battles apart here: a scenario matches it in "when" or copies it into an
// answer with $request.battle_key.
C2CS_BattleBegin Begin(int64_t key) {
  C2CS_BattleBegin begin;
  begin.battle_mode = eBattleMode::Arena;
  begin.battle_key = key;
  return begin;
}

C2CS_BattleActionNotifyAck Ack() {
  C2CS_BattleActionNotifyAck ack;
  ack.battle_mode = eBattleMode::Arena;
  return ack;
}

C2CS_BattleCommandSelect Command(uint8_t skill) {
  C2CS_BattleCommandSelect command;
  command.skill_idx = skill;
  return command;
}

struct Fixture {
  explicit Fixture(const std::string& scenario, bool encrypt = true)
      : sandbox(Scenario::Parse(scenario, "."),
                sandboxtest::Options(sandboxtest::NetworkConfig(encrypt), &log)) {}
  // Declared before the sandbox, whose options are given its address, so it is built first and
  // destroyed last.
  std::vector<std::string> log;
  Sandbox sandbox;
};

// The answer "waiting" with the request's skill index, or a number of its own.
std::string Waiting(const std::string& value) {
  // The value is pasted in as raw JSON: 200 becomes a number, while a quoted "$request.skill_idx"
  // is a reference that the sandbox fills from the request.
  return R"({"message": "CS2C_BattleWaitingCommandNotify", "fields": {"active_player_battle_idx": )" +
         value + "}}";
}

TEST(SandboxCuesTest, TheNthRequestOfAClassOrOfACaseGetsItsOwnAnswer) {
  // Without a "when", "nth" counts the requests of the class; with one, it counts those that
  // match. The second request with skill 5 is the fifth of the class, and gets 55.
  Fixture f(R"({"arena": {"requests": {"C2CS_BattleCommandSelect": {
      "cases": [{"nth": 2, "answer": [)" +
            Waiting("200") + R"(]},
                {"nth": 3, "answer": []},
                {"when": {"skill_idx": 5}, "nth": 2, "answer": [)" +
            Waiting("55") + R"(]}],
      "answer": [)" +
            Waiting("\"$request.skill_idx\"") + "]}}}}");
  ArenaClient client(f.sandbox, true);
  ASSERT_TRUE(client.Connect());
  const struct {
    uint8_t skill;
    // Empty for the request whose case has an empty answer list: that case still applies, so the
    // class's own answer must not come instead.
    std::optional<int> answered;
  } requests[] = {
      {1, 1}, {2, 200}, {3, std::nullopt},  // the second and third of the class
      {5, 5}, {5, 55},                      // the second with skill 5
      {4, 4}, {5, 5},                       // past every count: the class's own answer
  };
  for (const auto& r : requests) {
    const size_t before = client.received.size();
    client.Send(Command(r.skill));
    if (!r.answered) {
      EXPECT_TRUE(client.Quiet()) << "skill " << int(r.skill) << " was answered";
      continue;
    }
    ASSERT_TRUE(client.WaitFor(before + 1)) << "skill " << int(r.skill);
    EXPECT_EQ(client.received.back().second["active_player_battle_idx"], *r.answered);
  }
  // Seven requests with one left unanswered make six messages, while the record holds all seven
  // requests.
  EXPECT_EQ(client.received.size(), 6u);
  EXPECT_EQ(f.sandbox.Record().Of("arena", "C2CS_BattleCommandSelect").size(), 7u);
}

// A time sync then an action, the next action only after the client acknowledged the last; a
// second battle's sequence waits for the first to end, and an acknowledgement before any push
// moves nothing.
TEST(SandboxCuesTest, APushedSequenceIsSteppedByAcknowledgementsInOrder) {
  // The % is replaced by the step's number. The sync also carries the battle's key, which the
  // action does not.
  const std::string sync = R"({"message": "CS2C_BattleTimeSyncNotify",
      "fields": {"sync_delta_time": %, "sync_playing_time_real": "$request.battle_key"}})";
  const std::string action = R"({"message": "CS2C_BattleActionNotify",
      "fields": {"action_list": [{"action_type": "FireAttack", "intValue": %}]}})";
  const auto with = [](std::string text, int n) {
    // Works on a copy and replaces the first %; a text without one would make replace throw.
    return text.replace(text.find('%'), 1, std::to_string(n));
  };
  // "ack" names the class that releases the sequence and "acked" the pushes that wait for it.
  // Syncs are not among these, so sync 1 and action 1 go out together, then sync 2 and action 2,
  // and action 3 alone.
  Fixture f(R"({"arena": {"requests": {"C2CS_BattleBegin": {"sequence": {
      "ack": "C2CS_BattleActionNotifyAck", "acked": ["CS2C_BattleActionNotify"],
      "steps": [)" +
            with(sync, 1) + "," + with(action, 1) + "," + with(sync, 2) + "," + with(action, 2) +
            "," + with(action, 3) + "]}}}}}");
  ArenaClient client(f.sandbox, true);
  ASSERT_TRUE(client.Connect());
  client.Send(Ack());  // before any push: it acknowledges nothing
  client.Send(Begin(7));
  // Sent while battle 7 has yet to be acknowledged, so both sequences are pending at once.
  client.Send(Begin(8));
  // (class, the number it carries, the battle it belongs to) after each acknowledgement.
  using Push = std::tuple<std::string, int, int>;
  // Three rounds for each battle, as three actions need three acknowledgements. The empty last
  // round checks that nothing follows the sixth.
  const std::vector<std::vector<Push>> rounds = {
      {{"CS2C_BattleTimeSyncNotify", 1, 7}, {"CS2C_BattleActionNotify", 1, 7}},
      {{"CS2C_BattleTimeSyncNotify", 2, 7}, {"CS2C_BattleActionNotify", 2, 7}},
      {{"CS2C_BattleActionNotify", 3, 7}},
      {{"CS2C_BattleTimeSyncNotify", 1, 8}, {"CS2C_BattleActionNotify", 1, 8}},
      {{"CS2C_BattleTimeSyncNotify", 2, 8}, {"CS2C_BattleActionNotify", 2, 8}},
      {{"CS2C_BattleActionNotify", 3, 8}},
      {},
  };
  // The key of the latest sync, kept across rounds because actions carry none: action 3 of battle
  // 7 is checked against the sync of the round before.
  int battle = 7;
  for (size_t round = 0; round < rounds.size(); ++round) {
    const size_t before = client.received.size();
    // For the empty round the count is already reached and this returns at once; the quiet check
    // after it does the work.
    ASSERT_TRUE(client.WaitFor(before + rounds[round].size())) << "round " << round;
    EXPECT_TRUE(client.Quiet()) << "round " << round << ": a push overtook the acknowledgement";
    ASSERT_EQ(client.received.size(), before + rounds[round].size()) << "round " << round;
    for (size_t i = 0; i < rounds[round].size(); ++i) {
      const auto& [name, fields] = client.received[before + i];
      const auto& [expected, number, key] = rounds[round][i];
      EXPECT_EQ(name, expected) << "round " << round;
      if (name == "CS2C_BattleTimeSyncNotify") {
        EXPECT_EQ(fields["sync_delta_time"], number) << "round " << round;
        battle = fields["sync_playing_time_real"].get<int>();
      } else {
        EXPECT_EQ(fields["action_list"][0]["intValue"], number) << "round " << round;
      }
      EXPECT_EQ(battle, key) << "round " << round;
    }
    client.Send(Ack());
  }
}

TEST(SandboxCuesTest, ATimedSequenceWaitsItsDelayAndRepeats) {
  // The delay of the sequence holds for each step that has none of its own. The third step sets 0,
  // so it follows the second without a wait.
  Fixture f(R"({"arena": {"requests": {"C2CS_BattleBegin": {
      "answer": [)" +
                Waiting("0") + R"(],
      "sequence": {"delay_ms": 150, "repeat": 2, "steps": [)" +
                Waiting("1") + "," + Waiting("2") +
                R"(, {"message": "CS2C_BattlePlayerConnectNotify", "delay_ms": 0}]}}}}})",
            false);
  ArenaClient client(f.sandbox, false);
  ASSERT_TRUE(client.Connect());
  // One time per message, taken by the hook in the step after it arrived. A time can therefore be
  // a little late, but not early.
  std::vector<Clock::duration> at;
  const auto start = Clock::now();
  client.onStep = [&] {
    while (at.size() < client.received.size()) at.push_back(Clock::now() - start);
  };
  client.Send(Begin(1));
  // One answer and two passes of three steps make seven.
  ASSERT_TRUE(client.WaitFor(7));
  EXPECT_TRUE(client.Quiet(400ms)) << "past its two passes";
  EXPECT_EQ(client.Names(),
            (std::vector<std::string>{
                "CS2C_BattleWaitingCommandNotify", "CS2C_BattleWaitingCommandNotify",
                "CS2C_BattleWaitingCommandNotify", "CS2C_BattlePlayerConnectNotify",
                "CS2C_BattleWaitingCommandNotify", "CS2C_BattleWaitingCommandNotify",
                "CS2C_BattlePlayerConnectNotify"}));
  // Stamps whatever the last step may have brought in, so that the sizes agree.
  client.onStep();
  ASSERT_EQ(at.size(), 7u);
  EXPECT_LT(at[0], 150ms) << "the answer does not wait";
  EXPECT_GE(at[1], 150ms);
  // The limit is under 150 ms because the earlier message may have been stamped late, which
  // shortens the measured gap.
  EXPECT_GE(at[2] - at[1], 140ms);
  // Message 3 ends the first pass and message 4 starts the second, so the delay also applies
  // between passes.
  EXPECT_GE(at[4] - at[3], 140ms);
  EXPECT_EQ(client.received[5].second["active_player_battle_idx"], 2);
}

// Steps due at once go out over several pumps, all of them and in order.
TEST(SandboxCuesTest, ALongRunOfDueStepsArrivesWholeAndInOrder) {
  std::string steps;
  // The numbers start again every 250 steps, so step 250 carries 0 and step 599 carries 99.
  // Neighbours always differ, and a swapped or lost step shows.
  for (int i = 0; i < 600; ++i) steps += (i == 0 ? "" : ",") + Waiting(std::to_string(i % 250));
  Fixture f(R"({"arena": {"requests": {"C2CS_BattleBegin": {"sequence": {"steps": [)" + steps +
            "]}}}}}");
  ArenaClient client(f.sandbox, true);
  ASSERT_TRUE(client.Connect());
  client.Send(Begin(1));
  ASSERT_TRUE(client.WaitFor(600));
  EXPECT_TRUE(client.Quiet());
  ASSERT_EQ(client.received.size(), 600u);
  for (int i = 0; i < 600; ++i)
    ASSERT_EQ(client.received[i].second["active_player_battle_idx"], i % 250) << i;
}

// Each fault, after the answer that comes before it, as the client's connection reports it; and
// each in the record as what it was.
TEST(SandboxCuesTest, EachFaultOnCueIsSeenByTheClientAsThatFault) {
  KVL::testing::FakeClock clock;  // before the sandbox: the silence is waited for by hand
  // A disconnect with a text of its own reports that text. Without one the client shows the code's
  // name, as for -7, or the bare number when it has no name, as for 3001. A code may also be
  // written by name.
  const struct {
    const char* fault;
    int32_t code;  // what the client reports
    const char* text;
  } cases[] = {
      {R"({"type": "close"})", 100, "Connection closed by the peer"},
      {R"({"type": "close_in_frame"})", 100,
       "Connection closed by the peer in the middle of a frame"},
      {R"({"type": "silence"})", 109, ""},
      {R"({"type": "disconnect", "code": 0})", 0, "Normal"},
      {R"({"type": "disconnect", "code": "UnknownError"})", 100, "UnknownError"},
      {R"({"type": "disconnect", "code": 109, "text": "ping"})", 109, "ping"},
      {R"({"type": "disconnect", "code": -7})", -7, "HeartbeatError"},
      {R"({"type": "disconnect", "code": 107, "text": "maintenance"})", 107, "maintenance"},
      {R"({"type": "disconnect", "code": 3001})", 3001, "3001"},
      {R"({"type": "disconnect", "code": 3002, "text": "banned"})", 3002, "banned"},
  };
  // A close comes after the answer before it; a disconnect record alone, as a client that reads
  // both at once drops the message for the record.
  const auto answered = [](const char* fault) {
    return std::string(fault).find("disconnect") == std::string::npos;
  };
  // One case for each fault, chosen by the battle key: Begin(2) gets the answer and the fault of
  // the third entry. The order of the table is thus the link between the scenario and the loop
  // below.
  std::string list;
  for (size_t i = 0; i < std::size(cases); ++i) {
    list +=
        std::string(i == 0 ? "" : ",") + R"({"when": {"battle_key": )" + std::to_string(i) + "}, " +
        (answered(cases[i].fault) ? R"("answer": [)" + Waiting(std::to_string(i)) + "], " : "") +
        R"("fault": )" + cases[i].fault + "}";
  }
  for (bool encrypt : {true, false}) {
    // A new sandbox for each pass, so the record starts empty and its faults can be counted at the
    // end.
    Fixture f(R"({"arena": {"requests": {"C2CS_BattleBegin": {"cases": [)" + list + "]}}}}",
              encrypt);
    for (size_t i = 0; i < std::size(cases); ++i) {
      const auto& c = cases[i];
      // Each fault costs the connection, so each case has a client of its own, with nothing
      // received yet.
      ArenaClient client(f.sandbox, encrypt);
      ASSERT_TRUE(client.Connect()) << c.fault;
      client.Send(Begin(static_cast<int64_t>(i)));
      const size_t answers = answered(c.fault) ? 1 : 0;
      if (answers != 0) {
        ASSERT_TRUE(client.WaitFor(1)) << c.fault;
        ASSERT_EQ(client.received.size(), 1u)
            << c.fault << (client.lost ? client.lost->second : "");
        EXPECT_EQ(client.received[0].second["active_player_battle_idx"], i)
            << "the answer went first";
      }
      // The fake clock stands still during the quiet check. After that each step moves it by a
      // second, so the client reaches its own timeout in a few steps instead of in real time.
      const bool silence = std::string(c.fault).find("silence") != std::string::npos;
      if (silence) {
        // Nothing comes, not even a keep-alive, until the client's own check gives up.
        EXPECT_TRUE(client.Quiet(300ms));
        client.onStep = [&] { clock.Advance(KVL::TimeSpan::FromSeconds(1)); };
      }
      ASSERT_TRUE(client.WaitForLoss(silence ? 5000ms : 3000ms)) << c.fault;
      EXPECT_EQ(client.lost->first, c.code) << c.fault;
      // For silence only the code is compared; the empty text in its table entry is a filler.
      if (!silence) {
        EXPECT_EQ(client.lost->second, c.text) << c.fault;
      }
      EXPECT_EQ(client.received.size(), answers) << c.fault;

      // The record keeps the faults of the earlier cases too, so the last one belongs to this
      // case.
      const auto faults = f.sandbox.Record().Of("arena", "Fault");
      ASSERT_FALSE(faults.empty()) << c.fault << " " << client.lost->second;
      const Json fault = faults.back()["fields"];
      EXPECT_EQ(fault["fault"], Json::parse(c.fault)["type"]) << c.fault;
      EXPECT_EQ(fault["after"], "C2CS_BattleBegin");
      if (fault["fault"] == "disconnect") {
        EXPECT_EQ(fault["code"], c.code);
        // The disconnect record itself is the last entry, and it holds the resolved number: a code
        // written as "UnknownError" is recorded as 100.
        EXPECT_EQ(f.sandbox.Record().Entries().back()["fields"]["error_code"], c.code) << c.fault;
      }
      // Waits until the server has dropped the connection, so the next case starts with none left
      // over.
      ASSERT_TRUE(KVL::testing::PollUntil(
          [&] { f.sandbox.Update(); },
          [&] { return f.sandbox.Server(SandboxRole::Arena).ConnectionCount() == 0; },
          "the server let the connection go"))
          << c.fault;
    }
    EXPECT_EQ(f.sandbox.Record().Of("arena", "Fault").size(), std::size(cases));
  }
}

// The scripted arena battle: time syncs and actions after the battle's start, each next action
// after the acknowledgement of the last; the connection drops; the reconnect is answered and the
// battle finishes.
TEST(SandboxCuesTest, TheArenaBattleScenarioDropsOnceAndAnswersTheReconnect) {
  std::vector<std::string> log;
  Sandbox sandbox(
      Scenario::Load(std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/scenarios/arena-battle.json"),
      sandboxtest::Options(sandboxtest::NetworkConfig(true), &log));
  ArenaClient client(sandbox, true);
  ASSERT_TRUE(client.Connect());
  // Acknowledges each action as the battle page does once it has played it.
  const auto play = [&client] {
    // Ends on a loss or when a second passes with no new message, which is how it stops after the
    // finished battle. It counts from the start of `received`, so messages left from an earlier
    // connection would be acknowledged again.
    for (size_t seen = 0; !client.lost && client.WaitFor(seen + 1, 1000ms);) {
      for (; seen < client.received.size(); ++seen) {
        if (client.received[seen].first == "CS2C_BattleActionNotify") client.Send(Ack());
      }
    }
  };
  client.Send(Begin(31));
  play();
  ASSERT_TRUE(client.lost);
  EXPECT_EQ(client.lost->first, 100) << "a drop the battle reconnects after at once";
  const std::vector<std::string> beforeDrop = client.Names();
  ASSERT_GE(beforeDrop.size(), 4u);
  EXPECT_EQ(beforeDrop.front(), "CS2C_BattleTimeSyncNotify");
  EXPECT_EQ(beforeDrop.back(), "CS2C_BattleActionNotify");
  // The first action was acknowledged to get the second, and the drop came after that one.
  EXPECT_EQ(std::count(beforeDrop.begin(), beforeDrop.end(), "CS2C_BattleActionNotify"), 2);

  // Needed before the second play and for the checks by position below. The connect that follows
  // clears the loss, without which play would return at once.
  client.received.clear();
  ASSERT_TRUE(client.Connect());
  C2CS_BattleReconnent reconnect;
  reconnect.battle_mode = eBattleMode::Arena;
  // The same key as in the begin, so the request names the battle that was dropped.
  reconnect.battle_key = 31;
  reconnect.prev_socket_userindex = 2;
  client.Send(reconnect);
  play();
  EXPECT_FALSE(client.lost);
  ASSERT_GE(client.received.size(), 2u);
  EXPECT_EQ(client.received[0].first, "CS2C_BattleReconnentAck");
  EXPECT_EQ(client.received[0].second["is_success"], true);
  EXPECT_FALSE(client.received[0].second["card_state_sync_list"].empty());
  // The battle ends with the last entry of the last action's list; earlier entries may hold other
  // actions.
  const Json& last = client.received.back().second;
  EXPECT_EQ(client.received.back().first, "CS2C_BattleActionNotify");
  EXPECT_EQ(last["action_list"].back()["action_type"], "BattleFinished");

  const auto faults = sandbox.Record().Of("arena", "Fault");
  // Exactly one fault over both connections: the actions after the reconnect do not set off the
  // drop again.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0]["fields"]["fault"], "close");
  EXPECT_EQ(faults[0]["fields"]["after"], "CS2C_BattleActionNotify");
  EXPECT_EQ(sandbox.Record().Of("arena", "C2CS_BattleActionNotifyAck").size(), 3u);
}

}  // namespace
