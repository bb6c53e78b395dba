#pragma once
// WQN_NativeBase: the base of the native bridge modules, the scene components through which the
// client reaches the makers' Android plug-in. A module names its Java class and its receiver (the
// name of its scene object); the base binds the Java side, sends calls and cuts replies.
//
//   class WQN_System : public WQN_NativeBase { ... };
//   WQN_System::Instance()->NativeCall("getDeviceMemorySize", {});
//   void WQN_System::OnReceivedMessage(bool ok, const std::string& message) {
//     if (ParseTo<std::string>(0, message, "") == "checkNetwork") status = ParseTo(1, message, -1);
//   }
//
// The contract:
//   call   the call name, then for each value "|" and its text: "checkPermissions|False||a|b".
//          Texts as they are, bools "True"/"False", integers and enumerations in decimal, floats
//          in their shortest form. A call without values ends in one "|". Nothing is escaped, so
//          a call whose name or values hold "|" is refused with an error instead of being sent
//          with its later fields shifted.
//   reply  by name: the scene object named by GetReceiverName gets "_NativeReceiveMessage" with
//          the result code (1 success) and then, for the call name and each value, "[|$|]" and
//          it; by listener: the success flag and the call name and values joined by "[|$|]".
//          Both reach OnReceivedMessage on the main thread with the call name as piece 0.
//
// Platforms: only the Android player has a Java side. In the editor calls are logged instead; on
// the other players (the desktop client) there is nothing to call and calls do nothing.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "framework/core/ValueText.h"
#include "kvl/data/Format.h"

namespace engine::sdk {
class NativeModule;
}

class WQN_NativeBase : public engine::Behaviour {
  ENGINE_COMPONENT(WQN_NativeBase, engine::Behaviour)
  ENGINE_METHODS(_NativeReceiveMessage)

 public:
  // One value of a call, in its text form.
  class NativeArg {
   public:
    NativeArg(const char* text) : text_(text != nullptr ? text : "") {}
    NativeArg(std::string_view text) : text_(text) {}
    NativeArg(const std::string& text) : text_(text) {}
    NativeArg(bool value) : text_(value ? "True" : "False") {}
    template <class T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
        NativeArg(T value)
        : text_(std::to_string(value)) {}
    template <class T>
    requires std::is_enum_v<T> NativeArg(T value)
        : text_(std::to_string(static_cast<std::underlying_type_t<T>>(value))) {}
    NativeArg(float value) : text_(KVL::FormatArg(value).ToString()) {}
    NativeArg(double value) : text_(KVL::FormatArg(value).ToString()) {}
    const std::string& text() const { return text_; }

   private:
    std::string text_;
  };
  using NativeArgs = std::vector<NativeArg>;

  // The plug-in's listener interface, bound to the owning module's OnReceivedMessage.
  class OnResponseListener {
   public:
    using delegateOnResponseMessage =
        std::function<void(bool is_success, const std::string& message)>;
    explicit OnResponseListener(delegateOnResponseMessage callback)
        : mCallback(std::move(callback)) {}
    void onResponseMessage(bool is_success, const std::string& message) const {
      if (mCallback) mCallback(is_success, message);
    }

   private:
    delegateOnResponseMessage mCallback;
  };

  static constexpr const char* kCallSeparator = "|";
  static constexpr const char* kRecvSeparator = "[|$|]";
  std::string CALL_SEPARATOR = kCallSeparator;
  std::vector<std::string> RECV_SEPARATORS{kRecvSeparator};

  ~WQN_NativeBase() override;

  virtual std::string GetAndroidClassName() const = 0;
  virtual std::string GetReceiverName() const = 0;
  // Binds the Java side; may run again (each run replaces the handles).
  virtual void Init();
  // A reply, cut down to the call name and its values; the base does nothing.
  virtual void OnReceivedMessage(bool /*is_success*/, const std::string& /*message*/) {}

  // ---- outgoing
  // The values joined by the separator; the empty text for none.
  static std::string MakeParam(const NativeArgs& args, std::string_view separator = kCallSeparator);
  // The call name, the separator, then MakeParam; none (with the reason in error) when the name or
  // a value holds the separator.
  static std::optional<std::string> MakeCallMessage(std::string_view callname,
                                                    const NativeArgs& args,
                                                    std::string* error = nullptr,
                                                    std::string_view separator = kCallSeparator);
  // Sends one call; returns at once, any answer comes later as a reply.
  void NativeCall(std::string_view callname, const NativeArgs& parms);

  // ---- incoming
  // A reply by name: "{code}[|$|]{call name}[|$|]{value}...".
  void _NativeReceiveMessage(const std::string& message_with_result);

  // Piece index of a reply converted to the default's type (bool, integers, texts, enumerations
  // by member name or number ignoring case, KVL::Version); the default, with a warning, when the
  // piece is missing or does not convert.
  template <class T>
  T ParseTo(int index, const std::string& message, const T& defaultValue) const;
  std::string ParseTo(int index, const std::string& message, const char* defaultValue) const {
    return ParseTo<std::string>(index, message, defaultValue);
  }

  // The three handles are set together or not at all.
  bool IsBound() const { return mJavaInstance != nullptr; }

  // ---- the contract's text rules, without a component
  // The text cut at every separator, empty pieces kept.
  static std::vector<std::string> SplitAt(std::string_view text,
                                          const std::vector<std::string>& separators);
  // A reply by name cut into its success flag and the rest (each later piece followed by the first
  // separator); false with the reason when the result code is not a decimal integer.
  static bool CutReply(std::string_view message_with_result,
                       const std::vector<std::string>& separators, bool& is_success,
                       std::string& message, std::string& error);

 protected:
  WQN_NativeBase() = default;
  WQN_NativeBase(const WQN_NativeBase&) = delete;

  void Awake() override;
  void Start() override;

  // The module's Instance: the cached component, else the first in the scene, else a new scene
  // object named T::kReceiverName with the component added.
  template <class T>
  static T* FindOrCreate(engine::Ref<T>& cache);

  static bool OnAndroid();
  static bool InEditor();
  // The module's Java object, for direct calls; only while IsBound.
  engine::sdk::NativeModule& JavaInstance() const;

 private:
  void ClearHandles();
  static std::string DefaultText(const std::string& value) { return value; }
  template <class T>
  static std::string DefaultText(const T& value) {
    if constexpr (KVL::NamedEnum<T>)
      return ValueText::Name(value);
    else
      return KVL::FormatArg(value).ToString();
  }
  void LogParseFailed(const std::string& message, int index, const std::string& defaultText) const;
  void LogParseException(const std::string& message, int index, const std::string& exception) const;

  std::optional<std::string> mJavaClass;  // the class found by name
  bool mCurrentActivity = false;
  std::shared_ptr<engine::sdk::NativeModule> mJavaInstance;
  // The listener's way back to this component; cleared when it is destroyed.
  std::shared_ptr<std::function<void(bool, const std::string&)>> mReplyRoute;
};

// ---- templates ----

template <class T>
T WQN_NativeBase::ParseTo(int index, const std::string& message, const T& defaultValue) const {
  const std::vector<std::string> pieces = SplitAt(message, RECV_SEPARATORS);
  if (index < 0 || index >= static_cast<int>(pieces.size())) {
    LogParseFailed(message, index, DefaultText(defaultValue));
    return defaultValue;
  }
  if constexpr (std::is_same_v<T, std::string>) {
    return pieces[index];
  } else {
    T value{};
    std::string error;
    if (!ValueText::Read(pieces[index], value, error)) {
      LogParseException(message, index, error);
      LogParseFailed(message, index, DefaultText(defaultValue));
      return defaultValue;
    }
    return value;
  }
}

template <class T>
T* WQN_NativeBase::FindOrCreate(engine::Ref<T>& cache) {
  if (T* cached = cache.get()) return cached;
  T* found = engine::FindObjectOfType<T>(true);
  if (found == nullptr) {
    found = &engine::GameObject::Create(T::kReceiverName).template AddComponent<T>();
  }
  cache = engine::Ref<T>(found);
  return found;
}
