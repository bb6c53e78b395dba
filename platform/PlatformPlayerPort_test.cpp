#include "platform/PlatformPlayerPort.h"

#include <gtest/gtest.h>

#include "app/GlobalData.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/testing/Harness.h"
#include "platform/NativeTestKit_test.h"

namespace {

TEST(PlatformPlayerPortTest, ARewardedVideoIsReadyOnlyForTheMediationNetworkWithAVideoOrInADevBuild) {
  struct Case {
    eAdType type;
    bool available;
    ApplicationIdentifier build;
    bool ready;
  };
  const Case cases[] = {
      {eAdType::IronSource, true, ApplicationIdentifier::live_aos, true},
      {eAdType::IronSource, false, ApplicationIdentifier::live_aos, false},
      {eAdType::IronSource, false, ApplicationIdentifier::dev_aos, true},
      {eAdType::None, true, ApplicationIdentifier::dev_aos, false},
  };
  engine::testing::Harness h;
  PlatformPlayerPort port;
  for (const Case& c : cases) {
    GlobalData::Reset();
    GlobalData::set_g_ApplicationIdentifier(c.build);
    engine::sdk::AdMediationSdk::Instance().set_available(c.available);
    EXPECT_EQ(port.IsRewardedVideoReady(c.type), c.ready)
        << static_cast<int>(c.type) << " " << c.available << " " << static_cast<int>(c.build);
  }
  GlobalData::Reset();
  NativeTestKit::ResetDevice();
}

}  // namespace
