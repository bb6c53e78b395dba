// The raid lobby in the shell: the raid and difficulty it starts on, the room list and its pages,
// quick entry's fall-backs, and where a closed connection popup leads.
#include "screens/raid/PAGE_RaidLobby.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"
#include "screens/raid/RaidLobbyMemory.h"
#include "screens/raid/RaidTemplates.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_Progress.h"

namespace {

using shell_testing::Contains;

constexpr const char* kPage = "**/PAGE_RaidLobby/";
constexpr int64_t kMe = 100;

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

class RaidLobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRaidTemplates();
    ASSERT_TRUE(s.InitGame());
    ASSERT_TRUE(s.Boot());
    shell_testing::RegisterRecordingPage("PAGE_RaidRoom");
    shell_testing::RegisterRecordingPage("PAGE_Main");
    LoadStringTable({{"PAGE_RaidLobby_RoomListEmpty", "No rooms"},
                     {"PAGE_RaidLobby_Loading", "Loading"},
                     {"PAGE_RaidLobby_ReqLevelUnderAlarm", "Level {0} needed"},
                     {"PAGE_RaidLobby_FastEnterBtn", "Quick entry"},
                     {"PAGE_RaidLobby_FastEnterNeedOpenBtn", "Open"},
                     {"PAGE_RaidLobby_CannotOpenAuth_GuildBoss", "No right to open"},
                     {"PAGE_RaidLobby_CannotOpenPoint_GuildBoss", "Not enough points"},
                     {"PAGE_RaidLobby_OpenConfirm_GuildBoss", "Open the boss?"},
                     {"PAGE_RaidLobby_AlreadyOpen", "Already open"},
                     {"GUILD_ERROR_NotEnoughPoint", "guild points short"},
                     {"GUILD_ERROR_NotAuthorize", "guild no right"},
                     {"GUILD_ERROR_IsNotMember", "guild not a member"},
                     {"PAGE_RaidLobby_RoomName", "{0}'s room"},
                     {"PAGE_RaidLobby_StateLevel", "Lv{0} {1}"},
                     {"PAGE_RaidLobby_State_Available", "open"},
                     {"PAGE_RaidLobby_State_Full", "full"},
                     {"PAGE_RaidLobby_StateAlarm_Full", "That room is full"},
                     {"PAGE_RaidLobby_NotFindRoom", "No room found"},
                     {"PAGE_RaidLobby_RoomEnterFailedAlarm", "Could not enter"},
                     {"PAGE_RaidLobby_Content_PrisonBoss", "Prison"},
                     {"PAGE_RaidLobby_Content_InstanceBoss", "Instance"}});
    LoadTable<RaidInfoManager>(
        R"(<Row IDN="1" ID="Golem" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="1" ID="Golem" ContentType="PrisonBoss" StageGroup="2" Stage="2" Step="1" ReqLevel="30"/>)"
        R"(<Row IDN="2" ID="Titan" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="50"/>)"
        R"(<Row IDN="7" ID="Shade" ContentType="InstanceBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="9" ID="Wyrm" ContentType="GuildBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)");
    G2C_AccountLoginAck login;
    login.level = 20;
    login.nick_name = "Hero";
    login.player_idx = kMe;
    PlayerData::Instance().SetupFromLogin(login);
    CRaidLobbyMemory::Instance().Clear();
    s.RecordModels();
  }
  void TearDown() override {
    RaidInfoManager::ClearInstance();
    CRaidLobbyMemory::Instance().Clear();
  }

  PAGE_RaidLobby& Open(eRAID_CONTENT_TYPE type) {
    s.main->LoadPage("PAGE_RaidLobby", {type, false});
    EXPECT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
    auto* page = h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby");
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(LastRequest(), "request:C2G_RaidInfoGet");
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
    raid.open_cost_list = std::vector<CS_GuildPoint>{CS_GuildPoint::Make(eGUILD_POINT_TYPE::GuildPoint, 50)};
    CS_GuildBossConfig config;
    config.raid_config_list = std::vector<CS_GuildBossRaidConfig>{raid};
    guild.UpdateGuildBossRaidConfig(config);
  }
  PAGE_RaidLobby& OpenGuildBoss() {
    s.main->LoadPage("PAGE_RaidLobby", {eRAID_CONTENT_TYPE::GuildBoss, false});
    EXPECT_TRUE(s.RunUntilPage("PAGE_RaidLobby"));
    h.Frames(2);
    auto* page = h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby");
    EXPECT_NE(page, nullptr);
    return *page;
  }

  std::string LastRequest() const {
    for (auto it = s.calls.rbegin(); it != s.calls.rend(); ++it) {
      if (it->rfind("request:", 0) == 0) return *it;
    }
    return {};
  }
  void AnswerRooms(int page, std::vector<CS_RaidRoomListData> rooms) {
    ASSERT_EQ(LastRequest(), "request:C2G_RaidRoomListGet");
    G2C_RaidRoomListGetAck ack;
    ack.page = page;
    if (!rooms.empty()) ack.room_list = std::move(rooms);
    s.AnswerModel(ack);
    h.Frames(2);
  }
  std::string Label(const std::string& path) const {
    const UILabel* label = h.Find<UILabel>(path);
    return label != nullptr ? label->text() : "<missing " + path + ">";
  }

  engine::testing::Harness h;
  shell_testing::ShellScene s{h};
};

TEST_F(RaidLobbyTest, ItStartsOnTheFirstRaidThePlayerMayPlayAndItsHighestAllowedStage) {
  PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss);
  EXPECT_EQ(page.SelectedRaidIDN(), 1);
  EXPECT_EQ(page.SelectedRaidStage(), 1) << "level 20 reaches stage 1, not stage 2's level 30";
  EXPECT_EQ(Label(std::string(kPage) + "DungeonTitle"), "Prison");
  EXPECT_EQ(Label(std::string(kPage) + "TwoButtons/Btn_FastEnter/Text"), "Quick entry");
  EXPECT_EQ(Label(std::string(kPage) + "Difficulties/Diff_0/Text"), "");
  EXPECT_EQ(h.Find<UISprite>(std::string(kPage) + "Difficulties/Diff_1/Lock")->alpha(), 1.0f);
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

TEST_F(RaidLobbyTest, TheRoomListPagesOnRefreshShowsEnterableRoomsFirstAndStartsOverAfterAnEmptyPage) {
  PAGE_RaidLobby& page = Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {Room(11, 4, 4, "Ann"), Room(12, 1, 4, "Bob")});
  ASSERT_EQ(page.RoomList().size(), 2u);
  EXPECT_EQ(page.RoomList()[0].raid_key, 12) << "the full room goes last";
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/List/Room_0/Title"), "Bob's room");
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/List/Room_0/State"), "Lv1 open");
  EXPECT_EQ(Label(std::string(kPage) + "Rooms/List/Room_1/State"), "Lv1 full");
  EXPECT_EQ(page.RoomListPage(), 1);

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

TEST_F(RaidLobbyTest, QuickEntryWithoutARoomMakesAPublicRoomAndTheInstanceBossSaysNoneWasFound) {
  struct Case {
    eRAID_CONTENT_TYPE type;
    const char* next;   // the request after the entry's empty answer, or empty
    const char* toast;  // or null
  };
  const Case cases[] = {
      {eRAID_CONTENT_TYPE::PrisonBoss, "request:C2G_RaidRoomCreate", nullptr},
      {eRAID_CONTENT_TYPE::InstanceBoss, "request:C2G_RaidRoomEnter", "model.Toast:No room found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.type));
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    Open(c.type);
    AnswerRooms(1, {});
    s.calls.clear();
    h.Tap(std::string(kPage) + "TwoButtons/Btn_FastEnter");
    ASSERT_TRUE(s.RunUntilPopup());
    EXPECT_EQ(LastRequest(), "request:C2G_RaidRoomEnter");
    G2C_RaidRoomEnterAck none;
    none.enter_type = eRAID_ROOM_ENTER_TYPE::Fast;
    s.AnswerModel(none);
    h.Frames(2);
    EXPECT_EQ(LastRequest(), c.next);
    if (c.toast != nullptr) EXPECT_TRUE(Contains(s.calls, c.toast));
    if (c.type == eRAID_CONTENT_TYPE::PrisonBoss) {
      G2C_RaidRoomCreateAck failed;
      s.AnswerModel(failed);
    }
    ASSERT_TRUE(h.RunUntil([&] { return h.Find<POPUP_Progress>("**/POPUP_Progress") == nullptr ||
                                        !h.Find<POPUP_Progress>("**/POPUP_Progress")->gameObject().activeInHierarchy(); },
                           120, "the progress popup closes"));
  }
}

TEST_F(RaidLobbyTest, AConnectionThatFailsClosesThePopupWithItsCodeInTheToast) {
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {Room(12, 1, 4, "Bob")});
  s.calls.clear();
  h.Tap(std::string(kPage) + "Rooms/List/Room_0");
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
  ASSERT_TRUE(h.RunUntil([&] {
    for (const std::string& call : s.calls) {
      if (call.rfind("model.Toast:Could not enter(", 0) == 0) return true;
    }
    return false;
  }, 600, "the failure toast"));
  EXPECT_FALSE(Contains(s.pages, "PAGE_RaidRoom.Begin"));
}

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
    GuildWithClosedBoss(c.authority, c.points);
    s.main->LoadPage("PAGE_Main");
    ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
    PAGE_RaidLobby& page = OpenGuildBoss();
    EXPECT_EQ(page.SelectedRaidIDN(), 9);
    EXPECT_EQ(Label(std::string(kPage) + "TwoButtons/Btn_FastEnter/Text"), "Open");
    s.calls.clear();
    h.Tap(std::string(kPage) + "TwoButtons/Btn_FastEnter");
    h.Frames(2);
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

TEST_F(RaidLobbyTest, TheGuildBossOpenAnswerStaysOnAPointOrRightErrorAndLeavesOnAnyOther) {
  struct Case {
    eGuildResult result;
    eRaidOpenResult open;
    const char* toast;
    bool leaves;
  };
  const Case cases[] = {
      {eGuildResult::Success, eRaidOpenResult::AlreadyOpend, "model.Toast:Already open", false},
      {eGuildResult::NotEnoughPoint, eRaidOpenResult::Success, "model.Toast:guild points short", false},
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
    s.pages.clear();
    G2C_GuildBossRaidOpenAck ack;
    ack.result = c.result;
    ack.open_result = c.open;
    s.AnswerModel(ack);
    if (c.leaves) {
      EXPECT_TRUE(s.RunUntilPage("PAGE_Main"));
    } else {
      h.Frames(20);
      EXPECT_FALSE(Contains(s.pages, "PAGE_Main.Begin"));
      EXPECT_NE(h.Find<PAGE_RaidLobby>("**/PAGE_RaidLobby"), nullptr);
    }
    EXPECT_TRUE(Contains(s.calls, c.toast));
  }
}

TEST_F(RaidLobbyTest, LeavingKeepsTheSelectionForTheNextVisit) {
  Open(eRAID_CONTENT_TYPE::PrisonBoss);
  AnswerRooms(1, {});
  s.main->LoadPage("PAGE_Main");
  ASSERT_TRUE(s.RunUntilPage("PAGE_Main"));
  int32_t idn = 0;
  int32_t stage = 0;
  CRaidLobbyMemory::Instance().GetRaidStage(eRAID_CONTENT_TYPE::PrisonBoss, idn, stage);
  EXPECT_EQ(idn, 1);
  EXPECT_EQ(stage, 1);
}

}  // namespace
