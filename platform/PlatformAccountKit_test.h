#pragma once
// PlatformAccountKit: the platform tests' account, held by the real player models and saves:
// fresh models, device save and account save before and after each test, and a sign-in that
// leaves the account a login answer leaves.
#include <memory>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "player/CredentialStorePort.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPackageData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"

class PlatformAccountKit {
 public:
  static constexpr int64_t kPlayerIdx = 100027;
  static constexpr const char* kPlayerIdxCode = "QV7K2P9D";

  PlatformAccountKit() {
    Clear();
    CredentialStorePort::Install(std::make_unique<CredentialStorePort>());
    SaveMainData::Instance().LoadData();
  }
  ~PlatformAccountKit() { Clear(); }

  // The account of a login answer, logged in, with the server's app settings.
  static PlayerData& SignIn(eAppConfigFlag app_config = {}) {
    G2C_AccountLoginAck login;
    login.app_config.flags = app_config;
    login.player_idx = kPlayerIdx;
    login.player_idx_code = kPlayerIdxCode;
    PlayerData::Instance();  // a model hears the login only once it exists, as at start-up
    PlayerDataBaseManager::SetupFromLogin(login);
    return PlayerData::Instance();
  }
  // The store products of the post-login notification, in the package model.
  static void OfferProducts(std::vector<std::string> consumables,
                            std::vector<std::string> subscriptions) {
    PlayerPackageData::Instance();
    G2C_AccountLoginPostNotify post;
    post.iap_product_ids = std::move(consumables);
    post.iap_subscription_ids = std::move(subscriptions);
    PlayerDataBaseManager::SetupFromLoginPost(post);
  }

 private:
  static void Clear() {
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
    SaveMainData::ClearInstance();
    CredentialStorePort::Reset();
    TolvTime::Reset();
  }
};
