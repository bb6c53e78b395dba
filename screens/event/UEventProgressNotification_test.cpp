/*
 * Runs the progress overlay in a booted shell scene and checks the order of its rows, their reuse,
 * the pause while the list is held and the ways it closes. The overlay is the one found in the
 * scene after boot, and the fixture gives it a callback that counts closings. That count tells a
 * silent close from one that informs the owner.
 */
#include "screens/event/UEventProgressNotification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellScene_test.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"

namespace {

// The count and the target are free so that a test can pick any completion case. The title carries
// the index, which lets a row be traced back to its notice after sorting.
CS_UEventProgressNotifyData Notice(int idx, int count, int complete) {
  CS_UEventProgressNotifyData notice;
  notice.event_idn = 10;
  notice.object_idx = idx;
  notice.update_count = count;
  notice.complete_value = complete;
  notice.title = "Mission " + std::to_string(idx);
  notice.reward_data.reward_type = eREWARD_TYPE::Gold;
  notice.reward_data.reward_count = 5;
  return notice;
}

class UEventProgressNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered before boot, since the search below expects to find the overlay already in the
    // scene.
    RegisterUEventProgressNotificationTemplate();
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    overlay_ = engine::FindObjectOfType<UEventProgressNotification>();
    ASSERT_NE(overlay_, nullptr);
    overlay_->Init([this] { ++closed_; });
  }
  void TearDown() override {
    PlayerPorts::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  // Row colliders come on together after the last slide, so this turns true only when the whole
  // batch has arrived. Hidden rows of the pool are skipped, and with no rows at all it is true.
  bool RowsIn() {
    for (const auto& row : overlay_->Rows()) {
      if (row->gameObject().activeSelf() && !row->m_Collider->enabled()) return false;
    }
    return true;
  }

  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  UEventProgressNotification* overlay_ = nullptr;
  int closed_ = 0;
};

TEST_F(UEventProgressNotificationTest, NoticesShowMostCompletionsFirstAndAFullListRefusesMore) {
  EXPECT_FALSE(overlay_->Setup({}));
  // Completions: 1 -> 1, 2 -> 3, 3 -> 0 (no target), 4 -> 2 (counted down).
  ASSERT_TRUE(
      overlay_->Setup({Notice(1, 5, 5), Notice(2, 9, 3), Notice(3, 4, 0), Notice(4, -2, -1)}));
  EXPECT_TRUE(overlay_->IsRunning());
  std::vector<int> order;
  for (const auto& notice : overlay_->Notices()) order.push_back(notice.object_idx);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
  ASSERT_EQ(overlay_->Rows().size(), 4u);
  EXPECT_EQ(overlay_->Rows()[0]->gameObject().name(), "000");
  EXPECT_EQ(overlay_->Rows()[0]->m_Title->text(), "Mission 2");
  // Nine updates against a target of 3 read as a full bar, not as 9 / 3. The notice without a
  // target reads 0 / 0 although its update count is 4.
  EXPECT_EQ(overlay_->Rows()[0]->m_ProgressText->text(), "3 / 3");
  EXPECT_EQ(overlay_->Rows()[3]->m_ProgressText->text(), "0 / 0");
  // Refused because the first batch is still up, and the stored notices must not change.
  EXPECT_FALSE(overlay_->Setup({Notice(5, 1, 1)}));
  EXPECT_EQ(overlay_->Notices().size(), 4u);

  // A forced close tells no one; a shorter list reuses the rows and hides the rest.
  overlay_->Close(true);
  EXPECT_EQ(closed_, 0);
  EXPECT_FALSE(overlay_->m_Frame->activeSelf()) << "an idle overlay takes no touches";
  ASSERT_TRUE(overlay_->Setup({Notice(6, 1, 1)}));
  // The pool keeps its four rows for a batch of one, with the spare ones inactive.
  EXPECT_EQ(overlay_->Rows().size(), 4u);
  EXPECT_TRUE(overlay_->Rows()[0]->gameObject().activeSelf());
  EXPECT_FALSE(overlay_->Rows()[1]->gameObject().activeSelf());
}

TEST_F(UEventProgressNotificationTest,
       RowsSlideInStayWhileTheListIsHeldThenTheOverlayFadesAndCloses) {
  ASSERT_TRUE(overlay_->Setup({Notice(1, 1, 1), Notice(2, 1, 2)}));
  ASSERT_TRUE(h_.RunUntil([&] { return RowsIn(); }, 300, "the rows have slid in"));
  h_.Frames(2);
  const float before = overlay_->MaintainTime();
  // Holding for two seconds must barely move the countdown. The small allowance covers frames
  // around the press and the release.
  h_.Hold("**/UEventProgressNotification/Frame/List/Touch", 2.0f);
  EXPECT_LT(overlay_->MaintainTime() - before, 0.2f);
  EXPECT_TRUE(overlay_->IsRunning());
  ASSERT_TRUE(
      h_.RunUntil([&] { return !overlay_->IsRunning(); }, 600, "the overlay has faded out"));
  // The natural end informs the owner exactly once, and by then the notices are gone.
  EXPECT_EQ(closed_, 1);
  EXPECT_TRUE(overlay_->Notices().empty());
}

TEST_F(UEventProgressNotificationTest, TheCloseButtonClosesAndTellsTheManager) {
  ASSERT_TRUE(overlay_->Setup({Notice(1, 1, 1)}));
  ASSERT_TRUE(h_.RunUntil([&] { return RowsIn(); }, 300, "the row has slid in"));
  h_.Tap("**/UEventProgressNotification/Frame/Btn_Close");
  // Closing by button skips the fade: the alpha is zero right after the tap, with no further wait.
  EXPECT_FALSE(overlay_->IsRunning());
  EXPECT_EQ(closed_, 1);
}

}  // namespace
