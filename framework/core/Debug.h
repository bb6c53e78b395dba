#pragma once
// Debug: the game's way to the engine's error and warning log, and its usual report of an
// unexpected state. Messages pass through unchanged; the formatted forms format first, so a format
// text that does not match its arguments throws KVL::FormatException.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "kvl/data/Format.h"

class Debug {
 public:
  template <class T>
  static void LogError(const T& message) {
    engine::Log::Error(KVL::FormatArg(message).ToString());
  }
  template <class... Args>
  static void LogErrorFormat(std::string_view format, const Args&... args) {
    engine::Log::Error(KVL::Format(format, args...));
  }
  template <class T>
  static void LogWarning(const T& message) {
    engine::Log::Warning(KVL::FormatArg(message).ToString());
  }
  template <class... Args>
  static void LogWarningFormat(std::string_view format, const Args&... args) {
    engine::Log::Warning(KVL::Format(format, args...));
  }
};
