#include "platform/WQN_System.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/sdk/NativePlugin.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformServices.h"
#include "platform/WQN_NativeUtil.h"

namespace {

using Status = WQN_System::eDeviceNetwrokStatus;
using Permission = WQN_System::eCheckPermissionResult;

class WQN_SystemTest : public ::testing::Test {
 protected:
  explicit WQN_SystemTest(engine::RuntimePlatform platform = engine::RuntimePlatform::Android)
      : h(NativeTestKit::Options(platform)) {}
  void TearDown() override { NativeTestKit::ResetDevice(); }
  WQN_System& System() {
    WQN_System* system = WQN_System::Instance();
    h.Frames(1);
    return *system;
  }
  std::shared_ptr<engine::sdk::ScriptedNativeModule> Plugin() {
    return engine::sdk::NativePlugin::Instance().Module(engine::sdk::NativePlugin::kSystemClass);
  }
  engine::testing::Harness h;
};

// The download popup's expansion step downloads to the path the application shell builds in the
// plug-in's expansion folder of the package.
TEST_F(WQN_SystemTest, TheExpansionFilePathLiesInThePluginsFolderOfThePackage) {
  GlobalData::Reset();
  GlobalData::SetBuildInfoLoader([] {
    GlobalData::BuildInfo info;
    info.m_AndroidPackageName = "com.tolvane.qvr";
    info.m_AOSLastBuildVersionCode = 41;
    return std::optional(info);
  });
  GlobalData::Init();
  EXPECT_EQ(GlobalData::GetAndroidOBBMainPath(), "")
      << "without the platform there is no expansion folder";
  PlatformServices::Install();
  EXPECT_EQ(GlobalData::GetAndroidOBBMainPath(),
            "/storage/emulated/0/Android/obb/com.tolvane.qvr/main.41.com.tolvane.qvr.obb");
  PlatformServices::Uninstall();
  GlobalData::Reset();
}

TEST_F(WQN_SystemTest, InstanceIsOneObjectNamedForItsReplies) {
  WQN_System& system = System();
  EXPECT_EQ(WQN_System::Instance(), &system);
  EXPECT_EQ(system.gameObject().name(), "WQN_System");
  EXPECT_TRUE(system.IsBound());
}

TEST_F(WQN_SystemTest, RepliesReachTheirCallbacks) {
  WQN_System& system = System();
  std::optional<WQN_System::WQN_DeviceMemorySize> memory;
  std::optional<Permission> permission;
  std::vector<std::string> asked;
  std::vector<Status> network;
  std::vector<std::string> log;
  system.SetCallbackNetworkReceiver([&](Status s) { network.push_back(s); });
  system.GetNativeLog(10, "logcat", [&](const std::string& text) { log.push_back(text); });
  system.GetDeviceMemorySize([&](const WQN_System::WQN_DeviceMemorySize& m) { memory = m; });
  system.CheckPermission(false, "", {"a", "b"},
                         [&](Permission p, const std::vector<std::string>& list) {
                           permission = p;
                           asked = list;
                         });

  // Short replies: the missing values give the table's defaults.
  system.OnReceivedMessage(true, "getDeviceMemorySize[|$|]100[|$|]200[|$|]");
  system.OnReceivedMessage(false, "checkPermissions[|$|]");
  system.OnReceivedMessage(true, "checkNetwork[|$|]21[|$|]");
  system.OnReceivedMessage(true, "checkNetwork[|$|]x[|$|]");
  system.OnReceivedMessage(true, "getNativeLog[|$|]line one[|$|]");
  system.OnReceivedMessage(true, "unknownCall[|$|]1[|$|]");

  ASSERT_TRUE(memory.has_value());
  EXPECT_EQ(memory->internal_available, 100);
  EXPECT_EQ(memory->internal_total, 200);
  EXPECT_EQ(memory->external_available, -1) << "an empty piece does not convert";
  EXPECT_EQ(memory->external_total, -1);
  EXPECT_EQ(permission, Permission::Denied);
  EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(network, (std::vector<Status>{Status::MobileConnecting, Status::Unknown}));
  EXPECT_EQ(log, std::vector<std::string>{"[NativeLog]:line one"});

  // One-shot callbacks are cleared; the network and log receivers stay.
  memory.reset();
  permission.reset();
  system.OnReceivedMessage(true, "getDeviceMemorySize[|$|]1[|$|]2[|$|]3[|$|]4[|$|]");
  system.OnReceivedMessage(true, "checkPermissions[|$|]1[|$|]");
  system.OnReceivedMessage(true, "getNativeLog[|$|]two[|$|]");
  EXPECT_FALSE(memory.has_value());
  EXPECT_FALSE(permission.has_value());
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(WQN_SystemTest, PermissionDialogRepliesByName) {
  struct Case {
    const char* method;
    Permission result;
  };
  const Case cases[] = {
      {"OnAndroidPermission_Granted", Permission::Granted},
      {"OnAndroidPermission_Denied", Permission::NeedRational},
      {"OnAndroidPermission_DeniedDontAskAgain", Permission::Denied},
  };
  WQN_System& system = System();
  Plugin()->RemoveHandler("checkPermissions");
  for (const Case& c : cases) {
    std::optional<Permission> result;
    system.CheckPermission(true, "please", {"android.permission.CAMERA"},
                           [&](Permission p, const std::vector<std::string>&) { result = p; });
    Plugin()->SendToMethod(c.method, "android.permission.CAMERA");
    h.Frames(2);
    EXPECT_EQ(result, c.result) << c.method;
  }
  EXPECT_EQ(Plugin()->calls().back(), "checkPermissions|True|please|android.permission.CAMERA");
}

TEST_F(WQN_SystemTest, ASecondPermissionCheckAnswersOnlyTheLastCaller) {
  WQN_System& system = System();
  int first = 0, second = 0;
  system.CheckPermission(false, "", {"a"},
                         [&](Permission, const std::vector<std::string>&) { ++first; });
  system.CheckPermission(false, "", {"b"},
                         [&](Permission, const std::vector<std::string>&) { ++second; });
  h.Frames(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(WQN_SystemTest, NativeLogWithoutArgumentsSendsNothing) {
  WQN_System& system = System();
  system.GetNativeLog(5, "", [](const std::string&) {});
  h.Frames(1);
  EXPECT_TRUE(Plugin()->calls().empty());
  system.GetNativeLog(5, "-d", [](const std::string&) {});
  h.Frames(1);
  EXPECT_EQ(Plugin()->calls(), std::vector<std::string>{"getNativeLog|5|-d"});
}

TEST_F(WQN_SystemTest, DirectCallsAndTheAndroidClasses) {
  WQN_System& system = System();
  system.SetClipboard("QV7K2P9D");
  h.Frames(1);
  EXPECT_EQ(system.GetClipboard(), "QV7K2P9D");
  Plugin()->SetDirect("checkNetwork", int32_t{22});
  EXPECT_EQ(system.CheckNetwork(), Status::MobileConnected);
  Plugin()->SetDirect("hasSoftNavigation", true);
  EXPECT_TRUE(system.HasSoftNavigation());
  EXPECT_EQ(system.GetDeviceAdID(), "5f2b9c0e7a1d4c36");

  std::string package;
  EXPECT_EQ(system.getAndroidExpansionFilePath(package),
            "/storage/emulated/0/Android/obb/com.tolvane.qvr");
  EXPECT_EQ(package, "com.tolvane.qvr");
  engine::sdk::AndroidSystem::Instance().device().externalStorageState = "removed";
  package = "kept";
  EXPECT_EQ(system.getAndroidExpansionFilePath(package), "");
  EXPECT_EQ(package, "com.tolvane.qvr");

  system.OpenAppSetting("APPLICATION_DETAILS_SETTINGS");
  const auto& started = engine::sdk::AndroidSystem::Instance().startedActivities();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].action, "android.settings.APPLICATION_DETAILS_SETTINGS");
  EXPECT_EQ(started[0].data, "package:com.tolvane.qvr");
  EXPECT_EQ(started[0].flags, 0x10000000);
  engine::sdk::AndroidSystem::Instance().device().startActivityThrows = true;
  system.OpenAppSetting("APPLICATION_DETAILS_SETTINGS");  // swallowed
}

TEST(WQN_SystemStatusTest, OnlyTheTwoConnectedStatesAreConnected) {
  for (int value : {-1, 0, 10, 11, 12, 20, 21, 22}) {
    const auto status = static_cast<Status>(value);
    EXPECT_EQ(WQN_System::IsNetworkConnected(status), value == 12 || value == 22) << value;
  }
}

class WQN_SystemDesktopTest : public WQN_SystemTest {
 protected:
  WQN_SystemDesktopTest() : WQN_SystemTest(engine::RuntimePlatform::WindowsPlayer) {}
};

TEST_F(WQN_SystemDesktopTest, WithoutTheJavaSideTheDefaultsAnswer) {
  WQN_System& system = System();
  EXPECT_FALSE(system.IsBound());
  const std::pair<engine::NetworkReachability, Status> reachability[] = {
      {engine::NetworkReachability::NotReachable, Status::NotConnected},
      {engine::NetworkReachability::ReachableViaCarrierDataNetwork, Status::MobileConnected},
      {engine::NetworkReachability::ReachableViaLocalAreaNetwork, Status::WifiConnected},
  };
  for (const auto& [engineState, status] : reachability) {
    engine::Application::set_internetReachability(engineState);
    EXPECT_EQ(system.CheckNetwork(), status);
  }
  EXPECT_EQ(system.GetClipboard(), "");
  EXPECT_FALSE(system.HasSoftNavigation());
  EXPECT_EQ(system.GetDeviceAdID(), "");
  std::string package = "kept";
  EXPECT_EQ(system.getAndroidExpansionFilePath(package), "");
  EXPECT_EQ(package, "kept");

  bool answered = false;
  system.GetDeviceMemorySize([&](const WQN_System::WQN_DeviceMemorySize&) { answered = true; });
  h.Frames(3);
  EXPECT_FALSE(answered);

  WQN_NativeUtil* util = WQN_NativeUtil::Instance();
  EXPECT_EQ(util->gameObject().name(), "WQN_NativeUtil");
  EXPECT_EQ(util->GetAndroidPackageName(), "");
  EXPECT_FALSE(util->GetLocale().is_set);
}

TEST_F(WQN_SystemTest, TheLocaleIsReadOnceAndAFailedReadIsLogged) {
  auto& device = engine::sdk::AndroidSystem::Instance().device();
  WQN_NativeUtil* util = WQN_NativeUtil::Instance();
  device.localeThrows = true;
  EXPECT_FALSE(util->GetLocale().is_set);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "locale unavailable"));
  device.localeThrows = false;
  device.locale.country = "KR";
  EXPECT_EQ(util->GetLocale().country_code, "KR");
  device.locale.country = "JP";
  EXPECT_EQ(util->GetLocale().country_code, "KR") << "kept from the first successful read";
  EXPECT_EQ(util->GetAndroidPackageName(), "com.tolvane.qvr");
}

}  // namespace
