#pragma once
// Test helper: captures what reaches the engine's log through Debug while it lives.
#include <string>
#include <vector>

#include "framework/core/Debug.h"

class DebugCapture {
 public:
  DebugCapture() {
    Debug::SetEngineLog([this](Debug::LogType type, const std::string& message) {
      (type == Debug::LogType::Error ? errors : warnings).push_back(message);
    });
  }
  ~DebugCapture() { Debug::SetEngineLog(nullptr); }
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};
