/*
 * Checks the countdown label, the moment presses start to count, and that UnInit silences the
 * button. Taps go through the scene by object path, so they also cover the route from touch to
 * OnClick.
 */
#include "ui/UIButtonOnCenterAlign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UILabel.h"

namespace {

class UIButtonOnCenterAlignTest : public ::testing::Test {
 protected:
  // The icon and arrange references stay unset, so Init skips those branches and only the label is
  // exercised.
  UIButtonOnCenterAlign& Make() {
    UIWidget& box = ui_.Box("Ok", {0, 0}, 180, 70);
    UIButtonOnCenterAlign& button = box.gameObject().AddComponent<UIButtonOnCenterAlign>();
    UILabel& label = ui_.Widget<UILabel>("Label", {0, 0}, 120, 40, 1, &box.transform());
    button.m_Text = &label.gameObject().AddComponent<LocalizeText>();
    return button;
  }
  std::string Label(UIButtonOnCenterAlign& button) { return button.m_Text->GetText(); }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  std::vector<int> clicks;
};

TEST_F(UIButtonOnCenterAlignTest, ACountdownShowsItsWholeSecondsAndTakesPressesOnlyOnceItEnds) {
  struct Case {
    float delay;
    std::vector<std::string> labels;  // right after Init, then each second
  };
  // A delay of 2.5 leaves 1.5, then 0.5, then is clamped to 0, which gives 2, 1, 0 and finally the
  // bare key.
  const std::vector<Case> cases = {
      {2.5f, {"POPUP_OK(2)", "POPUP_OK(1)", "POPUP_OK(0)", "POPUP_OK"}},
      {1.25f, {"POPUP_OK(1)", "POPUP_OK(0)", "POPUP_OK"}},
      {0.5f, {"POPUP_OK(0)", "POPUP_OK"}},
      {0.0f, {"POPUP_OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    UIButtonOnCenterAlign& button = Make();
    clicks.clear();
    button.Init(
        "", "POPUP_OK", c.delay,
        [this](const AnyValue& value) { clicks.push_back(*value.As<int>()); }, AnyValue(7));
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(Label(button), c.labels[i]) << "after " << i << " s";
      h_.Tap("UIRoot/Panel/Ok");
      // The last label of a case belongs to the finished countdown, so only the tap made there may
      // reach the callback.
      const bool counting = i + 1 < c.labels.size();
      EXPECT_EQ(clicks.empty(), counting) << "after " << i << " s";
      if (counting) h_.Seconds(1.0f);
    }
    // The next case builds its button at the same path, so this one has to be gone before the next
    // tap.
    button.gameObject().SetActive(false);
    engine::Destroy(&button.gameObject());
    h_.Frames(1);
  }
}

TEST_F(UIButtonOnCenterAlignTest, AnUninitialisedButtonCallsNothing) {
  UIButtonOnCenterAlign& button = Make();
  button.Init(
      "", "POPUP_OK", 0.0f, [this](const AnyValue&) { clicks.push_back(1); }, AnyValue());
  // With no delay the press would be accepted, so only the cleared callback can stop it.
  button.UnInit();
  h_.Tap("UIRoot/Panel/Ok");
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
