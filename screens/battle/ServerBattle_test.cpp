// Server-run battles against the sandbox's arena server over real sockets: the held action
// notifications and their acknowledgement, the command request and its late answer, the begin of
// a return battle, and the reconnect after a lost line with the server's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "engine/time/Time.h"
#include "kvl/net/MonotonicClock.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/SC_RGCB_SYNC_BASE_DATA.h"
#include "net/messages/_P_RaidGuildCrackBossBattleActionData.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerGuildData.h"
#include "sandbox/Sandbox.h"
#include "sandbox/SandboxTestKit_test.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_BattleServerRules.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_VSUser.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_Progress.h"
#include "ui/PopupManager.h"

namespace {

using battle_server::eDisconnectReaction;

// LoadArena puts this key into the battle, and the tests look for it in the requests the server
// records, which shows that a request speaks for this battle.
constexpr std::int64_t kBattleKey = 4242;

// After the opening's acknowledgement the server activates the enemy card and, before the client
// has played that, sends its attack and a notification with card states only; after the next
// acknowledgement it activates the own card.
constexpr const char* kHeldScenario = R"({
  "arena": {"requests": {
    "C2CS_BattleBegin": {"sequence": {
      "ack": "C2CS_BattleActionNotifyAck", "acked": ["CS2C_BattleActionNotify"],
      "steps": [
        {"message": "CS2C_BattleTimeSyncNotify", "fields": {"sync_delta_time": 0.1, "sync_playing_time_real": 0.1}},
        {"message": "CS2C_BattleActionNotify", "fields": {
          "action_list": [{"action_type": "BattleBegin", "owner_battle_index": 0, "floatValue": 1, "intValue": 1}]}}
      ]}},
    "C2CS_BattleActionNotifyAck": {"cases": [
      {"nth": 1, "answer": [], "push": [
        {"message": "CS2C_BattleActionNotify", "fields": {
          "action_list": [{"action_type": "S_CardActivated", "owner_battle_index": 1, "owner_card_index": 0,
                           "floatValue": 10}]}},
        {"message": "CS2C_BattleActionNotify", "fields": {
          "action_list": [{"action_type": "FireAttack", "owner_battle_index": 1, "owner_card_index": 0,
                           "target_battle_index": 0, "target_card_index": 0, "intValue": 300}],
          "card_state_sync_list": [{"battle_deck_idx": 0, "card_idx": 0, "hp": 700, "hp_max": 1000, "shield": 0}]}},
        {"message": "CS2C_BattleActionNotify", "fields": {
          "card_state_sync_list": [{"battle_deck_idx": 0, "card_idx": 0, "hp": 650, "hp_max": 1000, "shield": 0}]}}
      ]},
      {"nth": 2, "answer": [], "push": [
        {"message": "CS2C_BattleActionNotify", "fields": {
          "action_list": [{"action_type": "S_CardActivated", "owner_battle_index": 0, "owner_card_index": 0,
                           "floatValue": 10}]}}
      ]}
    ], "answer": []},
    "C2CS_Battle_CardActivatedNotify": {"answer": []},
    "C2CS_BattleCommandSelect": {"answer": [{"message": "CS2C_BattleCommandSelectAck", "fields": {"is_success": false}}]}
  }}
})";

// Runs the sandbox server, the client's network singletons and the battle scene in one process.
// Nothing moves by itself: the tests drive the server and both client networks through Pump, and
// game time through the harness, so a wait has to do both. Start or StartWith comes first, then
// LoadArena, because the page begins to talk to the arena server as soon as the battle opens.
class ServerBattleTest : public ::testing::Test {
 protected:
  ServerBattleTest() { ResetNetwork(); }
  // Closes the content lines, then the game line, and gives the sandbox twenty rounds to notice
  // before the singletons go. This runs in the destructor's body because the members, the sandbox
  // among them, still exist there.
  ~ServerBattleTest() override {
    NetworkContent::Instance().DisconnectAll(0, "");
    Network::Instance().DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit),
                                      "");
    if (sandbox_) {
      for (int i = 0; i < 20; ++i) sandbox_->Update();
    }
    ResetNetwork();
  }
  // The network objects are singletons that outlive a test, so they are cleared before and after
  // each one; otherwise connections and handlers would carry over. Tests that loop over several
  // servers call it again at the start of each pass.
  static void ResetNetwork() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }

  // One round of the network: the server first, then the game connection, then the content
  // connections, so that what the server sends can be picked up in the same round. The short sleep
  // gives the sockets time to deliver. It advances no game frame.
  void Pump() {
    if (sandbox_) sandbox_->Update();
    Network::Instance().UpdateNetwork();
    NetworkContent::Instance().UpdateNetwork();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // Pumps before every check, so done sees what has just arrived. Use this rather than the
  // harness's own wait whenever the condition depends on the server, since the harness alone does
  // not move the network.
  bool Until(const std::function<bool()>& done, const char* what, int frames = 3000) {
    return h_.RunUntil(
        [&] {
          Pump();
          return done();
        },
        frames, what);
  }
  // Lets game time pass with the network alive. Tests use it after an event to give an unwanted
  // second message or page change the time to show itself.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Pump();
      h_.Frames(1);
    }
  }
  // The sandbox with the scenario, the game connection verified (a reconnect waits for it) and the
  // arena connection up.
  void Start(Scenario scenario) {
    sandbox_ = std::make_unique<Sandbox>(
        std::move(scenario), sandboxtest::Options(sandboxtest::NetworkConfig(false), &log_));
    Network& network = Network::Instance();
    network.Load(sandboxtest::NetworkConfig(false), 0);
    // The handler below captures this local by reference, so it has to be taken off again before
    // Start returns.
    bool verified = false;
    NetworkHandler::Instance().OnServerVerifiedHandler.Set(
        [&](KVL::ServerType) { verified = true; });
    ASSERT_TRUE(
        network.ConnectToGameServer("127.0.0.1", sandbox_->Port(SandboxRole::Game), 730145));
    ASSERT_TRUE(Until([&] { return verified; }, "the game server's verify"));
    NetworkHandler::Instance().OnServerVerifiedHandler.Set(nullptr);
    // The content side is loaded and connected only after the game server's verify, and Start ends
    // once the arena line is up, so a test can load its battle straight away.
    NetworkContent::Instance().Load(sandboxtest::NetworkConfig(false), 0);
    NetworkContent::Instance().ConnectContent(eContentServerFlags::Arena, "127.0.0.1",
                                              sandbox_->Port(SandboxRole::Arena), 77);
    ASSERT_TRUE(
        Until([] { return NetworkContent::Instance().IsConnected(eContentServerFlags::Arena); },
              "the arena connection"));
  }
  void StartWith(const char* scenario) { Start(Scenario::Parse(scenario, ".")); }
  // The arena battle page, one card a side.
  bool LoadArena(const std::function<void(Battle&)>& setup = {},
                 const std::function<void()>& booted = {}) {
    // The order matters: the key and the setup are in place before the shell boots, booted runs
    // after the boot but before the page exists, and only then is the page loaded. A test that
    // needs something ready for the page's first frame puts it into one of the two hooks. A failed
    // boot returns false without loading a page.
    Battle& battle = s_.MakeBattle(eBattleMode::Arena, 1, 1);
    battle.mBattleKey = kBattleKey;
    if (setup) setup(battle);
    if (!(s_.shell.InitGame() && s_.shell.Boot())) return false;
    if (booted) booted();
    s_.shell.main->LoadPage("PAGE_Battle");
    return Until(
        [&] {
          return PAGE_Battle::Current() != nullptr && PAGE_Battle::Current()->IsBattleBegin();
        },
        "the battle page");
  }
  // Reads the server's record, not the client's state, so a request counts only once it has
  // crossed the socket. The list is in order of arrival and empty when nothing came.
  std::vector<Json> Received(const char* request) const {
    return sandbox_->Record().Of("arena", request);
  }
  // Gives an empty text when there is no alarm or the alarm has no text, so it can be polled from
  // the first frame on.
  std::string Toast() const {
    Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  Card& OwnCard() const { return *s_.GetBattle()->mPlayerCardDeck_1->mCardList.front(); }

  // The order of the members matters: the sandbox is given the address of log_ and the scene a
  // reference to h_, so each must be declared after what it uses. Members are destroyed in
  // reverse, which lets the user go before the thing it uses.
  std::vector<std::string> log_;
  std::unique_ptr<Sandbox> sandbox_;
  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

TEST_F(ServerBattleTest,
       NotificationsAfterAnActivationWaitTheirTurnAndOnlyAnEmptyQueueIsAcknowledged) {
  StartWith(kHeldScenario);
  ASSERT_TRUE(LoadArena());
  PAGE_Battle& page = *s_.Page();
  // Per routine that ends: the notifications still held, and the acknowledgements the server has.
  struct Ended {
    std::string name;
    std::size_t held;
    std::size_t acks;
  };
  std::vector<Ended> ended;
  std::string enemyCountdown, ownCountdownAtEnemyTurn;
  float panelAlphaAtEnemyTurn = 0;
  // Takes a snapshot at the end of each routine, because the queue and the acknowledgements will
  // have moved on by the time the test itself looks.
  page.mOnRoutineFinished = [&](const std::string& name) {
    // An acknowledgement already sent may still be on its way. Moving the server twenty rounds
    // before counting makes a count of 1 mean that no second one was sent, not that it was late.
    for (int i = 0; i < 20; ++i) {
      sandbox_->Update();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ended.push_back(
        {name, page.HeldServerNotifyCount(), Received("C2CS_BattleActionNotifyAck").size()});
    // Two activations are played, the enemy's first. The empty check keeps the texts of that first
    // one; without it the own card's activation would overwrite them.
    if (name == "Process_S_CardActivated" && enemyCountdown.empty()) {
      // The opponent's activation only shows its countdown: nothing is focused or dimmed.
      UIBattle_UIArenaMode* arena = page.m_BattleUI->ArenaMode();
      ASSERT_NE(arena, nullptr);
      enemyCountdown = arena->m_TurnInfoText[1]->text();
      ownCountdownAtEnemyTurn = arena->m_TurnInfoText[0]->text();
      panelAlphaAtEnemyTurn = arena->m_Root->alpha();
    }
  };

  // The server pushes three notifications after the opening's acknowledgement. The activation is
  // taken up at once, which leaves the attack and the states-only one: two held.
  ASSERT_TRUE(
      Until([&] { return page.HeldServerNotifyCount() == 2; }, "the two notifications held"));
  EXPECT_TRUE(page.IsServerNotifyWaiting());
  EXPECT_EQ(OwnCard().HP(), 1000) << "a held notification's states wait with it";
  EXPECT_EQ(Received("C2CS_BattleActionNotifyAck").size(), 1u)
      << "only the opening was acknowledged";

  // The activation plays, then the attack, then the states-only notification, in arrival order;
  // the acknowledgement goes once nothing is held or queued.
  ASSERT_TRUE(Until([&] { return Received("C2CS_BattleActionNotifyAck").size() == 2; },
                    "the second acknowledgement"));
  // The attack's notification carries 700 and the last one 650. Ending at 650 shows they were
  // applied in order of arrival; the other way round the card would stand at 700.
  EXPECT_EQ(OwnCard().HP(), 650) << "the later states win";
  std::vector<std::string> names;
  for (const Ended& e : ended) names.push_back(e.name);
  // More routines may have ended by now, as the second acknowledgement makes the server activate
  // the own card, so only the first three names are compared.
  ASSERT_GE(ended.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"Process_BattleBegin", "Process_S_CardActivated",
                                      "Process_FireAttack"}));
  EXPECT_EQ(ended[1].held, 1u) << "the attack was handed on, the states-only one still waits";
  EXPECT_EQ(ended[1].acks, 1u) << "no acknowledgement while a notification is held";
  // At the attack's end nothing is held and the server already has the second acknowledgement. The
  // states-only notification brings no action, so no routine of its own appears between the two.
  EXPECT_EQ(ended[2].held, 0u);
  EXPECT_EQ(ended[2].acks, 2u);

  // The own card's turn: the player's attack goes to the server with no skill (255) and is applied
  // nowhere here; the server's late answer is a toast.
  ASSERT_TRUE(Until([&] { return !Received("C2CS_Battle_CardActivatedNotify").empty(); },
                    "the own activation"));
  // Thirty more frames give a third acknowledgement the time to arrive if one were sent; counting
  // right away would prove nothing.
  Frames(30);
  EXPECT_EQ(Received("C2CS_BattleActionNotifyAck").size(), 2u)
      << "an activation asks for no acknowledgement";
  EXPECT_NE(enemyCountdown, "");
  EXPECT_EQ(ownCountdownAtEnemyTurn, "");
  EXPECT_FLOAT_EQ(panelAlphaAtEnemyTurn, 1.0f);
  ASSERT_EQ(page.ActiveCard(), page.m_CardDecks[0]->GetCard(0));
  ASSERT_NE(page.SelectedCommand(), nullptr);
  // The own activation: its countdown shows and the mode panel dims while the player chooses.
  EXPECT_NE(page.m_BattleUI->ArenaMode()->m_TurnInfoText[0]->text(), "");
  EXPECT_FLOAT_EQ(page.m_BattleUI->ArenaMode()->m_Root->alpha(), 0.4f);
  page.OnCardSelected(*page.m_CardDecks[1]->GetCard(0));
  page.OnCardSelected(*page.m_CardDecks[1]->GetCard(0));
  ASSERT_TRUE(Until([&] { return !Received("C2CS_BattleCommandSelect").empty(); }, "the command"));
  const Json command = Received("C2CS_BattleCommandSelect").front()["fields"];
  EXPECT_EQ(command["battle_key"], kBattleKey);
  EXPECT_EQ(command["command_type"], "Attack");
  EXPECT_EQ(command["skill_idx"], 255);
  EXPECT_EQ(command["owner_battle_idx"], 0);
  EXPECT_EQ(command["target_battle_idx"], 1);
  EXPECT_EQ(s_.GetBattle()->mPlayerCardDeck_2->mCardList.front()->HP(), 1000);
  // The scenario answers the command with is_success false, and the test takes the toast as the
  // sign that this refusal reached the player.
  ASSERT_TRUE(Until([&] { return Toast() == "Battle_CommandFireLate"; }, "the late-command toast"));
}

// The arena lesson's scripted first turn: the server opens the battle, then activates the own card.
constexpr const char* kArenaLessonScenario = R"({
  "arena": {"requests": {
    "C2CS_BattleBegin": {"sequence": {
      "ack": "C2CS_BattleActionNotifyAck", "acked": ["CS2C_BattleActionNotify"],
      "steps": [
        {"message": "CS2C_BattleTimeSyncNotify", "fields": {"sync_delta_time": 0.1, "sync_playing_time_real": 0.1}},
        {"message": "CS2C_BattleActionNotify", "fields": {
          "action_list": [{"action_type": "BattleBegin", "owner_battle_index": 0, "floatValue": 1, "intValue": 1}]}}
      ]}},
    "C2CS_BattleActionNotifyAck": {"cases": [
      {"nth": 1, "answer": [], "push": [
        {"message": "CS2C_BattleActionNotify", "fields": {
          "action_list": [{"action_type": "S_CardActivated", "owner_battle_index": 0, "owner_card_index": 0,
                           "floatValue": 10}]}}
      ]}
    ], "answer": []},
    "C2CS_Battle_CardActivatedNotify": {"answer": []},
    "C2CS_BattleCommandSelect": {"answer": []}
  }}
})";

// The arena tutorial: talks wait for the test; pointers and the stored step are recorded.
struct ArenaLesson : DialoguePort {
  struct Pointer {
    int scene;
    int step;
    engine::Vector3 at;
  };
  bool Exists() override { return true; }
  // Claims the arena lesson alone, so no other forced dialogue starts on this account and mixes
  // its talks into the record.
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override {
    return type == eFORCED_DIALOGUE_TYPE::PvP_Arena;
  }
  // Keeps the callback instead of calling it, so the lesson stands still at this talk until the
  // test calls EndTalk. GuideWithoutButton does the same for pointers with ClosePointer.
  void Talk(int scene, engine::GameObject*, bool, bool, bool,
            std::function<void(int)> finished) override {
    talks.push_back(scene);
    talkEnded = std::move(finished);
  }
  void GuideWithoutButton(int scene, int step, const engine::Vector3& at,
                          std::function<void(int, int)> finished) override {
    pointers.push_back({scene, step, at});
    pointerClosed = std::move(finished);
  }
  void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int step, bool) override {
    stored.emplace_back(type, step);
  }
  void EndTalk() {
    ASSERT_TRUE(talkEnded) << "no talk is showing";
    // The callback is moved out before it is called because it may open the next talk at once,
    // which stores a new talkEnded. Clearing the member after the call would throw that new
    // callback away and the lesson would hang.
    std::function<void(int)> ended = std::move(talkEnded);
    // A moved-from std::function is left in an unspecified state, so it is emptied by hand; the
    // check above relies on empty meaning that no talk is showing.
    talkEnded = nullptr;
    ended(talks.back());
  }
  void ClosePointer() {
    ASSERT_TRUE(pointerClosed) << "no pointer is showing";
    // Same order as in EndTalk: closing a pointer starts the next talk from inside the call, so
    // the member has to be free before it.
    std::function<void(int, int)> closed = std::move(pointerClosed);
    pointerClosed = nullptr;
    closed(pointers.back().scene, pointers.back().step);
  }

  // The scene ids in the order they were shown. EndTalk and the test read the last one as the talk
  // now on screen.
  std::vector<int> talks;
  std::function<void(int)> talkEnded;
  std::vector<Pointer> pointers;
  std::function<void(int, int)> pointerClosed;
  // Every step the lesson asked to store, in order. It has to stay empty until the last talk ends,
  // so a step stored too early shows up here.
  std::vector<std::pair<eFORCED_DIALOGUE_TYPE, int>> stored;
};

// An account in the middle of the arena lesson: its first step done, three to go.
void OweArenaLesson() {
  G2C_AccountLoginAck ack;
  ack.level = 10;
  CS_ForcedDialogueCompleteStepConfig config;
  config.dialogue_type = eFORCED_DIALOGUE_TYPE::PvP_Arena;
  // The lesson counts as complete at step 3 and the record below puts the account at step 1, so it
  // is still owed when the battle page looks for it.
  config.complete_step = 3;
  ack.game_config.forced_dialogue_complete_list =
      std::vector<CS_ForcedDialogueCompleteStepConfig>{config};
  // The account is filled in two parts, the configuration with the login's answer and the player's
  // progress with the notification after it, in the order a login brings them.
  PlayerData::Instance().SetupFromLogin(ack);
  G2C_AccountLoginPostNotify post;
  CS_ForcedDialogueData record;
  record.dialogue_type = eFORCED_DIALOGUE_TYPE::PvP_Arena;
  record.last_step = 1;
  post.forced_dialogue_list.push_back(record);
  PlayerData::Instance().SetupFromLoginPost(post);
}

// The lesson's first own turn: three talks, the pointers at the own command time and at the time
// gauge between them, and then the turn spent on no command, told to the server.
TEST_F(ServerBattleTest, AnOwnActivationWaitsOutItsStillRunningBurstBeforeTheCommandsOpen) {
  // Gives the burst a length of one second, before the page loads, so there is a wait long enough
  // to measure.
  s_.effects->durations["UI_CardActive:Act"] = 1.0f;
  StartWith(kHeldScenario);
  ASSERT_TRUE(LoadArena());
  PAGE_Battle& page = *s_.Page();
  UIBattle_Card* own = page.m_CardDecks[0]->GetCard(0);
  ASSERT_NE(own, nullptr);
  // Both stay empty until their moment comes, so an unset time cannot be mistaken for time 0.
  std::optional<float> lit, done;
  // The own card's activation display is lit as the server's activation of it begins.
  page.mOnRoutineStart = [&](PAGE_Battle::ActionRoutine& routine) {
    // The scenario activates the enemy's card first. The owner check passes over it, and the test
    // of lit keeps the first own activation, so the burst is started and timed once.
    if (routine.type == eBattleActionType::S_CardActivated &&
        routine.action->owner_battle_index == 0 && !lit) {
      // The burst starts in the callback at the routine's start, so it is still running when the
      // routine reaches the point where it must wait.
      own->PlayActivation(true);
      lit = engine::Time::realtimeSinceStartup();
    }
  };
  page.mOnRoutineFinished = [&](const std::string& name) {
    // The enemy's activation ends under the same name but before lit is set, so it is not taken
    // for the own one.
    if (name == "Process_S_CardActivated" && lit && !done)
      done = engine::Time::realtimeSinceStartup();
  };
  ASSERT_TRUE(Until([&] { return done.has_value(); }, "the own activation's end"));
  // The times are read on frames, so the measured span can come out up to a frame short of the
  // full second; one frame is taken off the bound for that.
  EXPECT_GE(*done - *lit, 1.0f - h_.dt()) << "the command bars open once the burst has run";
  EXPECT_FALSE(Received("C2CS_Battle_CardActivatedNotify").empty());
}

// Walks through the lesson by hand: talk 1003, a pointer, talk 1004, a pointer, talk 1005, and
// then the command. At each stop the test checks that the next stage has not started before the
// current one was closed, so the order is proved and not just the final result.
TEST_F(ServerBattleTest, TheArenaLessonsTalksPointAtTheClockThenSpendTheTurnOnNoCommand) {
  StartWith(kArenaLessonScenario);
  // Only a view: the port takes ownership at Install, and the object is used until Restore resets
  // the port at the end of the test.
  ArenaLesson* lesson = nullptr;
  // The debt and the port are set up in the booted hook, after the boot and before the page loads,
  // so the battle meets the lesson from its first turn on.
  ASSERT_TRUE(LoadArena({}, [&] {
    OweArenaLesson();
    auto installed = std::make_unique<ArenaLesson>();
    lesson = installed.get();
    DialoguePort::Install(std::move(installed));
  }));
  // Undoes the global state in a destructor, so it happens even when an ASSERT leaves the test
  // halfway; otherwise later tests would run with this port, this guide step and this account.
  struct Restore {
    ~Restore() {
      DialoguePort::Reset();
      BattleData::Instance().GuideSceneStep.clear();
      PlayerDataBaseManager::ClearFromLogout();
    }
  } restore;
  PAGE_Battle& page = *s_.Page();
  ASSERT_TRUE(Until([&] { return !lesson->talks.empty(); }, "the first talk"));
  EXPECT_EQ(lesson->talks, std::vector<int>{1003});
  EXPECT_EQ(BattleData::Instance().GuideSceneStep, "1003_1");
  ASSERT_EQ(page.ActiveCard(), page.m_CardDecks[0]->GetCard(0));
  UIBattle_UIArenaMode* arena = page.m_BattleUI->ArenaMode();
  ASSERT_NE(arena, nullptr);
  ASSERT_TRUE(arena->m_guide_playertime && arena->m_guide_timegauge);

  struct Stop {
    int scene;
    engine::Vector3 at;
    int nextTalk;
  };
  // Each row is one talk, the widget its pointer must aim at and the talk that follows. The
  // positions are read here from the page's own widgets, so the check holds for any layout.
  const Stop stops[] = {{1003, arena->m_guide_playertime->transform().position(), 1004},
                        {1004, arena->m_guide_timegauge->transform().position(), 1005}};
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.scene);
    lesson->EndTalk();
    ASSERT_FALSE(lesson->pointers.empty());
    EXPECT_EQ(lesson->pointers.back().scene, stop.scene);
    EXPECT_EQ(lesson->pointers.back().step, 1);
    EXPECT_EQ(lesson->pointers.back().at, stop.at);
    // Ending the talk may bring up the pointer but not the next talk, so the last scene recorded
    // is still the current one until ClosePointer.
    EXPECT_EQ(lesson->talks.back(), stop.scene) << "the next talk waits for the pointer";
    lesson->ClosePointer();
    EXPECT_EQ(lesson->talks.back(), stop.nextTalk);
  }
  // Both pointers are done and talk 1005 is up, yet nothing may have been stored or sent: the turn
  // is spent only when that last talk ends.
  EXPECT_TRUE(lesson->stored.empty());
  EXPECT_TRUE(Received("C2CS_BattleCommandSelect").empty());
  lesson->EndTalk();
  ASSERT_TRUE(
      Until([&] { return !Received("C2CS_BattleCommandSelect").empty(); }, "the lesson's command"));
  const Json command = Received("C2CS_BattleCommandSelect").front()["fields"];
  EXPECT_EQ(command["battle_key"], kBattleKey);
  // A turn without a command still goes to the server, with every index at 0. The skill is 0 here
  // too, unlike the plain attack, which sends 255.
  EXPECT_EQ(command["command_type"], "None");
  EXPECT_EQ(command["owner_battle_idx"], 0);
  EXPECT_EQ(command["owner_card_idx"], 0);
  EXPECT_EQ(command["target_battle_idx"], 0);
  EXPECT_EQ(command["target_card_idx"], 0);
  EXPECT_EQ(command["skill_idx"], 0);
  // The account came in with step 1 done, so exactly one entry with step 2 is due.
  EXPECT_EQ(
      lesson->stored,
      (std::vector<std::pair<eFORCED_DIALOGUE_TYPE, int>>{{eFORCED_DIALOGUE_TYPE::PvP_Arena, 2}}));
}

// The sandbox's scripted arena battle: the opening and an attack on the server's clock, a dropped
// line (the peer's close) reconnected at once, and the rest of the battle after the reconnect.
TEST_F(ServerBattleTest, TheScriptedArenaBattleReconnectsAfterItsDropAndPlaysToItsFinish) {
  Start(Scenario::Load(std::filesystem::path(QVR_SOURCE_DIR) /
                       "sandbox/scenarios/arena-battle.json"));
  ASSERT_TRUE(LoadArena());
  PAGE_Battle& page = *s_.Page();
  std::vector<std::string> finished;
  page.mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
  // One wait spans the drop and the reconnect: Process_BattleFinished can end only if the battle
  // went on over the new line.
  ASSERT_TRUE(Until(
      [&] {
        return std::find(finished.begin(), finished.end(), "Process_BattleFinished") !=
               finished.end();
      },
      "the finish after the reconnect"));
  // One acknowledgement for the opening, one for the first attack and one for the finish; the
  // record below shows the first two before the drop and the third after it.
  ASSERT_TRUE(Until([&] { return Received("C2CS_BattleActionNotifyAck").size() == 3; },
                    "the finish's acknowledgement"));
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr) << "nothing was asked";
  EXPECT_EQ(std::count(finished.begin(), finished.end(), "Process_FireAttack"), 2);
  // In the record: the drop, then the reconnect with auto battle on, then the last acknowledgement.
  std::vector<std::string> arena;
  for (const Json& entry : sandbox_->Record().Entries()) {
    // Leaves out the entries whose class starts with "KVL.", so the list holds the battle's own
    // requests and the fault. rfind with position 0 tests the prefix only, and the defaults in
    // value() let entries without these keys pass through harmlessly.
    if (entry.value("server", "") == "arena" && entry.value("class", "").rfind("KVL.", 0) != 0) {
      arena.push_back(entry.value("class", ""));
    }
  }
  EXPECT_EQ(arena, (std::vector<std::string>{"C2CS_BattleBegin", "C2CS_BattleActionNotifyAck",
                                             "C2CS_BattleActionNotifyAck", "Fault",
                                             "C2CS_BattleReconnent", "C2CS_BattleAutoBattleChanged",
                                             "C2CS_BattleActionNotifyAck"}));
  EXPECT_EQ(Received("C2CS_BattleReconnent").front()["fields"]["battle_key"], kBattleKey);
  EXPECT_EQ(OwnCard().HP(), 900);
  EXPECT_EQ(s_.GetBattle()->mPlayerCardDeck_2->mCardList.front()->HP(), 0);
}

// The auto-first-skill switch of a server-run battle is the server's to know: each tap tells it.
TEST_F(ServerBattleTest, TheAutoFirstSkillSwitchTellsTheBattleServerEachChange) {
  StartWith(R"({"arena": {"requests": {"C2CS_BattleAutoFirstSkillChanged": {"answer": []}}}})");
  ASSERT_TRUE(LoadArena());
  UIBattle_UI& hud = *s_.Page()->m_BattleUI;
  // The switch starts off, so the first tap must send true and the second false. Waiting for each
  // message before going on keeps the two in a known order.
  hud.OnAutoFirstSkillClicked();
  ASSERT_TRUE(Until([&] { return !Received("C2CS_BattleAutoFirstSkillChanged").empty(); },
                    "the switch on"));
  hud.OnAutoFirstSkillClicked();
  ASSERT_TRUE(Until([&] { return Received("C2CS_BattleAutoFirstSkillChanged").size() == 2; },
                    "the switch off"));
  const std::vector<Json> sent = Received("C2CS_BattleAutoFirstSkillChanged");
  EXPECT_EQ(sent[0]["fields"]["is_auto_first_skill"], true);
  EXPECT_EQ(sent[1]["fields"]["is_auto_first_skill"], false);
  EXPECT_EQ(sent[0]["fields"]["battle_key"], kBattleKey);
  EXPECT_EQ(sent[0]["fields"]["battle_mode"], "Arena");
}

// A battle marked as a return battle must ask to reconnect and never send its begin. The request
// carries the socket index of the earlier connection, taken from the server the battle's mode
// belongs to.
TEST_F(ServerBattleTest, AReturnBattleReconnectsWithTheArenaConnectionsSocketIndex) {
  StartWith(R"({"arena": {"requests": {"C2CS_BattleReconnent": {"answer": []}}}})");
  // The two connections get different indices on purpose: 3 in the request proves that the arena's
  // was read, while 7 would mean the raid's.
  NetworkContent::Instance().GetServer(eContentServerFlags::Arena)->SetPrevSocketUserIndex(3);
  NetworkContent::Instance().GetServer(eContentServerFlags::Raid)->SetPrevSocketUserIndex(7);
  ASSERT_TRUE(LoadArena([](Battle& battle) { battle.IsReturnBattle = true; }));
  ASSERT_TRUE(Until([&] { return !Received("C2CS_BattleReconnent").empty(); }, "the reconnect"));
  EXPECT_EQ(Received("C2CS_BattleReconnent").front()["fields"]["prev_socket_userindex"], 3);
  EXPECT_TRUE(Received("C2CS_BattleBegin").empty());
}

// The pause menu's exit from an arena battle tells the arena server the player left, and the page
// waits for the server's finish rather than leaving on its own.
TEST_F(ServerBattleTest, ThePauseMenusExitTellsTheArenaServerAndWaitsForItsFinish) {
  StartWith(R"({"arena": {"requests": {"C2CS_BattleBegin": {"answer": []},
                                       "C2CS_BattlePlayerExit": {"answer": []}}}})");
  // Gives an exit somewhere to go, so a page that left on its own would be noticed below.
  shell_testing::RegisterRecordingPage("PAGE_Arena");
  ASSERT_TRUE(LoadArena());
  PAGE_Battle& page = *s_.Page();
  page.DoPauseExit(PAGE_Battle::eBattlePauseMenuType::BattleExit);
  ASSERT_TRUE(Until([&] { return !Received("C2CS_BattlePlayerExit").empty(); }, "the exit"));
  const Json exit = Received("C2CS_BattlePlayerExit").front()["fields"];
  EXPECT_EQ(exit["battle_key"], kBattleKey);
  EXPECT_EQ(exit["battle_mode"], "Arena");
  // The server records the exit but sends no finish. If the page left by itself it would do so
  // within these frames, and the check after them would see it.
  Frames(30);
  EXPECT_EQ(PAGE_Battle::Current(), &page) << "the server's finish ends the battle";
  EXPECT_EQ(page.PauseExitType(), PAGE_Battle::eBattlePauseMenuType::BattleExit);
}

// A lost line is reconnected without asking; the server's answer resets the cards' states and
// buffs and switches auto battle on.
TEST_F(ServerBattleTest, ALostLineReconnectsAtOnceAndTheAnswerRestoresTheCards) {
  // Three codes that must all end in a reconnect without a question. They are spliced into the
  // scenario as raw numbers, so the reaction is tested on the number that comes over the line.
  for (const int code : {100, 109, -7}) {
    SCOPED_TRACE(code);
    // Each pass gets its own network, harness and scene, so nothing from the last code remains.
    // The fixture's harness still serves the waits inside Start, but the battle lives in the local
    // one, which is why LoadArena and Until are not used here.
    ResetNetwork();
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    const std::string scenario = R"({"arena": {"requests": {
      "C2CS_BattleBegin": {"fault": {"type": "disconnect", "code": )" +
                                 std::to_string(code) + R"(}},
      "C2CS_BattleReconnent": {"answer": [{"message": "CS2C_BattleReconnentAck", "fields": {
        "is_success": true, "socket_userindex": 5,
        "card_state_sync_list": [{"battle_deck_idx": 0, "card_idx": 0, "hp": 420, "hp_max": 1000, "shield": 0}]}}]}
    }}})";
    // Lets the last pass's server go before Start builds the next; Start alone would create the
    // new one while the old one still existed.
    sandbox_.reset();
    Start(Scenario::Parse(scenario, "."));
    Battle& battle = s.MakeBattle(eBattleMode::Arena, 1, 1);
    battle.mBattleKey = kBattleKey;
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    s.shell.main->LoadPage("PAGE_Battle");
    // The counterpart of Until for the local harness: the same pumping, but the frames are those
    // of this pass's scene.
    const auto until = [&](const std::function<bool()>& done, const char* what) {
      return h.RunUntil(
          [&] {
            Pump();
            return done();
          },
          3000, what);
    };
    ASSERT_TRUE(until(
        [] { return PAGE_Battle::Current() != nullptr && PAGE_Battle::Current()->IsBattleBegin(); },
        "the battle page"));
    PAGE_Battle& page = *s.Page();
    UIBattle_Card& widget = *page.m_CardDecks[0]->GetCard(0);
    // Puts a buff on the card that the server knows nothing of. The answer must clear it, and the
    // check that follows makes sure there was something to clear.
    widget.AddBuff(7, 0, eFUNCTION_TYPE::EvadeChance, eSKILL_BUFF_TYPE::Buff, 5, 5, 1, nullptr);
    ASSERT_FALSE(widget.UIBuffList().empty());
    ASSERT_TRUE(until([&] { return !Received("C2CS_BattleReconnent").empty(); }, "the reconnect"));
    EXPECT_EQ(s.shell.objects.popups->CurrentPopup(), nullptr) << "nothing was asked";
    // Waits for the auto battle message rather than the reconnect, since it is sent after the
    // answer has been taken in; the card's HP and buffs are settled by then.
    ASSERT_TRUE(
        until([&] { return !Received("C2CS_BattleAutoBattleChanged").empty(); }, "the answer"));
    EXPECT_EQ(battle.mPlayerCardDeck_1->mCardList.front()->HP(), 420);
    EXPECT_TRUE(widget.UIBuffList().empty()) << "the buffs are the server's again";
    EXPECT_TRUE(page.IsCurrentAutoBattle());
    EXPECT_EQ(page.m_BattleUI->m_Menus.m_AutoBtnSprite->activeIndex(), 1)
        << "the auto button shows it on";
    EXPECT_EQ(Received("C2CS_BattleAutoBattleChanged").front()["fields"]["is_auto_battle"], true);
    const Json request = Received("C2CS_BattleReconnent").front()["fields"];
    EXPECT_EQ(request["battle_key"], kBattleKey);
    EXPECT_EQ(request["battle_mode"], "Arena");
    EXPECT_FALSE(page.IsReconnecting());
    // The same closing as in the fixture's destructor, done at the end of each pass because the
    // next one clears the singletons first.
    NetworkContent::Instance().DisconnectAll(0, "");
    Network::Instance().DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit),
                                      "");
    for (int i = 0; i < 20; ++i) sandbox_->Update();
  }
}

// The raid entries keep their preparation request, which only checked that the battle may start:
// the battle sends it again as it starts, a raid's now to pay, and only once.
TEST_F(ServerBattleTest, TheBattleSendsTheKeptRaidPreparationAgainAsItStarts) {
  struct Case {
    eBattleMode mode;
    const char* request;
  };
  const Case cases[] = {{eBattleMode::RaidGuildCrackBoss, "C2G_GuildCrackBossPrepare"},
                        {eBattleMode::Raid, "C2G_RaidBattlePrepare"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    ResetNetwork();
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    sandbox_.reset();
    StartWith(R"({"arena": {"requests": {}}, "game": {"requests": {}}})");
    s.MakeBattle(c.mode, 1, 1);
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    // The kept request goes in after the boot and before the page loads, as the page sends it at
    // its start. Both kinds share one slot, so the page has to send the type that is stored there.
    if (c.mode == eBattleMode::Raid) {
      C2G_RaidBattlePrepare kept;
      kept.raid_idn = 31;
      // Kept as a check only. The page must turn this flag off when it sends the request and leave
      // the other fields as they are, which the checks below look at one by one.
      kept.is_only_check = true;
      kept.is_leader = true;
      kept.use_enter_charge_point = true;
      BattleData::Instance().mRaidBattleEnterPacket = kept;
    } else {
      C2G_GuildCrackBossPrepare kept;
      kept.raid_idn = 31;
      kept.selected_deck_idx = 2;
      BattleData::Instance().mRaidBattleEnterPacket = kept;
    }
    s.shell.main->LoadPage("PAGE_Battle");
    // Looks in the game server's record, not the arena's: the preparation travels on the game
    // connection.
    const auto sent = [&] { return sandbox_->Record().Of("game", c.request); };
    ASSERT_TRUE(h.RunUntil(
        [&] {
          Pump();
          return sent().size() == 1;
        },
        3000, "the preparation sent again"));
    const Json fields = sent().front()["fields"];
    EXPECT_EQ(fields["raid_idn"], 31);
    if (c.mode == eBattleMode::Raid) {
      EXPECT_EQ(fields["is_only_check"], false) << "this time it pays";
      EXPECT_EQ(fields["is_leader"], true);
      EXPECT_EQ(fields["use_enter_charge_point"], true);
    } else {
      EXPECT_EQ(fields["selected_deck_idx"], 2);
    }
    EXPECT_FALSE(BattleData::Instance().mRaidBattleEnterPacket.has_value()) << "sent once";
    // The slot is already empty, but a second request could still be under way; thirty more rounds
    // give it time to reach the record before the count is taken again.
    for (int i = 0; i < 30; ++i) {
      Pump();
      h.Frames(1);
    }
    EXPECT_EQ(sent().size(), 1u);
    NetworkContent::Instance().DisconnectAll(0, "");
    Network::Instance().DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit),
                                      "");
    for (int i = 0; i < 20; ++i) sandbox_->Update();
  }
}

// The begin is answered with a dropped line, the battle reconnects by itself and the server says
// no. There is nothing left to return to, so the box offers a single button that leads out, and
// the arena's cached data is marked as stale.
TEST_F(ServerBattleTest, ARefusedReconnectSaysTheBattleIsGoneAndFinishesOnTheButton) {
  StartWith(R"({"arena": {"requests": {
    "C2CS_BattleBegin": {"fault": {"type": "disconnect", "code": "PingCheckError"}},
    "C2CS_BattleReconnent": {"answer": [{"message": "CS2C_BattleReconnentAck", "fields": {"is_success": false}}]}
  }}})");
  shell_testing::RegisterRecordingPage("PAGE_Arena");
  ASSERT_TRUE(LoadArena());
  ASSERT_TRUE(Until([&] { return s_.shell.objects.popups->CurrentPopup() != nullptr; }, "the box"));
  EXPECT_EQ(s_.shell.MessageText(), "Battle_NotFoundArenaBattle");
  EXPECT_TRUE(PlayerArenaData::Instance().NeedServerCacheReset);
  // The first number is how many buttons the box must have, the second the one that is pressed,
  // counted from 0.
  s_.shell.Answer(1, 0);
  ASSERT_TRUE(Until(
      [&] { return PAGE_Battle::Current() == nullptr && h_.Find("**/PAGE_Arena") != nullptr; },
      "the arena page"));
}

// The arena server ends the line with a code as the battle begins: the battle meets each code by
// its reaction (nothing, the shell's maintenance box, the battle-gone box, a reconnect at once, or
// the box that asks), and the box's buttons lead out to the arena page or reconnect.
struct LostLine {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* fault;                 // the arena server's disconnect record
  const char* text;                  // the box the player reads; "" for none
  std::vector<std::string> buttons;  // the box's button texts, in order
  int press;                         // the button pressed; -1 for none
  bool reconnects;                   // a reconnect request reaches the server
  bool leaves;                       // the battle ends on the arena page
  bool cacheReset;                   // the arena model's server cache is marked for reset
};

// GoogleTest calls this to print the parameter, so a failure names the case instead of dumping the
// struct's bytes.
void PrintTo(const LostLine& c, std::ostream* os) {
  *os << c.name;
}

class ServerBattleLostLineTest : public ServerBattleTest,
                                 public ::testing::WithParamInterface<LostLine> {};

// Drops the line as the battle begins and follows the row through: which box shows, which buttons
// it has, whether the cache is marked, and where the pressed button leads. The reconnect request
// goes unanswered, so a battle that reconnects stays on its page and can be told from one that
// leaves.
TEST_P(ServerBattleLostLineTest, TheBattleMeetsTheCodeByItsReaction) {
  const LostLine& c = GetParam();
  StartWith((std::string(R"({"arena": {"requests": {"C2CS_BattleBegin": {"fault": )") + c.fault +
             R"(}, "C2CS_BattleReconnent": {"answer": []}}}})")
                .c_str());
  shell_testing::RegisterRecordingPage("PAGE_Arena");
  // This flag lives in a singleton and other tests set it, so it starts from a known value; the
  // check below would otherwise read their leftover.
  PlayerArenaData::Instance().NeedServerCacheReset = false;
  ASSERT_TRUE(LoadArena());
  // The record shows the server's side of the drop. The client hears of it a little later, and the
  // frames that follow give it time to react before the box is read.
  ASSERT_TRUE(Until([&] { return !sandbox_->Record().Of("arena", "Fault").empty(); }, "the drop"));
  Frames(30);
  PopupMessageProperty* box = s_.shell.Message();
  if (*c.text == '\0') {
    EXPECT_EQ(box, nullptr) << s_.shell.MessageText();
  } else {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(s_.shell.MessageText(), c.text);
    std::vector<std::string> buttons;
    for (const PopupMessageButton& b : box->m_Btns) buttons.push_back(b.buttonName);
    EXPECT_EQ(buttons, c.buttons);
  }
  // Checked before a button is pressed, so the mark must come from the reaction to the code itself
  // and not from leaving the battle.
  EXPECT_EQ(PlayerArenaData::Instance().NeedServerCacheReset, c.cacheReset);
  if (c.press >= 0) s_.shell.Answer(static_cast<int>(c.buttons.size()), c.press);
  if (c.reconnects) {
    EXPECT_TRUE(Until([&] { return !Received("C2CS_BattleReconnent").empty(); }, "the reconnect"));
  }
  if (c.leaves) {
    EXPECT_TRUE(Until(
        [&] { return PAGE_Battle::Current() == nullptr && h_.Find("**/PAGE_Arena") != nullptr; },
        "the arena page"));
  } else {
    Frames(30);
    EXPECT_NE(PAGE_Battle::Current(), nullptr) << "the battle stays";
    // Tests both directions: a row that reconnects must have sent the request, and a row that does
    // not must have sent none even after the extra frames.
    EXPECT_EQ(Received("C2CS_BattleReconnent").empty(), !c.reconnects);
  }
}

// KickUser stands here twice, because its box has two buttons and each leads elsewhere: 0 out to
// the arena page, 1 to a reconnect. HeartbeatError makes the same request with no box at all. For
// maintenance the server's text holds parts divided by bars, and the box shows only the first,
// Maint_Now. Only the refused key marks the arena's cache, since only there is the battle taken as
// gone.
INSTANTIATE_TEST_SUITE_P(
    Codes, ServerBattleLostLineTest,
    ::testing::Values(
        LostLine{"Normal",
                 R"({"type": "disconnect", "code": "Normal"})",
                 "",
                 {},
                 -1,
                 false,
                 false,
                 false},
        LostLine{
            "Maintenance",
            R"({"type": "disconnect", "code": "ServerMaintenance", "text": "Maint_Now|https://notice.example|false"})",
            "Maint_Now",
            {"POPUP_Retry", "POPUP_GoNotice"},
            -1,
            false,
            false,
            false},
        LostLine{"KeyRefused",
                 R"({"type": "disconnect", "code": "InvalidConnectionKey"})",
                 "Battle_NotFoundArenaBattle",
                 {"POPUP_OK"},
                 0,
                 false,
                 true,
                 true},
        LostLine{"Heartbeat",
                 R"({"type": "disconnect", "code": "HeartbeatError"})",
                 "",
                 {},
                 -1,
                 true,
                 false,
                 false},
        LostLine{"KickedGoMain",
                 R"({"type": "disconnect", "code": "KickUser"})",
                 "Battle_ArenaServerDisconnected",
                 {"POPUP_GoMain", "POPUP_Reconnect"},
                 0,
                 false,
                 true,
                 false},
        LostLine{"KickedReconnect",
                 R"({"type": "disconnect", "code": "KickUser"})",
                 "Battle_ArenaServerDisconnected",
                 {"POPUP_GoMain", "POPUP_Reconnect"},
                 1,
                 true,
                 false,
                 false}),
    [](const ::testing::TestParamInfo<LostLine>& info) { return std::string(info.param.name); });

// A reconnect the server never answers on a connection it keeps alive: the battle waits within the
// ping check's time, then the box says the battle is gone, and its button leads out; no second
// reconnect waits again.
TEST_F(ServerBattleTest, AnUnansweredReconnectSaysTheBattleIsGoneOnceItsBoundHasPassed) {
  StartWith(R"({"arena": {"requests": {
    "C2CS_BattleBegin": {"fault": {"type": "disconnect", "code": "PingCheckError"}},
    "C2CS_BattleReconnent": {"answer": []}
  }}})");
  shell_testing::RegisterRecordingPage("PAGE_Arena");
  ASSERT_TRUE(LoadArena());
  ASSERT_TRUE(Until([&] { return !Received("C2CS_BattleReconnent").empty(); }, "the reconnect"));
  // From here on the monotonic clock stands still unless the test moves it, so the long wait costs
  // no real time. It starts from the present reading, so nothing sees a jump.
  int64_t ticks = KVL::MonotonicClock::Now().Ticks();
  KVL::MonotonicClock::SetSource([&] { return ticks; });
  // The clock's source refers to the local ticks. This guard is declared after it and so is
  // destroyed first, which removes the source while ticks still exists.
  struct Restore {
    ~Restore() { KVL::MonotonicClock::SetSource({}); }
  } restore;
  // Spreads the time over several frames: 29.5 s in 59 frames is half a second each, with the
  // network pumped every time. One big step could make the connection itself look dead, and the
  // test is about a line that stays alive.
  const auto seconds = [&](double s, int frames) {
    for (int k = 0; k < frames; ++k) {
      ticks += static_cast<int64_t>(s / frames * KVL::TimeSpan::TicksPerSecond);
      Frames(1);
    }
  };
  seconds(29.5, 59);
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr) << "within the bound";
  // Takes the total to 31 s, so the wait's end is pinned between 29.5 and 31 s.
  seconds(1.5, 3);
  ASSERT_TRUE(Until([&] { return s_.shell.objects.popups->CurrentPopup() != nullptr; }, "the box"));
  EXPECT_EQ(s_.shell.MessageText(), "Battle_NotFoundArenaBattle");
  // Still the one request from the start: running out of time leads to the box and not to another
  // try.
  EXPECT_EQ(Received("C2CS_BattleReconnent").size(), 1u);
  s_.shell.Answer(1, 0);
  ASSERT_TRUE(Until(
      [&] { return PAGE_Battle::Current() == nullptr && h_.Find("**/PAGE_Arena") != nullptr; },
      "the arena page"));
}

// The guild crack boss's server entries become the battle's own actions.
TEST(CrackBossStream, EachEntryQueuesItsActionsAndAFinishIsQueuedOnce) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  ASSERT_TRUE(s.Load(eBattleMode::RaidGuildCrackBoss, 1, 1));
  PAGE_Battle& page = *s.Page();
  Battle& battle = *s.GetBattle();
  // The second case sends phase 1 again and must be ignored, so the battle has to stand at that
  // phase beforehand.
  battle.DungeonStageIdx = 1;  // the current phase
  // The opening's own actions must be played out first, or they would mix with the ones counted
  // below.
  ASSERT_TRUE(h.RunUntil(
      [&] { return page.CurrentRoutine() == nullptr && page.QueuedRoutineNames().empty(); }, 60 * 5,
      "the opening"));
  using T = eBattleActionType;
  const auto entry = [](T type, std::int32_t i, std::uint8_t b, float f) {
    _P_RaidGuildCrackBossBattleActionData data;
    data.action_type = type;
    data.int_value = i;
    data.byte_value = b;
    data.float_value = f;
    return data;
  };
  // What one server entry has to turn into: the action's type, its owner, its intValue and whether
  // its skill is marked invalid.
  struct Queued {
    T type;
    int owner;
    int value;
    bool invalid;
  };
  // All actions belong to side 1, the boss's. A new phase uses both numbers of its entry: the int
  // 5 goes to the announcement and the byte 2 to the change of phase, and the list is then locked.
  // A defeat becomes three actions in order: the announcement, the death of all and the finish,
  // whose value is the reason. The last row repeats the defeat and must add nothing, as a finish
  // is already waiting.
  const struct {
    const char* what;
    _P_RaidGuildCrackBossBattleActionData entry;
    std::vector<Queued> queued;
    bool locked;
  } cases[] = {
      {"an announcement without its skill",
       entry(T::BossAnnounce, 3, 0, 0),
       {{T::BossAnnounce, 1, 3, true}},
       false},
      {"the current phase again", entry(T::ChangePhase, 5, 1, 1.0f), {}, false},
      {"a new phase with its announcement",
       entry(T::ChangePhase, 5, 2, 0.0f),
       {{T::BossAnnounce, 1, 5, false}, {T::ChangePhase, 1, 2, false}},
       true},
      {"a card back",
       entry(T::ResurrectionCard, 7, 0, 0.5f),
       {{T::ResurrectionCard, 1, 7, false}},
       false},
      {"the boss defeated",
       entry(T::BossDefeat, 4, 0, 0),
       {{T::BossAnnounce, 1, 4, true},
        {T::ForcedAllDead, 1, 0, false},
        {T::BattleFinished, 1, static_cast<int>(eBATTLE_FORCED_FINISHED_REASON::AllDead), false}},
       false},
      {"defeated again with the finish pending", entry(T::BossDefeat, 4, 0, 0), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty list, but the finish stays queued once taken.
    if (!battle.IsFinished()) battle.ClearActions();
    // The phase change sets this lock, so it is opened again for each case; left shut it would
    // also spoil the expected value of the next one.
    battle.AddBattleActionLock = false;
    CS2C_RaidGuildCrackBossBattleActionNotify notify;
    notify.action_list = std::vector<_P_RaidGuildCrackBossBattleActionData>{c.entry};
    // The finish stays in the list for the last case, so only the growth is compared, and the new
    // actions are read from this offset on.
    const std::size_t before = battle.mBattleActionList.size();
    page.CS2C_RaidGuildCrackBossBattleActionNotifyHandler(notify);
    ASSERT_EQ(battle.mBattleActionList.size() - before, c.queued.size());
    for (std::size_t i = 0; i < c.queued.size(); ++i) {
      const BattleAction& action = *battle.mBattleActionList[before + i];
      EXPECT_EQ(action.action_type, c.queued[i].type) << i;
      EXPECT_EQ(action.owner_battle_index, c.queued[i].owner) << i;
      EXPECT_EQ(action.intValue, c.queued[i].value) << i;
      EXPECT_EQ(action.skill_invalid, c.queued[i].invalid) << i;
    }
    EXPECT_EQ(battle.AddBattleActionLock, c.locked);
    if (c.entry.action_type == T::ResurrectionCard) {
      EXPECT_FLOAT_EQ(battle.mBattleActionList.back()->floatValue, 0.5f);
    }
  }
}

// A finish notification that arrives while the finishing routine still plays waits for it.
TEST(ServerBattleFinish, TheFinishNotificationWaitsForTheFinishingRoutine) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  shell_testing::RegisterRecordingPage("PAGE_Arena");
  ASSERT_TRUE(s.Load(eBattleMode::Arena, 1, 1));
  PAGE_Battle& page = *s.Page();
  // The page the battle is expected to go back to, and the one the waits below look for.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_Arena";
  bool finishedRoutine = false;
  page.mOnRoutineFinished = [&](const std::string& name) {
    if (name == "Process_BattleFinished") finishedRoutine = true;
  };
  Battle& battle = *s.GetBattle();
  // The action is taken from the battle, filled in and handed back by move, so after
  // AddBattleAction the battle owns it and finish is empty.
  std::unique_ptr<BattleAction> finish = battle.POP_BattleAction();
  finish->action_type = eBattleActionType::BattleFinished;
  finish->owner_battle_index = battle.EnemyBattleIndex();
  finish->intValue = static_cast<std::int32_t>(eBATTLE_FORCED_FINISHED_REASON::AllDead);
  ASSERT_TRUE(battle.AddBattleAction(std::move(finish), true));
  // The notification is handed over only once the finishing routine is running; sent earlier, it
  // would not test the overlap.
  ASSERT_TRUE(h.RunUntil(
      [&] {
        return page.CurrentRoutine() != nullptr &&
               page.CurrentRoutine()->type == eBattleActionType::BattleFinished;
      },
      60 * 5, "the finishing routine"));
  page.CS2C_ArenaBattleFinishedNotifyHandler(CS2C_ArenaBattleFinishedNotify{});
  bool leftEarly = false;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        // Looked at on every check and not just at the end, because a page that came up too early
        // would look the same afterwards as one that came in time.
        if (!finishedRoutine && h.Find("**/PAGE_Arena") != nullptr) leftEarly = true;
        return finishedRoutine;
      },
      60 * 10, "the finishing routine's end"));
  EXPECT_FALSE(leftEarly) << "the result waits for the routine";
  // The notification is not sent again, so the page can only come from the one that was kept until
  // the routine ended.
  ASSERT_TRUE(h.RunUntil([&] { return h.Find("**/PAGE_Arena") != nullptr; }, 60, "the arena page"));
}

// What each lost-connection code leads to.
TEST(ServerBattleRules, DisconnectCodesAreMetByTheirReaction) {
  using C = KVL::DisconnectErrorCode;
  const struct {
    C code;
    eDisconnectReaction reaction;
  } cases[] = {
      {C::Normal, eDisconnectReaction::Nothing},
      {C::LoginDuplicated, eDisconnectReaction::Nothing},
      {C::ServerMaintenance, eDisconnectReaction::ShellReason},
      {C::Shutdown, eDisconnectReaction::ShellReason},
      {C::InvalidConnectionKey, eDisconnectReaction::NotFound},
      {C::ConnectFail, eDisconnectReaction::NotFound},
      {C::UnknownError, eDisconnectReaction::Reconnect},
      {C::PingCheckError, eDisconnectReaction::Reconnect},
      {C::HeartbeatError, eDisconnectReaction::Reconnect},
      {C::UnknownSocketDisconnect, eDisconnectReaction::Ask},
      {C::KickUser, eDisconnectReaction::Ask},
  };
  for (const auto& c : cases) {
    // The function takes the raw number that comes with a lost line, hence the casts. A code's
    // reaction decides whether the player is asked, told, or sees nothing, which the lost-line
    // tests above follow through to the screen.
    EXPECT_EQ(battle_server::DisconnectReaction(static_cast<std::int32_t>(c.code)), c.reaction)
        << static_cast<int>(c.code);
  }
}

// Each mode has two boxes: one for a lost line and one for a reconnect that failed. They can
// differ in more than the text: after a lost line the arena lab returns to PAGE_Arena, after a
// failed reconnect to PAGE_ArenaLab. The crack boss shares the raid's text for a lost line but has
// its own for the failed reconnect, so neither table can be derived from the other.
TEST(ServerBattleRules, TheLossAndRefusalBoxesNameTheModesTextAndReturnPage) {
  const struct {
    eBattleMode mode;
    const char* lostKey;
    const char* lostPage;
    const char* refusedKey;
    const char* refusedPage;
  } cases[] = {
      {eBattleMode::Arena, "Battle_ArenaServerDisconnected", "PAGE_Arena",
       "Battle_NotFoundArenaBattle", "PAGE_Arena"},
      {eBattleMode::Raid, "Battle_RaidServerDisconnected", "PAGE_RaidLobby",
       "Battle_NotFoundRaidBattle", "PAGE_RaidLobby"},
      {eBattleMode::RaidGuildCrackBoss, "Battle_RaidServerDisconnected", "PAGE_RaidLobby",
       "Battle_NotFoundServerBattle", "PAGE_RaidLobby"},
      {eBattleMode::PvPBattle, "Battle_PvPServerDisconnected", "PAGE_Main",
       "Battle_NotFoundArenaBattle", "PAGE_Main"},
      {eBattleMode::ArenaLab, "Battle_ArenaLabServerDisconnected", "PAGE_Arena",
       "Battle_NotFoundArenaBattle", "PAGE_ArenaLab"},
      {eBattleMode::WorldDungeon, "", "PAGE_Main", "", "PAGE_Main"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    EXPECT_EQ(battle_server::DisconnectedText(c.mode).key, c.lostKey);
    EXPECT_EQ(battle_server::DisconnectedText(c.mode).page, c.lostPage);
    EXPECT_EQ(battle_server::ReconnectFailedText(c.mode).key, c.refusedKey);
    EXPECT_EQ(battle_server::ReconnectFailedText(c.mode).page, c.refusedPage);
  }
}

// The opponent's line drops after the opening: the server says so with the seconds it waits, and
// says it is back when the player next turns auto battle on or off.
constexpr std::int64_t kOpponentIdx = 5150;
// The exit follows the opening in the same sequence, so the wait starts in a running battle. Its
// timeout of 10 is the full length the progress bar is measured against in the test. The return
// hangs on the auto battle request, which lets the test choose the moment.
constexpr const char* kOpponentDropScenario = R"({
  "arena": {"requests": {
    "C2CS_BattleBegin": {"sequence": {
      "ack": "C2CS_BattleActionNotifyAck", "acked": ["CS2C_BattleActionNotify"],
      "steps": [
        {"message": "CS2C_BattleTimeSyncNotify", "fields": {"sync_delta_time": 0.1, "sync_playing_time_real": 0.1}},
        {"message": "CS2C_BattleActionNotify", "fields": {
          "action_list": [{"action_type": "BattleBegin", "owner_battle_index": 0, "floatValue": 1, "intValue": 1}]}},
        {"message": "CS2C_BattlePlayerExitNotify",
         "fields": {"exit_player_idx": 5150, "is_disconnected": true, "is_disconneted_timeout": 10}}
      ]}},
    "C2CS_BattleActionNotifyAck": {"answer": []},
    "C2CS_BattleAutoBattleChanged": {"answer": [], "push": [
      {"message": "CS2C_BattlePlayerConnectNotify", "fields": {"player_idx": 5150}}]}
  }}
})";

TEST_F(ServerBattleTest, AnOpponentsDropShowsItsCountdownOnUnscaledTimeUntilItIsBack) {
  StartWith(kOpponentDropScenario);
  ASSERT_TRUE(LoadArena());
  UIBattle_UIArenaMode* arena = s_.Page()->m_BattleUI->ArenaMode();
  ASSERT_NE(arena, nullptr);
  UIBattle_VSUser& opponent = *arena->m_VSUsers[1];
  ASSERT_TRUE(Until([&] { return opponent.NetWaitProgress() != nullptr; }, "the wait's popup"));
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), opponent.NetWaitProgress());
  EXPECT_TRUE(opponent.IsNetWait());
  EXPECT_TRUE(opponent.m_NetWaitIcon->gameObject().activeSelf());
  EXPECT_FALSE(arena->m_VSUsers[0]->IsNetWait()) << "only the opponent's frame waits";
  const float start = opponent.NetWaitTimeout();
  // The wait begins at 10 and some frames have passed before the popup is seen, so the test reads
  // the value it finds and reckons from there.
  EXPECT_GT(start, 9.0f);

  // The battle runs three times as fast; the wait counts real seconds.
  engine::Time::set_timeScale(3.0f);
  const float began = engine::Time::unscaledTime();
  while (engine::Time::unscaledTime() - began < 2.0f) Frames(1);
  // Measured and not taken as 2, because the loop ends on the first frame past it.
  const float passed = engine::Time::unscaledTime() - began;
  // The scale is global, so it goes back to 1 before the checks that can end the test.
  engine::Time::set_timeScale(1.0f);
  EXPECT_NEAR(opponent.NetWaitTimeout(), start - passed, 0.05f);
  // The text shows whole seconds, cut and not rounded: 7.9 reads "7".
  EXPECT_EQ(opponent.m_NetWaitTimeText->text(),
            std::to_string(static_cast<int>(opponent.NetWaitTimeout())));
  POPUP_Progress& popup = *opponent.NetWaitProgress();
  // The bar holds the share that is left, so 8 s of 10 stand at 0.8.
  EXPECT_NEAR(popup.m_Progress->value(), opponent.NetWaitTimeout() / 10.0f, 0.02f)
      << "the bar counts down";

  // The click sends the auto battle change, and the scenario answers it with the notification that
  // the opponent is connected again.
  s_.Page()->m_BattleUI->OnAutoBattleClicked();
  ASSERT_TRUE(
      Until([&] { return opponent.NetWaitProgress() == nullptr; }, "the opponent's return"));
  EXPECT_FALSE(opponent.IsNetWait());
  EXPECT_FALSE(opponent.m_NetWaitIcon->gameObject().activeSelf());
  Frames(30);
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr) << "the popup closed";
}

}  // namespace

// The crack boss server's HP reaches the enemy card it names: a record for another card changes
// nothing, the boss's HP also moves the guild's boss state, and a blow to 0 kills the card.
TEST(CrackBossSync, TheServersHPReachesOnlyTheCardItNamesAndABlowToNothingKillsIt) {
  // Loads two enemy cards, a boss and a minion, and hands the page one record at a time: two that
  // fit no card, one for the boss and one that kills the minion. After each the card and the
  // guild's state are compared, as only the boss may move the latter.
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  ASSERT_TRUE(s.Load(eBattleMode::RaidGuildCrackBoss, 1, 2));
  PAGE_Battle& page = *s.Page();
  Battle& battle = *s.GetBattle();
  battle.DungeonStageIdx = 1;  // the current phase
  // The raid's id links the battle to the guild's data: the configuration and the state set up
  // below carry the same 40, and the boss's HP is looked up under it.
  battle.DungeonIDN = 40;
  ASSERT_TRUE(h.RunUntil(
      [&] { return page.CurrentRoutine() == nullptr && page.QueuedRoutineNames().empty(); }, 60 * 5,
      "the opening"));
  CS_GuildCrackBossConfig config;
  config.raid_config_list = std::vector<CS_GuildCrackBossRaidConfig>(1);
  (*config.raid_config_list)[0].raid_idn = 40;
  CS_GuildCrackBossRaidInfo info;
  info.raid_idn = 40;
  PlayerGuildData::Instance().UpdateGuildCrackBossRaid(
      eGuildCrackBossRaidInfoFlag::None, config, std::vector<CS_GuildCrackBossRaidInfo>{info});
  UIBattle_Deck& enemy = *page.m_CardDecks[1];
  UIBattle_Card& bossWidget = *enemy.GetCard(0);
  Card& boss = *bossWidget.GetCard();
  // Both cards are marked as the crack boss server's, but only this one gets the boss type, which
  // is what sets the two apart in the last checks.
  boss.mRGCBCard = true;
  boss.m_BattleCardType = eBATTLE_CARD_TYPE::RaidBoss;
  Card& minion = *enemy.GetCard(1)->GetCard();
  minion.mRGCBCard = true;
  // Builds an answer with a single record. The card is named twice, by its place in the deck and
  // by its id, so a test can make one of the two wrong.
  const auto ack = [](std::uint8_t phase, std::uint8_t index, std::int32_t idn, std::int32_t hp,
                      std::int32_t hpMax) {
    CS2C_RaidGuildCrackBossCardSyncAck a;
    a.target_phase = phase;
    SC_RGCB_SYNC_BASE_DATA record;
    record.card_idx = index;
    record.card_idn = idn;
    record.hp = hp;
    record.hp_max = hpMax;
    a.sync_data_list.push_back(record);
    return a;
  };
  const std::int32_t idn = boss.m_CardData.card_idn;
  const std::int32_t hpBefore = boss.HP();

  // The first record has the right place but another card's id; the second has the right id but
  // place 7 in a deck of two. Either must be dropped whole, so the guild's HP stays at 0 as well.
  page.CS2C_RaidGuildCrackBossCardSyncAckHandler(ack(1, 0, idn + 1, 10, 5000));
  page.CS2C_RaidGuildCrackBossCardSyncAckHandler(ack(1, 7, idn, 10, 5000));
  EXPECT_EQ(boss.HP(), hpBefore) << "a record of another card or of no card is dropped";
  EXPECT_EQ(PlayerGuildData::Instance().FindCrackBossInfo(40)->boss_hp_current, 0);

  page.CS2C_RaidGuildCrackBossCardSyncAckHandler(ack(1, 0, idn, 400, 5000));
  EXPECT_EQ(boss.HP(), 400);
  EXPECT_EQ(boss.HPMax(), 5000);
  EXPECT_EQ(bossWidget.LastHP(), 400) << "the card's gauge follows";
  const CS_GuildCrackBossRaidInfo& state = *PlayerGuildData::Instance().FindCrackBossInfo(40);
  EXPECT_EQ(state.boss_hp_current, 400);
  EXPECT_EQ(state.boss_hp_max, 5000);
  EXPECT_EQ(state.current_phase, 1);

  // A maximum of 0 comes along with the HP of 0, so the record describes a dead card and nothing
  // else.
  page.CS2C_RaidGuildCrackBossCardSyncAckHandler(ack(1, 1, minion.m_CardData.card_idn, 0, 0));
  EXPECT_TRUE(minion.IsDead());
  // The HP alone would satisfy a check for 0; the queued Dead action shows that the card goes
  // through its death as in any other blow.
  EXPECT_TRUE(
      std::any_of(minion.mCardActionList.begin(), minion.mCardActionList.end(),
                  [](const auto& a) { return a && a->action_type == eCardActionType::Dead; }))
      << "the card dies of the blow, not only shows 0";
  EXPECT_EQ(PlayerGuildData::Instance().FindCrackBossInfo(40)->boss_hp_current, 400)
      << "only the boss moves it";
}
