/*
 * Drives the progress popup through a booted shell: events are put into the player model, the
 * popup is opened, and rows are tapped at their screen points. The fixture sets up the ports and
 * the live game before each test and takes them down in reverse. The checks read the popup's
 * current ids and the rows' labels, alphas and sprite indexes.
 */
#include "screens/event/POPUP_EventProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPath.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerEventData.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"
#include "ui/UIIcon.h"

namespace {

using S = ePlayerEventValueDataState;

// The title is never empty, which ValueRow relies on to tell a filled row from an unused one.
CS_PlayerEventValueData Value(int idx, int value, int max, S state) {
  CS_PlayerEventValueData v;
  v.idx = idx;
  v.title = "Step " + std::to_string(idx);
  v.value = value;
  v.max_value = max;
  v.state = state;
  return v;
}

CS_PlayerEventData Event(int idn, std::string image, std::vector<CS_PlayerEventValueData> values) {
  CS_PlayerEventData event;
  event.event_idn = idn;
  event.title = "Event " + std::to_string(idn);
  event.description = "About " + std::to_string(idn);
  event.image_url = std::move(image);
  event.event_type = ePlayerEventType::RewardValue;
  // With no values the list stays unset instead of being set to an empty one, so this is the
  // missing-list case.
  if (!values.empty()) event.value_list = std::move(values);
  return event;
}

class EventProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPOPUP_EventProgressTemplate();
    ASSERT_TRUE(shell_.InitGame());
    ASSERT_TRUE(shell_.Boot());
    PlayerPorts::Install();
    // The ports and models come before LiveGame is created, and TearDown drops LiveGame before it
    // resets them.
    PlayerPorts::InitModels();
    live_ = std::make_unique<shell_testing::LiveGame>();
  }
  void TearDown() override {
    live_.reset();
    PlayerPorts::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  void Open(std::vector<CS_PlayerEventData> events) {
    // The model is filled first because the popup copies its events during Init; a later change
    // would not show in the open popup.
    PlayerEventData::Instance().UpdatePlayerEventData(true, std::move(events));
    POPUP_EventProgress::OpenPopup(nullptr);
    ASSERT_TRUE(shell_.RunUntilPopup());
    h_.Frames(3);
  }
  // Dereferences the search result directly, so it may be used only while the popup exists.
  POPUP_EventProgress& Popup() { return *h_.Find<POPUP_EventProgress>("**/POPUP_EventProgress"); }
  template <class Row, class Pred>
  Row* Find(Pred pred) {
    std::vector<Row*> rows;
    Popup().gameObject().GetComponentsInChildren(rows, false);
    for (Row* row : rows) {
      if (pred(*row)) return row;
    }
    return nullptr;
  }
  UIPopupEventProgressContent* EventRow(int idn) {
    return Find<UIPopupEventProgressContent>([&](auto& r) { return r.EventIDN() == idn; });
  }
  // A row that was never set up has id 0 and may have a blank title, so the title is checked along
  // with the id.
  UIPopupEventProgressValueContent* ValueRow(int idx) {
    return Find<UIPopupEventProgressValueContent>(
        [&](auto& r) { return r.RewardIDX() == idx && r.m_Title->text() != ""; });
  }
  // Taps the screen position instead of calling OnClicked, so the collider, the button and the
  // bound method are covered too.
  void TapAt(engine::Component& row) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(UIPath::ScreenPointOf(row.gameObject(), point, &why)) << why;
    h_.TapAt(point);
  }

  // Declared before shell_, which is built with a reference to it; members are initialised in this
  // order.
  engine::testing::Harness h_;
  shell_testing::ShellScene shell_{h_};
  std::unique_ptr<shell_testing::LiveGame> live_;
};

TEST_F(EventProgressTest, OpeningSelectsTheFirstEventAndMarksItsSteps) {
  Open({Event(1, "",
              {Value(1, 10, 10, S::Success), Value(2, 3, 10, S::Current),
               Value(3, 0, 10, S::Failed), Value(4, 0, 10, S::None)}),
        Event(2, "star", {Value(1, 4, 0, S::Current)}), Event(3, "", {})});
  // Event 3 has no values and is dropped, so two of the three remain.
  ASSERT_EQ(Popup().EventList().size(), 2u);
  EXPECT_EQ(Popup().CurrentEventIDN(), 1);
  // Step 2 is chosen for its Current flag, although step 1 comes first and is complete.
  EXPECT_EQ(Popup().CurrentValueIDX(), 2);
  EXPECT_EQ(Popup().m_Description->text(), "About 1");
  // Without a picture the event shows the "value" event icon.
  EXPECT_EQ(Popup().m_SelectedEventIcon->gameObject().GetComponent<UISprite>()->spriteName(),
            "icon_event_value");
  ASSERT_NE(EventRow(1), nullptr);
  EXPECT_EQ(EventRow(1)->m_SelectedFrame->alpha(), 1.0f);
  EXPECT_EQ(EventRow(2)->m_SelectedFrame->alpha(), 0.0f);
  // Expected mark alpha, sprite index and glow for each step. An index of -1 means the mark is
  // hidden and its sprite is not checked.
  const struct {
    int idx;
    float result;
    int frame;
    bool glow;
  } cases[] = {{1, 1, 1, false}, {2, 0, -1, true}, {3, 1, 0, false}, {4, 0, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idx);
    UIPopupEventProgressValueContent* row = ValueRow(c.idx);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_Result->alpha(), c.result);
    if (c.frame >= 0) {
      EXPECT_EQ(row->m_Result->activeIndex(), c.frame);
    }
    EXPECT_EQ(row->m_Shinng->alpha() == 1.0f, c.glow);
  }
}

TEST_F(EventProgressTest, ProgressTextsCountReachOrPassTheMaximum) {
  // The values cover the three branches: no maximum (4 of 0), below it (3 of 10) and past it (12
  // of 10). The labels are expected to hold the bare text keys, so the numbers passed along are
  // not checked.
  const struct {
    int idn;
    CS_PlayerEventValueData value;
    const char* text;
  } cases[] = {{1, Value(1, 4, 0, S::Current), "POPUP_EventProgress_ProgressCounting"},
               {2, Value(1, 3, 10, S::Current), "POPUP_EventProgress_Progress"},
               {3, Value(1, 12, 10, S::Current), "POPUP_EventProgress_ProgressSuccess"}};
  std::vector<CS_PlayerEventData> events;
  for (const auto& c : cases) events.push_back(Event(c.idn, "", {c.value}));
  Open(events);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_NE(EventRow(c.idn), nullptr);
    EXPECT_EQ(EventRow(c.idn)->m_Progress->text(), c.text);
  }
}

TEST_F(EventProgressTest, TappingAnEventOrAStepMovesTheSelection) {
  Open({Event(1, "", {Value(1, 3, 10, S::Current)}),
        Event(2, "star", {Value(5, 10, 10, S::Success), Value(6, 2, 10, S::Current)})});
  // Event 2 has steps 5 and 6 and only 6 is Current, so the tap has to land on 6 and not on the
  // first step.
  TapAt(*EventRow(2));
  EXPECT_EQ(Popup().CurrentEventIDN(), 2);
  EXPECT_EQ(Popup().CurrentValueIDX(), 6);
  EXPECT_EQ(EventRow(1)->m_SelectedFrame->alpha(), 0.0f);
  EXPECT_EQ(EventRow(2)->m_SelectedFrame->alpha(), 1.0f);
  EXPECT_EQ(Popup().m_Description->text(), "About 2");

  // Step 5 stands at 10 of 10, so choosing it must also switch the event row from the plain
  // progress text to the success text.
  TapAt(*ValueRow(5));
  EXPECT_EQ(Popup().CurrentValueIDX(), 5);
  EXPECT_EQ(ValueRow(5)->m_Shinng->alpha(), 1.0f);
  EXPECT_EQ(ValueRow(6)->m_Shinng->alpha(), 0.0f);
  // The event's row shows the chosen step's progress.
  EXPECT_EQ(EventRow(2)->m_Progress->text(), "POPUP_EventProgress_ProgressSuccess");
}

}  // namespace
