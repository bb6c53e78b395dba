#pragma once
// SandboxRecord: what the sandbox's servers received, one JSON object per message, verify record
// or disconnect, in arrival order:
//   {"server":"game","class":"C2G_AccountLogin","fields":{...}}
//   {"server":"game","class":"KVL.PacketDisconnect","by":"client","fields":{...}}
// Secret fields show "(redacted)". Kept in memory for tests and, when a file is given, written
// to it as one line each, flushed at once so that a reader sees every line that was recorded.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sandbox/MessageJson.h"

class SandboxRecord {
 public:
  SandboxRecord() = default;
  // Appends to the file; throws std::runtime_error when it cannot be opened.
  explicit SandboxRecord(const std::filesystem::path& file);

  void Add(Json entry);
  const std::vector<Json>& Entries() const { return entries_; }
  // The entries of one server and class, in order.
  std::vector<Json> Of(std::string_view server, std::string_view className) const;

 private:
  std::vector<Json> entries_;
  std::ofstream file_;
};
