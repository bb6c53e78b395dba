// The simulated store's set-up, compiled once for the tests that buy through it.
#include "platform/PlatformStoreKit_test.h"

#include "base/GlobalData.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/PurchasingPackage.h"
#include "platform/QVRIAP.h"
#include "platform/QVRIAPStore.h"

namespace PlatformStoreKit {

QVRIAPStore* Open(const std::vector<Product>& products) {
  // The instance and statics left by an earlier test go first, so that the records loaded below
  // land in a fresh QVRIAP.
  QVRIAP::ClearInstance();
  QVRIAPStore::ResetStatics();
  // QVRIAP::CurrentStore reads this type; without it a purchase ends at once with "Invalid Store".
  GlobalData::set_g_StoreType(eAppStoreType::Google);
  for (const Product& p : products)
    engine::sdk::StoreService::Instance().List(p.id, {true, {p.price, "USD", p.amount}});
  QVRIAPStore* store = &engine::GameObject::Create("QVRIAPStore").AddComponent<QVRIAPStore>();
  QVRIAP::Instance().LoadSavedData(QVRIAP::Account{"a", LoginPlatform::Google, 1});
  return store;
}

void Close() {
  QVRIAP::ClearInstance();
  QVRIAPStore::ResetStatics();
  // With None, a purchase tried after Close is refused before it reaches the simulated store.
  GlobalData::set_g_StoreType(eAppStoreType::None);
  engine::sdk::PurchasingPackage::Instance().Reset();
  engine::sdk::StoreService::Instance().Reset();
}

}  // namespace PlatformStoreKit
