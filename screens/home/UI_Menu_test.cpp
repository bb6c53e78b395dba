#include "screens/home/UI_Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "engine/app/KeyCode.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPostData.h"
#include "screens/home/HomeModels_test.h"
#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/UIPostAlarm.h"
#include "startup/PAGE_Title.h"
#include "ui/IconAlarmManager.h"

namespace {

using home_testing::Contains;

// Keeps the event model's requests and their answers' listeners.
class EventRequests : public home_testing::HomeRequests {
 public:
  int eventLists = 0;
  UEventListAnswer listAnswer;
  std::vector<int32_t> dayMissions;
  UEventDayMissionAnswer dayMissionAnswer;

  bool Send(const C2G_UEventListGet&, UEventListAnswer answer) override {
    ++eventLists;
    listAnswer = std::move(answer);
    return true;
  }
  bool Send(const C2G_UEventDayMissionInfoDetailGet& request,
            UEventDayMissionAnswer answer) override {
    dayMissions.push_back(request.uevent_idn);
    dayMissionAnswer = std::move(answer);
    return true;
  }
};

// Every page the tests walk through; the attribute table gives each its flags (PushStack on all
// but PAGE_EquipmentUpgrade; PAGE_Battle's row has none; PAGE_WorldEnding has no row).
const char* const kPages[] = {
    "PAGE_Main",    "PAGE_Friend",           "PAGE_Shop",         "PAGE_Quest",
    "PAGE_Support", "PAGE_Battle",           "PAGE_GuildWaiting", "PAGE_Guild",
    "PAGE_UEvent",  "PAGE_EquipmentUpgrade", "PAGE_WorldEnding"};

class UI_MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* page : kPages) shell_testing::RegisterRecordingPage(page);
    ASSERT_TRUE(s_.Start());
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_NE(Menu(), nullptr);
  }
  void TearDown() override { home_testing::HomeRequests::Reset(); }
  UI_Menu* Menu() const { return dynamic_cast<UI_Menu*>(s_.shell.main->GetGameMenu()); }
  std::vector<std::string> Stack() const { return Menu()->Stack().PageNames(); }
  // Runs until no page load is under way and the last one has had its post-load frame.
  void Settle() {
    h_.Frames(2);
    ASSERT_TRUE(
        h_.RunUntil([&] { return !s_.shell.main->PageLoadProgress(); }, 120, "the load ended"));
    h_.Frames(6);
  }
  // "PAGE_X" loads a page (with "#n" an int parameter), "back" taps the bar's back button, "key"
  // presses Escape.
  void Step(const std::string& step) {
    SCOPED_TRACE(step);
    if (step == "back") {
      h_.Tap("**/UI_Menu/BtnBack");
    } else if (step == "key") {
      h_.Key(engine::KeyCode::Escape);
    } else if (const size_t hash = step.find('#'); hash != std::string::npos) {
      s_.shell.main->LoadPage(step.substr(0, hash), {AnyValue(std::stoi(step.substr(hash + 1)))});
    } else {
      s_.shell.main->LoadPage(step);
    }
    Settle();
  }

  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
};

TEST_F(UI_MenuTest, PageChangesAndBackNavigationKeepThePageStack) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::string current;
    std::vector<std::string> stack;
  };
  const std::vector<Case> cases = {
      {"home, A, B", {"PAGE_Friend", "PAGE_Shop"}, "PAGE_Shop", {"PAGE_Main", "PAGE_Friend"}},
      {"back pops A", {"PAGE_Friend", "PAGE_Shop", "back"}, "PAGE_Friend", {"PAGE_Main"}},
      {"back twice is home", {"PAGE_Friend", "PAGE_Shop", "back", "back"}, "PAGE_Main", {}},
      {"the back key unwinds as the button does",
       {"PAGE_Friend", "PAGE_Shop", "key", "key"},
       "PAGE_Main",
       {}},
      // The page left (B) is pushed after the cut: back from A returns to B.
      {"entering A again cuts the stack at A",
       {"PAGE_Friend", "PAGE_Shop", "PAGE_Friend"},
       "PAGE_Friend",
       {"PAGE_Main", "PAGE_Shop"}},
      {"support to battle pushes nothing",
       {"PAGE_Support", "PAGE_Battle"},
       "PAGE_Battle",
       {"PAGE_Main"}},
      {"guild waiting to guild pushes nothing",
       {"PAGE_GuildWaiting", "PAGE_Guild"},
       "PAGE_Guild",
       {"PAGE_Main"}},
      {"entering the guild drops a stacked guild waiting",
       {"PAGE_GuildWaiting", "PAGE_Friend", "PAGE_Guild"},
       "PAGE_Guild",
       {"PAGE_Main", "PAGE_Friend"}},
      {"a page without PushStack is not pushed",
       {"PAGE_EquipmentUpgrade", "PAGE_Friend"},
       "PAGE_Friend",
       {"PAGE_Main"}},
      {"leaving home clears the stack",
       {"PAGE_Friend", "PAGE_Shop", "PAGE_Main", "PAGE_Quest"},
       "PAGE_Quest",
       {"PAGE_Main"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& step : c.steps) Step(step);
    EXPECT_EQ(s_.CurrentPage(), c.current);
    EXPECT_EQ(Stack(), c.stack);
    EXPECT_FALSE(Menu()->IsBackProcess());
    // Back to a known start for the next case.
    Step("PAGE_Main");
    ASSERT_EQ(s_.CurrentPage(), "PAGE_Main");
  }
}

TEST_F(UI_MenuTest, BackLoadsAPageWithTheParametersItWasFirstOpenedWith) {
  Step("PAGE_Friend#5");
  Step("PAGE_Shop#9");
  Step("back");
  ASSERT_EQ(s_.CurrentPage(), "PAGE_Friend");
  const ValueArray& params = s_.shell.main->CurrentPage()->Params();
  ASSERT_EQ(params.size(), 1u);
  ASSERT_NE(params[0].As<int>(), nullptr);
  EXPECT_EQ(*params[0].As<int>(), 5);
}

// A back navigation whose load never reaches ProcStack must not swallow the next page's push.
TEST_F(UI_MenuTest, ABackLoadThatNeverArrivesLeavesTheNextPushIntact) {
  // A stacked page that has no template: its load is refused at once.
  Step("PAGE_Friend");
  engine::GameObject& ghostObject = engine::GameObject::Create("Ghost");
  shell_testing::RecordingPage& ghost = ghostObject.AddComponent<shell_testing::RecordingPage>();
  ghost.m_PageName = "PAGE_Dispatch";
  Menu()->ProcStack(&ghost, s_.shell.main->CurrentPage());
  ASSERT_EQ(Stack(), (std::vector<std::string>{"PAGE_Main", "PAGE_Dispatch"}));
  Step("back");
  EXPECT_EQ(s_.CurrentPage(), "PAGE_Friend");
  EXPECT_FALSE(Menu()->IsBackProcess());
  Step("PAGE_Shop");
  EXPECT_EQ(Stack(), (std::vector<std::string>{"PAGE_Main", "PAGE_Friend"}));
}

// A back to a day-mission page asks the event model for that mission again; without the model's
// record of it nothing is asked and the bar goes home.
TEST_F(UI_MenuTest, ABackToADayMissionPageReopensItOrWithoutItsRecordGoesHome) {
  struct Case {
    const char* name;
    bool record;       // the event model holds the mission
    bool planArrives;  // the answer brings the mission's plan and detail
    std::vector<int32_t> requested;
    const char* page;
  };
  const Case cases[] = {
      {"the record, and the answer brings the plan", true, true, {60001}, "PAGE_UEvent"},
      {"the record, but no plan comes", true, false, {60001}, "PAGE_Main"},
      {"no record", false, false, {}, "PAGE_Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    home_testing::ShellModelUi ui;
    auto owned = std::make_unique<EventRequests>();
    EventRequests* requests = owned.get();
    home_testing::HomeRequests::Install(std::move(owned));
    PlayerEventData& events = PlayerEventData::Instance();
    CS_UEventDayMissionInfo mission;
    mission.uevent_idn = 60001;
    events.UpdateUEventDayMissionInfo(
        c.record ? std::vector{mission} : std::vector<CS_UEventDayMissionInfo>{}, true);
    s_.shell.main->LoadPage("PAGE_UEvent", {AnyValue(1), AnyValue(mission), AnyValue(0)});
    Settle();
    Step("PAGE_Friend");
    ASSERT_EQ(Stack(), (std::vector<std::string>{"PAGE_Main", "PAGE_UEvent"}));
    Step("back");
    EXPECT_EQ(requests->dayMissions, c.requested);
    if (requests->dayMissionAnswer) {
      EXPECT_EQ(s_.CurrentPage(), "PAGE_Friend") << "the request is still out";
      // What the answer's handler leaves in the model before the listener runs.
      if (c.planArrives) {
        CS_UEventDayMissionInfoDetail plan;
        plan.uevent_idn = 60001;
        CS_UEventDetailData detail;
        detail.event_idn = 60001;
        events.UpdateUEventDayMissionDetail(60001, plan, detail);
      }
      G2C_UEventDayMissionInfoDetailGetAck ack;
      ack.uevent_idn = 60001;
      requests->dayMissionAnswer(ack);
      Settle();
    }
    EXPECT_EQ(s_.CurrentPage(), c.page);
    if (c.planArrives) {
      const ValueArray& params = s_.shell.main->CurrentPage()->Params();
      ASSERT_EQ(params.size(), 4u);
      ASSERT_NE(params[1].As<CS_UEventDayMissionInfo>(), nullptr);
      EXPECT_EQ(params[1].As<CS_UEventDayMissionInfo>()->uevent_idn, 60001);
    }
    EXPECT_FALSE(Menu()->IsBackProcess());
    // The next push is kept.
    Step("PAGE_Shop");
    ASSERT_FALSE(Stack().empty());
    EXPECT_EQ(Stack().back(), c.page) << "the page left is pushed";
    home_testing::HomeRequests::Reset();
    Step("PAGE_Main");
  }
}

// A back to the event page fetches the event list again: the event model opens the page when
// there are events and otherwise says so, and the bar then goes home.
TEST_F(UI_MenuTest, ABackToTheEventPageFetchesTheEventsAgainAndAFailureGoesHome) {
  struct Case {
    const char* name;
    bool events;
    const char* page;
  };
  const Case cases[] = {{"events", true, "PAGE_UEvent"}, {"no event", false, "PAGE_Main"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerDataBaseManager::Reset();
    home_testing::ShellModelUi ui;
    auto owned = std::make_unique<EventRequests>();
    EventRequests* requests = owned.get();
    home_testing::HomeRequests::Install(std::move(owned));
    Step("PAGE_UEvent");
    Step("PAGE_Friend");
    Step("back");
    ASSERT_EQ(requests->eventLists, 1);
    // The fetch is still out: nothing loaded yet.
    EXPECT_EQ(s_.CurrentPage(), "PAGE_Friend");
    if (c.events) {
      CS_UEventListData event;
      event.idn = 7;
      event.end_duration_time = KVL::DateTime::MinValue();
      PlayerEventData::Instance().UEvent_UpdateList(std::nullopt, std::vector{event});
    }
    requests->listAnswer(G2C_UEventListGetAck{});
    Settle();
    EXPECT_EQ(s_.CurrentPage(), c.page);
    EXPECT_FALSE(Menu()->IsBackProcess());
    home_testing::HomeRequests::Reset();
    Step("PAGE_Main");
  }
}

TEST_F(UI_MenuTest, TheBarFollowsThePageFlags) {
  struct Case {
    const char* page;
    float all, back, setting, toMain, background;
  };
  // PAGE_Main: ShowMenu; PAGE_Friend: ShowMenu, ShowBackBtn, BackToTheMainBtn, ShowBackground;
  // PAGE_Battle: a record without flags; PAGE_WorldEnding has no record: no bar, but the
  // background, as for every page without one.
  const Case cases[] = {{"PAGE_Friend", 1, 1, 0, 1, 1},
                        {"PAGE_Battle", 0, 1, 0, 1, 0},
                        {"PAGE_WorldEnding", 0, 1, 0, 1, 1},
                        {"PAGE_Main", 1, 0, 1, 0, 0},
                        {"PAGE_WorldEnding", 0, 1, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Step(c.page);
    EXPECT_EQ(Menu()->m_panelPageBG->alpha(), c.background);
    EXPECT_EQ(Menu()->m_All->alpha(), c.all);
    if (c.all > 0) {
      EXPECT_EQ(Menu()->m_BtnBack->alpha(), c.back);
      EXPECT_EQ(Menu()->m_BtnSetting->alpha(), c.setting);
      EXPECT_EQ(Menu()->m_BtnBacktoTheMain->alpha(), c.toMain);
    }
  }
  EXPECT_TRUE(Contains(s_.calls, "screens.RaidAlarmUnInit"));
}

// The end of a talk aimed at the bar reaches it by name, as the tutorial controller tells it;
// after talk 203 the guide points at the back button.
TEST_F(UI_MenuTest, TheEndOfTalk203PointsTheGuideAtTheBackButton) {
  for (int scene : {202, 203}) {
    SCOPED_TRACE(scene);
    s_.calls.clear();
    Menu()->gameObject().SendMessage("OnDialogueTalkFinished", engine::MessageArg(scene));
    const long guides = std::count_if(s_.calls.begin(), s_.calls.end(), [](const std::string& c) {
      return c.starts_with("screens.Guide:");
    });
    EXPECT_EQ(guides, scene == 203 ? 1 : 0);
    EXPECT_EQ(Contains(s_.calls, "screens.Guide:203:1:BtnBack"), scene == 203);
  }
}

TEST_F(UI_MenuTest, TheMailboxMarkShowsWhilePostsAreHeld) {
  auto* mark = dynamic_cast<UIPostAlarm*>(Menu()->m_PostAlarm.get());
  ASSERT_NE(mark, nullptr);
  const auto hold = [this](int count) {
    std::vector<CS_PostData> posts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      posts[static_cast<size_t>(i)].post_type = ePOST_TYPE::Post;
      posts[static_cast<size_t>(i)].post_idx = i + 1;
      posts[static_cast<size_t>(i)].reward.reward_type = eREWARD_TYPE::Gold;
      posts[static_cast<size_t>(i)].expire_time = TolvTime::REAL_TIME().AddHours(1);
    }
    PlayerPostData::Instance().UpdatePost(posts, TolvTime::REAL_TIME(), false, {});
    IconAlarmManager::Instance()->AllUpdate();
    h_.Frames(2);
  };
  for (const int count : {2, 0, 1}) {
    SCOPED_TRACE(count);
    hold(count);
    EXPECT_EQ(mark->m_Icon->alpha(), count > 0 ? 1.0f : 0.0f);
  }
  h_.Tap("**/UI_Menu/BtnPost");
  EXPECT_TRUE(Contains(s_.calls, "screens.Post"));
}

TEST_F(UI_MenuTest, TheBackToMainButtonGoesHome) {
  Step("PAGE_Friend");
  Step("PAGE_Shop");
  h_.Tap("**/UI_Menu/BtnBacktoTheMain");
  Settle();
  EXPECT_EQ(s_.CurrentPage(), "PAGE_Main");
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_Button_D"));
}

// ---- banners ----

class UI_MenuBannerTest : public UI_MenuTest {
 protected:
  // The banners that come up during the seconds, with the second they came up at.
  std::vector<std::pair<std::string, int>> Watch(float seconds) {
    std::vector<std::pair<std::string, int>> shown;
    bool was = Menu()->IsGlobalNotifyShowing();
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    const int frames = static_cast<int>(seconds / h_.dt());
    for (int i = 0; i < frames; ++i) {
      h_.Frames(1);
      const bool now = Menu()->IsGlobalNotifyShowing();
      if (now && (!was || shown.empty() || Menu()->m_NotifyText->text() != shown.back().first)) {
        shown.emplace_back(
            Menu()->m_NotifyText->text(),
            static_cast<int>(std::lround(engine::Time::realtimeSinceStartupAsDouble() - start)));
      }
      was = now;
    }
    return shown;
  }
  int32_t Add(const char* text, double inSeconds, float show, float repeat, int32_t count) {
    return Menu()->AddGlobalNotify(UI_Menu::eGlobalNotifyType::None,
                                   TolvTime::REAL_TIME().AddSeconds(inSeconds), text, "icon", show,
                                   repeat, count);
  }
};

TEST_F(UI_MenuBannerTest, BannersDueTogetherShowInTheOrderTheyWereAddedOneAfterTheOther) {
  Add("first", 1, 2, 0, 0);
  Add("second", 1, 2, 0, 0);
  Add("earlier", 0, 1, 0, 0);
  const auto shown = Watch(12);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].first, "earlier");
  EXPECT_EQ(shown[1].first, "first");
  EXPECT_EQ(shown[2].first, "second");
  // Each waits for the fade (0.5 s) of the one before.
  EXPECT_GE(shown[2].second - shown[1].second, 2);
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_ToolTip"));
}

// The banner's frame wraps each message and its icon stands just left of the text.
TEST_F(UI_MenuBannerTest, TheBannersIconAndFrameFollowItsText) {
  UI_Menu& menu = *Menu();
  UISprite& icon = *menu.m_NotifyIcon->IconSprite();
  std::vector<int> frameWidths;
  for (const char* text : {"short", "a much longer message of the game servers"}) {
    SCOPED_TRACE(text);
    Add(text, 0, 2, 0, 0);
    ASSERT_EQ(Watch(1).size(), 1u);
    const UILabel& label = *menu.m_NotifyText;
    const float textLeft = label.transform().localPosition().x - label.width() * 0.5f;
    const float iconRight = icon.transform().localPosition().x + icon.width() * 0.5f;
    EXPECT_NEAR(iconRight, textLeft - 14.0f, 1.0f);
    EXPECT_EQ(menu.m_NotifyFrame->width(), label.width() + 120);
    frameWidths.push_back(menu.m_NotifyFrame->width());
    Watch(4);
  }
  EXPECT_GT(frameWidths[1], frameWidths[0]);
}

TEST_F(UI_MenuBannerTest, RepeatsCountFromTheMomentTheBannerComesUp) {
  struct Case {
    int32_t count;
    size_t showings;
  };
  // Over 200 s with a repeat time of 60 s: 3 shows three times, 0 and 1 once, -1 until removed.
  const Case cases[] = {{3, 3}, {1, 1}, {0, 1}, {-5, 1}, {-1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const int32_t id = Add("tick", 0, 1, 60, c.count);
    const auto shown = Watch(200);
    EXPECT_EQ(shown.size(), c.showings);
    // The queue is looked at once a second: a repeat comes up within a second after it is due.
    for (size_t i = 1; i < shown.size(); ++i) {
      EXPECT_GE(shown[i].second - shown[i - 1].second, 60);
      EXPECT_LE(shown[i].second - shown[i - 1].second, 61);
    }
    Menu()->RemoveGlobalNotify(id);
    EXPECT_TRUE(Watch(70).empty());
  }
}

TEST_F(UI_MenuBannerTest, APageChangeDropsTheBannerOnScreenButARepeatComesBack) {
  Add("repeating", 0, 10, 30, -1);
  ASSERT_EQ(Watch(2).size(), 1u);
  Step("PAGE_Friend");
  EXPECT_FALSE(Menu()->IsGlobalNotifyShowing());
  EXPECT_EQ(Menu()->m_NotifyPanel->alpha(), 0.0f);
  EXPECT_EQ(Watch(35).size(), 1u);
}

TEST_F(UI_MenuBannerTest, APausedQueueWaitsAndShowsWhenThePauseIsLifted) {
  Menu()->SetGlobalNotifyCheckPaused(true);
  Add("held", 0, 1, 0, 0);
  EXPECT_TRUE(Watch(3).empty());
  Menu()->SetGlobalNotifyCheckPaused(false);
  EXPECT_TRUE(Menu()->IsGlobalNotifyShowing());
}

TEST_F(UI_MenuBannerTest, TheGameServersAlarmNoticesReachTheBarsQueueThroughTheShell) {
  NetworkShellPort& shell = NetworkShellPort::Get();
  ASSERT_TRUE(shell.HasMenuBar());
  NetworkShellPort::GlobalNotifyData notice;
  notice.notify_type = 1;
  notice.idx_value = 7;
  notice.message = "an hour played";
  notice.icon_id = "icon_addiction_1";
  notice.show_time = 3;
  notice.notify_time = TolvTime::REAL_TIME().AddSeconds(3600);
  const int32_t first = shell.AddGlobalNotify(notice);
  const int32_t second = shell.AddGlobalNotify(notice);
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second) << "each notice has its own identity";
  ASSERT_EQ(Menu()->GlobalNotifyQueue().size(), 2u);
  const UI_Menu::GlobalNotifyData& queued = Menu()->GlobalNotifyQueue().front();
  EXPECT_EQ(queued.identity, first);
  EXPECT_EQ(queued.notify_type, UI_Menu::eGlobalNotifyType::AddictionProtect);
  EXPECT_EQ(queued.idx_value, 7);
  EXPECT_EQ(queued.message, "an hour played");
  shell.RemoveGlobalNotify(first);
  ASSERT_EQ(Menu()->GlobalNotifyQueue().size(), 1u);
  EXPECT_EQ(Menu()->GlobalNotifyQueue().front().identity, second);
}

// A logout to the title page leaves none of the old account's banners queued: an addiction banner
// would report the old account's index on the next account's session.
TEST_F(UI_MenuBannerTest, TheTitlePageAfterALogoutEmptiesTheQueue) {
  Add("an hour played", 3600, 1, 0, 0);
  Add("repeating", 7200, 1, 60, -1);
  ASSERT_EQ(Menu()->GlobalNotifyQueue().size(), 2u);
  RegisterPAGE_TitleTemplate();
  ASSERT_TRUE(s_.Load("PAGE_Title"));
  EXPECT_TRUE(Menu()->GlobalNotifyQueue().empty());
}

TEST(UI_MenuShellTest, BeforeTheFirstHomePageThereIsNoBarToQueueOn) {
  engine::testing::Harness h;
  home_testing::HomeScene s(h);
  ASSERT_TRUE(s.Start());
  NetworkShellPort& shell = NetworkShellPort::Get();
  EXPECT_FALSE(shell.HasMenuBar());
  EXPECT_EQ(shell.AddGlobalNotify({}), 0);
}

TEST(UI_MenuIdentityTest, IdentitiesCountFromOneAndWrapAfterTheLargest) {
  const std::pair<int32_t, int32_t> cases[] = {
      {0, 1}, {1, 2}, {2147483645, 2147483646}, {2147483646, 1}};
  for (const auto& [last, next] : cases)
    EXPECT_EQ(UI_Menu::NextGlobalNotifyIdentity(last), next) << last;
}

}  // namespace
