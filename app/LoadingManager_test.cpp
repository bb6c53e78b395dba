/*
 * Checks the loading screen and the network overlay on a booted shell scene, with table rows and
 * strings supplied by each test that needs them. Gauge tests read the number right after a setter
 * and the bar only after a frame, since the bar is filled in the frame's late update. Overlay
 * tests move time forward in seconds and feed packet types by hand or through the network's shell
 * port.
 */
#include "app/LoadingManager.h"

#include <gtest/gtest.h>

#include <array>

#include "app/LoadingImageInfoManager.h"
#include "app/ShellScene_test.h"
#include "data/LocalizeText.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/NetworkShellPort.h"

namespace {

// The weights add up to 1, and the steps start at 0, 0.2, 0.9 and 0.95.
constexpr std::array<float, 4> kShow = {0.2f, 0.7f, 0.05f, 0.05f};

class LoadingManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Boot());
    loading_ = s_.objects.loading;
  }
  // The old instance is dropped first, so that the table holds these rows alone, also when a test
  // calls this twice.
  static void Rows(const std::string& rows) {
    LoadingImageInfoManager::ClearInstance();
    LoadingImageInfoManager::Instance().ImmediateLoad(R"(<DataList data_id="TBC_LoadingImage">)" +
                                                      rows + "</DataList>");
  }

  // The scene is built from the harness, so the harness has to be declared first; members are
  // destroyed in reverse order.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  LoadingManager* loading_ = nullptr;
};

TEST_F(LoadingManagerTest, ShowChoosesTheRowLaysOutTheScreenAndStartsTheGauge) {
  Rows(
      R"(<Row ShowPageName="PAGE_A" ImageName="load_a" LoadingTimeout="2" LoadingTextKey="TIP_Fixed"/>
          <Row ShowPageName="PAGE_B" ImageName=""/>)");
  LoadStringTable({{"TIP_Fixed", "Cards level up in battle"}});
  // PAGE_B has a row with an empty image and PAGE_C has no row: both are refused, and neither may
  // leave the screen or the gauge on.
  EXPECT_FALSE(loading_->Show("PAGE_B", "", false, "", kShow));
  EXPECT_FALSE(loading_->Show("PAGE_C", "", false, "", kShow));
  EXPECT_FALSE(loading_->LoadingShown());
  EXPECT_FALSE(loading_->LoadingGaugeEnable());

  ASSERT_TRUE(loading_->Show("PAGE_A", "", false, "", kShow));
  EXPECT_TRUE(loading_->LoadingShown());
  EXPECT_EQ(loading_->m_LoadingText->text(), "Cards level up in battle");
  EXPECT_EQ(loading_->m_LoadingText->width(), loading_->m_LoadingFrame->width() - 20);
  EXPECT_FLOAT_EQ(loading_->m_LoadingTextFrame1->alpha(), 1.0f);
  // The frame is 960 high and the anchor is 30 by default, which puts the gauge at -450 from the
  // centre.
  EXPECT_FLOAT_EQ(loading_->m_LoadingGaugeBG->transform().localPosition().y, 30.0f - 960.0f / 2.0f);
  EXPECT_FLOAT_EQ(loading_->LoadingTimeout(), 2.0f);

  // The minimum time: false at once without one; with 2 s, at 1.5 s the last step is 3/4 full.
  loading_->set_LoadingStep(1);
  // Steps go up one at a time because each adds the weight of the one before: 0.2, then 0.9, then
  // 0.95.
  loading_->set_LoadingStep(2);
  loading_->set_LoadingStep(3);
  EXPECT_TRUE(loading_->WaittingTimeout(1.5f));
  // 1.5 s of 2 s is 0.75 of the last step: 0.95 + 0.0375 = 0.9875.
  EXPECT_FLOAT_EQ(loading_->LoadingGaugeValue(), 0.95f + 0.05f * 0.75f);
  EXPECT_FALSE(loading_->WaittingTimeout(2.0f));
  // The refused call at 2.0 s left the value alone, so the frame copies the one from 1.5 s to the
  // bar.
  h_.Frames(1);
  EXPECT_FLOAT_EQ(loading_->m_LoadingGaugeProgress->value(), 0.95f + 0.05f * 0.75f);
  loading_->Complete();
  // No frame runs in between: Complete has to write the bar itself.
  EXPECT_FLOAT_EQ(loading_->m_LoadingGaugeProgress->value(), 1.0f);
  EXPECT_FALSE(loading_->ChangeStepValue(kShow));
  loading_->Hide();
  EXPECT_FALSE(loading_->LoadingShown());
  EXPECT_EQ(loading_->m_LoadingText->text(), "");
}

TEST_F(LoadingManagerTest, WithoutAMinimumTimeTheScreenNeverWaits) {
  Rows(R"(<Row ShowPageName="PAGE_A" ImageName="load_a"/>)");
  ASSERT_TRUE(loading_->Show("PAGE_A", "", false, "", kShow));
  // The row sets no LoadingTimeout, and even 0 seconds elapsed is enough to go on.
  EXPECT_FALSE(loading_->WaittingTimeout(0.0f));
}

TEST_F(LoadingManagerTest, ARelayTableContinuesFromTheEndOfTheCurrentStep) {
  Rows(R"(<Row ShowPageName="PAGE_A" ImageName="load_a"/>)");
  ASSERT_TRUE(loading_->Show("PAGE_A", "", false, "", kShow));
  loading_->set_LoadingStep(1);
  loading_->set_LoadingGaugeValue(0.5f);
  // Step 1 starts at 0.2 and is half done: 0.7 * 0.5 = 0.35.
  EXPECT_FLOAT_EQ(loading_->LoadingGaugeValue(), 0.2f + 0.35f);
  const std::array<float, 4> relay = {0.1f, 0.35f, 0.025f, 0.025f};
  ASSERT_TRUE(loading_->ChangeStepValue(relay));
  EXPECT_FLOAT_EQ(loading_->LoadingGaugeValue(), 0.0f);
  loading_->set_LoadingStep(1);
  // The relay goes on from 0.9, the end of step 1 and not the 0.55 reached in it. Its own step 0
  // weighs 0.1, so its step 1 starts at 1.0.
  EXPECT_FLOAT_EQ(loading_->LoadingGaugeValue(), 0.9f + 0.1f);
  // A step outside the table only moves the step.
  loading_->set_LoadingStep(7);
  loading_->set_LoadingGaugeValue(0.4f);
  EXPECT_FLOAT_EQ(loading_->LoadingGaugeValue(), 0.4f);
}

// Six shows over five matching tips, so the sixth must repeat the first. A start at "four" gives
// four, five, one, two, three, four. The start is random, so the test finds it from the first tip
// shown and checks the others against it; "shop" lacks the prefix and must not turn up.
TEST_F(LoadingManagerTest, TipsOfACategoryTakeTurnsFromARandomStart) {
  Rows(
      R"(<Row ShowPageName="PAGE_A" ImageName="load_a" LoadingTextKey="TIPS" LoadingTextIDPrefix="Battle"/>)");
  LoadStringTable({{"TIPS_Battle1", "one"},
                   {"TIPS_Battle2", "two"},
                   {"TIPS_Shop1", "shop"},
                   {"TIPS_Battle3", "three"},
                   {"TIPS_Battle4", "four"},
                   {"TIPS_Battle5", "five"}});
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(loading_->Show("PAGE_A", "", false, "", kShow));
    shown.push_back(loading_->m_LoadingText->text());
  }
  const std::vector<std::string> order = {"one", "two", "three", "four", "five"};
  const auto start = std::find(order.begin(), order.end(), shown[0]);
  ASSERT_NE(start, order.end());
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], order[(static_cast<size_t>(start - order.begin()) + i) % order.size()]);
  }
  // No tip: the frames are hidden.
  Rows(R"(<Row ShowPageName="PAGE_A" ImageName="load_a" LoadingTextKey="NONE"/>)");
  ASSERT_TRUE(loading_->Show("PAGE_A", "", false, "", kShow));
  EXPECT_EQ(loading_->m_LoadingText->text(), "");
  EXPECT_FLOAT_EQ(loading_->m_LoadingTextFrame2->alpha(), 0.0f);
}

TEST_F(LoadingManagerTest, TheNetworkOverlayShowsAfterTwoSecondsWithoutEveryAwaitedPacket) {
  LoadStringTable({{"Main_NetworkLoading", "Waiting for the server"}});
  loading_->ReceivedPacket(5);  // nothing awaited: nothing changes
  loading_->WaittingPacket(5);
  loading_->WaittingPacket(9);
  h_.Seconds(1.0f);
  loading_->WaittingPacket(9);  // restarts the wait
  // 2.5 s after the first wait but only 1.5 s after the restart, so the overlay is still down; 0.6
  // s more makes 2.1 s.
  h_.Seconds(1.5f);
  EXPECT_FALSE(loading_->NetworkLoadingShown());
  h_.Seconds(0.6f);
  EXPECT_TRUE(loading_->NetworkLoadingShown());
  EXPECT_EQ(loading_->m_NetworkLoadingText->GetText(), "Waiting for the server");
  // Type 3 was never awaited and changes nothing. Type 9 was awaited twice, so one entry is left
  // after the first 9 and the 5, and the overlay stays until the second 9.
  loading_->ReceivedPacket(3);
  loading_->ReceivedPacket(9);
  loading_->ReceivedPacket(5);
  EXPECT_TRUE(loading_->NetworkLoadingShown());
  loading_->ReceivedPacket(9);
  EXPECT_FALSE(loading_->NetworkLoadingShown());
}

// The answers a screen waits on reach the overlay through the network's shell port.
TEST_F(LoadingManagerTest, TheNetworksAwaitedAnswersFeedTheOverlay) {
  NetworkShellPort::Get().WaittingPacket(15);
  h_.Seconds(2.1f);
  EXPECT_TRUE(loading_->NetworkLoadingShown());
  NetworkShellPort::Get().ReceivedPacket(15);
  EXPECT_FALSE(loading_->NetworkLoadingShown());
}

}  // namespace
