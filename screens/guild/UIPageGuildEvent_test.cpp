// The events tab: the first event selected by itself, the detail with the guild's value and the
// link, selecting another, no events, and where an event picture is kept whatever its address.
#include "screens/guild/UIPageGuildEvent.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/TolvTime.h"
#include "framework/core/WQX_Path.h"
#include "screens/guild/GuildScene_test.h"
#include "ui/IconAlarmManager.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;

// Derives the texts from the name and the picture address from the id, so two events never share
// either by accident and a wrong row shows up in the checks. An empty link stands for an event
// without a link button.
CS_GuildEventInfoData Event(int32_t idn, std::string name, std::string link) {
  CS_GuildEventInfoData e;
  e.event_idn = idn;
  e.event_name = std::move(name);
  e.description = "short " + e.event_name;
  e.detail_text = "detail " + e.event_name;
  e.value_text = "raised {0:N0}";
  e.image_url = "http://img/guild/" + std::to_string(idn) + ".png";
  e.link_url = std::move(link);
  return e;
}

// Opens the guild page on its events tab with one member joined and leaves the tab's request
// unanswered, so each test decides what the server returns.
class GuildEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PAGE_Guild::PageGuildMemory() = {};
    ASSERT_TRUE(s_.Start());
    // Fixed before the page loads, because the tab notes the time when it sends its request; the
    // label is later compared with this very time.
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 4, 1, 12, 34, 56));
    guild_testing::AddTexts({{"PAGE_Guild_EventLastUpdate", "updated {0}"}});
    GuildScene::Join(guild_testing::Guild(), {guild_testing::Member(kMe, "Aster")});
    ASSERT_TRUE(
        s_.Load("PAGE_Guild", {eGuildResult::Success, eGuildUserType::None, eGuildUITab::Event}));
    h_.Frames(3);
  }
  // Replies with success to the event request. Values are matched to events by id, not by
  // position, so the second list may be shorter or empty.
  void Answer(std::vector<CS_GuildEventInfoData> events,
              std::vector<CS_GuildEventValueData> values) {
    G2C_GuildEventGetAck ack;
    ack.result = eGuildResult::Success;
    ack.event_info_list = std::move(events);
    ack.event_value_list = std::move(values);
    s_.Reply("C2G_GuildEventGet", ack);
  }
  UIPageGuildEvent& tab() { return *h_.Find<UIPageGuildEvent>("**/PAGE_Guild/Bodies/Event"); }

  engine::testing::Harness h_;
  GuildScene s_{h_};
};

TEST_F(GuildEventTest, TheFirstEventIsSelectedWithItsValueAndLinkAndAnotherCanBeChosen) {
  CS_GuildEventValueData value;
  // Event 7 alone gets a value record; event 9 has neither a record nor a link, which makes it the
  // test for both defaults.
  value.event_idn = 7;
  value.value = 1234;
  Answer({Event(7, "Hunt", "[game]PAGE_Raid"), Event(9, "Feast", "")}, {value});
  EXPECT_EQ(tab().m_LastUpdateTimeText->text(), "updated 12:34:56");
  EXPECT_EQ(tab().m_NotGuildEventMessage->alpha(), 0.0f);
  // Nothing has been tapped yet: the first row selected itself while the list was filled.
  EXPECT_EQ(tab().SelectedEventIDN(), 7);
  EXPECT_EQ(tab().m_EventDetailText->text(), "detail Hunt");
  EXPECT_EQ(tab().m_EventValueText->text(), "raised 1,234");
  EXPECT_EQ(tab().m_LinkBtn->alpha(), 1.0f);
  // Rows are named by their index from 0, so Event_1 is the second event, the one with id 9.
  auto* second = h_.Find<UIPageGuildEventListContent>("**/PAGE_Guild/Bodies/Event/Events/Event_1");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_Title->text(), "Feast");

  h_.Tap("**/PAGE_Guild/Bodies/Event/Events/Event_1");
  h_.Frames(2);
  EXPECT_EQ(tab().SelectedEventIDN(), 9);
  EXPECT_EQ(tab().m_EventValueText->text(), "raised 0") << "no value record";
  EXPECT_EQ(tab().m_LinkBtn->alpha(), 0.0f) << "no link";
  EXPECT_EQ(second->m_SelectedFrame->alpha(), 1.0f);
  // The row selected before must lose its frame, otherwise two events would look chosen.
  EXPECT_EQ(h_.Find<UIPageGuildEventListContent>("**/PAGE_Guild/Bodies/Event/Events/Event_0")
                ->m_SelectedFrame->alpha(),
            0.0f);
}

// An empty list has no first row to select, so the selected id stays 0, no event is found for it
// and the detail keeps the blank state it is given first.
TEST_F(GuildEventTest, WithoutEventsTheMessageShowsAndTheDetailIsEmpty) {
  Answer({}, {});
  EXPECT_EQ(tab().m_NotGuildEventMessage->alpha(), 1.0f);
  EXPECT_EQ(tab().m_EventDetailText->text(), "");
  EXPECT_EQ(tab().m_LinkBtn->alpha(), 0.0f);
}

// The value format comes from the server: one that asks for a value it is not given, or is not a
// format at all, shows as written, and the rest of the tab still draws.
TEST_F(GuildEventTest, AValueTextTheServerGotWrongShowsAsWrittenAndTheTabStillDraws) {
  // Three ways to fail: "{1}" asks for a second value when one is passed, "{0" never closes its
  // brace, and "Q" is no number format.
  for (const char* text : {"raised {1}", "raised {0", "raised {0:Q}"}) {
    SCOPED_TRACE(text);
    CS_GuildEventInfoData broken = Event(7, "Hunt", "[game]PAGE_Raid");
    broken.value_text = text;
    // Without a value record the formatter still receives 0, so it is the text alone that makes it
    // fail.
    Answer({broken, Event(9, "Feast", "")}, {});
    // The detail, the link and the second row are checked beside the raw text because an exception
    // escaping from the value's formatting would interrupt the drawing of the tab.
    EXPECT_EQ(tab().m_EventDetailText->text(), "detail Hunt");
    EXPECT_EQ(tab().m_EventValueText->text(), text);
    EXPECT_EQ(tab().m_LinkBtn->alpha(), 1.0f);
    auto* second =
        h_.Find<UIPageGuildEventListContent>("**/PAGE_Guild/Bodies/Event/Events/Event_1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Title->text(), "Feast");
    tab().Show();  // asks again
    h_.Frames(1);
  }
}

TEST(GuildEventPictureTest, APictureIsKeptInsideTheEventCacheWhateverItsAddressSays) {
  engine::testing::Harness h;
  // The one folder an event picture may be stored in, whatever folders its address names.
  const std::filesystem::path folder = WQX_Path::GetTemporaryCachedPath("webimage/guildevent");
  struct Case {
    const char* url;
    const char* file;  // null: not kept
  } cases[] = {
      {"http://img/guild/7.png", "_7.png"},
      {"http://img/../../../etc/passwd", "_passwd"},
      {"http://img/guild/..", nullptr},
      {"http://img/guild/", nullptr},
      {"..", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string path = UIPageGuildEventListContent::CachePath(c.url);
    if (c.file == nullptr) {
      EXPECT_TRUE(path.empty());
      continue;
    }
    // Comparing the direct parent, not just the start of the path, also rules out a file placed in
    // a folder below the cache folder.
    EXPECT_EQ(std::filesystem::path(path).parent_path(), folder);
    // After the address's 16-digit digest.
    EXPECT_EQ(std::filesystem::path(path).filename().string().substr(16), c.file);
  }
}

// Sets the guild's data directly instead of answering a request, so the event list and the guild's
// flag can be varied apart from each other.
TEST_F(GuildEventTest, TheEventTabsNewMarkShowsWhileTheGuildHasEventsOrSaysItHasSome) {
  struct Case {
    const char* name;
    bool events;
    eGuildHasFlag flags;
    bool shown;
  } cases[] = {
      {"nothing", false, eGuildHasFlag::None, false},
      {"flagged before the fetch", false, eGuildHasFlag::HasEvent, true},
      {"events held", true, eGuildHasFlag::None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerGuildData& guild = PlayerGuildData::Instance();
    // Called for the empty cases too, so that no event list from elsewhere can light the mark.
    guild.UpdateEventInfo(c.events ? std::vector<CS_GuildEventInfoData>{Event(1, "Hunt", "")}
                                   : std::vector<CS_GuildEventInfoData>{});
    guild.GuildHasFlag = c.flags;
    // Changing the data does not move the mark by itself; its state is worked out again when the
    // alarms are updated.
    IconAlarmManager::Instance()->AllUpdate();
    h_.Frames(2);
    auto* mark = h_.Find<UISprite>("**/PAGE_Guild/Tabs/4_Event/EventAlarm");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->alpha() > 0.0f, c.shown);
  }
}

}  // namespace
