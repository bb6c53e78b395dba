/*
 * Checks the text rules of calls and replies on their own, then follows them through a scripted
 * plug-in inside a test harness. The scene tests add a RecordingModule, which keeps each reply it
 * gets, and advance frames by hand, since calls and listener answers are posted and not run at
 * once. The class name and the device are shared by all tests, so the fixture resets them after
 * each one. A derived fixture starts in the editor to cover the platforms without a Java side.
 */
#include "platform/WQN_NativeBase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/AndroidSystem.h"
#include "engine/sdk/NativePlugin.h"
#include "engine/testing/Harness.h"
#include "net/messages/Enums.h"
#include "platform/NativeTestKit_test.h"

namespace {

using engine::LogType;

// A module that records its replies.
class RecordingModule : public WQN_NativeBase {
  ENGINE_COMPONENT(RecordingModule, WQN_NativeBase)

 public:
  // Static so that a test can change it before Module() adds the component; Awake binds by this
  // name, and a value set on the finished module would come too late for that first Init.
  static inline std::string s_className = engine::sdk::NativePlugin::kSystemClass;
  std::vector<std::pair<bool, std::string>> replies;
  std::string GetAndroidClassName() const override { return s_className; }
  // Equal to the object name used in Module(), because replies by name are addressed to the scene
  // object.
  std::string GetReceiverName() const override { return "WQN_System"; }
  void OnReceivedMessage(bool is_success, const std::string& message) override {
    replies.emplace_back(is_success, message);
  }
  RecordingModule() = default;
};

TEST(WQN_NativeBaseTest, CallMessages) {
  struct Case {
    std::string callname;
    WQN_NativeBase::NativeArgs args;
    std::string message;
  };
  // No values and one empty value give the same shape, a call name and one "|". The literal ""
  // becomes a text and not a bool, as the const char* constructor is the better match, and the
  // enumeration travels as its number, here 1.
  const Case cases[] = {
      {"getDeviceMemorySize", {}, "getDeviceMemorySize|"},
      {"checkPermissions",
       {false, "", "android.permission.WRITE_EXTERNAL_STORAGE",
        "android.permission.READ_EXTERNAL_STORAGE"},
       "checkPermissions|False||android.permission.WRITE_EXTERNAL_STORAGE|android.permission.READ_"
       "EXTERNAL_STORAGE"},
      {"play",
       {"intro.mp4", true, 2, int64_t{960}, 5.0f, 0.0f, 0.5, eAppStoreType::Google},
       "play|intro.mp4|True|2|960|5|0|0.5|1"},
      {"setclipboard", {std::string("Tolvane ✓")}, "setclipboard|Tolvane ✓"},
      {"subtitle", {""}, "subtitle|"},
  };
  for (const Case& c : cases) {
    // With value_or a refusal shows up as a plain mismatch instead of a read from an empty
    // optional.
    EXPECT_EQ(WQN_NativeBase::MakeCallMessage(c.callname, c.args).value_or("(refused)"), c.message)
        << c.callname;
  }
}

TEST(WQN_NativeBaseTest, ASeparatorInANameOrValueRefusesTheCall) {
  struct Case {
    std::string callname;
    WQN_NativeBase::NativeArgs args;
    std::string reason;
  };
  const Case cases[] = {
      {"setclipboard", {"left|right"}, "value 1 holds the separator"},
      {"checkPermissions", {false, "why|not", "a"}, "value 2 holds the separator"},
      {"play|x", {}, "the call name holds the separator"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WQN_NativeBase::MakeCallMessage(c.callname, c.args, &error).has_value())
        << c.callname;
    EXPECT_EQ(error, c.reason);
  }
  // Only MakeCallMessage checks for the separator. MakeParam turns these two values into a text
  // that reads as three fields.
  EXPECT_EQ(WQN_NativeBase::MakeParam({"left|right", 1}), "left|right|1")
      << "MakeParam joins as told";
}

class WQN_NativeBaseSceneTest : public ::testing::Test {
 protected:
  // The platform is a parameter so that the editor fixture can reuse everything else; Android is
  // the default because Init returns early elsewhere.
  explicit WQN_NativeBaseSceneTest(
      engine::RuntimePlatform platform = engine::RuntimePlatform::Android)
      : h(NativeTestKit::Options(platform)) {}
  // Both outlive the fixture, so without this the missing class or absent activity of one test
  // would break the binding in the next.
  void TearDown() override {
    RecordingModule::s_className = engine::sdk::NativePlugin::kSystemClass;
    NativeTestKit::ResetDevice();
  }
  RecordingModule& Module() {
    auto& module = engine::GameObject::Create("WQN_System").AddComponent<RecordingModule>();
    h.Frames(1);  // the listener is bound on the UI thread
    return module;
  }
  engine::testing::Harness h;
};

TEST_F(WQN_NativeBaseSceneTest, RepliesByNameAreCutToTheCallNameAndValues) {
  struct Case {
    std::string reply;
    bool delivered;
    bool success;
    std::string message;
  };
  // A code other than 1 is still delivered, as a failure: 2 arrives with false. A lone "1" arrives
  // with an empty message. Only a code that is no int32_t stops the reply: "ok", the empty text,
  // and 99999999999, which is above 2147483647.
  const Case cases[] = {
      {"1[|$|]checkNetwork[|$|]12", true, true, "checkNetwork[|$|]12[|$|]"},
      {"0[|$|]checkPermissions[|$|]2", true, false, "checkPermissions[|$|]2[|$|]"},
      {"2[|$|]getNativeLog[|$|][|$|]", true, false, "getNativeLog[|$|][|$|][|$|]"},
      {"1", true, true, ""},
      {" 1 [|$|]x", true, true, "x[|$|]"},
      {"ok[|$|]checkNetwork[|$|]12", false, false, ""},
      {"", false, false, ""},
      {"99999999999[|$|]x", false, false, ""},
  };
  RecordingModule& module = Module();
  for (const Case& c : cases) {
    // Replies and log are cleared for each row, so a warning left by an earlier row cannot satisfy
    // a later one.
    module.replies.clear();
    h.log().Clear();
    module._NativeReceiveMessage(c.reply);
    if (c.delivered) {
      ASSERT_EQ(module.replies.size(), 1u) << c.reply;
      EXPECT_EQ(module.replies[0], std::make_pair(c.success, c.message)) << c.reply;
    } else {
      EXPECT_TRUE(module.replies.empty()) << c.reply;
      // The match ends at "exception:", which leaves the wording of the reason open.
      EXPECT_TRUE(h.log().Contains(
          LogType::Warning, "Native message(with result) parse(msg:" + c.reply + ") exception:"))
          << c.reply;
    }
  }
}

TEST_F(WQN_NativeBaseSceneTest, PiecesConvertToTheDefaultsTypeOrGiveTheDefault) {
  RecordingModule& module = Module();
  h.log().Clear();
  // Seven pieces, 0 to 6: the two separators after "x7" leave an empty piece 5 and an empty piece
  // 6.
  const std::string reply = "checkNetwork[|$|]12[|$|]TRUE[|$|]google[|$|]x7[|$|][|$|]";
  EXPECT_EQ(module.ParseTo(0, reply, ""), "checkNetwork");
  EXPECT_EQ(module.ParseTo<int>(1, reply, -1), 12);
  EXPECT_EQ(module.ParseTo<int64_t>(1, reply, -1), 12);
  EXPECT_TRUE(module.ParseTo<bool>(2, reply, false));
  EXPECT_EQ(module.ParseTo<eAppStoreType>(3, reply, eAppStoreType::None), eAppStoreType::Google);
  // An empty piece that exists counts as a value, so the default "d" is not used.
  EXPECT_EQ(module.ParseTo<std::string>(5, reply, "d"), "");
  EXPECT_TRUE(h.log().entries().empty());

  // The text has pieces 0 to 2, so index 3 is missing and gives the default with the failure line
  // only.
  EXPECT_EQ(module.ParseTo<int64_t>(3, "checkNetwork[|$|]1[|$|]2", -1), -1);
  EXPECT_TRUE(h.log().Contains(
      LogType::Warning,
      "Native message parse(msg:checkNetwork[|$|]1[|$|]2 idx:3) failed. return defaultValue:-1"));
  h.log().Clear();
  EXPECT_EQ(module.ParseTo<int>(4, reply, 7), 7);
  EXPECT_EQ(h.log().Texts(LogType::Warning).size(), 2u) << "the exception, then the failure";
  EXPECT_TRUE(h.log().Contains(LogType::Warning, "idx:4) exception:"));
}

TEST_F(WQN_NativeBaseSceneTest, CallsReachThePluginAfterTheCallReturnsAndRepliesComeBackBothWays) {
  auto plugin =
      engine::sdk::NativePlugin::Instance().Module(engine::sdk::NativePlugin::kSystemClass);
  plugin->On("echo", [](const engine::sdk::ScriptedNativeModule::Call& call) {
    call.Reply(1, call.values());
  });
  RecordingModule& module = Module();
  ASSERT_TRUE(module.IsBound());
  EXPECT_EQ(plugin->inits(), 1);
  EXPECT_EQ(plugin->callSeparator(), "|");
  EXPECT_EQ(plugin->recvSeparator(), "[|$|]");

  module.NativeCall("echo", {"a", 1});
  module.NativeCall("echo", {"b"});
  EXPECT_TRUE(plugin->calls().empty()) << "posted to the UI thread";
  // The first frame runs the posted calls, and the second leaves time for the answers.
  h.Frames(2);
  EXPECT_EQ(plugin->calls(), (std::vector<std::string>{"echo|a|1", "echo|b"}));
  // These replies went through CutReply, which puts a separator after each piece; the listener
  // reply at the end of this test skips it and has none after "c".
  EXPECT_EQ(module.replies, (std::vector<std::pair<bool, std::string>>{
                                {true, "echo[|$|]a[|$|]1[|$|]"}, {true, "echo[|$|]b[|$|]"}}));

  module.replies.clear();
  plugin->set_replyWay(engine::sdk::ScriptedNativeModule::ReplyWay::ByListener);
  module.NativeCall("echo", {"c"});
  h.Frames(1);
  EXPECT_TRUE(module.replies.empty()) << "a listener reply waits for the main thread";
  h.Frames(1);
  EXPECT_EQ(module.replies, (std::vector<std::pair<bool, std::string>>{{true, "echo[|$|]c"}}));
}

TEST_F(WQN_NativeBaseSceneTest, ACallWithoutTheJavaClassIsDroppedAfterTwoInits) {
  RecordingModule::s_className = "com.tolvane.wqn.missing.Module";
  RecordingModule& module = Module();
  EXPECT_FALSE(module.IsBound());
  EXPECT_TRUE(h.log().Contains(LogType::Error, "***** Android Native Call:"));
  // Awake's own Init has already logged a warning and an error, which would upset the counts
  // below.
  h.log().Clear();
  module.NativeCall("getDeviceMemorySize", {});
  h.Frames(1);
  // In order: the invalid-call line, the Init line, then both again. Each failed Init also adds
  // one error, hence the two errors below.
  EXPECT_EQ(h.log().Count(LogType::Warning), 4)
      << "two retries, each after the invalid-call warning";
  EXPECT_EQ(h.log().Texts(LogType::Warning)[0],
            "Invalid : NativeCall : WQN_System:getDeviceMemorySize");
  EXPECT_EQ(h.log().Count(LogType::Error), 2);
}

TEST_F(WQN_NativeBaseSceneTest, ARefusedCallIsLoggedWithoutItsValues) {
  auto plugin =
      engine::sdk::NativePlugin::Instance().Module(engine::sdk::NativePlugin::kSystemClass);
  RecordingModule& module = Module();
  module.NativeCall("setclipboard", {"secret|text"});
  h.Frames(1);
  EXPECT_TRUE(plugin->calls().empty());
  ASSERT_EQ(h.log().Count(LogType::Error), 1);
  // The whole text is compared, which proves that the refused value appears nowhere in it.
  EXPECT_EQ(h.log().Texts(LogType::Error)[0],
            "WQN_Native: call WQN_System:setclipboard refused: value 1 holds the separator");
}

TEST_F(WQN_NativeBaseSceneTest, ANoActivityBindFailsWholly) {
  // Set before the module exists, as the bind happens while it wakes. The class name is still the
  // known one, so only the activity can make it fail.
  engine::sdk::AndroidSystem::Instance().device().hasActivity = false;
  RecordingModule& module = Module();
  EXPECT_FALSE(module.IsBound());
}

class WQN_NativeBaseEditorTest : public WQN_NativeBaseSceneTest {
 protected:
  WQN_NativeBaseEditorTest() : WQN_NativeBaseSceneTest(engine::RuntimePlatform::WindowsEditor) {}
};

TEST_F(WQN_NativeBaseEditorTest, TheEditorLogsCallsAndTheDesktopMakesNone) {
  RecordingModule& module = Module();
  EXPECT_FALSE(module.IsBound());
  module.NativeCall("getDeviceMemorySize", {});
  // Exactly one warning, so Init returned before its own log line, and the logged call shows its
  // name without values.
  EXPECT_EQ(h.log().Texts(LogType::Warning),
            std::vector<std::string>{"WQN_Native:getDeviceMemorySize"});

  h.log().Clear();
  engine::Application::set_platform(engine::RuntimePlatform::WindowsPlayer);
  // Awake ran while the platform was the editor, so Init is run again to cover the desktop path.
  // The empty log shows that both it and NativeCall return silently there.
  module.Init();
  module.NativeCall("getDeviceMemorySize", {});
  h.Frames(1);
  EXPECT_TRUE(h.log().entries().empty());
}

}  // namespace
