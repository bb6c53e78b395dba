#pragma once
// ShopStoreRun: the real-money road on the client's own steps: the game server is the scene's
// sandbox, playing the scenario of the requests given, and the store is the simulated one with
// the products listed. Until and Seconds pump the sandbox with the client's frames.
//
//   ShopScene s{h};
//   ASSERT_TRUE(s.Start(ShopStoreRun::Scenario(kChecksAndGrants)));
//   ShopStoreRun store(h, s, {"gem_100"});
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LiveGame_test.h"
#include "engine/sdk/PurchasingPackage.h"
#include "kvl/testing/PollUntil.h"
#include "platform/PlatformAccountKit_test.h"
#include "platform/PlatformStoreKit_test.h"
#include "sandbox/Sandbox.h"
#include "screens/shop/ShopScene_test.h"

namespace shop_testing {

class ShopStoreRun {
 public:
  // A scene's game server answering the requests (the members of "requests", as JSON text).
  static std::string Scenario(std::string_view requests) {
    return std::string(R"({"worlds": [], "game": {"requests": {)") + std::string(requests) + "}}}";
  }

  ShopStoreRun(engine::testing::Harness& h, ShopScene& s, const std::vector<std::string>& products)
      : h_(h), s_(s) {
    std::vector<PlatformStoreKit::Product> listed;
    for (const std::string& id : products) listed.push_back({id, "$4.99", 4.99});
    PlatformAccountKit::OfferProducts(products, {});
    PlatformStoreKit::Open(listed);
  }
  ~ShopStoreRun() {
    ShopRealMoney::Reset();
    PlatformStoreKit::Close();
  }
  ShopStoreRun(const ShopStoreRun&) = delete;
  ShopStoreRun& operator=(const ShopStoreRun&) = delete;

  engine::sdk::StoreService& store() { return engine::sdk::StoreService::Instance(); }

  bool Until(const std::function<bool()>& done, std::string_view what) {
    return KVL::testing::PollUntil([this] { Frame(); }, done, what, std::chrono::seconds(5));
  }
  // Frames covering the seconds of the engine's clock, the server answering meanwhile.
  void Seconds(float seconds) {
    const int frames = static_cast<int>(std::ceil(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) Frame();
  }
  // What the game server received of a class, oldest first.
  std::vector<Json> Received(std::string_view className) {
    return s_.scene.live->Records("game", className);
  }
  // The ping check's switches the server was sent, oldest first.
  std::vector<bool> PingSwitches() {
    std::vector<bool> switches;
    for (const Json& r : Received("C2G_SetPingCheckEnable"))
      switches.push_back(r["fields"]["check_enabled"].get<bool>());
    return switches;
  }

 private:
  void Frame() {
    s_.scene.live->sandbox().Update();
    h_.Frames(1);
  }

  engine::testing::Harness& h_;
  ShopScene& s_;
};

}  // namespace shop_testing
