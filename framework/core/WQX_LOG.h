#pragma once
// WQX_LOG: the framework's tagged log. It writes only in the development host or when IsDev is
// set, which nothing in the client does, so on a device it produces nothing. A message is tagged
// "[WQ:<level>]"; warnings and errors go on to Debug, every level to the optional log file in the
// documents folder and to the listeners.
//
// Formatted forms take a format text first; the argument-only forms write their arguments as
// "(a)(b)...". A text right after the level (or first, for the level-named forms) is always the
// format text.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "kvl/data/Format.h"

class WQX_LOG {
 public:
  enum class ELevel : int32_t { Error = 0, Warning = 1, Debug = 2, Noraml = 3 };
  using OnLogCallback = std::function<void(const std::string& text)>;

  static inline bool IsDev = false;

  static bool LOG_TO_FILE() { return _LogToFile; }
  // Setting true starts a new file "Log-<yyyyMMdd-HHmmss>.log" in the documents folder.
  static void LOG_TO_FILE(bool value);
  static const std::string& LogFileName() { return mLogFileName; }
  static void SetCallback(OnLogCallback callback) { mLogCallback.push_back(std::move(callback)); }

  template <class... Args>
  static void Log(ELevel level, const Args&... args) {
    Write(level, Compose(args...));
  }
  template <class... Args>
  requires(sizeof...(Args) == 0 || !std::same_as<std::tuple_element_t<0, std::tuple<Args..., int>>,
                                                 ELevel>) static void Log(const Args&... args) {
    Write(ELevel::Noraml, Compose(args...));
  }
  template <class... Args>
  static void LogError(const Args&... args) {
    Write(ELevel::Error, Compose(args...));
  }
  template <class... Args>
  static void LogWarning(const Args&... args) {
    Write(ELevel::Warning, Compose(args...));
  }
  template <class... Args>
  static void LogDebug(const Args&... args) {
    Write(ELevel::Debug, Compose(args...));
  }
  // Only in the development host; elsewhere not even formatted.
  template <class... Args>
  static void LogEditor(const Args&... args) {
    if (InDevelopmentHost()) Write(ELevel::Debug, Compose(args...));
  }
  static void LogText(std::string_view text) { Write(ELevel::Debug, text); }

  static std::string_view LevelName(ELevel level);

  // Back to the state at start (tests).
  static void Reset();

 private:
  template <class T>
  static constexpr bool IsText = std::convertible_to<const T&, std::string_view>;

  // "{0}"-style formatting when the first argument is a text, else "({0})({1})..." of all of them.
  template <class First, class... Rest>
  static std::string Compose(const First& first, const Rest&... rest) {
    if constexpr (IsText<First>) {
      return KVL::Format(std::string_view(first), rest...);
    } else {
      return KVL::Format(GroupFormat(1 + sizeof...(Rest)), first, rest...);
    }
  }
  static std::string Compose() { return {}; }
  static std::string GroupFormat(size_t count);

  static bool InDevelopmentHost();
  static void Write(ELevel level, std::string_view text);
  static void AppendToFile(ELevel level, const std::string& message);

  static inline bool _LogToFile = false;
  static inline std::vector<OnLogCallback> mLogCallback;
  static inline std::string mLogFileName = "default.log";
};
