// The dispatch page against the sandbox's answers: the board's row order and slot frames, the
// grade bar, reward taking with its popups, the mission change, the countdown that turns a row
// into a take button, the day's refetch, the back key; the mission popup's card picker, the quick
// setting of all missions, the grade, unlock and cancel popups and the tutorial script.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "engine/ui/UIPath.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDispatchData.h"
#include "screens/dialogue/DialogueScript_testing.h"
#include "screens/modes/Dialogue_Dispatch.h"
#include "screens/modes/ModesScene_test.h"
#include "screens/modes/PAGE_Dispatch.h"
#include "screens/modes/UIDispatchMissionWidgets.h"
#include "screens/modes/UIPageDispatchPopups.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_DynamicText.h"

namespace {

using modes_testing::Account;
using modes_testing::ModesScene;
using CT = eDISPATCH_MISSION_CONDITION_TYPE;
using S = eDISPATCH_MISSION_STATE_TYPE;

// Path of the page's object in the scene tree. The tests use it to find the page component, to
// find the tutorial script on the same object, and as the prefix of the tap paths built by At().
constexpr const char* kPage = "UIRoot/GameMain/PageRoot/PAGE_Dispatch";
std::string At(const std::string& rest) {
  return std::string(kPage) + "/" + rest;
}

// One slot of the board. The cost grows with the slot number, so a test can tell whose price a
// popup shows: slot 4 costs 50 * 4 = 200 gems. The default level 1 lies below the account's level
// 30, so a closed slot built without a level is not held back by level.
CS_DispatchSlotData Slot(int slot, bool open, int level = 1) {
  CS_DispatchSlotData s;
  s.slot = slot;
  s.is_open = open;
  s.condition_level = level;
  s.cost_type = eREWARD_TYPE::Gem;
  s.cost_count = 50 * slot;
  return s;
}

// One condition of a mission. A shared condition is drawn on the left of the strip and concerns
// the cards as a group; any other is a card place on the right, and its position in the list is
// also the position of its card in the selection.
CS_DispatchMissionConditionData Cond(CT type, int value, bool shared = false) {
  CS_DispatchMissionConditionData c;
  c.condition_type = type;
  c.condition_value = value;
  c.is_condition_left = shared;
  return c;
}

// A Normal mission with fixed grade, time and reward, so tests vary just its id, slot and
// conditions. The total time is 1 * 3600 + 2 * 60 + 5 = 3725 seconds, which the rows print as
// 01:02:05.
CS_DispatchMissionData Mission(int idn, int slot,
                               std::vector<CS_DispatchMissionConditionData> conditions = {}) {
  CS_DispatchMissionData m;
  m.mission_idn = idn;
  m.dispatch_slot = slot;
  m.mission_type = eDISPATCH_MISSION_TYPE::Normal;
  m.mission_grade = 2;
  m.mission_total_time = 3725;  // 01:02:05
  m.reward_type = eREWARD_TYPE::Gold;
  m.reward_count = 500;
  // With no conditions given, the message's list is left as the message type creates it rather
  // than assigned an empty one.
  if (!conditions.empty()) m.condition_list = std::move(conditions);
  return m;
}

// A mission out since an hour, ending `end_seconds` after the state is applied.
struct ProgressRow {
  int idn;
  std::vector<int32_t> cards;
  // Counted from the moment Apply() runs; zero or less means the mission is already over, as with
  // the -60 that Board6() uses for its finished one.
  double end_seconds;
};
ProgressRow Progress(int idn, std::vector<int32_t> cards, double end_seconds) {
  return {idn, std::move(cards), end_seconds};
}

// What a test wants the dispatch model to hold when the page loads. The defaults give grade 3,
// halfway to the next one, with both quick settings reachable: they need grades 2 and 3.
struct State {
  int grade = 3, exp = 150;
  bool config = true, top = false;
  int quickGrade = 2, quickAllGrade = 3;
  std::vector<CS_DispatchSlotData> slots;
  std::vector<CS_DispatchMissionData> missions;
  std::vector<ProgressRow> progress;
  bool fetchedYesterday = false;
};

// Fills the model directly with a hand-made answer, so no request shows up in what the sandbox
// received. Open() calls it after the login and before the page loads, because the page builds its
// board from the model. The singleton keeps this state until the next answer or update.
void Apply(const State& state) {
  // Without a config the model has fetched nothing yet.
  if (!state.config) return;
  G2C_DispatchInfoGetAck ack;
  ack.grade = state.grade;
  ack.exp = state.exp;
  // Moving the answer's server time back one day makes the model look fetched on the day before,
  // which is what sets off the page's refetch.
  ack.server_time = TolvTime::REAL_TIME().AddDays(state.fetchedYesterday ? -1 : 0);
  {
    CS_DispatchConfigData& config = ack.config_data;
    config.current_grade_data.grade = state.grade;
    // The grade runs from 100 to 200 experience, so the bar shows (exp - 100) / 100: 150 gives 0.5
    // and 101 gives 0.01.
    config.current_grade_data.begin_exp = 100;
    config.current_grade_data.next_exp = 200;
    config.current_grade_data.condition_mission_grade = 3;
    config.current_grade_data.open_mission_grade_list = std::vector<int32_t>{1, 2};
    // The top grade is told by the next grade's data being left unfilled; there is no flag for it
    // in the answer.
    if (!state.top) {
      config.next_grade_data.grade = state.grade + 1;
      config.next_grade_data.open_mission_grade_list = std::vector<int32_t>{3};
    }
    config.quick_dispatch_condition_grade = state.quickGrade;
    config.quick_dispatch_all_condition_grade = state.quickAllGrade;
    config.mission_change_cost_type = eREWARD_TYPE::Gem;
    config.mission_change_cost_count = 30;
  }
  ack.slot_data_list = state.slots;
  ack.mission_data_list = state.missions;
  // The list is created even when no mission is out, so the model gets an empty list instead of a
  // missing one.
  std::vector<CS_DispatchMissionProgressData>& progress = ack.mission_progress_data_list.emplace();
  for (const ProgressRow& row : state.progress) {
    CS_DispatchMissionProgressData& p = progress.emplace_back();
    p.mission_idn = row.idn;
    p.card_idn_list = row.cards;
    CS_TimeBeginEnd& time = p.mission_progress_time.emplace();
    time.begin_time = TolvTime::REAL_TIME().AddHours(-1);
    // The end is an absolute time taken from the clock now. Loading the page and running frames
    // use it up, so a short value such as 1.5 or 2.5 must leave enough time for the checks made
    // before the end.
    time.end_time = TolvTime::REAL_TIME().AddSeconds(row.end_seconds);
  }
  PlayerDispatchData::Instance().UpdateInfo(ack);
}

void LoadTexts() {
  LoadStringTable({{"PAGE_Dispatch_MissionLockPrevSlot", "Open the slot before"},
                   {"PAGE_Dispatch_MissionLockCondition", "Opens at level {0}"},
                   {"PAGE_Dispatch_GradeMax", "MAX"},
                   {"PAGE_Dispatch_RewardError", "Nothing to take"},
                   {"PAGE_Dispatch_NotEnoughQuickSetting", "Grade too low"},
                   {"PAGE_Dispatch_NotEnoughCondition", "No cards fit"},
                   {"PAGE_Dispatch_Mission_Start_Error", "Cannot start"},
                   {"PAGE_Dispatch_MissionComplete", "Already finished"},
                   {"PAGE_Dispatch_QuickSetting_All_Active", "Quick setting of all"},
                   {"PAGE_Dispatch_QuickSetting_Active", "Quick setting"},
                   {"PAGE_Dispatch_MissionGrade", "Grade {0}"},
                   {"POPUP_RewardUse", "Use {0}"},
                   {"TEXTCOLORCODE_PreSet_Red", "FF0000"}});
}

// The sandbox's answers to the page's requests; `more` adds or replaces some.
std::string Scenario(const std::string& more = "") {
  // The base text stops after its last request without closing the three objects it opened (root,
  // game, requests); the final three braces do that. Text passed in `more` therefore has to start
  // with a comma and hold whole "request": {...} entries. Reward taking has no entry here, so a
  // test that sends it must add one.
  return R"({"game": {"requests": {
    "C2G_DispatchInfoGet": {"answer": [{"message": "G2C_DispatchInfoGetAck", "fields": {"grade": 3, "server_time": "$server_time"}}]},
    "C2G_DispatchMissionChange": {"answer": [{"message": "G2C_DispatchMissionChangeAck", "fields": {"result": "Invalid"}}]},
    "C2G_DispatchMissionStart": {"answer": [{"message": "G2C_DispatchMissionStartAck"}]},
    "C2G_DispatchMissionCancel": {"answer": [{"message": "G2C_DispatchMissionCancelAck"}]},
    "C2G_DispatchMissionSlotOpen": {"answer": [{"message": "G2C_DispatchMissionSlotOpenAck", "fields": {"result": "Invalid"}}]})" +
         more + "}}}";
}

// Loads the page over a chosen model state and a scripted server. A test may call Open() several
// times, once per case; each call builds a new harness and scene, so the list of received requests
// starts empty again.
class DispatchTest : public ::testing::Test {
 protected:
  void Open(const State& state, const std::string& scenario = Scenario(), int16_t level = 30) {
    // The scene was built on a reference to the harness, so the old scene has to go before the
    // harness it uses is replaced below.
    s_.reset();
    harness_ = std::make_unique<engine::testing::Harness>();
    s_ = std::make_unique<ModesScene>(*harness_, scenario);
    ASSERT_TRUE(s_->Start());
    LoadTexts();
    Account account;
    // The default level 30 decides what the slots say: a slot that needs level 10 passes, one that
    // needs 99 stays closed by level.
    account.level = level;
    ModesScene::Login(account);
    // Texts, account and dispatch state are all in place before the page loads, so its first build
    // already works from them.
    Apply(state);
    ASSERT_TRUE(s_->Load(PAGE_Dispatch::kPageName));
    page_ = harness_->Find<PAGE_Dispatch>(kPage);
    ASSERT_NE(page_, nullptr);
    s_->Frames(2);
  }
  // The scene is taken down while the harness is still alive, the same order Open() keeps.
  void TearDown() override { s_.reset(); }
  UIPageDispatchElementMission& Board() { return *page_->m_dispatchMain->m_Mission; }
  // Reads the list's data, not its widgets, so it covers slots for which the scroll list currently
  // keeps no row.
  std::vector<int> RowSlots() {
    std::vector<int> slots;
    for (const auto& row : Board().ScrollDataList()) slots.push_back(row.m_slotData.slot);
    return slots;
  }
  // Looks through the row widgets that exist right now. It returns null for a slot without a
  // widget, and since rows can be bound to other slots when the list is sorted again, a test
  // should ask anew after the order changes.
  UIDispatchMissionInfo* RowOf(int slot) {
    for (UIDispatchMissionInfo* row : Board().Rows()) {
      if (row->GetSlot() == slot) return row;
    }
    return nullptr;
  }
  // Taps the object itself (rows of a list share their names).
  void TapObject(engine::GameObject& object) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(object, point, &why)) << why;
    // Asks first whether the click would reach the object. The answer is a reason, empty when
    // nothing is in the way, so a covered or disabled button fails here with an explanation
    // instead of as a puzzling missing request later.
    const std::string blocked = UIPath::WhyNoClick(object, point);
    ASSERT_TRUE(blocked.empty()) << blocked;
    harness_->TapAt(point);
    s_->Frames(3);
  }
  // Waits for the input lock held during a request to be released, then runs three frames for the
  // page to show the result. When nothing was sent the lock is already off and the wait ends at
  // once, so cases that expect no request can use it too.
  bool Settle() {
    return s_->Until([] { return !ModesScene::InputLocked(); }, "the answer") && s_->Frames(3);
  }

  // Declared before the scene: members are destroyed in reverse order, so the scene goes first
  // here as well.
  std::unique_ptr<engine::testing::Harness> harness_;
  std::unique_ptr<ModesScene> s_;
  // Borrowed from the scene and looked up again by each Open(). Pointers and references taken from
  // the page before a second Open() must not be used after it.
  PAGE_Dispatch* page_ = nullptr;
};

// A board of every state: 1 startable, 2 running, 3 finished; 4 openable, 5 behind 4, 6 by level.
State Board6() {
  State state;
  state.slots = {Slot(1, true),      Slot(2, true),      Slot(3, true),
                 Slot(4, false, 10), Slot(5, false, 10), Slot(6, false, 99)};
  // Mission ids are 100 plus the slot, closed slots included: slot 2 has mission 102, slot 3 has
  // 103.
  for (int slot = 1; slot <= 6; ++slot) state.missions.push_back(Mission(100 + slot, slot));
  // Card 101 is out for another hour on mission 102; card 102 is on mission 103, which ended a
  // minute ago and waits for its reward. Tests that need these cards at home clear or replace this
  // list.
  state.progress = {Progress(102, {101}, 3600), Progress(103, {102}, -60)};
  return state;
}

TEST_F(DispatchTest, TheBoardListsFinishedThenStartableThenRunningThenClosedSlots) {
  Open(Board6());
  // The finished mission comes first, then the startable one, then the running one, and the closed
  // slots follow in slot order. Sorting by slot number alone would give 1 to 6 and fail here.
  EXPECT_EQ(RowSlots(), (std::vector<int>{3, 1, 2, 4, 5, 6}));
  struct Case {
    int slot;
    bool mission, lock, disable;
    const char* disableText;
    S state;
  };
  // Slots 4 and 5 ask for the same level 10, which the account has, yet just slot 4 can be opened:
  // 5 has the closed slot 4 before it. Slot 6 fails its level, and its text names the level
  // instead of the slot before.
  const Case cases[] = {
      {3, true, false, false, "", S::Complete},
      {1, true, false, false, "", S::None},
      {2, true, false, false, "", S::Progress},
      {4, false, true, false, "", S::None},
      {5, false, false, true, "Open the slot before", S::None},
      {6, false, false, true, "Opens at level 99", S::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    UIDispatchMissionInfo* row = RowOf(c.slot);
    if (row == nullptr) continue;  // beyond the rows the list keeps
    EXPECT_EQ(row->IsOpenMission(), c.mission);
    EXPECT_EQ(row->IsLockMission(), c.lock);
    EXPECT_EQ(row->m_Disable->activeSelf(), c.disable);
    if (c.disable) {
      EXPECT_EQ(row->m_lblDisable->text(), c.disableText);
    }
    if (c.mission) {
      EXPECT_EQ(row->StateType(), c.state);
      // The button's sprite name ends in the numeric value of the state, so renumbering the enum
      // changes which sprite is asked for.
      EXPECT_EQ(row->m_sprMultiRewardBtn->GetComponent<UISprite>()->spriteName(),
                "State_" + std::to_string(static_cast<int>(c.state)));
    }
  }
  ASSERT_NE(RowOf(1), nullptr);
  EXPECT_EQ(RowOf(1)->m_lblTime->text(), "01:02:05") << "a startable mission shows its whole time";
  // With three slots open, slot 4 opens next; with two it waits behind slot 3.
  State two = Board6();
  two.slots[2].is_open = false;
  // Now slot 3 is the first closed slot and its default level 1 is met, so it takes the lock
  // frame. Slot 4, openable a moment ago, falls back to the text about the slot before although
  // its own level is still met.
  Open(two);
  ASSERT_NE(RowOf(4), nullptr);
  EXPECT_EQ(RowOf(4)->m_lblDisable->text(), "Open the slot before");
  EXPECT_TRUE(RowOf(3)->IsLockMission());
}

TEST_F(DispatchTest, TheGradeBarFollowsTheExperienceUntilTheTopGrade) {
  struct Case {
    const char* name;
    bool config, top;
    int exp;
    float bar;
    const char* text;
  };
  const Case cases[] = {
      {"halfway", true, false, 150, 0.5f, "50%"},
      {"just in", true, false, 101, 0.01f, "1%"},
      {"top grade", true, true, 150, 1.0f, "MAX"},
      {"no state", false, false, 150, 0.0f, ""},
  };
  // The label, bar and text are compared together because they change together at the top grade:
  // the same 150 experience that gives 50% below it gives a full bar and MAX there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State state = Board6();
    state.config = c.config;
    state.top = c.top;
    state.exp = c.exp;
    Open(state);
    EXPECT_EQ(page_->m_dispatchMain->m_lblGrade->text(), c.config ? "3" : "0");
    EXPECT_NEAR(page_->m_dispatchMain->m_progressGradeExp->value(), c.bar, 0.001f);
    EXPECT_EQ(page_->m_dispatchMain->m_lblGradeExp->text(), c.text);
  }
}

TEST_F(DispatchTest, TakingAFinishedRewardShowsWhatTheAnswerCarries) {
  // Builds the JSON list of the answer with `count` equal rewards, putting a comma before each one
  // but the first; a count of 0 gives "[]".
  const auto rewards = [](int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i)
      list += std::string(i ? "," : "") + R"({"reward_type": "Gold", "reward_count": 100})";
    return list + "]";
  };
  struct Case {
    int rewards;
    const char* popup;
  };
  // The number of rewards picks the popup: one opens the single item popup, three open the list
  // popup, and an empty list opens none, which reads as an empty popup name.
  const Case cases[] = {{1, "POPUP_RewardItem"}, {3, "POPUP_MultiRewardItem"}, {0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewards);
    // The result is "Expired" in every case, so the popup follows from the rewards the answer
    // carries and not from a success result.
    Open(
        Board6(),
        Scenario(
            R"(, "C2G_DispatchMissionRewardTake": {"answer": [{"message": "G2C_DispatchMissionRewardTakeAck",
        "fields": {"result": "Expired", "post_reward_list": )" +
            rewards(c.rewards) + "}}]}"));
    ASSERT_NE(RowOf(3), nullptr);
    TapObject(*RowOf(3)->m_objTakeBtn);
    ASSERT_TRUE(Settle());
    const std::vector<Json> sent = s_->Received("C2G_DispatchMissionRewardTake");
    ASSERT_EQ(sent.size(), 1u);
    // Slot 3 holds mission 103, the finished one; the request names that mission alone and no
    // other mission of the board.
    EXPECT_EQ(sent[0]["fields"]["mission_idn_list"], Json::array({103}));
    EXPECT_EQ(s_->PopupName(), c.popup);
  }
}

TEST_F(DispatchTest, NothingFinishedToTakeSendsNothing) {
  State state = Board6();
  // Leaves just the mission that still has an hour to run, so neither taking one reward nor taking
  // all has anything to work on.
  state.progress = {Progress(102, {101}, 3600)};
  Open(state);
  // Called straight on the page's main part with the running mission, the way a row would report
  // its take button; the button for all rewards is tapped after it.
  page_->m_dispatchMain->OnDispatchMissionRewardTake(102);
  EXPECT_EQ(s_->Toast(), "Nothing to take");
  s_->Tap(At("Main/Btn_RewardAll"));
  EXPECT_EQ(s_->Toast(), "Nothing to take");
  // Gives a request time to go out, so the empty list checked next means it was held back and not
  // merely late.
  s_->Frames(3);
  EXPECT_TRUE(s_->Received("C2G_DispatchMissionRewardTake").empty());
}

TEST_F(DispatchTest, ARunningMissionCountsDownAndTurnsIntoItsReward) {
  State state = Board6();
  state.progress = {Progress(102, {101}, 2.5)};
  Open(state);
  UIDispatchMissionInfo* row = RowOf(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->StateType(), S::Progress);
  // A little under 2.5 seconds are left and the clock shows 3: part seconds are rounded up, so
  // 00:00:00 appears when the mission has really ended and not up to a second before.
  EXPECT_EQ(row->m_lblTime->text(), "00:00:03");
  // The end of the countdown must also sort the list again: slot 2 starts behind the startable
  // slots and moves to the front once its state is Complete. No request or tap is involved, just
  // running frames.
  ASSERT_TRUE(s_->Until([&] { return Board().ScrollDataList().front().m_slotData.slot == 2; },
                        "the finished mission first", 400));
  EXPECT_EQ(Board().ScrollDataList().front().m_stateType, S::Complete);
  // Looked up again, because after the sorting the earlier widget may show another slot.
  row = RowOf(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_lblTime->text(), "00:00:00");
  EXPECT_EQ(row->StateType(), S::Complete);
}

TEST_F(DispatchTest, TheBoardFetchesTheNewDayOnce) {
  // The state on the page was fetched on the day before.
  State state = Board6();
  state.fetchedYesterday = true;
  Open(state);
  ASSERT_TRUE(s_->Until([&] { return !s_->Received("C2G_DispatchInfoGet").empty(); },
                        "the new day's fetch", 200));
  ASSERT_TRUE(Settle());
  // The sandbox's answer carries the current server time, so the day check should be satisfied
  // after one fetch. These extra frames would reveal a check that keeps asking.
  s_->Frames(240);
  EXPECT_EQ(s_->Received("C2G_DispatchInfoGet").size(), 1u);
  EXPECT_TRUE(page_->m_dispatchMain->TimeCheck());
}

TEST_F(DispatchTest, TheMissionChangeAsksThenSends) {
  Open(Board6());
  // 0 declines the question and 1 accepts it. The received list is not cleared between the rounds,
  // so its size equals the answer: 0 after the first round, then 0 + 1 = 1.
  for (int answer : {0, 1}) {
    s_->Tap(At("Main/Btn_MissionChange"));
    ASSERT_TRUE(s_->Until([&] { return s_->PopupName() == "POPUP_Message"; }, "the question"));
    s_->Frames(10);
    s_->shell.Answer(2, answer);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s_->Received("C2G_DispatchMissionChange").size(), static_cast<size_t>(answer));
  }
}

TEST_F(DispatchTest, TheBackKeyClosesTheMissionPopupsButNotTheUnlockOne) {
  Open(Board6());
  page_->OpenPopupUnlock(4);
  // The page reports the back key as not handled and leaves the unlock popup open. It has to be
  // closed through its own handler before the second half, or it would still be up when the cancel
  // popup is tested.
  EXPECT_FALSE(page_->HandleBackKeyClicked());
  EXPECT_TRUE(page_->m_popupUnLock->Shown());
  page_->m_popupUnLock->OnClickPopupClose();
  page_->OpenPopupMissionCancel(102);
  EXPECT_TRUE(page_->HandleBackKeyClicked());
  EXPECT_FALSE(page_->m_popupMissionCancel->IsShow());
}

TEST_F(DispatchTest, QuickSettingAllNeedsItsGrade) {
  State state = Board6();
  // One above the account's grade 3. The button stays tappable so that it can explain itself with
  // a toast, but it shows its State_0 sprite and opens no popup.
  state.quickAllGrade = 4;
  Open(state);
  EXPECT_EQ(Board().m_btnQuickSettingAll->GetComponent<UISprite>()->spriteName(), "State_0");
  s_->Tap(At("Main/Board/Btn_QuickSettingAll"));
  EXPECT_EQ(s_->Toast(), "Grade too low");
  EXPECT_FALSE(page_->m_popupQuickSetting->IsShow());
}

// ---- the widgets --------------------------------------------------------------------------------

TEST_F(DispatchTest, TheConditionStripDrawsWhatFitsAndTicksWhatTheCardsMeet) {
  Open(Board6());
  // The strip belongs to the mission popup, but it is set up directly here, so its drawing and
  // ticking are tested without opening a mission.
  UIDispatchMissionCondition& strip = *page_->m_popupMission->mMissionInfo->m_missionCondition;
  // Two shared conditions and more card places than the layout holds (four a side).
  strip.Setup(std::vector<CS_DispatchMissionConditionData>{
      Cond(CT::CardGradePlus, 3, true), Cond(CT::CardLevel, 35, true), Cond(CT::CardRace, 1),
      Cond(CT::None, 0), Cond(CT::CardEnchant, 7), Cond(CT::CardType, 2), Cond(CT::CardGrade, 2)});
  // Turns an item into one word: "-" when it is hidden, "level" when the item is shown without its
  // condition sprite because a level is drawn with digits, and the sprite's name otherwise.
  const auto sprite = [](const engine::Ref<UIDispatchMissionConditionItem>& item) {
    return item->m_objRoot->activeSelf() ? (item->m_sprCondition->gameObject().activeSelf()
                                                ? item->m_sprCondition->spriteName()
                                                : std::string("level"))
                                         : std::string("-");
  };
  std::vector<std::string> left, right;
  for (const auto& item : strip.m_itemList_L) left.push_back(sprite(item));
  for (const auto& item : strip.m_itemList_R) right.push_back(sprite(item));
  EXPECT_EQ(left, (std::vector<std::string>{"icon_class_3", "level", "-", "-"}));
  // Of the five card places given, the first four are drawn in order and the fifth, grade 2, is
  // dropped without disturbing the others.
  EXPECT_EQ(right, (std::vector<std::string>{"btn_racetype_Human", "icon_nothing",
                                             "icon_enchant_07", "btn_cardtype_Dealer"}));
  // Level 35 is split into its tens digit 3 and its ones digit 5, each with its own sprite.
  EXPECT_EQ(strip.m_itemList_L[1]->m_sprLevel_ten->GetComponent<UISprite>()->spriteName(), "Ten_3");
  EXPECT_EQ(strip.m_itemList_L[1]->m_sprLevel_one->GetComponent<UISprite>()->spriteName(), "One_5");
  // 101: grade 3, level 30, Human; 102: grade 3, level 25, Dealer.
  struct Case {
    std::vector<int32_t> cards;
    std::vector<bool> left, right;
  };
  // Card places are judged by position: 101 ticks the Human place when it comes first, and with
  // the two cards swapped that place loses its tick. The shared grade is met by the cards here in
  // either order, while level 35 is above both 30 and 25. The place for any card stays unticked
  // even with a card in it, and an empty selection meets nothing, shared conditions included.
  const Case cases[] = {
      {{101, 102}, {true, false}, {true, false, false, false}},
      {{102, 101}, {true, false}, {false, false, false, false}},
      {{101}, {true, false}, {true, false, false, false}},
      {{}, {false, false}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    strip.SetCardList(c.cards);
    std::vector<bool> l, r;
    // Just the two shared conditions in use are read on the left; the other two items of that side
    // are hidden.
    for (size_t i = 0; i < 2; ++i) l.push_back(strip.m_itemList_L[i]->IsChecked());
    for (const auto& item : strip.m_itemList_R) r.push_back(item->IsChecked());
    EXPECT_EQ(l, c.left) << ::testing::PrintToString(c.cards);
    EXPECT_EQ(r, c.right) << ::testing::PrintToString(c.cards);
  }
  // Without shared conditions the left side shows one neutral item.
  strip.Setup(std::vector<CS_DispatchMissionConditionData>{Cond(CT::CardRace, 1)});
  EXPECT_EQ(sprite(strip.m_itemList_L[0]), "icon_nothing");
  EXPECT_EQ(sprite(strip.m_itemList_L[1]), "-");
}

// ---- the mission popup --------------------------------------------------------------------------

TEST_F(DispatchTest, TheMissionPopupShowsTheBannerThePlaceBackgroundsAndTheConditionTooltip) {
  State state = Board6();
  state.progress.clear();
  state.missions[0] = Mission(
      101, 1,
      {Cond(CT::CardRace, 1), Cond(CT::None, 0), Cond(CT::CardGrade, 3), Cond(CT::CardType, 2)});
  state.missions[0].mission_type = eDISPATCH_MISSION_TYPE::Special;
  Open(state);
  // Replaces the short test table from Open() before the popup is opened, because the banner and
  // tooltip texts checked below come from the English table.
  LoadEnglishStringTable();
  page_->OpenPopupMissionStart(101);
  s_->Frames(3);
  UIPageDispatchPopupMissionInfo& info = *page_->m_popupMission->mMissionInfo;
  ASSERT_TRUE(info.m_missionType->m_Root->activeSelf());
  EXPECT_EQ(info.m_missionType->m_sprBG_L->spriteName(), "img_banner_special");
  EXPECT_EQ(info.m_missionType->m_sprBG_R->spriteName(), "img_banner_special");
  EXPECT_EQ(info.m_missionType->m_lblText->text(), "Special");
  UIDispatchMissionDeck& deck = *page_->m_popupMission->mDeck;
  std::vector<std::string> backgrounds;
  for (size_t i = 0; i < 4; ++i) backgrounds.push_back(deck.m_CardConditionBg[i]->spriteName());
  // A race or a type gives the grey version of its icon and a place for any card gives the
  // add-card image. A grade place has no image of its own, so its sprite name is empty.
  EXPECT_EQ(backgrounds, (std::vector<std::string>{"btn_racetype_Human_gray", "img_addCard", "",
                                                   "btn_cardtype_Dealer_gray"}));
  struct Case {
    bool shared;
    size_t item;
    const char* text;  // empty: no tooltip
  };
  // Without shared conditions the left side's one neutral item has nothing to tell.
  const Case cases[] = {{false, 0, "A Human card"},
                        {false, 1, "Any card"},
                        {false, 2, "A \u2605\u2605\u2605 card"},
                        {false, 3, "A Dealer card"},
                        {true, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UIDispatchMissionCondition& strip = *info.m_missionCondition;
    UIDispatchMissionConditionItem& item =
        *(c.shared ? strip.m_itemList_L : strip.m_itemList_R)[c.item];
    engine::GameObject* button = nullptr;
    // Every item names its button alike, so the search stays among the direct children of this one
    // item; a path by name could land on a neighbour.
    for (int i = 0; i < item.m_objRoot->transform().childCount() && button == nullptr; ++i) {
      engine::GameObject& child = item.m_objRoot->transform().GetChild(i)->gameObject();
      if (child.name() == "Tooltip") button = &child;
    }
    ASSERT_NE(button, nullptr);
    TapObject(*button);
    TooltipManager* tooltips = TooltipManager::Current();
    // A missing manager or layer counts as no tooltip, which is a valid outcome for the neutral
    // item and must not crash the check.
    const bool shown = tooltips != nullptr && tooltips->FirstLayer() != nullptr &&
                       tooltips->FirstLayer()->IsShowing();
    EXPECT_EQ(shown, std::string(c.text) != "");
    if (!shown) continue;
    auto* frame = tooltips->FirstLayer()->FindTooltip<Tooltip_DynamicText>();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->TextList().empty());
    EXPECT_EQ(frame->TextList()[0]->text(), c.text);
    EXPECT_EQ(frame->TextList()[0]->fontSize(), 28);
    // Closed before the next round, otherwise the tooltip still on screen would count as shown for
    // the neutral item, which comes last and expects none.
    tooltips->Close();
    s_->Frames(2);
  }
}

TEST_F(DispatchTest, ThePickerListsTheCardsTheCardPlacesWant) {
  struct Case {
    const char* name;
    std::vector<CS_DispatchMissionConditionData> places;
    std::vector<int32_t> cards;
    bool allFilters;
  };
  // The list is the union of what the places want, without repeats: 104 is Human and Dealer and
  // appears once. One place for any card brings in all six cards and enables every filter, even
  // next to a place for a single race. A grade place adds nothing to the picker, although cards of
  // grade 3 exist.
  const Case cases[] = {
      // Human 101, 104; Dealer 102, 104; the first Human place is served by the second.
      {"race 1, race 1, type 2",
       {Cond(CT::CardRace, 1), Cond(CT::CardRace, 1), Cond(CT::CardType, 2)},
       {101, 102, 104},
       false},
      // One value under two types: both count.
      {"race 1, type 1", {Cond(CT::CardRace, 1), Cond(CT::CardType, 1)}, {101, 104, 106}, false},
      {"any card",
       {Cond(CT::None, 0), Cond(CT::CardRace, 4)},
       {101, 102, 103, 104, 105, 106},
       true},
      {"a grade place", {Cond(CT::CardGrade, 3)}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State state = Board6();
    // Board6() has cards 101 and 102 out on missions; without progress no card is busy when the
    // picker fills its list.
    state.progress.clear();
    state.missions[0] = Mission(101, 1, c.places);
    Open(state);
    page_->OpenPopupMissionStart(101);
    UIPageDispatchPopupCardInfo& cards = *page_->m_popupMission->mCardInfo;
    std::vector<int32_t> shown;
    for (const CardPairDataInfo& card : cards.ShownCards()) shown.push_back(card.m_Card->card_idn);
    EXPECT_EQ(shown, c.cards);
    std::vector<bool> enabled;
    for (const auto& filter : cards.m_cardFilterList)
      enabled.push_back(filter->m_button->isEnabled());
    // Checks whether all filters are enabled at once. For the narrower cases it is enough that at
    // least one filter is disabled.
    EXPECT_EQ(std::all_of(enabled.begin(), enabled.end(), [](bool e) { return e; }), c.allFilters);
  }
}

TEST_F(DispatchTest, PlacingFillsTheFirstFittingPlaceThenReplaces) {
  State state = Board6();
  state.missions[0] = Mission(101, 1, {Cond(CT::None, 0), Cond(CT::None, 0)});
  Open(state);
  // A card just won: the picker must leave its new mark for the card screens.
  CS_CardData won;
  won.card_idn = 201;
  won.level = 1;
  PlayerCardData::Instance().UpdateCard(won);
  ASSERT_TRUE(PlayerCardData::Instance().HasNewCard());
  page_->OpenPopupMissionStart(101);
  EXPECT_TRUE(PlayerCardData::Instance().HasNewCard());
  UIPageDispatchPopupMission& popup = *page_->m_popupMission;
  // The selection has one entry per card place from the start, and 0 stands for an empty place.
  EXPECT_EQ(popup.Selection(), (std::vector<int32_t>{0, 0}));
  popup.SetCardSelect(101, true);
  popup.SetCardSelect(102, true);
  EXPECT_EQ(popup.Selection(), (std::vector<int32_t>{101, 102}));
  popup.SetCardSelect(103, true);
  // Both places are taken and both accept any card, so the new card replaces the one in the first
  // fitting place: 101 leaves and 102 keeps its place.
  EXPECT_EQ(popup.Selection(), (std::vector<int32_t>{103, 102}));
  // A tap on a placed card takes it out; the picker puts it back in the first fitting place.
  UI_CardSmall* placed = popup.mDeck->CardSmallList()[0].get();
  ASSERT_NE(placed, nullptr);
  popup.OnClickSmallCard(*placed);
  // Taking a card out leaves a 0 in its place and does not move the others up, since the position
  // ties a card to its condition.
  EXPECT_EQ(popup.Selection(), (std::vector<int32_t>{0, 102}));
  popup.SetCardSelect(103, true);
  EXPECT_EQ(popup.Selection(), (std::vector<int32_t>{103, 102}));
  // Filters stop at the last race.
  popup.mCardInfo->SetFilter(9);
  EXPECT_EQ(popup.mCardInfo->SelectTypeIndex(), 7);
}

TEST_F(DispatchTest, StartingNeedsEveryPlaceMet) {
  State state = Board6();
  state.missions[0] = Mission(101, 1, {Cond(CT::CardRace, 1), Cond(CT::CardType, 2)});
  Open(state);
  page_->OpenPopupMissionStart(101);
  UIPageDispatchPopupMission& popup = *page_->m_popupMission;
  // 101 is Human and serves the first place; the Dealer place is still empty, so the start is
  // refused on the page and nothing is sent.
  popup.SetCardSelect(101, true);
  s_->Tap(At("PopupMission/Frame/Btn_Start"));
  EXPECT_EQ(s_->Toast(), "Cannot start");
  EXPECT_TRUE(s_->Received("C2G_DispatchMissionStart").empty());
  popup.SetCardSelect(102, true);
  s_->Tap(At("PopupMission/Frame/Btn_Start"));
  ASSERT_TRUE(Settle());
  const std::vector<Json> sent = s_->Received("C2G_DispatchMissionStart");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["fields"]["mission_progress_data_list"][0]["mission_idn"], 101);
  // The cards are sent in the order of the places, the Human one first and the Dealer second.
  EXPECT_EQ(sent[0]["fields"]["mission_progress_data_list"][0]["card_idn_list"],
            Json::array({101, 102}));
  EXPECT_FALSE(popup.IsShow());
}

TEST_F(DispatchTest, TheMissionsQuickSettingFillsOrEmptiesThePlaces) {
  struct Case {
    const char* name;
    int quickGrade;
    std::vector<CS_DispatchMissionConditionData> places;
    const char* toast;
    std::vector<int32_t> selection;
  };
  // Needing grade 5 against the account's 3 is refused with one toast, and having no card of race
  // 7 gives another and an empty place. In the last case 101 already stands in the Human place and
  // the quick setting replaces it with 104, then gives the second place 106.
  const Case cases[] = {
      {"grade too low", 5, {Cond(CT::CardRace, 1)}, "Grade too low", {0}},
      {"no card fits", 2, {Cond(CT::CardRace, 7)}, "No cards fit", {0}},
      // The weakest fitting card.
      {"a full set", 2, {Cond(CT::CardRace, 1), Cond(CT::CardType, 1)}, "", {104, 106}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State state = Board6();
    state.quickGrade = c.quickGrade;
    state.missions[0] = Mission(101, 1, c.places);
    Open(state);
    page_->OpenPopupMissionStart(101);
    // Places a card by hand first, so the quick setting starts from a selection that is already in
    // use wherever 101 fits.
    page_->m_popupMission->SetCardSelect(101, true);
    page_->m_popupMission->mCardInfo->OnClickQuickSetting();
    EXPECT_EQ(s_->Toast(), c.toast);
    if (std::string(c.name) == "grade too low") continue;
    EXPECT_EQ(page_->m_popupMission->Selection(), c.selection);
  }
}

// ---- quick setting of all -----------------------------------------------------------------------

TEST_F(DispatchTest, QuickSettingServesTheSlotsInOrderAndStartsWhatIsTicked) {
  State state;
  state.slots = {Slot(1, true), Slot(2, true), Slot(3, true), Slot(4, false)};
  // Worked through in slot order: 201 takes 106, the one card of race 4, so 202 finds none left.
  // 203 wants a Dealer; 102 is out, and 104 fails the shared grade, so it gets no set at all. 204
  // sits in a closed slot and is not considered.
  state.missions = {Mission(201, 1, {Cond(CT::CardRace, 4)}),
                    Mission(202, 2, {Cond(CT::CardRace, 4)}),
                    // Its place fits 104, its shared condition (grade 3) does not.
                    Mission(203, 3, {Cond(CT::CardGrade, 3, true), Cond(CT::CardType, 2)}),
                    Mission(204, 4, {Cond(CT::CardRace, 1)})};
  // Card 102 (the other Dealer) is out on a mission of slot 3's earlier run.
  state.progress = {Progress(999, {102}, 3600)};
  Open(state);
  CS_CardData won;
  won.card_idn = 201;
  won.level = 1;
  PlayerCardData::Instance().UpdateCard(won);
  page_->OnClickPopupQuickSetting();
  EXPECT_TRUE(PlayerCardData::Instance().HasNewCard()) << "the pool leaves the new-card marks";
  UIPageDispatchPopupQuickSetting& popup = *page_->m_popupQuickSetting;
  ASSERT_TRUE(popup.IsShow());
  struct Row {
    int mission;
    std::vector<int32_t> cards;
    bool enabled;
  };
  std::vector<Row> rows;
  for (const DispatchQuickSettingData& record : popup.Records()) {
    rows.push_back({record.missionData.mission_idn,
                    record.progressData.card_idn_list.value_or(std::vector<int32_t>{}),
                    record.isEnable});
    // A row starts ticked exactly when a full set was found for it, so the popup opens ready to
    // start all it can.
    EXPECT_EQ(record.isCheck, record.isEnable);
  }
  ASSERT_EQ(rows.size(), 3u) << "the closed slot's mission is left out";
  EXPECT_EQ(rows[0].mission, 201);
  EXPECT_EQ(rows[0].cards, std::vector<int32_t>{106});
  EXPECT_TRUE(rows[0].enabled);
  EXPECT_FALSE(rows[1].enabled);
  EXPECT_FALSE(rows[2].enabled);
  // A mission that cannot be filled keeps no cards, not even those that fitted some of its
  // conditions.
  EXPECT_TRUE(rows[1].cards.empty() && rows[2].cards.empty());

  // A mission without a full set cannot be ticked; with nothing ticked nothing starts.
  popup.SetCheck(202, true);
  popup.SetCheck(201, false);
  for (const DispatchQuickSettingData& record : popup.Records())
    EXPECT_FALSE(record.isCheck) << record.missionData.mission_idn;
  popup.OnClickMissionStart();
  EXPECT_EQ(s_->Toast(), "Cannot start");
  s_->Frames(3);
  EXPECT_TRUE(s_->Received("C2G_DispatchMissionStart").empty());
  popup.SetCheck(201, true);
  popup.OnClickMissionStart();
  ASSERT_TRUE(Settle());
  const std::vector<Json> sent = s_->Received("C2G_DispatchMissionStart");
  ASSERT_EQ(sent.size(), 1u);
  const Json& list = sent[0]["fields"]["mission_progress_data_list"];
  // Just the ticked mission goes out. The rows without a set stay in the popup but do not reach
  // the request, not even with an empty card list.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["mission_idn"], 201);
  EXPECT_EQ(list[0]["card_idn_list"], Json::array({106}));
  EXPECT_FALSE(popup.IsShow());
}

TEST_F(DispatchTest, QuickSettingRowsShowTheirStateAndTheirTicksFollowTheCheckButton) {
  State state;
  state.slots = {Slot(1, true), Slot(2, true)};
  state.missions = {Mission(201, 1, {Cond(CT::CardRace, 4)}),
                    Mission(202, 2, {Cond(CT::CardRace, 4)})};
  Open(state);
  UIPageDispatchPopupQuickSetting& popup = *page_->m_popupQuickSetting;
  page_->OnClickPopupQuickSetting();
  s_->Frames(3);
  ASSERT_TRUE(popup.IsShow());
  EXPECT_FALSE(popup.m_errorText->gameObject().activeSelf());
  // Finds the visible row of a mission by its id. Rows that are not active in the scene are passed
  // over, so a hidden row with the same id cannot be mistaken for the one on screen.
  const auto rowOf = [&](int mission) -> UIPageDispatchPopupQuickSettingMissionInfo* {
    std::vector<UIPageDispatchPopupQuickSettingMissionInfo*> rows;
    popup.gameObject().GetComponentsInChildren(rows);
    for (auto* row : rows) {
      if (row->gameObject().activeInHierarchy() && row->MissionIdn() == mission) return row;
    }
    return nullptr;
  };
  struct Row {
    int mission;
    float check, disable;
  };
  // Both missions want race 4 and there is one such card, so 201 is ready and ticked while 202 is
  // greyed out. Tick and grey cover are switched through their alpha, so that is what gets
  // compared, not whether the objects are active.
  for (const Row& r : {Row{201, 1.0f, 0.0f}, Row{202, 0.0f, 1.0f}}) {
    SCOPED_TRACE(r.mission);
    UIPageDispatchPopupQuickSettingMissionInfo* row = rowOf(r.mission);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_lblTime->text(), "01:02:05");
    EXPECT_EQ(row->m_sprCheck->alpha(), r.check);
    EXPECT_EQ(row->m_sprDisable->alpha(), r.disable);
  }
  // The check button unticks the enabled row; with nothing ticked nothing starts.
  engine::GameObject* check = nullptr;
  {
    UIPageDispatchPopupQuickSettingMissionInfo* row = rowOf(201);
    ASSERT_NE(row, nullptr);
    // The tap goes to the tick sprite's parent, which stays the target whether the tick is drawn
    // or transparent; that lets the same object untick and tick the row.
    check = &row->m_sprCheck->transform().parent()->gameObject();
  }
  TapObject(*check);
  EXPECT_EQ(rowOf(201)->m_sprCheck->alpha(), 0.0f);
  // The path is built from the popup object itself, so it holds wherever the popup hangs under the
  // page.
  s_->Tap(UIPath::PathOf(&popup.gameObject()) + "/Frame/Btn_Start");
  s_->Frames(3);
  EXPECT_EQ(s_->Toast(), "Cannot start");
  EXPECT_TRUE(s_->Received("C2G_DispatchMissionStart").empty());
  TapObject(*check);
  EXPECT_EQ(rowOf(201)->m_sprCheck->alpha(), 1.0f);
  s_->Tap(UIPath::PathOf(&popup.gameObject()) + "/Frame/Btn_Close");
  s_->Frames(3);
  EXPECT_FALSE(popup.IsShow());

  // Every mission out: the list is empty and says so.
  State busy = state;
  // Both missions of the board are out, so there is nothing to offer: no records, and the text
  // that was hidden above is shown.
  busy.progress = {Progress(201, {106}, 3600), Progress(202, {104}, 3600)};
  Open(busy);
  // Taken from the new page; `popup` above belonged to the page that Open() has just torn down.
  UIPageDispatchPopupQuickSetting& empty = *page_->m_popupQuickSetting;
  page_->OnClickPopupQuickSetting();
  s_->Frames(3);
  ASSERT_TRUE(empty.IsShow());
  EXPECT_TRUE(empty.Records().empty());
  EXPECT_TRUE(empty.m_errorText->gameObject().activeSelf());
}

// ---- grade, unlock, cancel ----------------------------------------------------------------------

TEST_F(DispatchTest, TheGradePopupListsWhatEachGradeOpens) {
  struct Case {
    const char* name;
    bool top;
    int quick, quickAll;
    std::vector<std::string> current;
    bool next;
    const char* text;
  };
  // The account is at grade 3. A quick setting is listed for the grade that opens it, so
  // thresholds of 3 and 3 give both lines, while 2 (opened earlier) and 5 (not reached) give none.
  // The two "Grade " lines come from the mission grades 1 and 2 opened by the current grade. At
  // the top grade the next grade's part is hidden.
  const Case cases[] = {
      {"both thresholds",
       false,
       3,
       3,
       {"Quick setting of all", "Quick setting", "Grade ", "Grade "},
       true,
       "150 / 200"},
      {"top grade", true, 2, 5, {"Grade ", "Grade "}, false, "MAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State state = Board6();
    state.top = c.top;
    state.quickGrade = c.quick;
    state.quickAllGrade = c.quickAll;
    Open(state);
    s_->Tap(At("Main/Btn_Grade"));
    UIPageDispatchPopupGrade& popup = *page_->m_popupGrade;
    ASSERT_TRUE(popup.IsShow());
    std::vector<std::string> rows = popup.m_popupGradeInfoCurrent->Rows();
    // Cuts the lines that begin with "Grade " down to those six characters, so the grade inside
    // them is not compared; the other lines stay whole.
    for (std::string& row : rows) row = row.substr(0, row.find("Grade ") == 0 ? 6 : row.size());
    EXPECT_EQ(rows, c.current);
    EXPECT_EQ(popup.m_popupGradeInfoNext->m_root->gameObject().activeSelf(), c.next);
    EXPECT_EQ(popup.m_lblGradeExp->text(), c.text);
    EXPECT_NEAR(popup.m_progressGradeExp->value(), c.top ? 1.0f : 0.5f, 0.001f);
    EXPECT_TRUE(page_->HandleBackKeyClicked());
    EXPECT_FALSE(popup.IsShow());
  }
}

TEST_F(DispatchTest, TheUnlockPopupShowsTheCostAndSendsTheSlot) {
  Open(Board6());
  ASSERT_NE(RowOf(4), nullptr);
  TapObject(*RowOf(4)->m_objLockBtn);
  UIPageDispatchPopupUnlock& popup = *page_->m_popupUnLock;
  ASSERT_TRUE(popup.Shown());
  // The price of slot 4 as Slot() sets it, 50 * 4.
  EXPECT_EQ(popup.m_lblRewardCount->text(), "200");
  EXPECT_EQ(popup.m_iconReward->GetComponent<UISprite>()->spriteName(), "icon_rewardtype_Gem");
  // Searching backwards from position 0 can match just at the very start, so this tests the
  // beginning of the text and leaves the reward's name open.
  EXPECT_EQ(popup.m_lblRewardType->text().rfind("Use ", 0), 0u) << popup.m_lblRewardType->text();
  s_->Tap(At("PopupUnlock/Frame/Btn_Yes"));
  // Checked before the answer is awaited: the popup does not wait for the result, which the
  // scenario gives as "Invalid".
  EXPECT_FALSE(popup.Shown()) << "the popup closes as the request goes";
  ASSERT_TRUE(Settle());
  const std::vector<Json> sent = s_->Received("C2G_DispatchMissionSlotOpen");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["fields"]["slot"], 4);
}

TEST_F(DispatchTest, CancellingAfterTheEndSendsNothing) {
  struct Case {
    double end;
    bool sent;
  };
  // The first mission has an hour left and can be cancelled. The second ends after 1.5 seconds,
  // while the popup is already open, so the popup itself has to notice that cancelling is no
  // longer possible.
  for (const Case& c : {Case{3600, true}, Case{1.5, false}}) {
    SCOPED_TRACE(c.end);
    State state = Board6();
    state.progress = {Progress(102, {101, 103}, c.end)};
    Open(state);
    page_->OpenPopupMissionCancel(102);
    UIPageDispatchPopupMissionCancel& popup = *page_->m_popupMissionCancel;
    ASSERT_TRUE(popup.IsShow());
    EXPECT_EQ(popup.mDeck->DeckCount(), 2);
    if (!c.sent) {
      // Waits for the popup to drop its end time, the point from which a confirmation must no
      // longer send a request.
      ASSERT_TRUE(s_->Until([&] { return !popup.HasResetTime(); }, "the end time", 300));
      EXPECT_EQ(popup.m_lblTime->text(), "00:00:00");
      // More frames after the end show that the clock stays at zero instead of counting on.
      s_->Frames(90);
      EXPECT_EQ(popup.m_lblTime->text(), "00:00:00");
    }
    // The same tap in both cases: before the end it sends the cancel request without a toast,
    // after the end it shows a toast and sends nothing. The popup closes either way.
    s_->Tap(At("PopupCancel/Frame/Btn_Yes"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s_->Received("C2G_DispatchMissionCancel").size(), c.sent ? 1u : 0u);
    EXPECT_EQ(s_->Toast(), c.sent ? "" : "Already finished");
    EXPECT_FALSE(popup.IsShow());
  }
}

// ---- tutorial -----------------------------------------------------------------------------------

TEST_F(DispatchTest, TheTutorialLeadsFromTheLockToTheMissionPopup) {
  Open(Board6());
  auto* script = harness_->Find<Dialogue_Dispatch>(kPage);
  ASSERT_NE(script, nullptr);
  // Records what the script asks for instead of playing it. It lives on this test's stack, so the
  // script must be detached from it before the test ends.
  dialogue_testing::RecordingContext context;
  context.page = PAGE_Dispatch::kPageName;
  script->set_Context(&context);
  // Sent before the tutorial is marked as due, so the script has to ignore it. The same event is
  // sent again after CheckForcedDialogue() has accepted the tutorial, and then it starts the talk.
  script->CustomEvent("Begin", nullptr);
  EXPECT_TRUE(context.calls.empty()) << "nothing runs before the tutorial is due";
  context.due.insert(eFORCED_DIALOGUE_TYPE::Dispatch);
  ASSERT_TRUE(script->CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Dispatch));
  script->CustomEvent("Begin", nullptr);
  // Each event moves the guide one step: the end of the talk points at the unlock button, the open
  // unlock popup at its yes button, the closed popup at the take button, and the open mission
  // popup starts guide step 2.
  script->OnDialogueTalkFinished(Dialogue_Dispatch::kScene);
  script->CustomEvent("OpenPopupUnlock", nullptr);
  script->CustomEvent("ClosePopupUnlock", nullptr);
  script->CustomEvent("OpenPopupMission", nullptr);
  // Finishing step 2 brings step 3, finishing 3 brings 4, and finishing 4 completes the tutorial.
  // That is why three rounds add two guide calls and the final "complete".
  for (int step = 2; step <= 4; ++step) script->OnGuideFinished(Dialogue_Dispatch::kScene, step);
  EXPECT_EQ(context.calls,
            (dialogue_testing::Calls{"talk 20021", "guide 20021/1 " + std::string("Btn_Unlock"),
                                     "guide 20021/1 Btn_Yes", "guide 20021/1 Btn_Take",
                                     "guide-at 20021/2", "guide-at 20021/3", "guide-at 20021/4",
                                     "complete Dispatch"}));
  EXPECT_FALSE(script->IsRunGuide());
  script->set_Context(nullptr);
}

TEST_F(DispatchTest, WithoutAnOpenableSlotTheTutorialTalksAndWaits) {
  State state = Board6();
  // With every slot open no row has a lock button, so the guide that follows the talk has nothing
  // to point at.
  for (CS_DispatchSlotData& slot : state.slots) slot.is_open = true;
  Open(state);
  auto* script = harness_->Find<Dialogue_Dispatch>(kPage);
  ASSERT_NE(script, nullptr);
  dialogue_testing::RecordingContext context;
  context.page = PAGE_Dispatch::kPageName;
  context.due.insert(eFORCED_DIALOGUE_TYPE::Dispatch);
  script->set_Context(&context);
  ASSERT_TRUE(script->CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Dispatch));
  script->CustomEvent("Begin", nullptr);
  script->OnDialogueTalkFinished(Dialogue_Dispatch::kScene);
  // The talk is all that was recorded: no guide step and no "complete", so the tutorial is not
  // used up by a board that cannot show it.
  EXPECT_EQ(context.calls, dialogue_testing::Calls{"talk 20021"});
  EXPECT_TRUE(script->IsRunGuide()) << "the tutorial stays due";
  script->set_Context(nullptr);
}

}  // namespace
