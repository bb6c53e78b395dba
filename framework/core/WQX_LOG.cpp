#include "framework/core/WQX_LOG.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/app/Application.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Path.h"
#include "kvl/data/DateTime.h"

std::string_view WQX_LOG::LevelName(ELevel level) {
  switch (level) {
    case ELevel::Error:
      return "Error";
    case ELevel::Warning:
      return "Warning";
    case ELevel::Debug:
      return "Debug";
    case ELevel::Noraml:
      return "Noraml";
  }
  return "Noraml";
}

void WQX_LOG::Reset() {
  IsDev = false;
  _LogToFile = false;
  mLogCallback.clear();
  mLogFileName = "default.log";
}

void WQX_LOG::LOG_TO_FILE(bool value) {
  _LogToFile = value;
  if (!value) return;
  mLogFileName = WQX_Path::GetDocumentsFilePath(
      KVL::Format("Log-{0:yyyyMMdd-HHmmss}.log", KVL::DateTime::Now()));
  LogDebug("** Begin New Log file **");
}

std::string WQX_LOG::GroupFormat(size_t count) {
  std::string format;
  for (size_t i = 0; i < count; ++i) format += "({" + std::to_string(i) + "})";
  return format;
}

bool WQX_LOG::InDevelopmentHost() {
  return engine::Application::isEditor();
}

void WQX_LOG::Write(ELevel level, std::string_view text) {
  if (!InDevelopmentHost() && !IsDev) return;
  const std::string message = KVL::Format("[WQ:{0}]{1}", LevelName(level), text);
  if (level == ELevel::Warning) Debug::LogWarning(message);
  if (level == ELevel::Error) Debug::LogError(message);
  if (_LogToFile) AppendToFile(level, message);
  if (!mLogCallback.empty()) {
    const std::string line = KVL::Format("[{0}] {1}", LevelName(level), message);
    for (const OnLogCallback& callback : mLogCallback) callback(line);
  }
}

void WQX_LOG::AppendToFile(ELevel level, const std::string& message) {
  const std::string line = KVL::Format("[{0}][{1:yyyy-MM-dd HH:mm:ss}] {2}\n", LevelName(level),
                                       KVL::DateTime::Now(), message);
  std::FILE* file = std::fopen(mLogFileName.c_str(), "ab");
  if (file == nullptr) throw std::system_error(errno, std::generic_category(), mLogFileName);
  bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  ok = std::fflush(file) == 0 && ok;
  int code = errno;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) throw std::system_error(code, std::generic_category(), mLogFileName);
}
