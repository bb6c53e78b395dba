// The stage restart from the world dungeon result panel against the sandbox's game server: the
// start and count-reset requests go out on a real connection, the scenario answers them, and the
// network layer's handlers apply the answers before the panel goes on.
#include "screens/results/WorldDungeonStageRestart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "data/DungeonInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "sandbox/SandboxTestKit_test.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"
#include "screens/results/UI_BattleResult_WorldDungeon.h"

namespace {

using results_testing::Contains;

// The answers of the stage starts by stage, and the count reset of a heavenial stage.
constexpr const char* kScenario = R"({
  "worlds": [],
  "login": {"requests": {}},
  "game": {"requests": {
    "C2G_WorldDungeonStageStart": {
      "cases": [
        {"when": {"stage_idx": 1}, "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {
          "battle_mode": "$request.battle_mode", "result": "StageLimitCount", "dungeon_idn": 1, "stage_idx": 1, "difficulty": "Normal"}}]},
        {"when": {"stage_idx": 3}, "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {
          "battle_mode": "$request.battle_mode", "result": "SupportNotFound", "dungeon_idn": 1, "stage_idx": 3, "difficulty": "Normal"}}]},
        {"when": {"stage_idx": 4}, "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {
          "battle_mode": "$request.battle_mode", "result": "FriendNotFound", "dungeon_idn": 1, "stage_idx": 4, "difficulty": "Normal"}}]},
        {"when": {"stage_idx": 5}, "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {
          "battle_mode": "$request.battle_mode", "result": "ClientGotoDungeon", "dungeon_idn": 1, "stage_idx": 5, "difficulty": "Normal"}}]}
      ],
      "answer": [{"message": "G2C_WorldDungeonStageStartAck", "fields": {
        "battle_mode": "$request.battle_mode", "result": "Success", "dungeon_idn": "$request.dungeon_idn",
        "stage_idx": "$request.stage_idx", "difficulty": "$request.difficulty"}}]
    },
    "C2G_DungeonStagePlayCountReset": {
      "answer": [{"message": "G2C_DungeonStagePlayCountResetAck", "fields": {
        "battle_mode": "$request.battle_mode", "dungeon_idn": "$request.dungeon_idn", "stage_idx": "$request.stage_idx",
        "difficulty": "$request.difficulty", "daily_play_count": 0, "daily_reset_count": 1, "stage_start_time": "$server_time"}}]
    }
  }},
  "http": {"json": {}}
})";

// Connects the client's network singletons to a sandbox game server within one process. Nothing
// moves by itself: the tests have to pump both ends through Until or Pump for a request or an
// answer to travel.
class WorldDungeonStageRestartTest : public ::testing::Test {
 protected:
  // The network objects are singletons, so leftovers from an earlier test are dropped before SetUp
  // connects.
  WorldDungeonStageRestartTest() { ResetNetwork(); }
  // The destructor body runs before the members are destroyed, so the client side of the
  // connection is dropped while sandbox_ and starts_ still exist.
  ~WorldDungeonStageRestartTest() override {
    ResetNetwork();
    PlayerData::Instance().ClearFromLogout();
    PlayerDungeonData::Instance().ClearFromLogout();
    DungeonInfoManager::ClearInstance();
  }
  static void ResetNetwork() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // Each row costs 6 stamina, which makes the 2 stamina of the first case too little and the 40
    // of the later ones enough.
    LoadTable<DungeonInfoManager>(R"(<Row IDN="1" ID="Forest" Stage="1" Step="1" UseSP="6"/>)"
                                  R"(<Row IDN="1" ID="Forest" Stage="2" Step="1" UseSP="6"/>)"
                                  R"(<Row IDN="1" ID="Forest" Stage="5" Step="1" UseSP="6"/>)");
    // The sandbox has to be up before the client connects, because its game port is read from it
    // below.
    sandbox_.emplace(Scenario::Parse(kScenario, std::filesystem::temp_directory_path()),
                     sandboxtest::Options(sandboxtest::NetworkConfig(false), &log_));
    Network& network = Network::Instance();
    network.Load(sandboxtest::NetworkConfig(false), 0);
    bool verified = false;
    NetworkHandler::Instance().OnServerVerifiedHandler.Set(
        [&](KVL::ServerType) { verified = true; });
    // A true return only begins the connection; the test waits for the server's verify before it
    // sends anything.
    ASSERT_TRUE(
        network.ConnectToGameServer("127.0.0.1", sandbox_->Port(SandboxRole::Game), 730145));
    ASSERT_TRUE(Until([&] { return verified; }, "the game server's verify"));
    // The start request goes out on the connection. A Success answer cannot build a battle here
    // (no card tables and no deck), so the battle data reports BattleDataError for it.
    BattleData& battle = BattleData::Instance();
    battle.mPorts.SendWorldDungeonStageStart =
        [this, &network](const C2G_WorldDungeonStageStart& request) {
          // Logs the stage and the paying item's type, so a play bought with gems reads
          // "start:2:Gem" and an unpaid one "start:2:None". The table of cases matches on these
          // strings.
          s_.calls.push_back("start:" + std::to_string(request.stage_idx) + ":" +
                             std::string(KVL::EnumText::ToString(request.selected_req_item_type)));
          // The request arrives as const, so SendPacket is given a fresh copy.
          return network.SendPacket(C2G_WorldDungeonStageStart(request));
        };
    // Carries the server's answer into BattleData, from where the result reaches the restart's
    // OnDungeonStartCallback.
    starts_ = [](const G2C_WorldDungeonStageStartAck& ack) {
      BattleData::Instance().OnWorldDungeonStageStartAck(ack, {}, {}, -1);
    };
    NetworkHandler::Instance().Add_G2C_Handler<G2C_WorldDungeonStageStartAck>(starts_, false);
  }

  bool Until(const std::function<bool()>& done, const char* what) {
    // Every poll runs the server, then the client's network, then one frame, so an answer that has
    // arrived is applied before the panels update.
    return KVL::testing::PollUntil(
        [&] {
          sandbox_->Update();
          Network::Instance().UpdateNetwork();
          h_.Frames(1);
        },
        done, what);
  }
  // Some frames with the servers pumped.
  void Pump(int frames) {
    // Unlike Until this has no condition to meet. It gives unwanted requests or toasts time to
    // show up before a check that they are absent.
    for (int i = 0; i < frames; ++i) {
      sandbox_->Update();
      Network::Instance().UpdateNetwork();
      h_.Frames(1);
    }
  }
  // Gives an empty string both when no alarm exists and when its text was cleared.
  std::string Toast() const {
    Alarm* alarm = AlarmManager::Instance()->GetAlarm();
    return alarm != nullptr ? alarm->m_Text->text() : std::string();
  }

  // The order of these members matters: s_ is built from h_, and the sandbox is given a pointer to
  // log_, so log_ is declared first and destroyed after it.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  std::vector<std::string> log_;
  std::optional<Sandbox> sandbox_;
  NetworkHandler::delegateOnReceivedPacket<G2C_WorldDungeonStageStartAck> starts_;
};

CS_PriorityRequireItemData Cost(eREWARD_TYPE type, int value, int count) {
  CS_PriorityRequireItemData cost;
  cost.reward_type = type;
  cost.reward_value = value;
  cost.reward_count = count;
  return cost;
}

// Runs the real result popup once per case: it rebuilds the player, the limits and the previous
// battle, triggers the retry, answers the confirmation if there is one, then checks the request,
// toast, page marker and loop flag.
TEST_F(WorldDungeonStageRestartTest, EachRefusalAndEachStartResultEndsAsItShould) {
  using M = eBattleMode;
  struct Case {
    const char* name;
    M mode;
    // Also selects the scripted answer: stages 1, 3, 4 and 5 have fixed results, and any other
    // stage gets Success.
    int stage;
    int sp;
    eSUPPORTER_TYPE supporter;
    int playCount;       // -1: no stage record
    int dailyMax;        // of the stage's dungeon and difficulty
    bool playList;       // heavenial: an item buys a play beyond the limit
    bool resetList;      // heavenial: an item resets the count
    int answer;          // the confirmation's button, -1 for none
    const char* start;   // the start request, null for none
    const char* toast;   // the last toast, null: none
    const char* marker;  // the return marker after the popup closed, null: still open
    // The flag is set to true before each retry, so false shows that the restart cleared it. That
    // happens on missing stamina and once the heavenial limit is reached, even if an item then
    // pays for the play.
    bool loopAfter;
  };
  // In the bought play, 2 plays against a limit of 2 ask for the first extra item, 10 gems; Yes
  // leads to "start:2:Gem". That case also has a reset item, which shows that the play item comes
  // first. With the reset item alone, 20 gems pay for the reset and the start goes out as
  // "start:2:None". A limit of -1 lets 9 plays through.
  const Case cases[] = {
      {"not enough stamina", M::WorldDungeon, 2, 2, eSUPPORTER_TYPE::None, -1, 0, false, false, -1,
       nullptr, nullptr, nullptr, false},
      {"a supporter picks the stage on its page", M::WorldDungeon, 2, 0, eSUPPORTER_TYPE::Mercenary,
       -1, 0, false, false, -1, nullptr, nullptr, "PAGE_Support", true},
      {"the world limit", M::WorldDungeon, 2, 40, eSUPPORTER_TYPE::None, 3, 3, false, false, -1,
       nullptr, "POPUP_BattleResult_NotEnoughPlayCount", nullptr, true},
      {"no limit; the answer builds no battle here", M::WorldDungeon, 2, 40, eSUPPORTER_TYPE::None,
       9, -1, false, false, -1, "start:2:None", "Battle_Error_BattleData", nullptr, true},
      {"the server's count limit", M::WorldDungeon, 1, 40, eSUPPORTER_TYPE::None, -1, 0, false,
       false, -1, "start:1:None", "POPUP_BattleResult_NotEnoughPlayCount", nullptr, true},
      {"a supporter gone", M::WorldDungeon, 3, 40, eSUPPORTER_TYPE::None, -1, 0, false, false, -1,
       "start:3:None", "PAGE_Support_SupportNotFound", nullptr, true},
      {"a friend gone", M::WorldDungeon, 4, 40, eSUPPORTER_TYPE::None, -1, 0, false, false, -1,
       "start:4:None", "PAGE_Support_FriendNotFound", nullptr, true},
      {"another result by its name", M::WorldDungeon, 5, 40, eSUPPORTER_TYPE::None, -1, 0, false,
       false, -1, "start:5:None", "ClientGotoDungeon", nullptr, true},
      {"heavenial: an item buys the play", M::HeavenialDungeon, 2, 40, eSUPPORTER_TYPE::None, 2, 2,
       true, true, 1, "start:2:Gem", "Battle_Error_BattleData", nullptr, false},
      {"heavenial: the item is refused", M::HeavenialDungeon, 2, 40, eSUPPORTER_TYPE::None, 2, 2,
       true, false, 0, nullptr, nullptr, nullptr, false},
      {"heavenial: the count is reset", M::HeavenialDungeon, 2, 40, eSUPPORTER_TYPE::None, 2, 2,
       false, true, 1, "start:2:None", "Battle_Error_BattleData", nullptr, false},
      {"heavenial: nothing pays", M::HeavenialDungeon, 2, 40, eSUPPORTER_TYPE::None, 2, 2, false,
       false, -1, nullptr, "PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Calls left from an earlier case could satisfy the wait for this case's start request.
    s_.calls.clear();
    // Clears the text as well, since two neighbouring cases may expect the same toast.
    if (Alarm* alarm = AlarmManager::Instance()->GetAlarm()) alarm->m_Text->set_text("");
    G2C_AccountLoginAck login;
    login.level = 12;
    login.point_data.sp = c.sp;
    login.point_data.sp_max = 60;
    // 50 gems cover either price, 10 for a play or 20 for a reset, and the login restores them for
    // every case.
    login.point_data.gem = 50;
    login.game_config.account_level_max = 30;
    PlayerData::Instance().SetupFromLogin(login);
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    CS_WorldDungeonConfig world;
    world.each_dungeon_configs.emplace();
    CS_EachDungeonConfig each;
    each.dungeon_idn = 1;
    // The same number feeds the world and the heavenial limit; the battle mode decides which of
    // them the restart reads.
    each.dungeon_normal_dailymax = c.dailyMax;
    world.each_dungeon_configs->push_back(each);
    CS_HeavenialDungeonConfig heavenial;
    heavenial.each_dungeon_config_list.emplace();
    CS_HeavenialEachDungeonConfig heavenialEach;
    heavenialEach.dungeon_idn = 1;
    heavenialEach.difficulty = eDUNGEON_DIFFICULTY::Normal;
    heavenialEach.daily_free_max = c.dailyMax;
    // The item lists below are filled in every case. What switches an offer on is this link: 7 and
    // 8 match the lists' idn values, while 0 matches neither.
    heavenialEach.reward_for_play_idn = c.playList ? 7 : 0;
    heavenialEach.reward_for_reset_idn = c.resetList ? 8 : 0;
    heavenial.each_dungeon_config_list->push_back(heavenialEach);
    heavenial.require_play_item_list.emplace();
    heavenial.require_play_item_list->push_back({});
    heavenial.require_play_item_list->back().idn = 7;
    heavenial.require_play_item_list->back().req_list = {Cost(eREWARD_TYPE::Gem, 0, 10)};
    heavenial.require_reset_item_list.emplace();
    heavenial.require_reset_item_list->push_back({});
    heavenial.require_reset_item_list->back().idn = 8;
    heavenial.require_reset_item_list->back().req_list = {Cost(eREWARD_TYPE::Gem, 0, 20)};
    dungeons.UpdateDungeonConfig(world, heavenial);
    std::vector<CS_WorldDungeonStageData> stages;
    // With -1 the stage list stays empty, so the restart finds no record and skips the daily
    // limit.
    if (c.playCount >= 0) {
      CS_WorldDungeonStageData stage;
      stage.stage_idx = static_cast<std::uint8_t>(c.stage);
      stage.difficulty = eDUNGEON_DIFFICULTY::Normal;
      stage.daily_play_count = c.playCount;
      stages.push_back(stage);
    }
    dungeons.UpdateWorldDungeonStage(1, stages);
    BattleData& battle = BattleData::Instance();
    battle.LAST_DUNGEON_SUPPORT_TYPE = c.supporter;
    // A value the restart never writes, so a later comparison tells whether the marker was
    // touched.
    battle.LAST_PAGE_ENTER_BATTLE = "unset";
    battle.mLoopBattle = true;
    battle.SetPrevStageInfo({1, c.stage, eDUNGEON_DIFFICULTY::Normal, 0, true});
    BattleData::PrevBattleInfo prev;
    // The mode is given both here and in the popup's record below, so the two agree for a
    // heavenial case.
    prev.m_BattleMode = c.mode;
    prev.m_AccountLevel = 12;
    battle.SetPrevBattleInfo(prev);

    auto record = std::make_unique<Popup_WorldDungeonResultProperty>(c.mode);
    record->m_DungeonIDN = 1;
    record->m_StageIDX = static_cast<std::uint8_t>(c.stage);
    record->m_DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
    POPUP_BattleResult::OpenPopup(std::move(record));
    ASSERT_TRUE(s_.RunUntilPopup());
    auto* panel =
        dynamic_cast<UI_BattleResult_WorldDungeon*>(s_.Current<POPUP_BattleResult>()->CurrentUI());
    ASSERT_NE(panel, nullptr);
    // The retry is triggered only after the result presentation has ended, within a bound of 900
    // frames.
    ASSERT_TRUE(h_.RunUntil([&] { return panel->PresentationEnded(); }, 900, "the presentation"));
    // The loop countdown's retry: the loop flag as the restart leaves it.
    panel->RetryDungeon();
    if (c.answer >= 0) {
      // A case that expects a confirmation fails here if no message opens, before any answer is
      // given.
      ASSERT_TRUE(h_.RunUntil([&] { return s_.home.shell.Message() != nullptr; }, 30,
                              "the cost is confirmed first"));
      h_.Frames(10);
      // Button 1 is the Yes that ConfirmCost goes on with; 0 makes it return without a toast or a
      // request.
      s_.home.shell.Answer(2, c.answer);
    }
    Pump(20);
    if (c.start != nullptr) {
      // The request is logged when it is sent, so the answer needs the further frames below to
      // come back and raise its toast.
      ASSERT_TRUE(Until([&] { return Contains(s_.calls, c.start); }, c.start));
      Pump(20);
    } else {
      // A result of 0 from rfind with position 0 means that the call begins with "start:", so this
      // rejects a start of whatever stage or item.
      for (const std::string& call : s_.calls) EXPECT_NE(call.rfind("start:", 0), 0u) << call;
    }
    // The purchase popup belongs to the 2 stamina case alone. The supporter case has 0 stamina but
    // skips that check, so it must not open it.
    EXPECT_EQ(Contains(s_.calls, "ui.PurchaseSP"),
              c.sp < 6 && c.supporter == eSUPPORTER_TYPE::None);
    if (c.toast != nullptr) {
      EXPECT_EQ(Toast(), c.toast);
    }
    if (c.marker != nullptr) {
      // The marker is written just before the close handler runs, so it is read once the popup is
      // gone.
      ASSERT_TRUE(Until([&] { return s_.CurrentPopup() == nullptr; }, "the popup closed"));
      EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, c.marker);
    } else {
      // A refusal, or a start that ended in an error, must leave the marker alone as well as the
      // popup open.
      EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, "unset");
    }
    EXPECT_EQ(battle.mLoopBattle, c.loopAfter);
    // The supporter route sends no start request; what it leaves behind is this selection for the
    // supporter page.
    if (c.supporter != eSUPPORTER_TYPE::None) {
      EXPECT_EQ(dungeons.LAST_SELECTED_DUNGEON_IDN, 1);
      EXPECT_EQ(dungeons.LAST_SELECTED_STAGE_IDX, c.stage);
      EXPECT_EQ(dungeons.LAST_SELECTED_DIFFICULTY, eDUNGEON_DIFFICULTY::Normal);
    }
    // Closes what the case left open, up to four popups in turn, with frames between them for each
    // close to take effect, so the next case does not begin under an old popup.
    for (int i = 0; i < 4 && s_.CurrentPopup() != nullptr; ++i) {
      s_.CurrentPopup()->Close();
      Pump(20);
    }
  }
}

// A built battle: the popup closes towards the retry marker.
TEST_F(WorldDungeonStageRestartTest, ASuccessfulStartClosesTowardsTheRetry) {
  engine::GameObject& object = engine::GameObject::Create("Panel");
  UIBattleResultPanel& panel = object.AddComponent<UIBattleResultPanel>();
  int closes = 0;
  // Stands in for the popup's close handler and counts its calls, so a missing or a doubled close
  // would both fail the test.
  panel.m_OnCloseHandle = [&] { ++closes; };
  WorldDungeonStageRestart restart(panel, true);
  // The callback is called directly, because the sandbox's Success answer turns into
  // BattleDataError without a deck and never reaches this branch.
  restart.OnDungeonStartCallback(eWorldDungeonStageStartAckResult::Success);
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_WorldDungeonMap_Retry");
  EXPECT_EQ(closes, 1);
}

}  // namespace
