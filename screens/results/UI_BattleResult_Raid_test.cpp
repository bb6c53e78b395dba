// The raid result against the sandbox's raid and game servers: the picks, bonus picks and room
// requests go out on real connections and come back with the scenario's answers; the raid server's
// own notices are handed to the client's dispatch as the raid connection hands them on.
#include "screens/results/UI_BattleResult_Raid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AlarmManager.h"
#include "app/ShellChatPort.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/ContentCatalogue.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/app/KeyCode.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/YarrowText.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRaidData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "sandbox/SandboxTestKit_test.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/BattleContinueTarget.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultTemplates.h"
#include "screens/results/ResultsScene_test.h"
#include "screens/results/UI_BattleDefeat_PlayerSlot.h"
#include "screens/results/UI_BattleDefeat_Raid.h"
#include "ui/POPUP_Message.h"
#include "ui/PrefabManager.h"
#include "ui/TemplateParts.h"
#include "ui/UIGameBuffTip.h"

namespace {

using results_testing::Contains;
using results_testing::Count;

// The own account and two other players. SetUp logs the client in as kMe, and the cards compare a
// picker's index with that account, so a notice or reveal carrying kMe counts as the own one,
// while kBram and kCyra must match the seats EnterRoom lists for a name to be found. On a card, -1
// means nobody, so no player here may use it.
constexpr std::int64_t kMe = 100;
constexpr std::int64_t kBram = 7;
constexpr std::int64_t kCyra = 8;
// The raid decides which rules the panels follow through the rows loaded in SetUp: 31 is a
// PrisonBoss, 32 an InstanceBoss. Number 32 is also written into the scenario's create case, which
// answers it with a new room key, so the constant and that JSON must change together.
constexpr int kRaid = 31;
constexpr int kInstanceRaid = 32;
// The key of the room just played. It differs from the 950 the scenario gives to a newly created
// room, which lets a test tell from a request's raid_key whether the client meant the old room or
// the new one.
constexpr std::int64_t kRaidKey = 900;

// The raid server answers the first pick with a refusal and every later one with success; the
// game server refuses the first two room entries (destroyed, then full), refuses the creates with
// a code, then without one.
constexpr const char* kScenario = R"({
  "worlds": [],
  "login": {"requests": {}},
  "game": {"requests": {
    "C2G_RaidRoomEnter": {"cases": [
        {"nth": 1, "answer": [{"message": "G2C_RaidRoomEnterAck", "fields": {"room_state": "Destroyed"}}]},
        {"nth": 2, "answer": [{"message": "G2C_RaidRoomEnterAck", "fields": {"room_state": "Full"}}]}],
      "answer": [{"message": "G2C_RaidRoomEnterAck", "fields": {"room_state": "InBattle"}}]},
    "C2G_RaidRoomCreate": {"cases": [
        {"when": {"raid_idn": 32}, "answer": [{"message": "G2C_RaidRoomCreateAck",
            "fields": {"result": "Success", "raid_room_connection": {"raid_key": 950}}}]},
        {"nth": 1, "answer": [{"message": "G2C_RaidRoomCreateAck", "fields": {"result": "OpenCostNotEnough"}}]}],
      "answer": [{"message": "G2C_RaidRoomCreateAck", "fields": {"result": "Success"}}]}
  }},
  "raid": {"requests": {
    "C2CS_RaidBattleRewardSelect": {"cases": [
        {"nth": 1, "answer": [{"message": "CS2C_RaidBattleRewardSelectAck", "fields": {"is_success": false}}]}],
      "answer": [{"message": "CS2C_RaidBattleRewardSelectAck",
                  "fields": {"is_success": true, "selected_position": "$request.selected_position"}}]},
    "C2CS_RaidRoomEnter": {"answer": [{"message": "CS2C_RaidRoomEnterAck", "fields": {"is_success": true}}]},
    "C2CS_BattleContinue": {"answer": [{"message": "CS2C_BattleContinueAck", "fields": {"is_success": true}}]},
    "C2CS_RaidBattleBonusRewardSelect": {
      "answer": [{"message": "CS2C_RaidBattleBonusRewardSelectAck",
                  "fields": {"is_success": true, "selected_position": "$request.selected_position"}}]}
  }},
  "http": {"json": {}}
})";

// The state is Join for both listed players, even in a room whose leader is not the own account:
// leadership is told to the client only through your_state in EnterRoom. The level is narrowed to
// 16 bits because the message field is that wide.
CS_RaidPlayer Seat(std::int64_t idx, const char* nickname, int card, int level) {
  CS_RaidPlayer seat;
  seat.player_idx = idx;
  seat.user_nickname = nickname;
  seat.user_state = eRAID_USER_STATE::Join;
  seat.card_idn = card;
  seat.level = static_cast<std::int16_t>(level);
  return seat;
}

// The card as it was when the battle began. For the own account EnterRoom gives level 10 here
// while the login data holds the same card at 11, and that difference is what makes the level-up
// effect play once the exp is presented.
CS_RaidPlayerCardData PlayerCard(std::int64_t idx, int card, int level) {
  CS_RaidPlayerCardData entry;
  entry.player_idx = idx;
  entry.card_idn = card;
  entry.level = static_cast<std::int16_t>(level);
  return entry;
}

// One player's line of the reveal. Positions count from 1, so position 2 is m_CardList[1] and the
// template's Card2. The exp flag decides whether the card shows its exp icon, and protectedAway
// marks a reward withheld by play-time protection, whose card opens at once instead of flipping.
CS_RaidRewardData Reveal(std::int64_t idx, int position, int count, bool exp = true,
                         bool protectedAway = false) {
  CS_RaidRewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_count = count;
  reward.player_idx = idx;
  reward.reward_position = position;
  reward.has_reward_exp = exp;
  if (protectedAway) reward.reward_apply_flags = eRewardApplyFlags::HasAddictionProtect;
  return reward;
}

// The battle page as the continue sees it: it hears the player's answer.
class ContinueBattlePage : public PageBase, public BattleContinueTarget {
  ENGINE_COMPONENT(ContinueBattlePage, PageBase)

 public:
  // Static because the page is built by the template registry, so a test has no instance to hand
  // its vector to. The test that sets the pointer must clear it again before its local vector goes
  // out of scope.
  static inline std::vector<int>* answers = nullptr;
  // Records the button id alone: 1 when the player confirmed paying for the continue, 0 when it
  // was declined or there was no continue left to offer. Without a vector to write to, the answer
  // is dropped.
  void OnContinuePopupCallback(int buttonId, const ValueArray&) override {
    if (answers != nullptr) answers->push_back(buttonId);
  }
};

// Runs the panels over loopback connections to a sandbox that lives as long as one test. Since the
// client's state sits in process-wide singletons, the fixture fills them in SetUp and empties them
// in its destructor. The scenario's numbered answers also start afresh with each test, which is
// why tests can rely on the first pick being refused and the first room entry finding the room
// destroyed.
class RaidResultTest : public ::testing::Test {
 protected:
  // Starts from fresh network singletons, whatever an earlier test in the same process left in
  // them.
  RaidResultTest() { ResetNetwork(); }
  // The body runs before the members are destroyed, so the client's connections are dropped while
  // the sandbox and the scene still exist. Ports and buffs are reset here as well, so a test that
  // installs PlayerPorts or adds buffs has nothing to undo itself. BattleData is not among the
  // things cleared; a test that puts a battle into it must take it out.
  ~RaidResultTest() override {
    PlayerPorts::Reset();
    PlayerGameBuffData::Instance().ClearFromLogout();
    ResetNetwork();
    PlayerRaidData::Instance().Clear();
    PlayerCardData::Instance().ClearFromLogout();
    PlayerData::Instance().ClearFromLogout();
    RaidInfoManager::ClearInstance();
  }
  // The three belong together: the game connection, the content connections such as the raid
  // server's, and the handler that holds the registered callbacks. Clearing just one would leave
  // the others working with state from a previous test.
  static void ResetNetwork() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }

  // The order matters: the scene comes first, then the tables and the account the panels read,
  // then the servers, and last the connections to them. Any ASSERT that fails here ends the
  // set-up, and GoogleTest then skips the test body.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // Short texts in place of the real ones, so that a check names both the chosen key and the
    // number put into {0}: "bonus leader 9" can come only from the leader's bonus key with 9
    // seconds. Tests of the real wording load the English table over these.
    LoadStringTable(
        {{"POPUP_BattleResult_Raid_Description", "pick {0}"},
         {"POPUP_BattleResult_Raid_DescriptionNextStep", "next {0}"},
         {"POPUP_BattleResult_Raid_DescriptionLeaderBonus_Leader", "bonus leader {0}"},
         {"POPUP_BattleResult_Raid_DescriptionLeaderBonus", "bonus {0}"},
         {"POPUP_BattleResult_Raid_DescriptionWaitingLeaderBonus_Leader", "wait bonus leader {0}"},
         {"POPUP_BattleResult_Raid_DescriptionWaitingLeaderBonus", "wait bonus {0}"},
         {"POPUP_BattleResult_Raid_DescriptionWaitingResult_Leader", "wait result leader {0}"},
         {"POPUP_BattleResult_Raid_DescriptionWaitingResult", "wait result {0}"}});
    // One raid for each kind of content the tests need. Raid 33 has the type PrisonBoss2 so that
    // tests can send opening times and costs for that type without changing what raids 31 and 32
    // do.
    LoadTable<RaidInfoManager>(
        R"(<Row IDN="31" ID="Ember" ContentType="PrisonBoss" Stage="1" Step="1"/>)"
        R"(<Row IDN="32" ID="Hollow" ContentType="InstanceBoss" Stage="1" Step="1"/>)"
        R"(<Row IDN="33" ID="Warden" ContentType="PrisonBoss2" Stage="1" Step="1"/>)");
    G2C_AccountLoginAck login;
    login.player_idx = kMe;
    login.nick_name = "Aster";
    // The level before the raid. ExpPush can raise the account to 13, which lies under the maximum
    // of 30 set below, so the step from 12 to 13 is a plain level-up.
    login.level = 12;
    login.game_config.account_level_max = 30;
    login.card_config.card_level_max = 30;
    PlayerData::Instance().SetupFromLogin(login);
    PlayerCardData::Instance().SetupFromLogin(login);
    // The card list arrives in the second login answer, so it is applied after the first one has
    // set up the account and the card limits.
    G2C_AccountLogin2Ack cards;
    CS_CardData mine;
    mine.card_idn = 501;
    mine.level = 11;  // the raid raised it from 10
    cards.card_data_list = {mine};
    PlayerCardData::Instance().SetupFromLogin2(cards);

    // The sandbox gets a pointer to log_, which is therefore declared before it and outlives it.
    // Server and client are both given the settings from NetworkConfig(false), so the two ends
    // agree on how they talk.
    sandbox_.emplace(Scenario::Parse(kScenario, std::filesystem::temp_directory_path()),
                     sandboxtest::Options(sandboxtest::NetworkConfig(false), &log_));
    Network::Instance().Load(sandboxtest::NetworkConfig(false), 0);
    NetworkContent::Instance().Load(sandboxtest::NetworkConfig(false), 0);
    bool verified = false;
    NetworkHandler::Instance().OnServerVerifiedHandler.Set(
        [&](KVL::ServerType) { verified = true; });
    // Connecting is not enough to go on: the game server must also verify the client, which takes
    // several rounds of both sides. The raid connection is asked for only after that, and SetUp
    // ends once it stands, so a test can send raid requests from its first line.
    ASSERT_TRUE(Network::Instance().ConnectToGameServer("127.0.0.1",
                                                        sandbox_->Port(SandboxRole::Game), 730145));
    ASSERT_TRUE(Until([&] { return verified; }, "the game server's verify"));
    NetworkContent::Instance().ConnectContent(eContentServerFlags::Raid, "127.0.0.1",
                                              sandbox_->Port(SandboxRole::Raid), 5);
    ASSERT_TRUE(
        Until([] { return NetworkContent::Instance().IsConnected(eContentServerFlags::Raid); },
              "the raid server"));
  }

  // A room of three: Bram and Cyra, and the own seat (the leader's when asked).
  void EnterRoom(bool leader, int raid = kRaid,
                 eRAID_ROOM_OPTION_FLAG options = eRAID_ROOM_OPTION_FLAG::None) {
    // The player list names only the two others. The own seat comes from your_state and the raid
    // card, and the defeat panel then shows three filled slots, the own one last.
    P_RaidRoomEnterData room;
    room.raid_idn = raid;
    room.raid_stage = 2;
    room.raid_key = kRaidKey;
    room.room_type = eRAID_ROOM_TYPE::Guild;
    room.room_title = "Ember run";
    room.room_options = options;
    room.your_state = leader ? eRAID_USER_STATE::Leader : eRAID_USER_STATE::Join;
    room.raid_player_list = {Seat(kBram, "Bram", 601, 5), Seat(kCyra, "Cyra", 701, 6)};
    CS_CardData card;
    card.card_idn = 501;
    card.level = 10;
    // The raid card is set before the room data, so the own seat already has its card when the
    // room is built. The battle's room is taken from PlayerRaidData only afterwards; doing that
    // earlier would give the battle the room of the previous case.
    PlayerRaidData::Instance().SetRaidCard(card);
    PlayerRaidData::Instance().SetRoomEnterData(room);
    BattleData& battle = BattleData::Instance();
    battle.RaidRoomData = *PlayerRaidData::Instance().RoomData();
    battle.RaidKey = kRaidKey;
    // The own card goes in at level 10, one below its level in the account's card data. Raising
    // this number to 11 would remove the level-up that the reveal tests count.
    battle.RaidPlayerCardList = {PlayerCard(kMe, 501, 10), PlayerCard(kBram, 601, 5),
                                 PlayerCard(kCyra, 701, 6)};
  }

  // Opens the result and returns only when the ready request has reached the raid server. That
  // request goes out once the last card has faded in, so the returned panel already takes picks.
  // It gives null if another popup or panel came up, so callers check the pointer before use. The
  // addiction rate is 1 for full rewards; 0 leaves the cards visible but makes them ignore clicks.
  UI_BattleResult_Raid* Open(int players, bool stepReward = false, float addictionRate = 1) {
    auto record = std::make_unique<Popup_RaidProperty>();
    record->m_PlayerCount = players;
    record->m_SelectTimeout = 15;
    record->m_IsStepReward = stepReward;
    // Fixed to a prison boss whatever raid EnterRoom was given. The room button's behaviour
    // follows the room data instead, which is why the tests of raids 32 and 33 can open the panel
    // through here.
    record->m_ContentType = eRAID_CONTENT_TYPE::PrisonBoss;
    record->m_AddictionRate = addictionRate;
    record->m_Callback = [this](int, const ValueArray&) { ++closed_; };
    // Requests are counted over the whole test, so the wait below is for one more than before. A
    // test that opens a second panel would otherwise be satisfied at once by the first panel's
    // request.
    const size_t readies = Received("raid", "C2CS_RaidBattleRewardReady");
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    auto* panel =
        popup != nullptr ? dynamic_cast<UI_BattleResult_Raid*>(popup->CurrentUI()) : nullptr;
    if (panel != nullptr) {
      EXPECT_TRUE(
          Until([&] { return Received("raid", "C2CS_RaidBattleRewardReady") == readies + 1; },
                "the ready request"));
    }
    return panel;
  }

  // Pumps until the condition holds or the poll gives up; the text names the awaited event in the
  // failure. Use it for whatever needs the servers. Harness::RunUntil moves frames alone, so an
  // answer would never be fetched there.
  bool Until(const std::function<bool()>& done, const char* what) {
    return KVL::testing::PollUntil([&] { Pump(); }, done, what);
  }
  // One round in the order a message travels: the sandbox works on what has arrived, the client's
  // two networks take in what was sent to them, and a frame lets the panels react. A request
  // raised in that frame is therefore answered in a later round, so one Pump is not enough for a
  // request and its answer.
  void Pump() {
    sandbox_->Update();
    Network::Instance().UpdateNetwork();
    NetworkContent::Instance().UpdateNetwork();
    h_.Frames(1);
  }
  // Pumps for a while, for what must not happen.
  void Settle() {
    // Thirty frames are half a second of game time at the 60 frames a second the fade checks
    // assume, and the sleeps add at least 60 ms of real time for the sockets. Without the sleeps a
    // wrongly sent request might still be on its way when the test counts it.
    for (int i = 0; i < 30; ++i) {
      Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Counts what the server has received since the test began, not what the client meant to send. A
  // count of zero means something only after Settle, since a request needs some rounds to arrive.
  size_t Received(const char* server, const char* request) const {
    return sandbox_->Record().Of(server, request).size();
  }
  template <class T>
  static void Notice(const T& notice) {
    // Goes straight into the dispatch and returns when the handlers have run. No frame passes, so
    // a check placed right after a notice sees its immediate effect, before any fade or flip has
    // moved.
    NetworkHandler::Instance().Received_CS2C_Packet(notice);
  }
  // Taps the object below the result panel by its template path instead of calling the handler, so
  // a card or button that should not react is tested with a real tap. Names in the path count from
  // 1, as in Cards/Grid/Card1.
  void Tap(const std::string& path) {
    s_.TapThrough("**/Board/UIRoot/UI_BattleResult_Raid/" + path);
  }
  // Reads the label on the same object, so the result is the text put on screen after the key was
  // looked up and the number filled in, not the key itself.
  static std::string Text(LocalizeText& text) {
    return text.gameObject().GetComponent<UILabel>()->text();
  }
  // The panels hide a line by setting its alpha to 0 and leave its object active, so visibility
  // has to be read from the alpha and not from activeSelf.
  static float Alpha(LocalizeText& text) {
    return text.gameObject().GetComponent<UILabel>()->alpha();
  }
  // The alarm now on display, or an empty text when there is none. It shows one message at a time;
  // where a test must know that a message was raised at some point, it looks for the ui.Toast
  // entry in s_.calls.
  std::string Toast() const {
    Alarm* alarm = AlarmManager::Instance()->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  static CS2C_RaidBattleRewardTimeNotify Time(eRaidRewardTimerType type, float seconds) {
    CS2C_RaidBattleRewardTimeNotify notify;
    notify.timer_type = type;
    notify.remain_time = seconds;
    return notify;
  }
  // The bonus flag announces that a leader's bonus pick follows, which keeps the end buttons
  // hidden after this reveal. The step flag marks a reward between two stages, after which only
  // the next-battle button shows.
  static CS2C_RaidBattleRewardResultNotify Result(std::vector<CS_RaidRewardData> rewards,
                                                  bool bonus = false, bool step = false) {
    CS2C_RaidBattleRewardResultNotify notify;
    notify.reward_list = std::move(rewards);
    notify.exist_leader_bonus = bonus;
    notify.is_step_reward = step;
    return notify;
  }
  // The exp comes from the game server, apart from the raid server's reveal, so the two can arrive
  // in either order, and the tests send them both ways. Account level data is added only on
  // request; without it the push carries card exp alone.
  static void ExpPush(int cardExp, bool accountLevelUp = false) {
    G2C_RaidBattleRewardApply push;
    push.exp_data.emplace().reward_card_exp = cardExp;
    if (accountLevelUp) push.exp_data->account_level_data.emplace().account_level = 13;
    NetworkHandler::Instance().Received_G2C_Packet(push);
  }

  // The order of these members counts: the scene is built on the harness, and the sandbox writes
  // to the log, so each is declared after what it uses and destroyed before it.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  std::vector<std::string> log_;
  std::optional<Sandbox> sandbox_;
  // How often a popup's callback has run in this test. It is not reset when a new panel opens, so
  // a test that closes two panels through their buttons expects 2.
  int closed_ = 0;
};

// Fractions are cut off, not rounded, so 9.7 shows 9 and 0.4 shows 0. Negative values and NaN
// become 0, and anything above the int range becomes its largest value: 3e10 gives 2147483647. The
// limits must be applied before the cast, since converting a float outside the int range is
// undefined in C++.
TEST(RaidCountdown, ServerSecondsBecomeWholeSecondsWithinTheIntRange) {
  struct Case {
    float seconds;
    int shown;
  } cases[] = {{9.7f, 9},
               {0.4f, 0},
               {0.0f, 0},
               {-3.5f, 0},
               {std::nanf(""), 0},
               {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
               {-std::numeric_limits<float>::infinity(), 0},
               {3e10f, std::numeric_limits<int>::max()}};
  for (const Case& c : cases)
    EXPECT_EQ(UI_BattleResult_Raid::WholeSeconds(c.seconds), c.shown) << c.seconds;
}

TEST_F(RaidResultTest, TimerNoticesShowTheirLinePerTypeForTheLeaderAndTheOthers) {
  using T = eRaidRewardTimerType;
  struct Case {
    T type;
    bool leader;
    int line;  // 1 or 2
    const char* text;
  } cases[] = {
      {T::Select, false, 1, "pick 9"},
      {T::Select, true, 1, "pick 9"},
      {T::WaitingReward, true, 1, "next 9"},
      {T::LeaderBonus, true, 2, "bonus leader 9"},
      {T::LeaderBonus, false, 2, "bonus 9"},
      {T::WaitingLeaderBonus, true, 1, "wait bonus leader 9"},
      {T::WaitingLeaderBonus, false, 2, "wait bonus 9"},
      {T::WaitingResult, true, 1, "wait result leader 9"},
      {T::WaitingResult, false, 2, "wait result 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KVL::EnumText::ToString(c.type)) + (c.leader ? " leader" : " other"));
    EnterRoom(c.leader);
    UI_BattleResult_Raid* panel = Open(3);
    ASSERT_NE(panel, nullptr);
    // The notice must switch the lines by itself: no frame runs before the checks, so the alphas
    // of exactly 1 and 0 show that a timer line appears at once. The 0.2 s fade belongs only to
    // the first pick line after the cards.
    Notice(Time(c.type, 9.7f));
    LocalizeText& shown = c.line == 1 ? *panel->m_Description : *panel->m_Description2;
    LocalizeText& hidden = c.line == 1 ? *panel->m_Description2 : *panel->m_Description;
    EXPECT_EQ(Text(shown), c.text);
    EXPECT_FLOAT_EQ(Alpha(shown), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(hidden), 0.0f);
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
  // Checked once at the end, so it covers the whole table: an error logged while any of the nine
  // cases opened, counted or closed fails the test.
  EXPECT_TRUE(h_.log().errors().empty());
}

TEST_F(RaidResultTest, WaitingRewardAtZeroMovesOnOnceAndLaterNoticesOnlyPlayTheSound) {
  EnterRoom(false);
  UI_BattleResult_Raid* panel = Open(3, true);
  ASSERT_NE(panel, nullptr);
  const std::string continueText = Text(*panel->m_Description);
  Notice(Time(eRaidRewardTimerType::WaitingContinue, 3.0f));
  EXPECT_EQ(Text(*panel->m_Description), continueText) << "the continue wait changes nothing";
  // The end is judged by the server's seconds and not by the number shown. At 0.4 the line already
  // reads 0 but the panel must stay, and only the next notice with 0.0 closes it. Testing the
  // whole seconds instead would cut the wait short by almost a second.
  Notice(Time(eRaidRewardTimerType::WaitingReward, 0.4f));
  EXPECT_EQ(Text(*panel->m_Description), "next 0");
  EXPECT_FALSE(panel->Closed()) << "0.4 s is not yet the end";
  Notice(Time(eRaidRewardTimerType::WaitingReward, 0.0f));
  EXPECT_TRUE(panel->Closed());
  EXPECT_EQ(Count(s_.calls, "sound.UI_Button_A"), 1);
  // Two more triggers come after the panel has begun to close: a click on the next-battle button,
  // made only while the popup still exists because the pointer is good no longer than that, and a
  // late notice with a negative time. Neither may run the callback again.
  if (s_.Current<POPUP_BattleResult>() != nullptr) panel->OnNextBattleClicked();
  Notice(Time(eRaidRewardTimerType::WaitingReward, -1.0f));
  ASSERT_TRUE(s_.RunUntilClosed());
  EXPECT_EQ(closed_, 1) << "the next step closes once";
}

// The cards fade in 0.1 s apart, each over 0.2 s; once the last card has faded in, the pick line
// shows, every card takes a pick and the ready request goes out. More players than cards use every
// card, the last of the list ending the appearance.
TEST_F(RaidResultTest, TheCardsAppearATenthApartAndTheLastOneOpensThePicking) {
  // Cards in use are the smaller of the player count and the four cards of the template. Six
  // players is the case that matters: the appearance has to end on the fourth card, because
  // waiting for a sixth would never open the picking.
  struct Case {
    int players;
    int cards;
  } cases[] = {{1, 1}, {3, 3}, {6, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    EnterRoom(false);
    // Built by hand because Open returns only after the ready request, when the fades to be
    // measured here are already over.
    auto record = std::make_unique<Popup_RaidProperty>();
    record->m_PlayerCount = c.players;
    record->m_SelectTimeout = 15;
    record->m_ContentType = eRAID_CONTENT_TYPE::PrisonBoss;
    record->m_AddictionRate = 1;
    const size_t readies = Received("raid", "C2CS_RaidBattleRewardReady");
    POPUP_BattleResult::OpenPopup(std::move(record));
    ASSERT_TRUE(s_.RunUntilPopup());
    auto* panel =
        dynamic_cast<UI_BattleResult_Raid*>(s_.Current<POPUP_BattleResult>()->CurrentUI());
    ASSERT_NE(panel, nullptr);
    // The frame on which each card began to show, and the one on which the picking opened.
    std::vector<int> began(panel->m_CardList.size(), -1);
    int opened = -1;
    // Each round looks before it steps, so frame 0 is the state in which the popup was found. 240
    // frames are a limit of 4 s; if the picking never opens, opened stays -1 and the check below
    // fails instead of looping on.
    for (int frame = 0; frame < 240 && opened < 0; ++frame) {
      for (size_t i = 0; i < began.size(); ++i) {
        if (began[i] < 0 && panel->m_CardList[i]->m_RewardRoot->alpha() > 0.0f) began[i] = frame;
      }
      if (panel->m_CardList[0]->SelectEnabled()) {
        opened = frame;
      } else {
        h_.Frames(1);
      }
    }
    for (int i = 0; i < static_cast<int>(began.size()); ++i) {
      EXPECT_EQ(panel->m_CardList[i]->gameObject().activeSelf(), i < c.cards) << i;
      if (i >= c.cards) continue;
      ASSERT_GE(began[i], 0) << i;
      // At 60 frames a second 0.1 s is 6 frames, so the third card, i = 2, should begin 12 frames
      // after the first. One frame of tolerance allows for a step falling on either side of the
      // boundary.
      EXPECT_NEAR(began[i] - began[0], 6 * i, 1) << "card " << i << " 0.1 s after the one before";
    }
    ASSERT_GE(opened, 0);
    // The last card's fade of 0.2 s is 12 frames. For six players the last card is the fourth,
    // hence the index from the number of cards and not from the number of players.
    EXPECT_NEAR(opened - began[c.cards - 1], 12, 2) << "the last card's 0.2 s fade";
    for (int i = 0; i < c.cards; ++i) EXPECT_TRUE(panel->m_CardList[i]->SelectEnabled()) << i;
    // The line's fade must start only now. An alpha that was already high would mean it had been
    // shown while the cards were still appearing. It then needs 12 frames, and the limit of 16
    // leaves a little room.
    EXPECT_LT(Alpha(*panel->m_Description), 0.5f) << "the pick line fades in from here";
    EXPECT_TRUE(h_.RunUntil([&] { return Alpha(*panel->m_Description) >= 1.0f; }, 16,
                            "the pick line's 0.2 s fade"));
    EXPECT_TRUE(Until([&] { return Received("raid", "C2CS_RaidBattleRewardReady") == readies + 1; },
                      "the ready request"));
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

// Every timer line counts the server's seconds down, as the player reads it.
TEST_F(RaidResultTest, EveryTimerLineShowsTheWholeSecondsLeftInEnglish) {
  const ScopedEnglishStringTable english;
  using T = eRaidRewardTimerType;
  struct Case {
    T type;
    bool leader;
    const char* text;
  } cases[] = {
      {T::Select, false, "Pick a card within 7 s."},
      {T::WaitingReward, false, "The next stage begins in 7 s."},
      {T::LeaderBonus, true, "Pick a bonus card within 7 s."},
      {T::LeaderBonus, false, "The leader picks a bonus card: 7 s."},
      {T::WaitingLeaderBonus, true, "Waiting for your bonus: 7 s."},
      {T::WaitingLeaderBonus, false, "Waiting for the leader's bonus: 7 s."},
      {T::WaitingResult, true, "Waiting for the result: 7 s."},
      {T::WaitingResult, false, "Waiting for the result: 7 s."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KVL::EnumText::ToString(c.type)) + (c.leader ? " leader" : " other"));
    EnterRoom(c.leader);
    UI_BattleResult_Raid* panel = Open(3);
    ASSERT_NE(panel, nullptr);
    Notice(Time(c.type, 7.9f));
    // After a timer notice one line has an alpha of exactly 1 and the other 0, so this finds the
    // visible one without repeating the rule for lines. If neither were fully visible, the second
    // would be taken and its text compared.
    LocalizeText& shown =
        Alpha(*panel->m_Description) == 1.0f ? *panel->m_Description : *panel->m_Description2;
    EXPECT_EQ(Text(shown), c.text);
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

// A step reward: its own title, and after the reveal only the next-battle button, which moves the
// battle on once.
TEST_F(RaidResultTest, AStepRewardRevealOffersOnlyTheNextBattleWhichMovesOnOnce) {
  const ScopedEnglishStringTable english;
  EnterRoom(false);
  UI_BattleResult_Raid* panel = Open(3, true);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text(*panel->m_Title), "Stage cleared");
  EXPECT_FALSE(panel->IsStepReward()) << "the reveal, not the set-up, tells a step reward";
  EXPECT_FLOAT_EQ(panel->m_NextBattleButton->alpha(), 0.0f);
  // The step flag of this notice is what counts. The record passed to Open was already marked as a
  // step reward, which gave the title, yet IsStepReward stays false and the button hidden until
  // the reveal arrives.
  Notice(Result({Reveal(kMe, 1, 100), Reveal(kBram, 2, 50), Reveal(kCyra, 3, 60)}, false, true));
  EXPECT_TRUE(panel->IsStepReward());
  EXPECT_FLOAT_EQ(panel->m_NextBattleButton->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel->m_Button->alpha(), 0.0f) << "no way out of the raid between its steps";
  EXPECT_FLOAT_EQ(panel->m_InstanceBossButton->alpha(), 0.0f);
  // The tap's frames may already have released the panel: it is read only while it lives.
  const engine::Ref<UI_BattleResult_Raid> held(panel);
  Tap("NextBattle/Btn_Next");
  EXPECT_TRUE(!held || held->Closed());
  EXPECT_EQ(Count(s_.calls, "sound.UI_Button_A"), 1);
  ASSERT_TRUE(s_.RunUntilClosed());
  EXPECT_EQ(closed_, 1);
}

TEST_F(RaidResultTest, TheOwnPickIsRefusedThenAcceptedWhileAnotherPlayersPickBlocksItsCard) {
  EnterRoom(false);
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  // The scenario refuses the first pick request it receives, so the order of taps is part of this
  // test: the tap on Bram's card must send nothing, Card1 then uses up the refusal, and Card3 is
  // accepted.
  UIRaid_RewardCard& first = *panel->m_CardList[0];
  UIRaid_RewardCard& second = *panel->m_CardList[1];
  UIRaid_RewardCard& third = *panel->m_CardList[2];
  EXPECT_FALSE(panel->m_CardList[3]->gameObject().activeSelf()) << "one card per player";
  ASSERT_TRUE(first.SelectEnabled());

  // Position 2 is the second card. The name is not in the notice; the panel finds it through the
  // player index in the room data, so an index that EnterRoom does not list could not be checked
  // this way.
  CS2C_RaidBattleRewardSelectNotify bram;
  bram.player_idx = kBram;
  bram.selected_position = 2;
  Notice(bram);
  EXPECT_EQ(second.PlayerIndex(), kBram);
  EXPECT_EQ(second.PlayerName(), "Bram");
  EXPECT_FALSE(second.IsMine());
  EXPECT_FALSE(second.SelectEnabled());
  EXPECT_TRUE(first.SelectEnabled()) << "the own pick stays open on the other cards";
  Tap("Cards/Grid/Card2");
  Settle();
  EXPECT_EQ(Received("raid", "C2CS_RaidBattleRewardSelect"), 0u) << "a picked card takes no click";

  Tap("Cards/Grid/Card1");
  // Input locks within the tap itself, before any answer, so a second tap cannot send another pick
  // meanwhile. The lock has to go on a refusal as well as on success, or the player could not try
  // another card.
  EXPECT_TRUE(UICamera::LockInputNotify) << "locked until the answer";
  ASSERT_TRUE(Until([&] { return !UICamera::LockInputNotify; }, "the refusal"));
  EXPECT_EQ(Toast(), "POPUP_BattleResult_Raid_AlreadySelected");
  EXPECT_EQ(first.PlayerIndex(), -1);
  EXPECT_TRUE(third.SelectEnabled()) << "a refusal changes no card";

  Tap("Cards/Grid/Card3");
  ASSERT_TRUE(Until([&] { return third.PlayerIndex() == kMe; }, "the accepted pick"));
  EXPECT_FALSE(UICamera::LockInputNotify);
  EXPECT_TRUE(third.IsMine());
  EXPECT_EQ(third.PlayerName(), "Aster");
  EXPECT_FALSE(first.SelectEnabled()) << "after the own pick no other card takes a click";
  // Entry 1 is the second request, since the refused one is entry 0. The position sent is 3,
  // counted from 1, for the card at index 2, and the scenario's answer sends that number back.
  EXPECT_EQ(sandbox_->Record().Of("raid",
                                  "C2CS_RaidBattleRewardSelect")[1]["fields"]["selected_position"],
            3);
  // The list has an entry for each card of the template in card order, with -1 where nobody has
  // picked. The fourth card is not in use with three players but still has its place at the end.
  EXPECT_EQ(panel->GetRewardSelectedAccountIDXList(),
            (std::vector<std::int64_t>{-1, kBram, kMe, -1}));
}

// Encodes a 4 by 2 picture as a real PNG, so the cards' loaders have something they can decode.
// Made-up bytes would leave the card without textures and HoldsTextures could not be tested. It is
// returned as a string because the text assets take their bytes that way.
std::string PngBytes() {
  engine::Texture2D source(4, 2, engine::TextureFormat::ARGB32, false);
  const std::vector<uint8_t> png = source.EncodeToPNG();
  return {png.begin(), png.end()};
}

// The template gives every reward card the content pack's back and front pictures; a card in use
// shows both.
TEST_F(RaidResultTest, EveryRewardCardShowsTheBackAndFrontPicturesOfTheContentPack) {
  const std::filesystem::path before = engine::Resources::root();
  engine::Resources::SetRoot(std::filesystem::path(QVR_SOURCE_DIR) / "content");
  // The panels built again, now that the content pack is at hand.
  RegisterRaidPanelTemplates();
  // Without this the popup could be built from the cached prefab, whose cards were made before the
  // content root was set, and the new registration would have no effect.
  PrefabManager::Instance()->ClearPrefabCached();
  EnterRoom(false);
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    UIRaid_RewardCard& card = *panel->m_CardList[i];
    ASSERT_NE(card.m_BackIMGAsset, nullptr) << "the template sets the back";
    ASSERT_NE(card.m_FrontIMGAsset, nullptr) << "and the front";
    ASSERT_NE(card.m_BackIMGLoader->GetTexture(), nullptr);
    ASSERT_NE(card.m_FrontIMGLoader->GetTexture(), nullptr);
    EXPECT_EQ(card.m_BackIMGLoader->GetTexture()->width(), 50);
    EXPECT_EQ(card.m_FrontIMGLoader->GetTexture()->height(), 70);
  }
  // The panel is closed and gone before the resource root goes back, so nothing on it can still
  // load from the content pack after the change.
  s_.CloseAll();
  ASSERT_TRUE(s_.RunUntilClosed());
  engine::Resources::SetRoot(before);
}

TEST_F(RaidResultTest, ACardHoldsItsFacesOnlyWhileInUseAndKeepsAShownPickerAtTheReveal) {
  EnterRoom(false);
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  // The fourth card is not in use with three players: it serves as a card reused and released.
  UIRaid_RewardCard& spare = *panel->m_CardList[3];
  engine::TextAsset back{"back", PngBytes()};
  engine::TextAsset front{"front", PngBytes()};
  spare.m_BackIMGAsset = &back;
  spare.m_FrontIMGAsset = &front;
  // Initialised twice without a release in between, as a card that is reused. The single UnInit
  // that follows must still leave it with no textures, so the second Init may not leave the first
  // one's faces behind.
  spare.Init(4, false);
  spare.Init(4, false);
  EXPECT_TRUE(spare.HoldsTextures());
  spare.UnInit();
  EXPECT_FALSE(spare.HoldsTextures()) << "a released card keeps no decoded faces";
  // The two assets are locals of this test, while the panel is still open when the body ends. The
  // pointers are taken back so that the card does not refer to destroyed objects when it is
  // released.
  spare.m_BackIMGAsset = nullptr;
  spare.m_FrontIMGAsset = nullptr;

  UIRaid_RewardCard& card = *panel->m_CardList[0];
  Tap("Cards/Grid/Card1");
  ASSERT_TRUE(Until(
      [&] {
        // Both parts are needed. The unlocked state alone is also true before a tap has locked the
        // input, and the count alone is reached when the request arrives, before its refusal has
        // come back to the client.
        return !UICamera::LockInputNotify && Received("raid", "C2CS_RaidBattleRewardSelect") == 1;
      },
      "the first pick's refusal"));
  Tap("Cards/Grid/Card1");
  ASSERT_TRUE(Until([&] { return card.PlayerIndex() == kMe; }, "the own pick"));
  UI_CardSmall* picker = card.PlayerCard();
  ASSERT_NE(picker, nullptr);
  Notice(Result({Reveal(kMe, 1, 100), Reveal(kBram, 2, 50)}));
  // Compares the pointer, not the contents: the reveal names the same player the card already
  // shows, so the card view must be left alone instead of being built a second time.
  EXPECT_EQ(card.PlayerCard(), picker) << "a shown picker is not rebuilt";
  UIRaid_RewardCard& bram = *panel->m_CardList[1];
  // Bram's reveal carried the exp flag, so it is not a missing flag that keeps the text empty: the
  // card refuses the amount because it is not the own one.
  bram.SetRewardExpAmount(50);
  EXPECT_EQ(bram.m_RewardExpAmountText->text(), "") << "another's card never shows the exp";
}

TEST_F(RaidResultTest, AnAutoSelectRoomOrAProtectedRewardRateTakesNoClick) {
  EnterRoom(false, kRaid, eRAID_ROOM_OPTION_FLAG::RewardAutoSelect);
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  Tap("Cards/Grid/Card1");
  // Nothing to wait for here, since the correct result is that no request comes. The panel is
  // given half a second of frames to send one before the count is read.
  Settle();
  EXPECT_EQ(Received("raid", "C2CS_RaidBattleRewardSelect"), 0u);
  EXPECT_FLOAT_EQ(panel->m_CardList[0]->m_SelectLight->alpha(), 0.0f)
      << "the light stays as it was";
  s_.CloseAll();
  ASSERT_TRUE(s_.RunUntilClosed());

  EnterRoom(false);
  // The second way to block clicks: an addiction rate of 0 in the popup's record. It differs from
  // the auto-select room in that the card itself still reports that it can be selected, so the
  // refusal has to come from the click's handling.
  panel = Open(3, false, 0);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->m_CardList[0]->SelectEnabled()) << "the cards appear and the timer runs";
  Tap("Cards/Grid/Card1");
  Settle();
  EXPECT_EQ(Received("raid", "C2CS_RaidBattleRewardSelect"), 0u);
}

TEST_F(RaidResultTest, TheRevealPlacesUnpickedPlayersAndTheExpRunsOnceWhicheverComesLast) {
  EnterRoom(false);
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  // Records the account level before the raid. The level-up popup is opened from this record and
  // takes it away, so without the call there would be nothing to compare the pushed level with.
  PlayerData::Instance().UpdatePrevAccountLevelData();
  // The exp record before the reveal: nothing to show yet.
  ExpPush(40, true);
  EXPECT_EQ(panel->m_CardList[0]->m_RewardExpAmountText->text(), "");
  // Nobody picked: the server places the own account on card 1 and the others on 2 and 3.
  Notice(Result({Reveal(kMe, 1, 100), Reveal(kBram, 2, 50), Reveal(kCyra, 3, 60)}));
  UIRaid_RewardCard& own = *panel->m_CardList[0];
  EXPECT_FALSE(own.IsOpenFinished()) << "the card turns on its flip, not at once";
  EXPECT_EQ(own.m_RewardExpAmountText->text(), "") << "the exp waits for the first flip's end";
  engine::Transform& turning = own.gameObject().transform();
  float narrowest = 1.0f;
  ASSERT_TRUE(Until(
      [&] {
        // The flip is drawn by narrowing the card to its edge and widening it again. The smallest
        // width has to be noted during the flip, because at its end the scale is back at 1 and
        // shows no trace of it.
        narrowest = std::min(narrowest, turning.localScale().x);
        return own.IsOpenFinished();
      },
      "the own flip"));
  EXPECT_LT(narrowest, 0.5f) << "the card turned on its edge";
  EXPECT_FLOAT_EQ(turning.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(own.m_Back->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(own.m_Front->alpha(), 1.0f) << "the flip ends on the front";
  EXPECT_EQ(own.PlayerIndex(), kMe);
  EXPECT_TRUE(own.IsMine()) << "the server-placed own account shows in the own style";
  EXPECT_EQ(panel->m_CardList[1]->PlayerName(), "Bram");
  EXPECT_FALSE(panel->m_CardList[1]->IsMine());
  EXPECT_EQ(own.m_RewardExpAmountText->text(), "+40");
  EXPECT_EQ(panel->m_CardList[1]->m_RewardExpAmountText->text(), "")
      << "no amount on another's card";
  EXPECT_EQ(Count(s_.calls, "effect.Static:UI_CardLevelUp:Act+y0.07"), 1)
      << "the raid raised the card from 10 to 11; its copy stands a little above the slot";
  EXPECT_EQ(Count(s_.calls, "effect.Load:UI_CardLevelUp"), 1);
  EXPECT_FLOAT_EQ(panel->m_Button->alpha(), 1.0f) << "an ordinary reveal shows the end buttons";
  EXPECT_FALSE(PlayerData::Instance().mPrevAccountLevelData())
      << "the level-up popup took the record";
  ASSERT_TRUE(
      Until([&] { return s_.Current<POPUP_AccountLevelUp>() != nullptr; }, "the account level-up"));
  // A second push with other numbers after the presentation. If it ran again the text would read
  // +99 and the effect count would be 2.
  ExpPush(99, true);
  Settle();
  EXPECT_EQ(own.m_RewardExpAmountText->text(), "+40") << "the exp presentation runs once";
  EXPECT_EQ(Count(s_.calls, "effect.Static:UI_CardLevelUp:Act+y0.07"), 1);
  s_.CloseAll();
  ASSERT_TRUE(s_.RunUntilClosed());

  // Cyra's reward was taken away by her play-time protection: her card opens at once, before the
  // own flip ends, and so takes the exp presentation that was waiting: the amount shows, but the
  // own card has not turned yet and plays no level-up.
  s_.calls.clear();
  EnterRoom(false);
  panel = Open(3);
  ASSERT_NE(panel, nullptr);
  ExpPush(40);
  // Cyra's card is open the moment the notice is handled, so it is the first to finish and starts
  // the waiting exp presentation. At that time the own card is still turning: it gets its +40, but
  // the level-up effect needs an opened card and is skipped. Since the presentation runs once, the
  // end of the own flip does not bring it back, which the final count of 0 confirms.
  Notice(Result({Reveal(kMe, 1, 100), Reveal(kBram, 2, 50), Reveal(kCyra, 3, 0, true, true)}));
  UIRaid_RewardCard& cyra = *panel->m_CardList[2];
  UIRaid_RewardCard& mine = *panel->m_CardList[0];
  EXPECT_TRUE(cyra.IsOpenFinished()) << "a protected-away reward opens at once";
  EXPECT_FLOAT_EQ(cyra.m_SelectLight->alpha(), 0.0f);
  EXPECT_FALSE(mine.IsOpenFinished());
  EXPECT_EQ(mine.m_RewardExpAmountText->text(), "+40") << "the amount shows in any case";
  ASSERT_TRUE(Until([&] { return mine.IsOpenFinished(); }, "the own flip"));
  Settle();
  EXPECT_EQ(Count(s_.calls, "effect.Static:UI_CardLevelUp:Act+y0.07"), 0);
}

TEST_F(RaidResultTest, ExpAfterTheFlipsShowsAtOnceAndWithoutAnOwnCardShowsNothing) {
  // Installed for this test alone; the fixture's destructor resets the ports.
  PlayerPorts::Install();  // the exp tip reads the account's buffs as the client does
  std::vector<CS_GameBuffData> buffs;
  // The values are chosen so that the tip shows which buffs were added: 3 and 2 give +5.00%, and
  // if the dungeon buff slipped in the tip would read +55.00%. The end time lies far ahead so that
  // the buffs are still running when the test is.
  for (const auto& [type, value] :
       {std::pair{eGameBuffType::RaidPrisionBossRewardExpUp, 3.0f},
        std::pair{eGameBuffType::CardExpUp, 2.0f}, std::pair{eGameBuffType::DungeonExpUp, 50.0f}}) {
    CS_GameBuffData buff;
    buff.update_type = eGameBuffUpdateType::Add;
    buff.buff_type = type;
    buff.buff_value = value;
    buff.end_time = KVL::DateTime(2099, 1, 1, 0, 0, 0);
    buffs.push_back(buff);
  }
  PlayerGameBuffData::Instance().UpdateBuff(buffs);
  EnterRoom(false);
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  // The own account sits on card 2 this time, so the own card is found by player and not by
  // position. Bram's reveal has no exp, which should hide the icon on card 1.
  Notice(Result({Reveal(kMe, 2, 100), Reveal(kBram, 1, 50, false)}));
  UIRaid_RewardCard& own = *panel->m_CardList[1];
  ASSERT_TRUE(Until([&] { return own.IsOpenFinished(); }, "the flips"));
  EXPECT_FLOAT_EQ(panel->m_CardList[0]->m_RewardExpIcon->alpha(), 0.0f) << "no card exp, no icon";
  // With the flips done the push is presented at once, so no frame is needed before the checks. An
  // amount of 0 still counts as a presentation, with the icon shown and the number left out.
  ExpPush(0);
  EXPECT_FLOAT_EQ(own.m_RewardExpIcon->alpha(), 1.0f);
  EXPECT_EQ(own.m_RewardExpAmountText->text(), "") << "an exp of 0 shows no amount";
  // A prison boss's own card: the prison and card exp buffs, not the dungeon's.
  UIGameBuffTip* tip = own.m_RewardExpIcon->GetComponentInChildren<UIGameBuffTip>(true);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->gameObject().activeSelf());
  EXPECT_EQ(tip->m_Label->text(), "+5.00%");
  s_.CloseAll();
  ASSERT_TRUE(s_.RunUntilClosed());

  // The own pick was never answered and the server placed nobody: no card is the own one.
  s_.calls.clear();
  EnterRoom(false);
  panel = Open(3);
  ASSERT_NE(panel, nullptr);
  // The server names only the two others, so no card belongs to the own account. The later push
  // then has no place to show its exp, and the account level-up must not open either, which leaves
  // the level record untaken.
  Notice(Result({Reveal(kBram, 1, 50), Reveal(kCyra, 2, 50)}));
  ASSERT_TRUE(Until([&] { return panel->m_CardList[1]->IsOpenFinished(); }, "the flips"));
  PlayerData::Instance().UpdatePrevAccountLevelData();
  ExpPush(40, true);
  Settle();
  // Both forms of the effect entry are counted, with and without the raised position, so a
  // level-up shown on any card would be noticed.
  EXPECT_EQ(Count(s_.calls, "effect.Static:UI_CardLevelUp:Act+y0.07") +
                Count(s_.calls, "effect.Static:UI_CardLevelUp:Act"),
            0);
  EXPECT_TRUE(PlayerData::Instance().mPrevAccountLevelData())
      << "no level-up popup without the own card";
}

TEST_F(RaidResultTest, TheLeaderPicksTheBonusByAnswerAndTheOthersSeeItByNotice) {
  // The leader: the bonus start names the own account, the pick goes through the raid server.
  EnterRoom(true);
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  Notice(Result({Reveal(kMe, 1, 100), Reveal(kBram, 2, 50), Reveal(kCyra, 3, 60)}, true));
  EXPECT_FLOAT_EQ(panel->m_Button->alpha(), 0.0f) << "no end button before the bonus pick";
  // This notice names who may pick. For that player the cards are cleared of their pickers and
  // accept clicks again; for the others they stay closed. The same object is used again below with
  // Bram's index.
  CS2C_RaidBattleBonusRewardStartNotify start;
  start.player_idx = kMe;
  Notice(start);
  UIRaid_RewardCard& picked = *panel->m_CardList[1];
  // Every card in use waits for the leader's pick under the waiting effect.
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_RewardChoiceWait:Idle:Card2"), 1);
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_RewardChoiceWait:Idle:Card4"), 0)
      << "not on a card out of use";
  EXPECT_FLOAT_EQ(picked.m_SelectLight->alpha(), 0.0f);
  EXPECT_TRUE(picked.mIsBonusCard);
  EXPECT_TRUE(picked.SelectEnabled());
  EXPECT_EQ(picked.PlayerCard(), nullptr) << "the picker is released for the bonus";
  // Card 2 belonged to Bram in the reveal. Picking it for the bonus turns it into the leader's own
  // card, so the checks expect kMe as its player although the reveal had placed someone else
  // there.
  Tap("Cards/Grid/Card2");
  ASSERT_TRUE(Until([&] { return picked.m_LeaderBonus->alpha() == 1.0f; }, "the bonus answer"));
  EXPECT_EQ(picked.PlayerIndex(), kMe);
  EXPECT_TRUE(picked.IsMine());
  EXPECT_FALSE(panel->m_CardList[0]->SelectEnabled());
  EXPECT_TRUE(Contains(s_.calls, "effect.Halt:UI_RewardChoiceWait"));
  EXPECT_TRUE(Contains(s_.calls, "effect.Clone:UI_RewardChoice:Act:SelectLight"))
      << "the pick's effect follows the card's select light";
  EXPECT_FLOAT_EQ(picked.m_SelectLight->alpha(), 0.0f);
  EXPECT_EQ(Received("raid", "C2CS_RaidBattleBonusRewardSelect"), 1u);
  // The buttons come after the pick's effect and not with the answer, so the test runs up to 60
  // frames for them.
  ASSERT_TRUE(h_.RunUntil([&] { return panel->m_InstanceBossButton->alpha() == 1.0f; }, 60,
                          "the leader's buttons"));
  s_.CloseAll();
  ASSERT_TRUE(s_.RunUntilClosed());

  // Another player: the leader's pick arrives as a notice, in the own style, and no button shows.
  EnterRoom(false);
  panel = Open(3);
  ASSERT_NE(panel, nullptr);
  Notice(Result({Reveal(kMe, 1, 100), Reveal(kBram, 2, 50), Reveal(kCyra, 3, 60)}, true));
  start.player_idx = kBram;
  // The leader's half has already recorded wait effects. Clearing the calls lets the count of 3
  // below stand for this panel alone, one for each card in use.
  s_.calls.clear();
  Notice(start);
  EXPECT_FALSE(panel->m_CardList[0]->SelectEnabled()) << "only the bonus picker may click";
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_RewardChoiceWait:Idle:SelectLight"), 3)
      << "the others see the wait on each card's select light";
  CS2C_RaidBattleBonusRewardSelectNotify pick;
  pick.player_idx = kBram;
  pick.selected_position = 3;
  Notice(pick);
  UIRaid_RewardCard& bonus = *panel->m_CardList[2];
  EXPECT_EQ(bonus.PlayerIndex(), kBram);
  EXPECT_TRUE(bonus.IsMine()) << "the bonus pick shows in the own style";
  EXPECT_FLOAT_EQ(bonus.m_LeaderBonus->alpha(), 1.0f);
  // Longer than a moment on purpose: the leader's buttons appear with a delay after the pick, so a
  // check straight after the notice would pass even if they were to show here too.
  h_.Frames(40);
  EXPECT_FLOAT_EQ(panel->m_InstanceBossButton->alpha(), 0.0f);
  // The leader's decision sends the others to the lobby.
  CS2C_RaidBattleResultSelectNotify decision;
  // The panel of a player who is not the leader has no button to leave by at this point; a
  // decision against a retry closes it and sets the lobby as the next page.
  decision.select_retry = false;
  Notice(decision);
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_RaidLobby");
  ASSERT_TRUE(s_.RunUntilClosed());
}

TEST_F(RaidResultTest, TheRoomButtonReportsEachRefusalAndKeepsThePanelOpen) {
  EnterRoom(false);
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  Notice(Result({Reveal(kMe, 1, 100)}));
  // Destroyed: even a non-leader makes a new room like the old one; refused with a code.
  Tap("Buttons/Btn_Room");
  // The tap leads to two requests in a row: the entry is answered with Destroyed, and the panel
  // then asks for a new room. Waiting for the create and for the lock to go covers both answers.
  ASSERT_TRUE(Until(
      [&] { return Received("game", "C2G_RaidRoomCreate") == 1 && !UICamera::LockInputNotify; },
      "the enter and the create"));
  Settle();
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_RaidRoom");
  // The new room repeats the old one: raid, stage, room type, title and the old room's key. The
  // values are those EnterRoom set, so a field lost on the way through PlayerRaidData or
  // BattleData shows here.
  const Json create = sandbox_->Record().Of("game", "C2G_RaidRoomCreate")[0]["fields"];
  EXPECT_EQ(create["raid_idn"], kRaid);
  EXPECT_EQ(create["stage"], 2);
  EXPECT_EQ(create["room_type"], "Guild");
  EXPECT_EQ(create["raid_key"], kRaidKey);
  EXPECT_EQ(create["room_title"], "Ember run");
  EXPECT_EQ(create["is_tutorial"], false);
  EXPECT_TRUE(Contains(s_.calls, "ui.Toast:RAID_ROOM_ERROR_OpenCostNotEnough"));
  // Full: the state's name.
  Tap("Buttons/Btn_Room");
  ASSERT_TRUE(Until(
      [&] { return Received("game", "C2G_RaidRoomEnter") == 2 && !UICamera::LockInputNotify; },
      "the second enter"));
  Settle();
  EXPECT_EQ(Toast(), "PAGE_RaidLobby_StateAlarm_Full");
  EXPECT_EQ(sandbox_->Record().Of("game", "C2G_RaidRoomEnter")[1]["fields"]["enter_type"],
            "Select_Private");
  EXPECT_EQ(closed_, 0);
  EXPECT_NE(s_.Current<POPUP_BattleResult>(), nullptr) << "the panel stays open";
  // The leader re-creates directly; a refusal without a code is the plain failure.
  EnterRoom(true);
  panel->OnRoomClick();
  ASSERT_TRUE(Until(
      [&] { return Received("game", "C2G_RaidRoomCreate") == 2 && !UICamera::LockInputNotify; },
      "the leader's create"));
  Settle();
  EXPECT_EQ(Received("game", "C2G_RaidRoomEnter"), 2u) << "the leader does not ask to enter";
  EXPECT_EQ(Toast(), "POPUP_BattleDefeat_Raid_RoomCreateFailedAlarm");
}

// The leader of an instance boss makes the room again: the raid server hears the decision to retry
// with the new room's key, the own seat enters that room, and the result closes for it.
TEST_F(RaidResultTest, TheInstanceBossLeaderRetriesInANewRoomAndTheResultClosesForIt) {
  // The room entry goes out on the raid connection as the client's does.
  PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
  // Undoes the port and the saved card when the body is left, also by a failing ASSERT, which
  // returns from the test at once. Both are shared state that the fixture's destructor does not
  // reset.
  struct Restore {
    ~Restore() {
      PlayerNetworkPort::Reset();
      SaveData::Instance().set_LastRaidCardIdn(0);
    }
  } restore;
  EnterRoom(true, kInstanceRaid);
  SaveData::Instance().set_LastRaidCardIdn(501);  // the card the own seat brings
  UI_BattleResult_Raid* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  Notice(Result({Reveal(kMe, 1, 100)}));
  Tap("Buttons/Btn_Room");
  // The closing is the last step of a chain: the create for raid 32 is answered with key 950, the
  // raid server is told of the retry with that key, and the own seat enters the room. The counts
  // in the message show how far it got if it stops.
  ASSERT_TRUE(Until([&] { return closed_ == 1; }, "the result closed for the new room"))
      << "creates " << Received("game", "C2G_RaidRoomCreate") << ", entries "
      << Received("raid", "C2CS_RaidRoomEnter");
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_RaidRoom");
  const Json retry = sandbox_->Record().Of("raid", "C2CS_RaidBattleResultSelect").at(0)["fields"];
  EXPECT_EQ(retry["raid_key"], 950);
  EXPECT_EQ(retry["select_retry"], true);
  EXPECT_EQ(sandbox_->Record().Of("raid", "C2CS_RaidRoomEnter")[0]["fields"]["raid_key"], 950);
  EXPECT_EQ(Received("game", "C2G_RaidRoomEnter"), 0u) << "the leader asks for no other room";
  EXPECT_FALSE(UICamera::LockInputNotify);
}

// A raid that is not open now: the room button tells why and asks the game server nothing, for the
// leader and the others alike.
TEST_F(RaidResultTest, TheRoomButtonOfARaidNotOpenNowTellsWhyAndAsksNothing) {
  // Raid 33 gets an opening time of type None, so it is not open at any time and the test does not
  // depend on the clock. The raid is refused on the client before a request is made.
  G2C_RaidInfoGetAck config;
  config.content_type = eRAID_CONTENT_TYPE::PrisonBoss2;
  config.is_reset = true;
  CS_RaidOpenTime never;
  never.raid_idn = 33;
  never.time_type = eRAID_TIME_TYPE::None;
  config.prison_boss2_config.emplace().open_time_list = std::vector<CS_RaidOpenTime>{never};
  PlayerRaidData::Instance().UpdateRaidConfig(config);
  for (const bool leader : {false, true}) {
    SCOPED_TRACE(leader ? "the leader" : "another player");
    s_.calls.clear();
    EnterRoom(leader, 33);
    UI_BattleResult_Raid* panel = Open(3);
    ASSERT_NE(panel, nullptr);
    Notice(Result({Reveal(kMe, 1, 100)}));
    Tap("Buttons/Btn_Room");
    Settle();
    EXPECT_TRUE(Contains(s_.calls, "ui.Toast:RAID_ROOM_ERROR_NotOpenTimeRaid"));
    EXPECT_EQ(Received("game", "C2G_RaidRoomEnter") + Received("game", "C2G_RaidRoomCreate"), 0u);
    EXPECT_NE(s_.Current<POPUP_BattleResult>(), nullptr) << "the panel stays open";
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

// The leader of a raid with an opening cost pays it before making the room again: with enough held
// the room is asked for, without it nothing is.
TEST_F(RaidResultTest, TheLeaderMakesTheRoomAgainOnlyWhenTheOpeningCostIsHeld) {
  G2C_AccountLoginAck login;
  login.player_idx = kMe;
  login.nick_name = "Aster";
  login.level = 12;
  login.game_config.account_level_max = 30;
  // Logs in again to set the gems held. The two costs lie on either side of 50: with 30 a create
  // is sent, with 90 none.
  login.point_data.gem = 50;
  PlayerData::Instance().SetupFromLogin(login);
  for (const int cost : {30, 90}) {
    SCOPED_TRACE(cost);
    G2C_RaidInfoGetAck config;
    config.content_type = eRAID_CONTENT_TYPE::PrisonBoss2;
    config.is_reset = true;
    CS_RaidOpenCostData open;
    open.cost_data.reward_type = eREWARD_TYPE::Gem;
    open.cost_data.reward_count = cost;
    open.raid_idns = {33};
    config.prison_boss2_config.emplace().open_cost_list = std::vector<CS_RaidOpenCostData>{open};
    PlayerRaidData::Instance().UpdateRaidConfig(config);
    // Taken anew for each cost, because the create sent in the first round stays in the record and
    // the second round has to add nothing to it.
    const size_t creates = Received("game", "C2G_RaidRoomCreate");
    EnterRoom(true, 33);
    UI_BattleResult_Raid* panel = Open(3);
    ASSERT_NE(panel, nullptr);
    Notice(Result({Reveal(kMe, 1, 100)}));
    Tap("Buttons/Btn_Room");
    Settle();
    // The scenario refuses this create, yet that does not matter here: what is checked is whether
    // the client asked at all, and the refusal keeps the panel open for CloseAll.
    EXPECT_EQ(Received("game", "C2G_RaidRoomCreate"), creates + (cost <= 50 ? 1 : 0));
    EXPECT_EQ(Received("game", "C2G_RaidRoomEnter"), 0u) << "the leader makes the room";
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

TEST_F(RaidResultTest, TheLobbyAndMainButtonsLeaveWithTheirMarkers) {
  struct Case {
    const char* button;
    const char* marker;
  } cases[] = {{"Buttons/Btn_Lobby", "PAGE_RaidLobby"}, {"Buttons/Btn_MainLobby", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EnterRoom(false);
    UI_BattleResult_Raid* panel = Open(3);
    ASSERT_NE(panel, nullptr);
    Notice(Result({Reveal(kMe, 1, 100)}));
    // Set to a value no button writes, so that a marker left by the previous case cannot pass for
    // one written by this button.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    Tap(c.button);
    ASSERT_TRUE(s_.RunUntilClosed());
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, c.marker);
  }
  EXPECT_EQ(closed_, 2);
}

// ---- the defeat panel ---------------------------------------------------------------------------

class RaidDefeatTest : public RaidResultTest {
 protected:
  // The panel has two ways to report: the battle-finish callback, whose ids are collected, and the
  // popup's own callback, which is counted. Unlike Open this waits for no request, and it returns
  // while the panel is still fading in, so a test of the back key has to call WaitForFade first.
  UI_BattleDefeat_Raid* OpenDefeat() {
    auto record = std::make_unique<Popup_RaidDefeatProperty>();
    record->m_BattleFinish = [this](int id, const ValueArray&) { finishes_.push_back(id); };
    record->m_Callback = [this](int, const ValueArray&) { ++closed_; };
    POPUP_BattleDefeat::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleDefeat* popup = s_.Current<POPUP_BattleDefeat>();
    return popup != nullptr ? dynamic_cast<UI_BattleDefeat_Raid*>(popup->CurrentUI()) : nullptr;
  }
  void TapDefeat(const std::string& path) {
    s_.TapThrough("**/Board/UIRoot/UI_BattleDefeat_Raid/" + path);
  }
  // The 2 s fade of the panel: from then on the back key counts.
  void WaitForFade(UI_BattleDefeat_Raid& panel) {
    // Two seconds are 120 frames, so 200 is a generous limit. A failing ASSERT inside a helper
    // returns from the helper only; the test goes on after it.
    ASSERT_TRUE(h_.RunUntil([&] { return panel.BackKeyPossible(); }, 200, "the fade"));
  }

  // The ids given to the battle-finish callback, in order. An ordinary raid reports -1 once when
  // it is left, and an instance boss reports nothing.
  std::vector<int> finishes_;
};

TEST_F(RaidDefeatTest, TheLayoutFollowsTheContentAndTheLeadershipAndTheSlotsTheRoom) {
  const ScopedEnglishStringTable english;  // the descriptions as the player reads them
  struct Case {
    int raid;
    bool leader;
    // Expected alphas, 1 for shown and 0 for hidden. The instance widget and the countdown show
    // for everyone at an instance boss, its buttons for the leader alone, and an ordinary raid
    // shows the default buttons to all alike.
    float countDown, defaultButtons, instanceWidget, leaderButtons;
    int description;   // 0 ordinary, 1 leader, 2 the others
    const char* text;  // the shown description's
  } cases[] = {
      {kInstanceRaid, true, 1, 0, 1, 1, 1,
       "The raid was lost. Continue the battle, or go back to the raid lobby?"},
      {kInstanceRaid, false, 1, 0, 1, 0, 2,
       "The raid was lost. Waiting for the leader to choose..."},
      {kRaid, true, 0, 1, 0, 0, 0,
       "The raid was lost. Go back to the room to try again, or to the raid lobby."},
      {kRaid, false, 0, 1, 0, 0, 0,
       "The raid was lost. Go back to the room to try again, or to the raid lobby."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.raid) + (c.leader ? " leader" : " other"));
    EnterRoom(c.leader, c.raid);
    UI_BattleDefeat_Raid* panel = OpenDefeat();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(Alpha(*panel->m_CountDown), c.countDown);
    EXPECT_FLOAT_EQ(panel->m_DefaultButton->alpha(), c.defaultButtons);
    EXPECT_FLOAT_EQ(panel->m_InstanceBossWidget->alpha(), c.instanceWidget);
    EXPECT_FLOAT_EQ(panel->m_InstanceRaidButton->alpha(), c.leaderButtons);
    EXPECT_FLOAT_EQ(Alpha(*panel->m_Description), c.description == 0 ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Alpha(*panel->m_DescriptionLeader), c.description == 1 ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Alpha(*panel->m_DescriptionInstanceBoss), c.description == 2 ? 1.0f : 0.0f);
    // In the order of the description numbers in the table, so that the expected number serves as
    // the index.
    LocalizeText* shown[] = {panel->m_Description.get(), panel->m_DescriptionLeader.get(),
                             panel->m_DescriptionInstanceBoss.get()};
    EXPECT_EQ(Text(*shown[c.description]), c.text);
    ASSERT_EQ(panel->player_slot.size(), 4u);
    for (int i = 0; i < 4; ++i)
      EXPECT_FLOAT_EQ(panel->player_slot[i]->m_Root->alpha(), i < 3 ? 1.0f : 0.0f) << i;
    // The own seat fills the third slot, after the two players in the room's list. Only the
    // presence of the name is asked for, so the slot may add something to it.
    EXPECT_EQ(panel->player_slot[2]->m_NickName->text().find("Aster") != std::string::npos, true);
    s_.CloseAll();
    ASSERT_TRUE(s_.RunUntilClosed());
  }
}

// The template gives the panel the content pack's background picture, shown as the panel opens.
TEST_F(RaidDefeatTest, TheBackgroundPictureOfTheContentPackShowsWhileThePanelIsOpen) {
  const std::filesystem::path before = engine::Resources::root();
  engine::Resources::SetRoot(std::filesystem::path(QVR_SOURCE_DIR) / "content");
  // The panels built again, now that the content pack is at hand.
  RegisterRaidPanelTemplates();
  // Drops the prefab built before the content root changed; otherwise the panel could open without
  // the picture that the new registration gives it.
  PrefabManager::Instance()->ClearPrefabCached();
  EnterRoom(true, kRaid);
  UI_BattleDefeat_Raid* panel = OpenDefeat();
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->m_BGImageAsset, nullptr) << "the template sets the picture";
  WQYarrow_ImageLoader& loader = *panel->m_ImageLoader;
  ASSERT_NE(loader.GetTexture(), nullptr) << "it decodes and shows";
  EXPECT_EQ(loader.GetTexture()->width(), 64);
  EXPECT_EQ(loader.GetTexture()->height(), 36);
  s_.CloseAll();
  ASSERT_TRUE(s_.RunUntilClosed());
  engine::Resources::SetRoot(before);
}

// The chat as the slots hear it: every listener is told of each pushed line.
class ListenersChat : public ShellChatPort {
 public:
  std::map<int, MessageListener> listeners;
  // Handles start at 1 and are not reused after a removal, so an old handle cannot remove a
  // listener that was added later.
  int AddMessageCallback(MessageListener listener) override {
    listeners[++last_] = std::move(listener);
    return last_;
  }
  void RemoveMessageCallback(int handle) override { listeners.erase(handle); }
  void Push(const CS_Chatting& message) {
    // Goes through a copy, because a listener may add or remove callbacks while it is being told,
    // and erasing from the map in the middle of the loop could invalidate the iterator.
    const std::map<int, MessageListener> copy = listeners;
    for (const auto& [handle, listener] : copy) listener(message);
  }

 private:
  int last_ = 0;
};

TEST_F(RaidDefeatTest, APlayersBattleLineShowsInTheSlotBubbleAsTypedNotAsMarkup) {
  auto owned = std::make_unique<ListenersChat>();
  // The port takes over ownership, so the plain pointer is kept for pushing lines. It is good
  // until ShellChatPort::Reset at the end.
  ListenersChat* chat = owned.get();
  // Installed before the panel opens, so the slots register with this chat when they are set up.
  ShellChatPort::Install(std::move(owned));
  EnterRoom(false, kRaid);
  UI_BattleDefeat_Raid* panel = OpenDefeat();
  ASSERT_NE(panel, nullptr);
  UI_BattleDefeat_PlayerSlot* bram = nullptr;
  for (const auto& slot : panel->player_slot) {
    if (slot && slot->m_NickName->text() == "Bram") bram = slot.get();
  }
  ASSERT_NE(bram, nullptr);
  CS_Chatting line;
  line.message_type = eCHATTING_MESSAGE_TYPE::Battle;
  line.sender = "Bram";
  // Typed text that looks like colour and link markup. In the bubble it has to appear with all its
  // brackets.
  line.message_txt = "[ff0000]ready[-] [url=card@5]now[/url]";
  chat->Push(line);
  EXPECT_FLOAT_EQ(bram->m_BubbleBox->alpha(), 1.0f);
  UILabel& text = *bram->m_BubbleText;
  // Whatever way the label is told, it must print the typed characters, not colour or link them.
  const std::string printed =
      text.supportEncoding() ? YarrowText::StripSymbols(text.text()) : text.text();
  // Accepts either way of doing it. A label with markup on is measured by what is left after the
  // symbols are stripped, so the text must have been escaped; a label with markup off prints its
  // text as it stands.
  EXPECT_EQ(printed, line.message_txt);
  // The panel goes before the chat is reset, so a callback removed while the slots close still
  // reaches a living object.
  s_.CloseAll();
  ASSERT_TRUE(s_.RunUntilClosed());
  ShellChatPort::Reset();
}

TEST_F(RaidDefeatTest, OnlyTheWaitingNoticesCountDown) {
  LoadStringTable({{"POPUP_BattleDefeat_Raid_CountDown", "left {0}"}});
  // An instance boss, because an ordinary raid does not show the countdown at all.
  EnterRoom(true, kInstanceRaid);
  UI_BattleDefeat_Raid* panel = OpenDefeat();
  ASSERT_NE(panel, nullptr);
  Notice(Time(eRaidRewardTimerType::WaitingContinue, 9.7f));
  EXPECT_EQ(Text(*panel->m_CountDown), "left 9");
  // Both would put 30 on the line if they were let through, so the unchanged 9 shows that they are
  // ignored. The last notice then proves that the line still follows a waiting type, with NaN
  // shown as 0.
  Notice(Time(eRaidRewardTimerType::Select, 30.0f));
  Notice(Time(eRaidRewardTimerType::LeaderBonus, 30.0f));
  EXPECT_EQ(Text(*panel->m_CountDown), "left 9");
  Notice(Time(eRaidRewardTimerType::WaitingResult, std::nanf("")));
  EXPECT_EQ(Text(*panel->m_CountDown), "left 0");
}

TEST_F(RaidDefeatTest, AnInstanceBossLobbyAsksThenWaitsForTheLeadersDecision) {
  EnterRoom(false, kInstanceRaid);
  UI_BattleDefeat_Raid* panel = OpenDefeat();
  ASSERT_NE(panel, nullptr);
  h_.Key(engine::KeyCode::Escape);
  h_.Frames(2);
  EXPECT_EQ(s_.Current<POPUP_Message>(), nullptr) << "the back key waits for the fade";
  WaitForFade(*panel);
  h_.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(
      h_.RunUntil([&] { return s_.Current<POPUP_Message>() != nullptr; }, 30, "the confirmation"));
  h_.Frames(30);  // presses count once the box has begun
  // Confirms the question as its OK button would. For a player who is not the leader this does not
  // close the panel: it tells the raid server that he will not continue, and the leader's decision
  // is awaited.
  s_.Current<POPUP_Message>()->OnBtnClicked({1, "POPUP_OK", true});
  ASSERT_TRUE(Until(
      [&] { return Received("raid", "C2CS_BattleContinue") == 1 && !UICamera::LockInputNotify; },
      "the continue refusal and its answer"));
  const Json request = sandbox_->Record().Of("raid", "C2CS_BattleContinue")[0]["fields"];
  EXPECT_EQ(request["battle_mode"], "Raid");
  EXPECT_EQ(request["raid_key"], kRaidKey);
  EXPECT_EQ(request["is_continue"], false);
  EXPECT_NE(s_.Current<POPUP_BattleDefeat>(), nullptr) << "the panel waits for the decision";
  // Sent first as a retry and then as an end, on the same panel. Only the second may close it and
  // set the lobby as the next page.
  CS2C_RaidBattleResultSelectNotify retry;
  retry.select_retry = true;
  Notice(retry);
  EXPECT_NE(s_.Current<POPUP_BattleDefeat>(), nullptr) << "a retry decision keeps it";
  retry.select_retry = false;
  Notice(retry);
  ASSERT_TRUE(s_.RunUntilClosed());
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_RaidLobby");
  EXPECT_TRUE(finishes_.empty()) << "the battle page ends an instance boss itself";
}

TEST_F(RaidDefeatTest, AnOrdinaryRaidLeavesForTheLobbyOrTheMainPageThroughTheFinishCallback) {
  struct Case {
    const char* button;
    const char* marker;
  } cases[] = {{"Buttons/Btn_Lobby", "PAGE_RaidLobby"}, {"Buttons/Btn_MainLobby", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    finishes_.clear();
    EnterRoom(false);
    UI_BattleDefeat_Raid* panel = OpenDefeat();
    ASSERT_NE(panel, nullptr);
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    TapDefeat(c.button);
    ASSERT_TRUE(s_.RunUntilClosed());
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, c.marker);
    // One call with -1, so leaving neither skips the finish nor reports it twice.
    EXPECT_EQ(finishes_, (std::vector<int>{-1}));
  }
}

TEST_F(RaidDefeatTest, TheRoomButtonMakesADestroyedRoomAgainAndReportsAFullOne) {
  EnterRoom(false);
  UI_BattleDefeat_Raid* panel = OpenDefeat();
  ASSERT_NE(panel, nullptr);
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
  // The server's answers begin anew in this test, so the first entry finds the room destroyed and
  // leads to a create, which is refused for its cost. The second tap gets Full and must stop
  // there.
  TapDefeat("Buttons/Btn_Room");
  ASSERT_TRUE(Until(
      [&] { return Received("game", "C2G_RaidRoomCreate") == 1 && !UICamera::LockInputNotify; },
      "the enter and the create"));
  Settle();
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_RaidRoom");
  const Json enter = sandbox_->Record().Of("game", "C2G_RaidRoomEnter")[0]["fields"];
  EXPECT_EQ(enter["raid_idn"], kRaid);
  EXPECT_EQ(enter["raid_stage"], 2);
  EXPECT_EQ(enter["raid_key"], kRaidKey);
  EXPECT_EQ(enter["enter_type"], "Select_Private");
  const Json create = sandbox_->Record().Of("game", "C2G_RaidRoomCreate")[0]["fields"];
  EXPECT_EQ(create["room_type"], "Guild");
  EXPECT_EQ(create["room_title"], "Ember run");
  EXPECT_TRUE(Contains(s_.calls, "ui.Toast:RAID_ROOM_ERROR_OpenCostNotEnough"));
  TapDefeat("Buttons/Btn_Room");
  ASSERT_TRUE(Until(
      [&] { return Received("game", "C2G_RaidRoomEnter") == 2 && !UICamera::LockInputNotify; },
      "the second enter"));
  Settle();
  EXPECT_EQ(Toast(), "PAGE_RaidLobby_StateAlarm_Full");
  EXPECT_EQ(Received("game", "C2G_RaidRoomCreate"), 1u) << "a full room is not made again";
  EXPECT_NE(s_.Current<POPUP_BattleDefeat>(), nullptr) << "the panel stays open";
  EXPECT_TRUE(finishes_.empty());
}

TEST_F(RaidDefeatTest, TheContinueAsksWithTheNextCostOrDeclinesAtOnceWithoutOne) {
  std::vector<int> answers;
  // The page writes into this local vector through the static pointer, which is cleared at the end
  // of the test before the vector goes.
  ContinueBattlePage::answers = &answers;
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_ContinueBattle",
                                     [](engine::TemplateBuilder& b) {
                                       b.Root("PAGE_ContinueBattle")
                                           .Layer(template_parts::kUILayer)
                                           .Add<ContinueBattlePage>()
                                           .m_PageName = "PAGE_ContinueBattle";
                                     });
  // The page has to be loaded before the continue is used, since the answer is delivered to a page
  // that is a BattleContinueTarget.
  ASSERT_TRUE(s_.home.Load("PAGE_ContinueBattle"));
  // Static, so that the catalogue lives longer than the battle made with it.
  static ContentCatalogue content;
  BattleData& battle = BattleData::Instance();
  battle.mBattle =
      std::make_unique<Battle>(eBattleMode::Raid, content, CS_BattleConfig{}, CS_CardConfig{});
  // The price of the first continue and the only entry in the list, so there is exactly one
  // continue to offer while none has been used.
  CS_BattleContinueCostData first;
  first.continue_count = 1;
  first.reward_type = eREWARD_TYPE::BlueGem;
  first.reward_count = 30;
  battle.mBattle->mContinueCostList = {first};

  EnterRoom(true, kInstanceRaid);
  UI_BattleDefeat_Raid* panel = OpenDefeat();
  ASSERT_NE(panel, nullptr);
  // With a cost to show, the tap opens a box and gives no answer yet. The 1 reaches the page only
  // after the confirmation.
  TapDefeat("InstanceBoss/Buttons/Btn_Continue");
  ASSERT_TRUE(
      h_.RunUntil([&] { return s_.Current<POPUP_Message>() != nullptr; }, 30, "the cost box"));
  EXPECT_TRUE(answers.empty());
  h_.Frames(30);  // presses count once the box has begun
  s_.Current<POPUP_Message>()->OnBtnClicked({1, "POPUP_OK", true});
  ASSERT_TRUE(h_.RunUntil([&] { return !answers.empty(); }, 30, "the answer"));
  EXPECT_EQ(answers, (std::vector<int>{1}));
  // The one continue was used: nothing is left to offer.
  battle.mBattle->CurrentContinueCount = 1;
  battle.mBattle->mContinueCostList.clear();
  panel->OnResurrectionClick();
  EXPECT_EQ(answers, (std::vector<int>{1, 0}));
  ContinueBattlePage::answers = nullptr;
  // BattleData outlives the test and the fixture does not clear it, so the battle is removed here
  // to keep it out of the next test.
  battle.mBattle.reset();
}

}  // namespace
