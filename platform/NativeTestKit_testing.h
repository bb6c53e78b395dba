/*
 * Builds harness options for one platform and puts the process-wide SDK objects and the video
 * handlers back, all in inline functions, so that several test sources can include it without
 * duplicate definitions.
 */
#pragma once
// NativeTestKit: what platform tests share: harness options for a platform, and the device, the
// plug-in and the SDK stand-ins back at their defaults.
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/InAppReview.h"
#include "engine/sdk/LineSdk.h"
#include "engine/sdk/LocalNotificationService.h"
#include "engine/sdk/NativePlugin.h"
#include "engine/sdk/PlayGamesSdk.h"
#include "engine/sdk/PurchasingPackage.h"
#include "engine/sdk/PushSdk.h"
#include "engine/testing/Harness.h"
#include "platform/WQN_VideoView.h"

namespace NativeTestKit {

inline engine::testing::HarnessOptions Options(engine::RuntimePlatform platform) {
  // Whatever else the options hold stays at the harness's own defaults.
  engine::testing::HarnessOptions options;
  options.platform = platform;
  return options;
}

// State set through an Instance outlives the test that set it, so this has to run between tests
// that share these objects. The application-property table is not touched here, and another SDK
// object used by tests needs its own line.
inline void ResetDevice() {
  engine::sdk::NativePlugin::Instance().Reset();
  engine::sdk::AndroidSystem::Instance().Reset();
  engine::sdk::AttributionSdk::Instance().Reset();
  engine::sdk::PushSdk::Instance().Reset();
  engine::sdk::LocalNotificationService::Instance().Reset();
  engine::sdk::PlayGamesSdk::Instance().Reset();
  engine::sdk::InAppReview::Instance().Reset();
  engine::sdk::FacebookSdk::Instance().Reset();
  engine::sdk::LineSdk::Instance().Reset();
  engine::sdk::AdMediationSdk::Instance().Reset();
  engine::sdk::PurchasingPackage::Instance().Reset();
  engine::sdk::StoreService::Instance().Reset();
  WQN_VideoView::ClearHandlers();
}

}  // namespace NativeTestKit
