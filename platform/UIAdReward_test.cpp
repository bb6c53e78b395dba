/*
 * Drives the button in a booted shell scene and reads back its marks, label, toasts, popup record
 * and requests to the server. A test first puts the ad configuration into PlayerAdRewardData with
 * Configure, then adds the player's views with Viewed, and only then sets the button up, since
 * Setup copies the configuration and checks the limits at once. Clicks are direct calls of
 * OnAdClicked. The test plays the server's side through net, which holds the tracked requests and
 * passes answers on.
 */
#include "platform/UIAdReward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "platform/PlatformPlayerPort.h"
#include "platform/QVRIronSrcManager.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerRequestCapture_test.h"
#include "ui/POPUP_Message.h"

namespace {

using KVL::DateTime;

constexpr int32_t kAd = 12;

CS_AdRewardConditionData Condition(eAdRewardConditionType type, int32_t value) {
  CS_AdRewardConditionData c;
  c.condtion_type = type;
  c.value = value;
  return c;
}

CS_AdRewardRewardData Gems(int32_t count) {
  CS_AdRewardRewardData r;
  r.reward_type = eREWARD_TYPE::Gem;
  r.reward_count = count;
  return r;
}

// The member order matters: the harness is built before the scene that uses it and destroyed after
// it. The request capture sits in an optional so that it starts only after boot and ends in
// TearDown, before both.
class UIAdRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.InitGame());
    ASSERT_TRUE(s.Boot());
    // Keys that are not in this table come back as themselves, which is why the toast tests
    // compare with keys such as COMMON_AdRewardCountMax.
    LoadStringTable({{"COMMON_AdRewardPopupMessage", "Watch a video?"},
                     {"COMMON_AdRewardPopupMessageWithReward", "Watch a video for {0}?"},
                     {"COMMON_AdRewardPopupViewCount", "{0} views left today"},
                     {"POPUP_Supporter_Ad", "Watch for a supporter?"}});
    // Ten in the morning keeps an hour ago on the same day and leaves 14 hours to midnight, so
    // that no case crosses the day by accident.
    TolvTime::set_SERVER_TIME(DateTime(2025, 5, 1, 10, 0, 0));

    engine::GameObject& root = engine::GameObject::Create("AdButton");
    root.AddComponent<UISprite>();
    engine::GameObject& icon = engine::GameObject::Create("Icon");
    icon.transform().SetParent(&root.transform(), false);
    icon.transform().set_localPosition({-30.0f, 0.0f, 0.0f});
    icon.AddComponent<UISprite>();
    engine::GameObject& text = engine::GameObject::Create("Text");
    text.transform().SetParent(&root.transform(), false);
    // The references are wired by hand before any Setup. m_IconTextTable stays empty, so only the
    // test that adds a table runs the layout code.
    button = &root.AddComponent<UIAdReward>();
    button->m_IconAd = &icon.AddComponent<UIIcon>();
    button->m_Text = &text.AddComponent<UILabel>();
    button->m_Disabler = &root.AddComponent<UIDisable>();
    net.emplace();
    net->Track<C2G_AdRewardPrepare>();
    net->Track<C2G_AdRewardExecute>();
  }
  void TearDown() override {
    net.reset();
    // The ad data lives in a singleton and would carry this test's configuration into the next.
    PlayerAdRewardData::Instance().ClearFromLogout();
  }

  // Sets the configuration (flags, conditions, rewards) and the player's views, then the button.
  void Configure(std::vector<CS_AdRewardConditionData> conditions, int flags = 0,
                 std::vector<CS_AdRewardRewardData> rewards = {Gems(5)}) {
    CS_AdRewardConfigData config;
    config.ad_idn = kAd;
    config.flags = static_cast<eAdRewardConfigFlags>(flags);
    config.ad_types = {eAdType::IronSource};
    config.condition_list = std::move(conditions);
    config.reward_list = std::move(rewards);
    // The login's advertisements: this one, and no views yet.
    G2C_AccountLoginPostNotify post;
    post.adreward_config_list = std::vector<CS_AdRewardConfigData>{config};
    // This also drops the views of an earlier Configure: the never viewed case relies on it, as
    // the cases before it stored views under the same id. Viewed therefore has to come after.
    PlayerAdRewardData::Instance().SetupFromLoginPost(post);
  }
  static CS_AdRewardUserData Views(int32_t count, DateTime last) {
    CS_AdRewardUserData user;
    user.ad_idn = kAd;
    user.ad_type = eAdType::IronSource;
    user.view_count = count;
    user.last_view_time = last;
    return user;
  }
  void Viewed(int32_t count, DateTime last) {
    PlayerAdRewardData::Instance().UpdateUserData(Views(count, last));
  }
  void SetupShort() {
    button->Setup(
        kAd, eAdType::IronSource,
        [this](bool ok, bool rewarded) {
          views.push_back({ok, rewarded});
        },
        [this] { ++refreshes; }, nullptr, "gem_entry");
  }
  std::string Toast() const {
    // A closed alarm may still hold its last text, so the state decides whether there is a toast.
    Alarm* alarm = s.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->State() != Alarm::eALARAM_STATE::None ? alarm->m_Text->text()
                                                                            : std::string();
  }

  // At 0.25 s a frame, every fourth frame fills the button's one-second pace, and 480 s need only
  // 1920 frames.
  engine::testing::Harness h{engine::testing::HarnessOptions{.dt = 0.25f}};
  shell_testing::ShellScene s{h};
  std::optional<PlayerRequestCapture> net;  // the ad model's requests to the server
  UIAdReward* button = nullptr;
  std::vector<std::pair<bool, bool>> views;
  int refreshes = 0;
};

TEST_F(UIAdRewardTest, TheCheckGreysTheButtonOutWhileTheDailyCountOrTheCoolTimeHolds) {
  using C = eAdRewardConditionType;
  struct Case {
    const char* name;
    std::vector<CS_AdRewardConditionData> conditions;
    int flags;
    bool hasViews;
    int32_t views;
    double secondsAgo;  // of the last view
    bool countMax, coolTime;
    double enableInSeconds;  // from now; for a mark only
    bool timeShown;
  };
  const DateTime now = TolvTime::REAL_TIME();
  const double toMidnight = (now.Date().AddDays(1) - now).TotalSeconds();
  // About 36000 s at ten o'clock. The yesterday case adds 60 to land at 23:59 the day before, only
  // some ten hours ago, which shows that the date decides and not a span of 24 hours.
  const double sinceMidnight = (now - now.Date()).TotalSeconds();
  // 600 s of cool-time less the 100 s since the view gives the 500 in two of the rows. The row
  // with both conditions lists the cool-time first, so that the count's priority cannot come from
  // the list's order.
  const Case cases[] = {
      {"three of three today",
       {Condition(C::DailyCount, 3)},
       0,
       true,
       3,
       100,
       true,
       false,
       toMidnight,
       true},
      {"two of three today",
       {Condition(C::DailyCount, 3)},
       0,
       true,
       2,
       100,
       false,
       false,
       0,
       false},
      {"three of three yesterday",
       {Condition(C::DailyCount, 3)},
       0,
       true,
       3,
       sinceMidnight + 60,
       false,
       false,
       0,
       false},
      {"cool-time running", {Condition(C::CoolTime, 600)}, 0, true, 1, 100, false, true, 500, true},
      {"cool-time over", {Condition(C::CoolTime, 600)}, 0, true, 1, 700, false, false, 0, false},
      {"count before cool-time",
       {Condition(C::CoolTime, 600), Condition(C::DailyCount, 3)},
       0,
       true,
       3,
       100,
       true,
       false,
       toMidnight,
       true},
      {"never viewed", {Condition(C::CoolTime, 600)}, 0, false, 0, 0, false, false, 0, false},
      {"text hidden",
       {Condition(C::CoolTime, 600)},
       static_cast<int>(eAdRewardConfigFlags::HideText),
       true,
       1,
       100,
       false,
       true,
       500,
       false},
  };
  for (const Case& c : cases) {
    // Undone by hand, or the grey of one row would stay for a following row that expects a free
    // button.
    button->m_Disabler->SetDisable(false);
    button->m_Text->set_text("");
    Configure(c.conditions, c.flags);
    if (c.hasViews) Viewed(c.views, now.AddSeconds(-c.secondsAgo));
    SetupShort();
    EXPECT_EQ(button->HasCountMax(), c.countMax) << c.name;
    EXPECT_EQ(button->HasCooltime(), c.coolTime) << c.name;
    EXPECT_EQ(button->m_Disabler->IsDisabled(), c.countMax || c.coolTime) << c.name;
    // Without a mark the enable time keeps the value of an earlier row and says nothing.
    if (c.countMax || c.coolTime) {
      EXPECT_NEAR((button->EnableTime() - now).TotalSeconds(), c.enableInSeconds, 0.5) << c.name;
    }
    EXPECT_EQ(!button->m_Text->text().empty(), c.timeShown)
        << c.name << ": " << button->m_Text->text();
  }
}

TEST_F(UIAdRewardTest, TheButtonEnablesItselfWhenTheCoolTimeEndsAndAsksForARefresh) {
  Configure({Condition(eAdRewardConditionType::CoolTime, 600)});
  // 100 of 600 s have passed, so 500 remain: after 480 s the button is still grey, after 510 s it
  // is free.
  Viewed(1, TolvTime::REAL_TIME().AddSeconds(-100));
  SetupShort();
  ASSERT_TRUE(button->m_Disabler->IsDisabled());
  const std::string first = button->m_Text->text();
  h.Seconds(480);
  EXPECT_TRUE(button->m_Disabler->IsDisabled());
  EXPECT_NE(button->m_Text->text(), first) << "the time left counts down";
  EXPECT_EQ(refreshes, 0);
  h.Seconds(30);
  EXPECT_FALSE(button->m_Disabler->IsDisabled());
  EXPECT_FALSE(button->HasCooltime());
  EXPECT_EQ(button->m_Text->text(), "");
  EXPECT_EQ(refreshes, 1);
  h.Seconds(5);
  EXPECT_EQ(refreshes, 1) << "the update stops with the marks";
}

TEST_F(UIAdRewardTest, WithALayoutTableEachNewTextLaysItOutAndAnEmptyOneCentresTheIcon) {
  UITable& table = button->gameObject().AddComponent<UITable>();
  table.columns = 0;
  button->m_IconTextTable = &table;
  int layouts = 0;
  table.onReposition = [&] { ++layouts; };
  Configure({Condition(eAdRewardConditionType::CoolTime, 600)});
  // 2 s are left, so the 4 s run below pass the end.
  Viewed(1, TolvTime::REAL_TIME().AddSeconds(-598));
  SetupShort();
  ASSERT_TRUE(button->HasCooltime());
  const int afterSetup = layouts;
  EXPECT_GE(afterSetup, 2) << "the time text and the set-up itself";
  // Setup has centred the icon already, so it is moved off again; an x of 0 at the end then has to
  // come from the emptied label.
  button->m_IconAd->transform().set_localPosition({-30.0f, 5.0f, 0.0f});
  h.Seconds(4);
  EXPECT_FALSE(button->HasCooltime());
  EXPECT_GT(layouts, afterSetup);
  EXPECT_EQ(button->m_IconAd->transform().localPosition().x, 0.0f);
}

TEST_F(UIAdRewardTest, AClickIsRefusedWithAToastOnTheRaidRoomPageAndWhileAMarkHolds) {
  shell_testing::RegisterRecordingPage("PAGE_RaidRoom");
  struct Case {
    const char* name;
    bool raidRoom;
    int flags;
    int32_t views;  // today, of a daily count of 3 and a cool-time of 600 s, the last 100 s ago
    std::string toast;
  };
  const int raidOk = static_cast<int>(eAdRewardConfigFlags::CanUseRaidRoom);
  // The rows follow the order of the click's checks after the pre-check. In the third row the
  // cool-time holds as well, 100 of 600 s, yet the toast names the count, as that is checked
  // first.
  const Case cases[] = {
      {"raid room, counts allow", true, 0, 0, "COMMON_AdRewardCannnotContents"},
      {"raid room allowed, count reached", true, raidOk, 3, "COMMON_AdRewardCountMax"},
      {"count reached", false, 0, 3, "COMMON_AdRewardCountMax"},
      {"cool-time", false, 0, 1, "COMMON_AdRewardCooltime"},
  };
  for (const Case& c : cases) {
    // Loads a page only when the current one does not suit the row, since a row starts on the page
    // the one before left.
    if (c.raidRoom != (s.main->CurrentPageName() == "PAGE_RaidRoom")) {
      s.main->LoadPage(c.raidRoom ? "PAGE_RaidRoom" : "PAGE_Splash");
      ASSERT_TRUE(s.RunUntilPage(c.raidRoom ? "PAGE_RaidRoom" : "PAGE_Splash")) << c.name;
    }
    // Closes the toast of the previous row, so that its text cannot be taken for this row's
    // answer.
    s.objects.alarms->CloseAlarm();
    h.Frames(2);
    Configure({Condition(eAdRewardConditionType::DailyCount, 3),
               Condition(eAdRewardConditionType::CoolTime, 600)},
              c.flags);
    if (c.views > 0) Viewed(c.views, TolvTime::REAL_TIME().AddSeconds(-100));
    SetupShort();
    button->OnAdClicked();
    h.Frames(2);
    EXPECT_EQ(Toast(), c.toast) << c.name;
    EXPECT_EQ(s.objects.popups->CurrentPopup(), nullptr) << c.name;
  }
  EXPECT_TRUE(net->Sent<C2G_AdRewardPrepare>().empty());
}

TEST_F(UIAdRewardTest, APreCheckThatSaysNoGreysTheButtonAndIgnoresClicks) {
  // No conditions, so only the pre-check can grey the button out.
  Configure({});
  std::vector<bool> asked;
  button->Setup(
      kAd, eAdType::IronSource, nullptr, nullptr,
      [&](int32_t idn, eAdType type, bool clicked) {
        EXPECT_EQ(idn, kAd);
        EXPECT_EQ(type, eAdType::IronSource);
        asked.push_back(clicked);
        return false;
      },
      "");
  EXPECT_TRUE(button->m_Disabler->IsDisabled());
  button->OnAdClicked();
  h.Frames(3);
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  EXPECT_EQ(s.objects.popups->CurrentPopup(), nullptr);
  EXPECT_EQ(Toast(), "");
}

TEST_F(UIAdRewardTest, TheConfirmationNamesTheRewardAndTheViewsLeft) {
  using C = eAdRewardConditionType;
  const CS_RewardData gems = Gems(5);
  // Built with the function the button uses, so the test does not fix the wording of a reward's
  // name.
  const std::string gemName = GlobalData::GetRewardNameText(&gems, false);
  struct Case {
    const char* name;
    std::vector<CS_AdRewardConditionData> conditions;
    bool full;  // the supporter list's set-up, with a message key, a sub text and these rewards
    std::vector<CS_RewardData> buttonRewards;
    int32_t viewsToday;
    bool viewedYesterday;
    std::string message;
    size_t rewardLines;
    std::string titleKey;
    std::string subBox;
  };
  // The first three rows set no reward list, so their single line is the Gems(5) of Configure; the
  // last two use the button's list and get its title key. Views left are 3 - 1 = 2 after one view
  // today, and 3 - 0 = 3 after three views yesterday.
  const Case cases[] = {
      {"the next view's reward",
       {},
       false,
       {},
       0,
       false,
       "Watch a video for " + gemName + "?",
       1,
       "",
       ""},
      {"a daily count",
       {Condition(C::DailyCount, 3)},
       false,
       {},
       1,
       false,
       "Watch a video for " + gemName + "?\n2 views left today",
       1,
       "",
       "COMMON_AdRewardPopupViewCountSub"},
      {"yesterday's views count no more",
       {Condition(C::DailyCount, 3)},
       false,
       {},
       3,
       true,
       "Watch a video for " + gemName + "?\n3 views left today",
       1,
       "",
       "COMMON_AdRewardPopupViewCountSub"},
      {"the button's message and rewards",
       {Condition(C::DailyCount, 3)},
       true,
       {gems, gems},
       0,
       false,
       "Watch for a supporter?\n3 views left today",
       2,
       "POPUP_RewardGet",
       "Supporter sub text"},
      {"one reward of the button's",
       {},
       true,
       {gems},
       0,
       false,
       "Watch for a supporter?",
       1,
       "POPUP_RewardGet",
       "Supporter sub text"},
  };
  for (const Case& c : cases) {
    Configure(c.conditions);
    const DateTime now = TolvTime::REAL_TIME();
    // 60 s before the start of the day is 23:59 yesterday. The rows with 0 views still get a
    // record, so they cover a record with no view counted rather than a missing one.
    Viewed(c.viewsToday, c.viewedYesterday ? now.Date().AddSeconds(-60) : now.AddSeconds(-3600));
    if (c.full) {
      button->Setup("POPUP_Supporter_Ad", "Supporter sub text", c.buttonRewards, kAd,
                    eAdType::IronSource, nullptr, nullptr, nullptr, "");
    } else {
      SetupShort();
    }
    button->OnAdClicked();
    ASSERT_TRUE(s.RunUntilPopup()) << c.name;
    PopupMessageProperty* box = s.Message();
    ASSERT_NE(box, nullptr) << c.name;
    EXPECT_EQ(box->m_Message, c.message) << c.name;
    EXPECT_EQ(box->m_RewardList.size(), c.rewardLines) << c.name;
    EXPECT_EQ(box->m_RewardTitleCustomKey, c.titleKey) << c.name;
    EXPECT_EQ(box->m_SubBoxText, c.subBox) << c.name;
    s.Answer(2, 0);
    // The old popup has to be gone, or the next row's wait would end on it.
    ASSERT_TRUE(h.RunUntil([&] { return s.objects.popups->CurrentPopup() == nullptr; }, 60))
        << c.name;
  }
  EXPECT_TRUE(net->Sent<C2G_AdRewardPrepare>().empty()) << "Cancel prepares nothing";
}

TEST_F(UIAdRewardTest, OkPreparesTheViewAndItsResultChecksAgainThenCallsBack) {
  // A development build's video shows at once.
  const ApplicationIdentifier identifier = GlobalData::g_ApplicationIdentifier();
  GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_aos);
  PlayerPlatformPort::Install(std::make_unique<PlatformPlayerPort>());
  QVRIronSrcManager::ClearInstance();
  QVRIronSrcManager::Instance().Init();
  Configure({Condition(eAdRewardConditionType::CoolTime, 600)});
  SetupShort();
  button->OnAdClicked();
  ASSERT_TRUE(s.RunUntilPopup());
  s.Answer(2, 1);
  const std::vector<C2G_AdRewardPrepare> prepares = net->Sent<C2G_AdRewardPrepare>();
  ASSERT_EQ(prepares.size(), 1u);
  EXPECT_EQ(prepares[0].ad_idn, kAd);
  EXPECT_EQ(prepares[0].ad_type, eAdType::IronSource);
  G2C_AdRewardPrepareAck prepared;
  prepared.ad_idn = kAd;
  prepared.ad_type = eAdType::IronSource;
  prepared.result = eAdRewardResult::Success;
  // No frames are run between this answer and the check below, so the video and the execute
  // request have to follow within the call.
  net->Answer(prepared);
  const std::vector<C2G_AdRewardExecute> executes = net->Sent<C2G_AdRewardExecute>();
  ASSERT_EQ(executes.size(), 1u);
  EXPECT_EQ(executes[0].value, "gem_entry");
  EXPECT_TRUE(views.empty()) << "no result before the server grants the view";

  // The server granted the view just now: the cool-time starts.
  G2C_AdRewardExecuteAck granted;
  granted.result = eAdRewardResult::Success;
  // A view of this very moment under a cool-time of 600 s. The check in OnViewResult has to find
  // this record, so the model must store it before it reports the result.
  granted.update_user_data = Views(1, TolvTime::REAL_TIME());
  net->Answer(granted);
  EXPECT_EQ(views, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(button->HasCooltime());
  EXPECT_TRUE(button->m_Disabler->IsDisabled());

  QVRIronSrcManager::ClearInstance();
  PlayerPlatformPort::Reset();
  GlobalData::set_g_ApplicationIdentifier(identifier);
}

}  // namespace
