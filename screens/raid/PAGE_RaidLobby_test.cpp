// The raid lobby in the shell: the raid and difficulty it starts on, the room list and its pages,
// quick entry's fall-backs, and where a closed connection popup leads.
#include "screens/raid/PAGE_RaidLobby.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "data/RaidInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/app/Input.h"
#include "engine/assets/Resources.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabelColorPresetData.h"
#include "engine/ui/UIRoot.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/Format.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CS_InstanceBossConfig.h"
#include "net/messages/CS_PrisonBossConfig.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/gacha/POPUP_GachaRewardList.h"
#include "screens/modes/ModesTemplates.h"
#include "screens/modes/POPUP_RankReward.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/raid/Dialogue_RaidLobby.h"
#include "screens/raid/POPUP_GuildBossBuff.h"
#include "screens/raid/POPUP_StackDamageReward.h"
#include "screens/raid/RaidLobbyMemory.h"
#include "screens/raid/RaidTemplates.h"
#include "screens/raid/UIRaidBuffContent.h"
#include "screens/raid/UIRaid_OtherUserCardsInfo.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_Progress.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

using shell_testing::Contains;

// Runs the raid lobby page inside a shell scene without a game server. A test first fills the
// player models, then loads the page, taps nodes by their path and answers the captured requests
// itself. What happened is read from two logs, the scene's calls (requests and toasts) and its
// pages, and from the labels and components on screen. The models are singletons that outlive a
// page and a test, so the fixture sets up a known player and clears what would leak. Requests have
// to be answered in the order the page sends them, since a page often asks for the next thing only
// after an answer.
constexpr const char* kPage = "**/PAGE_RaidLobby/";
// The same id goes into the login and into the guild member entries; it is how the guild model can
// recognise the player among the members.
constexpr int64_t kMe = 100;

// The room belongs to raid 1, stage 1, the pair the prison boss lobby starts on. Users against
// maximum give the state shown: 1 of 4 is open, 4 of 4 is full.
CS_RaidRoomListData Room(int64_t key, int users, int max, const char* leader) {
  CS_RaidRoomListData room;
  room.raid_key = key;
  room.raid_idn = 1;
  room.raid_stage = 1;
  room.user_count = users;
  room.max_count = max;
  room.req_level = 1;
  room.leader_nickname = leader;
  room.room_type = eRAID_ROOM_TYPE::Public;
  return room;
}

// Holds the scene, the known player and the helpers that put the guild and raid models into a
// given state. The state helpers are called before the page is opened, because the page reads the
// models when it begins.
class RaidLobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRaidTemplates();
    ASSERT_TRUE(s.InitGame());
    ASSERT_TRUE(s.Boot());
    // These neighbours are replaced by pages that just record their hooks, so a test can see where
    // the lobby leads without building the real pages.
    shell_testing::RegisterRecordingPage("PAGE_RaidRoom");
    shell_testing::RegisterRecordingPage("PAGE_Main");
    shell_testing::RegisterRecordingPage("PAGE_Support");
    // The expected texts in the tests come from here. Placeholders are filled by the page, for
    // example "Level {0} needed" becomes "Level 30 needed".
    LoadStringTable({{"PAGE_RaidLobby_RoomListEmpty", "No rooms"},
                     {"PAGE_RaidLobby_Loading", "Loading"},
                     {"PAGE_RaidLobby_ReqLevelUnderAlarm", "Level {0} needed"},
                     {"PAGE_RaidLobby_FastEnterBtn", "Quick entry"},
                     {"PAGE_RaidLobby_FastEnterNeedOpenBtn", "Open"},
                     {"PAGE_RaidLobby_CannotOpenAuth_GuildBoss", "No right to open"},
                     {"PAGE_RaidLobby_CannotOpenPoint_GuildBoss", "Not enough points"},
                     {"PAGE_RaidLobby_OpenConfirm_GuildBoss", "Open the boss?"},
                     {"PAGE_RaidLobby_AlreadyOpen", "Already open"},
                     {"PAGE_RaidLobby_GuildCrackBoss_AlreadyFinished", "Boss finished"},
                     {"PAGE_RaidLobby_CannotGuildCrackBossJoinDate", "Wait {0} days"},
                     {"PAGE_RaidLobby_NotEnoughEnterAlarmParty", "No entries left"},
                     {"PAGE_RaidLobby_GuildCrackBoss_EnterText", "Fight"},
                     {"PAGE_RaidLobby_GuildCrackBoss_FreeCost", " ({0}/{1})"},
                     {"PAGE_RaidLobby_StackDamageRaid_EnterText", "Strike"},
                     {"PAGE_RaidLobby_StackDamageRaid_FreeCost", " [{0}/{1}]"},
                     {"PAGE_RaidLobby_EnableTakeBtn", "Take reward"},
                     {"GUILD_ERROR_CannotDoWhenJoinDate", "guild too new"},
                     {"PAGE_RaidLobby_DiffBtn_RankingTitle", "Ranking"},
                     {"PAGE_RaidLobby_DiffBtn_RankingName_GuildCrackBossGuild", "Guilds"},
                     {"PAGE_RaidLobby_DiffBtn_RankingName_GuildCrackBossGuildUser", "Members"},
                     {"PAGE_RaidLobby_DiffBtn_RankingName_GuildCrackBossBattleUser", "Fighters"},
                     {"PAGE_RaidLobby_RankTitle_GuildCrackBossGuild", "Guild ranking"},
                     {"PAGE_RaidLobby_RankTitle_GuildCrackBossGuildUser", "Member ranking"},
                     {"PAGE_RaidLobby_GuildCrackBossRankingRewardTitle", "Crack boss rewards"},
                     {"GUILD_ERROR_NotEnoughPoint", "guild points short"},
                     {"GUILD_ERROR_NotAuthorize", "guild no right"},
                     {"GUILD_ERROR_IsNotMember", "guild not a member"},
                     {"PAGE_RaidLobby_RoomName", "{0}'s room"},
                     {"PAGE_RaidLobby_RoomTitleChangePopupTitle", "Create a room"},
                     {"PAGE_RaidLobby_ReqLevel", "Required level"},
                     {"PAGE_RaidRoom_RadioText", "+{0}"},
                     {"PAGE_RaidLobby_Auto", "Auto"},
                     {"PAGE_RaidLobby_Manual", "Manual"},
                     {"PAGE_RaidLobby_RoomCreateFailedAlarm", "The room could not be created."},
                     {"COMMON_InputDisallow", "That text cannot be used."},
                     {"RAID_ROOM_ERROR_IsNotMember", "Not a guild member"},
                     {"RAID_ROOM_ERROR_ExpiredRaid", "This raid has ended"},
                     {"PAGE_RaidLobby_StateLevel", "Lv{0} {1}"},
                     {"PAGE_RaidLobby_State_Available", "open"},
                     {"PAGE_RaidLobby_State_Full", "full"},
                     {"PAGE_RaidLobby_StateAlarm_Full", "That room is full"},
                     {"PAGE_RaidLobby_NotFindRoom", "No room found"},
                     {"PAGE_RaidLobby_RoomEnterFailedAlarm", "Could not enter"},
                     {"PAGE_RaidLobby_Content_PrisonBoss", "Prison"},
                     {"PAGE_RaidLobby_Content_ReqDiffTitle", "Tier {0}"},
                     {"PAGE_RaidLobby_Content_ReqIconTitle", "Needs an icon"},
                     {"PAGE_RaidLobby_Content_InstanceBoss", "Instance"},
                     {"PAGE_RaidLobby_Content_ExpireTime", "Ends in {0}"},
                     {"PAGE_RaidLobby_Content_GuildBoss_GuageTitle", "Runes"},
                     {"PAGE_RaidLobby_GuildCrackBoss_BossFinished", "Defeated"},
                     {"PAGE_RaidLobby_Title_DestroyReward", "Drops"},
                     {"PAGE_RaidLobby_GuildCrackBossRankingRefreshTimeoutAlarm", "Wait a moment"}});
    // The rows are chosen around the player's level 20. Raid 1 has a stage within reach and one at
    // level 30, raid 2 needs 50 throughout. Gacha 900 appears in both stages of raid 1 and 901 in
    // the second, which the reward list test counts. Raid 3 asks for an icon, and raid 11 has two
    // stages for the boss's two phases.
    LoadTable<RaidInfoManager>(
        R"(<Row IDN="1" ID="Golem" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1" GachaIDN_1="900"/>)"
        R"(<Row IDN="1" ID="Golem" ContentType="PrisonBoss" StageGroup="2" Stage="2" Step="1" ReqLevel="30" GachaIDN_1="900" GachaIDN_2="901"/>)"
        R"(<Row IDN="2" ID="Titan" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="50"/>)"
        R"(<Row IDN="7" ID="Shade" ContentType="InstanceBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="9" ID="Wyrm" ContentType="GuildBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="11" ID="Rift" ContentType="GuildCrackBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="11" ID="Rift" ContentType="GuildCrackBoss" StageGroup="1" Stage="2" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="12" ID="Hydra" ContentType="GuildBoss2" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="20" ID="Jailer" ContentType="PrisonBoss2" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="21" ID="Keeper" ContentType="PrisonBoss2" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="3" ID="Seer" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1" ReqIconID="fire"/>)"
        R"(<Row IDN="30" ID="Warden" ContentType="PrisonBoss3" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)");
    G2C_AccountLoginAck login;
    login.level = 20;
    login.nick_name = "Hero";
    login.player_idx = kMe;
    PlayerData::Instance().SetupFromLogin(login);
    // The remembered selection decides where a lobby starts, so a raid left over from another test
    // would change the first selection here.
    CRaidLobbyMemory::Instance().Clear();
    s.RecordModels();
  }
  void TearDown() override {
    // The capture goes back first, since the wrapper in place refers to this fixture. gtest runs
    // this also after a failed ASSERT, so an aborted test does not leave its wrapper or tables
    // behind.
    if (recording_) PlayerNetwork::Capture = *recording_;
    RaidInfoManager::ClearInstance();
    SkillInfoManager::ClearInstance();
    CRaidLobbyMemory::Instance().Clear();
  }

  // Opens a lobby whose content asks for its raid information on begin, and answers that request.
  // The checks are EXPECT because the ASSERT macros need a function returning void. On return the
  // page has normally sent its room list request, which the test then answers with AnswerRooms.
  PAGE_RaidLobby& Open(eRAID_CONTENT_TYPE type) {
    s.main->LoadPage("PAGE_RaidLobby", {type, false});
    EXPECT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
    auto* page = h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby");
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(LastRequest(), "request:C2G_RaidInfoGet");
    // An empty answer leaves the configuration already in the raid model as it is. The tests with
    // end times, opening hours or costs depend on this: they fill the model before calling Open.
    s.AnswerModel(G2C_RaidInfoGetAck{});
    h.Frames(2);
    return *page;
  }

  // The player's guild holding `points` guild points, with guild boss raid 9 not yet opened (its
  // opening costs 50 points); the player's rank holds the opening right when asked.
  void GuildWithClosedBoss(bool authority, int32_t points) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    CS_GuildData data;
    data.guild_idx = 5;
    data.guild_point = points;
    CS_GuildAuthorityData rights;
    // The rights are listed by member rank, so the rank here and the one in the member entry below
    // must agree. With different ranks the player would not hold the opening right even when it is
    // asked for.
    rights.user_type = eGuildUserType::Master;
    rights.authority_list = authority ? eGuildAuthority::BossRaidOpen : eGuildAuthority::None;
    guild.UpdateGuildData(data, std::vector<CS_GuildAuthorityData>{rights});
    CS_Guild_User me;
    me.account_idx = kMe;
    me.guild_user_type = eGuildUserType::Master;
    guild.UpdateGuildMemberList(std::vector<CS_Guild_User>{me});
    CS_GuildBossRaidConfig raid;
    raid.raid_idn = 9;
    raid.guild_raid_rune = 3;
    // A closed boss's row shows this duration, 90 minutes, in place of a time left.
    raid.open_time_minutes = 90;
    raid.open_cost_list =
        std::vector<CS_GuildPoint>{CS_GuildPoint::Make(eGUILD_POINT_TYPE::GuildPoint, 50)};
    CS_GuildBossConfig config;
    config.raid_config_list = std::vector<CS_GuildBossRaidConfig>{raid};
    guild.UpdateGuildBossRaidConfig(config);
  }
  // With the second parameter false the guild boss lobby does not fetch its bosses first but uses
  // what the guild model holds. A closed boss then leads to no request, and an open one to the
  // room list request.
  PAGE_RaidLobby& OpenGuildBoss() {
    s.main->LoadPage("PAGE_RaidLobby", {eRAID_CONTENT_TYPE::GuildBoss, false});
    EXPECT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
    h.Frames(2);
    auto* page = h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby");
    EXPECT_NE(page, nullptr);
    return *page;
  }

  // The player in the guild since `member_days` days ago (outside it when negative).
  void Member(int member_days) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    CS_GuildData data;
    data.guild_idx = 5;
    guild.UpdateGuildData(data, std::vector<CS_GuildAuthorityData>{});
    CS_Guild_User me;
    me.account_idx = kMe;
    // The rank makes someone an outsider, not the date. For -1 the join time even falls on
    // tomorrow, since AddDays gets +1, but Withdraw already says the player is no member.
    me.guild_user_type = member_days >= 0 ? eGuildUserType::Normal : eGuildUserType::Withdraw;
    me.join_time = TolvTime::REAL_TIME().AddDays(-member_days);
    guild.UpdateGuildMemberList(std::vector<CS_Guild_User>{me});
  }
  // Crack boss raid 11 while the guild battle runs, joinable after 2 days in the guild.
  void CrackBoss(bool finished, int32_t free_entries) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    CS_GuildBattleData battle;
    battle.battle_type = eGuildBattleType::GuildCrackBossRaid;
    // The battle has to be running for the boss to count as running, so it ends a day from now. A
    // test that wants it to end sooner replaces the battle data after this call.
    battle.crack_boss_data.emplace().end_time = TolvTime::REAL_TIME().AddDays(1);
    guild.UpdateBattleInfo(std::vector<CS_GuildBattleData>{battle});
    CS_GuildCrackBossRaidConfig raid;
    raid.raid_idn = 11;
    // Two full days are needed: a member since 1 day is refused, one since 2 days may enter.
    raid.join_time_limit_day = 2;
    raid.daily_free_enter_count = free_entries;
    CS_GuildCrackBossConfig config;
    config.raid_config_list = std::vector<CS_GuildCrackBossRaidConfig>{raid};
    CS_GuildCrackBossRaidInfo info;
    info.raid_idn = 11;
    info.current_phase = 1;
    // The minimum date stands for a boss that has not been finished; a date in the past means it
    // was.
    info.boss_finished_time =
        finished ? TolvTime::REAL_TIME().AddDays(-1) : KVL::DateTime::MinValue();
    guild.UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag{}, config,
                                   std::vector<CS_GuildCrackBossRaidInfo>{info});
  }
  // Guild boss 2 raid 12 open all day now; the player's damage of last season when given.
  void GuildBoss2(std::optional<int64_t> last_season_damage) {
    const KVL::DateTime now = TolvTime::REAL_TIME();
    G2C_GuildBossRaid2InfoGetAck ack;
    ack.result = eGuildResult::Success;
    CS_StackDamageRaidInfoData& info =
        ack.stack_damage_raid_config.emplace().stack_damage_raid_info;
    info.begin_time = now.AddDays(-1);
    info.end_time = now.AddDays(1);
    // These two count as times of day, so the date in them has no influence: midnight to 23:59:59
    // keeps the boss open the whole day. The begin and end times above are real dates, from
    // yesterday to tomorrow.
    info.open_time = KVL::DateTime(2020, 1, 1, 0, 0, 0);
    info.close_time = KVL::DateTime(2020, 1, 1, 23, 59, 59);
    info.daily_free_enter_count = 2;
    info.daily_count_check_type = eDailyCountCheckType::DuelFreeChallenge;
    CS_StackDamageRaidData raid;
    raid.raid_idn = 12;
    // Damage of 100 earns the reward, so the tests use 150 for a reward that can be taken and 50
    // for one that cannot.
    raid.enable_get_reward_min_damage = 100;
    raid.represent_gacha_idn = 501;
    info.raid_data_list = {raid};
    // The damage belongs to season 3 while the player is already in season 4, which makes it a
    // last season reward. Without a value the play list stays unset and there is nothing to take.
    if (last_season_damage) {
      CS_GuildBoss2PlayData play;
      play.raid_idn = 12;
      play.season_idx = 4;
      play.reward_season_idx = 3;
      play.total_damage = *last_season_damage;
      ack.raid_play_data_list = std::vector<CS_GuildBoss2PlayData>{play};
    }
    PlayerRaidData::Instance().Apply(ack);
  }
  // For the ranking raids, which do not ask for raid information when the parameter is false.
  // Their first request is for a ranking, or there is none for the reserved types, so the caller
  // decides what to answer.
  PAGE_RaidLobby& OpenWithoutFetch(eRAID_CONTENT_TYPE type) {
    s.main->LoadPage("PAGE_RaidLobby", {type, false});
    EXPECT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
    h.Frames(2);
    auto* page = h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby");
    EXPECT_NE(page, nullptr);
    return *page;
  }

  // Walks the log backwards to the newest entry starting with "request:". The empty string means
  // none was logged, so after s.calls.clear() a comparison with "" checks that nothing was asked.
  std::string LastRequest() const {
    for (auto it = s.calls.rbegin(); it != s.calls.rend(); ++it) {
      if (it->rfind("request:", 0) == 0) return *it;
    }
    return {};
  }
  void AnswerRooms(int page, std::vector<CS_RaidRoomListData> rooms) {
    // Catches an answer given at the wrong moment, when the page waits for something else. In a
    // helper the failed ASSERT leaves just the helper, though the test still fails.
    ASSERT_EQ(LastRequest(), "request:C2G_RaidRoomListGet");
    G2C_RaidRoomListGetAck ack;
    ack.page = page;
    // No rooms means the list is left out of the answer altogether, not sent as a list of length
    // zero.
    if (!rooms.empty()) ack.room_list = std::move(rooms);
    s.AnswerModel(ack);
    h.Frames(2);
  }
  std::string Label(const std::string& path) const {
    const UILabel* label = h.Find<UILabel>(path);
    // A missing node yields a text with its path instead of a null access, so the failed
    // comparison itself tells which path was wrong.
    return label != nullptr ? label->text() : "<missing " + path + ">";
  }

  // The room creations the page sends from now on, in order, each still sent as before; the
  // capture is put back when the test ends, however it ends.
  const std::vector<C2G_RaidRoomCreate>& RecordRoomCreates() {
    // Wraps the capture in place and passes the requests on, so the scene still logs and holds
    // them. The returned reference is to the growing list, so a test can take it once and look
    // again after later taps.
    recording_ = PlayerNetwork::Capture;
    PlayerNetwork::Capture = [this](const PlayerNetwork::Request& request) {
      // The packet comes as an untyped pointer, so its type has to be compared before the cast.
      if (request.type == typeid(C2G_RaidRoomCreate))
        creates_.push_back(*static_cast<const C2G_RaidRoomCreate*>(request.packet));
      return (*recording_)(request);
    };
    return creates_;
  }

  // The harness must come before the scene: members are constructed in this order and the scene
  // takes the harness, and at the end the scene goes first.
  engine::testing::Harness h;
  shell_testing::ShellScene s{h};

 private:
  // Stays empty unless a test records creations, and TearDown takes that as the sign that there is
  // nothing to put back.
  std::optional<std::function<bool(const PlayerNetwork::Request&)>> recording_;
  std::vector<C2G_RaidRoomCreate> creates_;
};

// The player's level is 20. Raid 1 needs level 1 for its first stage and 30 for its second, so the
// lobby has to settle on raid 1, stage 1, and lock the other stage.
TEST_F(RaidLobbyTest, ItStartsOnTheFirstRaidThePlayerMayPlayAndItsHighestAllowedStage) {
  PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss);
  EXPECT_EQ(page.SelectedRaidIDN(), 1);
  EXPECT_EQ(page.SelectedRaidStage(), 1) << "level 20 reaches stage 1, not stage 2's level 30";
  EXPECT_EQ(Label(std::string(kPage) + "DungeonTitle"), "Prison");
  EXPECT_EQ(Label(std::string(kPage) + "TwoButtons/Btn_FastEnter/Text"), "Quick entry");
  EXPECT_EQ(Label(std::string(kPage) + "Difficulties/Diff_0/Text"), "");
  EXPECT_EQ(h.Find<UISprite>(std::string(kPage) + "Difficulties/Diff_1/Lock")->alpha(), 1.0f);
  // Answers the room request sent on opening, so that no list is still loading when the next taps
  // are judged.
  AnswerRooms(1, {});

  // A stage above the player's level shows its alarm and is never selected.
  s.calls.clear();
  h.Tap(std::string(kPage) + "Difficulties/Diff_1");
  h.Frames(1);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Level 30 needed"));
  EXPECT_EQ(page.SelectedRaidStage(), 1);
  EXPECT_EQ(LastRequest(), "") << "no room request for a stage the player may not play";

  // The raid the player cannot play at all is still listed, greyed.
  EXPECT_TRUE(h.Find<UIRaidDungeonListItem>(std::string(kPage) + "Dungeons/Raid_2")->Blocked());
  EXPECT_FALSE(h.Find<UIRaidDungeonListItem>(std::string(kPage) + "Dungeons/Raid_1")->Blocked());
}

// The page number moves 1, then 0 after an empty answer, then 1 again. The zero lets the next
// refresh ask for the first page without a special case, as a refresh asks for the page after the
// current one.
TEST_F(RaidLobbyTest,
       TheRoomListPagesOnRefreshShowsEnterableRoomsFirstAndStartsOverAfterAnEmptyPage) {
  PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss);
  // The server sends the full room 11 first and the open room 12 second. The page has to turn them
  // round, so Bob's room becomes Room_0.
  AnswerRooms(1, {Room(11, 4, 4, "Ann"), Room(12, 1, 4, "Bob")});
  ASSERT_EQ(page.RoomList().size(), 2u);
  EXPECT_EQ(page.RoomList()[0].raid_key, 12) << "the full room goes last";
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/List/Room_0/Title"), "Bob's room");
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/List/Room_0/State"), "Lv1 open");
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/List/Room_1/State"), "Lv1 full");
  EXPECT_EQ(page.RoomListPage(), 1);

  // Forgets the request of the opening, which has the same name as the refresh's, so that the
  // check below can be met only by the tap.
  s.calls.clear();
  h.Tap(std::string(kPage) + "TwoButtons/Btn_Refresh");
  h.Frames(1);
  EXPECT_EQ(LastRequest(), "request:C2G_RaidRoomListGet");
  EXPECT_TRUE(page.IsListLoading());
  AnswerRooms(2, {});
  EXPECT_EQ(page.RoomListPage(), 0);
  EXPECT_TRUE(page.RoomList().empty());
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/Loading/Text"), "No rooms");
  EXPECT_FALSE(page.IsListLoading());
  // The page after an empty one is the first again: the page number is what the request carries.
  h.Tap(std::string(kPage) + "TwoButtons/Btn_Refresh");
  h.Frames(1);
  AnswerRooms(1, {Room(13, 1, 4, "Cid")});
  EXPECT_EQ(page.RoomListPage(), 1);
}

// Quick entry first asks for any room. With none to join, the prison boss goes on to create one,
// while the instance boss stops with a message.
TEST_F(RaidLobbyTest, QuickEntryWithoutARoomMakesAPublicRoomAndTheInstanceBossSaysNoneWasFound) {
  struct Case {
    eRAID_CONTENT_TYPE type;
    const char* next;   // the request after the entry's empty answer, or empty
    const char* toast;  // or null
  };
  // For the instance boss the last request is still the entry itself, which shows that no creation
  // followed it.
  const Case cases[] = {
      {eRAID_CONTENT_TYPE::PrisonBoss, "request:C2G_RaidRoomCreate", nullptr},
      {eRAID_CONTENT_TYPE::InstanceBoss, "request:C2G_RaidRoomEnter", "model.Toast:No room found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.type));
    // Going through the main page gives the next case a newly opened lobby in place of the one
    // left from the case before.
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    Open(c.type);
    AnswerRooms(1, {});
    s.calls.clear();
    h.Tap(std::string(kPage) + "TwoButtons/Btn_FastEnter");
    ASSERT_TRUE(s.RunUntilPopup());
    EXPECT_EQ(LastRequest(), "request:C2G_RaidRoomEnter");
    // The answer carries no connection, and that is what tells the page that no room was found.
    G2C_RaidRoomEnterAck none;
    none.enter_type = eRAID_ROOM_ENTER_TYPE::Fast;
    s.AnswerModel(none);
    h.Frames(2);
    EXPECT_EQ(LastRequest(), c.next);
    if (c.toast != nullptr) {
      EXPECT_TRUE(Contains(s.calls, c.toast));
    }
    if (c.type == eRAID_CONTENT_TYPE::PrisonBoss) {
      // The creation must be answered as well, here without a room, or the progress popup would
      // stay up waiting.
      G2C_RaidRoomCreateAck failed;
      s.AnswerModel(failed);
    }
    ASSERT_TRUE(h.RunUntil(
        [&] {
          // A closed popup may be gone from the tree or kept there inactive, so both count as
          // closed.
          return h.Find<POPUP_Progress>("**/POPUP_Progress") == nullptr ||
                 !h.Find<POPUP_Progress>("**/POPUP_Progress")->gameObject().activeInHierarchy();
        },
        120, "the progress popup closes"));
  }
}

// Follows the settings popup twice. The first creation uses a typed title and a private room, the
// second leaves the defaults except for the manual choice. The refusals show when the player stays
// and when the lobby is left.
TEST_F(RaidLobbyTest, TheCreateButtonAsksTheRoomsSettingsAndMakesAPrivateRoomWithThem) {
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {});
  const std::vector<C2G_RaidRoomCreate>& sent = RecordRoomCreates();
  const std::string input = "**/POPUP_InputText/Frame/";
  const auto openSettings = [&] {
    h.Tap(std::string(kPage) + "TwoButtons/Btn_Create");
    EXPECT_TRUE(s.RunUntilPopup());
    h.Frames(1);
  };
  const auto submit = [&] {
    engine::Vector2 point;
    ASSERT_TRUE(h.ScreenPointOf(input + "Btn_OK", point));
    h.TapAt(point);
    h.Frames(5);
  };
  // Returns the outcome instead of asserting, so the caller can stop the test at its own line.
  const auto progressClosed = [&] {
    return h.RunUntil(
        [&] {
          const auto* popup = h.Find<POPUP_Progress>("**/POPUP_Progress");
          return popup == nullptr || !popup->gameObject().activeInHierarchy();
        },
        120, "the progress popup closes");
  };

  openSettings();
  EXPECT_EQ(Label(input + "Title"), "Create a room");
  EXPECT_EQ(Label(input + "Table/2.NumField/Title"), "Required level");
  // Raid 1's first stage has required level 1, and the creation sends this same number as
  // req_level.
  EXPECT_EQ(Label(input + "Table/2.NumField/Btn_Number/Label"), "1") << "the stage's level";
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Label(input + "Table/2.NumField/Steps/Radio" + std::to_string(k) + "/Label"),
              std::vector<std::string>({"+1", "+5", "+10"})[static_cast<size_t>(k)]);
  }
  EXPECT_EQ(Label(input + "Table/3.BoolField/Choice/Radio0/Label"), "Auto");
  EXPECT_EQ(Label(input + "Table/3.BoolField/Choice/Radio1/Label"), "Manual");
  EXPECT_EQ(h.Find<UIInput>(input + "Table/1.TextField")->defaultText(), "Hero's room");

  // A typed title the name rules refuse keeps the settings open and asks nothing.
  s.calls.clear();
  h.Tap(input + "Table/1.TextField");
  // The space makes this title one that the rules refuse; NightRun without it passes.
  engine::Input::TypeText("Night run");
  h.Frames(1);
  submit();
  EXPECT_NE(h.Find("**/POPUP_InputText"), nullptr);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:That text cannot be used."));
  EXPECT_TRUE(sent.empty());
  // Setting the value replaces the refused text, where typing again would add to it.
  h.Find<UIInput>(input + "Table/1.TextField")->set_value("NightRun");
  h.Tap(input + "Table/4.CheckField/Btn_Check");
  h.Frames(1);
  submit();
  // The accepted title is not sent in the same frame, so the test waits for the recorded creation.
  ASSERT_TRUE(h.RunUntil([&] { return !sent.empty(); }, 60, "the creation is sent"));
  EXPECT_EQ(sent[0].room_type, eRAID_ROOM_TYPE::Private);
  EXPECT_EQ(sent[0].raid_idn, 1);
  EXPECT_EQ(sent[0].stage, 1);
  EXPECT_EQ(sent[0].raid_key, 0);
  EXPECT_EQ(sent[0].room_title, "NightRun");
  EXPECT_EQ(sent[0].req_level, 1);
  EXPECT_FALSE(sent[0].is_tutorial);
  // 3 is the two bits 1 and 2 set together. The second creation, with Manual chosen and the box
  // left unchecked, sends no bits at all.
  EXPECT_EQ(sent[0].room_options, static_cast<eRAID_ROOM_OPTION_FLAG>(3))
      << "the card level rule and Auto, the preselected choice";
  // An answer without a room or a reason says the room was not made; the player stays.
  s.AnswerModel(G2C_RaidRoomCreateAck{});
  ASSERT_TRUE(progressClosed());
  EXPECT_TRUE(Contains(s.calls, "model.Toast:The room could not be created."));
  // Leaving would take some frames, so the page is looked for after a pause and not at once.
  h.Frames(20);
  EXPECT_NE(h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby"), nullptr) << "the player stays";

  // The default name needs no check; Manual drops the automatic rewards. A refusal that ends the
  // membership leaves the lobby.
  openSettings();
  h.Tap(input + "Table/3.BoolField/Choice/Radio1");
  h.Frames(1);
  submit();
  ASSERT_TRUE(h.RunUntil([&] { return sent.size() == 2; }, 60, "the second creation"));
  EXPECT_EQ(sent[1].room_title, "Hero's room");
  EXPECT_EQ(sent[1].room_options, eRAID_ROOM_OPTION_FLAG::None);
  G2C_RaidRoomCreateAck refused;
  // Losing the guild membership makes the lobby pointless for the player, so unlike the answer
  // without a reason this one leads to the main page.
  refused.result = eRaidRoomCreateResult::IsNotMember;
  s.AnswerModel(refused);
  EXPECT_TRUE(s.RunUntilPage("PAGE_Main"));
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Not a guild member"));
}

// The end is reached by moving the server clock, not by waiting: the raid ends 30 seconds from now
// and the clock is later set 31 seconds ahead.
TEST_F(RaidLobbyTest, ATimedRaidsLobbySaysItEndedAndLeavesOnceItsEndTimeHasPassed) {
  G2C_RaidInfoGetAck info;
  info.content_type = eRAID_CONTENT_TYPE::PrisonBoss3;
  info.is_reset = true;
  info.prison_boss3_config.emplace().end_time = TolvTime::REAL_TIME().AddSeconds(30);
  // The end time is placed in the model before the page opens, and the empty answer given in Open
  // does not remove it.
  PlayerRaidData::Instance().UpdateRaidConfig(info);
  PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss3);
  EXPECT_EQ(page.SelectedRaidIDN(), 30);
  AnswerRooms(1, {});
  s.calls.clear();
  // Sixty frames are enough for the page's periodic check to run while the end still lies ahead.
  h.Frames(60);
  EXPECT_FALSE(Contains(s.calls, "model.Toast:This raid has ended")) << "not before its end";
  TolvTime::set_SERVER_TIME(TolvTime::REAL_TIME().AddSeconds(31));
  EXPECT_TRUE(s.RunUntilPage("PAGE_Main", 120)) << "the one-second check leaves";
  EXPECT_TRUE(Contains(s.calls, "model.Toast:This raid has ended"));
}

// In the tutorial quick entry must not put the player into a stranger's room, so it creates a
// private one at once. The strongest card is chosen for the fight without asking.
TEST_F(RaidLobbyTest,
       QuickEntryDuringTheRaidTutorialMakesAPrivateTutorialRoomPlayedWithTheTopCard) {
  G2C_AccountLoginAck login;
  login.level = 20;
  login.nick_name = "Hero";
  login.player_idx = kMe;
  // With this entry in the login's configuration the raid tutorial counts as still open for the
  // player, which is what changes the behaviour of the button.
  CS_ForcedDialogueCompleteStepConfig tutorial;
  tutorial.dialogue_type = eFORCED_DIALOGUE_TYPE::Raid;
  tutorial.complete_step = 1;
  login.game_config.forced_dialogue_complete_list =
      std::vector<CS_ForcedDialogueCompleteStepConfig>{tutorial};
  PlayerData::Instance().SetupFromLogin(login);
  const auto owned = [](int32_t idn, int16_t level, int32_t power) {
    CS_CardData card;
    card.card_idn = idn;
    card.level = level;
    card.fighting_power = power;
    return card;
  };
  // The two cards disagree on purpose: 501 has the higher level, 10 against 5, but 502 the higher
  // power, 2000 against 900. Selecting 502 shows that power decides, and neither the level nor the
  // last card used.
  PlayerCardData::Instance().UpdateCardList({}, {owned(501, 10, 900), owned(502, 5, 2000)}, {}, {});
  SaveData::Instance().set_LastRaidCardIdn(501);  // the card of the last raid is not the top one
  // A raid card kept in the model from earlier would hide which card the tutorial chose.
  PlayerRaidData::Instance().Clear();
  const std::vector<C2G_RaidRoomCreate>& sent = RecordRoomCreates();
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {});
  h.Tap(std::string(kPage) + "TwoButtons/Btn_FastEnter");
  ASSERT_TRUE(s.RunUntilPopup());
  ASSERT_EQ(sent.size(), 1u) << "a room is made instead of an entry";
  EXPECT_EQ(sent[0].room_type, eRAID_ROOM_TYPE::Private);
  EXPECT_TRUE(sent[0].is_tutorial);
  G2C_RaidRoomCreateAck made;
  CS_RaidRoomConnectionData connection;
  connection.raid_key = 77;
  connection.leader_nickname = "Hero";
  connection.host_name = "127.0.0.1";
  // The address leads nowhere on purpose. The card is set while the answer is handled, so the test
  // does not need a connection that succeeds.
  connection.port = 1;
  made.raid_room_connection = connection;
  s.AnswerModel(made);
  h.Frames(5);
  const auto& card = PlayerRaidData::Instance().RaidCard();
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->card_idn, 502);
  // The connection attempt, the raid model and the saved card outlive this page, so they are reset
  // here for the tests that follow.
  PlayerNetworkPort::Get().DisconnectRaid();
  PlayerRaidData::Instance().Clear();
  SaveData::Instance().set_LastRaidCardIdn(0);
}

// The true parameter makes the lobby fetch its guild information on begin. Without that
// information there is nothing to show, so a refusal leads back to the main page with its reason
// as a toast.
TEST_F(RaidLobbyTest, AGuildRaidsLobbyLeavesWhenTheGuildInformationIsRefusedAtItsBegin) {
  for (const eRAID_CONTENT_TYPE type :
       {eRAID_CONTENT_TYPE::GuildBoss, eRAID_CONTENT_TYPE::GuildCrackBoss}) {
    SCOPED_TRACE(ToName(type));
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    s.calls.clear();
    s.main->LoadPage("PAGE_RaidLobby", {type, true});
    ASSERT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
    h.Frames(2);
    EXPECT_EQ(LastRequest(), type == eRAID_CONTENT_TYPE::GuildBoss
                                 ? "request:C2G_GuildBossRaidInfoGet"
                                 : "request:C2G_GuildCrackBossRaidInfoGet");
    // The two contents have their own request and answer types, but the refusal has to be treated
    // alike in both.
    if (type == eRAID_CONTENT_TYPE::GuildBoss) {
      G2C_GuildBossRaidInfoGetAck refused;
      refused.result = eGuildResult::NotAuthorize;
      s.AnswerModel(refused);
    } else {
      G2C_GuildCrackBossRaidInfoGetAck refused;
      refused.result = eGuildResult::NotAuthorize;
      s.AnswerModel(refused);
    }
    EXPECT_TRUE(s.RunUntilPage("PAGE_Main"));
    EXPECT_TRUE(Contains(s.calls, "model.Toast:guild no right"));
  }
}

// The server accepts the entry and names an address, but the connection itself then fails. The
// player has to be told, and the room page must not begin.
TEST_F(RaidLobbyTest, AConnectionThatFailsClosesThePopupWithItsCodeInTheToast) {
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {Room(12, 1, 4, "Bob")});
  s.calls.clear();
  h.Tap(std::string(kPage) + "Rooms/List/Room_0/Btn_Enter");
  ASSERT_TRUE(s.RunUntilPopup());
  ASSERT_EQ(LastRequest(), "request:C2G_RaidRoomEnter");
  G2C_RaidRoomEnterAck ack;
  ack.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
  ack.room_state = eRAID_ROOM_STATE_TYPE::Available;
  CS_RaidRoomConnectionData connection;
  connection.raid_key = 12;
  connection.leader_nickname = "Bob";
  connection.host_name = "127.0.0.1";
  connection.port = 1;  // nothing listens there
  ack.raid_room_connection = connection;
  s.AnswerModel(ack);
  ASSERT_TRUE(h.RunUntil(
      [&] {
        for (const std::string& call : s.calls) {
          // The toast ends with an error code in brackets. The test compares the text up to the
          // bracket, since the code depends on how the connection failed.
          if (call.rfind("model.Toast:Could not enter(", 0) == 0) return true;
        }
        return false;
      },
      600, "the failure toast"));
  // The limit above is a generous 600 frames because a real connection attempt has to fail first.
  EXPECT_FALSE(Contains(s.pages, "PAGE_RaidRoom.Begin"));
}

// Opening costs 50 guild points. The first case has plenty of points but no right, the second has
// the right and lacks one point, the third has exactly enough.
TEST_F(RaidLobbyTest, QuickEntryOnAClosedGuildBossOpensItOnlyWithTheRightAndThePoints) {
  struct Case {
    bool authority;
    int32_t points;
    const char* toast;  // or null when the confirmation box opens
  };
  const Case cases[] = {
      {false, 100, "model.Toast:No right to open"},
      {true, 49, "model.Toast:Not enough points"},
      {true, 50, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    // Runs before the page is loaded, as the lobby reads the rights, the points and the closed
    // boss from the guild model.
    GuildWithClosedBoss(c.authority, c.points);
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    PAGE_RaidLobby& page = OpenGuildBoss();
    EXPECT_EQ(page.SelectedRaidIDN(), 9);
    EXPECT_EQ(Label(std::string(kPage) + "TwoButtons/Btn_FastEnter/Text"), "Open");
    s.calls.clear();
    h.Tap(std::string(kPage) + "TwoButtons/Btn_FastEnter");
    h.Frames(2);
    // Opening spends the guild's points, so the request has to wait for the player's confirmation.
    EXPECT_EQ(LastRequest(), "") << "nothing is sent before the confirmation";
    if (c.toast != nullptr) {
      EXPECT_TRUE(Contains(s.calls, c.toast));
      EXPECT_EQ(h.Find<POPUP_Message>("**/POPUP_Message"), nullptr);
      continue;
    }
    ASSERT_TRUE(s.RunUntilPopup());
    EXPECT_EQ(s.MessageText(), "Open the boss?");
    s.Answer(2, 1);
    EXPECT_EQ(LastRequest(), "request:C2G_GuildBossRaidOpen");
  }
}

// The answer carries two results. The guild result comes first, and the open result matters once
// that one is Success: in the first case "Already open" comes from the open result, in the others
// the toast comes from the guild result.
TEST_F(RaidLobbyTest, TheGuildBossOpenAnswerStaysOnAPointOrRightErrorAndLeavesOnAnyOther) {
  struct Case {
    eGuildResult result;
    eRaidOpenResult open;
    const char* toast;
    bool leaves;
  };
  const Case cases[] = {
      {eGuildResult::Success, eRaidOpenResult::AlreadyOpend, "model.Toast:Already open", false},
      {eGuildResult::NotEnoughPoint, eRaidOpenResult::Success, "model.Toast:guild points short",
       false},
      {eGuildResult::NotAuthorize, eRaidOpenResult::Success, "model.Toast:guild no right", false},
      {eGuildResult::IsNotMember, eRaidOpenResult::Success, "model.Toast:guild not a member", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.result));
    GuildWithClosedBoss(true, 50);
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    OpenGuildBoss();
    h.Tap(std::string(kPage) + "TwoButtons/Btn_FastEnter");
    ASSERT_TRUE(s.RunUntilPopup());
    s.Answer(2, 1);
    ASSERT_EQ(LastRequest(), "request:C2G_GuildBossRaidOpen");
    s.calls.clear();
    // The main page was visited at the start of this pass, so its old entries have to go before
    // its absence can be checked.
    s.pages.clear();
    G2C_GuildBossRaidOpenAck ack;
    ack.result = c.result;
    ack.open_result = c.open;
    s.AnswerModel(ack);
    if (c.leaves) {
      EXPECT_TRUE(s.RunUntilPage("PAGE_Main"));
    } else {
      // Gives a page change the time to show up, so that finding none means the lobby stayed.
      h.Frames(20);
      // The recording pages note each hook with its frame ("PAGE_Main.Begin@12").
      EXPECT_FALSE(std::any_of(s.pages.begin(), s.pages.end(), [](const std::string& hook) {
        return hook.rfind("PAGE_Main.Begin", 0) == 0;
      }));
      EXPECT_NE(h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby"), nullptr);
    }
    EXPECT_TRUE(Contains(s.calls, c.toast));
  }
}

// The cases follow the order of the checks, and each one fails a single condition while meeting
// the others. The last one meets them all and goes on to the support page.
TEST_F(RaidLobbyTest,
       TheCrackBossEntryGoesToTheSupportPageOnlyForARunningBossAMemberLongEnoughAndAnEntryLeft) {
  struct Case {
    const char* name;
    bool finished;
    int member_days;  // negative: not in the guild
    int32_t free_entries;
    const char* toast;  // or null when the support page loads
  };
  // Two days in the guild are required. The newcomer has been in for 1 day and reads "Wait 2
  // days": the message names the limit, not the days still missing. Two days exactly are enough,
  // as the last two cases show.
  const Case cases[] = {
      {"finished", true, 5, 1, "model.Toast:Boss finished"},
      {"outsider", false, -1, 1, "model.Toast:guild not a member"},
      {"newcomer", false, 1, 1, "model.Toast:Wait 2 days"},
      {"no entry", false, 2, 0, "model.Toast:No entries left"},
      {"free entry", false, 2, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    Member(c.member_days);
    CrackBoss(c.finished, c.free_entries);
    PAGE_RaidLobby& page = OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildCrackBoss);
    EXPECT_EQ(page.SelectedRaidIDN(), 11);
    // Both button groups stay in the tree, and their alpha tells which one the player sees. The
    // ranking raids use the single button.
    EXPECT_EQ(h.Find<UIWidget>(std::string(kPage) + "OneButton")->alpha(), 1.0f);
    EXPECT_EQ(h.Find<UIWidget>(std::string(kPage) + "TwoButtons")->alpha(), 0.0f);
    if (c.free_entries > 0) {
      // The text is put together from two strings, "Fight" and " ({0}/{1})", with one of one free
      // entries left.
      EXPECT_EQ(Label(std::string(kPage) + "OneButton/Btn_Enter/Table/0_Text"), "Fight (1/1)");
    }
    s.calls.clear();
    s.pages.clear();
    h.Tap(std::string(kPage) + "OneButton/Btn_Enter");
    if (c.toast == nullptr) {
      ASSERT_TRUE(s.RunUntilPage("PAGE_Support"));
      // The support page gets the raid through the guild model, so the lobby has to store it
      // before changing the page.
      EXPECT_EQ(PlayerGuildData::Instance().LAST_SELECTED_CRACK_BOSS_RAID_IDN, 11);
      continue;
    }
    h.Frames(5);
    EXPECT_TRUE(Contains(s.calls, c.toast));
    EXPECT_FALSE(Contains(s.pages, "PAGE_Support.Begin"));
  }
}

// The entry button has three outcomes here: a refusal, the taking of last season's reward, or the
// support page. The reward goes first and takes the place of the entry text on the button.
TEST_F(RaidLobbyTest, TheGuildBoss2EntryChecksTheMembershipAndTakesALastSeasonRewardFirst) {
  struct Case {
    const char* name;
    int member_days;
    std::optional<int64_t> damage;
    const char* button;
    const char* toast;    // or null
    const char* request;  // or null
    const char* page;     // the page loaded, or null
  };
  // An outsider is sent to the main page, while a member who joined today just gets the message
  // and stays. Damage of 150 reaches the reward limit of 100, and 50 does not, so that player goes
  // on to the entry.
  const Case cases[] = {
      {"outsider", -1, std::nullopt, "Strike [2/2]", "model.Toast:guild not a member", nullptr,
       "PAGE_Main"},
      {"joined today", 0, std::nullopt, "Strike [2/2]", "model.Toast:guild too new", nullptr,
       nullptr},
      {"reward ready", 3, 150, "Take reward", nullptr, "request:C2G_StackDamageRaidTakeReward",
       nullptr},
      {"too little damage for a reward", 3, 50, "Strike [2/2]", nullptr, nullptr, "PAGE_Support"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    Member(c.member_days);
    GuildBoss2(c.damage);
    PAGE_RaidLobby& page = OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildBoss2);
    EXPECT_EQ(page.SelectedRaidIDN(), 12);
    EXPECT_EQ(Label(std::string(kPage) + "OneButton/Btn_Enter/Table/0_Text"), c.button);
    s.calls.clear();
    s.pages.clear();
    h.Tap(std::string(kPage) + "OneButton/Btn_Enter");
    if (c.page != nullptr) {
      ASSERT_TRUE(s.RunUntilPage(c.page));
    } else {
      h.Frames(5);
    }
    if (c.toast != nullptr) {
      EXPECT_TRUE(Contains(s.calls, c.toast));
    }
    // A null request in the case means that none may have been sent since the log was cleared,
    // which LastRequest reports as an empty string.
    EXPECT_EQ(LastRequest(), c.request != nullptr ? c.request : "");
    if (c.page != nullptr && std::string(c.page) == "PAGE_Support") {
      EXPECT_EQ(PlayerRaidData::Instance().LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN, 12);
    }
  }
}

// Follows the buff list from its first filling to its renewal. The list has today's daily buff in
// front, then the guild buffs still in force. The page remembers when the first of them ends and
// asks the server again at that time.
TEST_F(RaidLobbyTest,
       TheGuildBoss2BuffsAreTodaysDailyBuffAndTheGuildBuffsInForceFetchedAgainWhenTheFirstEnds) {
  const KVL::DateTime noon(2026, 3, 10, 12, 0, 0);  // a Tuesday
  // The clock is set before the models are filled, since the weekday and the buffs' ends are both
  // judged against it.
  TolvTime::set_SERVER_TIME(noon);
  LoadTable<SkillInfoManager>(
      R"(<Row IDN="70" ID="Rage" Type="Active" Target="Enemy" IconID="rage"/>)"
      R"(<Row IDN="71" ID="Guard" Type="Active" Target="Self" IconID="guard"/>)"
      R"(<Row IDN="72" ID="Haste" Type="Active" Target="Self" IconID="haste"/>)"
      R"(<Row IDN="80" ID="Tuesday" Type="Active" Target="Self" IconID="tue"/>)");
  Member(3);
  GuildBoss2(std::nullopt);
  {
    G2C_GuildBossRaid2InfoGetAck ack;
    ack.result = eGuildResult::Success;
    // Starts from the configuration GuildBoss2 has just stored and adds the daily buffs, so the
    // season and the opening hours stay as they were.
    ack.stack_damage_raid_config = *PlayerRaidData::Instance().FindConfig<CS_StackDamageRaidConfig>(
        eRAID_CONTENT_TYPE::GuildBoss2);
    CS_StackDamageRaidDailyBuff tuesday, monday;
    tuesday.day_of_week = DayOfWeek::Tuesday;
    tuesday.skill_idn = 80;
    monday.day_of_week = DayOfWeek::Monday;
    monday.skill_idn = 81;
    // Monday's buff comes first in the list, so taking the first entry instead of matching the
    // weekday would show 81 and fail.
    ack.stack_damage_raid_config->stack_damage_raid_info.buff_data_list =
        std::vector<CS_StackDamageRaidDailyBuff>{monday, tuesday};
    PlayerRaidData::Instance().Apply(ack);
  }
  PlayerGuildData& guild = PlayerGuildData::Instance();
  CS_GuildBossBuffInfo info;
  // A buff lasts three days from its start. Guard, started yesterday, runs two more days; Rage
  // ends two seconds after noon; Haste, started four days ago, ended yesterday and must not
  // appear.
  info.buff_retention_days = 3;
  CS_GuildBossBuffData rage, guard, haste;
  rage.index = 1, rage.skill_idn = 70;
  guard.index = 2, guard.skill_idn = 71;
  haste.index = 3, haste.skill_idn = 72;
  // The buffs are listed out of order here, and so are the applied ones below, to show that the
  // page sorts by index: Rage with 1 before Guard with 2.
  info.buff_data_list = std::vector<CS_GuildBossBuffData>{guard, rage, haste};
  guild.UpdateGuildBossBuff(info);
  CS_GuildBossBuffAppliedData guardOn, rageOn, hasteGone;
  guardOn.index = 2, guardOn.buff_start_time = noon.AddDays(-1);
  rageOn.index = 1, rageOn.buff_start_time = noon.AddDays(-3).AddSeconds(2);  // ends in 2 seconds
  hasteGone.index = 3, hasteGone.buff_start_time = noon.AddDays(-4);
  guild.UpdateBossBuffAppliedData(
      std::vector<CS_GuildBossBuffAppliedData>{guardOn, hasteGone, rageOn});

  PAGE_RaidLobby& page = OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildBoss2);
  ASSERT_EQ(LastRequest(), "request:C2G_GuildBoss2GuildUserRankGet")
      << "the first ranking tab is fetched";
  G2C_GuildBoss2GuildUserRankGetAck ranks;
  ranks.raid_idn = 12;
  // The ranking request is answered so that the later checks of LastRequest concern the buffs
  // alone.
  s.AnswerModel(ranks);
  h.Frames(2);
  EXPECT_EQ(page.BuffList(), (std::vector<int32_t>{80, 70, 71}))
      << "today's daily buff, then the guild buffs in force by index";
  EXPECT_EQ(page.NextBuffRefreshTime(), rageOn.buff_start_time.AddDays(3));
  // The buffs need the space beside the difficulties, so guild boss 2 uses the short list.
  EXPECT_FALSE(page.m_DifficultyScrollRoot->activeSelf());
  EXPECT_TRUE(page.m_DifficultyScrollSmallRoot->activeSelf());
  const UIRaidBuffContent* first = h.Find<UIRaidBuffContent>(std::string(kPage) + "Buffs/Buff_0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->SkillIDN(), 80);
  const UIRaidBuffContent* second = h.Find<UIRaidBuffContent>(std::string(kPage) + "Buffs/Buff_1");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->SkillIcon(), nullptr) << "the common skill icon";
  EXPECT_EQ(second->SkillIcon()->Skill(), SkillInfoManager::Instance().GetInfoByIntKey(70));
  EXPECT_EQ(second->SkillIcon()->m_Icon->IconName(), "icon_skill_rage");
  ASSERT_NE(s.objects.tooltips, nullptr);
  s.objects.tooltips->Init();
  h.Tap(std::string(kPage) + "Buffs/Buff_1");
  h.Frames(2);
  EXPECT_FALSE(s.HelpTooltip().empty()) << "a tap on the buff opens its skill's tooltip";
  // Closes the tooltip again, as it would otherwise lie over the page for the taps that follow.
  h.Tap("**/CommonRoot/Tooltip/Background");
  h.Frames(5);

  s.calls.clear();
  // Rage has two seconds left on the server clock. After 1.5 seconds nothing may be asked; with
  // the two seconds that follow its end has passed.
  h.Seconds(1.5f);
  EXPECT_EQ(LastRequest(), "") << "the first buff is still in force";
  h.Seconds(2.0f);
  EXPECT_EQ(LastRequest(), "request:C2G_GuildRaidBossBuffInfoGet");
  G2C_GuildRaidBossBuffInfoGetAck renewed;
  // The renewed answer names Guard alone, so Rage's skill 70 leaves the list while the daily buff
  // 80 keeps its place.
  renewed.buff_list = std::vector<CS_GuildBossBuffAppliedData>{guardOn};
  s.AnswerModel(renewed);
  h.Frames(2);
  EXPECT_EQ(page.BuffList(), (std::vector<int32_t>{80, 71}));

  // The buff button opens the guild buff popup; its closing rebuilds the list.
  h.Tap(std::string(kPage) + "Btn_Buff");
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_NE(h.Find<POPUP_GuildBossBuff>("**/POPUP_GuildBossBuff"), nullptr);
}

// The difficulty buttons serve as ranking tabs here. A tab's ranking is fetched on the first visit
// and then kept for the refresh timeout, and the reward button belongs to the guild ranking.
TEST_F(RaidLobbyTest,
       TheCrackBossRankingTabsFetchEachTypeOnceAndShowTheRewardButtonOnlyForTheGuildTab) {
  Member(5);
  CrackBoss(false, 1);
  CS_GuildConfig config;
  // Sixty seconds is far longer than the test runs, so a ranking fetched once stays fresh until
  // the end.
  config.rank_refresh_timeout = 60;
  PlayerGuildData::Instance().set_GuildConfig(config);
  PAGE_RaidLobby& page = OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildCrackBoss);
  EXPECT_FALSE(page.m_ForRaidRoomParent->activeSelf()) << "no rooms for a ranking raid";

  // The server's answer has reached the guild model before the page's answer handler runs.
  const auto answer = [&](eGameRankingType type, std::vector<PlayerGuildData::RGCB_RankEntry> rows,
                          auto ack) {
    PlayerGuildData::RGCB_RankContainer& ranking =
        PlayerGuildData::Instance().RGCBRankContainerList.emplace_back(type, 11);
    // The time of the fetch is what makes the stored ranking count as fresh when the player comes
    // back to the tab.
    ranking.last_get_time = TolvTime::REAL_TIME();
    ranking.rank_list = std::move(rows);
    ranking.show_row = 10;
    s.AnswerModel(ack);
    h.Frames(2);
  };
  ASSERT_EQ(LastRequest(), "request:C2G_GuildCrackBossGuildRankGet");
  EXPECT_EQ(page.SelectedRankingType(), eGameRankingType::GuildCrackBossGuild);
  CS_RGCB_GuildRankData first, second;
  first.ranking = 1, first.guild_name = "Owls";
  second.ranking = 2, second.guild_name = "Bats";
  answer(eGameRankingType::GuildCrackBossGuild, {first, second},
         G2C_GuildCrackBossGuildRankGetAck{});
  EXPECT_EQ(Label(std::string(kPage) + "Ranking/Title"), "Guild ranking");
  EXPECT_EQ(Label(std::string(kPage) + "Difficulties/Diff_0/Title"), "Ranking");
  EXPECT_EQ(Label(std::string(kPage) + "Difficulties/Diff_1/Text"), "Members");
  EXPECT_EQ(Label(std::string(kPage) + "Difficulties/Diff_2/Text"), "Fighters");
  EXPECT_EQ(page.m_GuildCrackBossRankingList->RankDataList().size(), 2u);
  EXPECT_TRUE(page.m_RankingRewardBtn->activeSelf());

  s.calls.clear();
  h.Tap(std::string(kPage) + "Difficulties/Diff_1");
  h.Frames(1);
  ASSERT_EQ(LastRequest(), "request:C2G_GuildCrackBossGuildUserRankGet");
  // An empty ranking has to clear the two rows of the guild tab, not leave them standing under the
  // new title.
  answer(eGameRankingType::GuildCrackBossGuildUser, {}, G2C_GuildCrackBossGuildUserRankGetAck{});
  EXPECT_EQ(page.SelectedRankingType(), eGameRankingType::GuildCrackBossGuildUser);
  EXPECT_EQ(Label(std::string(kPage) + "Ranking/Title"), "Member ranking");
  EXPECT_TRUE(page.m_GuildCrackBossRankingList->RankDataList().empty());
  EXPECT_FALSE(page.m_RankingRewardBtn->activeSelf());

  // Back to the guild tab within the refresh timeout: the cached ranking, no request.
  s.calls.clear();
  h.Tap(std::string(kPage) + "Difficulties/Diff_0");
  h.Frames(1);
  EXPECT_EQ(LastRequest(), "");
  EXPECT_EQ(page.SelectedRankingType(), eGameRankingType::GuildCrackBossGuild);
  EXPECT_EQ(page.m_GuildCrackBossRankingList->RankDataList().size(), 2u);
}

// The tutorial talks, points at the raid named in its data, selects it once the player has
// followed, and then points at quick entry. When the named raid has no row, the pointing step is
// dropped and the talk goes on.
TEST_F(RaidLobbyTest, TheRaidTutorialPointsAtItsRaidSelectsItAndThenPointsAtQuickEntry) {
  struct Case {
    int guide_raid;
    dialogue_testing::Calls after_first_talk;
    int32_t selected;
  };
  const Case cases[] = {
      {2, {"guide-at 901/3"}, 2},
      {99, {"talk 902"}, 1},  // no row for that raid: the pointer is skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guide_raid);
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss);
    AnswerRooms(1, {});
    ASSERT_NE(page.m_Dialogue, nullptr);
    dialogue_testing::RecordingContext ctx;
    ctx.page = "PAGE_RaidLobby";
    ctx.due = {eFORCED_DIALOGUE_TYPE::Raid};
    // The row of the first talk carries the raid to point at: raid 2 has a row in the list, raid
    // 99 does not.
    ctx.Row(901, 3, c.guide_raid);
    Dialogue_RaidLobby& script = *page.m_Dialogue;
    script.set_Context(&ctx);
    EXPECT_TRUE(script.CheckAllDialogue());
    EXPECT_EQ(ctx.calls, (dialogue_testing::Calls{"talk 901"}));
    ctx.calls.clear();
    script.OnDialogueTalkFinished(901);
    EXPECT_EQ(ctx.calls, c.after_first_talk);
    // In the other case nothing was pointed at, so no guide can finish and the selection stays on
    // raid 1.
    if (c.selected == 2) {
      ctx.calls.clear();
      script.OnGuideFinished(901, 3);
      EXPECT_EQ(ctx.calls, (dialogue_testing::Calls{"talk 902"}));
    }
    EXPECT_EQ(page.SelectedRaidIDN(), c.selected);
    ctx.calls.clear();
    script.OnDialogueTalkFinished(902);
    EXPECT_EQ(ctx.calls, (dialogue_testing::Calls{"guide 902/1 Btn_FastEnter"}));
    // The context is a local of this pass, while the script lives as long as the page, so the
    // pointer has to be taken back.
    script.set_Context(nullptr);
  }
}

// Two of four places are taken, one by the leader and one by a computer player with a negative id.
// Both count as members and show their names, and the places without a member have to stay empty.
TEST_F(RaidLobbyTest, TappingARoomShowsItsMembersCardsBesideIt) {
  PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss);
  CS_RaidRoomListData room = Room(12, 2, 4, "Bob");
  CS_RaidPlayerListShort bob, bot;
  bob.player_idx = 7, bob.nickname = "Bob", bob.card_idn = 0,
  bob.user_state = eRAID_USER_STATE::Leader;
  bot.player_idx = -72, bot.nickname = "Bot", bot.card_idn = 0,
  bot.user_state = eRAID_USER_STATE::AIJoin;
  room.card_list = std::vector<CS_RaidPlayerListShort>{bob, bot};
  AnswerRooms(1, {room});
  UIRaid_OtherUserCardsInfo& cards = *page.m_OtherUserCardsInfo;
  EXPECT_FALSE(cards.IsShow());
  ASSERT_EQ(cards.Cards().size(), 4u) << "one small card per anchor";
  h.Tap(std::string(kPage) + "Rooms/List/Room_0");
  h.Frames(1);
  EXPECT_TRUE(cards.IsShow());
  EXPECT_EQ(Label(std::string(kPage) + "OtherUserCards/Frame/Title"), "Bob's room");
  EXPECT_EQ(Label(std::string(kPage) + "OtherUserCards/Frame/Member_1/Name"), "Bot");
  EXPECT_EQ(Label(std::string(kPage) + "OtherUserCards/Frame/Member_2/Name"), "");
  EXPECT_TRUE(cards.m_CardLimit->IsDisabled()) << "the room has no card-level rule";
  // The log was not cleared, so the room list request from the opening is still the last one. An
  // entry request would have taken its place.
  EXPECT_EQ(LastRequest(), "request:C2G_RaidRoomListGet") << "a tap on the row is no entry";
  h.Tap(std::string(kPage) + "OtherUserCards/Frame/Btn_Close");
  EXPECT_FALSE(cards.IsShow());
}

// Raid 1 names its stage with a tier number, here the Roman I. Raid 3's table row has ReqIconID
// "fire", so the same button asks for an icon instead.
TEST_F(RaidLobbyTest, ADifficultyAskingForARaidIconShowsTheIconInsteadOfItsTierNumber) {
  PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {});
  EXPECT_EQ(Label(std::string(kPage) + "Difficulties/Diff_0/Title"), "Tier I");
  h.Tap(std::string(kPage) + "Dungeons/Raid_3");
  h.Frames(1);
  ASSERT_EQ(page.SelectedRaidIDN(), 3);
  // Choosing another raid sends a new room request, which is answered before the button is read.
  AnswerRooms(1, {});
  EXPECT_EQ(Label(std::string(kPage) + "Difficulties/Diff_0/Title"), "Needs an icon");
  const UIIcon* icon = h.Find<UIIcon>(std::string(kPage) + "Difficulties/Diff_0/ReqIcon");
  ASSERT_NE(icon, nullptr);
  // The lookup here gives a pointer to const while IconName is not a const method, hence the cast.
  EXPECT_EQ(const_cast<UIIcon*>(icon)->IconName(), "icon_raid_fire")
      << "the raid icon of the requirement";
}

// The clock stands at noon and the boss closes three seconds later. The row's state changes at
// that moment, so the lobby has to fetch the boss anew without a tap from the player.
TEST_F(RaidLobbyTest, TheGuildBoss2LobbyFetchesTheBossAgainWhenItsOpenHoursChange) {
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 3, 10, 12, 0, 0));
  Member(3);
  GuildBoss2(std::nullopt);
  {
    G2C_GuildBossRaid2InfoGetAck ack;
    ack.result = eGuildResult::Success;
    // Takes the stored configuration and moves the closing time alone; the date in it plays no
    // part, just 12:00:03.
    ack.stack_damage_raid_config = *PlayerRaidData::Instance().FindConfig<CS_StackDamageRaidConfig>(
        eRAID_CONTENT_TYPE::GuildBoss2);
    ack.stack_damage_raid_config->stack_damage_raid_info.close_time =
        KVL::DateTime(2020, 1, 1, 12, 0, 3);
    PlayerRaidData::Instance().Apply(ack);
  }
  // With true the opening begins with a fetch of the boss, and the ranking follows once that is
  // answered.
  s.main->LoadPage("PAGE_RaidLobby", {eRAID_CONTENT_TYPE::GuildBoss2, true});
  ASSERT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
  ASSERT_EQ(LastRequest(), "request:C2G_GuildBossRaid2InfoGet");
  s.AnswerModel(G2C_GuildBossRaid2InfoGetAck{});
  h.Frames(2);
  ASSERT_EQ(LastRequest(), "request:C2G_GuildBoss2GuildUserRankGet");
  s.AnswerModel(G2C_GuildBoss2GuildUserRankGetAck{});
  h.Frames(2);
  s.calls.clear();
  // After 1.5 seconds the closing is still ahead; 2.5 more make four, past the three seconds to
  // the closing.
  h.Seconds(1.5f);
  EXPECT_EQ(LastRequest(), "") << "the boss still closes in the future";
  h.Seconds(2.5f);
  EXPECT_EQ(LastRequest(), "request:C2G_GuildBossRaid2InfoGet");
}

// The selection is stored when the page is left, so the check comes after the main page has begun.
TEST_F(RaidLobbyTest, LeavingKeepsTheSelectionForTheNextVisit) {
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {});
  s.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
  // Both values start at 0, which is no raid of the table, so the 1 and 1 below can only come from
  // the memory.
  int32_t idn = 0;
  int32_t stage = 0;
  CRaidLobbyMemory::Instance().GetRaidStage(eRAID_CONTENT_TYPE::PrisonBoss, idn, stage);
  EXPECT_EQ(idn, 1);
  EXPECT_EQ(stage, 1);
}

// The content type is saved with the player's local data when a lobby is used, and a lobby loaded
// without parameters falls back on it.
TEST_F(RaidLobbyTest, ALobbyLoadedWithoutParametersOpensTheContentLastPlayed) {
  // The saved data outlives the test, so the old value is kept here and put back at the end.
  const eRAID_CONTENT_TYPE before = SaveData::Instance().LastPlayedRaidContent();
  Open(eRAID_CONTENT_TYPE::InstanceBoss);
  AnswerRooms(1, {});
  s.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
  EXPECT_EQ(SaveData::Instance().LastPlayedRaidContent(), eRAID_CONTENT_TYPE::InstanceBoss);
  s.calls.clear();
  s.main->LoadPage("PAGE_RaidLobby");
  ASSERT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
  h.Frames(2);
  EXPECT_EQ(Label(std::string(kPage) + "DungeonTitle"), "Instance");
  EXPECT_EQ(h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby")->RaidContentType(),
            eRAID_CONTENT_TYPE::InstanceBoss);
  SaveData::Instance().set_LastPlayedRaidContent(before);
}

// The content type decides whether there is a help button: the prison boss has none and the
// instance boss has one. The text comes from a string named after the content type.
TEST_F(RaidLobbyTest, TheHelpButtonShowsOnlyWhereTheContentHasHelpAndTellsThatContentsRules) {
  // The title of the instance boss is repeated here because this test loads its own strings.
  LoadStringTable({{"PAGE_RaidLobby_HelpTooltip_InstanceBoss", "Beat the boss before it flees."},
                   {"PAGE_RaidLobby_Content_InstanceBoss", "Instance"}});
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  EXPECT_FALSE(h.Find(std::string(kPage) + "Btn_Help")->activeSelf());
  s.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
  Open(eRAID_CONTENT_TYPE::InstanceBoss);
  AnswerRooms(1, {});
  ASSERT_TRUE(h.Find(std::string(kPage) + "Btn_Help")->activeSelf());
  h.Tap(std::string(kPage) + "Btn_Help");
  h.Frames(2);
  EXPECT_EQ(s.HelpTooltip(), std::vector<std::string>{"Beat the boss before it flees."});
}

// The effect player as the rows use it: loads, copies played on a target, copies halted.
class RecordingFx : public SoundPort {
 public:
  // The log is kept by reference, so the vector has to outlive this port. The tests therefore
  // reset the port before their vector goes out of scope.
  explicit RecordingFx(std::vector<std::string>& calls) : calls_(calls) {}
  bool LoadEffectImmediate(std::string_view effect, int) override {
    calls_.push_back("load:" + std::string(effect));
    return true;
  }
  float PlayEffectEmitterClone(std::string_view effect, std::string_view emitter, float,
                               engine::GameObject* target, std::string* clone) override {
    // Copies are numbered over the port's whole life, and clearing the log does not restart the
    // count. A second copy of the same effect thus shows up as #2 and can be told from the first.
    const std::string name =
        std::string(effect) + "/" + std::string(emitter) + "#" + std::to_string(++copies_);
    calls_.push_back("clone:" + name + "@" + (target != nullptr ? target->name() : "-"));
    if (clone != nullptr) *clone = name;
    return 1.0f;
  }
  void HaltEffectEmitter(std::string_view effect, std::string_view emitter) override {
    calls_.push_back("halt:" + std::string(effect) + ":" + std::string(emitter));
  }
  void Load(std::string_view sound) override {
    calls_.push_back("loadsound:" + std::string(sound));
  }
  void Unload(std::string_view sound) override {
    calls_.push_back("unloadsound:" + std::string(sound));
  }

 private:
  std::vector<std::string>& calls_;
  int copies_ = 0;
};

// An open boss counts runes and time down, a closed one tells how long it would be open and what
// opening it costs. Both are checked on the same raid 9.
TEST_F(RaidLobbyTest,
       AGuildBossRowShowsTheRunesAndTimeLeftWhileOpenAndItsOpenDurationBlockedWhenClosed) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "closed");
    GuildWithClosedBoss(true, 50);
    if (open) {
      CS_GuildBossRaidValue value;
      value.raid_idn = 9;
      value.open_time = TolvTime::REAL_TIME().AddHours(-1);
      value.expire_time = TolvTime::REAL_TIME().AddHours(2);
      // One of three runes has been played, so the gauge reads 2 / 3 and its value is two thirds.
      // A closed boss has no such data and reads 0 / 0 with an empty gauge.
      value.played_guild_raid_rune = 1;
      PlayerGuildData::Instance().RefreshGuildBossRaidValue(
          std::vector<CS_GuildBossRaidValue>{value});
    } else {
      // The first pass has opened the boss in the guild model, and setting up the guild again does
      // not close it, so the values are replaced by an empty list.
      PlayerGuildData::Instance().RefreshGuildBossRaidValue(std::vector<CS_GuildBossRaidValue>{});
    }
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    OpenGuildBoss();
    const std::string row = std::string(kPage) + "Dungeons/Raid_9/";
    const auto* item = h.Find<UIRaidDungeonListItem>("**/PAGE_RaidLobby/Dungeons/Raid_9");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Label(row + "Gauge/Title"), "Runes");
    EXPECT_EQ(Label(row + "Gauge/Bar/Text"), open ? "2 / 3" : "0 / 0");
    EXPECT_FLOAT_EQ(item->m_Gauge->value(), open ? 2.0f / 3.0f : 0.0f);
    EXPECT_TRUE(item->m_TimeRoot->activeSelf());
    if (open) {
      EXPECT_EQ(Label(row + "Time/Text"),
                "Ends in " + TolvTime::ParserShort(KVL::TimeSpan::FromHours(2), false));
    } else {
      // The 90 minutes are the duration from the configuration. They do not run down, which is why
      // the row is not counting.
      EXPECT_EQ(Label(row + "Time/Text"), TolvTime::ParserMinutes(90, false));
    }
    EXPECT_EQ(item->CountingDown(), open);
    EXPECT_EQ(item->Blocked(), !open);
    EXPECT_TRUE(item->m_RewardListButton->activeSelf());
    EXPECT_FALSE(item->m_RewardRoot->activeSelf()) << "no reward area outside guild boss 2";
    if (!open) {
      // The information panel tells what opening it costs the guild, against what it holds.
      EXPECT_EQ(Label(std::string(kPage) + "Info/Slots/0_Slot/Text"),
                PlayerGuildData::Instance().GetPointDiffText(eGUILD_POINT_TYPE::GuildPoint, 50,
                                                             true, false));
      // Rooms can be made just for an open boss, so the create button is disabled until then.
      EXPECT_TRUE(h.Find<UIDisable>(std::string(kPage) + "TwoButtons/Btn_Create")->IsDisabled());
      EXPECT_EQ(h.Find<UIIcon>(std::string(kPage) + "Info/Slots/0_Slot/Icon")->IconName(),
                "icon_guild_GuildPoint");
    } else {
      EXPECT_EQ(h.Find<UIIcon>(std::string(kPage) + "Info/Slots/1_Slot/Icon")->IconName(),
                "icon_guild_GuildRaidRune")
          << "the runes the stage saves";
    }
  }
}

// A room for a guild boss has the Guild type without the player choosing it. When the raid runs
// out during the creation, the lobby does not leave but fetches the bosses again, since others may
// still be open.
TEST_F(RaidLobbyTest, AGuildBossRoomIsAGuildRoomAndAnExpiredAnswerFetchesTheBossesAgain) {
  GuildWithClosedBoss(true, 50);
  CS_GuildBossRaidValue value;
  value.raid_idn = 9;
  value.open_time = TolvTime::REAL_TIME().AddMinutes(-5);
  value.expire_time = TolvTime::REAL_TIME().AddHours(2);
  // With the boss open the lobby asks for rooms, which is why AnswerRooms can follow the opening
  // here.
  PlayerGuildData::Instance().RefreshGuildBossRaidValue(std::vector<CS_GuildBossRaidValue>{value});
  const std::vector<C2G_RaidRoomCreate>& sent = RecordRoomCreates();
  OpenGuildBoss();
  AnswerRooms(1, {});
  h.Tap(std::string(kPage) + "TwoButtons/Btn_Create");
  ASSERT_TRUE(s.RunUntilPopup());
  h.Frames(1);
  engine::Vector2 point;
  ASSERT_TRUE(h.ScreenPointOf("**/POPUP_InputText/Frame/Btn_OK", point));
  h.TapAt(point);
  ASSERT_TRUE(h.RunUntil([&] { return !sent.empty(); }, 60, "the creation is sent"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].room_type, eRAID_ROOM_TYPE::Guild);
  s.calls.clear();
  G2C_RaidRoomCreateAck expired;
  expired.result = eRaidRoomCreateResult::ExpiredRaid;
  s.AnswerModel(expired);
  h.Frames(2);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:This raid has ended"));
  EXPECT_EQ(LastRequest(), "request:C2G_GuildBossRaidInfoGet");
  G2C_GuildBossRaidInfoGetAck info;
  info.result = eGuildResult::Success;
  s.AnswerModel(info);
  // Waits so that a late page change or a popup still closing would have shown itself by the
  // checks below.
  h.Frames(30);
  EXPECT_NE(h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby"), nullptr) << "the player stays";
  const auto* progress = h.Find<POPUP_Progress>("**/POPUP_Progress");
  EXPECT_TRUE(progress == nullptr || !progress->gameObject().activeInHierarchy());
}

// An opening time slightly ahead of the client's clock must not make the raid look closed, or the
// guild would be offered to open it a second time.
TEST_F(RaidLobbyTest, AGuildBossRaidTheServerOpenedJustNowIsOpenWhileTheClientsClockTrailsIt) {
  // The server's opening time lies a few seconds past the client's clock; the raid expires in two
  // hours with one of its three runes played. Stage 1 saves 4 runes, stage 2 saves 6.
  GuildWithClosedBoss(true, 50);
  PlayerGuildData& guild = PlayerGuildData::Instance();
  // Works on a copy of the configuration, which then replaces the stored one, so the cost and rune
  // count from the set-up stay in force.
  CS_GuildBossRaidConfig raid = guild.BossRaidConfigList().front();
  raid.stage_save_rune_list = std::vector<CS_GuildBossRaidSaveRuneConfig>(2);
  (*raid.stage_save_rune_list)[0].stage = 1;
  (*raid.stage_save_rune_list)[0].save_rune = 4;
  (*raid.stage_save_rune_list)[1].stage = 2;
  (*raid.stage_save_rune_list)[1].save_rune = 6;
  CS_GuildBossConfig config;
  config.raid_config_list = std::vector<CS_GuildBossRaidConfig>{raid};
  guild.UpdateGuildBossRaidConfig(config);
  CS_GuildBossRaidValue value;
  value.raid_idn = 9;
  // Five seconds ahead is the difference between the clocks that the lobby has to put up with.
  value.open_time = TolvTime::REAL_TIME().AddSeconds(5);
  value.expire_time = TolvTime::REAL_TIME().AddHours(2);
  value.played_guild_raid_rune = 1;
  guild.RefreshGuildBossRaidValue(std::vector<CS_GuildBossRaidValue>{value});
  AddToStringTable({{"PAGE_RaidLobby_Content_GuildBoss_SaveRune", "Saves {0} runes"}});

  OpenGuildBoss();
  const auto* item = h.Find<UIRaidDungeonListItem>("**/PAGE_RaidLobby/Dungeons/Raid_9");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Label(std::string(kPage) + "Dungeons/Raid_9/Gauge/Bar/Text"), "2 / 3");
  EXPECT_FALSE(item->Blocked());
  EXPECT_EQ(Label(std::string(kPage) + "TwoButtons/Btn_FastEnter/Text"), "Quick entry")
      << "an open raid is entered, not opened again";
  EXPECT_FALSE(h.Find<UIDisable>(std::string(kPage) + "TwoButtons/Btn_Create")->IsDisabled());
  // The lobby starts on stage 1, so the panel shows that stage's 4 runes and not the 6 of stage 2.
  EXPECT_EQ(Label(std::string(kPage) + "Info/Slots/1_Slot/Text"), "Saves 4 runes");
}

// The row follows two things, the boss's own state and the guild battle around it. The battle's
// end closes the row even though the boss still has hit points.
TEST_F(RaidLobbyTest,
       ACrackBossRowShowsItsPhaseAndHitPointsAndTurnsFinishedWhenTheGuildBattleEnds) {
  Member(5);
  CrackBoss(false, 1);
  PlayerGuildData& guild = PlayerGuildData::Instance();
  CS_GuildCrackBossRaidInfo* info = guild.FindCrackBossInfo(11);
  ASSERT_NE(info, nullptr);
  // The entry is changed in place through the pointer into the guild model. Phase 2 selects the
  // name and picture of stage 2, and 25 of 100 hit points fill a quarter of the gauge.
  info->current_phase = 2;
  info->boss_hp_current = 25;
  info->boss_hp_max = 100;
  CS_GuildBattleData battle;
  battle.battle_type = eGuildBattleType::GuildCrackBossRaid;
  // Replaces the battle set by CrackBoss, which would have lasted until tomorrow, with one that
  // ends in three seconds.
  battle.crack_boss_data.emplace().end_time = TolvTime::REAL_TIME().AddSeconds(3);
  guild.UpdateBattleInfo(std::vector<CS_GuildBattleData>{battle});
  OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildCrackBoss);
  const std::string row = std::string(kPage) + "Dungeons/Raid_11/";
  const auto* item = h.Find<UIRaidDungeonListItem>("**/PAGE_RaidLobby/Dungeons/Raid_11");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ShownStage(), 2) << "the phase the boss has reached";
  EXPECT_EQ(Label(row + "BossName"),
            GlobalData::GetLocalizeText(PlayerRaidData::GetBossNameKey("Rift", 2)));
  // The expected text goes through the same formatter as the game, so the test fixes the value and
  // not the way a percentage is written.
  EXPECT_EQ(Label(row + "Gauge/Bar/Text"), KVL::Format("{0:P2}", 0.25));
  EXPECT_FLOAT_EQ(item->m_Gauge->value(), 0.25f);
  EXPECT_TRUE(item->CountingDown());
  EXPECT_FALSE(item->Blocked());
  EXPECT_FALSE(item->m_FinishedText->gameObject().activeSelf());

  // The countdown has to run out by itself: 4.5 seconds pass, the battle ended after three, and no
  // request or tap is involved.
  h.Seconds(4.5f);
  EXPECT_FALSE(item->CountingDown());
  EXPECT_TRUE(item->m_FinishedText->gameObject().activeSelf());
  EXPECT_EQ(Label(row + "Finished"), "Defeated");
  EXPECT_TRUE(item->Blocked()) << "the battle is over";
}

// The rays around the reward are shown exactly when it can be taken. The button has two meanings:
// with a reward ready it takes it, otherwise it opens a popup that tells what there is to win.
TEST_F(RaidLobbyTest, AGuildBoss2RowShowsItsRewardWithRaysWhileItCanBeTakenAndItsButtonTakesIt) {
  std::vector<std::string> fx;
  SoundPort::Install(std::make_unique<RecordingFx>(fx));
  struct Case {
    std::optional<int64_t> damage;
    bool rays;
    const char* request;
  };
  // The limit is 100 damage, so 150 gives the rays and the request, and 50 neither.
  const Case cases[] = {
      {150, true, "request:C2G_StackDamageRaidTakeReward"},
      {50, false, ""},  // not enough damage: the reward popup tells what the raid gives
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.damage);
    // Cleared before the old lobby is left, so the halt of the first pass's rays falls into the
    // second pass's log and can be checked at the end.
    fx.clear();
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    Member(3);
    GuildBoss2(c.damage);
    OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildBoss2);
    const std::string row = std::string(kPage) + "Dungeons/Raid_12/";
    auto* item = h.Find<UIRaidDungeonListItem>("**/PAGE_RaidLobby/Dungeons/Raid_12");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->m_RewardRoot->activeSelf());
    EXPECT_EQ(item->m_RewardIcon->IconName().rfind("icon_gacha_", 0), 0u);
    EXPECT_EQ(item->RaysShown(), c.rays);
    // The effect is played on the reward's icon node. Being the first copy of this port it is
    // number 1.
    EXPECT_EQ(Contains(fx, "clone:UI_RewardRays/Idle#1@Icon"), c.rays);
    // A refresh fills the row again, and starting the effect again there would leave two copies
    // running on one icon.
    h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby")->RaidRefresh(false, false);
    EXPECT_EQ(shell_testing::Count(fx, "clone:UI_RewardRays/Idle#2@Icon"), 0)
        << "a refresh keeps the rays playing";
    EXPECT_EQ(item->RaysShown(), c.rays);
    EXPECT_EQ(Label(row + "Gauge/Bar/Text"), "100%") << "no boss state yet: full hit points";
    EXPECT_TRUE(item->CountingDown()) << "open all day: the countdown runs to the closing";
    EXPECT_FALSE(item->Blocked());
    s.calls.clear();
    h.Tap(row + "Reward/Btn_Reward");
    h.Frames(2);
    EXPECT_EQ(LastRequest(), c.request);
    if (!c.rays) {
      EXPECT_NE(h.Find<POPUP_StackDamageReward>("**/POPUP_StackDamageReward"), nullptr);
    }
  }
  s.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
  EXPECT_TRUE(Contains(fx, "halt:UI_RewardRays:UI_RewardRays/Idle#1"))
      << "the rays end with their row";
  // The port writes into the local vector, so it has to be taken out before the vector is gone.
  SoundPort::Reset();
}

// Taking a stack-damage reward holds the input until its answer, which gives it back also when
// the ranking shown is still fresh and asks nothing more.
TEST_F(RaidLobbyTest, TakingAStackDamageRewardGivesTheInputBackOnItsAnswer) {
  Member(3);
  GuildBoss2(150);
  CS_GuildConfig config;
  config.rank_refresh_timeout = 60;
  PlayerGuildData::Instance().set_GuildConfig(config);
  OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildBoss2);
  ASSERT_EQ(LastRequest(), "request:C2G_GuildBoss2GuildUserRankGet");
  // The server's answer has reached the guild model before the page's answer handler runs.
  PlayerGuildData::Instance()
      .RGCBRankContainerList.emplace_back(eGameRankingType::GuildBoss2Guild, 12)
      .last_get_time = TolvTime::REAL_TIME();
  G2C_GuildBoss2GuildUserRankGetAck ranks;
  ranks.raid_idn = 12;
  s.AnswerModel(ranks);
  h.Frames(2);
  // The input lock as the player models ask for it.
  struct LockWatch : PlayerUiPort {
    explicit LockWatch(bool& locked) : locked(locked) {}
    void LockInput() override { locked = true; }
    void UnlockInput() override { locked = false; }
    bool& locked;
  };
  bool locked = false;
  // Installed after the ranking has been answered, so its earlier lock and release do not reach
  // this flag.
  PlayerUiPort::Install(std::make_unique<LockWatch>(locked));
  s.calls.clear();
  h.Tap(std::string(kPage) + "Dungeons/Raid_12/Reward/Btn_Reward");
  h.Frames(2);
  ASSERT_EQ(LastRequest(), "request:C2G_StackDamageRaidTakeReward");
  EXPECT_TRUE(locked) << "the take request holds the input";
  s.calls.clear();
  s.AnswerModel(G2C_StackDamageRaidTakeRewardAck{});
  h.Frames(2);
  EXPECT_EQ(LastRequest(), "") << "the ranking shown is still fresh";
  EXPECT_FALSE(locked) << "the answer gives the input back";
  // Puts the scene's recording ports back, because the installed port refers to the local flag.
  s.RecordModels();
}

// The popup gathers the gachas of all stages of a raid. Raid 1 has 900 in its first stage and 900
// and 901 in its second, which makes two sources and not three.
TEST_F(RaidLobbyTest, TheRewardListButtonShowsEveryDropGachaOfTheRaidOnce) {
  RegisterPOPUP_GachaRewardListTemplate();
  const auto reward = [](int32_t gacha, int32_t item) {
    CS_ServerRewardData data;
    data.reward_type = eREWARD_TYPE::GameItem;
    data.reward_value = item;
    data.reward_count_min = 1;
    data.reward_count_max = 1;
    // The contents are placed in the player's reward data beforehand, so the popup finds both
    // there and needs no request.
    PlayerData::Instance().UpdateServerReward(eREWARD_TYPE::GachaIDN, gacha,
                                              std::vector<CS_ServerRewardData>{data});
  };
  reward(900, 1);
  reward(901, 2);
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {});
  s.calls.clear();
  h.Tap(std::string(kPage) + "Dungeons/Raid_1/Btn_RewardList");
  ASSERT_TRUE(s.RunUntilPopup());
  auto* popup = h.Find<POPUP_GachaRewardList>("**/POPUP_GachaRewardList");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_Title->text(), "Drops");
  ASSERT_EQ(popup->Shown().size(), 2u) << "gacha 900 of both stages counts once, with 901";
  EXPECT_EQ(LastRequest(), "") << "both sources were known";
  // The button lies on the row, and its tap must not also count as a tap on the row behind it.
  EXPECT_EQ(s.main->CurrentPage()->m_PageName, "PAGE_RaidLobby")
      << "the row's tap is no raid selection change";
}

// The timeout protects the server from repeated taps: within 60 seconds of the last fetch the
// player gets a message, and afterwards the refresh goes through.
TEST_F(RaidLobbyTest, ARankingRefreshWithinTheTimeoutSaysSoAndAsksNothing) {
  Member(5);
  CrackBoss(false, 1);
  CS_GuildConfig config;
  config.rank_refresh_timeout = 60;
  PlayerGuildData::Instance().set_GuildConfig(config);
  OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildCrackBoss);
  ASSERT_EQ(LastRequest(), "request:C2G_GuildCrackBossGuildRankGet");
  PlayerGuildData::RGCB_RankContainer& ranking =
      PlayerGuildData::Instance().RGCBRankContainerList.emplace_back(
          eGameRankingType::GuildCrackBossGuild, 11);
  // Sets the moment the timeout is counted from. An answer without this entry would leave nothing
  // fresh, and the refresh would be sent.
  ranking.last_get_time = TolvTime::REAL_TIME();
  s.AnswerModel(G2C_GuildCrackBossGuildRankGetAck{});
  h.Frames(2);
  PAGE_RaidLobby* page = h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby");
  ASSERT_NE(page, nullptr);
  s.calls.clear();
  // The handler is called directly because this content shows the single entry button, and the
  // group with the refresh button is hidden.
  page->OnRefreshClicked();
  h.Frames(1);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:Wait a moment"));
  EXPECT_EQ(LastRequest(), "");

  // Once the timeout has passed the refresh asks again, with the boss state.
  TolvTime::set_SERVER_TIME(TolvTime::REAL_TIME().AddSeconds(61));
  s.calls.clear();
  page->OnRefreshClicked();
  h.Frames(1);
  EXPECT_FALSE(Contains(s.calls, "model.Toast:Wait a moment"));
  EXPECT_EQ(LastRequest(), "request:C2G_GuildCrackBossGuildRankGet");
}

// Counts the input locks the models and screens hold.
class CountingLocks final : public PlayerUiPort {
 public:
  void LockInput() override { ++held; }
  void UnlockInput() override { --held; }
  int held = 0;
};

// The lock belongs to the whole game and not to the page, so the handler of the answer has to
// release it even when the page that asked is gone. Otherwise the player would be unable to tap
// anything on the next page.
TEST_F(RaidLobbyTest, ARankingAnswerAfterThePlayerLeftStillGivesTheInputBack) {
  Member(5);
  CrackBoss(false, 1);
  auto locks = std::make_unique<CountingLocks>();
  // The port takes over the ownership, so a plain pointer is kept to read the count afterwards.
  CountingLocks* counted = locks.get();
  PlayerUiPort::Install(std::move(locks));
  OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildCrackBoss);
  ASSERT_EQ(LastRequest(), "request:C2G_GuildCrackBossGuildRankGet");
  EXPECT_EQ(counted->held, 1) << "the ranking request locks the input";
  s.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
  s.AnswerModel(G2C_GuildCrackBossGuildRankGetAck{});
  h.Frames(2);
  EXPECT_EQ(counted->held, 0);
}

// Looks into the requests themselves, not just their names: which raid they are for, whether the
// boss state is asked along, and which reward tables are already known.
TEST_F(RaidLobbyTest, ACrackBossRankingTabAsksItsRankingAndOnlyTheGuildTabOffersItsRewards) {
  RegisterRankingTemplates();
  Member(5);
  CrackBoss(false, 1);
  std::vector<std::pair<std::string, bool>> asked;  // request, with the boss state
  std::optional<C2G_RankRewardGet> rewardAsked;
  const auto recording = PlayerNetwork::Capture;
  // This wrapper refers to locals of the test, so it is taken out again as soon as the reward
  // request has been sent.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    if (request.type == typeid(C2G_GuildCrackBossGuildUserRankGet)) {
      const auto& sent = *static_cast<const C2G_GuildCrackBossGuildUserRankGet*>(request.packet);
      EXPECT_EQ(sent.raid_idn, 11);
      asked.emplace_back(std::string(request.name), sent.get_raid_state);
    }
    if (request.type == typeid(C2G_RankRewardGet))
      rewardAsked = *static_cast<const C2G_RankRewardGet*>(request.packet);
    return recording(request);
  };
  OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildCrackBoss);
  ASSERT_EQ(LastRequest(), "request:C2G_GuildCrackBossGuildRankGet");
  // No ranking is stored with this answer, so the guild tab is not fresh and asks again when the
  // player comes back to it.
  s.AnswerModel(G2C_GuildCrackBossGuildRankGetAck{});
  h.Frames(2);
  const std::string reward = std::string(kPage) + "Ranking/Btn_Reward";
  EXPECT_EQ(Label(std::string(kPage) + "Ranking/Title"), "Guild ranking");
  EXPECT_TRUE(h.Find(reward)->activeSelf());

  // A tab asks its own ranking without the boss state, and hides the rewards.
  h.Tap(std::string(kPage) + "Difficulties/Diff_1");
  h.Frames(1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].second) << "only a refresh asks for the boss state";
  EXPECT_EQ(Label(std::string(kPage) + "Ranking/Title"), "Member ranking");
  s.AnswerModel(G2C_GuildCrackBossGuildUserRankGetAck{});
  h.Frames(2);
  EXPECT_FALSE(h.Find(reward)->activeSelf());

  // Back on the guild tab the rewards of the raid are asked and shown under their title.
  h.Tap(std::string(kPage) + "Difficulties/Diff_0");
  h.Frames(1);
  s.AnswerModel(G2C_GuildCrackBossGuildRankGetAck{});
  h.Frames(2);
  CS_RankRewardData table;
  table.kind_type = eRankRewardKindType::GuildCrackBoss;
  table.rank_reward_idn = 70;
  // With table 70 already stored, the request lists it as known. The server can then answer with
  // the number alone, as the answer below does, and the popup shows the stored table.
  PlayerData::Instance().UpdateRankRewardCache(false, eRankRewardKindType::GuildCrackBoss, 70,
                                               table);
  h.Tap(reward);
  h.Frames(1);
  PlayerNetwork::Capture = recording;
  ASSERT_TRUE(rewardAsked);
  EXPECT_EQ(rewardAsked->get_type, eRankRewardKindType::GuildCrackBoss);
  // The rewards are asked for by raid, here the crack boss raid 11.
  EXPECT_EQ(rewardAsked->req_idn_list,
            std::optional<std::vector<int32_t>>(std::vector<int32_t>{11}));
  EXPECT_EQ(rewardAsked->cached_rank_reward_idns,
            std::optional<std::vector<int32_t>>(std::vector<int32_t>{70}));
  G2C_RankRewardGetAck answer;
  answer.rank_reward_idn = 70;
  s.AnswerModel(answer);
  ASSERT_TRUE(s.RunUntilPopup());
  auto* popup = h.Find<POPUP_RankReward>("**/POPUP_RankReward");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_TitleText->text(), "Crack boss rewards");
}

// The look of a button has two parts, the sprite picked by index and the label colours taken from
// the presets. Stage 1 is the selected one, and stage 2 serves as the comparison.
TEST_F(RaidLobbyTest, TheSelectedDifficultyLooksSelectedInItsSpriteAndLabelColours) {
  ASSERT_FALSE(UIRoot::list().empty());
  UILabelColorPresetData presets;
  presets.ResetDefault();
  // The colours come from presets held by the UI root. The object is local to this test, so the
  // root's pointer is cleared again on the last line.
  UIRoot::list().front()->m_LabelColorPresetData = &presets;
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {});
  const auto* chosen = h.Find<UIRaidDungeonDiffListItem>("**/PAGE_RaidLobby/Difficulties/Diff_0");
  const auto* other = h.Find<UIRaidDungeonDiffListItem>("**/PAGE_RaidLobby/Difficulties/Diff_1");
  ASSERT_NE(chosen, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(chosen->Stage(), 1);
  EXPECT_EQ(chosen->m_BackgroundState->activeIndex(), 1);
  EXPECT_EQ(chosen->m_Background->spriteName(), "btn_diff_on");
  EXPECT_TRUE(chosen->m_Title->applyGradient()) << "the white gradient preset";
  EXPECT_EQ(other->m_BackgroundState->activeIndex(), 0);
  EXPECT_EQ(other->m_Background->spriteName(), "btn_diff_off");
  EXPECT_FALSE(other->m_Text->applyGradient());
  EXPECT_EQ(other->m_Text->color(), UIColor::GetColor("807C69")) << "the strong beige preset";
  UIRoot::list().front()->m_LabelColorPresetData = nullptr;
}

// What the page shows around its lists depends on the content: open eyes for the prison boss 2, a
// one-line description for the ranking raids, and a background picture for each case here.
TEST_F(RaidLobbyTest, TheLayoutFollowsTheContentEyesDescriptionLineAndTheBackgroundPicture) {
  const std::filesystem::path before = engine::Resources::root();
  // The pictures are read from the project's content folder, as the test has to see a real one
  // decoded. The earlier root is put back at the end, since it is shared by the tests that follow.
  engine::Resources::SetRoot(std::filesystem::path(QVR_SOURCE_DIR) / "content");
  std::vector<std::string> fx;
  SoundPort::Install(std::make_unique<RecordingFx>(fx));
  struct Case {
    eRAID_CONTENT_TYPE type;
    int eyes;
    bool one_line;
  };
  const Case cases[] = {
      {eRAID_CONTENT_TYPE::PrisonBoss, 0, false},
      {eRAID_CONTENT_TYPE::PrisonBoss2, 1, false},
      {eRAID_CONTENT_TYPE::GuildCrackBoss, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.type));
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    fx.clear();
    PAGE_RaidLobby& page =
        c.type == eRAID_CONTENT_TYPE::GuildCrackBoss ? OpenWithoutFetch(c.type) : Open(c.type);
    ASSERT_EQ(page.m_EyeSprites.size(), 2u);
    for (const auto& eye : page.m_EyeSprites) EXPECT_EQ(eye->activeIndex(), c.eyes);
    EXPECT_EQ(page.m_OneLineDescParent->activeSelf(), c.one_line);
    EXPECT_EQ(page.m_TwoLineDescParent->activeSelf(), !c.one_line);
    EXPECT_EQ(page.DescriptionInUse(),
              c.one_line ? page.m_ListDescriptionOneLine.get() : page.m_ListDescription.get());
    EXPECT_NE(page.Background(), nullptr) << "the picture decodes";
    EXPECT_NE(page.m_BG->GetTexture(), nullptr) << "and shows";
    EXPECT_TRUE(Contains(fx, "loadsound:UI_SelectStage"));
  }
  s.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
  PAGE_RaidLobby& prison = Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {});
  // The text key is built from the raid's ID and the stage, here Golem and 1, the first selection
  // of the prison boss.
  EXPECT_EQ(prison.DescriptionInUse()->text(),
            GlobalData::GetLocalizeText(PlayerRaidData::GetRaidDescriptionKey("Golem", 1)));
  // Clears the log while the lobby is still open, so the unloading found below belongs to leaving
  // it.
  fx.clear();
  s.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
  EXPECT_TRUE(Contains(fx, "unloadsound:UI_SelectStage")) << "the page's sounds go with it";
  SoundPort::Reset();
  engine::Resources::SetRoot(before);
}

// The list the page holds may be out of date by the time of a tap. A refused entry brings the true
// state, and the page corrects the row and its own data without asking for the list again.
TEST_F(RaidLobbyTest, ARoomRowShowsItsLeadersPictureAndARefusedEntryChangesItToTheAnsweredState) {
  PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss);
  CS_RaidRoomListData room = Room(12, 3, 4, "Bob");
  room.leader_profile_url = "http://pics/bob.png";
  AnswerRooms(1, {room});
  const auto* row = h.Find<UIRaidLobbyRoomListItem>("**/PAGE_RaidLobby/Rooms/List/Room_0");
  ASSERT_NE(row, nullptr);
  // The tag under which the picture is loaded consists of "Profile_" and the address, so a reused
  // row can tell whose picture it shows.
  EXPECT_EQ(row->m_LeaderImage->ImageTag(), "Profile_http://pics/bob.png");
  EXPECT_TRUE(row->Enterable());
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/List/Room_0/State"), "Lv1 open");

  s.calls.clear();
  h.Tap(std::string(kPage) + "Rooms/List/Room_0/Btn_Enter");
  ASSERT_TRUE(s.RunUntilPopup());
  ASSERT_EQ(LastRequest(), "request:C2G_RaidRoomEnter");
  G2C_RaidRoomEnterAck ack;
  ack.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
  // The answer gives a state but no number of players. For a full room the page sets the count to
  // the maximum, so 3 of 4 becomes 4 of 4 in the list.
  ack.room_state = eRAID_ROOM_STATE_TYPE::Full;  // someone took the last seat meanwhile
  ack.req_level = 5;
  s.AnswerModel(ack);
  h.Frames(5);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:That room is full"));
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/List/Room_0/State"), "Lv5 full");
  // The same row object is looked at again: it was updated in place and not built anew.
  EXPECT_FALSE(row->Enterable());
  EXPECT_TRUE(row->m_Disabler->IsDisabled());
  ASSERT_EQ(page.RoomList().size(), 1u);
  EXPECT_EQ(page.RoomList()[0].user_count, 4) << "the list keeps what the answer said";
  EXPECT_EQ(page.RoomList()[0].req_level, 5);
}

// The ranking raids differ in their ranking type, in the length of the difficulty list and in the
// help button. The reserved types have no rows in the raid table of this test, so they show that
// the page also copes with an empty raid list.
TEST_F(RaidLobbyTest,
       TheRankingRaidsShowTheirRankingInPlaceOfTheRoomsAndTheReservedTypesAskNothing) {
  struct Case {
    eRAID_CONTENT_TYPE type;
    eGameRankingType ranking;
    bool short_list;
  };
  const Case cases[] = {
      {eRAID_CONTENT_TYPE::GuildCrackBoss, eGameRankingType::GuildCrackBossGuild, false},
      {eRAID_CONTENT_TYPE::GuildBoss2, eGameRankingType::GuildBoss2Guild, true},
      {eRAID_CONTENT_TYPE::StackDamageRaid_Reserve_1, eGameRankingType::StackDamageRaidUser, false},
      {eRAID_CONTENT_TYPE::StackDamageRaid_Reserve_3, eGameRankingType::StackDamageRaidUser, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.type));
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    s.calls.clear();
    PAGE_RaidLobby& page = OpenWithoutFetch(c.type);
    EXPECT_FALSE(page.m_ForRaidRoomParent->activeSelf());
    EXPECT_TRUE(page.m_GuildCrackBossRankingList->gameObject().activeSelf());
    EXPECT_EQ(page.m_GuildCrackBossRankingList->RankType(), c.ranking);
    // For the crack boss this holds because its ranking has not been answered yet; once it has,
    // the button appears, as the tests of the tabs show.
    EXPECT_FALSE(page.m_RankingRewardBtn->activeSelf()) << "shown only with the guild ranking";
    EXPECT_EQ(page.m_Help->activeSelf(), c.type != eRAID_CONTENT_TYPE::GuildCrackBoss);
    EXPECT_EQ(page.m_DifficultyScrollSmallRoot->activeSelf(), c.short_list);
    EXPECT_EQ(page.m_DifficultyScrollRoot->activeSelf(), !c.short_list);
    EXPECT_EQ(page.DescriptionInUse(), page.m_ListDescriptionOneLine.get());
    if (c.ranking == eGameRankingType::StackDamageRaidUser) {
      EXPECT_EQ(LastRequest(), "") << "no begin request for a reserved type";
      // The group is hidden through its alpha, which leaves the player no button that could send a
      // request.
      EXPECT_EQ(page.m_OneButton->alpha(), 0.0f) << "nor a refresh";
    }
  }
}

// Whether a row is blocked follows from the current time against the raid's opening hours. The
// text is a string key that comes with the configuration.
TEST_F(RaidLobbyTest, APrisonBoss2RowTellsItsOpeningHoursAndIsBlockedOutsideThem) {
  LoadStringTable({{"PB2_Now", "Open until noon"}, {"PB2_Later", "Opens tonight"}});
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const auto window = [&](int32_t raid, int from_hours, int to_hours, const char* description) {
    CS_RaidOpenTime entry;
    entry.raid_idn = raid;
    entry.time_type = eRAID_TIME_TYPE::Time;
    entry.beginend_time.emplace();
    entry.beginend_time->begin_time = now.AddHours(from_hours);
    entry.beginend_time->end_time = now.AddHours(to_hours);
    entry.description = description;
    return entry;
  };
  G2C_RaidInfoGetAck info;
  info.content_type = eRAID_CONTENT_TYPE::PrisonBoss2;
  info.is_reset = true;
  // Raid 20 has been open for an hour and has one more to go; raid 21 opens in three hours. So one
  // row is free and the other blocked at the same moment.
  info.prison_boss2_config.emplace().open_time_list =
      std::vector<CS_RaidOpenTime>{window(20, -1, 1, "PB2_Now"), window(21, 3, 5, "PB2_Later")};
  PlayerRaidData::Instance().UpdateRaidConfig(info);
  Open(eRAID_CONTENT_TYPE::PrisonBoss2);
  const struct {
    int32_t raid;
    const char* description;
    bool blocked;
  } rows[] = {{20, "Open until noon", false}, {21, "Opens tonight", true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.raid);
    const std::string row = "**/PAGE_RaidLobby/Dungeons/Raid_" + std::to_string(r.raid);
    const auto* item = h.Find<UIRaidDungeonListItem>(row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Label(row + "/Description"), r.description);
    EXPECT_EQ(item->Blocked(), r.blocked);
  }
}

// An instance boss may have been opened for a price. The badge is meant for those paid with a game
// item, and a price in gold must not show it.
TEST_F(RaidLobbyTest, AnInstanceBossOpenedWithAGameItemShowsThePaidBadgeWithTheHeldCount) {
  LoadStringTable({{"PAGE_RaidLobby_Content_InstanceBoss_PaidGameItem", "Paid ({0} held)"}});
  for (const eREWARD_TYPE cost_type : {eREWARD_TYPE::GameItem, eREWARD_TYPE::Gold}) {
    SCOPED_TRACE(ToName(cost_type));
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    // The content's costs as the raid model holds them.
    CS_RaidOpenCostData cost;
    cost.cost_data = CS_RewardData::Make(cost_type, 300, 1);
    cost.raid_idns = {7};
    CS_BaseRaidConfig config;
    config.open_cost_list = std::vector<CS_RaidOpenCostData>{cost};
    // Passing true replaces the stored configuration, so the second case does not see the item
    // cost of the first.
    PlayerRaidData::Instance().UpdateRaidConfig(eRAID_CONTENT_TYPE::InstanceBoss,
                                                std::optional<CS_BaseRaidConfig>(config), true);
    Open(eRAID_CONTENT_TYPE::InstanceBoss);
    const auto* item = h.Find<UIRaidDungeonListItem>("**/PAGE_RaidLobby/Dungeons/Raid_7");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_PaidBadge->activeSelf(), cost_type == eREWARD_TYPE::GameItem);
    if (cost_type == eREWARD_TYPE::GameItem) {
      // The player of this test owns none of item 300, so the badge counts 0.
      EXPECT_EQ(item->m_PaidText->text(), "Paid (0 held)");
    }
    EXPECT_FALSE(item->Blocked());
  }
}

// A defeated boss and one closed for today both show the finished text and stop counting, but the
// block for a dead boss belongs to the defeated one. The lock icon stays off in the three cases
// because the season itself is running.
TEST_F(RaidLobbyTest, AGuildBoss2RowShowsTheSeasonsBossStateAndItsDayClosedOrDefeated) {
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 3, 10, 12, 0, 0));
  struct Case {
    const char* name;
    bool defeated;
    bool closed_today;
  };
  const Case cases[] = {
      {"hurt", false, false},
      {"defeated", true, false},
      {"closed for today", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    Member(3);
    // Sets the opening hours to the whole day again for each case, so the closed day of the last
    // case has to be set on top of it.
    GuildBoss2(std::nullopt);
    const KVL::DateTime now = TolvTime::REAL_TIME();
    if (c.closed_today) {
      G2C_GuildBossRaid2InfoGetAck ack;
      ack.result = eGuildResult::Success;
      ack.stack_damage_raid_config =
          *PlayerRaidData::Instance().FindConfig<CS_StackDamageRaidConfig>(
              eRAID_CONTENT_TYPE::GuildBoss2);
      CS_StackDamageRaidInfoData& info = ack.stack_damage_raid_config->stack_damage_raid_info;
      // Open for a moment that has passed today.
      info.open_time = KVL::DateTime(2020, 1, 1, 0, 0, 0);
      // The window lasts from midnight to one second past. The clock stands at noon, so today's
      // opening is over while the season goes on.
      info.close_time = KVL::DateTime(2020, 1, 1, 0, 0, 0).AddSeconds(1);
      PlayerRaidData::Instance().Apply(ack);
    }
    const CS_StackDamageRaidInfoData& info =
        PlayerRaidData::Instance()
            .FindConfig<CS_StackDamageRaidConfig>(eRAID_CONTENT_TYPE::GuildBoss2)
            ->stack_damage_raid_info;
    // The state counts for the season it names. The number is worked out with the game's own
    // calculation, because a state of another season would be ignored and the row would show full
    // hit points.
    const int season = GameCalculator::GetStackDamageRaidSeason(
        info.cycle_type, info.season_base_time, now,
        static_cast<KVL::DayOfWeek>(PlayerData::Instance().GetStartWeek()));
    CS_GuildBoss2BossStateData state;
    state.season_idx = season;
    state.raid_idn = 12;
    state.boss_hp = c.defeated ? 0 : 40;
    state.boss_hp_max = 100;
    // The finish time goes together with the hit points: zero and five minutes ago for the
    // defeated boss, 40 of 100 and the minimum date for the others.
    state.battle_finish_time = c.defeated ? now.AddMinutes(-5) : KVL::DateTime::MinValue();
    PlayerGuildData::Instance().UpdateGuildBoss2BossState(
        season, std::optional<CS_GuildBoss2BossStateData>(state), std::nullopt);
    OpenWithoutFetch(eRAID_CONTENT_TYPE::GuildBoss2);
    const std::string row = std::string(kPage) + "Dungeons/Raid_12/";
    const auto* item = h.Find<UIRaidDungeonListItem>("**/PAGE_RaidLobby/Dungeons/Raid_12");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Label(row + "Gauge/Bar/Text"), KVL::Format("{0:P2}", c.defeated ? 0.0 : 0.4));
    EXPECT_EQ(item->m_DeadBlock->activeSelf(), c.defeated);
    EXPECT_EQ(item->m_FinishedText->gameObject().activeSelf(), c.defeated || c.closed_today);
    EXPECT_EQ(item->CountingDown(), !c.defeated && !c.closed_today);
    EXPECT_FALSE(item->m_LockIcon->activeSelf()) << "the season is open";
  }
}

// The entry cost of the selected raid comes from the configuration of its kind as the game server
// sent it, read off the wire: the first prison boss and the instance boss carry costs as the
// others.
TEST_F(RaidLobbyTest, TheInformationPanelShowsTheEntryCostTheServersConfigurationCarries) {
  LoadStringTable({{"PAGE_RaidLobby_InfoTitleEnter", "Entry"}});
  G2C_AccountLoginAck login;
  login.level = 20;
  login.player_idx = kMe;
  // The panel shows what the player holds against the cost, so 2000 gold and a cost of 1500 give
  // "2,000/1,500".
  login.point_data.gold = 2000;
  PlayerData::Instance().SetupFromLogin(login);
  const struct {
    eRAID_CONTENT_TYPE type;
    int32_t raid;
    int32_t gold;
  } cases[] = {{eRAID_CONTENT_TYPE::PrisonBoss, 1, 1500},
               {eRAID_CONTENT_TYPE::InstanceBoss, 7, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToName(c.type));
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    CS_RaidEnterCostData enter;
    enter.cost_data = CS_RewardData::Make(eREWARD_TYPE::Gold, 0, c.gold);
    enter.raid_idns = {c.raid};
    CS_RaidOpenCostData open;
    // The opening cost is a different amount from the entry costs, so a mix-up of the two lists
    // would show in the panel or in the last check.
    open.cost_data = CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 5000);
    open.raid_idns = {c.raid};
    G2C_RaidInfoGetAck sent;
    sent.content_type = c.type;
    sent.is_reset = true;
    // The two contents have their own optional field in the answer, and both types share a base
    // with the cost lists. The casts give the two branches one common type, and the reference
    // writes into the answer itself.
    CS_BaseRaidConfig& config =
        c.type == eRAID_CONTENT_TYPE::PrisonBoss
            ? static_cast<CS_BaseRaidConfig&>(sent.prison_boss_config.emplace())
            : static_cast<CS_BaseRaidConfig&>(sent.instance_bosss_config.emplace());
    config.enter_cost_list = std::vector<CS_RaidEnterCostData>{enter};
    config.open_cost_list = std::vector<CS_RaidOpenCostData>{open};
    const std::vector<uint8_t> frame =
        KVL::PacketWriteFormatter::Serialize(sent, {false, false, 125});
    // The written frame begins with four bytes that are not part of the packet's body, so the
    // reader starts after them. Writer and reader get the same options and would otherwise not
    // agree on the format.
    KVL::BinaryReader reader(std::span<const uint8_t>(frame.data() + 4, frame.size() - 4));
    PlayerRaidData::Instance().UpdateRaidConfig(
        KVL::PacketReadFormatter::Serialize<G2C_RaidInfoGetAck>(reader, {false, false, 125}));
    Open(c.type);
    EXPECT_EQ(Label(std::string(kPage) + "Info/Title"), "Entry");
    EXPECT_EQ(Label(std::string(kPage) + "Info/Slots/0_Slot/Text"),
              "2,000/" + KVL::FormatNumber(c.gold, "N0"));
    EXPECT_EQ(
        PlayerRaidData::Instance().GetOpenCosts(c.type, c.raid)->front().cost_data.reward_count,
        5000);
  }
}

}  // namespace
