#pragma once
// Test fixture of the settings popup: the home scene over the real account models and saves, with
// the test's own network fake (NetworkFake) and a recording login sequence (SettingsLogin) in place
// of the platform's. A test fills `login` and `post` as the server's login answer and post notice
// would; each opening hands them to the player model first. Every model and save is put back after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/AppPropertyInfoManager.h"
#include "base/GlobalData.h"
#include "framework/core/AtomicFile.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/POPUP_Setting.h"
#include "screens/home/UISettingInfo.h"
#include "startup/StartLoginPort.h"

namespace home_testing {

// The login sequence as the settings reach it: its world list, and the platform sign-ins and
// logouts it is asked for, each kept for the test to answer or read.
class SettingsLogin : public StartLoginPort {
 public:
  std::vector<P_LoginV2Data> worlds = std::vector<P_LoginV2Data>(1);
  int32_t currentWorld = 0;
  std::vector<LoginPlatform> signIns;
  delegatePlatformLoginCallback signInAnswer;
  // Each logout as "platform/login type".
  std::vector<std::string> logouts;
  std::vector<LoginPlatform> platformLogouts;

  const std::vector<P_LoginV2Data>& LoginV2DataList() override { return worlds; }
  int32_t CurrentWorldIDN() override { return currentWorld; }
  void CheckPlatformLogin(LoginPlatform platform, delegatePlatformLoginCallback callback) override {
    signIns.push_back(platform);
    signInAnswer = std::move(callback);
  }
  void Logout(LoginPlatform platform, eLoginTypeFlag type) override {
    logouts.push_back(KVL::EnumText::ToString(platform) + "/" + KVL::EnumText::ToString(type));
  }
  void PlatformLogout(LoginPlatform platform) override { platformLogouts.push_back(platform); }
};

template <class NetworkFake>
class SettingsPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto network = std::make_unique<NetworkFake>();
    network_ = network.get();
    home_testing::HomeRequests::Install(std::move(network));
    auto login = std::make_unique<SettingsLogin>();
    login_ = login.get();
    StartLoginPort::Install(std::move(login));
    // The player models answer the lower folders' ports (the saved language among them).
    PlayerPorts::Install();
    ASSERT_TRUE(s_.Start());
    // A build that offers more than one sign-in: the account tab shows its platform area.
    AllowSignIns("Guest|Google|QuickSDK");
    // The account's own save, in the harness's documents folder; its writes are counted.
    SaveData::LoadUserData("player-1", LoginPlatform::Guest, 3, true);
    SaveData::Instance().set_Localize("English");
    AtomicFile::BeforeRename = [this](const std::string& path) {
      if (path.find("save_player-1") != std::string::npos) ++writes_;
      return true;
    };
    Prepare();
  }
  void TearDown() override {
    AtomicFile::BeforeRename = nullptr;
    home_testing::HomeRequests::Reset();
    StartLoginPort::Reset();
    PlayerPorts::Reset();
    AppPropertyInfoManager::ClearInstance();
    SaveData::Reset();
    SaveMainData::ClearInstance();
    PlayerDataBaseManager::Reset();
  }
  // The build's sign-in kinds, as the application property table names them ("Guest|Google").
  static void AllowSignIns(const std::string& flags) {
    AppPropertyInfoManager::ClearInstance();
    AppPropertyInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="3" data_id="TBC_AppProperty"><Row AppIdentifier=")" +
        std::to_string(static_cast<int>(GlobalData::g_ApplicationIdentifier())) +
        R"(" LoginAllowFlag=")" + flags + R"("/></DataList>)");
  }
  // What a test gives the models before its first opening.
  virtual void Prepare() {}
  // The server's login answer and post notice as the player model takes them.
  void LogIn() {
    PlayerData::Instance().SetupFromLogin(login);
    PlayerData::Instance().SetupFromLoginPost(post);
  }
  // Opens the popup on its account tab.
  UISettingInfo* OpenInformation() {
    LogIn();
    POPUP_Setting::OpenPopup(nullptr);
    EXPECT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    return h_.Find<UISettingInfo>("**/POPUP_Setting/Frame/Content_Information");
  }

  engine::testing::Harness h_;
  HomeScene s_{h_};
  G2C_AccountLoginAck login;
  G2C_AccountLoginPostNotify post;
  NetworkFake* network_ = nullptr;
  SettingsLogin* login_ = nullptr;
  // Writes of the account's save file.
  int writes_ = 0;
};

}  // namespace home_testing
