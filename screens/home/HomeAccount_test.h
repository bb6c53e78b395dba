#pragma once
// HomeAccount: the account's own models behind the home screen tests. The state a test needs goes
// in through the models' own set-ups (the login answer and its post notice) and fields; what the
// models open lands in `calls` as "ui.*" ("ui.RewardPopup:1", "ui.KeyCardSet", ...). Every model,
// the account's save and the support history are back to their start when it goes.
//
//   home_testing::AccountModels models(calls);
//   G2C_AccountLoginPostNotify post;
//   post.main_ui_bottom_flags = eMainUI_Bottom::Card;
//   home_testing::AccountModels::LoginPost(post);
#include <string>
#include <string_view>
#include <vector>

#include "app/ShellScene_test.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerUiPort.h"
#include "player/SaveCustomerServiceData.h"
#include "player/SaveData.h"

namespace home_testing {

// Records what the models open; each popup closes at once with button 1, as a player would.
class FakePlayerUi : public PlayerUiPort {
 public:
  explicit FakePlayerUi(shell_testing::Calls& calls) : calls_(calls) {}
  void ShowToast(const std::string& text) override { calls_.push_back("ui.Toast:" + text); }
  void LoadPage(std::string_view page, const ValueArray&) override {
    calls_.push_back("ui.LoadPage:" + std::string(page));
  }
  bool OpenPurchaseSP(Closed closed) override { return Closed1("ui.PurchaseSP", closed); }
  bool OpenPurchaseGold(Closed closed) override { return Closed1("ui.PurchaseGold", closed); }
  bool OpenGemStore(bool goldPage, Closed closed) override {
    return Closed1(goldPage ? "ui.GemStore:gold" : "ui.GemStore", closed);
  }
  bool OpenKeyCardSet(ButtonCallback answer) override {
    calls_.push_back("ui.KeyCardSet");
    if (answer) answer(1);
    return true;
  }
  void OpenRewardPopup(const std::vector<CS_RewardData>& rewards, eREWARD_EFFECT_ID,
                       Closed closed) override {
    calls_.push_back("ui.RewardPopup:" + std::to_string(rewards.size()));
    if (closed) closed();
  }

 private:
  bool Closed1(const char* call, const Closed& closed) {
    calls_.push_back(call);
    if (closed) closed();
    return true;
  }
  shell_testing::Calls& calls_;
};

class AccountModels {
 public:
  explicit AccountModels(shell_testing::Calls& calls) {
    Clear();
    PlayerUiPort::Install(std::make_unique<FakePlayerUi>(calls));
  }
  ~AccountModels() {
    Clear();
    PlayerUiPort::Reset();
  }
  AccountModels(const AccountModels&) = delete;
  AccountModels& operator=(const AccountModels&) = delete;

  // The login answer and its post notice as their handlers hand them to the models. The models a
  // test reads are made first: a model hears a login only once it exists.
  template <class... Models>
  static void Login(const G2C_AccountLoginAck& ack) {
    PlayerData::Instance();
    (Models::Instance(), ...);
    PlayerDataBaseManager::SetupFromLogin(ack);
  }
  template <class... Models>
  static void LoginPost(const G2C_AccountLoginPostNotify& notify) {
    PlayerData::Instance();
    (Models::Instance(), ...);
    PlayerDataBaseManager::SetupFromLoginPost(notify);
  }

 private:
  static void Clear() {
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
    SaveCustomerServiceData::ClearInstance();
  }
};

}  // namespace home_testing
