/*
 * Drives the message box from outside: a test opens a box through the static openers of
 * POPUP_Message, lets the harness run frames until it has begun, then taps widgets by scene path
 * or sends Escape. The fixture's callback collects the answers, so a test can check which ids came
 * back and how many times. The usual order is open, WaitBegun, press, WaitClosed; it matters
 * because a box ignores presses until it has begun. Tests that fill the shared string table empty
 * it again at their end, as others read bare keys from labels.
 */
#include "ui/POPUP_Message.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "kvl/testing/StringTable.h"
#include "ui/DialoguePort.h"
#include "ui/ScreenScene_test.h"
#include "ui/UITemplates.h"

namespace {

// Scene path of the box while it is open; the tests append the path of a button or label inside
// it.
const std::string kBox = "UIRoot/PopupRoot/POPUP_Message";

class POPUP_MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUITemplates();
    s_.RouteBackKeyToPopups();
  }

  // Ids are appended, not overwritten, so a second answer or a missing one shows up when the whole
  // vector is compared. The parameters hold just the latest call. The callback captures the
  // fixture itself, so it is valid only while the test runs.
  delegatePopupCallback Answer() {
    return [this](int id, const ValueArray& parameters) {
      answers.push_back(id);
      lastParameters = parameters;
    };
  }
  bool Shown() { return s_.PopupShown(); }
  // Waits until the box has begun (the frame after it became current).
  void WaitBegun() {
    // ASSERT_TRUE needs a function that returns void, which is why this helper reports no result;
    // on a timeout it leaves this helper alone, not the calling test.
    ASSERT_TRUE(h_.RunUntil([&] { return Shown(); }, 60, "the box is current"));
    h_.Frames(1);
  }
  // Looks the box up afresh on each call and gives null when there is none; WaitClosed relies on
  // that.
  POPUP_Message* Box() { return h_.Find<POPUP_Message>(kBox); }
  // Needs both signs of closing: the manager has no current popup and the box's object has left
  // the scene. A timeout comes back as false, so the caller picks EXPECT to go on or ASSERT to
  // stop.
  bool WaitClosed() {
    return h_.RunUntil([&] { return s_.popups->CurrentPopup() == nullptr && Box() == nullptr; }, 60,
                       "the box closed");
  }

  // Declared ahead of the scene, so the harness is built first and destroyed after it.
  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
  std::vector<int> answers;
  ValueArray lastParameters;
};

TEST_F(POPUP_MessageTest, EachButtonAndTheBackKeyAnswerTheirIds) {
  struct Case {
    const char* what;
    // A fixed signature lets lambdas with auto parameters sit together in one table.
    std::function<void(delegatePopupCallback)> open;
    const char* action;  // a button to tap, or "back"
    int answer;
  };
  const Case cases[] = {
      {"OK only", [](auto cb) { POPUP_Message::OpenPopup("POPUP_Notice", std::move(cb)); },
       "Buttons1/Btn0", 0},
      {"No", [](auto cb) { POPUP_Message::OpenNoYesPopup("POPUP_Ask", std::move(cb)); },
       "Buttons2/Btn0", 0},
      {"Yes", [](auto cb) { POPUP_Message::OpenNoYesPopup("POPUP_Ask", std::move(cb)); },
       "Buttons2/Btn1", 1},
      {"Cancel", [](auto cb) { POPUP_Message::OpenCancelOkPopup("POPUP_Ask", std::move(cb)); },
       "Buttons2/Btn0", 0},
      {"OK", [](auto cb) { POPUP_Message::OpenCancelOkPopup("POPUP_Ask", std::move(cb)); },
       "Buttons2/Btn1", 1},
      {"three given",
       [](auto cb) {
         // The ids differ from the positions on purpose: the third button sits at index 2 but must
         // answer 9, which shows that the button's own id is reported and not its place.
         POPUP_Message::OpenPopup("POPUP_Ask", {{7, "A", true}, {8, "B", true}, {9, "C", true}},
                                  std::move(cb));
       },
       "Buttons3/Btn2", 9},
      {"back key allowed",
       [](auto cb) { POPUP_Message::OpenNoYesPopup(true, "POPUP_Ask", std::move(cb)); }, "back",
       -1},
      {"back key on a Cancel/OK record",
       [](auto cb) {
         // No leave for the back key is given here, yet the expected answer is -1: a record made
         // this way accepts the key by itself.
         POPUP_Message::OpenPopupProperty(POPUP_Message::CreatePropertyCancelOk(), std::move(cb));
       },
       "back", -1},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so the answers of the case before must go before the next box
    // opens.
    answers.clear();
    c.open(Answer());
    WaitBegun();
    // Wrapped in a std::string to compare the characters; two const char pointers would be
    // compared by address.
    if (std::string(c.action) == "back") {
      h_.Key(engine::KeyCode::Escape);
    } else {
      h_.Tap(kBox + "/Frame/" + c.action);
    }
    EXPECT_TRUE(WaitClosed()) << c.what;
    // Comparing the whole vector demands exactly one answer, so a box that answers on the press
    // and again on closing fails.
    EXPECT_EQ(answers, (std::vector<int>{c.answer})) << c.what;
  }
}

// A box and its dimming block lie above the page, however high the page's widgets stand in their
// own panel: a tap on the block or on the frame reaches nothing beneath; the box's own buttons
// answer.
TEST_F(POPUP_MessageTest, TheBoxAndItsBlockCoverEveryWidgetOfThePage) {
  s_.ui.Box("PageIcon", {-600, 400}, 100, 100, 80);  // beneath the block
  s_.ui.Box("UnderFrame", {0, 60}, 100, 100, 80);    // beneath the frame
  POPUP_Message::OpenPopup("POPUP_Notice", Answer());
  WaitBegun();
  EXPECT_FALSE(h_.TryTap("UIRoot/Panel/PageIcon"));
  EXPECT_FALSE(h_.TryTap("UIRoot/Panel/UnderFrame"));
  // The taps outside the buttons must not count as an answer either, so the box is still waiting
  // here.
  EXPECT_TRUE(answers.empty());
  h_.Tap(kBox + "/Frame/Buttons1/Btn0");
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(answers, (std::vector<int>{0}));
  // The counterpart to the refused taps above: the same icon can be tapped once the box has gone,
  // so it was the box that stopped them.
  EXPECT_TRUE(h_.TryTap("UIRoot/Panel/PageIcon")) << "the page is free again";
}

TEST_F(POPUP_MessageTest, WithoutLeaveTheBackKeyLeavesTheBoxOpen) {
  // The 42 is an extra parameter of the caller; it has to come back unchanged with the answer.
  POPUP_Message::OpenNoYesPopup("POPUP_Ask", Answer(), {42});
  WaitBegun();
  h_.Key(engine::KeyCode::Escape);
  // Gives a wrongly accepted key several frames to close the box before the test looks for it.
  h_.Frames(5);
  EXPECT_NE(Box(), nullptr);
  EXPECT_TRUE(answers.empty());
  h_.Tap(kBox + "/Frame/Buttons2/Btn1");
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(answers, (std::vector<int>{1}));
  // Stops the test on a wrong size, since the next line reads element 0 without a check.
  ASSERT_EQ(lastParameters.size(), 1u);
  EXPECT_EQ(*lastParameters[0].As<int>(), 42);
}

TEST_F(POPUP_MessageTest, AButtonThatDoesNotCloseAnswersOnEveryPressAndTheBoxStays) {
  // The last value of each button says whether a press closes the box: id 5 keeps it open, id 1
  // closes it.
  POPUP_Message::OpenPopup("POPUP_Ask", {{5, "POPUP_Refresh", false}, {1, "POPUP_OK", true}},
                           Answer());
  WaitBegun();
  h_.Tap(kBox + "/Frame/Buttons2/Btn0");
  h_.Tap(kBox + "/Frame/Buttons2/Btn0");
  EXPECT_EQ(answers, (std::vector<int>{5, 5}));
  // The two presses reached the callback, but the record still holds -1: a button that leaves the
  // box open does not set the id kept for closing.
  EXPECT_EQ(Box()->GetProperty()->CallbackBtnID(), -1);
  EXPECT_NE(s_.popups->CurrentPopup(), nullptr);
  h_.Tap(kBox + "/Frame/Buttons2/Btn1");
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(answers, (std::vector<int>{5, 5, 1}));
}

TEST_F(POPUP_MessageTest, ABoxWithAButtonCountNoRowOffersClosesAsItBegins) {
  // Four buttons, one more than the largest row used in these tests. The box reports the error,
  // closes itself and answers -1, so the caller is not left waiting.
  POPUP_Message::OpenPopup(
      "POPUP_Ask", {{0, "A", true}, {1, "B", true}, {2, "C", true}, {3, "D", true}}, Answer());
  // Waits for the answer and not for WaitBegun, because this box closes in the very step that
  // WaitBegun waits for.
  ASSERT_TRUE(h_.RunUntil([&] { return !answers.empty(); }, 60, "answered"));
  EXPECT_EQ(answers, (std::vector<int>{-1}));
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Error, "not exist button count : 4 "));
}

TEST_F(POPUP_MessageTest, ARecordOfAnotherTypeIsRefusedAndAnswersMinusOne) {
  // A plain base record: it carries the right popup name and a callback, so the box is opened, but
  // it lacks the type the box needs. The callback must still run, with -1.
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = "POPUP_Message";
  record->m_Callback = Answer();
  s_.popups->OpenPopup(std::move(record));
  ASSERT_TRUE(h_.RunUntil([&] { return !answers.empty(); }, 60, "answered"));
  EXPECT_EQ(answers, (std::vector<int>{-1}));
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Error, "opened with a record of another type"));
}

TEST_F(POPUP_MessageTest, PressesBeforeTheBoxBeginsAreIgnored) {
  POPUP_Message::OpenNoYesPopup("POPUP_Ask", Answer());
  // Stops at the point where the box is current and leaves out the extra frame of WaitBegun, which
  // is what puts the press ahead of the beginning.
  ASSERT_TRUE(h_.RunUntil([&] { return Shown(); }, 60, "current, not yet begun"));
  // Calls the handler directly, past the input system. Once the box has begun, the same button
  // would close it and answer 1.
  Box()->OnBtnClicked({1, "POPUP_YES", true});
  h_.Frames(1);
  EXPECT_NE(Box(), nullptr);
  EXPECT_TRUE(answers.empty());
}

TEST_F(POPUP_MessageTest, TheMessageShowsTheKeysTextAndTheTutorialHearsTheBoxBegin) {
  LoadStringTable({{"POPUP_Ask", "Really leave?"}, {"POPUP_YES", "Yes"}});
  // Records each event as one string, with a suffix when the sender is the box, so a single
  // comparison checks both name and sender. The port is handed over to Install, so the test reads
  // the results through a vector of its own.
  struct Dialogue : DialoguePort {
    explicit Dialogue(std::vector<std::string>& heard) : heard(heard) {}
    void CustomEvent(std::string_view name, engine::Component* sender) override {
      heard.push_back(std::string(name) +
                      (dynamic_cast<POPUP_Message*>(sender) != nullptr ? " from the box" : ""));
    }
    std::vector<std::string>& heard;
  };
  std::vector<std::string> heard;
  DialoguePort::Install(std::make_unique<Dialogue>(heard));
  POPUP_Message::OpenNoYesPopup("POPUP_Ask", Answer());
  WaitBegun();
  EXPECT_EQ(h_.Find<UILabel>(kBox + "/Frame/Scroll/Contents/0.Message")->text(), "Really leave?");
  EXPECT_EQ(h_.Find<UILabel>(kBox + "/Frame/Buttons2/Btn1/Content/Label")->text(), "Yes");
  EXPECT_EQ(heard, (std::vector<std::string>{"POPUP_Message_Begin from the box"}));
  // The table outlives a test. Left filled, it would give later tests translated captions where
  // they expect the key, as the countdown test does with POPUP_OK.
  KVL::ClientStringData::ClearInstance();
}

// The message, the check-box text and the buttons keep their keys: a language switch while the
// box is open shows them in the new language.
TEST_F(POPUP_MessageTest, AnOpenBoxShowsItsTextsAgainInTheNewLanguage) {
  LoadStringTable({{"POPUP_Ask", "Really leave?"},
                   {"POPUP_Remember", "Do not ask again"},
                   {"POPUP_YES", "Yes"}});
  POPUP_Message::OpenNoYesCheckBoxPopup(
      "POPUP_Ask", "POPUP_Remember", [](bool, PopupMessageProperty&) { return false; }, Answer());
  WaitBegun();
  // Finds the label anew at each use, so the checks after the switch read what the scene holds
  // then.
  const auto label = [this](const std::string& path) { return h_.Find<UILabel>(kBox + path); };
  EXPECT_EQ(label("/Frame/Scroll/Contents/0.Message")->text(), "Really leave?");
  EXPECT_EQ(label("/Frame/SubBox/CheckText")->text(), "Do not ask again");
  // Puts new texts under the same keys; the open box changes only when the broadcast below tells
  // it to read them again.
  AddToStringTable({{"POPUP_Ask", "Wirklich gehen?"},
                    {"POPUP_Remember", "Nicht mehr fragen"},
                    {"POPUP_YES", "Ja"}});
  UIRoot::Broadcast("OnLocalizeUpdate");
  EXPECT_EQ(label("/Frame/Scroll/Contents/0.Message")->text(), "Wirklich gehen?");
  EXPECT_EQ(label("/Frame/SubBox/CheckText")->text(), "Nicht mehr fragen");
  EXPECT_EQ(label("/Frame/Buttons2/Btn1/Content/Label")->text(), "Ja");
  KVL::ClientStringData::ClearInstance();
}

TEST_F(POPUP_MessageTest, RewardLinesAreCopiesOfTheSourceNamedInOrder) {
  std::vector<CS_RewardData> rewards{CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 100),
                                     CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 5),
                                     CS_RewardData::Make(eREWARD_TYPE::SP, 0, 30)};
  PopupMessageMembership membership;
  membership.m_MembershipType = eClientMembershipTypeFlag::Gold;
  membership.m_MembershipText = "Gold members pay less";
  membership.m_DiscountValue = 0.1f;
  // Goes through the opener that takes both rewards and a membership, so one box shows whether the
  // discount reaches the reward rows.
  POPUP_Message::OpenPopupDepth(false, "POPUP_Ask", rewards, &membership,
                                POPUP_Message::NoYesButtons(), Answer(), 0);
  WaitBegun();
  for (int j = 0; j < 3; ++j) {
    // Copies are numbered from 10 in the order of the rewards: the three here are 10, 11 and
    // 12.RewardSource, after the 0.Message of the text.
    auto* row = h_.Find<UIMessageReward>(kBox + "/Frame/Scroll/Contents/" + std::to_string(10 + j) +
                                         ".RewardSource");
    ASSERT_NE(row, nullptr) << j;
    EXPECT_TRUE(row->gameObject().activeSelf());
    EXPECT_EQ(row->reward(), rewards[j]);
    EXPECT_FLOAT_EQ(row->discount(), 0.1f);
  }
  // The source row serves as the pattern for the copies and must stay hidden, or an extra row
  // would show.
  EXPECT_FALSE(h_.Find(kBox + "/Frame/Scroll/Contents/RewardSource")->activeSelf());
  EXPECT_EQ(h_.Find<UIIcon>(kBox + "/Frame/Membership/Table/0.Icon")->IconName(),
            "icon_membership_Gold");
  EXPECT_TRUE(h_.Find(kBox + "/Frame/Membership")->activeSelf());
}

TEST_F(POPUP_MessageTest, AClosedBoxLeavesNothingUnderTheHolderOrThePopupRoot) {
  // The counts are measured before the first box opens, so children that belong to the scene
  // itself do not matter.
  const int holder = s_.holder->childCount();
  const int popupRoot = s_.popupRoot->childCount();
  // A second round catches what piles up with each opening, and what goes wrong only when a box is
  // opened again.
  for (int round = 0; round < 2; ++round) {
    answers.clear();
    POPUP_Message::OpenNoYesPopup("POPUP_Ask",
                                  {CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 1),
                                   CS_RewardData::Make(eREWARD_TYPE::Gem, 0, 2)},
                                  Answer());
    WaitBegun();
    h_.Tap(kBox + "/Frame/Buttons2/Btn1");
    ASSERT_TRUE(WaitClosed());
    h_.Frames(1);
    EXPECT_EQ(s_.holder->childCount(), holder);
    EXPECT_EQ(s_.popupRoot->childCount(), popupRoot);
  }
}

TEST_F(POPUP_MessageTest, TheScrollAreaMakesRoomForACheckBoxOrASubBoxText) {
  // Two layouts are expected. With the sub box shown, the clip height falls from 360 to 300 and
  // the view moves up by 30, half the difference, so the upper edge stays put: 0 + 180 equals 30 +
  // 150. The bar shrinks from 330 to 300.
  struct Case {
    const char* what;
    std::function<void(delegatePopupCallback, POPUP_Message::delCheckBoxClicked)> open;
    float scrollY, clipHeight, barHeight, subBoxAlpha, checkBoxAlpha;
  };
  const Case cases[] = {
      {"check box",
       [](auto cb, auto h) {
         POPUP_Message::OpenNoYesCheckBoxPopup("POPUP_Ask", "POPUP_DontAsk", h, cb);
       },
       30, 300, 300, 1, 1},
      {"check-box text without a handler",
       [](auto cb, auto) {
         // Without a handler the area stays hidden, though the check box's own alpha remains 1:
         // the area's alpha decides what is seen.
         POPUP_Message::OpenNoYesCheckBoxPopup("POPUP_Ask", "POPUP_DontAsk", nullptr, cb);
       },
       0, 360, 330, 0, 1},
      {"point mix without auto use",
       [](auto cb, auto h) {
         // A handler is passed here too, so it is the false for auto use that keeps the area
         // hidden.
         POPUP_Message::OpenPointMixPopup(
             ePOINT_TYPE::Gold, {CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 1)}, false, h, cb);
       },
       0, 360, 330, 0, 1},
      {"sub-box text",
       [](auto cb, auto) {
         auto record = POPUP_Message::CreatePropertyCancelOk();
         record->m_SubBoxText = "POPUP_Note";
         POPUP_Message::OpenPopupProperty(std::move(record), cb);
       },
       30, 300, 300, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool checked = false;
    // The first call only asks for the starting state and must not toggle it; later calls are
    // clicks. The state lives inside the loop, so each case starts unchecked.
    c.open(Answer(), [&](bool first, PopupMessageProperty&) {
      if (!first) checked = !checked;
      return checked;
    });
    WaitBegun();
    POPUP_Message* box = Box();
    ASSERT_NE(box, nullptr);
    // Scrolling moves the view and its clip offset against each other; their sum is the layout's.
    EXPECT_NEAR(box->m_ScrollView->transform().localPosition().y +
                    box->m_ScrollView->panel()->clipOffset().y,
                c.scrollY, 1e-3f);
    EXPECT_FLOAT_EQ(box->m_ScrollView->panel()->baseClipRegion().w, c.clipHeight);
    EXPECT_EQ(box->m_ScrollBar->height(), static_cast<int>(c.barHeight));
    EXPECT_EQ(box->m_ScrollBarThumb->height(), static_cast<int>(c.barHeight));
    EXPECT_FLOAT_EQ(box->m_SubBoxArea->alpha(), c.subBoxAlpha);
    EXPECT_FLOAT_EQ(box->m_CheckBoxBG->alpha(), c.checkBoxAlpha);
    // Closes the box without a button, then runs a frame so that the next case does not find this
    // one.
    s_.popups->CloseAll(true);
    h_.Frames(1);
  }
}

TEST_F(POPUP_MessageTest, TheCheckBoxAsksItsHandlerWhenTheBoxBeginsAndOnEveryClick) {
  std::vector<bool> calls;
  bool checked = true;
  POPUP_Message::OpenNoYesCheckBoxPopup(
      "POPUP_Ask", "POPUP_DontAsk",
      [&](bool first, PopupMessageProperty&) {
        // Starts checked: the call at the beginning returns true and the mark shows with alpha 1;
        // the click flips it to false and the alpha drops to 0.
        calls.push_back(first);
        if (!first) checked = !checked;
        return checked;
      },
      Answer());
  WaitBegun();
  UISprite* checker = h_.Find<UISprite>(kBox + "/Frame/SubBox/CheckBox/Checker");
  EXPECT_FLOAT_EQ(checker->alpha(), 1.0f);
  h_.Tap(kBox + "/Frame/SubBox/CheckBox");
  EXPECT_FLOAT_EQ(checker->alpha(), 0.0f);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(POPUP_MessageTest, ADelayedButtonCountsDownBeforeItTakesPresses) {
  // The final 2 is the delay in seconds during which the button takes no presses.
  POPUP_Message::OpenPopup("POPUP_Ask", {{1, "", "POPUP_OK", true, 2}}, Answer());
  WaitBegun();
  UILabel* label = h_.Find<UILabel>(kBox + "/Frame/Buttons1/Btn0/Content/Label");
  EXPECT_EQ(label->text(), "POPUP_OK(1)");  // the load took part of the first second
  h_.Tap(kBox + "/Frame/Buttons1/Btn0");
  EXPECT_TRUE(answers.empty());
  // The end of the countdown is read from the caption, which loses its number in brackets; the
  // same tap that was ignored above is then accepted.
  ASSERT_TRUE(h_.RunUntil([&] { return label->text() == "POPUP_OK"; }, 150, "the countdown ended"));
  h_.Tap(kBox + "/Frame/Buttons1/Btn0");
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(answers, (std::vector<int>{1}));
}

}  // namespace
