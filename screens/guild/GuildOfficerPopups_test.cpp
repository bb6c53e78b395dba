// The officer popups the administration tab opens: member type change and master transfer, join
// requests, the key-checked destroy and the level-up, each with how the tab answers its result.
#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/ui/UIInput.h"
#include "kvl/data/EnumNames.h"
#include "screens/guild/GuildScene_test.h"
#include "screens/guild/POPUP_GuildJoinRequest.h"
#include "screens/guild/POPUP_GuildManagement.h"
#include "screens/guild/POPUP_GuildUserTypeChange.h"
#include "screens/guild/UIPageGuildAdministrator.h"
#include "screens/guild/UIPopupGuildPlayerRow.h"
#include "ui/PopupManager.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;
using guild_testing::Member;
using A = eGuildAuthority;
using T = eGuildUserType;

// Common start of the paths to the tab's action buttons and its type selector.
constexpr const char* kAdmin = "**/PAGE_Guild/Bodies/Admin/Actions/";

// One line of the guild's authority table: members of this type may do what the flags in authority
// allow. Flags combine with |, as in the master transfer test.
CS_GuildAuthorityData Row(T types, A authority) {
  CS_GuildAuthorityData row;
  row.user_type = types;
  row.authority_list = authority;
  return row;
}

// An applicant for the join list. Level 20 and the COMMON_UserName text give the row "Lv.20 Fern";
// the last login lies three hours before the server time set in SetUp.
CS_Guild_Wait_User Waiting(int64_t idx, std::string nickname) {
  CS_Guild_Wait_User user;
  user.account_idx = idx;
  user.nickname = std::move(nickname);
  user.account_level = 20;
  user.last_login_time = KVL::DateTime(2026, 4, 1, 9, 0, 0);
  return user;
}

// Each test calls Open to enter the guild with a chosen rank and authority table, taps its way to
// a popup, checks the request that went out, and plays the server by handing an ack to Reply.
class GuildOfficerPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This memory is shared between tests, so it is reset first. Open loads the page with
    // eGuildUITab::None, which leaves the remembered tab to put it on Admin.
    PAGE_Guild::PageGuildMemory() = {};
    PAGE_Guild::PageGuildMemory().LastTabType = eGuildUITab::Admin;
    ASSERT_TRUE(s_.Start());
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 4, 1, 12, 0, 0));
    // Texts with placeholders show which arguments the screens pass, as in "Ember is a
    // sub-master". Keys left out here appear as themselves, which is why many expectations below
    // are bare keys.
    guild_testing::AddTexts({{"COMMON_UserName", "Lv.{0} {1}"},
                             {"POPUP_GuildUserTypeChange_Success_SubMaster", "{0} is a sub-master"},
                             {"POPUP_GuildUserTypeChange_Success_Master", "{0} leads now"},
                             {"POPUP_GuildDestroy_CheckKey", "Disband"},
                             {"POPUP_GuildLevelUp_Level", "Lv.{0}"},
                             {"POPUP_GuildLevelUp_RequirePoint", "[{0}]{1}[-]/[{2}]{3}[-]"},
                             {"POPUP_GuildLevelUp_Description", "+{0} members"},
                             {"POPUP_GuildLevelUp_Success", "now level {0}"}});
  }
  // The player (of my_type, with the table's authority) and the usual team: a master, a
  // sub-master, a normal member and a manager.
  void Open(T my_type, std::vector<CS_GuildAuthorityData> table,
            CS_GuildData guild = guild_testing::Guild(),
            CS_GuildConfig config = guild_testing::Config(),
            std::vector<CS_Guild_Wait_User> waiting = {}) {
    // The lists follow this order, so it decides who stands behind Member_0 and Member_1: for a
    // master's transfer, Member_0 is Cinder, account 3.
    std::vector<CS_Guild_User> team = {
        Member(kMe, "Aster", my_type), Member(3, "Cinder", T::SubMaster),
        Member(4, "Dune", T::Normal), Member(5, "Ember", T::Manager)};
    // Keeps exactly one master in the guild. A player who is master makes a team of four;
    // otherwise Bramble joins as the fifth. The member limits in the join tests count on the four.
    if (my_type != T::Master) team.push_back(Member(2, "Bramble", T::Master));
    GuildScene::JoinWith(guild, std::move(team), std::move(table), config);
    ASSERT_TRUE(s_.Load("PAGE_Guild", {eGuildResult::Success, T::None, eGuildUITab::None}));
    h_.Frames(3);
    // The applicants are answered only if the page asked for them, so the same Open serves tests
    // with and without that authority.
    if (!s_.Sent("C2G_GuildJoinWaitList").empty()) {
      G2C_GuildJoinWaitListAck ack;
      ack.wait_user_list = std::move(waiting);
      s_.Reply("C2G_GuildJoinWaitList", ack);
    }
    // Drops what loading the page sent, so the counts in the tests cover only their own actions.
    s_.requests.clear();
  }
  // Chooses a member type in the tab's selector (item index in the list's order).
  void ChooseUserType(int item) {
    h_.Tap(std::string(kAdmin) + "UserType/Top");
    // The items spring into place before they take taps.
    ASSERT_TRUE(h_.RunUntil([&] { return !admin().m_UserTypeChangeComboBox->IsAnimating(); }, 300,
                            "combo open"));
    h_.Tap(std::string(kAdmin) + "UserType/Item_" + std::to_string(item));
    // Waiting for the popup and then 30 more frames lets it settle before the caller reads or taps
    // it.
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
  }
  template <class Row>
  std::vector<std::string> Names(const char* popup) {
    // Reads the names as shown, level included. The join popup calls its list Players while the
    // other one calls it Members, hence the choice in the path.
    std::vector<std::string> names;
    auto* list = h_.Find<UIDraggablePanel2>(
        std::string("**/") + popup + "/Frame/" +
        (std::string(popup) == "POPUP_GuildJoinRequest" ? "Players" : "Members"));
    for (DP2ListItemBase* row : list->GetList()) {
      // The list can hold more row objects than it has items. Without this test, a list that
      // shrank from two names to one could still report the old second name.
      if (row->Index() < list->ItemMaxCount())
        names.push_back(row->ItemComponent<Row>()->m_GuildMemberName->text());
    }
    return names;
  }
  // Answers Yes to the question that stands between a row's button and its request. The frames
  // afterwards let it close and the request go out, so callers may check Sent at once.
  void ConfirmFriendPopup() {
    ASSERT_TRUE(h_.RunUntil([&] { return h_.Find("**/POPUP_FriendManager") != nullptr; }, 30,
                            "confirmation"));
    h_.Frames(30);
    s_.TapClosing("**/POPUP_FriendManager/Frame/Btn_Yes");
    h_.Frames(30);
  }
  // Closed popups may stay in the scene, kept for reuse: only the current one counts.
  static bool PopupOpen(const char* name) {
    PopupBase* current =
        PopupManager::Instance() != nullptr ? PopupManager::Instance()->CurrentPopup() : nullptr;
    // A popup covered by another one does not count as open, and neither does anything when there
    // is no manager or no current popup.
    return current != nullptr && current->gameObject().name() == name;
  }
  // Looks the tab up anew each time, because tests leave and reload the page; a reference kept
  // across a Load would point to the old tab. The page must be open, as the result is not checked
  // for null.
  UIPageGuildAdministrator& admin() {
    return *h_.Find<UIPageGuildAdministrator>("**/PAGE_Guild/Bodies/Admin");
  }

  engine::testing::Harness h_;
  GuildScene s_{h_};
};

TEST_F(GuildOfficerPopupTest, ASubMasterChangeListsOnlyOthersBelowTheTypeAndSendsThePickedMember) {
  Open(T::SubMaster, {Row(T::SubMaster, A::ChangeUserType)});
  // The selector starts on sub-master, which it does not list: choose another type first.
  ChooseUserType(1);  // Normal, Manager, SubMaster
  s_.TapClosing("**/POPUP_GuildUserTypeChange/Frame/Btn_Close");
  h_.Frames(30);
  ChooseUserType(2);
  auto* popup = h_.Find<POPUP_GuildUserTypeChange>("**/POPUP_GuildUserTypeChange");
  ASSERT_NE(popup, nullptr);
  // No text is registered for this key, so the title shows the key itself, and its ending proves
  // which type the popup was opened for.
  EXPECT_EQ(popup->m_Title->text(), "POPUP_GuildUserTypeChange_Title_SubMaster");
  EXPECT_EQ(Names<UIPopupGuildMasterChangeListContent>("POPUP_GuildUserTypeChange"),
            (std::vector<std::string>{"Lv.30 Dune", "Lv.30 Ember"}))
      << "neither the master, nor a sub-master, nor the player";

  // Member_1 is the second name of the list just checked, Ember, whose account is 5.
  h_.Tap("**/POPUP_GuildUserTypeChange/Frame/Members/Member_1/Btn_Give");
  ConfirmFriendPopup();
  ASSERT_EQ(s_.Sent("C2G_GuildUserTypeChange").size(), 1u);
  const auto& sent = s_.Sent("C2G_GuildUserTypeChange").back()->As<C2G_GuildUserTypeChange>();
  EXPECT_EQ(sent.account_idx, 5);
  EXPECT_EQ(sent.user_type, T::SubMaster);
  EXPECT_TRUE(GuildScene::InputLocked());

  G2C_GuildUserTypeChangeAck ack;
  ack.guild_user_idx = 5;
  ack.result = eGuildResult::Success;
  ack.last_user_type = T::SubMaster;
  // The test updates the model itself before the screen gets its reply, so the tab refreshes from
  // data that already shows Ember's new type.
  PlayerGuildData::Instance().Apply(ack);
  s_.Reply("C2G_GuildUserTypeChange", ack);
  h_.Frames(30);
  EXPECT_FALSE(GuildScene::InputLocked());
  EXPECT_EQ(s_.Toast(), "Ember is a sub-master");
  EXPECT_FALSE(PopupOpen("POPUP_GuildUserTypeChange"));
  EXPECT_TRUE(s_.Sent("C2G_GuildInfoGet").empty()) << "success refreshes without a fetch";
}

// The transfer button needs ChangeMaster, but the row's button inside the popup also needs
// ChangeUserType. With the first alone, the list opens and the tap leads to no confirmation and no
// request.
TEST_F(GuildOfficerPopupTest, AMasterTransferNeedsBothAuthoritiesAndLeavesTheOldMasterNormal) {
  // Master change alone: the row's button does nothing.
  Open(T::Master, {Row(T::Master, A::ChangeMaster)});
  h_.Tap(std::string(kAdmin) + "Btn_MasterChange");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  EXPECT_EQ(h_.Find<UILabel>("**/POPUP_GuildUserTypeChange/Frame/Members/Member_0/Btn_Give/Label")
                ->text(),
            "POPUP_GuildUserTypeChange_Change");
  h_.Tap("**/POPUP_GuildUserTypeChange/Frame/Members/Member_0/Btn_Give");
  h_.Frames(30);
  EXPECT_FALSE(PopupOpen("POPUP_FriendManager"));
  // Leaving the page makes the next Open build the tab afresh under the wider authority table.
  ASSERT_TRUE(s_.Load("PAGE_Main"));

  Open(T::Master, {Row(T::Master, A::ChangeMaster | A::ChangeUserType)});
  h_.Tap(std::string(kAdmin) + "Btn_MasterChange");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  h_.Tap("**/POPUP_GuildUserTypeChange/Frame/Members/Member_0/Btn_Give");  // Cinder
  ConfirmFriendPopup();
  ASSERT_EQ(s_.Sent("C2G_GuildUserTypeChange").size(), 1u);
  G2C_GuildUserTypeChangeAck ack;
  ack.guild_user_idx = 3;
  ack.result = eGuildResult::Success;
  ack.last_user_type = T::Master;
  PlayerGuildData::Instance().Apply(ack);
  s_.Reply("C2G_GuildUserTypeChange", ack);
  h_.Frames(30);
  EXPECT_EQ(s_.Toast(), "Cinder leads now");
  // The ack names only the new master. That the player falls to Normal follows from applying it,
  // without a second message.
  EXPECT_EQ(PlayerGuildData::Instance().FindGuildUser(kMe)->guild_user_type, T::Normal);
  EXPECT_TRUE(PlayerGuildData::Instance().FindGuildUser(3)->IsUserType(T::Master));
}

TEST_F(GuildOfficerPopupTest, AFailedTypeChangeIsReportedByTheTabAndLeadsWhereItsResultSays) {
  // For each result: the page the player ends on and whether the tab fetches the guild again. Only
  // IsNotMember leads out of the guild page, and only Exception causes a fetch.
  struct Case {
    eGuildResult result;
    const char* page;
    bool fetched;
  } cases[] = {
      {eGuildResult::IsNotMember, "PAGE_Main", false},
      {eGuildResult::UserTypeLimit, "PAGE_Guild", false},
      {eGuildResult::TargetUserIsNotMember, "PAGE_Guild", false},
      {eGuildResult::Exception, "PAGE_Guild", true},
  };
  for (const Case& c : cases) {
    // The text key is built from the result's name: UserTypeLimit gives
    // "GUILD_ERROR_UserTypeLimit".
    const std::string error = "GUILD_ERROR_" + std::string(KVL::EnumText::ToString(c.result));
    SCOPED_TRACE(error);
    // 65535 sets the low sixteen bits, so no authority among them can be what stops the change.
    Open(T::Master, {Row(T::Master, static_cast<A>(65535))});
    ChooseUserType(1);  // Manager
    h_.Tap("**/POPUP_GuildUserTypeChange/Frame/Members/Member_0/Btn_Give");
    ConfirmFriendPopup();
    G2C_GuildUserTypeChangeAck ack;
    ack.guild_user_idx = 3;
    ack.result = c.result;
    // No Apply before this reply, unlike in the success tests: a failed change leaves the members
    // as they were.
    s_.Reply("C2G_GuildUserTypeChange", ack);
    EXPECT_EQ(s_.Toast(), error);
    // IsNotMember changes the page, which takes its own wait. The other results stay, so some
    // frames pass before checking that the guild page is still there.
    if (std::string_view(c.page) == "PAGE_Main") {
      EXPECT_TRUE(s_.shell.RunUntilPage(c.page));
    } else {
      h_.Frames(30);
      EXPECT_NE(h_.Find<PAGE_Guild>("**/PAGE_Guild"), nullptr);
    }
    EXPECT_FALSE(PopupOpen("POPUP_GuildUserTypeChange"));
    EXPECT_EQ(s_.Sent("C2G_GuildInfoGet").size(), c.fetched ? 1u : 0u);
    // Every case starts from outside the guild page and with no toast left over, so none can pass
    // on the result of the one before.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    s_.ClearToast();
  }
}

TEST_F(GuildOfficerPopupTest, JoinRequestsAreAcceptedWithinTheMemberLimitAndAnswersPruneTheList) {
  CS_GuildData guild = guild_testing::Guild();
  // The player is master, so the team has four members and a limit of five leaves exactly one
  // place.
  guild.user_max_count = 5;
  Open(T::Master, {Row(T::Master, A::JoinAccept)}, guild, guild_testing::Config(),
       {Waiting(70, "Fern"), Waiting(71, "Gale")});
  EXPECT_EQ(admin().m_JoinRequestCount->text(), "2");
  h_.Tap(std::string(kAdmin) + "Btn_JoinRequest");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  EXPECT_EQ(Names<UIPopupGuildJoinReqestListContent>("POPUP_GuildJoinRequest"),
            (std::vector<std::string>{"Lv.20 Fern", "Lv.20 Gale"}));

  // A request the applicant cancelled meanwhile: reported and gone from the list.
  h_.Tap("**/POPUP_GuildJoinRequest/Frame/Players/Player_0/Btn_Reject");
  ConfirmFriendPopup();
  ASSERT_EQ(s_.Sent("C2G_GuildJoinAccept").size(), 1u);
  EXPECT_FALSE(s_.Sent("C2G_GuildJoinAccept").back()->As<C2G_GuildJoinAccept>().is_accept);
  G2C_GuildJoinAcceptAck cancelled;
  cancelled.member_account_idx = 70;
  cancelled.result = eGuildResult::AlreadyJoinRequestCancel;
  // The popup deals with this result itself: it stays open and drops the row. UserFull, in the
  // next test, closes it and goes to the tab.
  s_.Reply("C2G_GuildJoinAccept", cancelled);
  EXPECT_EQ(s_.Toast(), "GUILD_ERROR_AlreadyJoinRequestCancel");
  EXPECT_EQ(Names<UIPopupGuildJoinReqestListContent>("POPUP_GuildJoinRequest"),
            (std::vector<std::string>{"Lv.20 Gale"}));

  // Accepting the last one fills the guild's fifth place and empties the open list.
  h_.Tap("**/POPUP_GuildJoinRequest/Frame/Players/Player_0/Btn_Allow");
  ConfirmFriendPopup();
  // Two, because the earlier rejection is still in the record; back() picks the newer request.
  ASSERT_EQ(s_.Sent("C2G_GuildJoinAccept").size(), 2u);
  const auto& sent = s_.Sent("C2G_GuildJoinAccept").back()->As<C2G_GuildJoinAccept>();
  EXPECT_EQ(sent.member_account_idx, 71);
  EXPECT_TRUE(sent.is_accept);
  G2C_GuildJoinAcceptAck accepted;
  accepted.member_account_idx = 71;
  accepted.is_accept = true;
  accepted.result = eGuildResult::Success;
  s_.Reply("C2G_GuildJoinAccept", accepted);
  EXPECT_FALSE(GuildScene::InputLocked());
  EXPECT_TRUE(Names<UIPopupGuildJoinReqestListContent>("POPUP_GuildJoinRequest").empty());
  // This test never calls Apply, so the new member comes from the handling of the reply alone.
  EXPECT_NE(PlayerGuildData::Instance().FindGuildUser(71), nullptr);
}

TEST_F(GuildOfficerPopupTest, AFullGuildAcceptsNoOneAndAnUnexpectedAnswerClosesThePopupForTheTab) {
  CS_GuildData guild = guild_testing::Guild();
  // Equal to the team's four members, so the guild is already full. Accepting stops before the
  // confirmation and nothing is sent.
  guild.user_max_count = 4;
  Open(T::Master, {Row(T::Master, A::JoinAccept)}, guild, guild_testing::Config(),
       {Waiting(70, "Fern")});
  h_.Tap(std::string(kAdmin) + "Btn_JoinRequest");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  h_.Tap("**/POPUP_GuildJoinRequest/Frame/Players/Player_0/Btn_Allow");
  h_.Frames(10);
  EXPECT_EQ(s_.Toast(), "GUILD_ERROR_UserFull");
  EXPECT_FALSE(PopupOpen("POPUP_FriendManager"));
  EXPECT_TRUE(s_.Sent("C2G_GuildJoinAccept").empty());

  // A rejection the server finds the guild full for is the tab's to report: it fetches the guild.
  h_.Tap("**/POPUP_GuildJoinRequest/Frame/Players/Player_0/Btn_Reject");
  ConfirmFriendPopup();
  G2C_GuildJoinAcceptAck ack;
  ack.member_account_idx = 70;
  ack.result = eGuildResult::UserFull;
  // The refused acceptance above left the very same text. Without clearing it, the last toast
  // check would pass even if the tab reported nothing.
  s_.ClearToast();
  s_.Reply("C2G_GuildJoinAccept", ack);
  h_.Frames(30);
  EXPECT_FALSE(PopupOpen("POPUP_GuildJoinRequest"));
  EXPECT_EQ(s_.Toast(), "GUILD_ERROR_UserFull");
  EXPECT_EQ(s_.Sent("C2G_GuildInfoGet").size(), 1u);
}

TEST_F(GuildOfficerPopupTest, DestroyingAskForTheExactCheckWordThenConfirmsAndSends) {
  CS_GuildConfig config = guild_testing::Config();
  // Turns on the typed word. The word is the text of POPUP_GuildDestroy_CheckKey, which SetUp
  // defines as "Disband".
  config.guild_flags = eGuildFlag::EnableDestroyKeyCheck;
  Open(T::Master, {Row(T::Master, A::Destroy)}, guild_testing::Guild(), config);
  h_.Tap(std::string(kAdmin) + "Btn_Destroy");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  auto* input = h_.Find<UIInput>("**/POPUP_GuildDestroy/Frame/Input");
  ASSERT_NE(input, nullptr);

  h_.Tap("**/POPUP_GuildDestroy/Frame/Btn_OK");
  h_.Frames(10);
  EXPECT_EQ(s_.Toast(), "") << "an empty word does nothing";
  input->set_value("disband");
  h_.Tap("**/POPUP_GuildDestroy/Frame/Btn_OK");
  h_.Frames(10);
  EXPECT_EQ(s_.Toast(), "POPUP_GuildDestroy_ErrDifferentKey") << "letter case counts";
  // A wrong word stops before the last question, so no message box may have appeared yet.
  EXPECT_EQ(s_.shell.Message(), nullptr);

  input->set_value("Disband");
  h_.Tap("**/POPUP_GuildDestroy/Frame/Btn_OK");
  ASSERT_TRUE(h_.RunUntil([&] { return s_.shell.Message() != nullptr; }, 30, "the last question"));
  h_.Frames(30);
  EXPECT_EQ(s_.shell.MessageText(), "POPUP_GuildDestroy_ReallyDestroy");
  s_.shell.Answer(2, 1);
  // Sent only after the question is answered; the right word alone just opens it.
  ASSERT_EQ(s_.Sent("C2G_GuildDestroy").size(), 1u);

  G2C_GuildDestroyAck refused;
  refused.result = eGuildResult::CannotDestroyHasMemeber;
  s_.Reply("C2G_GuildDestroy", refused);
  EXPECT_EQ(s_.Toast(), "GUILD_ERROR_CannotDestroyHasMemeber");
  EXPECT_TRUE(PopupOpen("POPUP_GuildDestroy")) << "a refusal leaves the popup open";
  EXPECT_FALSE(GuildScene::InputLocked());

  // The popup stayed open with "Disband" still in its input, so a second try needs no typing.
  h_.Tap("**/POPUP_GuildDestroy/Frame/Btn_OK");
  ASSERT_TRUE(h_.RunUntil([&] { return s_.shell.Message() != nullptr; }, 30, "the last question"));
  h_.Frames(30);
  s_.shell.Answer(2, 1);
  G2C_GuildDestroyAck done;
  done.result = eGuildResult::Success;
  s_.Reply("C2G_GuildDestroy", done);
  EXPECT_TRUE(s_.shell.RunUntilPage("PAGE_Main"));
  // Success alone clears the guild from the model; the test applies nothing itself.
  EXPECT_FALSE(PlayerGuildData::Instance().GuildData().has_value());
}

// The cost of a step stands in the row of the level being left: from 3 to 4 it is 1000, not the
// 2000 of level 4. The new slots are the difference of the two limits, 35 - 30 = 5.
TEST_F(GuildOfficerPopupTest, TheLevelUpShowsItsStepCostAndSlotsAndSendsOnlyWithEnoughPoints) {
  CS_GuildConfig config = guild_testing::Config();
  CS_GuildLevelConfig three, four;
  three.level = 3;
  three.point = 1000;
  three.max_user_count = 30;
  four.level = 4;
  four.point = 2000;
  four.max_user_count = 35;
  config.level_config = {three, four};
  CS_GuildData guild = guild_testing::Guild();
  guild.guild_level = 3;
  // One point short of 1000, which tests the limit from below: the alarm icon stays hidden and OK
  // gives only a toast.
  guild.guild_point = 999;
  Open(T::Master, {Row(T::Master, A::LevelUP)}, guild, config);
  EXPECT_EQ(admin().m_GuildLevelUpAlarmIcon->alpha(), 0.0f);
  h_.Tap(std::string(kAdmin) + "Btn_LevelUp");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  auto* popup = h_.Find<POPUP_GuildLevelUp>("**/POPUP_GuildLevelUp");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->m_CurrentLevel->text(), "Lv.3");
  EXPECT_EQ(popup->m_NextLevel->text(), "Lv.4");
  // The template puts a colour in brackets before each number and closes it with [-]. Red marks
  // the guild's 999 as too few, while the cost has its own colour.
  EXPECT_EQ(popup->m_ReqGuildPoint->text(),
            "[" + UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Red) + "]999[-]/[" +
                UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::BeigeStrong) + "]1000[-]");
  EXPECT_EQ(popup->m_Description->text(), "+5 members");
  h_.Tap("**/POPUP_GuildLevelUp/Frame/Btn_OK");
  h_.Frames(10);
  EXPECT_EQ(s_.Toast(), "GUILD_ERROR_NotEnoughPoint");
  EXPECT_TRUE(s_.Sent("C2G_GuildLevelUp").empty());
  s_.TapClosing("**/POPUP_GuildLevelUp/Frame/Btn_Close");
  h_.Frames(30);
  ASSERT_TRUE(s_.Load("PAGE_Main"));

  // Exactly the cost: having as many points as needed is enough, so the icon shows and OK sends.
  guild.guild_point = 1000;
  Open(T::Master, {Row(T::Master, A::LevelUP)}, guild, config);
  EXPECT_EQ(admin().m_GuildLevelUpAlarmIcon->alpha(), 1.0f);
  h_.Tap(std::string(kAdmin) + "Btn_LevelUp");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  h_.Tap("**/POPUP_GuildLevelUp/Frame/Btn_OK");
  h_.Frames(3);
  ASSERT_EQ(s_.Sent("C2G_GuildLevelUp").size(), 1u);
  G2C_GuildLevelUpAck ack;
  ack.result = eGuildResult::Success;
  ack.guild_level = 4;
  // The points left after paying, 1000 - 1000 = 0. The new limit of 35 matches the row of level 4.
  ack.guild_update_point = 0;
  ack.user_max_count = 35;
  s_.Reply("C2G_GuildLevelUp", ack);
  h_.Frames(30);
  EXPECT_EQ(s_.Toast(), "now level 4");
  EXPECT_FALSE(PopupOpen("POPUP_GuildLevelUp"));
  EXPECT_EQ(PlayerGuildData::Instance().GuildData()->guild_level, 4);
  // At level 4 the guild has 0 points and the table has no level 5, so the icon goes out again.
  EXPECT_EQ(admin().m_GuildLevelUpAlarmIcon->alpha(), 0.0f) << "the tab refreshed for level 4";
}

}  // namespace
