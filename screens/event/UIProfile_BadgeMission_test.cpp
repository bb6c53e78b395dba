/*
 * Drives the badge-mission tab inside a real profile popup, with the server's answers supplied by
 * the test. SetUp installs the port and template, opens the player's own profile, taps the tab and
 * answers its request with four missions, so each test starts from a filled General tab. The tests
 * then tap tabs, badges and take buttons, and check the filtered list, the widgets and the
 * requests sent.
 */
#include "screens/event/UIProfile_BadgeMission.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/SocialMessages.h"
#include "screens/social/ProfileScene_test.h"
#include "screens/social/SocialScreensPort.h"
#include "screens/social/UIProfileBadge.h"

namespace {

using C = eBADGE_MISSION_CATEGORY_TYPE;
using social_testing::ProfileScene;

// The events screens' side of the profile port, as the client installs it.
class BadgeMissionPort : public SocialScreensPort {
 public:
  // The popup arrives as its base type and is cast back for Init. A tab object without the body
  // component is passed over.
  void BadgeMissionInit(engine::GameObject& tab, PopupBase& profile) override {
    if (auto* body = tab.GetComponent<UIProfile_BadgeMission>())
      body->Init(dynamic_cast<POPUP_Profile*>(&profile));
  }
  void BadgeMissionUnInit(engine::GameObject& tab) override {
    if (auto* body = tab.GetComponent<UIProfile_BadgeMission>()) body->UnInit();
  }
};

// Every mission gives badge 101, so all rows show the same title. With no steps given the optional
// list stays unset, which sends a badge tap down the single-badge path.
CS_ProfileBadgeMissionData Mission(int idn, C category, int step, int value, int max,
                                   bool completed, std::vector<int32_t> steps = {}) {
  CS_ProfileBadgeMissionData mission;
  mission.mission_idn = idn;
  mission.mission_category_type = category;
  mission.mission_step = step;
  mission.progress_value = value;
  mission.progress_value_max = max;
  mission.is_completed = completed;
  mission.reward_badge_idn = 101;
  if (!steps.empty()) mission.step_badge_idn_list = std::move(steps);
  return mission;
}

class BadgeMissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template and port must be in place before the profile opens, as the popup gets its tab
    // from them.
    RegisterUIProfile_BadgeMissionTemplate();
    SocialScreensPort::Install(std::make_unique<BadgeMissionPort>());
    ASSERT_TRUE(s_.Begin());
    AddToStringTable(
        {{"TBL_Badge_Title_101", "Veteran"}, {"TBL_Badge_Description_101", "Won ten battles."}});
    ASSERT_TRUE(s_.OpenProfile(ProfileScene::Own()));
    h_.Tap("**/POPUP_Profile/Frame/Tabs/Tab_BadgeMission");
    h_.Frames(2);
    // Opening the tab must send exactly one request; the answer is held back until this is
    // checked.
    ASSERT_EQ(s_.Sent("C2G_ProfileBadgeMissionInfoGet").size(), 1u);
    G2C_ProfileBadgeMissionInfoGetAck info;
    // Each mission covers a case: 1 is half done, 2 is completed with three steps, 3 has a target
    // of zero, and 4 is unfinished with no shortcut.
    info.profile_badge_mission_data_list = std::vector<CS_ProfileBadgeMissionData>{
        Mission(1, C::General, 1, 5, 10, false),
        Mission(2, C::Battle, 3, 4, 4, true, {101, 102, 103}),
        Mission(3, C::General, 1, 3, 0, false), Mission(4, C::Battle, 1, 1, 2, false)};
    s_.Answer("C2G_ProfileBadgeMissionInfoGet", info);
    h_.Frames(3);
  }
  // The port and the string table are shared by the whole process, so they are put back for the
  // next test.
  void TearDown() override {
    SocialScreensPort::Reset();
    KVL::ClientStringData::ClearInstance();
  }

  UIProfile_BadgeMission& Body() {
    return *s_.TopProfile()->gameObject().GetComponentInChildren<UIProfile_BadgeMission>(true);
  }
  // Finds the row by the mission it holds, not by its place in the list. Rows without a mission
  // are skipped, and null means no row shows it.
  UIProfileBadgeMissionInfo* Row(int idn) {
    std::vector<UIProfileBadgeMissionInfo*> rows;
    Body().gameObject().GetComponentsInChildren(rows, false);
    for (UIProfileBadgeMissionInfo* row : rows) {
      if (row->Mission() != nullptr && row->Mission()->mission_idn == idn) return row;
    }
    return nullptr;
  }
  std::vector<int> Shown() {
    std::vector<int> ids;
    // Reads the body's filtered list, so it also counts missions that no row is showing at the
    // moment.
    for (const auto& m : Body().FilterDataList()) ids.push_back(m.mission_idn);
    return ids;
  }
  // The rows' children share their names, so the tap goes to the screen point of this row's own
  // child. A failed assert ends only this helper, and the calling test goes on.
  void TapIn(UIProfileBadgeMissionInfo& row, const char* child) {
    engine::Transform* node = row.transform().Find(child);
    ASSERT_NE(node, nullptr);
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(node->gameObject(), point, &why)) << why;
    h_.TapAt(point);
  }

  engine::testing::Harness h_;
  ProfileScene s_{h_};
};

TEST_F(BadgeMissionTest,
       TheTabShowsTheSelectedCategorysMissionsAndSwitchingFiltersWithoutARequest) {
  EXPECT_EQ(Body().SelectCategoryType(), C::General);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 3}));
  ASSERT_NE(Row(1), nullptr);
  // 5 of 10 is 0.5.
  EXPECT_FLOAT_EQ(Row(1)->m_progressBar->value(), 0.5f);
  EXPECT_EQ(Row(1)->m_lblProgressBar->text(), "5 / 10");
  // The mission reads as the badge it gives.
  EXPECT_EQ(Row(1)->m_lblTitle->text(), "Veteran");
  EXPECT_EQ(Row(1)->m_lblDesc->text(), "Won ten battles.");
  EXPECT_EQ(Row(1)->m_sprTakeBtn->activeIndex(), 0);
  // A mission without a target shows an empty bar.
  ASSERT_NE(Row(3), nullptr);
  EXPECT_EQ(Row(3)->m_progressBar->value(), 0.0f);

  h_.Tap("**/POPUP_Profile/**/Tabs/Tab_Battle");
  h_.Frames(2);
  EXPECT_EQ(Shown(), (std::vector<int>{2, 4}));
  // Still the one request from SetUp: changing category filters the list already held.
  EXPECT_EQ(s_.Sent("C2G_ProfileBadgeMissionInfoGet").size(), 1u);
  ASSERT_NE(Row(2), nullptr);
  EXPECT_EQ(Row(2)->m_sprTakeBtn->activeIndex(), 1);
  EXPECT_EQ(Row(2)->m_sprTakeIcon->activeIndex(), 1);
}

TEST_F(BadgeMissionTest, TheBadgeOpensTheProfilesBadgeInformationAtTheMissionsStep) {
  // Mission 2 is at step 3 and has a list, so it opens at index 2. Mission 1 is at step 1 without
  // a list, so it opens at index 0.
  const struct {
    const char* tab;
    int mission;
    int index;
  } cases[] = {{"Tab_Battle", 2, 2}, {"Tab_General", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mission);
    h_.Tap(std::string("**/POPUP_Profile/**/Tabs/") + c.tab);
    h_.Frames(2);
    ASSERT_NE(Row(c.mission), nullptr);
    TapIn(*Row(c.mission), "Badge");
    h_.Frames(2);
    UIPopupProfileBadgeInfo& info = *s_.TopProfile()->m_badgeInfo;
    EXPECT_TRUE(info.IsShow());
    EXPECT_EQ(info.CurrentIndex(), c.index);
    // Closed again so that the next case starts without an open popup.
    info.OnClickClose();
    h_.Frames(2);
  }
}

TEST_F(BadgeMissionTest, ACompletedMissionIsTakenAndTheAnswersListReplacesTheShownOne) {
  h_.Tap("**/POPUP_Profile/**/Tabs/Tab_Battle");
  h_.Frames(2);
  TapIn(*Row(4), "Btn_Take");  // not completed, no shortcut: nothing
  EXPECT_TRUE(s_.Sent("C2G_ProfileBadgeMissionRewardTake").empty());
  TapIn(*Row(2), "Btn_Take");
  ASSERT_EQ(s_.Sent("C2G_ProfileBadgeMissionRewardTake").size(), 1u);
  G2C_ProfileBadgeMissionRewardTakeAck ack;
  // The answer names badge 103, although the mission's own reward is 101.
  ack.get_badge_idn = 103;
  ack.profile_badge_mission_data_list =
      std::vector<CS_ProfileBadgeMissionData>{Mission(4, C::Battle, 1, 2, 2, true)};
  s_.Answer("C2G_ProfileBadgeMissionRewardTake", ack);
  h_.Frames(3);
  // Mission 2 is missing from the new list and leaves the tab. The category is still Battle, so
  // mission 4 stays, now showing the take frame.
  EXPECT_EQ(Shown(), (std::vector<int>{4}));
  EXPECT_EQ(Row(4)->m_sprTakeBtn->activeIndex(), 1);
}

}  // namespace
