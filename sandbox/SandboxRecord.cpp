#include "sandbox/SandboxRecord.h"

#include <stdexcept>

SandboxRecord::SandboxRecord(const std::filesystem::path& file)
    : file_(file, std::ios::out | std::ios::app) {
  if (!file_) throw std::runtime_error("cannot write the record file " + file.string());
}

void SandboxRecord::Add(Json entry) {
  if (file_.is_open()) {
    // Texts from clients may hold bytes that are no UTF-8; they are written replaced.
    file_ << entry.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    file_.flush();
  }
  entries_.push_back(std::move(entry));
}

std::vector<Json> SandboxRecord::Of(std::string_view server, std::string_view className) const {
  std::vector<Json> out;
  for (const Json& entry : entries_) {
    if (entry.value("server", "") == server && entry.value("class", "") == className)
      out.push_back(entry);
  }
  return out;
}
