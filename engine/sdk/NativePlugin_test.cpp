/*
 * Checks the scripted plug-in from the client's side: class lookup, both reply ways and direct
 * calls. The fixture starts a harness on Android, and the tests work on the shared NativePlugin
 * instance, using its default answers or putting a handler in their place. Replies by name need a
 * component on a named object and a frame to arrive; the listener reply is checked without one.
 */
#include "engine/sdk/NativePlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/testing/Harness.h"

namespace engine::sdk {
namespace {

class Receiver : public Behaviour {
  ENGINE_COMPONENT(Receiver, Behaviour)
  ENGINE_METHODS(_NativeReceiveMessage, OnAndroidPermission_Granted)

 public:
  // Both methods write here, so one vector shows the order of arrival across the two.
  std::vector<std::string> received;
  void _NativeReceiveMessage(const std::string& text) { received.push_back(text); }
  void OnAndroidPermission_Granted(const std::string& text) {
    received.push_back("granted " + text);
  }
};

class NativePluginTest : public ::testing::Test {
 protected:
  NativePluginTest() : h(Options()) {}
  static engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.platform = RuntimePlatform::Android;
    return o;
  }
  // Handlers, separators and the reply way stay on the shared modules after a test, so the
  // defaults have to be put back before the next one.
  void TearDown() override {
    NativePlugin::Instance().Reset();
    AndroidSystem::Instance().Reset();
  }
  engine::testing::Harness h;
};

TEST_F(NativePluginTest, ClassesAreFoundOnlyOnAndroidAndOnlyWhenThePluginHasThem) {
  EXPECT_NE(NativePlugin::Instance().GetInstance(NativePlugin::kSystemClass), nullptr);
  EXPECT_THROW(NativePlugin::Instance().GetInstance("com.tolvane.wqn.missing.Module"),
               JavaException);
  Application::set_platform(RuntimePlatform::WindowsPlayer);
  EXPECT_THROW(NativePlugin::Instance().GetInstance(NativePlugin::kSystemClass), JavaException);
  EXPECT_THROW(AndroidSystem::Instance().SecureSetting("android_id"), JavaException);
}

TEST_F(NativePluginTest, RepliesByNameArriveBetweenFramesWithTheResultCodeFirst) {
  // The object's name addresses the reply, so it has to match the system module's receiver name.
  auto& receiver = GameObject::Create("WQN_System").AddComponent<Receiver>();
  auto module = NativePlugin::Instance().Module(NativePlugin::kSystemClass);
  module->Init("|", "[|$|]", {});
  module->CallExecute("getDeviceMemorySize|");
  module->SendToMethod("OnAndroidPermission_Granted", "android.permission.CAMERA");
  EXPECT_TRUE(receiver.received.empty());
  h.Frames(1);
  EXPECT_EQ(receiver.received,
            (std::vector<std::string>{
                "1[|$|]getDeviceMemorySize[|$|]6000000000[|$|]64000000000[|$|]0[|$|]0",
                "granted android.permission.CAMERA"}));
}

TEST_F(NativePluginTest, ListenerRepliesCarryTheSuccessFlagAndTheClientsSeparators) {
  auto module = NativePlugin::Instance().Module(NativePlugin::kSystemClass);
  std::vector<std::string> heard;
  module->Init("#", "~", [&](bool ok, const std::string& text) {
    heard.push_back((ok ? "ok " : "fail ") + text);
  });
  module->set_replyWay(ScriptedNativeModule::ReplyWay::ByListener);
  module->On("checkPermissions", [](const ScriptedNativeModule::Call& call) {
    // Splitting checkPermissions#False##a#b at # gives an empty second value between the two
    // adjacent signs; the name is not among the values.
    EXPECT_EQ(call.values(), (std::vector<std::string>{"False", "", "a", "b"}));
    call.Reply(0, {"2"});
  });
  module->CallExecute("checkPermissions#False##a#b");
  // Code 0 becomes false and is left out of the text, which holds just the name and the value
  // joined by ~.
  EXPECT_EQ(heard, std::vector<std::string>{"fail checkPermissions~2"});
  EXPECT_EQ(module->calls().back(), "checkPermissions#False##a#b");
}

TEST_F(NativePluginTest, DirectCallsAnswerWhatWasSetAndThrowForUnknownMethods) {
  auto module = NativePlugin::Instance().Module(NativePlugin::kSystemClass);
  module->CallExecute("setclipboard|copied text");
  EXPECT_EQ(module->CallString("getclipboard"), "copied text");
  EXPECT_EQ(module->CallInt("checkNetwork"), 12);
  EXPECT_FALSE(module->CallBool("hasSoftNavigation"));
  EXPECT_THROW(module->CallInt("getBatteryLevel"), JavaException);
}

}  // namespace
}  // namespace engine::sdk
