/*
 * Opens the progress popup in a harness, calls it through the pointer that the created callback
 * hands over, and checks the bar, the text, and the id and time of the answer. Simulated seconds
 * drive the bar's run and the wait before the close.
 */
#include "ui/POPUP_Progress.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "ui/ScreenScene_test.h"
#include "ui/UITemplates.h"
#include "ui/WidgetScene_test.h"

namespace {

class POPUP_ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterUITemplates(); }
  // Opens the bar and hands it over once it has begun.
  POPUP_Progress* Open() {
    POPUP_Progress::OpenPopup(
        0.5f, [this](PopupBase& p) { progress = dynamic_cast<POPUP_Progress*>(&p); },
        [this](int id, const ValueArray&) {
          answer = id;
          // The frame of the answer is kept so that a close within the calling frame can be told
          // from one a frame later.
          answerFrame = engine::Time::frameCount();
        });
    EXPECT_TRUE(h_.RunUntil([&] { return progress != nullptr; }, 60, "created"));
    return progress;
  }

  engine::testing::Harness h_;
  screens_testing::ScreenScene s_;
  POPUP_Progress* progress = nullptr;
  std::optional<int> answer;
  int answerFrame = -1;
};

TEST_F(POPUP_ProgressTest, CloseAdvanceWithoutAWaitClosesInTheSameFrameAndAnswersOne) {
  ASSERT_NE(Open(), nullptr);
  // No frame runs between this line and the checks, so the close has to answer inside the call.
  const int frame = engine::Time::frameCount();
  progress->CloseAdvance(1, 0);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(answerFrame, frame);
  EXPECT_TRUE(s_.sounds.empty());  // always silent
}

TEST_F(POPUP_ProgressTest, TheBarRunsOverItsDurationAndCloseAdvanceWaitsItsSeconds) {
  ASSERT_NE(Open(), nullptr);
  progress->ShowProgress("POPUP_Downloading", 0.2f, 0.6f, 1.0f);
  EXPECT_FLOAT_EQ(progress->m_Progress->value(), 0.2f);
  EXPECT_EQ(progress->m_Text->GetText(), "POPUP_Downloading");
  h_.Seconds(0.5f);
  // Half of the second is gone: 0.2 + (0.6 - 0.2) * 0.5 = 0.4; the tolerance of 0.02 allows for
  // 0.05 seconds of frame steps.
  EXPECT_NEAR(progress->m_Progress->value(), 0.4f, 0.02f);
  h_.Seconds(0.6f);
  // 1.1 seconds have passed, beyond the duration, and the bar rests on the end value.
  EXPECT_FLOAT_EQ(progress->m_Progress->value(), 0.6f);
  progress->ShowProgress("POPUP_Installing", 0.0f, 0.9f, 0.0f);
  EXPECT_FLOAT_EQ(progress->m_Progress->value(), 0.9f);

  progress->CloseAdvance(3, 0.5f);
  EXPECT_FLOAT_EQ(progress->m_Progress->value(), 1.0f);
  h_.Seconds(0.4f);
  // 0.4 of the 0.5 seconds are over, so the popup must still be open.
  EXPECT_FALSE(answer.has_value());
  ASSERT_TRUE(h_.RunUntil([&] { return answer.has_value(); }, 30, "closed after the wait"));
  EXPECT_EQ(*answer, 3);
}

// The bar's back and fill name their pictures, and the fill follows the shown progress.
TEST_F(POPUP_ProgressTest, TheBarDrawsItsPictures) {
  ASSERT_NE(Open(), nullptr);
  progress->ShowProgress("Loading", 0.0f, 0.25f, 0.0f);
  h_.Frames(1);
  EXPECT_EQ(widgets_testing::ShownSpritesWithoutPicture(progress->gameObject()),
            std::vector<std::string>{});
  EXPECT_FLOAT_EQ(progress->m_Progress->value(), 0.25f);
}

}  // namespace
