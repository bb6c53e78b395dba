/*
 * Drives PlayerNoticeData through the test kit's movable clock and its view of the saved files.
 * Each test starts as a guest user in world 2 with a login already done, and NextRun logs in again
 * to show what came back from the file. The cases cover daily marks, the choice of web views, and
 * the merging and expiry of notices.
 */
#include "player/PlayerNoticeData.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/messages/AccountMessages.h"
#include "player/PlayerTestKit_test.h"

namespace {

CS_WebViewData WebView(uint8_t order, const char* url, bool at_login, eWebViewCondition condition,
                       const char* value) {
  CS_WebViewData view;
  view.order = order;
  view.url = url;
  view.show_login = at_login;
  CS_WebViewConditionData c;
  c.condition = condition;
  c.condition_value = value;
  view.condition_list = {c};
  return view;
}

class PlayerNoticeDataTest : public ::testing::Test {
 protected:
  PlayerNoticeDataTest() {
    // The user must be loaded before SetupFromLogin, which takes the file's identity from
    // SaveData.
    SaveData::LoadUserData("notice-user", LoginPlatform::Guest, 2, true);
    notices.SetupFromLogin(G2C_AccountLoginAck{});
  }
  // The notices of the next run: the file read again at its login.
  PlayerNoticeData& NextRun() {
    // The reset comes before the new login so that the marks seen afterwards come from the file
    // and not from memory. Tests go on with the returned reference instead of the fixture's
    // notices.
    PlayerDataBaseManager::Reset();
    PlayerNoticeData::Instance().SetupFromLogin(G2C_AccountLoginAck{});
    return PlayerNoticeData::Instance();
  }

  // Members are built in declaration order, so the kit is in place before Instance() is first
  // called.
  PlayerTestKit kit;
  PlayerNoticeData& notices = PlayerNoticeData::Instance();
};

TEST_F(PlayerNoticeDataTest, DailyMarksLastTheDayAndSurviveARestart) {
  EXPECT_TRUE(notices.IsEnableDailyAlarmData("EventShortcut_", 7));
  notices.AddDailyAlarmData("EventShortcut_", 7);
  notices.AddDailyAlarmData("main_recommendpackage", 0);
  EXPECT_FALSE(notices.IsEnableDailyAlarmData("EventShortcut_", 7));
  EXPECT_TRUE(notices.IsEnableDailyAlarmData("EventShortcut_", 8));
  EXPECT_EQ(notices.NoticeFile().DailyAlarms()[0].type, "EventShortcut_");
  // The type already ends in an underscore and the key adds its own, hence two of them before the
  // 7. An idn of 0 adds nothing.
  EXPECT_EQ(SaveNoticeData::AlarmKey("EventShortcut_", 7), "EventShortcut__7");
  EXPECT_EQ(SaveNoticeData::AlarmKey("main_recommendpackage", 0), "main_recommendpackage");

  PlayerNoticeData& next = NextRun();
  EXPECT_FALSE(next.IsEnableDailyAlarmData("EventShortcut_", 7));
  // Clearing goes by type without an idn: it removes the mark of idn 7 and leaves the other type's
  // mark alone.
  next.ClearDailyAlarmData("EventShortcut_");
  EXPECT_TRUE(next.IsEnableDailyAlarmData("EventShortcut_", 7));
  EXPECT_FALSE(next.IsEnableDailyAlarmData("main_recommendpackage", 0));
  kit.Advance(24 * 3600);  // the next day
  EXPECT_TRUE(next.IsEnableDailyAlarmData("main_recommendpackage", 0));
  // Clearing the type also saved the file, so its mark is gone from the stored text as well.
  EXPECT_EQ(kit.Plain(SaveNoticeData::FileName("notice-user", LoginPlatform::Guest, 2))
                .find("EventShortcut"),
            std::string::npos);
}

TEST_F(PlayerNoticeDataTest, WebViewsByConditionOrLoginWithoutTheOnesHiddenToday) {
  // The entries are given out of order to show the sorting, and three of them are login entries
  // against a maximum of 2.
  notices.UpdateWebViewConfig(
      2, std::vector<CS_WebViewData>{
             WebView(3, "https://c", true, eWebViewCondition::PageOpen, "PAGE_Shop"),
             WebView(1, "https://a", true, eWebViewCondition::PageOpen, "PAGE_Main"),
             WebView(2, "https://b", true, eWebViewCondition::PageOpen, "PAGE_Main"),
             WebView(4, "https://d", false, eWebViewCondition::PageOpen, "PAGE_Main"),
         });
  std::vector<std::string> urls;
  EXPECT_TRUE(notices.GetEnableWebViewUrls(eWebViewCondition::None, "", true, urls));
  EXPECT_EQ(urls, (std::vector<std::string>{"https://a", "https://b"}));  // at most two at login
  EXPECT_TRUE(notices.GetEnableWebViewUrls(eWebViewCondition::PageOpen, "PAGE_Main", false, urls));
  // Three urls pass although the maximum is 2, because the maximum applies to login only. The
  // entry for d is not a login entry but matches the condition.
  EXPECT_EQ(urls, (std::vector<std::string>{"https://a", "https://b", "https://d"}));
  notices.SetWebViewTodayNotShow("https://a");
  EXPECT_FALSE(notices.EnableWebViewToday("https://a"));
  EXPECT_TRUE(notices.GetEnableWebViewUrls(eWebViewCondition::None, "", true, urls));
  // The hidden a takes no place, so c moves up into the second one.
  EXPECT_EQ(urls, (std::vector<std::string>{"https://b", "https://c"}));
  EXPECT_FALSE(notices.GetEnableWebViewUrls(eWebViewCondition::PopupOpen, "x", false, urls));
  notices.ClearWebViewTodayNotShow();
  EXPECT_TRUE(notices.EnableWebViewToday("https://a"));
}

TEST_F(PlayerNoticeDataTest, NoticeEventsAndTheInGameNotice) {
  CS_NoticeEventListData listed;
  listed.notice_idx = 3;
  notices.UpdateNoticeEventList({listed}, false);
  CS_NoticeEventData detail;
  detail.notice_idx = 3;
  notices.UpdateNoticeEventData(detail);
  // A notice that was only read keeps its reward untaken; the second call takes it.
  notices.SetNoticeReadOrTake(3, true);
  EXPECT_FALSE(notices.FindNoticeEventData(3)->is_reward_taked);
  notices.SetNoticeReadOrTake(3, false);
  EXPECT_TRUE(notices.FindNoticeEventData(3)->is_reward_taked);
  notices.UpdateNoticeEventList({listed}, false);
  // Without a reset the same event is appended again, so the list holds it twice.
  EXPECT_EQ(notices.NoticeEventList().size(), 2u);
  notices.UpdateNoticeEventList({}, true);
  EXPECT_TRUE(notices.NoticeEventList().empty());
  // The reset also dropped the detail, not just the list entry.
  EXPECT_EQ(notices.FindNoticeEventData(3), nullptr);

  CS_UNoticeData unotice;
  CS_UNoticeImageData image;
  image.notice_idn = 1;
  image.time_data.emplace().end_time = PlayerTestKit::kNow.AddMinutes(5);
  unotice.notice_image_list = {image};
  notices.UpdateUNoticeData(unotice, true);
  // A different idn makes the merge add a second image instead of replacing the first.
  image.notice_idn = 2;
  image.time_data->end_time = PlayerTestKit::kNow.AddMinutes(20);
  CS_UNoticeData more;
  more.notice_image_list = {image};
  notices.UpdateUNoticeData(more, false);
  ASSERT_NE(notices.UNoticeData(), nullptr);
  EXPECT_EQ(notices.UNoticeData()->notice_image_list->size(), 2u);
  kit.Advance(10 * 60);
  // Ten minutes on, the image ending at 5 minutes is gone and the one ending at 20 remains.
  EXPECT_EQ(notices.UNoticeData()->notice_image_list->size(), 1u);
  kit.Advance(20 * 60);
  // The advances add up to 30 minutes, past both ends, so the notice itself is dropped.
  EXPECT_EQ(notices.UNoticeData(), nullptr);
}

}  // namespace
