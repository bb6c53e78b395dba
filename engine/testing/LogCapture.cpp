#include "engine/testing/LogCapture.h"

namespace engine::testing {

LogCapture::LogCapture()
    : listener_(
          Log::Listen([this](const std::string& condition, const std::string& stack, LogType type) {
            entries_.push_back({type, condition, stack});
          })) {}

std::vector<std::string> LogCapture::Texts(LogType type) const {
  std::vector<std::string> texts;
  for (const Entry& e : entries_) {
    if (e.type == type) texts.push_back(e.condition);
  }
  return texts;
}

int LogCapture::Count(LogType type) const {
  int count = 0;
  for (const Entry& e : entries_) count += e.type == type ? 1 : 0;
  return count;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  for (const Entry& e : entries_) {
    if (e.type == type && e.condition.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine::testing
