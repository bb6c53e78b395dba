/*
 * Keeps scripted modules by class name and carries text messages between them and the game.
 * CallExecute splits a message, finds the handler by call name and runs it; the handler answers
 * through its Call, which leads to Send. Send either runs the listener at once or queues a message
 * to a named game object. Direct calls skip this path and read stored values. Init sets the
 * separators and the listener, so it belongs before the first message that relies on them.
 */
#include "engine/sdk/NativePlugin.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/tasks/MainThreadQueue.h"

namespace engine::sdk {

namespace {

// Empty pieces are kept so that fields hold their positions: "a||b|" split on "|" gives "a", "",
// "b" and "". An empty text gives one empty piece.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would match at start every time without moving it forward, and the loop
  // below would never end.
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

// Being noreturn, it lets the value-returning methods that call it end without a return statement.
[[noreturn]] void NoMethod(std::string_view method) {
  throw JavaException("java.lang.NoSuchMethodError: " + std::string(method));
}

// A message-send by name to the receiver object, between frames.
void PostByName(std::string receiver, std::string method, std::string text) {
  MainThreadQueue::Instance().Post(
      [receiver = std::move(receiver), method = std::move(method), text = std::move(text)] {
        // The object is looked up when the task runs, not when it is posted, so a receiver created
        // in between still gets the message; if none is found, the message is dropped.
        if (GameObject* object = GameObject::Find(receiver)) object->SendMessage(method, text);
      });
}

}  // namespace

// ---- NativeModule

std::string NativeModule::CallString(std::string_view method) {
  // The base class knows no methods, so its direct calls all throw until a subclass overrides
  // them.
  NoMethod(method);
}
int32_t NativeModule::CallInt(std::string_view method) {
  NoMethod(method);
}
bool NativeModule::CallBool(std::string_view method) {
  NoMethod(method);
}

// ---- ScriptedNativeModule

ScriptedNativeModule::ScriptedNativeModule(std::string receiverName)
    : receiverName_(std::move(receiverName)) {}

// A second handler for the same call name replaces the first.
void ScriptedNativeModule::On(std::string callName, Handler handler) {
  handlers_[std::move(callName)] = std::move(handler);
}

void ScriptedNativeModule::RemoveHandler(std::string_view callName) {
  if (auto it = handlers_.find(callName); it != handlers_.end()) handlers_.erase(it);
}

void ScriptedNativeModule::Init(const std::string& callSeparator, const std::string& recvSeparator,
                                NativeResponseListener listener) {
  ++inits_;
  callSeparator_ = callSeparator;
  recvSeparator_ = recvSeparator;
  listener_ = std::move(listener);
}

void ScriptedNativeModule::CallExecute(const std::string& message) {
  // Recorded before the lookup, so calls without a handler are listed too.
  calls_.push_back(message);
  Call call;
  call.module_ = this;
  call.fields_ = SplitKeepingEmpty(message, callSeparator_);
  auto it = handlers_.find(call.name());
  // An unknown name or an empty handler is ignored without an error, so the caller simply gets no
  // reply.
  if (it != handlers_.end() && it->second) it->second(call);
}

void ScriptedNativeModule::Send(int code, std::string_view callName,
                                const std::vector<std::string>& values) {
  // The two ways differ in timing and text. With "#" as separator, code 1, name "play" and value
  // "a", the listener gets (true, "play#a") during this call, while the receiver object gets
  // "1#play#a" later from the queue.
  if (replyWay_ == ReplyWay::ByListener) {
    std::string text(callName);
    for (const std::string& value : values) text += recvSeparator_ + value;
    // The listener gets only success or failure: code 1 is true, and any other code is false and
    // is not passed on.
    if (listener_) listener_(code == 1, text);
    return;
  }
  std::string text = std::to_string(code) + recvSeparator_ + std::string(callName);
  for (const std::string& value : values) text += recvSeparator_ + value;
  PostByName(receiverName_, "_NativeReceiveMessage", std::move(text));
}

// Sends the text as given, with no code, name or separator added, and uses the queue whichever
// reply way is set.
void ScriptedNativeModule::SendToMethod(std::string method, std::string text) {
  PostByName(receiverName_, std::move(method), std::move(text));
}

void ScriptedNativeModule::Call::Reply(int code, const std::vector<std::string>& values) const {
  module_->Send(code, name(), values);
}

// Lets a handler answer under another name than the one called, as "play" does below with
// "onVideoPrepared".
void ScriptedNativeModule::Call::ReplyAs(int code, std::string_view callName,
                                         const std::vector<std::string>& values) const {
  module_->Send(code, callName, values);
}

std::string ScriptedNativeModule::CallString(std::string_view method) {
  auto it = strings_.find(method);
  // A value that was never set throws like a missing Java method, so a forgotten setup does not
  // pass for an empty result.
  if (it == strings_.end()) NoMethod(method);
  return it->second;
}

int32_t ScriptedNativeModule::CallInt(std::string_view method) {
  auto it = ints_.find(method);
  if (it == ints_.end()) NoMethod(method);
  return it->second;
}

bool ScriptedNativeModule::CallBool(std::string_view method) {
  auto it = bools_.find(method);
  if (it == bools_.end()) NoMethod(method);
  return it->second;
}

// ---- NativePlugin

NativePlugin& NativePlugin::Instance() {
  static NativePlugin plugin;
  return plugin;
}

NativePlugin::NativePlugin() {
  // Construction shares Reset, so the first use and every reset start from the same modules.
  Reset();
}

std::shared_ptr<NativeModule> NativePlugin::GetInstance(std::string_view className) const {
  // Checked before the lookup, so off Android even a provided module cannot be obtained this way.
  if (Application::platform() != RuntimePlatform::Android) {
    throw JavaException("JNI: no Java machine on this platform (" + std::string(className) + ")");
  }
  auto it = modules_.find(className);
  if (it == modules_.end())
    throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
  return it->second;
}

// Unlike GetInstance, this works on every platform and returns null for an unknown class.
std::shared_ptr<ScriptedNativeModule> NativePlugin::Module(std::string_view className) const {
  auto it = modules_.find(className);
  return it == modules_.end() ? nullptr : it->second;
}

void NativePlugin::Provide(std::string className, std::shared_ptr<ScriptedNativeModule> module) {
  // Providing a class name again replaces its module; callers that still hold the old one keep it
  // alive.
  modules_[std::move(className)] = std::move(module);
}

void NativePlugin::Remove(std::string_view className) {
  if (auto it = modules_.find(className); it != modules_.end()) modules_.erase(it);
}

void NativePlugin::Reset() {
  modules_.clear();
  defaults_ = Defaults{};

  auto system = std::make_shared<ScriptedNativeModule>("WQN_System");
  // The handler below is stored inside this same module, so it captures a raw pointer; a shared
  // pointer would make the module own itself and never be freed.
  ScriptedNativeModule* sys = system.get();
  system->SetDirect("getclipboard", std::string());
  system->SetDirect("checkNetwork", int32_t{12});  // Wi-Fi connected
  system->SetDirect("hasSoftNavigation", false);
  system->On("setclipboard", [sys](const ScriptedNativeModule::Call& call) {
    const auto values = call.values();
    // Writes the value that the direct call "getclipboard" returns, so a copied text can be read
    // back; a call without values clears it.
    sys->SetDirect("getclipboard", values.empty() ? std::string() : values.front());
  });
  system->On("getDeviceMemorySize", [this](const ScriptedNativeModule::Call& call) {
    // The sizes are read from defaults_ at each call, so later changes to them show up in the next
    // reply.
    call.Reply(
        1, {std::to_string(defaults_.internalAvailable), std::to_string(defaults_.internalTotal),
            std::to_string(defaults_.externalAvailable), std::to_string(defaults_.externalTotal)});
  });
  system->On("checkPermissions",
             [](const ScriptedNativeModule::Call& call) { call.Reply(1, {"1"}); });
  system->On("getNativeLog", [](const ScriptedNativeModule::Call& call) { call.Reply(1, {""}); });
  Provide(kSystemClass, std::move(system));

  auto video = std::make_shared<ScriptedNativeModule>("WQN_VideoView");
  // The queued finish may run after Reset or Remove has dropped the module; a weak pointer lets it
  // notice this and send nothing, without keeping the module alive.
  std::weak_ptr<ScriptedNativeModule> view = video;
  video->On("play", [this, view](const ScriptedNativeModule::Call& call) {
    const auto values = call.values();
    std::string name = values.empty() ? std::string() : values.front();
    // Sent before the finish is queued, so preparation is reported first. For "intro" lasting 5000
    // ms the values are "intro" and "5000".
    call.ReplyAs(1, "onVideoPrepared", {name, std::to_string(defaults_.videoDurationMs)});
    // The finish comes a frame after the preparation.
    MainThreadQueue::Instance().Post([view, name] {
      if (auto module = view.lock()) module->Send(1, "onVideoFinished", {name, "False"});
    });
  });
  video->On("subtitle", [](const ScriptedNativeModule::Call&) {});
  Provide(kVideoViewClass, std::move(video));
}

}  // namespace engine::sdk
