#pragma once
// Test helper: writes binary deltas in the layout OctoDelta reads, command by command, or as a
// simple diff (the common prefix and suffix copied, the middle as data).
//
//   OctoDeltaWriter delta;
//   delta.Copy(0, 4).Data("new").Copy(10, 6);
//   std::vector<uint8_t> bytes = delta.Build(expectedResult);
#include <nettle/sha1.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "startup/OctoDelta.h"

class OctoDeltaWriter {
 public:
  OctoDeltaWriter& Copy(int64_t offset, int64_t length) {
    commands_.push_back(OctoDelta::kCopyCommand);
    Int64(commands_, offset);
    Int64(commands_, length);
    return *this;
  }
  OctoDeltaWriter& Data(std::span<const uint8_t> bytes) {
    commands_.push_back(OctoDelta::kDataCommand);
    Int64(commands_, static_cast<int64_t>(bytes.size()));
    commands_.insert(commands_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  OctoDeltaWriter& Data(std::string_view text) {
    return Data(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  // Raw bytes after the commands written so far (malformed deltas).
  OctoDeltaWriter& Raw(std::span<const uint8_t> bytes) {
    commands_.insert(commands_.end(), bytes.begin(), bytes.end());
    return *this;
  }

  // The delta declaring the SHA-1 of result.
  std::vector<uint8_t> Build(std::span<const uint8_t> result) const {
    uint8_t hash[SHA1_DIGEST_SIZE];
    sha1_ctx sha;
    sha1_init(&sha);
    sha1_update(&sha, result.size(), result.data());
    sha1_digest(&sha, SHA1_DIGEST_SIZE, hash);
    std::vector<uint8_t> out(Header().begin(), Header().end());
    out.push_back(4);
    for (char c : std::string_view("SHA1")) out.push_back(static_cast<uint8_t>(c));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(SHA1_DIGEST_SIZE >> (8 * i)));
    out.insert(out.end(), hash, hash + SHA1_DIGEST_SIZE);
    for (char c : std::string_view(">>>")) out.push_back(static_cast<uint8_t>(c));
    out.insert(out.end(), commands_.begin(), commands_.end());
    return out;
  }

  // A delta from basis to target: the common prefix and suffix copied, the rest as data.
  static std::vector<uint8_t> Diff(std::span<const uint8_t> basis,
                                   std::span<const uint8_t> target) {
    size_t prefix = 0;
    while (prefix < basis.size() && prefix < target.size() && basis[prefix] == target[prefix])
      ++prefix;
    size_t suffix = 0;
    while (suffix < basis.size() - prefix && suffix < target.size() - prefix &&
           basis[basis.size() - 1 - suffix] == target[target.size() - 1 - suffix])
      ++suffix;
    OctoDeltaWriter delta;
    if (prefix > 0) delta.Copy(0, static_cast<int64_t>(prefix));
    if (target.size() > prefix + suffix)
      delta.Data(target.subspan(prefix, target.size() - prefix - suffix));
    if (suffix > 0)
      delta.Copy(static_cast<int64_t>(basis.size() - suffix), static_cast<int64_t>(suffix));
    return delta.Build(target);
  }

 private:
  static std::span<const uint8_t> Header() {
    static constexpr uint8_t kHeader[] = {'O', 'C', 'T', 'O', 'D', 'E', 'L', 'T', 'A', 1};
    return kHeader;
  }
  static void Int64(std::vector<uint8_t>& out, int64_t value) {
    for (int i = 0; i < 8; ++i)
      out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
  }

  std::vector<uint8_t> commands_;
};
