/*
 * Collects named entries in memory and writes them as a zip archive whose manifest AssetBundle can
 * parse. Add rejects what would break the line format, Pack builds the manifest and numbers the
 * files, and WriteFile puts the packed bytes on disk. The header line, field order and kind
 * characters must stay in step with AssetBundle::Open.
 */
#include "engine/bundles/AssetBundlePacker.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/bundles/BundleArchive.h"

namespace engine {

namespace {

// Tabs separate the manifest's fields and line breaks end its lines, so either one inside a name
// would change how the line is parsed.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("\t\r\n") == std::string::npos;
}

}  // namespace

bool AssetBundlePacker::Add(std::string kind, std::string name, std::string bytes) {
  const bool kindOk = !kind.empty() && std::all_of(kind.begin(), kind.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
  });
  if (!kindOk || !PlainName(name)) return false;
  if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }))
    return false;
  entries_.push_back({std::move(kind), std::move(name), std::move(bytes)});
  return true;
}

bool AssetBundlePacker::Pack(std::string& out, std::string& error) const {
  if (!PlainName(name_)) {
    error = "a bundle needs a name without tabs or line breaks";
    return false;
  }
  std::vector<std::pair<std::string, std::string>> files;
  std::string manifest = "bundle 1\nname\t" + name_ + "\n";
  for (size_t i = 0; i < entries_.size(); ++i) {
    char path[32];
    // Files are numbered instead of named after their assets, so a name may hold characters that
    // are awkward in a path. Entry 0 becomes files/0000.bin and entry 12345 files/12345.bin; even
    // a 20-digit index takes 31 bytes with the terminator.
    std::snprintf(path, sizeof path, "files/%04zu.bin", i);
    manifest += "entry\t" + entries_[i].kind + "\t" + entries_[i].name + "\t" + path + "\n";
    files.emplace_back(path, entries_[i].bytes);
  }
  files.insert(files.begin(), {"manifest.txt", manifest});
  return detail::BundleArchive::Write(files, out, error);
}

bool AssetBundlePacker::WriteFile(const std::filesystem::path& path, uint32_t* crc,
                                  std::string& error) const {
  std::string bytes;
  if (!Pack(bytes, error)) return false;
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check brings out write errors that would otherwise stay hidden in the
    // buffer. The enclosing block closes the file before the rename.
    out.flush();
    if (!out) {
      error = "cannot write " + temporary.string();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // The message is built first, because the remove below overwrites ec.
    error = "cannot replace " + path.string() + ": " + ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  if (crc != nullptr) *crc = Crc32(bytes);
  return true;
}

uint32_t AssetBundlePacker::Crc32(const std::string& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (size_t at = 0; at < bytes.size();) {
    const size_t n = std::min<size_t>(bytes.size() - at, 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(n));
    at += n;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace engine
