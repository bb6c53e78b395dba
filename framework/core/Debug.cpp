/*
 * Hands each message to the attached log function, or prints it to stderr with a prefix while none
 * is attached.
 */
#include "framework/core/Debug.h"

#include <cstdio>
#include <utility>

namespace {

Debug::EngineLog& Attached() {
  // Built on first use, so callers need no initialization order.
  static Debug::EngineLog log;
  return log;
}

}  // namespace

void Debug::SetEngineLog(EngineLog log) { Attached() = std::move(log); }

void Debug::Write(LogType type, const std::string& message) {
  if (const EngineLog& log = Attached()) {
    log(type, message);
    return;
  }
  std::fprintf(stderr, "%s%s\n", type == LogType::Error ? "Error: " : "Warning: ", message.c_str());
}
