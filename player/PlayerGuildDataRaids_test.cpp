/*
 * Exercises the guild raid side of PlayerGuildData in three groups. Plain tests feed
 * configurations, boss states, buffs and entry counts into the singleton and read them back, with
 * the kit's fixed time deciding what has expired. The crack-boss entry tests catch the outgoing
 * request, hand back an answer by hand, then pump a loopback raid server and the client's network
 * in one thread until an expected event shows up. The last test runs the guild boss 2 start
 * through a table of cases without polling. UI calls and requests go into one event list, so their
 * order is checked too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <variant>
#include <vector>

#include "data/CardInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/core/Log.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/BattleTables_test.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

using KVL::DateTime;

CS_GuildBoss2BossStateData State(int32_t raid, int32_t hp) {
  CS_GuildBoss2BossStateData state;
  state.raid_idn = raid;
  state.boss_hp = hp;
  return state;
}

CS_GuildBossBuffAppliedData Applied(int32_t index, DateTime start) {
  CS_GuildBossBuffAppliedData applied;
  applied.index = index;
  applied.buff_start_time = start;
  return applied;
}

// The kit is declared before the reference, so it is constructed before the singleton is first
// fetched here. Keep that order when adding members.
class PlayerGuildDataRaidTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerGuildData& guild = PlayerGuildData::Instance();
};

// States are held for one season at a time and keyed by raid within it. Here raid 1 is sent twice
// and raid 2 once, which leaves two entries.
TEST_F(PlayerGuildDataRaidTest, AskingForAnotherGuildBoss2SeasonDropsTheHeldStates) {
  guild.UpdateGuildBoss2BossState(3, State(1, 500), std::vector<int32_t>{7});
  guild.UpdateGuildBoss2BossState(3, State(1, 400), std::vector<int32_t>{7, 8});
  guild.UpdateGuildBoss2BossState(3, State(2, 900), std::vector<int32_t>{7, 8});
  ASSERT_NE(guild.GetGuildBoss2State(3, 1), nullptr);
  EXPECT_EQ(guild.GetGuildBoss2State(3, 1)->boss_hp, 400);  // replaced, not doubled
  EXPECT_EQ(guild.GuildBoss2StateDataList()->size(), 2u);
  EXPECT_TRUE(guild.IsGuildBossKill(8));
  EXPECT_FALSE(guild.IsGuildBossKill(9));

  // This lookup has a side effect: naming a season other than the held one clears the list even
  // though nothing is found. The checks below depend on it having run first.
  EXPECT_EQ(guild.GetGuildBoss2State(4, 1), nullptr);
  EXPECT_EQ(guild.GetGuildBoss2State(3, 1), nullptr);  // the old season's states are gone
  EXPECT_FALSE(guild.GuildBoss2StateDataList());

  // Season 5 arrives without a kill list, and the kills recorded for season 3 do not carry over,
  // so boss 7 no longer counts as killed.
  guild.UpdateGuildBoss2BossState(5, State(1, 100), std::nullopt);  // a new season empties the list
  EXPECT_EQ(guild.GuildBoss2StateDataList()->size(), 1u);
  EXPECT_FALSE(guild.IsGuildBossKill(7));
}

TEST_F(PlayerGuildDataRaidTest, AppliedBuffsRunUntilTheirRetentionEnds) {
  const DateTime now = PlayerTestKit::kNow;
  guild.UpdateBossBuffAppliedData(std::vector<CS_GuildBossBuffAppliedData>{});
  EXPECT_FALSE(guild.GetGuildBossBuffAppliedList(now));  // none, not an empty list
  // The retention length comes from the buff info and not from the applied entries, so the info
  // has to be stored before the running list is asked for.
  CS_GuildBossBuffInfo info;
  info.buff_retention_days = 2;
  guild.UpdateGuildBossBuff(info);
  // With a retention of 2 days, index 0 started 2 days ago and ends exactly now, index 1 has a day
  // left, and index 2 ended a day ago. The end is exclusive, so one entry remains.
  guild.UpdateBossBuffAppliedData(std::vector<CS_GuildBossBuffAppliedData>{
      Applied(0, now.AddDays(-2)), Applied(1, now.AddDays(-1)), Applied(2, now.AddDays(-3))});
  const auto running = guild.GetGuildBossBuffAppliedList(now);
  ASSERT_TRUE(running);
  ASSERT_EQ(running->size(), 1u);  // the one ending exactly now has ended
  EXPECT_EQ((*running)[0].index, 1);
  guild.UpdateGuildBossBuffAppliedAutoRenew(1, true);
  EXPECT_TRUE(guild.GetGuildBossBuffAppliedData(1)->is_auto_renew);
  // A null entry is accepted and yields the smallest date, which reads as long since ended.
  EXPECT_EQ(guild.GetGuildBossBuffEndTime(nullptr), DateTime::MinValue());
}

// The configuration lives in two places, PlayerGuildData and PlayerRaidData, and both must gain
// and lose it together. An absent configuration alone means "no change"; it takes the ConfigReset
// flag to turn it into a removal.
TEST_F(PlayerGuildDataRaidTest, TheCrackBossConfigurationIsRemovedOnlyOnAReset) {
  CS_GuildCrackBossConfig config;
  config.raid_config_list = std::vector<CS_GuildCrackBossRaidConfig>(1);
  (*config.raid_config_list)[0].raid_idn = 40;
  CS_GuildCrackBossRaidInfo info;
  info.raid_idn = 40;
  guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::None, config,
                                 std::vector<CS_GuildCrackBossRaidInfo>{info});
  EXPECT_NE(guild.FindCrackBossConfig(40), nullptr);
  EXPECT_NE(PlayerRaidData::Instance().FindConfig<CS_GuildCrackBossConfig>(
                eRAID_CONTENT_TYPE::GuildCrackBoss),
            nullptr);
  EXPECT_EQ(guild.GetCrackBossRaidIDNs(), std::vector<int32_t>{40});

  CS_GuildCrackBossRaidState state;
  state.current_phase = 3;
  // The state is merged into the info already held for raid 40, so the new phase is read back
  // through FindCrackBossInfo.
  guild.UpdateGuildCrackBossState(40, state);
  EXPECT_EQ(guild.FindCrackBossInfo(40)->current_phase, 3);

  // Another flag with nothing attached must leave the held configuration alone; the reset that
  // follows differs from this call only in its flag.
  guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::IsSeasonCurrent, std::nullopt,
                                 std::nullopt);
  EXPECT_NE(guild.FindCrackBossConfig(40), nullptr);
  guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset, std::nullopt,
                                 std::nullopt);
  EXPECT_EQ(guild.FindCrackBossConfig(40), nullptr);
  EXPECT_EQ(PlayerRaidData::Instance().FindBaseConfig(eRAID_CONTENT_TYPE::GuildCrackBoss), nullptr);
  EXPECT_NE(guild.FindCrackBossInfo(40), nullptr);  // the infos stay without a new list
}

TEST_F(PlayerGuildDataRaidTest, CrackBossEntriesAreFreeThenCostTheNextPaidEntry) {
  // The entry of each paid play names its item: play 1 item 10, play 2 item 11, later item 12.
  std::vector<CS_PriorityRequireItemData> costs;
  // A count of 9 is set for each item against a cost of 1, so the item picked depends on the play
  // number and not on running short. The last entry's max_play_count of 0 acts as open-ended and
  // serves the plays beyond the second.
  for (auto [item, max_play] : {std::pair{10, 1}, std::pair{11, 2}, std::pair{12, 0}}) {
    PlayerGameItemData::Instance().UpdateItem(item, 9);
    CS_PriorityRequireItemData cost;
    cost.reward_type = eREWARD_TYPE::GameItem;
    cost.reward_value = item;
    cost.reward_count = 1;
    cost.max_play_count = static_cast<uint8_t>(max_play);
    costs.push_back(cost);
  }
  // While free entries are left, paid_count is simply today's entries; once they are used up it is
  // the entries minus the free ones. With 2 free and 3 entered, 1 paid play is done, so the next
  // is paid play 2 and costs item 11. With 0 free and 2 entered, the next is paid play 3, past
  // both limited entries, and costs item 12.
  const struct {
    int32_t free;
    int32_t entered_today;
    bool free_left;
    int32_t paid_count;
    std::optional<int32_t> item;
  } cases[] = {{2, 0, true, 0, std::nullopt}, {2, 1, true, 1, std::nullopt}, {2, 2, false, 0, 10},
               {2, 3, false, 1, 11},          {0, 0, false, 0, 10},          {0, 2, false, 2, 12}};
  for (const auto& c : cases) {
    CS_GuildCrackBossConfig config;
    CS_GuildCrackBossRaidConfig raid;
    raid.raid_idn = 40;
    raid.daily_free_enter_count = c.free;
    raid.daily_count_check_type = eDailyCountCheckType::DuelFreeChallenge;
    raid.require_items = costs;
    config.raid_config_list = std::vector<CS_GuildCrackBossRaidConfig>{raid};
    // ConfigReset together with a configuration replaces the one from the previous case, so each
    // round sees its own free count.
    guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag::ConfigReset, config, std::nullopt);
    // The count is tied to the raid through the check type, which must equal the raid's
    // daily_count_check_type, and it is stamped with the kit's current time so that it belongs to
    // today.
    CS_DailyCountCheckData today;
    today.check_type = eDailyCountCheckType::DuelFreeChallenge;
    today.check_time = PlayerTestKit::kNow;
    today.count = c.entered_today;
    PlayerData::Instance().UpdateDailyCountCheckData(today);

    // The outputs start at -1, a value no case expects, so an output left unwritten would show.
    int32_t max = -1, count = -1;
    std::optional<CS_RewardData> item;
    EXPECT_EQ(guild.CheckCrackBossEnter(40, max, count, item), c.free_left)
        << c.free << " " << c.entered_today;
    EXPECT_EQ(max, c.free);
    EXPECT_EQ(count, c.paid_count) << c.free << " " << c.entered_today;
    // An assertion, because the comparison below dereferences the expected item and relies on both
    // sides having one.
    ASSERT_EQ(item.has_value(), c.item.has_value()) << c.free << " " << c.entered_today;
    if (item) {
      EXPECT_EQ(item->reward_value, *c.item) << c.free << " " << c.entered_today;
    }
  }
  // Raid 41 is not in the configuration: entry is refused and both outputs are set to 0, not left
  // at their starting values.
  int32_t max = -1, count = -1;
  std::optional<CS_RewardData> item;
  EXPECT_FALSE(guild.CheckCrackBossEnter(41, max, count, item));
  EXPECT_EQ(max, 0);
  EXPECT_EQ(count, 0);
}

TEST_F(PlayerGuildDataRaidTest, TheNextCrackBossBeginKeepsItsTimeForTheSmallestDate) {
  guild.UpdateRaidCrackBossNextBegin(PlayerTestKit::kNow.AddHours(1));
  // The smallest date stands for "no time given" and must not overwrite the hour-ahead time stored
  // just before.
  guild.UpdateRaidCrackBossNextBegin(DateTime::MinValue());
  EXPECT_EQ(guild.RaidCrackBossNextBeginTime(), PlayerTestKit::kNow.AddHours(1));
  EXPECT_FALSE(guild.IsNeedUpdateRaidCrackBossNextBegin());  // no guild
  // An update is due when a guild is set and the stored begin has passed. The guild alone is not
  // enough yet; the begin lies 3600 seconds ahead, so advancing 3601 goes one second past it.
  guild.SetCheckedGuildIdx(12);
  EXPECT_FALSE(guild.IsNeedUpdateRaidCrackBossNextBegin());
  kit.Advance(3601);
  EXPECT_TRUE(guild.IsNeedUpdateRaidCrackBossNextBegin());
}

TEST_F(PlayerGuildDataRaidTest, GuildBossValuesAreReplacedPerRaidAndClearedWithTheGuild) {
  CS_GuildBossConfig config;
  CS_GuildBossRaidConfig raid;
  raid.raid_idn = 3;
  raid.guild_raid_rune = 12;
  config.raid_config_list = std::vector<CS_GuildBossRaidConfig>{raid};
  guild.UpdateGuildBossRaidConfig(config);
  EXPECT_EQ(guild.GetGuildBossRaidRune(3), 12);
  // A raid missing from the configuration gives a rune count of 0.
  EXPECT_EQ(guild.GetGuildBossRaidRune(4), 0);
  EXPECT_NE(
      PlayerRaidData::Instance().FindConfig<CS_GuildBossConfig>(eRAID_CONTENT_TYPE::GuildBoss),
      nullptr);

  CS_GuildBossRaidValue value;
  value.raid_idn = 3;
  value.played_guild_raid_rune = 1;
  guild.UpdateGuildBossRaidValue(value);
  // Same raid_idn, new value: the entry is overwritten in place, so the list still holds one
  // element.
  value.played_guild_raid_rune = 2;
  guild.UpdateGuildBossRaidValue(value);
  ASSERT_EQ(guild.BossRaidValueList().size(), 1u);
  EXPECT_EQ(guild.BossRaidValueList()[0].played_guild_raid_rune, 2);

  guild.UpdateGuildBoss2BossState(2, State(1, 10), std::vector<int32_t>{1});
  // Clearing drops what belongs to the guild's progress, meaning raid values, kills and boss 2
  // states, while the raid configuration survives.
  guild.ClearGuildData();
  EXPECT_TRUE(guild.BossRaidValueList().empty());
  EXPECT_FALSE(guild.IsGuildBossKill(1));
  EXPECT_FALSE(guild.GuildBoss2StateDataList());
  EXPECT_EQ(guild.GetGuildBossRaidRune(3), 12);  // the configuration stays
}

// ---- the crack-boss entry, over loopback against the sandbox's raid server

struct RecordingUi : PlayerUiPort {
  std::vector<std::string>* events;
  explicit RecordingUi(std::vector<std::string>* e) : events(e) {}
  void ShowToast(const std::string& text) override { events->push_back("toast " + text); }
  void LoadPage(std::string_view page, const ValueArray&) override {
    events->push_back("page " + std::string(page));
  }
};

// The progress popup opens at once and closes when told, after its delay or at once.
struct RecordingContentUi : PlayerContentUiPort {
  std::vector<std::string>* events;
  std::function<void(int)> closed;
  explicit RecordingContentUi(std::vector<std::string>* e) : events(e) {}
  bool OpenProgressPopup(std::function<void()> created,
                         std::function<void(int)> on_closed) override {
    // The close callback is stored and the popup recorded before created() runs, because created()
    // carries the entry on: the request it leads to is logged after "popup", and a failure may
    // close the popup from inside it.
    closed = std::move(on_closed);
    events->push_back("popup");
    created();
    return true;
  }
  void CloseProgressPopup(int button, float delay) override {
    // The delay is only written down, not waited for, so "close 0 after 1" appears without a
    // second passing.
    events->push_back(KVL::Format("close {0} after {1}", button, delay));
    // The callback is moved into a local first, so the function being run is not the member, and
    // it may open another popup that stores a new one.
    if (auto call = std::move(closed)) call(button);
  }
  void DisableUEventProgressNotification() override { events->push_back("notices off"); }
  void RevertUEventProgressNotifySetByCurrentPage() override { events->push_back("notices back"); }
};

// Sets up everything a crack-boss entry touches: ports, card and raid tables, a deck, a login and
// a request hook. A test calls Start, then StartGuildCrackBoss, then Answer, and finally Until to
// let the connection proceed.
class PlayerGuildCrackBossEntryTest : public ::testing::Test {
 protected:
  PlayerGuildCrackBossEntryTest() {
    // The start-up ports first: the recording ones replace what they install.
    PlayerPorts::Install();
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
    PlayerUiPort::Install(std::make_unique<RecordingUi>(&events));
    auto content = std::make_unique<RecordingContentUi>(&events);
    PlayerContentUiPort::Install(std::move(content));
    // Raid 40's phase 1 stage holds the Golem; deck 2 holds card 101.
    CardInfoManager::ClearInstance();
    // The raid row names its monster by the card's ID, "Golem", so the card table has to provide
    // that ID. This is how raid 40 leads to card 31, the same card the server's synchronised phase
    // lists as its boss.
    CardInfoManager::Instance().ImmediateLoad(
        TableXml("TBL_Card", R"(<Row IDN="31" ID="Golem" Grade="4"/>)"));
    RaidInfoManager::ClearInstance();
    RaidInfoManager::Instance().UseXMLReader = true;
    RaidInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Raid",
        R"(<Row IDN="40" ID="Crack" ContentType="GuildCrackBoss" StageGroup="1" Stage="1" Step="1" MobID_1="Golem"/>)"));
    // Cards passing through this hook get a maximum HP of 900. The synchronised boss HP is 700, so
    // a battle that ignored the server's value would be noticed.
    DeckBuilder::g_CalcCardAbility = [](CS_CardBaseData& card) {
      card.max_hp = 900;
      card.active_time = 10;
      return true;
    };
    CS_CardDeckData deck;
    deck.deck_idx = 2;
    deck.card_idn_1 = 101;
    PlayerCardData::Instance().UpdateCardList({deck}, {BattleTables::Card(101)}, {}, {});
    tables.emplace(std::initializer_list<int32_t>{101, 31});
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.nick_name = "Aster";
    // This id has to travel from the login into the raid server's enter request, where the
    // granted-entry test looks for it.
    login.gameserver_guid = 555;
    PlayerData::Instance().SetupFromLogin(login);
    PlayerRaidData::Instance().SetupFromLogin(login);
    // Stands in for the game server: the request is logged and its reply handler kept for Answer
    // to call. Returning true tells the caller that the request went out.
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      events.push_back(std::string(request.name));
      answer = request.answer;
      return true;
    };
  }
  // Tear-down runs from the network inwards. Connections close first and the sandbox gets a few
  // updates to take notice; then the hook, which captures this fixture, and the ports, which point
  // at its event list, are removed while both still exist.
  ~PlayerGuildCrackBossEntryTest() override {
    NetworkContent::Instance().DisconnectAll(0, "");
    // One test destroys the sandbox itself, so it may already be null here.
    if (sandbox) {
      for (int i = 0; i < 20; ++i) sandbox->Update();
    }
    PlayerNetwork::Capture = nullptr;
    tables.reset();
    PlayerPorts::Reset();
    PlayerNetworkPort::Reset();
    PlayerUiPort::Reset();
    PlayerContentUiPort::Reset();
    CardInfoManager::ClearInstance();
    RaidInfoManager::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }
  // The answer carries the boss's synchronised phase unless `synced` is false.
  void Start(bool finished, bool synced = true) {
    const std::string sync =
        synced ? R"(, "battle_info_data": {"random_seed": 8}, "battle_data": {"phase": 1,
        "card_list": [{"idx": 0, "card_idn": 31, "hp": 700, "hp_max": 900, "flags": "IsBoss"}]})"
               : "";
    // The raid server is scripted with two answers, one for the reconnect that opens the session
    // and one for the battle entry. The raid key is echoed from the request, so the client gets
    // back the key it was granted.
    const std::string scenario = std::string(R"({"raid": {"requests": {
        "C2CS_ContentReconnect": {"answer": [{"message": "CS2C_ContentReconnectAck", "fields": {"socket_userindex": 3}}]},
        "C2CS_RaidGuildCrackBossBattleEnter": {"answer": [{"message": "CS2C_RaidGuildCrackBossBattleEnterAck",
            "fields": {"raid_key": "$request.raid_key", "raid_idn": 40, "is_finished": )") +
                                 (finished ? "true" : "false") + sync + "}}]}}}}";
    sandbox =
        std::make_unique<Sandbox>(Scenario::Parse(scenario, "."),
                                  sandboxtest::Options(sandboxtest::NetworkConfig(false), &log));
    NetworkContent::Instance().Load(sandboxtest::NetworkConfig(false), 0);
  }
  G2C_GuildCrackBossEnterInfoGetAck Granted() const {
    G2C_GuildCrackBossEnterInfoGetAck ack;
    ack.raid_idn = 40;
    // A default-constructed supporter is enough to show that it joins the deck: it appears there
    // as card 0 after card 101.
    ack.support_card.emplace();
    auto& connection = ack.connection_info.emplace();
    connection.raid_key = 8080;
    connection.host_name = "127.0.0.1";
    // The cast keeps the low 16 bits, so a port such as 40000 is carried as -25536.
    connection.port = static_cast<int16_t>(sandbox->Port(SandboxRole::Raid));
    return ack;
  }
  // The handler takes an untyped pointer, so the answer must be the type that belongs to the
  // captured request. It is taken out of `answer` before the call, which lets a handler send
  // another request and have its reply captured without being wiped afterwards.
  void Answer(const G2C_GuildCrackBossEnterInfoGetAck& ack) {
    auto reply = std::move(answer);
    answer = nullptr;
    reply(&ack);
  }
  // Server and client share this thread, so each poll advances both; neither would make progress
  // by itself. Gives up after five seconds and then returns false.
  bool Until(const std::function<bool()>& done) {
    return KVL::testing::PollQuietlyUntil(
        [this] {
          if (sandbox) sandbox->Update();
          NetworkContent::Instance().UpdateNetwork();
        },
        done, std::chrono::seconds(5));
  }
  // Matches the whole recorded text, so button and delay are part of what a caller looks for.
  bool Saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }

  PlayerTestKit kit;
  std::vector<std::string> events;
  std::function<void(const void*)> answer;
  // Optional so that the tables can be built late in the constructor, after the card and raid
  // data, and dropped in the destructor before the ports are reset.
  std::optional<BattleTables> tables;
  // The sandbox is given a pointer to this log. Members are destroyed in reverse order, so the log
  // has to stay declared before the sandbox.
  std::vector<std::string> log;
  std::unique_ptr<Sandbox> sandbox;
  engine::Log::Listener quiet =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
  PlayerGuildData& guild = PlayerGuildData::Instance();
};

TEST_F(PlayerGuildCrackBossEntryTest, AGrantedEntryBuildsTheBattleOverTheRaidConnection) {
  Start(false);
  guild.StartGuildCrackBoss(40, 2, eREWARD_TYPE::Gem, std::nullopt);
  ASSERT_TRUE(answer);
  Answer(Granted());
  ASSERT_TRUE(Until([&] { return Saw("page PAGE_Battle"); }));
  // The full list fixes the order: the popup opens before the request is sent, notices go off
  // after the answer, and the popup is told to close with button 0 before the battle page loads.
  EXPECT_EQ(events,
            (std::vector<std::string>{"popup", "C2G_GuildCrackBossEnterInfoGet", "notices off",
                                      "close 0 after 1", "page PAGE_Battle"}));
  // The battle of raid key 8080 over deck 2, its boss at the synchronised HP; its start packet
  // kept.
  const BattleData& battle = BattleData::Instance();
  ASSERT_TRUE(battle.mBattle);
  EXPECT_EQ(battle.mBattle->mBattleMode, eBattleMode::RaidGuildCrackBoss);
  EXPECT_EQ(battle.mBattle->mBattleKey, 8080);
  EXPECT_EQ(battle.mBattle->DungeonIDN, 40);
  EXPECT_EQ(BattleTables::Deck(), (std::vector<int32_t>{101, 0}));  // and the granted supporter
  ASSERT_EQ(BattleTables::Deck(false), (std::vector<int32_t>{31}));
  EXPECT_EQ(battle.mBattle->mPlayerCardDeck_2->mCardList[0]->HP(), 700);
  ASSERT_TRUE(battle.mRaidBattleEnterPacket);
  // get_if returns null when the variant holds another packet type, so this checks the kind of
  // packet kept as well as giving access to it.
  const auto* kept = std::get_if<C2G_GuildCrackBossPrepare>(&*battle.mRaidBattleEnterPacket);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->raid_idn, 40);
  EXPECT_EQ(kept->selected_deck_idx, 2);
  const auto entered = sandbox->Record().Of("raid", "C2CS_RaidGuildCrackBossBattleEnter");
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_NE(entered[0].dump().find("555"), std::string::npos)
      << entered[0].dump();  // the game server's id
}

TEST_F(PlayerGuildCrackBossEntryTest, AFailedSetUpClosesTheConnectionAndRestoresTheNotices) {
  Start(false, false);  // no synchronised phase: the battle cannot be built
  guild.StartGuildCrackBoss(40, 2, eREWARD_TYPE::Gem, std::nullopt);
  Answer(Granted());
  ASSERT_TRUE(Until([&] { return Saw("notices back"); }));
  // At least six events exist by now, the popup and the request followed by these four, so
  // stepping back four from the end stays within the list. The toast comes before the close here,
  // and the notices are restored last.
  EXPECT_EQ(std::vector<std::string>(events.end() - 4, events.end()),
            (std::vector<std::string>{"notices off", "toast PAGE_RaidLobby_GuildCrackBoss_Invalid",
                                      "close -1 after 0", "notices back"}));
  EXPECT_FALSE(BattleData::Instance().mBattle);
  EXPECT_FALSE(NetworkContent::Instance().IsConnected(eContentServerFlags::Raid));
  EXPECT_FALSE(Saw("page PAGE_Battle"));
}

TEST_F(PlayerGuildCrackBossEntryTest, AFinishedBossBuildsNoBattle) {
  // The synchronised phase is still sent, so the battle could be built; is_finished is what stops
  // it.
  Start(true);
  guild.StartGuildCrackBoss(40, 2, eREWARD_TYPE::Gem, std::nullopt);
  Answer(Granted());
  ASSERT_TRUE(Until([&] { return Saw("notices back"); }));
  EXPECT_TRUE(Saw("toast PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished"));
  EXPECT_TRUE(Saw("close -1 after 0"));
  EXPECT_FALSE(BattleData::Instance().mBattle);
}

TEST_F(PlayerGuildCrackBossEntryTest, RefusalsAndConnectionFailuresEndTheEntry) {
  Start(false);
  guild.StartGuildCrackBoss(40, 2, eREWARD_TYPE::Gem, std::nullopt);
  // No connection details are filled in: a refusal ends the entry before the raid server is
  // contacted. The popup closes first and the toast follows, the reverse of a failed set-up.
  G2C_GuildCrackBossEnterInfoGetAck refused;
  refused.result = eGuildCrackBossEnterResult::BossDefeat;
  Answer(refused);
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"close -1 after 0", "toast RAID_ROOM_ERROR_ExpiredRaid"}));

  events.clear();
  // The grant has to be made while the sandbox exists, since it reads the port from it; after the
  // reset that port has no listener.
  G2C_GuildCrackBossEnterInfoGetAck nowhere = Granted();
  sandbox.reset();  // nothing listens there any more
  guild.StartGuildCrackBoss(40, 2, eREWARD_TYPE::Gem, std::nullopt);
  Answer(nowhere);
  // The failure code reaches the player twice, as the popup's button and inside the toast's text.
  ASSERT_TRUE(Until([&] { return Saw("close -205 after 0"); }));
  EXPECT_EQ(events.back(), "toast PAGE_RaidLobby_GuildCrackBoss_EnterFailedAlarm(-205)");
  // Notices are switched off only once the connection stands, so a failed connection leaves
  // nothing to restore.
  EXPECT_FALSE(Saw("notices off"));
}

// ---- the guild boss 2 battle start

TEST(PlayerGuildBoss2StartTest, AGrantedStartBuildsTheBattleAndARefusalOrAFailedSetUpDoesNot) {
  // `sent` is what the request hook returns and `result` what the answer says. `builds` decides
  // whether the answer lists the boss, so a case may have it set and still expect no battle
  // because of the other two.
  struct Case {
    const char* name;
    bool sent;
    eGuildResult result;
    bool builds;
    std::vector<std::string> events;
    bool flagLeft;  // HasGuildBossRaid2 after it
  };
  const std::vector<std::string> granted = {"lock", "C2G_GuildBossRaid2BattleStart 7 2", "unlock"};
  std::vector<std::string> built = granted;
  built.push_back("page PAGE_Battle");
  // The screen is unlocked in each case, even when the request is not sent. A successful answer
  // clears the flag whether or not the battle could be built; a refusal or an unsent request
  // leaves it. The refused and unsent cases keep `builds` true, so a missing boss cannot be the
  // reason they have no battle.
  const std::vector<Case> cases = {
      {"granted", true, eGuildResult::Success, true, built, false},
      {"granted, the battle not built", true, eGuildResult::Success, false, granted, false},
      {"no longer a member",
       true,
       eGuildResult::IsNotMember,
       true,
       {"lock", "C2G_GuildBossRaid2BattleStart 7 2", "unlock", "page PAGE_Main"},
       true},
      {"not sent",
       false,
       eGuildResult::Success,
       true,
       {"lock", "C2G_GuildBossRaid2BattleStart 7 2", "unlock"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerTestKit kit;
    std::vector<std::string> events;
    PlayerUiPort::Install(std::make_unique<LockAndPageUi>(&events));
    BattleTables tables({101, 31});
    CS_CardDeckData deck;
    deck.deck_idx = 2;
    deck.card_idn_1 = 101;
    PlayerCardData::Instance().UpdateCardList({deck}, {BattleTables::Card(101)}, {}, {});
    std::function<void(const void*)> answer;
    // Captures this round's locals by reference, so it is removed at the end of the round, as is
    // the port that points at `events`.
    PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
      const auto& start = *static_cast<const C2G_GuildBossRaid2BattleStart*>(request.packet);
      events.push_back(KVL::Format("{0} {1} {2}", std::string(request.name), start.raid_idn,
                                   static_cast<int>(start.selected_deck_idx)));
      // Kept even when the case reports the request as not sent; such a case does not call it.
      answer = request.answer;
      return c.sent;
    };
    PlayerGuildData& guild = PlayerGuildData::Instance();
    // Set beforehand so that both clearing it and leaving it can be observed.
    guild.GuildHasFlag = eGuildHasFlag::HasGuildBossRaid2;
    guild.StartBattleGuildBoss2Raid(7, 2, eREWARD_TYPE::Gem, std::nullopt);
    if (c.sent) {
      ASSERT_TRUE(answer);
      G2C_GuildBossRaid2BattleStartAck ack;
      ack.result = c.result;
      ack.raid_idn = 7;
      ack.season_index = 3;
      ack.battle_key = 9001;
      ack.self_deck_idx = 2;
      ack.play_timeout = 180;
      ack.boss_hp = 500;
      ack.boss_hp_max = 900;
      ack.random_seed = 42;
      if (c.builds) {  // without the boss the battle cannot be built
        auto boss = BattleTables::Card<CS_RaidMonsterCardData>(31);
        boss.stage_step = 1;
        ack.monster_list = std::vector<CS_RaidMonsterCardData>{boss};
      }
      // The handler finishes its work within this call, so the events and the battle are checked
      // straight away without polling.
      answer(&ack);
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(guild.HasFlag(eGuildHasFlag::HasGuildBossRaid2), c.flagLeft);
    const BattleData& battle = BattleData::Instance();
    // A battle needs all three: a request that went out, a successful result and a listed boss.
    EXPECT_EQ(static_cast<bool>(battle.mBattle),
              c.builds && c.sent && c.result == eGuildResult::Success);
    if (battle.mBattle) {
      // Raid 7, season 3, key 9001 over deck 2; the boss at the guild's HP; the server's seed.
      EXPECT_EQ(battle.mBattle->mBattleMode, eBattleMode::GuildRaidBoss2);
      EXPECT_EQ(battle.mBattle->DungeonIDN, 7);
      EXPECT_EQ(battle.mBattle->DungeonStageIdx, 3);
      EXPECT_EQ(battle.mBattle->mBattleKey, 9001);
      EXPECT_EQ(battle.mBattle->Timeout_PlayTotal, 180);
      EXPECT_EQ(battle.mBattle->Seed(), 42);
      EXPECT_EQ(BattleTables::Deck(), (std::vector<int32_t>{101}));
      ASSERT_EQ(BattleTables::Deck(false), (std::vector<int32_t>{31}));
      // The HP comes from the answer's boss_hp of 500, not from its maximum of 900.
      EXPECT_EQ(battle.mBattle->mPlayerCardDeck_2->mCardList[0]->HP(), 500);
    }
    // The page to return to is recorded for a successful answer even when the battle itself could
    // not be built, so `builds` plays no part in this condition.
    if (c.sent && c.result == eGuildResult::Success) {
      EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, "PAGE_RaidLobby");
    }
    PlayerNetwork::Capture = nullptr;
    PlayerUiPort::Reset();
  }
}

}  // namespace
