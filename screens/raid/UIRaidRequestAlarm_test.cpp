// The raid invitation mark in the shell: shown while an invitation waits, the question it asks,
// and where accepting or refusing leads.
#include "screens/raid/UIRaidRequestAlarm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/assets/TemplateRegistry.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerRaidData.h"
#include "screens/raid/RaidTemplates.h"
#include "ui/IconAlarmManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {

using shell_testing::Contains;
using shell_testing::Count;

constexpr const char* kButton = "**/PAGE_AlarmTest/RaidRequestAlarm/Btn_Invite";

class RaidRequestAlarmTest : public ::testing::Test {
 protected:
  // Loads one raid row and the texts the tests compare, then opens a page that holds nothing but
  // the mark. Templates are registered before the game starts, and models are recorded last, so
  // the startup's own calls stay out of s.calls.
  void SetUp() override {
    RegisterRaidTemplates();
    ASSERT_TRUE(s.InitGame());
    ASSERT_TRUE(s.Boot());
    LoadStringTable({{"PAGE_RaidRoom_InviteNotify", "{0} asks you to fight {1}"},
                     {"TBL_Raid_Name_Golem_1", "Golem"},
                     {"PAGE_RaidRoom_ResponseFailedAlarm", "The room is gone"}});
    LoadTable<RaidInfoManager>(
        R"(<Row IDN="1" ID="Golem" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1"/>)");
    engine::TemplateRegistry::Register(
        "Prefabs/PAGE/PAGE_AlarmTest", [](engine::TemplateBuilder& b) {
          engine::TemplateNode root = b.Root("PAGE_AlarmTest").Layer(template_parts::kUILayer);
          // RunUntilPage waits for this name, so it has to match the one passed to LoadPage.
          root.Add<shell_testing::RecordingPage>().m_PageName = "PAGE_AlarmTest";
          BuildRaidRequestAlarm(root);
        });
    s.main->LoadPage("PAGE_AlarmTest");
    ASSERT_TRUE(s.RunUntilPage("PAGE_AlarmTest"));
    alarm = h.Find<UIRaidRequestAlarm>("**/PAGE_AlarmTest/RaidRequestAlarm");
    ASSERT_NE(alarm, nullptr);
    s.RecordModels();
  }
  // Both singletons outlive the fixture; an invitation or raid row left behind would leak into the
  // next test.
  void TearDown() override {
    PlayerRaidData::Instance().ClearRequestList();
    RaidInfoManager::ClearInstance();
  }

  // Queues an invitation and updates the fixture's mark by hand, so the tests need no pass of
  // IconAlarmManager before looking at it.
  void Invite() {
    G2C_RaidRoomInviteRequest request;
    // Matches the IDN of the row loaded in SetUp; the question's raid name is found through it.
    request.raid_idn = 1;
    request.raid_key = 902;
    request.position = 3;
    request.requester_idx = 7;
    request.requester_nickname = "Bram";
    PlayerRaidData::Instance().InviteRequest(request);
    alarm->StateUpdate();
  }

  // Declared before the scene because members are built in declaration order and the scene takes
  // the harness.
  engine::testing::Harness h;
  shell_testing::ShellScene s{h};
  UIRaidRequestAlarm* alarm = nullptr;
};

TEST_F(RaidRequestAlarmTest, TheMarkShowsWhileAnInvitationWaitsAndAClickWithoutOneAsksNothing) {
  alarm->StateUpdate();
  EXPECT_EQ(alarm->m_Parent->alpha(), 0.0f);
  Invite();
  EXPECT_EQ(alarm->m_Parent->alpha(), 1.0f);
  const auto pulse = alarm->m_Animation->GetAnim(UIRaidRequestAlarm::kAnimName);
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(alarm->m_Animation->IsAnimRunning(*pulse));

  // The invitation went away before the mark was looked at again.
  PlayerRaidData::Instance().ClearRequestList();
  // Drops the calls recorded so far, so the loop below judges only what the tap causes.
  s.calls.clear();
  h.Tap(kButton);
  h.Frames(2);
  EXPECT_EQ(s.Message(), nullptr);
  // rfind with position 0 is a prefix test: npos means the call does not start with "request:".
  for (const std::string& call : s.calls)
    EXPECT_EQ(call.rfind("request:", 0), std::string::npos) << call;
}

TEST_F(RaidRequestAlarmTest, RefusingAnswersTheInviterAndDropsTheInvitation) {
  Invite();
  h.Tap(kButton);
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(s.MessageText(), "Bram asks you to fight Golem");
  s.calls.clear();
  // The last argument is the answer given: 0 refuses here, 1 accepts in the tests below.
  s.Answer(2, 0);
  EXPECT_TRUE(Contains(s.calls, "request:C2G_RaidRoomInviteResponse"));
  EXPECT_FALSE(PlayerRaidData::Instance().HasInviteAlarm());
}

TEST_F(RaidRequestAlarmTest, AcceptingFetchesTheRaidThenAnswersAndARoomThatIsGoneSaysSo) {
  Invite();
  h.Tap(kButton);
  ASSERT_TRUE(s.RunUntilPopup());
  s.calls.clear();
  s.Answer(2, 1);
  ASSERT_TRUE(Contains(s.calls, "request:C2G_RaidInfoGet"));
  EXPECT_FALSE(Contains(s.calls, "request:C2G_RaidRoomInviteResponse"))
      << "not before the raid's information";
  // A default answer is enough to move the flow on to the invitation response.
  s.AnswerModel(G2C_RaidInfoGetAck{});
  ASSERT_TRUE(s.RunUntilPopup());
  EXPECT_EQ(Count(s.calls, "request:C2G_RaidRoomInviteResponse"), 1);
  // This answer carries no connection data, which is the case that ends in the "room is gone"
  // toast.
  s.AnswerModel(G2C_RaidRoomEnterAck{});
  h.Frames(3);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:The room is gone"));
}

TEST_F(RaidRequestAlarmTest, AnAcceptedRoomAsksTheCardLevelOnlyWhenItsCardRuleIsOn) {
  LoadStringTable({{"PAGE_RaidRoom_InviteNotify", "{0} asks you to fight {1}"},
                   {"TBL_Raid_Name_Golem_1", "Golem"},
                   {"PAGE_RaidLobby_RoomEnterFailedAlarm", "Could not enter"}});
  CS_CardData card;
  card.card_idn = 501;
  // Level 10 against the 99 asked below: only the card rule decides whether this card may be used.
  card.level = 10;
  card.fighting_power = 900;
  PlayerCardData::Instance().UpdateCardList({}, {card}, {}, {});
  // The room asks level 99, beyond the only card: with the card rule no card may sit; without it
  // the card is taken for the room and the connection goes ahead.
  for (const eRAID_ROOM_OPTION_FLAG options :
       {eRAID_ROOM_OPTION_FLAG::ReqCardLevel, eRAID_ROOM_OPTION_FLAG::None}) {
    const bool rule = options == eRAID_ROOM_OPTION_FLAG::ReqCardLevel;
    SCOPED_TRACE(rule ? "card rule" : "no card rule");
    // The first round's invitation and raid card must not carry over, or the check on the taken
    // card would read old state.
    PlayerRaidData::Instance().Clear();
    Invite();
    h.Tap(kButton);
    ASSERT_TRUE(s.RunUntilPopup());
    s.calls.clear();
    s.Answer(2, 1);
    s.AnswerModel(G2C_RaidInfoGetAck{});
    ASSERT_TRUE(s.RunUntilPopup());
    G2C_RaidRoomEnterAck ack;
    ack.enter_type = eRAID_ROOM_ENTER_TYPE::InviteAccept;
    ack.req_level = 99;
    ack.room_options = options;
    CS_RaidRoomConnectionData connection;
    connection.raid_key = 902;
    connection.leader_nickname = "Bram";
    connection.host_name = "127.0.0.1";
    connection.port = 1;
    // With a connection present the enter step goes past the "room is gone" case and on to
    // choosing a card.
    ack.raid_room_connection = connection;
    s.AnswerModel(ack);
    h.Frames(30);
    // Exactly one of two outcomes is expected per round: with the rule on, the failure toast and
    // no card; with it off, no such toast and card 501 taken.
    EXPECT_EQ(Contains(s.calls, "model.Toast:Could not enter(-201)"), rule);
    const auto& taken = PlayerRaidData::Instance().RaidCard();
    EXPECT_EQ(taken.has_value() && taken->card_idn == 501, !rule);
  }
  // The round without the card rule went ahead with a connection, so it is closed before the next
  // test.
  PlayerNetworkPort::Get().DisconnectRaid();
  PlayerRaidData::Instance().Clear();
}

// Writes each sound call as "action:name" into a list owned by the test, so both the calls and
// their order can be compared.
class RecordingSound : public SoundPort {
 public:
  explicit RecordingSound(std::vector<std::string>& calls) : calls_(calls) {}
  void Load(std::string_view sound) override { calls_.push_back("load:" + std::string(sound)); }
  void Unload(std::string_view sound) override { calls_.push_back("unload:" + std::string(sound)); }
  void PlayOneShot(std::string_view sound) override {
    calls_.push_back("play:" + std::string(sound));
  }

 private:
  // Only a reference: the list has to outlive the installed port.
  std::vector<std::string>& calls_;
};

TEST_F(RaidRequestAlarmTest, TheMenuBarsSlotGetsOneMarkWhoseSoundLoadsWhileItFollowsInvitations) {
  std::vector<std::string> sounds;
  SoundPort::Install(std::make_unique<RecordingSound>(sounds));
  engine::GameObject& slot = engine::GameObject::Create("Slot", alarm->transform().parent());
  // Taken as a baseline because the count is shared by all registered alarms; the test then looks
  // only at the difference its own mark makes.
  const size_t before = IconAlarmManager::AlarmCount();
  RaidRequestAlarmInit(slot);
  RaidRequestAlarmInit(slot);  // the next page that shows the bar
  ASSERT_EQ(slot.transform().childCount(), 1) << "one mark, built once";
  auto* mark = slot.transform().GetChild(0)->gameObject().GetComponent<UIRaidRequestAlarm>();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(IconAlarmManager::AlarmCount(), before + 1);
  EXPECT_EQ(sounds, (std::vector<std::string>{"load:UI_RaidAlarm"}));

  Invite();
  IconAlarmManager::Instance()->AllUpdate();
  h.Frames(2);
  EXPECT_EQ(mark->m_Parent->alpha(), 1.0f) << "a registered mark follows the invitations";
  const auto plays = [&] { return std::count(sounds.begin(), sounds.end(), "play:UI_RaidAlarm"); };
  const auto played = plays();
  // Not pinned to one: Invite also updates the fixture's own mark, which uses the same sound name.
  EXPECT_GE(played, 1);
  IconAlarmManager::Instance()->AllUpdate();
  h.Frames(2);
  EXPECT_EQ(plays(), played) << "the sound plays once while the mark stays shown";

  RaidRequestAlarmUnInit(slot);
  EXPECT_EQ(IconAlarmManager::AlarmCount(), before);
  EXPECT_EQ(sounds.back(), "unload:UI_RaidAlarm");
  // Puts a plain port back before the local list is destroyed, since the recording one still
  // refers to it.
  SoundPort::Install(std::make_unique<SoundPort>());
}

}  // namespace
