// The skills tab: the step grid for what is learned and the guild's level, which taps show a
// buff, open the step popup or do nothing, the step popup's price check and answers, the
// visibility switch's pause, and another guild's grid on the information page.
#include "screens/guild/UIPageGuildSkill.h"

#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "screens/guild/GuildScene_test.h"
#include "screens/guild/PAGE_GuildInformation.h"
#include "ui/PopupManager.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;
using guild_testing::Member;
using G = eGuildSkillGroupType;

// A fixed server time lets the switch's pause be tested to the second without waiting.
const KVL::DateTime kNoon(2026, 4, 1, 12, 0, 0);
constexpr const char* kGrid = "**/PAGE_Guild/Bodies/Skill/Grid/";

// Gives five steps whose value is twice the step and whose price is a hundred times the step, so
// step 3 has value 6 and costs 300. The price checks below rest on these numbers.
CS_Guild_SkillInfo Table(G group, int idn) {
  CS_Guild_SkillInfo row;
  row.group_type = group;
  row.skill_idn = idn;
  for (int step = 1; step <= 5; ++step) {
    CS_Guild_SkillStepInfo info;
    info.skill_step = step;
    info.skill_value = step * 2;
    info.req_guild_point = step * 100;
    row.step_list.push_back(info);
  }
  return row;
}

// Uses the same value rule as Table, so a learned step agrees with its table row as long as the
// idn is the same.
CS_Guild_Skill Learned(int idn, int step) {
  CS_Guild_Skill skill;
  skill.skill_idn = idn;
  skill.skill_step = step;
  skill.skill_value = step * 2;
  return skill;
}

class GuildSkillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page memory is static and would carry the last tab from one test into the next, so it is
    // reset before the scene starts.
    PAGE_Guild::PageGuildMemory() = {};
    // Open passes no tab of its own, so this remembered one brings the page up on the skills.
    PAGE_Guild::PageGuildMemory().LastTabType = eGuildUITab::Skill;
    ASSERT_TRUE(s_.Start());
    TolvTime::set_SERVER_TIME(kNoon);
  }
  // Guild level 3 of at most 5; experience learned to step 2, gold not at all.
  void Open(eGuildAuthority normal, int guild_point = 1000) {
    CS_GuildConfig config = guild_testing::Config();
    config.max_level = 5;
    config.open_skill_info_input_delay_seconds = 10;
    CS_GuildData guild = guild_testing::Guild();
    guild.guild_level = 3;
    guild.guild_point = guild_point;
    // The player joins without the Master role, which Bramble holds, so the authority passed as
    // normal decides what the player may do.
    GuildScene::Join(guild, {Member(kMe, "Aster"), Member(2, "Bramble", eGuildUserType::Master)},
                     normal, config);
    // Only two of the four groups get a table row, so the grid is also built with groups that the
    // table does not hold.
    PlayerGuildData::Instance().UpdateGuildSkillInfo(
        std::vector<CS_Guild_SkillInfo>{Table(G::GetExp, 11), Table(G::GetGold, 12)});
    // ASSERT macros need a function returning void, which is why Open reports nothing back to its
    // caller.
    ASSERT_TRUE(
        s_.Load("PAGE_Guild", {eGuildResult::Success, eGuildUserType::None, eGuildUITab::None}));
    // Gives the page time to send its skill request, which has to be out before the reply below
    // can answer it.
    h_.Frames(3);
    G2C_GuildSkillInfoGetAck ack;
    ack.result = eGuildResult::Success;
    ack.skill_list = std::vector<CS_Guild_Skill>{Learned(11, 2)};
    s_.Reply("C2G_GuildSkillInfoGet", ack);
  }
  // The result is dereferenced at once, so call this only after Open, when the reply has filled
  // the grid.
  UIPageGuildSkillListContentSkill& Cell(int level, const char* group) {
    return *h_.Find<UIPageGuildSkillListContentSkill>(std::string(kGrid) + "Level_" +
                                                      std::to_string(level) + "/" + group);
  }
  // These parts are shown and hidden through alpha, so checking whether the object is active would
  // not tell them apart.
  static bool Shown(const engine::Ref<UIWidget>& widget) { return widget->alpha() > 0.0f; }
  // No popup gives an empty string, so the tests can compare names without handling null.
  static std::string CurrentPopup() {
    PopupBase* current = PopupManager::Instance()->CurrentPopup();
    return current != nullptr ? current->gameObject().name() : std::string();
  }

  // Must be declared before s_, which is built from it; members are initialised in order of
  // declaration.
  engine::testing::Harness h_;
  GuildScene s_{h_};
};

TEST_F(GuildSkillTest, TheGridShowsWhatIsLearnedWhatIsNextAndWhatTheGuildsLevelStillLocks) {
  Open(eGuildAuthority::None);
  auto& tab = *h_.Find<UIPageGuildSkill>("**/PAGE_Guild/Bodies/Skill");
  EXPECT_EQ(tab.MaxSkillLevel(), 5) << "the table's highest step";
  // Gold's row 2 is locked although the guild's level 3 would allow it, because gold's step 1 is
  // still missing.
  struct Case {
    int level;
    const char* group;
    // The link leads from a step to the one after it, and lit means that the later step is
    // learned. At step 2 the link of row 1 is lit, while that of row 2 is not.
    bool learned, locked, link, lit;
  } cases[] = {
      {1, "0_GetExp", true, false, true, true},    {2, "0_GetExp", true, false, true, false},
      {3, "0_GetExp", false, false, true, false},  // the next step, within the guild's level
      {4, "0_GetExp", false, true, true, false},   // above the guild's level
      {1, "1_GetGold", false, false, true, false}, {2, "1_GetGold", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + c.group);
    UIPageGuildSkillListContentSkill& cell = Cell(c.level, c.group);
    EXPECT_EQ(cell.IsLearned(), c.learned);
    EXPECT_EQ(cell.mIsSkillLock, c.locked);
    EXPECT_EQ(Shown(cell.m_Lock), c.locked);
    EXPECT_EQ(Shown(cell.m_NextSkillLink), c.link);
    EXPECT_EQ(Shown(cell.m_NextSkillLinkActive), c.lit);
  }
  // Labels are filled from the front of the learned list, so the single learned skill takes Buff_0
  // and Buff_1 goes inactive. Here the object's active state counts, not its alpha.
  auto& buff = *h_.Find<UILabel>("**/PAGE_Guild/Bodies/Skill/Buffs/Buff_0");
  EXPECT_TRUE(buff.gameObject().activeSelf());
  EXPECT_FALSE(h_.Find("**/PAGE_Guild/Bodies/Skill/Buffs/Buff_1")->activeSelf());
}

TEST_F(GuildSkillTest, OnlyTheCurrentStepShowsItsBuffAndOnlyTheNextOneOpensThePopupForAnOfficer) {
  Open(eGuildAuthority::None);
  h_.Tap(std::string(kGrid) + "Level_2/0_GetExp");
  h_.Frames(3);
  EXPECT_FALSE(s_.shell.HelpTooltip().empty()) << "the learned step's buff, shown to anyone";
  // Closes the tooltip first, so that the next tap is meant for the grid and not for the tooltip's
  // background.
  h_.Tap("**/Tooltip/Background");
  h_.Frames(10);
  h_.Tap(std::string(kGrid) + "Level_3/0_GetExp");
  // A popup would need some frames to appear, so the empty name is checked only after waiting.
  h_.Frames(10);
  EXPECT_EQ(CurrentPopup(), "") << "no authority";
  // Leaves the page so that the second Open loads it anew with the other authority.
  ASSERT_TRUE(s_.Load("PAGE_Main"));

  Open(eGuildAuthority::SkillUP);
  // Three reasons for doing nothing even with the authority: a step already passed, a step above
  // the guild's level, and a step whose forerunner is not learned.
  for (const char* path : {"Level_1/0_GetExp", "Level_4/0_GetExp", "Level_2/1_GetGold"}) {
    SCOPED_TRACE(path);
    h_.Tap(std::string(kGrid) + path);
    h_.Frames(10);
    EXPECT_EQ(CurrentPopup(), "");
  }
  h_.Tap(std::string(kGrid) + "Level_3/0_GetExp");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_EQ(CurrentPopup(), POPUP_GuildSkill::kPopupName);
}

TEST_F(GuildSkillTest, TheStepPopupChecksThePointsThenLearnsTheStepOrReportsWhy) {
  // Step 3 costs 300, so 250 points fall short by 50.
  Open(eGuildAuthority::SkillUP, 250);
  h_.Tap(std::string(kGrid) + "Level_3/0_GetExp");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  s_.TapClosing("**/POPUP_GuildSkill/Frame/Btn_OK");
  h_.Frames(10);
  EXPECT_EQ(s_.Toast(), "GUILD_ERROR_NotEnoughPoint");
  EXPECT_TRUE(s_.Sent("C2G_GuildSkillUp").empty());
  EXPECT_EQ(CurrentPopup(), POPUP_GuildSkill::kPopupName);
  // The refused attempt left the popup open, so it has to be closed by hand before the page
  // changes.
  s_.TapClosing("**/POPUP_GuildSkill/Frame/Btn_Close");
  h_.Frames(30);
  ASSERT_TRUE(s_.Load("PAGE_Main"));

  struct Case {
    eGuildResult result;
    const char* toast;
    // Tells whether the answer makes the client ask for the guild's data again. Of these results
    // only Exception does; a step that was already learned does not.
    bool fetched;
  } cases[] = {
      {eGuildResult::Success, "POPUP_GuildSkill_SkillUp", false},
      {eGuildResult::AlreadyGuildSkillUp, "GUILD_ERROR_AlreadyGuildSkillUp", false},
      {eGuildResult::Exception, "GUILD_ERROR_Exception", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // Cleared before Open, so the counts below also cover loading the page: the expected 0 for
    // C2G_GuildInfoGet means that opening sends none either.
    s_.requests.clear();
    Open(eGuildAuthority::SkillUP, 1000);
    h_.Tap(std::string(kGrid) + "Level_3/0_GetExp");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    s_.TapClosing("**/POPUP_GuildSkill/Frame/Btn_OK");
    h_.Frames(3);
    ASSERT_EQ(s_.Sent("C2G_GuildSkillUp").size(), 1u);
    // The tap only knows group and level; 11 is the idn that the table gives for GetExp.
    EXPECT_EQ(s_.Sent("C2G_GuildSkillUp").back()->As<C2G_GuildSkillUp>().skill_idn, 11);
    EXPECT_EQ(s_.Sent("C2G_GuildSkillUp").back()->As<C2G_GuildSkillUp>().skill_step, 3);
    G2C_GuildSkillUpAck ack;
    ack.result = c.result;
    ack.guild_skill = Learned(11, 3);
    // What remains of 1000 points after paying 300. The failing cases carry the same fields, so
    // only the result tells them apart.
    ack.update_guild_point = 700;
    // Makes sure that the toast read below comes from the answer and not from an earlier step.
    s_.ClearToast();
    s_.Reply("C2G_GuildSkillUp", ack);
    h_.Frames(30);
    // Once the server has answered, the popup is gone for failures too, unlike after the local
    // check for points.
    EXPECT_EQ(CurrentPopup(), "");
    EXPECT_EQ(s_.Toast(), c.toast);
    EXPECT_EQ(s_.Sent("C2G_GuildInfoGet").size(), c.fetched ? 1u : 0u);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

TEST_F(GuildSkillTest, TheVisibilitySwitchWaitsItsPauseBetweenChanges) {
  Open(eGuildAuthority::OpenSkillInfo);
  h_.Tap("**/PAGE_Guild/Bodies/Skill/Btn_OpenSkillInfo");
  ASSERT_EQ(s_.Sent("C2G_GuildOpenSkillInfoChange").size(), 1u);
  // The switch sends the opposite of the current state, which starts as off.
  EXPECT_TRUE(s_.Sent("C2G_GuildOpenSkillInfoChange")
                  .back()
                  ->As<C2G_GuildOpenSkillInfoChange>()
                  .open_skill_info);
  G2C_GuildOpenSkillInfoChangeAck ack;
  ack.result = eGuildResult::Success;
  ack.open_skill_info = true;
  // The stored state is changed before the answer is delivered, so a redraw on the answer already
  // finds the switch on.
  PlayerGuildData::Instance().UpdateGuildOpenSkillInfo(true);
  s_.Reply("C2G_GuildOpenSkillInfoChange", ack);
  EXPECT_EQ(h_.Find<UIWidget>("**/PAGE_Guild/Bodies/Skill/Btn_OpenSkillInfo/Check")->alpha(), 1.0f);
  s_.ClearToast();
  // The clock still stands at noon, so none of the 10 seconds has passed and the request count
  // stays at 1.
  h_.Tap("**/PAGE_Guild/Bodies/Skill/Btn_OpenSkillInfo");
  EXPECT_EQ(s_.Toast(), "PAGE_Guild_ErrRequestTooFast");
  EXPECT_EQ(s_.Sent("C2G_GuildOpenSkillInfoChange").size(), 1u);
  // One second beyond the configured 10, so the test does not depend on how the exact limit is
  // treated. The state is now on, so this press asks for off.
  TolvTime::set_SERVER_TIME(kNoon + KVL::TimeSpan::FromSeconds(11));
  h_.Tap("**/PAGE_Guild/Bodies/Skill/Btn_OpenSkillInfo");
  ASSERT_EQ(s_.Sent("C2G_GuildOpenSkillInfoChange").size(), 2u);
  EXPECT_FALSE(s_.Sent("C2G_GuildOpenSkillInfoChange")
                   .back()
                   ->As<C2G_GuildOpenSkillInfoChange>()
                   .open_skill_info);
}

}  // namespace
