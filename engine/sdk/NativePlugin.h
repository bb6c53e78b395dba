#pragma once
// engine::sdk::NativePlugin: the makers' Android plug-in as the client reaches it: Java classes
// looked up by name, each with a static getInstance that gives the module's Java object. This is
// a stand-in: its modules are ScriptedNativeModule objects that record every call and answer
// through handlers that tests (or the stand-in's defaults) give them.
//
//   auto& plugin = engine::sdk::NativePlugin::Instance();
//   auto module = plugin.Module("com.tolvane.wqn.system.WQN_System");
//   module->On("checkPermissions", [](auto& call) { call.Reply(1, {"3"}); });
//   ...
//   EXPECT_EQ(module->calls().back(), "checkPermissions|False||android.permission.CAMERA");
//
// Rules:
// - GetInstance throws JavaException off Android and for a class the plug-in lacks.
// - A module answers as the real plug-in may: by name (the engine's message-send to the receiver
//   object, method "_NativeReceiveMessage", with the result code first) or through the listener
//   that the client gave its Init. Replies by name arrive between frames (the main-thread queue);
//   listener replies are made on the caller's thread, which is the UI thread here.
// - The separators are those the client gave Init; before an Init the contract's defaults hold.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk {

// The plug-in's listener interface (WQN_NativeBase$OnResponseListener): onResponseMessage.
using NativeResponseListener = std::function<void(bool is_success, const std::string& message)>;

// One module's Java object, as the client calls it.
class NativeModule {
 public:
  virtual ~NativeModule() = default;
  virtual void SetActivity() = 0;
  virtual void Init(const std::string& callSeparator, const std::string& recvSeparator,
                    NativeResponseListener listener) = 0;
  virtual void CallExecute(const std::string& message) = 0;
  // Direct Java calls by method name; JavaException for a method the class lacks.
  virtual std::string CallString(std::string_view method);
  virtual int32_t CallInt(std::string_view method);
  virtual bool CallBool(std::string_view method);
};

class ScriptedNativeModule : public NativeModule {
 public:
  enum class ReplyWay { ByName, ByListener };

  // One call being answered.
  class Call {
   public:
    const std::string& name() const { return fields_.front(); }
    // The values after the call name (split at the call separator, empty ones kept).
    std::vector<std::string> values() const { return {fields_.begin() + 1, fields_.end()}; }
    // Answers with a result code (1 success) and values, the module's reply way.
    void Reply(int code, const std::vector<std::string>& values) const;
    // Answers with another call name (the plug-in's own events, "onVideoPrepared").
    void ReplyAs(int code, std::string_view callName, const std::vector<std::string>& values) const;

   private:
    friend class ScriptedNativeModule;
    ScriptedNativeModule* module_ = nullptr;
    std::vector<std::string> fields_;
  };
  using Handler = std::function<void(const Call& call)>;

  ScriptedNativeModule(std::string receiverName);

  // The answer to a call name; replaces an earlier handler. A call without one has no answer.
  void On(std::string callName, Handler handler);
  void RemoveHandler(std::string_view callName);
  void set_replyWay(ReplyWay way) { replyWay_ = way; }
  // Direct call results; a method without a result throws JavaException when called.
  void SetDirect(std::string method, std::string value) {
    strings_[std::move(method)] = std::move(value);
  }
  void SetDirect(std::string method, int32_t value) { ints_[std::move(method)] = value; }
  void SetDirect(std::string method, bool value) { bools_[std::move(method)] = value; }

  // A reply the plug-in sends on its own: by name to the receiver's method "_NativeReceiveMessage"
  // (code, call name, values), or through the listener (success, call name, values).
  void Send(int code, std::string_view callName, const std::vector<std::string>& values);
  // A reply by name to another method of the receiver, with one text.
  void SendToMethod(std::string method, std::string text);

  // ---- what the client did
  const std::vector<std::string>& calls() const { return calls_; }
  int activitySets() const { return activitySets_; }
  int inits() const { return inits_; }
  bool hasListener() const { return static_cast<bool>(listener_); }
  const std::string& callSeparator() const { return callSeparator_; }
  const std::string& recvSeparator() const { return recvSeparator_; }
  const std::string& receiverName() const { return receiverName_; }

  // ---- NativeModule
  void SetActivity() override { ++activitySets_; }
  void Init(const std::string& callSeparator, const std::string& recvSeparator,
            NativeResponseListener listener) override;
  void CallExecute(const std::string& message) override;
  std::string CallString(std::string_view method) override;
  int32_t CallInt(std::string_view method) override;
  bool CallBool(std::string_view method) override;

 private:
  std::string receiverName_;
  ReplyWay replyWay_ = ReplyWay::ByName;
  std::string callSeparator_ = "|";
  std::string recvSeparator_ = "[|$|]";
  NativeResponseListener listener_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::map<std::string, std::string, std::less<>> strings_;
  std::map<std::string, int32_t, std::less<>> ints_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<std::string> calls_;
  int activitySets_ = 0;
  int inits_ = 0;
};

class NativePlugin {
 public:
  static constexpr const char* kSystemClass = "com.tolvane.wqn.system.WQN_System";
  static constexpr const char* kVideoViewClass = "com.tolvane.wqn.videoview.WQN_VideoView";

  static NativePlugin& Instance();

  // The class's static getInstance.
  std::shared_ptr<NativeModule> GetInstance(std::string_view className) const;

  // The stand-in's module of a class, or none (tests script it through this).
  std::shared_ptr<ScriptedNativeModule> Module(std::string_view className) const;
  // Puts a class into the plug-in, or takes it out (a device with an older plug-in).
  void Provide(std::string className, std::shared_ptr<ScriptedNativeModule> module);
  void Remove(std::string_view className);

  // The stand-in's own classes with their default answers: the system module (clipboard, memory,
  // permissions granted, Wi-Fi, native log, no soft navigation) and the video view (prepared,
  // then finished unskipped, in the next frames).
  void Reset();

  struct Defaults {
    int64_t internalAvailable = 6'000'000'000;
    int64_t internalTotal = 64'000'000'000;
    int64_t externalAvailable = 0;
    int64_t externalTotal = 0;
    int32_t videoDurationMs = 12'500;
  };
  Defaults& defaults() { return defaults_; }

 private:
  NativePlugin();

  std::map<std::string, std::shared_ptr<ScriptedNativeModule>, std::less<>> modules_;
  Defaults defaults_;
};

}  // namespace engine::sdk
