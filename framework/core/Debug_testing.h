#pragma once
// Test helper: the warnings and errors that reach the engine's log while it lives.
#include <string>
#include <vector>

#include "engine/core/Log.h"

class DebugCapture {
 public:
  DebugCapture()
      : listener_(engine::Log::Listen([this](const std::string& condition, const std::string&, engine::LogType type) {
          if (type == engine::LogType::Error) errors.push_back(condition);
          if (type == engine::LogType::Warning) warnings.push_back(condition);
        })) {}
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  engine::Log::Listener listener_;
};
