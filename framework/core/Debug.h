#pragma once
// Debug: the game's way to the engine's error and warning log, and its usual report of an
// unexpected state. Messages pass through unchanged; the formatted forms format first, so a format
// text that does not match its arguments throws KVL::FormatException.
//
// Until the engine's log is attached through SetEngineLog, messages go to standard error.
#include <functional>
#include <string>
#include <string_view>

#include "kvl/data/Format.h"

class Debug {
 public:
  enum class LogType { Error, Warning };
  using EngineLog = std::function<void(LogType type, const std::string& message)>;

  // Attaches the engine's log (tests attach a capture); an empty function detaches it.
  static void SetEngineLog(EngineLog log);

  template <class T>
  static void LogError(const T& message) {
    Write(LogType::Error, KVL::FormatArg(message).ToString());
  }
  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    Write(LogType::Error, KVL::Format(format, args...));
  }
  template <class T>
  static void LogWarning(const T& message) {
    Write(LogType::Warning, KVL::FormatArg(message).ToString());
  }
  template <class... Args>
  static void LogWarningFormat(std::string_view format, const Args&... args) {
    Write(LogType::Warning, KVL::Format(format, args...));
  }

 private:
  static void Write(LogType type, const std::string& message);
};
