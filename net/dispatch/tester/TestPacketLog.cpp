#include "net/dispatch/tester/TestPacketLog.h"

#include <system_error>

#include "engine/core/Log.h"
#include "framework/core/WQX_Path.h"
#include "kvl/data/Format.h"

TestPacketLog::TestPacketLog(std::filesystem::path file) : path_(std::move(file)) {
  std::error_code error;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
  std::filesystem::remove(path_, error);
  file_.open(path_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file_.is_open()) Warn("cannot be opened");
}

TestPacketLog::~TestPacketLog() {
  if (file_.is_open()) file_.flush();
}

std::filesystem::path TestPacketLog::DefaultPath(KVL::DateTime localNow) {
  return WQX_Path::GetDocumentsFilePath(
      KVL::Format("TestPacketLog_{0:yyyyMMddHHmmss}.log", localNow));
}

void TestPacketLog::Write(std::string_view line) {
  text_.append(line);
  text_.push_back('\n');
  if (!file_.is_open()) return;
  file_ << line << '\n';
  file_.flush();
  if (!file_.good()) Warn("cannot be written");
}

std::string_view TestPacketLog::Tail(size_t bytes) const {
  if (text_.size() <= bytes) return text_;
  size_t start = text_.size() - bytes;
  // Not in the middle of a character.
  while (start < text_.size() && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) ++start;
  return std::string_view(text_).substr(start);
}

void TestPacketLog::Warn(const std::string& what) {
  if (warned_) return;
  warned_ = true;
  engine::Log::Warning("TestPacket log file " + path_.string() + " " + what);
}
