#pragma once
// engine::AssetBundlePacker: writes asset bundles (AssetBundle.h) from named entries, for tests,
// tools and the sandbox. Entries keep the order they were added in; names must be unique.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetBundlePacker {
 public:
  explicit AssetBundlePacker(std::string bundleName) : name_(std::move(bundleName)) {}

  // False (and nothing added) for a bad kind, an empty or repeated name, or a tab or line break in
  // a name.
  bool Add(std::string kind, std::string name, std::string bytes);
  bool AddText(std::string name, std::string text) {
    return Add("text", std::move(name), std::move(text));
  }
  bool AddTemplate(std::string name, std::string templatePath) {
    return Add("template", std::move(name), std::move(templatePath));
  }

  bool Pack(std::string& out, std::string& error) const;
  // Writes through a temporary file that replaces the target only when complete; the CRC-32 of
  // the written bytes goes to *crc when given.
  bool WriteFile(const std::filesystem::path& path, uint32_t* crc, std::string& error) const;

  static uint32_t Crc32(const std::string& bytes);

 private:
  struct Entry {
    std::string kind, name, bytes;
  };
  std::string name_;
  std::vector<Entry> entries_;
};

}  // namespace engine
