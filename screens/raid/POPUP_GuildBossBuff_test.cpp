// The guild boss buff popup in the shell: the rows from the guild model, the purchase checks in
// their order, the confirmation with its renewal check box, and the renewal overlay's rows and
// its delay between switches.
#include "screens/raid/POPUP_GuildBossBuff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "data/SkillInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "screens/raid/RaidTemplates.h"
#include "ui/POPUP_Message.h"

namespace {

using shell_testing::Contains;
using shell_testing::Count;

// Serves both as the login's player index and as the member's account index in Guild(), which ties
// the logged-in player to the guild master.
constexpr int64_t kMe = 100;
constexpr const char* kRows = "**/POPUP_GuildBossBuff/Frame/List/";
constexpr const char* kRenew = "**/POPUP_GuildBossBuff/Frame/AutoRenew/Root/";

KVL::DateTime Noon() {
  return KVL::DateTime(2026, 3, 10, 12, 0, 0);
}

CS_GuildBossBuffData Buff(int32_t index, int32_t skill, int32_t price) {
  CS_GuildBossBuffData buff;
  buff.index = index;
  buff.skill_idn = skill;
  buff.price_count = price;
  return buff;
}

// `start` is when the buff began; its end follows from adding the retention days, which Guild()
// sets to 3.
CS_GuildBossBuffAppliedData Applied(int32_t index, KVL::DateTime start, bool renew) {
  CS_GuildBossBuffAppliedData applied;
  applied.index = index;
  applied.buff_start_time = start;
  applied.is_auto_renew = renew;
  return applied;
}

class GuildBossBuffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRaidTemplates();
    ASSERT_TRUE(s.InitGame());
    ASSERT_TRUE(s.Boot());
    // The texts are short and distinct, and those with {0} or {1} let a check see which value was
    // filled in, as in "Buy Rage for 3 days?".
    LoadStringTable({{"TBL_Skill_Name_Rage", "Rage"},
                     {"TBL_Skill_Name_Guard", "Guard"},
                     {"TBL_Skill_Description_Rage", "Hits harder"},
                     {"TBL_Skill_Description_Guard", "Takes less"},
                     {"COLORCODE_SkillDescColor", "[C0C0C0FF]{0}[-]"},
                     {"POPUP_GuildBossBuff_ApplyBtn", "Apply"},
                     {"POPUP_GuildBossBuff_AppliedBtn", "Applied"},
                     {"POPUP_GuildBossBuff_BuffApplied", "left {0}"},
                     {"POPUP_GuildBossBuff_BuffNotApply", "lasts {0}"},
                     {"POPUP_GuildBossBuff_ConfirmMessage", "Buy {0} for {1} days?"},
                     {"POPUP_GuildBossBuff_AutorRenewMessage", "Renew"},
                     {"POPUP_GuildBossBuff_UpdateAutoRenew", "Renew {0}"},
                     {"GUILD_ERROR_InvalidAuthority", "no authority"},
                     {"GUILD_ERROR_AlreadyAppliedGuildBossBuff", "already applied"},
                     {"GUILD_ERROR_NotEnoughPoint", "not enough points"},
                     {"GUILD_ERROR_ExpiredGuildBossBuff", "expired"},
                     {"GUILD_ERROR_RequestTooFast", "too fast"}});
    // The row IDs must match the string keys above: skill 70 is "Rage", which leads to
    // TBL_Skill_Name_Rage and its description.
    LoadTable<SkillInfoManager>(R"(<Row IDN="70" ID="Rage" Type="Active" Target="Enemy"/>)"
                                R"(<Row IDN="71" ID="Guard" Type="Active" Target="Self"/>)");
    // The server clock is set by hand, so remaining times come out exact. A test that needs time
    // to pass sets it again.
    TolvTime::set_SERVER_TIME(Noon());
    G2C_AccountLoginAck login;
    login.player_idx = kMe;
    PlayerData::Instance().SetupFromLogin(login);
    s.RecordModels();
  }
  // The skill table lives in a singleton, so it is cleared to keep these rows out of the next
  // test.
  void TearDown() override { SkillInfoManager::ClearInstance(); }

  // The player's guild with `points`, the player a master whose authority holds the buff right
  // when asked; buffs 2 (Guard) and 1 (Rage), listed out of order.
  void Guild(bool authority, int32_t points, std::vector<CS_GuildBossBuffAppliedData> applied = {},
             int delay = 10) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    CS_GuildData data;
    data.guild_idx = 5;
    data.guild_point = points;
    CS_GuildAuthorityData rights;
    // The right belongs to a user type and not to a player. It reaches the player only because the
    // member entry below is also a Master.
    rights.user_type = eGuildUserType::Master;
    rights.authority_list = authority ? eGuildAuthority::GuildBossBuff : eGuildAuthority::None;
    guild.UpdateGuildData(data, std::vector<CS_GuildAuthorityData>{rights});
    CS_Guild_User me;
    me.account_idx = kMe;
    me.guild_user_type = eGuildUserType::Master;
    guild.UpdateGuildMemberList(std::vector<CS_Guild_User>{me});
    CS_GuildBossBuffInfo info;
    info.buff_retention_days = 3;
    // Listed with 2 before 1 on purpose, so a popup that kept the model's order would fail the row
    // checks.
    info.buff_data_list = std::vector<CS_GuildBossBuffData>{Buff(2, 71, 500), Buff(1, 70, 300)};
    guild.UpdateGuildBossBuff(info);
    guild.UpdateBossBuffAppliedData(applied);
    CS_GuildConfig config;
    // The field is eight bits wide, so `delay` must stay within 0 to 255; 256 would become 0.
    config.guild_boss_delay_seconds = static_cast<uint8_t>(delay);
    guild.set_GuildConfig(config);
  }
  POPUP_GuildBossBuff& Open() {
    POPUP_GuildBossBuff::OpenPopup(nullptr);
    EXPECT_TRUE(s.RunUntilPopup());
    h.Frames(2);
    auto* popup = h.Find<POPUP_GuildBossBuff>("**/POPUP_GuildBossBuff");
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // A missing label yields its path as text, so a failed comparison names the node that was not
  // found.
  std::string Label(const std::string& path) const {
    const UILabel* label = h.Find<UILabel>(path);
    return label != nullptr ? label->text() : "<missing " + path + ">";
  }
  // Walks back from the newest call. rfind with position 0 tests only for a prefix, and with no
  // request recorded the result is empty.
  std::string LastRequest() const {
    for (auto it = s.calls.rbegin(); it != s.calls.rend(); ++it) {
      if (it->rfind("request:", 0) == 0) return *it;
    }
    return {};
  }

  // Must stay declared before `s`, which is built from it; members are constructed in declaration
  // order and destroyed in reverse.
  engine::testing::Harness h;
  shell_testing::ShellScene s{h};
};

TEST_F(GuildBossBuffTest, RowsFollowTheIndexAndShowWhetherEachBuffIsInForce) {
  // Buff 2 began one day ago and lasts 3, so 2 days are left. Buff 1 has no applied entry and
  // shows the full length instead.
  Guild(true, 1000, {Applied(2, Noon().AddDays(-1), false)});
  POPUP_GuildBossBuff& popup = Open();
  ASSERT_EQ(popup.Buffs().size(), 2u);
  EXPECT_EQ(popup.Buffs()[0].index, 1);
  const std::string first = std::string(kRows) + "Buff_0/";
  const std::string second = std::string(kRows) + "Buff_1/";
  EXPECT_NE(Label(first + "SkillName").find("Hits harder"), std::string::npos)
      << Label(first + "SkillName");
  EXPECT_EQ(Label(first + "Btn_Apply/Table/2_Price"), "300");
  EXPECT_EQ(Label(first + "Btn_Apply/Text"), "Apply");
  EXPECT_EQ(Label(first + "Time"), "lasts " + TolvTime::ParserByDay(3));
  EXPECT_EQ(Label(second + "Btn_Apply/Text"), "Applied");
  EXPECT_EQ(Label(second + "Time"), "left " + TolvTime::Parser(KVL::TimeSpan::FromDays(2), false));
  EXPECT_EQ(h.Find<UISpriteMulti>(second + "Btn_Apply")->activeIndex(), 1);
}

TEST_F(GuildBossBuffTest, ARowWhoseBuffEndsWhileOpenTurnsBackToApplyWithinASecond) {
  // Three days back plus 2 seconds, with 3 days of retention, puts the end at 12:00:02, so the row
  // opens as applied.
  Guild(true, 1000, {Applied(1, Noon().AddDays(-3).AddSeconds(2), false)});
  Open();
  const std::string row = std::string(kRows) + "Buff_0/";
  EXPECT_EQ(Label(row + "Btn_Apply/Text"), "Applied");
  // One second past the end. The clock moves before the frames run, so the row's next check
  // already sees the buff as over.
  TolvTime::set_SERVER_TIME(Noon().AddSeconds(3));
  // Slightly more than one second, so a check made once a second is sure to fall inside it.
  h.Seconds(1.1f);
  EXPECT_EQ(Label(row + "Btn_Apply/Text"), "Apply");
  EXPECT_EQ(Label(row + "Time"), "lasts " + TolvTime::ParserByDay(3));
}

TEST_F(GuildBossBuffTest, APurchaseIsRefusedByAuthorityThenARunningBuffThenPointsInThatOrder) {
  struct Case {
    const char* name;
    bool authority;
    int32_t points;
    std::vector<CS_GuildBossBuffAppliedData> applied;
    const char* toast;
  };
  // The refused cases also fail the later checks where they can, so the toast shows which check
  // came first. The first fails all three, the second fails the last two, and the third is one
  // point short of the price of 300. The last has exactly 300 points and a buff that began 4 days
  // ago and so ended a day ago, and it must reach the confirmation.
  const Case cases[] = {
      {"no authority, also applied and short",
       false,
       0,
       {Applied(1, Noon().AddDays(-1), false)},
       "model.Toast:no authority"},
      {"applied before the point check",
       true,
       0,
       {Applied(1, Noon().AddDays(-1), false)},
       "model.Toast:already applied"},
      {"short of points", true, 299, {}, "model.Toast:not enough points"},
      {"an ended buff is bought again",
       true,
       300,
       {Applied(1, Noon().AddDays(-4), false)},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the guild data, the applied list and the points, so nothing from the previous case
    // carries over.
    Guild(c.authority, c.points, c.applied);
    POPUP_GuildBossBuff& popup = Open();
    // Cleared after opening, so the toast found below can only come from this tap and not from an
    // earlier case.
    s.calls.clear();
    h.Tap(std::string(kRows) + "Buff_0/Btn_Apply");
    h.Frames(2);
    if (c.toast != nullptr) {
      EXPECT_TRUE(Contains(s.calls, c.toast));
      // A refusal must also stop the flow: the toast appears and no confirmation box opens.
      EXPECT_EQ(s.Message(), nullptr);
    } else {
      ASSERT_TRUE(s.RunUntilPopup());
      EXPECT_EQ(s.MessageText(), "Buy Rage for 3 days?");
      s.Answer(2, 0);
    }
    // The popup is closed and given frames to go away, so the next case opens a new one instead of
    // finding this one.
    popup.OnCloseClicked();
    h.Frames(30);
  }
}

TEST_F(GuildBossBuffTest, TheConfirmationSendsTheChosenBuffWithTheRenewalCheckState) {
  Guild(true, 1000);
  Open();
  // Row 1 holds Guard, buff 2 at 500 points, so a row position sent in place of the index would
  // show up as 1.
  h.Tap(std::string(kRows) + "Buff_1/Btn_Apply");
  ASSERT_TRUE(s.RunUntilPopup());
  PopupMessageProperty* box = s.Message();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->m_RewardList.size(), 1u);
  EXPECT_EQ(box->m_RewardList[0].reward_type, eREWARD_TYPE::GuildPoint);
  EXPECT_EQ(box->m_RewardList[0].reward_count, 500);
  h.Tap("**/POPUP_Message/**/CheckBox");
  h.Frames(1);
  // Optional, so a request that was never sent differs from one sent with default values.
  std::optional<C2G_GuildRaidBossBuffActive> sent;
  // The packet is untyped, so it is cast only after the type matches, and it is copied out for the
  // checks below. The lambda holds `sent` by reference and must not be called after this test
  // returns.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    if (request.type == typeid(C2G_GuildRaidBossBuffActive))
      sent = *static_cast<const C2G_GuildRaidBossBuffActive*>(request.packet);
    return true;
  };
  s.Answer(2, 1);
  s.RecordModels();
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->buff_idx, 2);
  EXPECT_TRUE(sent->is_auto_renew) << "one click on the check box";
}

TEST_F(GuildBossBuffTest, TheRenewalOverlayListsEveryBuffAndASecondSwitchWithinTheDelayIsRefused) {
  // Both buffs are in force but only buff 1 renews, so the two check icons must differ when the
  // overlay opens.
  Guild(true, 1000, {Applied(1, Noon().AddDays(-1), true), Applied(2, Noon().AddDays(-1), false)},
        10);
  POPUP_GuildBossBuff& popup = Open();
  h.Tap("**/POPUP_GuildBossBuff/Frame/Btn_Edit");
  h.Frames(1);
  EXPECT_TRUE(popup.m_AutoRenew->IsShown());
  EXPECT_EQ(popup.m_AutoRenew->RowCount(), 2u);
  EXPECT_EQ(Label(std::string(kRenew) + "Frame/Grid/Renew_0/Name"), "Renew Rage");
  EXPECT_TRUE(h.Find(std::string(kRenew) + "Frame/Grid/Renew_0/Check")->activeSelf());
  EXPECT_FALSE(h.Find(std::string(kRenew) + "Frame/Grid/Renew_1/Check")->activeSelf());

  s.calls.clear();
  // Row 1 is buff 2, whose renewal is off. This first switch goes through and starts the 10-second
  // delay.
  h.Tap(std::string(kRenew) + "Frame/Grid/Renew_1");
  h.Frames(1);
  EXPECT_EQ(LastRequest(), "request:C2G_GuildBossBuffChangeAutoRenew");
  G2C_GuildBossBuffChangeAutoRenewAck ack;
  ack.buff_index = 2;
  ack.is_auto_renew = true;
  // The model is changed by hand before the answer is delivered, so a redraw on the answer reads
  // the new flag.
  PlayerGuildData::Instance().UpdateGuildBossBuffAppliedAutoRenew(2, true);
  s.AnswerModel(ack);
  h.Frames(1);
  EXPECT_TRUE(h.Find(std::string(kRenew) + "Frame/Grid/Renew_1/Check")->activeSelf());

  s.calls.clear();
  // Frame time and server time both advance by 5 seconds, half of the 10-second delay. The tap is
  // on the other row, which shows that the delay is shared by the overlay and not kept per buff.
  h.Seconds(5.0f);
  TolvTime::set_SERVER_TIME(Noon().AddSeconds(5));
  h.Tap(std::string(kRenew) + "Frame/Grid/Renew_0");
  h.Frames(1);
  EXPECT_TRUE(Contains(s.calls, "model.Toast:too fast"));
  // The calls were cleared after the first switch, so zero means the refused tap sent nothing.
  EXPECT_EQ(Count(s.calls, "request:C2G_GuildBossBuffChangeAutoRenew"), 0);
}

TEST_F(GuildBossBuffTest, TheEditButtonShowsNothingWithoutBuffs) {
  // No catalogue at all, rather than an empty one. The popup must still open with an empty list,
  // and the edit button must leave the overlay hidden.
  PlayerGuildData::Instance().UpdateGuildBossBuff(std::nullopt);
  POPUP_GuildBossBuff& popup = Open();
  h.Tap("**/POPUP_GuildBossBuff/Frame/Btn_Edit");
  h.Frames(1);
  EXPECT_FALSE(popup.m_AutoRenew->IsShown());
  EXPECT_TRUE(popup.Buffs().empty());
}

}  // namespace
