// The platform tests' device kit, compiled once for them.
#include "platform/NativeTestKit_test.h"

#include "base/AppPropertyInfoManager.h"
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
#include "platform/WQN_VideoView.h"

namespace NativeTestKit {

// Builds a table of one row as text and loads it at once. Both arguments are pasted in unescaped,
// so they must already be well-formed: rowAttributes as name="value" pairs, rowChildren as
// elements. Without attributes the row opens as <Row AppIdentifier="0" >, which is still valid.
void LoadAppProperty(const std::string& rowChildren, const std::string& rowAttributes) {
  const std::string table =
      "<DataList version=\"3\" data_id=\"TBC_AppProperty\"><Row AppIdentifier=\"0\" " +
      rowAttributes + ">" + rowChildren + "</Row></DataList>";
  AppPropertyInfoManager::ClearInstance();
  AppPropertyInfoManager::Instance().ImmediateLoad(table);
}

// These objects are shared by the whole process, so what one test leaves in them would reach the
// next. The property table is dropped too: a test that needs one has to call LoadAppProperty after
// this, not before.
void ResetDevice() {
  AppPropertyInfoManager::ClearInstance();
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
