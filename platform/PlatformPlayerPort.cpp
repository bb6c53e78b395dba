#include "platform/PlatformPlayerPort.h"

#include <string>
#include <utility>

#include "app/GlobalData.h"
#include "engine/sdk/AdMediationSdk.h"
#include "platform/QVRIAP.h"
#include "platform/QVRNative.h"

void PlatformPlayerPort::TrackingEventDoSend() { QVRNative::Instance().TrackingEventDoSend(); }

void PlatformPlayerPort::DoStoreProductLoad(std::function<void(bool loaded)> done) {
  QVRIAP::Instance().DoStoreProductLoad([done = std::move(done)](bool loaded) {
    if (done) done(loaded);
  });
}

std::string PlatformPlayerPort::GetProductLocalizePrice(std::string_view product_id) {
  return QVRIAP::Instance().GetProductLocalizePrice(std::string(product_id));
}

bool PlatformPlayerPort::IsRewardedVideoReady(eAdType type) {
  if (type != eAdType::IronSource) return false;
  return engine::sdk::AdMediationSdk::Instance().IsRewardedVideoAvailable() || GlobalData::g_IsDevVersion();
}
