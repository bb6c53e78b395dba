#pragma once
// Test fixture of the settings popup: the home scene over the test's own fake settings and network
// ports (SettingsFake, NetworkFake), installed before the scene starts and taken back after.
#include <gtest/gtest.h>

#include <memory>

#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/HomeSettingsPort.h"
#include "screens/home/POPUP_Setting.h"
#include "screens/home/UISettingInfo.h"

namespace home_testing {

template <class SettingsFake, class NetworkFake>
class SettingsPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto settings = std::make_unique<SettingsFake>();
    settings_ = settings.get();
    auto network = std::make_unique<NetworkFake>();
    network_ = network.get();
    Prepare();
    HomeSettingsPort::Install(std::move(settings));
    home_testing::HomeRequests::Install(std::move(network));
    ASSERT_TRUE(s_.Start());
  }
  void TearDown() override {
    HomeSettingsPort::Reset();
    home_testing::HomeRequests::Reset();
  }
  // What a test gives its fakes before they are installed.
  virtual void Prepare() {}
  // Opens the popup on its account tab.
  UISettingInfo* OpenInformation() {
    POPUP_Setting::OpenPopup(nullptr);
    EXPECT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    return h_.Find<UISettingInfo>("**/POPUP_Setting/Frame/Content_Information");
  }

  engine::testing::Harness h_;
  HomeScene s_{h_};
  SettingsFake* settings_ = nullptr;
  NetworkFake* network_ = nullptr;
};

}  // namespace home_testing
