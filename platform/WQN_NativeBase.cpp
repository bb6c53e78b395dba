/*
 * Turns calls into one separated text, posts them to the Android UI thread and brings the answers
 * back to OnReceivedMessage. Awake makes the reply route and then runs Init, which binds the Java
 * object and gives the plug-in a listener that knows the module only through a weak reference to
 * that route. NativeCall needs that binding and tries Init again when it is absent. Answers by
 * name enter at _NativeReceiveMessage, where CutReply takes off the result code; listener answers
 * skip that step and go through the main thread queue.
 */
#include "platform/WQN_NativeBase.h"

#include <charconv>
#include <exception>
#include <utility>

#include "engine/app/Application.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/sdk/NativePlugin.h"
#include "engine/tasks/MainThreadQueue.h"
#include "framework/core/Debug.h"
#include "kvl/data/AsciiText.h"

WQN_NativeBase::~WQN_NativeBase() {
  // Emptying the function, not just dropping the pointer, also stops anyone who has locked the
  // route from calling into a dead module. The pointer is null when Awake never ran.
  if (mReplyRoute) *mReplyRoute = nullptr;
}

bool WQN_NativeBase::OnAndroid() {
  return engine::Application::platform() == engine::RuntimePlatform::Android;
}

bool WQN_NativeBase::InEditor() {
  return engine::Application::isEditor();
}

engine::sdk::NativeModule& WQN_NativeBase::JavaInstance() const {
  return *mJavaInstance;
}

void WQN_NativeBase::Awake() {
  // Has to come before Init, which takes a weak reference to it: made from a null pointer, that
  // reference would never lock and every listener answer would be dropped.
  mReplyRoute = std::make_shared<std::function<void(bool, const std::string&)>>(
      [this](bool is_success, const std::string& message) {
        OnReceivedMessage(is_success, message);
      });
  Init();
}

void WQN_NativeBase::Start() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

// Init calls this when a bind throws. Tasks already posted hold their own copy of the Java object
// and are not affected.
void WQN_NativeBase::ClearHandles() {
  mJavaClass.reset();
  mCurrentActivity = false;
  mJavaInstance.reset();
}

void WQN_NativeBase::Init() {
  if (InEditor() || !OnAndroid()) return;
  const std::string className = GetAndroidClassName();
  Debug::LogWarningFormat("***** Android Native Module[{0}] Init! *****", className);
  if (className.empty()) return;
  try {
    auto& android = engine::sdk::AndroidSystem::Instance();
    std::shared_ptr<engine::sdk::NativeModule> instance =
        engine::sdk::NativePlugin::Instance().GetInstance(className);
    const bool activity = android.HasCurrentActivity();
    instance->SetActivity();
    mJavaClass = className;
    mCurrentActivity = activity;
    mJavaInstance = instance;
    // The listener may answer on any thread; its answers reach the module on the main thread,
    // and not at all once the module is gone.
    std::weak_ptr<std::function<void(bool, const std::string&)>> route = mReplyRoute;
    // The task captures copies and no `this`, so it can still run after the module is destroyed or
    // its handles are cleared. RECV_SEPARATORS must not be empty here, since front() is read.
    android.RunOnUiThread(
        [instance, route, callSeparator = CALL_SEPARATOR, recvSeparator = RECV_SEPARATORS.front()] {
          auto listener = std::make_shared<OnResponseListener>(
              [route](bool is_success, const std::string& message) {
                // The message is captured by value because the reference ends with the callback.
                // The route is locked when the task runs, not when it is posted, so a module
                // destroyed in between simply gets nothing.
                engine::MainThreadQueue::Instance().Post([route, is_success, message] {
                  auto target = route.lock();
                  if (target && *target) (*target)(is_success, message);
                });
              });
          instance->Init(callSeparator, recvSeparator,
                         [listener](bool is_success, const std::string& message) {
                           listener->onResponseMessage(is_success, message);
                         });
        });
  } catch (const std::exception& e) {
    Debug::LogError(std::string("***** Android Native Call:") + e.what());
    ClearHandles();
  }
}

std::string WQN_NativeBase::MakeParam(const NativeArgs& args, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += separator;
    text += args[i].text();
  }
  return text;
}

std::optional<std::string> WQN_NativeBase::MakeCallMessage(std::string_view callname,
                                                           const NativeArgs& args,
                                                           std::string* error,
                                                           std::string_view separator) {
  auto refuse = [&](std::string reason) -> std::optional<std::string> {
    if (error != nullptr) *error = std::move(reason);
    return std::nullopt;
  };
  // An empty separator skips the check: find would report it at position 0 and every call would be
  // refused.
  if (!separator.empty()) {
    if (callname.find(separator) != std::string_view::npos)
      return refuse("the call name holds the separator");
    for (size_t i = 0; i < args.size(); ++i) {
      // The value itself is not named: it may be a clipboard text or another private text.
      if (args[i].text().find(separator) != std::string::npos) {
        return refuse("value " + std::to_string(i + 1) + " holds the separator");
      }
    }
  }
  std::string message(callname);
  message += separator;
  message += MakeParam(args, separator);
  return message;
}

void WQN_NativeBase::NativeCall(std::string_view callname, const NativeArgs& parms) {
  if (InEditor()) {
    Debug::LogWarning("WQN_Native:" + std::string(callname));
    return;
  }
  if (!OnAndroid()) return;
  std::string error;
  // Built before the binding is looked at, so a refused call never sets off an Init.
  std::optional<std::string> message = MakeCallMessage(callname, parms, &error, CALL_SEPARATOR);
  if (!message) {
    Debug::LogErrorFormat("WQN_Native: call {0}:{1} refused: {2}", GetReceiverName(), callname,
                          error);
    return;
  }
  // If the first Init binds, the call goes on and is sent. Otherwise a second Init runs and this
  // call is dropped whatever that one achieves; only a later call can use its binding.
  if (!IsBound()) {
    Debug::LogWarningFormat("Invalid : NativeCall : {0}:{1}", GetReceiverName(), callname);
    Init();
    if (!IsBound()) {
      Debug::LogWarningFormat("Invalid : NativeCall : {0}:{1}", GetReceiverName(), callname);
      Init();
      return;
    }
  }
  try {
    engine::sdk::AndroidSystem::Instance().RunOnUiThread(
        [instance = mJavaInstance, message = std::move(*message)] {
          instance->CallExecute(message);
        });
  } catch (const std::exception& e) {
    Debug::LogError(std::string("***** Android Native Call:") + e.what());
  }
}

// Cuts at the nearest separator from start onwards: "a[|$|]b[|$|]" gives "a", "b" and "". There is
// at least one piece, even for an empty text, which is why CutReply may read front() unchecked.
std::vector<std::string> WQN_NativeBase::SplitAt(std::string_view text,
                                                 const std::vector<std::string>& separators) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t best = std::string_view::npos;
    size_t length = 0;
    for (const std::string& separator : separators) {
      // An empty separator would match at start with length 0, so start would never move and the
      // loop would not end.
      if (separator.empty()) continue;
      const size_t at = text.find(separator, start);
      // On a tie the separator listed first wins, so one that begins with another must be listed
      // before it.
      if (at < best) {
        best = at;
        length = separator.size();
      }
    }
    if (best == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, best - start));
    start = best + length;
  }
}

// "2[|$|]checkNetwork[|$|]12" gives is_success false and "checkNetwork[|$|]12[|$|]". Because of
// the closing separator, ParseTo sees one more, empty piece after the last value. On failure
// is_success and message are left as they were.
bool WQN_NativeBase::CutReply(std::string_view message_with_result,
                              const std::vector<std::string>& separators, bool& is_success,
                              std::string& message, std::string& error) {
  const std::vector<std::string> pieces = SplitAt(message_with_result, separators);
  std::string_view code = KVL::Ascii::Trim(pieces.front());
  // from_chars takes a minus sign but neither a plus sign nor leading blanks, hence this line and
  // the Trim.
  if (!code.empty() && code.front() == '+') code.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
  // The number must fill the whole piece: "1x" parses as 1 but stops early and is refused, as is a
  // value beyond int32_t.
  if (code.empty() || ec != std::errc() || end != code.data() + code.size()) {
    error = "Input string was not in a correct format.";
    return false;
  }
  const std::string& separator = separators.empty() ? std::string() : separators.front();
  message.clear();
  for (size_t i = 1; i < pieces.size(); ++i) {
    message += pieces[i];
    message += separator;
  }
  is_success = value == 1;
  return true;
}

void WQN_NativeBase::_NativeReceiveMessage(const std::string& message_with_result) {
  bool is_success = false;
  std::string message;
  std::string error;
  try {
    if (!CutReply(message_with_result, RECV_SEPARATORS, is_success, message, error)) {
      Debug::LogWarningFormat("Native message(with result) parse(msg:{0}) exception:{1}",
                              message_with_result, error);
      return;
    }
    // Inside the try as well, so an exception from a module's own handler is logged with the parse
    // warning instead of reaching the caller.
    OnReceivedMessage(is_success, message);
  } catch (const std::exception& e) {
    Debug::LogWarningFormat("Native message(with result) parse(msg:{0}) exception:{1}",
                            message_with_result, e.what());
  }
}

void WQN_NativeBase::LogParseFailed(const std::string& message, int index,
                                    const std::string& defaultText) const {
  Debug::LogWarningFormat("Native message parse(msg:{0} idx:{1}) failed. return defaultValue:{2}",
                          message, index, defaultText);
}

// ParseTo writes this line before the LogParseFailed one when a piece is there but does not
// convert; a missing piece gives the latter alone.
void WQN_NativeBase::LogParseException(const std::string& message, int index,
                                       const std::string& exception) const {
  Debug::LogWarningFormat("Native message parse(msg:{0} idx:{1}) exception:{2}", message, index,
                          exception);
}
