/*
 * Tests the port against the simulated SDKs: when a video counts as ready, how a purchase answers,
 * which events a video produces, and a whole rewarded view from prepare to grant. The code under
 * test lives in process-wide singletons, so the tests reset GlobalData and, where they use them,
 * the video manager and the installed port. The build identifier set in GlobalData decides between
 * the live and development paths, so it is set before the port is called.
 */
#include "platform/PlatformPlayerPort.h"

#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformAccountKit_test.h"
#include "platform/QVRIronSrcManager.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerRequestCapture_test.h"
#include "player/PlayerTestKit_test.h"

namespace {

TEST(PlatformPlayerPortTest,
     ARewardedVideoIsReadyOnlyForTheMediationNetworkWithAVideoOrInADevBuild) {
  struct Case {
    eAdType type;
    bool available;
    ApplicationIdentifier build;
    bool ready;
  };
  // The third case is ready through the development build alone. The last has both a video and a
  // development build and is still refused, because its type is not the mediation network.
  const Case cases[] = {
      {eAdType::IronSource, true, ApplicationIdentifier::live_aos, true},
      {eAdType::IronSource, false, ApplicationIdentifier::live_aos, false},
      {eAdType::IronSource, false, ApplicationIdentifier::dev_aos, true},
      {eAdType::None, true, ApplicationIdentifier::dev_aos, false},
  };
  engine::testing::Harness h;
  PlatformPlayerPort port;
  for (const Case& c : cases) {
    // Reset first, so that no case inherits the build identifier of the one before it.
    GlobalData::Reset();
    GlobalData::set_g_ApplicationIdentifier(c.build);
    engine::sdk::AdMediationSdk::Instance().set_available(c.available);
    EXPECT_EQ(port.IsRewardedVideoReady(c.type), c.ready)
        << static_cast<int>(c.type) << " " << c.available << " " << static_cast<int>(c.build);
  }
  GlobalData::Reset();
  NativeTestKit::ResetDevice();
}

TEST(PlatformPlayerPortTest, APurchaseIsQVRIAPsWithItsAnswer) {
  struct Case {
    eAppStoreType store;
    eInAppPurchaseResult result;
    std::string message;
  };
  // No store component in the scene: the store purchase cannot start.
  const Case cases[] = {
      {eAppStoreType::None, eInAppPurchaseResult::Failed, "Invalid Store"},
      {eAppStoreType::Google, eInAppPurchaseResult::Failed, "IAP_Error_Disabled"},
  };
  engine::testing::Harness h;
  PlatformPlayerPort port;
  for (const Case& c : cases) {
    GlobalData::Reset();
    GlobalData::set_g_StoreType(c.store);
    // The optional tells "never called" from a failed answer. No frame is stepped before the
    // check, so both failures must be reported inside DoPurchaseProcess itself.
    std::optional<std::pair<eInAppPurchaseResult, std::string>> answer;
    port.DoPurchaseProcess(
        "gem_100", [&](eInAppPurchaseResult r, const std::string& m) { answer.emplace(r, m); });
    ASSERT_TRUE(answer.has_value()) << static_cast<int>(c.store);
    EXPECT_EQ(answer->first, c.result) << static_cast<int>(c.store);
    EXPECT_EQ(answer->second, c.message) << static_cast<int>(c.store);
  }
  GlobalData::Reset();
}

using Event = PlayerPlatformPort::RewardVideoEvent;
using State = PlayerPlatformPort::RewardVideoState;
using Step = engine::sdk::AdMediationSdk::Step;

// "state code message placement/reward x amount"; the code and message only when set.
std::string Line(const Event& e) {
  // A rewarded close gives "3 SupportReset/Gemx10": state 3, no error part, then the reward. A
  // failed show gives "2 509 No ads to show": state 2 and the error, with no reward part because
  // the reward name is empty.
  std::string line = std::to_string(static_cast<int>(e.state));
  if (e.error_code != 0 || !e.error_message.empty())
    line += " " + std::to_string(e.error_code) + " " + e.error_message;
  if (!e.reward_name.empty())
    line += " " + e.placement_name + "/" + e.reward_name + "x" + std::to_string(e.reward_amount);
  return line;
}

// Each script is played by the simulated SDK and compared with the events the callback hears. The
// rewarded script has three steps but only two events: the reward makes no event of its own and
// arrives with the close.
TEST(PlatformPlayerPortTest, TheAdModelHearsTheVideosStatesAndItsReward) {
  engine::testing::Harness h(NativeTestKit::Options(engine::RuntimePlatform::Android));
  PlatformAccountKit account;
  PlatformAccountKit::SignIn();
  GlobalData::Reset();
  GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::live_aos);
  QVRIronSrcManager::ClearInstance();
  QVRIronSrcManager::Instance().Init();
  auto& sdk = engine::sdk::AdMediationSdk::Instance();
  sdk.reward = {"SupportReset", "Gem", 10};
  struct Case {
    const char* name;
    std::vector<Step> script;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"rewarded", {Step::Started, Step::Rewarded, Step::Closed}, {"1", "3 SupportReset/Gemx10"}},
      {"show failed", {Step::ShowFailed}, {"2 509 No ads to show"}},
  };
  PlatformPlayerPort port;
  for (const Case& c : cases) {
    std::vector<std::string> heard;
    sdk.showScript = c.script;
    ASSERT_TRUE(
        port.ShowRewardVideo([&](const Event& e) { heard.push_back(Line(e)); }, "SupportReset"))
        << c.name;
    // The script plays out over frames, here its length plus two: five for the rewarded case and
    // three for the failed one. The callback holds a reference to this iteration's heard, so the
    // events have to arrive before the iteration ends.
    h.Frames(static_cast<int>(c.script.size()) + 2);
    EXPECT_EQ(heard, c.heard) << c.name;
  }
  // Checks that the placement name reaches the SDK unchanged through the port and the manager.
  EXPECT_EQ(sdk.shows().back(), std::optional<std::string>("SupportReset"));
  // With no video in a live build the call must return false and stay silent; an event here would
  // fail the test.
  sdk.set_available(false);
  EXPECT_FALSE(
      port.ShowRewardVideo([](const Event&) { ADD_FAILURE() << "no video, no event"; }, ""));
  QVRIronSrcManager::ClearInstance();
  GlobalData::Reset();
  NativeTestKit::ResetDevice();
}

// A development build's view, from the button's prepare through the ad model and the video
// manager to the server's grant.
TEST(PlatformPlayerPortTest, ADevelopmentViewIsPreparedShownAndGrantedThroughTheAdModel) {
  PlayerTestKit kit;
  PlayerRequestCapture net;
  net.Track<C2G_AdRewardPrepare>();
  net.Track<C2G_AdRewardExecute>();
  GlobalData::Reset();
  GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_aos);
  // The ad model reaches the video through the installed port, so the real one must be in place
  // before the view is prepared.
  PlayerPlatformPort::Install(std::make_unique<PlatformPlayerPort>());
  QVRIronSrcManager::ClearInstance();
  QVRIronSrcManager::Instance().Init();
  G2C_AccountLoginPostNotify post;
  CS_AdRewardConfigData config;
  // The configured ad number and type must match those passed to DoAdRewardPrepare below: 3 and
  // IronSource.
  config.ad_idn = 3;
  config.ad_types = {eAdType::IronSource};
  post.adreward_config_list = std::vector<CS_AdRewardConfigData>{config};
  PlayerAdRewardData::Instance().SetupFromLoginPost(post);

  std::vector<std::pair<bool, bool>> results;
  PlayerAdRewardData::Instance().DoAdRewardPrepare(
      3, eAdType::IronSource, [&](bool ok, bool rewarded) { results.emplace_back(ok, rewarded); },
      "supporter");
  // Only the prepare has been sent so far; the video and the execute wait for the server's
  // acknowledgement.
  ASSERT_EQ(net.Sent<C2G_AdRewardPrepare>().size(), 1u);
  G2C_AdRewardPrepareAck prepared;
  prepared.ad_idn = 3;
  prepared.ad_type = eAdType::IronSource;
  prepared.result = eAdRewardResult::Success;
  net.Answer(prepared);

  const std::vector<C2G_AdRewardExecute> executes = net.Sent<C2G_AdRewardExecute>();
  ASSERT_EQ(executes.size(), 1u);
  EXPECT_EQ(executes[0].ad_key, net.Sent<C2G_AdRewardPrepare>()[0].ad_key);
  EXPECT_EQ(executes[0].ad_unit_id, "dev_placement");
  EXPECT_EQ(executes[0].reward_type, "dev_reward");
  EXPECT_EQ(executes[0].reward_amount, 999);
  EXPECT_EQ(executes[0].value, "supporter");
  G2C_AdRewardExecuteAck granted;
  granted.result = eAdRewardResult::Success;
  net.Answer(granted);
  // Comparing the whole vector also proves that the callback ran exactly once, after the grant.
  EXPECT_EQ(results, (std::vector<std::pair<bool, bool>>{{true, true}}));

  // These singletons outlive the test, so the manager, the port and the build identifier are put
  // back for the next one.
  QVRIronSrcManager::ClearInstance();
  PlayerPlatformPort::Reset();
  GlobalData::Reset();
}

}  // namespace
