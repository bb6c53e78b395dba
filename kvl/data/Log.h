#pragma once
// KVL::Log: the one log of the in-house library. It prints nothing by itself: the application
// installs a sink per level. A level without a sink falls back to the plain sink with a prefix
// ("Warning : ", ...), or is dropped. The formatted forms format only when a sink will receive the
// text, so a disabled level costs a null check; a format text that does not match its arguments
// throws KVL::FormatException then, and only then.
#include <functional>
#include <string>
#include <string_view>

#include "kvl/data/Format.h"

namespace KVL {

class Log {
 public:
  using _LogDelegate = std::function<void(const std::string& strLog)>;

  // Sinks, empty at start; the game installs them on the main thread before connections start.
  static inline _LogDelegate _Log;
  static inline _LogDelegate _LogError;
  static inline _LogDelegate _LogWarning;
  static inline _LogDelegate _LogImportant;
  static inline _LogDelegate _LogDB;
  static inline _LogDelegate _LogUserLog;
  static inline _LogDelegate _Notification;

  // When true, a disconnect caused by handling a message carries that message's log text.
  static inline bool g_UserDisconnectWithPacketLog = true;

  static void Write(std::string_view text) { Emit(_Log, nullptr, text); }
  static void WriteWarning(std::string_view text) { Emit(_LogWarning, "Warning : ", text); }
  static void WriteError(std::string_view text) { Emit(_LogError, "Error : ", text); }
  static void WriteImportant(std::string_view text) { Emit(_LogImportant, "Important : ", text); }
  static void WriteDB(std::string_view text) { Emit(_LogDB, "DB : ", text); }
  static void SendNotification(std::string_view text) { Emit(_Notification, nullptr, text); }

  template <class... Args>
  static void Write(std::string_view format, const Args&... args) {
    EmitFormatted(_Log, nullptr, format, args...);
  }
  template <class... Args>
  static void WriteWarning(std::string_view format, const Args&... args) {
    EmitFormatted(_LogWarning, "Warning : ", format, args...);
  }
  template <class... Args>
  static void WriteError(std::string_view format, const Args&... args) {
    EmitFormatted(_LogError, "Error : ", format, args...);
  }
  template <class... Args>
  static void WriteImportant(std::string_view format, const Args&... args) {
    EmitFormatted(_LogImportant, "Important : ", format, args...);
  }
  template <class... Args>
  static void WriteDB(std::string_view format, const Args&... args) {
    EmitFormatted(_LogDB, "DB : ", format, args...);
  }
  // The user log has the formatted form only.
  template <class... Args>
  static void WriteUserLog(std::string_view format, const Args&... args) {
    EmitFormatted(_LogUserLog, "UserLog : ", format, args...);
  }
  template <class... Args>
  static void SendNotification(std::string_view format, const Args&... args) {
    EmitFormatted(_Notification, nullptr, format, args...);
  }

  // Whether a write at this level would reach any sink (for callers that build costly texts).
  static bool IsEnabled(const _LogDelegate& sink, bool hasFallback = true) {
    return static_cast<bool>(sink) || (hasFallback && static_cast<bool>(_Log));
  }

 private:
  // The sink that receives a write, and whether the prefix applies; null when nobody listens.
  static const _LogDelegate* Target(const _LogDelegate& sink, const char* prefix, bool& prefixed) {
    prefixed = false;
    if (sink) return &sink;
    if (prefix != nullptr && _Log) {
      prefixed = true;
      return &_Log;
    }
    return nullptr;
  }

  static void Emit(const _LogDelegate& sink, const char* prefix, std::string_view text) {
    bool prefixed;
    const _LogDelegate* target = Target(sink, prefix, prefixed);
    if (target == nullptr) return;
    std::string line;
    if (prefixed) line = prefix;
    line += text;
    (*target)(line);
  }

  template <class... Args>
  static void EmitFormatted(const _LogDelegate& sink, const char* prefix, std::string_view format,
                            const Args&... args) {
    bool prefixed;
    const _LogDelegate* target = Target(sink, prefix, prefixed);
    if (target == nullptr) return;
    std::string line = prefixed ? std::string(prefix) : std::string();
    line += Format(format, args...);
    (*target)(line);
  }
};

}  // namespace KVL
