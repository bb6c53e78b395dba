/*
 * Tests the event page and its default root in a live shell: events, details and player records go
 * into the player data, the page is loaded, taps are made and the outgoing requests are compared.
 * UEventPageTest holds the shared steps, and the step and ranking fixtures build on it with their
 * own data. Answers are applied to the player model first and delivered to the page second. Time
 * starts at kNow; a test moves it by setting the server time and then tapping or letting frames
 * run.
 */
#include "screens/event/PAGE_UEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "base/TolvTime.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_CardDeckGuideConfig.h"
#include "net/messages/CS_UEventDayMissionInfoDay.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPlatformPort.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/event/EventScene_test.h"
#include "ui/PopupManager.h"

namespace {

using KVL::DateTime;

// Noon matters to the day banner test, which counts on 12 hours to the next midnight.
const DateTime kNow(2026, 5, 1, 12, 0, 0);

// The event began a month before kNow and is running. The end argument fills both the event's end
// and its progress end; a test that needs them apart changes progress_end_time afterwards.
CS_UEventListData Event(int idn, int order, DateTime end = DateTime(2026, 6, 1, 0, 0, 0)) {
  CS_UEventListData record;
  record.idn = idn;
  record.order = order;
  record.banner_url = "https://cdn.example/banner" + std::to_string(idn) + ".png";
  record.banner_text = "Event " + std::to_string(idn);
  record.time_data.emplace();
  record.time_data->begin_time = DateTime(2026, 4, 1, 0, 0, 0);
  record.time_data->end_time = end;
  record.time_data->progress_end_time = end;
  return record;
}

// The end is 26 and a half hours after kNow. open_url decides the jump button: a [game] target
// gives the go-to text, a web address the detail text, and an empty string no button.
CS_UEventDetailData ImageDetail(int idn, std::string open_url) {
  CS_UEventDetailData detail;
  detail.event_idn = idn;
  detail.section_type = eUEventSectionType::ImageOnly;
  detail.image_only_data.emplace();
  detail.image_only_data->image_url = "https://cdn.example/image" + std::to_string(idn) + ".png";
  detail.image_only_data->open_url = std::move(open_url);
  detail.time_data.emplace();
  detail.time_data->end_time = DateTime(2026, 5, 2, 14, 30, 0);
  return detail;
}

class UEventPageTest
    : public event_testing::LiveShellTest<C2G_UEventDetailGet, C2G_UEventRewardTake,
                                          C2G_UEventRankingGet> {
 protected:
  void SetUp() override {
    RegisterPAGE_UEventTemplate();
    Boot(kNow);
  }
  // The list first: a listed event's cached detail goes with each new list.
  void Open(std::vector<CS_UEventListData> events, std::vector<CS_UEventDetailData> details = {}) {
    PlayerEventData::Instance().UEvent_UpdateList(std::nullopt, std::move(events));
    for (const CS_UEventDetailData& detail : details)
      PlayerEventData::Instance().UEvent_UpdateDetail(detail);
    s_.main->LoadPage(PAGE_UEvent::kPageName);
    ASSERT_TRUE(s_.RunUntilPage(PAGE_UEvent::kPageName, 120));
    h_.Frames(3);
  }
  // The detail answered as the dispatch leaves the model first.
  void AnswerDetail(const CS_UEventDetailData& detail) {
    G2C_UEventDetailGetAck ack;
    ack.event_idn = detail.event_idn;
    ack.detail_data = detail;
    PlayerEventData::Instance().Apply(ack);
    Answer("C2G_UEventDetailGet", ack);
    h_.Frames(2);
  }
  PAGE_UEvent& Page() { return *engine::FindObjectOfType<PAGE_UEvent>(); }
  UIUEventRootDefault& Root() { return *Page().m_DefualtUEvent; }
  // The object name is looked up at the time of the tap, because names number the places in the
  // list and not the events: the second place is 001_banner, whichever event holds it.
  void TapBanner(int idn) {
    UIUEventBannerItem* banner = Root().FindBanner(idn);
    ASSERT_NE(banner, nullptr);
    h_.Tap("**/PAGE_UEvent/Default/Banners/Grid/" + banner->gameObject().name());
    h_.Frames(2);
  }
  void TapObject(engine::GameObject& object) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(object, point, &why)) << why;
    h_.TapAt(point);
    h_.Frames(2);
  }
  // An empty string stands for no alarm or an alarm without text, so a test can expect "" when
  // nothing should be said.
  std::string Toast() {
    Alarm* alarm = s_.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
};

TEST_F(UEventPageTest, BannersFollowTheListOrderAndTheFirstEventsPictureShowsWithItsButtonAndTime) {
  // The order values are 1 for event 10, 2 for 30 and 3 for 20, so the banners must come out as
  // 10, 30, 20 and not as passed.
  Open({Event(30, 2), Event(10, 1), Event(20, 3)});
  std::vector<int> order;
  std::vector<std::string> names;
  for (const auto& banner : Root().Banners()) {
    order.push_back(banner->IDN());
    names.push_back(banner->gameObject().name());
  }
  EXPECT_EQ(order, (std::vector<int>{10, 30, 20}));
  EXPECT_EQ(names, (std::vector<std::string>{"000_banner", "001_banner", "002_banner"}));
  EXPECT_EQ(Root().FindBanner(10)->m_BannerText->text(), "Event 10");

  // Nothing cached: the first banner asks for its whole detail.
  ASSERT_EQ(Sent("C2G_UEventDetailGet").size(), 1u);
  const auto& asked = Sent("C2G_UEventDetailGet").back()->As<C2G_UEventDetailGet>();
  EXPECT_EQ(asked.event_idn, 10);
  EXPECT_TRUE(asked.get_detail);
  EXPECT_TRUE(Page().IsLoading());
  AnswerDetail(ImageDetail(10, "[game]PAGE_Shop"));
  EXPECT_FALSE(Page().IsLoading());
  EXPECT_EQ(Root().SelectedEventIdn(), 10);
  EXPECT_TRUE(Root().FindBanner(10)->IsActiveFrame());
  EXPECT_FALSE(Root().FindBanner(30)->IsActiveFrame());
  EXPECT_EQ(PlayerEventData::Instance().UEvent_LAST_SELECTED_EVENT, 10);
  UIUEventImageOnly& panel = *Root().m_ImageOnly;
  EXPECT_TRUE(panel.IsShow());
  EXPECT_EQ(panel.m_ImageLoader->ImageTag(), "UEvent_IMAGE_10");
  EXPECT_TRUE(panel.m_JumpButton->activeSelf());
  EXPECT_EQ(panel.m_JumpButtonText->text(), "PAGE_UEvent_GotoBtn");
  EXPECT_EQ(panel.m_RemainTimeFrame->alpha(), 1.0f);
  EXPECT_NE(panel.m_RemainTimeText->text().find("PAGE_UEvent_ExpireTime"), std::string::npos);

  // A cached picture detail shows at once; the selected banner ignores taps.
  TapBanner(30);
  ASSERT_EQ(Sent("C2G_UEventDetailGet").size(), 2u);
  AnswerDetail(ImageDetail(30, "https://example.com/info"));
  EXPECT_EQ(panel.m_JumpButtonText->text(), "PAGE_UEvent_ImageOnly_DetailURL");
  TapBanner(10);
  EXPECT_EQ(Sent("C2G_UEventDetailGet").size(), 2u);
  EXPECT_EQ(Root().SelectedEventIdn(), 10);
  TapBanner(10);
  EXPECT_EQ(Sent("C2G_UEventDetailGet").size(), 2u);
}

TEST_F(UEventPageTest, TheLastSelectedEventIsSelectedAgainWhenThePageReturns) {
  // Set before Open, since the page chooses its banner while it opens. Event 10 comes first in
  // order, so landing on 30 shows that the stored number wins.
  PlayerEventData::Instance().UEvent_LAST_SELECTED_EVENT = 30;
  Open({Event(10, 1), Event(30, 2)}, {ImageDetail(30, "")});
  EXPECT_TRUE(Sent("C2G_UEventDetailGet").empty());
  EXPECT_EQ(Root().SelectedEventIdn(), 30);
  EXPECT_FALSE(Root().m_ImageOnly->m_JumpButton->activeSelf());
}

TEST_F(UEventPageTest, AnEventThatEndedWhileThePageStoodIsRemovedWithAToast) {
  // Event 30 ends 30 seconds after kNow: running when the page opens, over once the clock moves to
  // 12:01. Its detail is cached, so the removal comes from the end time and not from a server
  // answer.
  Open({Event(10, 1), Event(30, 2, DateTime(2026, 5, 1, 12, 0, 30))},
       {ImageDetail(10, ""), ImageDetail(30, "")});
  TolvTime::set_SERVER_TIME(DateTime(2026, 5, 1, 12, 1, 0));
  TapBanner(30);
  EXPECT_EQ(Toast(), "PAGE_UEvent_EventTimeExpired");
  EXPECT_EQ(Root().FindBanner(30), nullptr);
  EXPECT_NE(Root().FindBanner(10), nullptr);
}

TEST_F(UEventPageTest, ARewardTakeNeedsTwoValuesAndIsAPassRewardOnlyForAThirdValueOfOne) {
  // Event 10 becomes a step event with a single step, idx 1, which the player has completed but
  // not taken. That record is what makes the plain takes below possible.
  CS_UEventDetailData detail = ImageDetail(10, "");
  detail.section_type = eUEventSectionType::Step;
  detail.step_data.emplace();
  detail.step_data->value_list.emplace_back();
  detail.step_data->value_list.back().idx = 1;
  detail.step_data->value_list.back().complete_value = 1;
  CS_UEventObjectPlayerData record;
  record.event_idn = 10;
  record.object_idx = 1;
  record.current_value = 1;
  record.flags = eUEventObjectPlayerFlag::IsCompleted;
  PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(record);
  Open({Event(10, 1)}, {detail});
  requests.clear();
  // The values are the event, the object and an optional pass flag. {10, 1, 1} asks for the reward
  // of a pass that isn't bought and {10, 2} for a step the detail doesn't have, so neither is
  // sent.
  struct Case {
    std::vector<int32_t> values;
    bool sent;
  };
  // The pass is not bought, so only plain takes go out.
  for (const Case& c : std::vector<Case>{{{}, false},
                                         {{10}, false},
                                         {{10, 1}, true},
                                         {{10, 1, 0}, true},
                                         {{10, 1, 1}, false},
                                         {{10, 2}, false}}) {
    requests.clear();
    Root().OnRewardTake(c.values);
    ASSERT_EQ(Sent("C2G_UEventRewardTake").size(), c.sent ? 1u : 0u) << c.values.size();
    if (!c.sent) continue;
    const auto& take = Sent("C2G_UEventRewardTake").back()->As<C2G_UEventRewardTake>();
    EXPECT_EQ(take.event_idn, 10);
    EXPECT_EQ(take.object_idx, 1);
    EXPECT_FALSE(take.is_dcpass_reward);
    // The refusal carries no updated record, so the step is still untaken for the next case.
    G2C_UEventRewardTakeAck refused;
    refused.result = eUEventResult::NotTimeYet;
    Answer("C2G_UEventRewardTake", refused);
  }
}

TEST_F(UEventPageTest, TakeAnswersToastFailuresAndPresentRewardsBeforeTheBannerRefreshes) {
  CS_UEventListData event = Event(10, 1);
  // Progress ends on 10 May and the event on 1 June. The clock later goes to 20 May, between the
  // two, where the event still runs but a refreshed banner is blocked.
  event.time_data->progress_end_time = DateTime(2026, 5, 10, 0, 0, 0);
  Open({event}, {ImageDetail(10, "")});
  struct Case {
    eUEventResult result;
    const char* toast;
  };
  for (const Case& c : std::vector<Case>{{eUEventResult::Invalid, "PAGE_UEvent_TakeFail_Invalid"},
                                         {eUEventResult::Expired, "PAGE_UEvent_TakeFail_Expired"},
                                         {eUEventResult::NotTimeYet, ""}}) {
    // Clears the toast of the case before; otherwise the silent NotTimeYet case would still find
    // the Expired text.
    s_.objects.alarms->CloseAlarm();
    G2C_UEventRewardTakeAck answer;
    answer.result = c.result;
    Root().G2C_UEventRewardTakeAckHandler(answer);
    h_.Frames(1);
    EXPECT_EQ(Toast(), c.toast);
  }
  // A success without rewards presents nothing and refreshes no banner; with rewards the banner's
  // block follows the event's progress end once the presentation has ended.
  TolvTime::set_SERVER_TIME(DateTime(2026, 5, 20, 0, 0, 0));
  UIUEventBannerItem& banner = *Root().FindBanner(10);
  G2C_UEventRewardTakeAck taken;
  taken.result = eUEventResult::Success;
  taken.update_play_data.emplace();
  taken.update_play_data->event_idn = 10;
  Root().G2C_UEventRewardTakeAckHandler(taken);
  h_.Frames(3);
  // Progress has already ended by now, so an alpha of 0 shows that the banner was not refreshed.
  EXPECT_EQ(banner.m_Block->alpha(), 0.0f);
  // The same success now has 50 gold to present. The block comes after the presentation, whose
  // length isn't fixed here, so the test waits for the alpha instead of counting frames.
  taken.real_reward_list = std::vector<CS_RewardData>{CS_RewardData{}};
  taken.real_reward_list->back().reward_type = eREWARD_TYPE::Gold;
  taken.real_reward_list->back().reward_count = 50;
  taken.reward_apply_data.emplace();
  Root().G2C_UEventRewardTakeAckHandler(taken);
  ASSERT_TRUE(
      h_.RunUntil([&] { return banner.m_Block->alpha() == UIUEventBannerItem::kBlockAlpha; }, 300,
                  "the banner is blocked after the presentation"));
}

TEST_F(UEventPageTest, BannerPicturesAreTaggedByKindAndLoadedOnce) {
  Open({Event(7, 1)});
  UIUEventBannerItem& banner = *Root().FindBanner(7);
  EXPECT_EQ(banner.BannerTag(), "UEvent_BANNER_7");
  EXPECT_FALSE(banner.IsNeedBannerLoad());
  EXPECT_FALSE(Root().IsBannerLoading());
  int ended = 0;
  // The picture was loaded while the page opened, so this call starts nothing and does not call
  // back. A caller must not wait on the callback of a banner that needs no load.
  banner.LoadBanner([&ended] { ++ended; });
  EXPECT_EQ(ended, 0);

  // The same number as a deck guide's card and as a day of another event keeps its own picture.
  CS_CardDeckGuideConfig guide;
  guide.card_idn = 7;
  banner.Init(nullptr, guide);
  EXPECT_EQ(banner.BannerTag(), "UEvent_BANNER_DeckGuide_7");
  EXPECT_TRUE(banner.IsNeedBannerLoad());
  CS_UEventDayMissionInfoDay day;
  day.day_order = 7;
  day.begin_show_day = 1;
  day.begin_take_day = 1;
  banner.Init(nullptr, 1, kNow, 60001, day);
  EXPECT_EQ(banner.BannerTag(), "UEvent_BANNER_Day_60001_7");
}

TEST_F(UEventPageTest, ADayBannerBeforeItsTakeDayCountsDownAndOpensAtMidnight) {
  Open({Event(7, 1)});
  UIUEventBannerItem& banner = *Root().FindBanner(7);
  CS_UEventDayMissionInfoDay day;
  day.day_order = 2;
  day.begin_show_day = 1;
  day.begin_take_day = 2;
  LoadEnglishStringTable();  // the countdown as the player reads it
  // From noon of day 1, take day 2 opens at the next midnight, 12 hours away, and not 24 hours
  // after the start.
  banner.Init(nullptr, 1, kNow, 60001, day);
  h_.Frames(2);
  EXPECT_EQ(banner.m_Block->alpha(), UIUEventBannerItem::kBlockAlpha);
  const std::string countdown = banner.m_BannerText->text();
  // rfind with position 0 tests how the text begins. The hours read 12, or 11 once a second has
  // passed, so the leading 1 holds for both.
  EXPECT_EQ(countdown.rfind("Rewards in 1", 0), 0u) << countdown;
  EXPECT_NE(countdown.find("h "), std::string::npos) << countdown;
  EXPECT_EQ(countdown.find('{'), std::string::npos) << countdown;
  TolvTime::set_SERVER_TIME(DateTime(2026, 5, 2, 0, 0, 1));
  // No Init or refresh is called after the clock has moved: the banner has to notice the new day
  // by itself within this time.
  h_.Seconds(1.5f);
  EXPECT_EQ(banner.m_Block->alpha(), 0.0f);
  EXPECT_EQ(banner.m_BannerText->text(), "");

  // A day not yet shown names the date it opens: day 3 opens two days after the first.
  LoadStringTable({{"PAGE_UEvent_BeginEventDay", "opens {0}"}});
  // On the moved clock take day 2 has come, yet the banner is blocked again, because the show day,
  // now 3, has not.
  day.begin_show_day = 3;
  banner.Init(nullptr, 1, DateTime(2026, 5, 1, 9, 0, 0), 60001, day);
  EXPECT_EQ(banner.m_Block->alpha(), UIUEventBannerItem::kBlockAlpha);
  EXPECT_EQ(banner.m_BannerText->text(), "opens " + TolvTime::ParserByMonthDay(5, 3));
}

CS_UEventObject_Mileage Mission(int idx, int complete, eUEventObjectKindType kind, int add_point) {
  CS_UEventObject_Mileage object;
  object.idx = static_cast<uint8_t>(idx);
  object.title = "Mission " + std::to_string(idx);
  object.complete_value = complete;
  object.kind = kind;
  object.complete_add_point = add_point;
  object.reward.emplace();
  object.reward->reward_type = eREWARD_TYPE::Gold;
  object.reward->reward_count = 10;
  return object;
}

// The record belongs to event 10, the event these tests open. The added argument is the mileage
// already earned; 0 leaves the record's mileage unset instead of storing a zero.
CS_UEventObjectPlayerData Progress(int idx, int value, eUEventObjectPlayerFlag flags,
                                   int added = 0) {
  CS_UEventObjectPlayerData record;
  record.event_idn = 10;
  record.object_idx = idx;
  record.current_value = value;
  record.flags = flags;
  record.begin_time = kNow;
  if (added != 0) record.SetMileagePoint(added);
  return record;
}

TEST_F(UEventPageTest, AMileageEventListsReadyMissionsFirstAndTakesOneByItsRow) {
  using K = eUEventObjectKindType;
  using PF = eUEventObjectPlayerFlag;
  CS_UEventDetailData detail;
  detail.event_idn = 10;
  detail.section_type = eUEventSectionType::Mileage;
  detail.mileage_data.emplace();
  detail.mileage_data->title = "Mileage";
  // 1 in progress, 2 taken, 3 completed and not taken, 4 repeated three times, 5 a target of 0.
  detail.mileage_data->value_list = {Mission(1, 5, K::Daily, 10), Mission(2, 1, K::Once, 20),
                                     Mission(3, 2, K::Once, 30), Mission(4, 3, K::Repeat, 5),
                                     Mission(5, 0, K::Once, 1)};
  CS_UEventMileagePointData point;
  point.object_idx = 100;
  point.complete_point = 50;
  detail.mileage_data->mileage_reward_list = {point};
  for (const CS_UEventObjectPlayerData& record :
       {Progress(1, 2, PF{}), Progress(2, 1, PF::IsTaked), Progress(3, 2, PF::IsCompleted),
        Progress(4, 7, PF{}, 15)}) {
    PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(record);
  }
  CS_UEventListData event = Event(10, 1);
  // Without time data the event has no end, which gives the all-time text checked below.
  event.time_data.reset();
  Open({event});
  AnswerDetail(detail);
  UIUEventMileage& mileage = *Root().m_Mileage;
  ASSERT_TRUE(mileage.IsShow());
  EXPECT_FALSE(Root().m_ImageOnly->IsShow());
  std::vector<int> order;
  for (const CS_UEventObject_Mileage& object : mileage.ObjectList()) order.push_back(object.idx);
  // The completed and untaken mission 3 comes first, then the unfinished 1, 4 and 5 in the order
  // given, and last the taken 2.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 5, 2}));
  EXPECT_EQ(mileage.m_Title->text(), "Mileage");
  EXPECT_EQ(mileage.m_RemainTimeText->text(), "PAGE_UEvent_AllTimeEvent");

  std::vector<UIUEventMileageItem*> rows;
  mileage.gameObject().GetComponentsInChildren(rows, false);
  // Looks a row up by its mission's idx, since the sorting separates a row's place from the
  // mission number. Rows that hold no object are passed over.
  const auto row = [&](int idx) -> UIUEventMileageItem* {
    for (UIUEventMileageItem* r : rows) {
      if (r->Object() != nullptr && r->Object()->idx == idx) return r;
    }
    return nullptr;
  };
  for (int idx : {1, 3, 4, 5}) ASSERT_NE(row(idx), nullptr) << idx;
  // The number in brackets is the rounds done, worked out from the points: 15 earned at 5 a round
  // makes 3, whereas 7 / 3 would give 2. The bar is full because 7 is past the target of 3.
  EXPECT_EQ(row(4)->m_ProgressText->text(), "7 / 3 (3)");
  EXPECT_EQ(row(4)->m_Progress->value(), 1.0f);
  EXPECT_EQ(row(1)->m_ProgressText->text(), "2 / 5");
  EXPECT_EQ(row(1)->m_FlagSprite->activeIndex(), 0);
  EXPECT_TRUE(row(1)->IsButtonDisabled());
  // Mission 5 has no player record, and its bar is empty although Fraction gives a full share for
  // 0 of 0.
  EXPECT_EQ(row(5)->m_Progress->value(), 0.0f);
  EXPECT_FALSE(row(3)->IsButtonDisabled());

  requests.clear();
  // The row's own object is tapped, because the click handler is on the row and not on its button.
  TapObject(row(3)->gameObject());
  ASSERT_EQ(Sent("C2G_UEventRewardTake").size(), 1u);
  const auto& take = Sent("C2G_UEventRewardTake").back()->As<C2G_UEventRewardTake>();
  EXPECT_EQ(take.event_idn, 10);
  EXPECT_EQ(take.object_idx, 3);
  // A mission in progress without a shortcut does nothing.
  TapObject(row(1)->gameObject());
  EXPECT_EQ(Sent("C2G_UEventRewardTake").size(), 1u);
}

// A target of 0 or less can't serve as a divisor, so the share is full once the value has reached
// it: -1 of 0 gives 0, and 3 of -2 gives 1. With a positive target the quotient is cut to the
// range: 9 of 4 gives 1, and -3 of 4 gives 0.
TEST(UEventMileageRow, TheBarStaysInsideZeroToOneWhateverTheTarget) {
  struct Case {
    int64_t value, target;
    float share;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 1.0f},
                                         {5, 0, 1.0f},
                                         {-1, 0, 0.0f},
                                         {3, -2, 1.0f},
                                         {2, 4, 0.5f},
                                         {9, 4, 1.0f},
                                         {-3, 4, 0.0f}}) {
    EXPECT_EQ(UIUEventMileageItem::Fraction(c.value, c.target), c.share)
        << c.value << " of " << c.target;
  }
}

// Notes the product and reports success before the call returns, so a sale is finished by the time
// the purchase call comes back.
struct Store : PlayerPlatformPort {
  std::vector<std::string> bought;
  void DoPurchaseProcess(
      std::string_view product_id,
      std::function<void(eInAppPurchaseResult, const std::string&)> done) override {
    bought.emplace_back(product_id);
    done(eInAppPurchaseResult::Success, "");
  }
};

// Step 1 has no waiting rule and is open at once; a later step opens 3600 seconds after the step
// before it was completed. With pass set, the step also carries a second reward of 5 gems.
CS_UEventObject_Step StepObject(int idx, int complete, bool pass) {
  CS_UEventObject_Step step;
  step.idx = static_cast<uint8_t>(idx);
  step.title = "Step " + std::to_string(idx);
  step.complete_value = complete;
  step.reward.emplace();
  step.reward->reward_type = eREWARD_TYPE::Gold;
  step.reward->reward_count = 10;
  if (idx > 1) {
    step.kind_data.emplace();
    step.kind_data->kind_type = eUEventObjectKindType::NextSec;
    step.kind_data->int_value = 3600;
  }
  if (pass) {
    step.dcpass_object_data.emplace();
    step.dcpass_object_data->pass_reward.reward_type = eREWARD_TYPE::Gem;
    step.dcpass_object_data->pass_reward.reward_count = 5;
  }
  return step;
}

// The pass appears on two levels, as a second reward on each step and as the event's own pass
// data. A test marks it as bought by adding a pass with the same number, 77.
CS_UEventDetailData StepDetail(bool pass) {
  CS_UEventDetailData detail;
  detail.event_idn = 10;
  detail.section_type = eUEventSectionType::Step;
  detail.step_data.emplace();
  detail.step_data->title = "Ladder";
  detail.step_data->value_list = {StepObject(1, 1, pass), StepObject(2, 1, pass),
                                  StepObject(3, 1, pass)};
  if (pass) {
    detail.dcpass_data.emplace();
    detail.dcpass_data->dcpass_idn = 77;
    detail.dcpass_data->product_id = "pass77";
  }
  return detail;
}

class UEventStepTest : public UEventPageTest {
 protected:
  // The records are stored before the page opens, so the first layout already sees them. Step 1 is
  // completed and taken, step 2 was completed ten minutes ago and waits to be taken, and step 3
  // has no record.
  void OpenSteps(const CS_UEventDetailData& detail) {
    using PF = eUEventObjectPlayerFlag;
    CS_UEventObjectPlayerData first = Progress(1, 1, PF::IsCompleted | PF::IsTaked);
    CS_UEventObjectPlayerData second = Progress(2, 1, PF::IsCompleted);
    second.completed_time = kNow - KVL::TimeSpan::FromMinutes(10);
    for (const CS_UEventObjectPlayerData& record : {first, second}) {
      PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(record);
    }
    CS_UEventListData event = Event(10, 1);
    Open({event});
    AnswerDetail(detail);
    ASSERT_TRUE(Root().m_Step->IsShow());
  }
  // Searches the list in use, because the step view has a tall and a small one. Null means that no
  // row shows this step.
  UIUEventStepItem* Row(int idx) {
    std::vector<UIUEventStepItem*> rows;
    Root().m_Step->SelectedScroll()->gameObject().GetComponentsInChildren(rows, false);
    for (UIUEventStepItem* row : rows) {
      if (row->Data().idx == idx) return row;
    }
    return nullptr;
  }
};

TEST_F(UEventStepTest, TheHeadIsTheFirstStepToTakeAndALockedStepCountsDownToItsUnlock) {
  OpenSteps(StepDetail(false));
  UIUEventStep& step = *Root().m_Step;
  EXPECT_EQ(step.m_Title->text(), "Ladder");
  // HeadIndex counts from 0: index 1 is step 2, since step 1 is already taken.
  EXPECT_EQ(step.HeadIndex(), 1);
  EXPECT_EQ(step.m_DCPassPurchaseRoot->alpha(), 0.0f);
  for (int idx : {1, 2, 3}) ASSERT_NE(Row(idx), nullptr) << idx;
  EXPECT_EQ(Row(1)->m_Disable->alpha(), 1.0f);
  EXPECT_FALSE(Row(2)->IsLocked());
  // Step 3 opens an hour after step 2 was completed: 50 minutes from now.
  EXPECT_TRUE(Row(3)->IsLocked());
  EXPECT_EQ(Row(3)->m_Lock->alpha(), 1.0f);
  const std::string wait = Row(3)->m_DisableWaitTimeText->text();
  // The clock may have moved on by a second while the page opened, so 50 minutes and one second
  // less are both accepted.
  EXPECT_TRUE(wait == TolvTime::ParserTimeFormat(KVL::TimeSpan::FromMinutes(50)) ||
              wait == TolvTime::ParserTimeFormat(KVL::TimeSpan::FromSeconds(50 * 60 - 1)))
      << wait;
  EXPECT_EQ(Row(3)->m_NormalRoot->m_Title->text(), "PAGE_UEvent_Step_LockTitle");

  requests.clear();
  TapObject(Row(2)->m_NormalRoot->m_BtnSprite->gameObject());
  ASSERT_EQ(Sent("C2G_UEventRewardTake").size(), 1u);
  EXPECT_EQ(Sent("C2G_UEventRewardTake").back()->As<C2G_UEventRewardTake>().object_idx, 2);
  EXPECT_TRUE(Row(3)->m_NormalRoot->m_BtnDisabler->IsDisabled())
      << "a locked step's button takes no touch";

  // Step 3 opens an hour after 11:50, so at 12:50. The clock now reads 12:51, and the row has to
  // unlock without a new server answer.
  TolvTime::set_SERVER_TIME(kNow + KVL::TimeSpan::FromMinutes(51));
  h_.Seconds(1.5f);
  EXPECT_FALSE(Row(3)->IsLocked());
  EXPECT_EQ(Row(3)->m_Lock->alpha(), 0.0f);
}

TEST_F(UEventStepTest, WithTheBoughtPassATakenStepWhosePassRewardWaitsStaysTheHead) {
  CS_DCPassData bought;
  bought.dcpass_idn = 77;
  PlayerPackageData::Instance().AddDCPass(bought);
  auto store = std::make_unique<Store>();
  // The raw pointer is taken before the move. Install receives the ownership, but the object keeps
  // its address, so the pointer is good for as long as the store stays alive.
  Store* purchases = store.get();
  PlayerPlatformPort::Install(std::move(store));
  OpenSteps(StepDetail(true));
  UIUEventStep& step = *Root().m_Step;
  EXPECT_TRUE(step.IsPassPurchased());
  // Step 1's plain reward is taken but its pass reward is not, so it stays the head at index 0,
  // where without the pass the head was index 1. Its row isn't greyed for the same reason.
  EXPECT_EQ(step.HeadIndex(), 0);
  ASSERT_NE(Row(1), nullptr);
  EXPECT_EQ(Row(1)->m_Disable->alpha(), 0.0f);
  EXPECT_EQ(Row(1)->m_PassRoot->m_PassLockIcon->alpha(), 0.0f);

  requests.clear();
  TapObject(Row(1)->m_PassRoot->m_PassBtnDisabler->gameObject());
  ASSERT_EQ(Sent("C2G_UEventRewardTake").size(), 1u);
  const auto& take = Sent("C2G_UEventRewardTake").back()->As<C2G_UEventRewardTake>();
  EXPECT_EQ(take.object_idx, 1);
  EXPECT_TRUE(take.is_dcpass_reward);

  // The bought pass is not sold again.
  step.OnDCPassPurchaseClicked();
  EXPECT_TRUE(purchases->bought.empty());
}

TEST_F(UEventStepTest, AnUnboughtPassIsSoldThroughTheStoreAndTheViewShowsItBought) {
  auto store = std::make_unique<Store>();
  Store* purchases = store.get();
  PlayerPlatformPort::Install(std::move(store));
  OpenSteps(StepDetail(true));
  UIUEventStep& step = *Root().m_Step;
  EXPECT_FALSE(step.IsPassPurchased());
  EXPECT_EQ(step.m_DCPassLockedPanel->alpha(), 1.0f);
  EXPECT_EQ(step.m_DCPassDescription->text(), "COMMON_DCPassPurchaseDesc");
  h_.Tap("**/PAGE_UEvent/Default/Step/PassPurchase/Btn_Purchase");
  EXPECT_EQ(purchases->bought, (std::vector<std::string>{"pass77"}));
  EXPECT_TRUE(step.IsPassPurchased());
  EXPECT_EQ(step.m_DCPassLockedPanel->alpha(), 0.0f);
}

TEST_F(UEventStepTest, ABoughtPassIsNotSoldAgainAndAPendingPurchaseIsRestoredFirst) {
  auto store = std::make_unique<Store>();
  Store* purchases = store.get();
  PlayerPlatformPort::Install(std::move(store));
  OpenSteps(StepDetail(true));
  UIUEventStep& step = *Root().m_Step;
  // An unfinished store purchase: the tap restores it and buys nothing.
  s_.platform->hasRestore = true;
  step.OnDCPassPurchaseClicked();
  h_.Frames(2);
  EXPECT_TRUE(purchases->bought.empty());
  EXPECT_FALSE(step.IsPassPurchased());
  if (s_.platform->restoreResult) s_.platform->restoreResult(eInAppPurchaseResult::Success, "");
  h_.Frames(2);
  s_.platform->hasRestore = false;
  // Bought once; a second tap sells nothing.
  step.OnDCPassPurchaseClicked();
  ASSERT_EQ(purchases->bought, (std::vector<std::string>{"pass77"}));
  ASSERT_TRUE(step.IsPassPurchased());
  step.OnDCPassPurchaseClicked();
  EXPECT_EQ(purchases->bought, (std::vector<std::string>{"pass77"}));
}

CS_UEventObject_Ranking RankObject(int idx, eUEventObjectKindType kind) {
  CS_UEventObject_Ranking object;
  object.idx = static_cast<uint8_t>(idx);
  object.title = "Ranking " + std::to_string(idx);
  object.kind_type = kind;
  return object;
}

// Object numbers start at 1; the second object ranks guilds and the others rank players. With 0
// objects the ranking data is still there but its list is empty, which the test without objects
// relies on.
CS_UEventDetailData RankingDetail(int objects) {
  CS_UEventDetailData detail;
  detail.event_idn = 10;
  detail.section_type = eUEventSectionType::Ranking;
  detail.ranking_data.emplace();
  detail.ranking_data->title = "Race";
  for (int i = 1; i <= objects; ++i) {
    detail.ranking_data->value_list.push_back(RankObject(
        i, i == 2 ? eUEventObjectKindType::RankGuild : eUEventObjectKindType::RankPlayer));
  }
  detail.time_data.emplace();
  detail.time_data->end_time = DateTime(2026, 5, 10, 0, 0, 0);
  detail.time_data->progress_end_time = DateTime(2026, 5, 9, 0, 0, 0);
  return detail;
}

class UEventRankingTest : public UEventPageTest {
 protected:
  UIUEventRanking& View() { return *Root().m_Ranking; }
  // The ranking answered as the dispatch leaves the model first.
  void AnswerRanking(int idx, std::vector<CS_UEvent_UserRankData> rows) {
    G2C_UEventRankingGetAck ack;
    ack.event_idn = 10;
    ack.object_idx = idx;
    // The ack is given no rank of the player's own, which is why the own row shows "-".
    ack.total_ranker = 1000;
    ack.in_ranker_value = 50;
    ack.user_rank_data.emplace();
    ack.user_rank_data->user_rank_list = std::move(rows);
    PlayerEventData::Instance().UEvent_UpdateRankingData(ack);
    Answer("C2G_UEventRankingGet", ack);
    h_.Frames(2);
  }
  static CS_UEvent_UserRankData User(int ranking, const std::string& name, int value) {
    CS_UEvent_UserRankData row;
    row.ranking_type = eGameRankingType::UEventRankingPlayer;
    row.ranking = ranking;
    row.account_idx = 100 + ranking;
    row.nickname = name;
    row.total_value = value;
    return row;
  }
};

TEST_F(UEventRankingTest, TheFirstObjectIsFetchedAndTheArrowsWrapAroundTheObjects) {
  Open({Event(10, 1)}, {RankingDetail(3)});
  ASSERT_TRUE(View().IsShow());
  EXPECT_EQ(View().m_Title->text(), "Race");
  EXPECT_EQ(View().m_ArrowGroup->alpha(), 1.0f);
  EXPECT_EQ(View().SelectedIndex(), 0);
  ASSERT_EQ(Sent("C2G_UEventRankingGet").size(), 1u);
  EXPECT_EQ(Sent("C2G_UEventRankingGet").back()->As<C2G_UEventRankingGet>().object_idx, 1);
  AnswerRanking(1, {User(1, "Ann", 900), User(2, "Bo", 800)});
  EXPECT_EQ(View().m_EventRanking->RankList().size(), 2u);
  EXPECT_EQ(View().m_EventRanking->m_MyRank->m_FieldTextList[0]->text(), "-");

  h_.Tap("**/PAGE_UEvent/Default/Ranking/Arrows/Btn_Prev");
  // The selection counts from 0 and the request's object from 1: going back from index 0 wraps to
  // index 2, which asks for object 3.
  EXPECT_EQ(View().SelectedIndex(), 2);
  EXPECT_EQ(Sent("C2G_UEventRankingGet").back()->As<C2G_UEventRankingGet>().object_idx, 3);
  AnswerRanking(3, {});
  EXPECT_EQ(View().m_EventRanking->m_LoadingText->GetText(), "COMMON_RankingEmpty");
  h_.Tap("**/PAGE_UEvent/Default/Ranking/Arrows/Btn_Next");
  EXPECT_EQ(View().SelectedIndex(), 0);
  // Without a server configuration a cached ranking is shown again, not fetched.
  EXPECT_EQ(Sent("C2G_UEventRankingGet").size(), 2u);
}

TEST_F(UEventRankingTest, TheTitleRowNamesItsColumnsForAPlayerOrAGuildRanking) {
  ScopedEnglishStringTable english;
  const auto titles = [&] {
    std::vector<std::string> shown;
    for (const auto& label : View().m_EventRanking->m_RankTitle->m_FieldTextList)
      shown.push_back(label->text());
    return shown;
  };
  Open({Event(10, 1)}, {RankingDetail(3)});
  AnswerRanking(1, {User(1, "Ann", 900)});
  EXPECT_EQ(titles(), (std::vector<std::string>{"Rank", "Player", "Score"}));
  h_.Tap("**/PAGE_UEvent/Default/Ranking/Arrows/Btn_Next");  // the second object ranks guilds
  // No answer is given for the second object, so the titles change with the selection and don't
  // wait for its ranking.
  EXPECT_EQ(titles(), (std::vector<std::string>{"Rank", "Guild", "Score"}));
}

TEST_F(UEventRankingTest, AManualRefreshWaitsItsIntervalOnTheServersClock) {
  Open({Event(10, 1)}, {RankingDetail(1)});
  EXPECT_EQ(View().m_ArrowGroup->alpha(), 0.0f);
  AnswerRanking(1, {User(1, "Ann", 900)});
  requests.clear();
  h_.Tap("**/PAGE_UEvent/Default/Ranking/Btn_Refresh");
  // The ranking was answered at kNow, so a refresh straight after it is too early. Six seconds
  // later on the server's clock the same tap sends a request.
  EXPECT_EQ(Toast(), "COMMON_RefreshTimeTooFast");
  EXPECT_TRUE(Sent("C2G_UEventRankingGet").empty());
  TolvTime::set_SERVER_TIME(kNow + KVL::TimeSpan::FromSeconds(6));
  h_.Tap("**/PAGE_UEvent/Default/Ranking/Btn_Refresh");
  EXPECT_EQ(Sent("C2G_UEventRankingGet").size(), 1u);
}

TEST_F(UEventRankingTest, AnEventWithoutObjectsShowsNoRankingAndAsksNothing) {
  Open({Event(10, 1)}, {RankingDetail(0)});
  EXPECT_TRUE(View().IsShow());
  // An index of -1 means that no object is selected: the view is still shown, but a refresh has
  // nothing to ask for.
  EXPECT_EQ(View().SelectedIndex(), -1);
  EXPECT_TRUE(Sent("C2G_UEventRankingGet").empty());
  h_.Tap("**/PAGE_UEvent/Default/Ranking/Btn_Refresh");
  EXPECT_TRUE(Sent("C2G_UEventRankingGet").empty());
}

// The rate is measured past the top ranks: (57 - 50) / (1000 - 50) is 7 / 950, or 0.74 percent,
// whereas 57 / 1000 would give 5.7. Ranks within the top 50 show the plain number, and so does a
// total of 0, from which no rate can be formed.
TEST(UEventRankingText, TheOwnRankShowsItsRateOnlyOutsideTheTopRanks) {
  struct Case {
    int ranking, total, in_ranker;
    const char* text;
  };
  for (const Case& c :
       std::vector<Case>{{1, 1000, 50, "1"}, {30, 1000, 50, "30"}, {57, 0, 50, "57"}}) {
    EXPECT_EQ(UISimpleRankingList::RankText(c.ranking, c.total, c.in_ranker), c.text) << c.ranking;
  }
  const std::string rated = UISimpleRankingList::RankText(57, 1000, 50);
  EXPECT_EQ(rated.rfind("57(", 0), 0u) << rated;
  EXPECT_NE(rated.find("0.74"), std::string::npos) << rated;
}

}  // namespace
