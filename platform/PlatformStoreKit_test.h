#pragma once
// PlatformStoreKit: the simulated store behind the client's own purchase road: Google as the
// store, the products listed at their prices, the store component in the scene and the account's
// purchase records loaded. Close puts the store, the component and the records back.
//
//   QVRIAPStore* store = PlatformStoreKit::Open({{"gem_100", "$0.99", 0.99}});
//   engine::sdk::StoreService::Instance().script().purchaseQueue = {StoreService::Outcome::Cancel};
#include <string>
#include <vector>

class QVRIAPStore;

namespace PlatformStoreKit {

struct Product {
  std::string id;
  std::string price;  // as the store shows it
  double amount = 0.0;
};

QVRIAPStore* Open(const std::vector<Product>& products);
void Close();

}  // namespace PlatformStoreKit
