/*
 * Runs the rewarded-video flow of QVRIronSrcManager against a scripted ad SDK and compares what
 * the caller's callback hears. The fixture signs an account in, picks the live Android identifier
 * and builds a new manager before each test. Record() turns every callback into one line of text
 * in heard, so a whole run is checked as a list of strings. The tests steer the SDK through its
 * singleton: showScript sets the events, set_available the stock, and shows() tells whether a
 * video was asked for.
 */
#include "platform/QVRIronSrcManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "engine/sdk/AdMediationSdk.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformAccountKit_test.h"

namespace {

using State = QVRIronSrcManager::eIronSrcState;
using Step = engine::sdk::AdMediationSdk::Step;

class QVRIronSrcManagerTest : public ::testing::Test {
 protected:
  QVRIronSrcManagerTest() : h(NativeTestKit::Options(engine::RuntimePlatform::Android)) {}
  void SetUp() override {
    PlatformAccountKit::SignIn();
    GlobalData::Reset();
    GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::live_aos);
    QVRIronSrcManager::ClearInstance();
    QVRIronSrcManager::Instance().Init();
  }
  void TearDown() override {
    QVRIronSrcManager::ClearInstance();
    GlobalData::Reset();
    NativeTestKit::ResetDevice();
  }
  QVRIronSrcManager::delegateRewardedVideoCallback Record() {
    // A line holds the state number, then code and message if either is set, then reward name and
    // amount, then the log. State 2 with code 509 and "No ads to show" gives "2 509 No ads to
    // show"; state 3 with Gem and 10 gives "3 Gemx10".
    return [this](State state, int code, const std::string& message,
                  const QVRIronSrcManager::Placement* placement, const std::string& log) {
      std::string line = std::to_string(static_cast<int>(state));
      if (code != 0 || !message.empty()) line += " " + std::to_string(code) + " " + message;
      if (placement != nullptr)
        line += " " + placement->rewardName + "x" + std::to_string(placement->rewardAmount);
      if (!log.empty()) line += " " + log;
      heard.push_back(line);
    };
  }
  engine::testing::Harness h;
  PlatformAccountKit account;
  std::vector<std::string> heard;
};

TEST_F(QVRIronSrcManagerTest, TheVideoEventsReportToTheCaller) {
  auto& sdk = engine::sdk::AdMediationSdk::Instance();
  sdk.reward = {"SupportReset", "Gem", 10};
  struct Case {
    const char* name;
    std::vector<Step> script;
    std::vector<std::string> heard;
    float extraSeconds;
  };
  // The second and third cases differ only in a late reward: a close alone must end in state 2,
  // while a reward that follows the close must give state 3 and no 2 before it.
  const Case cases[] = {
      {"rewarded",
       {Step::Opened, Step::Started, Step::Rewarded, Step::Ended, Step::Closed},
       {"1", "3 Gemx10"},
       0.0f},
      {"closed before the reward",
       {Step::Started, Step::Closed},
       {"1", "2"},
       QVRIronSrcManager::kLateRewardSeconds},
      {"rewarded after the close",
       {Step::Started, Step::Closed, Step::Rewarded},
       {"1", "3 Gemx10"},
       0.0f},
      {"clicked",
       {Step::Started, Step::Clicked, Step::Rewarded, Step::Closed},
       {"1",
        "3 Gemx10 [AdClicked:placement name: SupportReset, reward name: Gem, reward amount: 10]"},
       0.0f},
      {"show failed", {Step::ShowFailed}, {"2 509 No ads to show"}, 0.0f},
  };
  for (const Case& c : cases) {
    heard.clear();
    sdk.showScript = c.script;
    ASSERT_TRUE(QVRIronSrcManager::Instance().ShowRewardVideo(Record(), "SupportReset")) << c.name;
    h.Frames(static_cast<int>(c.script.size()) + 2);
    // The added 0.1 seconds carries the wait past kLateRewardSeconds, so a close without a reward
    // has been reported by the time heard is compared.
    h.Seconds(c.extraSeconds + 0.1f);
    EXPECT_EQ(heard, c.heard) << c.name;
    EXPECT_FALSE(QVRIronSrcManager::Instance().IsShowing()) << c.name;
  }
  EXPECT_EQ(sdk.dynamicUserId(), "100027");
  EXPECT_EQ(sdk.shows().back(), std::optional<std::string>("SupportReset"));
}

TEST_F(QVRIronSrcManagerTest, NoVideoReadyMeansNoView) {
  engine::sdk::AdMediationSdk::Instance().set_available(false);
  EXPECT_FALSE(QVRIronSrcManager::Instance().ShowRewardVideo(Record(), ""));
  EXPECT_FALSE(QVRIronSrcManager::Instance().IsShowing());
  EXPECT_TRUE(engine::sdk::AdMediationSdk::Instance().shows().empty());
}

TEST_F(QVRIronSrcManagerTest, ADevelopmentBuildRewardsAtOnceWithoutAVideo) {
  // Replaces the live identifier of SetUp. With no video available and no frame run before heard
  // is compared, both lines must come from inside the ShowRewardVideo call.
  GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_aos);
  engine::sdk::AdMediationSdk::Instance().set_available(false);
  EXPECT_TRUE(QVRIronSrcManager::Instance().ShowRewardVideo(Record(), ""));
  EXPECT_EQ(heard, (std::vector<std::string>{"1", "3 dev_rewardx999"}));
  EXPECT_TRUE(engine::sdk::AdMediationSdk::Instance().shows().empty());
}

}  // namespace
