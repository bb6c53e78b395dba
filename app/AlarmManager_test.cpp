/*
 * Drives the manager in a booted test scene and checks toast layout and timing, then how each kind
 * of notice queues, waits and follows on. The cases move time on with the harness's Frames and
 * Seconds and read the state through the manager's and widgets' accessors. Most share the fixture,
 * which boots a scene with the usual templates. The last two build their own scene, because they
 * must change the template registry before InitGame has the widgets made. Tables, ports and
 * settings live outside the scene, so several cases put back what they changed.
 */
#include "app/AlarmManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/ShellScene_test.h"
#include "app/UEventProgressNotificationBase.h"
#include "data/AchievementInfoManager.h"
#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/P_MissionCompleteData.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "ui/UIIcon.h"

namespace {

using State = Alarm::eALARAM_STATE;

class AlarmManagerTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use alarms_ and alarm_
  // without checking them.
  void SetUp() override {
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    alarms_ = s_.objects.alarms;
    alarm_ = alarms_->GetAlarm();
    ASSERT_NE(alarm_, nullptr);
  }
  UIWidget& Frame() const { return *alarm_->m_Frame; }
  UILabel& Text() const { return *alarm_->m_Text; }
  // How often the toast entered FadeIn until it closed (at most `seconds`).
  int FadeIns(float seconds) {
    int count = 0;
    // Starts from the current state, so a FadeIn already running when this is called is not
    // counted; callers add 1 for the one Show itself began.
    State last = alarm_->State();
    for (int i = 0; i < static_cast<int>(seconds * 60) && alarm_->State() != State::None; ++i) {
      h_.Frames(1);
      if (alarm_->State() == State::FadeIn && last != State::FadeIn) ++count;
      last = alarm_->State();
    }
    return count;
  }

  // Declared before s_, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  AlarmManager* alarms_ = nullptr;
  Alarm* alarm_ = nullptr;
};

TEST_F(AlarmManagerTest, AToastFitsItsTextBetweenTheMarginsAndWrapsAtTheBaseWidth) {
  LoadStringTable({{"COMMON_Short", "Saved"},
                   {"COMMON_Long",
                    [] {
                      std::string words;
                      // 80 words of five characters make 400 characters, enough to wrap into at
                      // least the three lines checked below.
                      for (int i = 0; i < 80; ++i) words += "word ";
                      return words;
                    }()},
                   {"COMMON_Count", "{0} left"}});
  alarms_->Show("COMMON_Short");
  EXPECT_EQ(Text().text(), "Saved");
  // 100 is the left and right margins, 50 + 50.
  EXPECT_EQ(Frame().width(), Text().width() + 100);
  EXPECT_EQ(Frame().height(), 100);  // one line is never lower than the single-line height
  EXPECT_EQ(Text().transform().localPosition().x, 0.0f);

  alarms_->Show("COMMON_Long");
  EXPECT_EQ(alarm_->MaxWidth(), 1440);
  EXPECT_EQ(Frame().width(), 1440);
  // The maximum of 1440 less the margins of 100.
  EXPECT_EQ(Text().width(), 1340);
  // 40 is the top and bottom margins, 20 + 20; the single-line minimum is not applied to wrapped
  // text.
  EXPECT_EQ(Frame().height(), 40 + Text().height());
  EXPECT_GE(Text().height(), 3 * Text().fontSize());

  alarms_->ShowAt({10, 20, 0}, eAlarmAnchor::Left, "COMMON_Count", 3);
  EXPECT_EQ(Text().text(), "3 left");
  EXPECT_EQ(Text().transform().localPosition().x, 50.0f);
  EXPECT_EQ(Frame().pivot(), UIWidget::Pivot::Left);
  EXPECT_EQ(Frame().transform().position(), engine::Vector3(10, 20, 0));
  alarms_->ShowAt({0, 0, 0}, eAlarmAnchor::Right, "COMMON_Short");
  // On the right the margin is negative, because the text moves inwards from the frame's right
  // edge.
  EXPECT_EQ(Text().transform().localPosition().x, -50.0f);
  // A missing key shows the key.
  alarms_->Show("COMMON_Missing");
  EXPECT_EQ(Text().text(), "COMMON_Missing");
}

TEST_F(AlarmManagerTest, AToastFadesInStaysAndFadesOutAsOftenAsAsked) {
  EXPECT_FLOAT_EQ(alarms_->GetAlarmTime(), 2.0f);
  alarms_->Show("once");
  EXPECT_EQ(alarm_->State(), State::FadeIn);
  h_.Seconds(0.25f);
  // Half of the 0.5 second fade has passed. One frame of 1/60 second changes the alpha by about
  // 0.033, so the tolerance allows for a frame of lag.
  EXPECT_NEAR(alarm_->Alpha(), 0.5f, 0.04f);
  h_.Seconds(1.0f);
  // At 1.25 seconds the fade-in ended at 0.5 and the stay lasts until about 1.5.
  EXPECT_EQ(alarm_->State(), State::KeepShow);
  EXPECT_FLOAT_EQ(alarm_->Alpha(), 1.0f);
  h_.Seconds(1.0f);
  // At 2.25 seconds the whole pass of 2 seconds is over, and Close has emptied the text as well.
  EXPECT_EQ(alarm_->State(), State::None);
  EXPECT_EQ(Text().text(), "");

  alarms_->ShowRepeat(2, "twice");
  // The 1 is the FadeIn that ShowRepeat entered; the loop sees the second and stops when the toast
  // closes, well before 10 seconds.
  EXPECT_EQ(1 + FadeIns(10.0f), 2);
  alarms_->ShowRepeat(-1, "forever");
  // A pass takes about 2 seconds, so fade-ins begin near 0, 2, 4, 6 and 8 seconds: five within 9.
  EXPECT_EQ(1 + FadeIns(9.0f), 5);
  EXPECT_NE(alarm_->State(), State::None);
  alarms_->CloseAlarm();
  EXPECT_EQ(alarm_->State(), State::None);
}

TEST_F(AlarmManagerTest, AFadeOfNoLengthShowsAtOnce) {
  alarms_->ShowWithTime(1.0f, 0.0f, 0.0f, "now");
  h_.Frames(1);
  EXPECT_FLOAT_EQ(alarm_->Alpha(), 1.0f);
  EXPECT_FALSE(std::isnan(alarm_->Alpha()));
  // Covers the stay of 1 second and the few updates around it; the fade-out of no length ends on
  // its first update.
  h_.Seconds(1.1f);
  EXPECT_EQ(alarm_->State(), State::None);
}

// The achievement table and texts the banners read, at the account's data version 1.
void LoadAchievements() {
  AchievementInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Achievement">)"
      R"(<Row IDN="11" AchieveStep="1" AchieveValue="10" IconID="icon_achieve"/>)"
      R"(<Row IDN="11" AchieveStep="2" AchieveValue="2000" IconID="icon_achieve2"/>)"
      R"(<Row IDN="12" AchieveStep="1" AchieveValue="5" IconID="icon_achieve"/>)"
      R"(<Row IDN="13" AchieveStep="1" AchieveValue="5" Version="2"/></DataList>)");
  G2C_AccountLoginAck login;
  // Achievement 13 has only a step of Version 2, so with the account at 1 that step is not valid.
  login.game_config.achievement_version = 1;
  PlayerData::Instance().SetupFromLogin(login);
  LoadStringTable({{"TBL_Achievement_Title_11", "Achievement 11"},
                   {"TBL_Achievement_Description_11", "step of [#v]"},
                   {"TBL_Achievement_Title_12", "Achievement 12"},
                   {"TBL_Mission_IconID_5", "icon_mission"},
                   {"TBL_Mission_Title_5", "Mission 5"},
                   {"TBL_Mission_Description_5", "done [#v] times"}});
}

TEST_F(AlarmManagerTest, CompletionBannersShowOneAfterTheOtherAndWaitWhileSwitchedOff) {
  LoadAchievements();
  CompleteNotification* banner = alarms_->GetCompleteNotification();
  ASSERT_NE(banner, nullptr);
  // Not valid for the player: no such achievement, no such step, a step of a later version.
  alarms_->AddCompleteAchievement(0, 1);
  alarms_->AddCompleteAchievement(11, 3);
  alarms_->AddCompleteAchievement(13, 1);
  EXPECT_TRUE(banner->IsClosed());
  EXPECT_TRUE(alarms_->CompleteQueue().empty());
  alarms_->AddCompleteAchievement(11, 2);
  alarms_->AddCompleteAchievement(12, 1);
  // The banner was idle, so the first notice went straight to it and only Achievement 12 is left
  // in the queue.
  EXPECT_EQ(banner->m_CompleteTitle->GetText(), "Achievement 11");
  // The step's value of 2000 fills [#v] with a thousands separator.
  EXPECT_EQ(banner->m_CompleteDescription->GetText(), "step of 2,000");
  ASSERT_EQ(alarms_->CompleteQueue().size(), 1u);
  EXPECT_EQ(alarms_->CompleteQueue().front().m_IconName, "icon_achieve");
  EXPECT_EQ(alarms_->CompleteQueue().front().m_Title, "Achievement 12");
  // It slides down from its hidden place above the screen, fading in, then stays two seconds.
  using BannerState = CompleteNotification::eNOTIFICATION_STATE;
  const engine::Transform& frame = banner->m_Frame->transform();
  EXPECT_EQ(banner->State(), BannerState::Appear);
  h_.Frames(2);
  // The banner moves from 600 down to 380, so after two frames it is still above its resting
  // place.
  EXPECT_GT(frame.localPosition().y, 380.0f);
  EXPECT_LT(banner->m_Frame->alpha(), 1.0f);
  h_.Seconds(0.35f);
  EXPECT_EQ(banner->State(), BannerState::KeepShow);
  EXPECT_FLOAT_EQ(frame.localPosition().y, 380.0f);
  EXPECT_FLOAT_EQ(banner->m_Frame->alpha(), 1.0f);
  EXPECT_EQ(alarms_->CompleteQueue().size(), 1u);
  // Switched off while a banner shows: it finishes, sliding back up, and the next waits.
  alarms_->set_EnabledCompleteNotification(false);
  // Long enough to pass the two-second stay but not the slide that follows, so the banner is
  // caught in Disappear.
  h_.Seconds(2.05f);
  EXPECT_EQ(banner->State(), BannerState::Disappear);
  h_.Seconds(0.35f);
  EXPECT_TRUE(banner->IsClosed());
  EXPECT_FLOAT_EQ(frame.localPosition().y, 600.0f);
  EXPECT_EQ(alarms_->CompleteQueue().size(), 1u);
  alarms_->set_EnabledCompleteNotification(true);
  // Turning the switch on runs the Check itself; no new notice is needed to bring up the waiting
  // one.
  EXPECT_EQ(banner->m_CompleteTitle->GetText(), "Achievement 12");

  std::vector<P_MissionCompleteData> missions(2);
  missions[0].mission_idn = 5;
  missions[0].mission_value = 1200;
  missions[1].mission_idn = 6;
  missions[1].mission_base_type = eMissionBaseType::ArenaLab;  // not on the quest page
  alarms_->AddCompleteMission(&missions);
  alarms_->AddCompleteMission(nullptr);
  // Mission 6 is filtered out and the null list is ignored, so only mission 5 waits behind
  // Achievement 12.
  ASSERT_EQ(alarms_->CompleteQueue().size(), 1u);
  EXPECT_EQ(alarms_->CompleteQueue().front().m_Type, eNOTIFICATION_TYPE::Mission);
  EXPECT_EQ(alarms_->CompleteQueue().front().m_IconName, "icon_mission");
  EXPECT_EQ(alarms_->CompleteQueue().front().m_Description, "done 1,200 times");
  h_.Seconds(2.7f);  // the banner before it: in, two seconds, out
  EXPECT_EQ(banner->m_CompleteTitle->GetText(), "Mission 5");
  // The banner shows the icon that matches the notice's type and hides the other.
  EXPECT_TRUE(banner->m_MissionIcon->gameObject().activeSelf());
  EXPECT_FALSE(banner->m_AchieveIcon->gameObject().activeSelf());
  // A page load closes the banner without its callback: nothing follows.
  alarms_->ForcedCompleteNotificationClose();
  EXPECT_TRUE(banner->IsClosed());
  // The achievement table is a singleton that outlives this test, so it is cleared for the tests
  // after it.
  AchievementInfoManager::ClearInstance();
}

// Keeps each popup's callback instead of answering it, so the test decides when a popup closes and
// can count how many were opened.
class CollectionScreens : public shell_testing::FakeScreens {
 public:
  using FakeScreens::FakeScreens;
  std::vector<delegatePopupCallback> open;
  void OpenCollectionComplete(const std::vector<int>&, const CS_RewardApplyData*,
                              delegatePopupCallback cb) override {
    open.push_back(std::move(cb));
  }
};

TEST_F(AlarmManagerTest, CollectionPopupsWaitForTheSwitchAndForEachOther) {
  auto screens = std::make_unique<CollectionScreens>(s_.calls);
  // Taken before the move, since the port owns the object afterwards; the pointer is good until
  // Reset.
  CollectionScreens* popups = screens.get();
  ShellScreensPort::Install(std::move(screens));
  alarms_->set_EnabledCollectionNotification(false);
  alarms_->AddCollectionComplete({1}, {});
  alarms_->AddCollectionComplete({2, 3}, {});
  EXPECT_TRUE(popups->open.empty());
  alarms_->set_EnabledCollectionNotification(true);
  ASSERT_EQ(popups->open.size(), 1u);
  // Answering the first popup clears the manager's open flag and runs the Check, which opens the
  // second from inside this call.
  popups->open[0](-1, {});
  ASSERT_EQ(popups->open.size(), 2u);
  EXPECT_EQ(alarms_->CollectionQueueSize(), 0u);
  // A pending basic tutorial holds them back.
  shell_testing::SetBasicGuidePending(true);
  alarms_->AddCollectionComplete({4}, {});
  popups->open[1](-1, {});
  // The answer freed the popup slot, yet the pending guide still blocks the Check, so {4} stays
  // queued and no third popup opens.
  EXPECT_EQ(popups->open.size(), 2u);
  ShellScreensPort::Reset();
}

// An event-progress banner that takes every list and runs until told.
class ProgressBanner : public UEventProgressNotificationBase {
  ENGINE_COMPONENT(ProgressBanner, UEventProgressNotificationBase)

 public:
  // Static because the manager creates the banner from the template, so a test can set up the
  // recording before an instance exists.
  static inline std::vector<std::vector<CS_UEventProgressNotifyData>>* shown = nullptr;
  std::function<void()> closed;
  bool running = false;
  void Init(std::function<void()> onClosed) override { closed = std::move(onClosed); }
  bool Setup(const std::vector<CS_UEventProgressNotifyData>& notices) override {
    shown->push_back(notices);
    running = true;
    // Accepting the list makes the manager clear its own copy.
    return true;
  }
  bool IsRunning() const override { return running; }
};

CS_UEventProgressNotifyData Progress(int event, int object, int count) {
  CS_UEventProgressNotifyData notice;
  notice.event_idn = event;
  notice.object_idx = object;
  notice.update_count = count;
  return notice;
}

TEST(AlarmManagerProgressTest, ANewProgressNoticeReplacesTheWaitingOneOfItsEventAndObject) {
  std::vector<std::vector<CS_UEventProgressNotifyData>> shown;
  // Points at a local vector, so it is set back to null before the test ends.
  ProgressBanner::shown = &shown;
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  // Registered before InitGame, since the manager looks its templates up only once, in Init.
  engine::TemplateRegistry::Register("Prefabs/COMMON/UEventProgressNotification",
                                     [](engine::TemplateBuilder& b) {
                                       b.Root("UEventProgressNotification").Add<ProgressBanner>();
                                     });
  ASSERT_TRUE(s.InitGame());
  AlarmManager& alarms = *s.objects.alarms;
  alarms.set_EnabledUEventProgressNotification(false);
  const std::vector<CS_UEventProgressNotifyData> first = {Progress(1, 1, 1), Progress(2, 1, 1)};
  const std::vector<CS_UEventProgressNotifyData> second = {Progress(1, 1, 5)};
  alarms.PushUEventProgressNotify(&first);
  alarms.PushUEventProgressNotify(&second);
  alarms.PushUEventProgressNotify(nullptr);
  // The new notice for event 1 and object 1 took the place of the old one but went to the end, so
  // event 2 now comes first.
  ASSERT_EQ(alarms.UEventProgressNotifyList().size(), 2u);
  EXPECT_EQ(alarms.UEventProgressNotifyList()[0].event_idn, 2);
  EXPECT_EQ(alarms.UEventProgressNotifyList()[1].update_count, 5);
  alarms.set_EnabledUEventProgressNotification(true);
  // Both waiting notices go to the banner in a single Setup call.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size(), 2u);
  EXPECT_TRUE(alarms.UEventProgressNotifyList().empty());
  // An account that switched the banners off takes none.
  SaveData::Instance().set_ShowUEventProgressNotify(false);
  alarms.PushUEventProgressNotify(&second);
  EXPECT_TRUE(alarms.UEventProgressNotifyList().empty());
  EXPECT_EQ(shown.size(), 1u);
  ProgressBanner::shown = nullptr;
}

TEST(AlarmManagerMissingTest, WithoutItsTemplatesEveryOperationDoesNothing) {
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  // Emptied after the scene is built but before InitGame, so the manager finds no templates to
  // copy.
  engine::TemplateRegistry::Clear();
  ASSERT_TRUE(s.InitGame());
  AlarmManager& alarms = *s.objects.alarms;
  EXPECT_EQ(alarms.GetAlarm(), nullptr);
  alarms.Show("anything");
  alarms.CloseAlarm();
  EXPECT_FLOAT_EQ(alarms.GetAlarmTime(), 1.0f);
  alarms.AddCompleteAchievement(1, 1);
  // Init turns this switch on only when the banner was made.
  EXPECT_FALSE(alarms.EnabledCompleteNotification());
  // The first number handed out is 1, which also shows that the achievement above was never
  // queued, as queueing would have used it up.
  EXPECT_EQ(alarms.UniqueCompleteIdx(), 1);
  EXPECT_EQ(alarms.UniqueCompleteIdx(), 2);
}

}  // namespace
