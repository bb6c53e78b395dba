#pragma once
// The zip container of asset bundles, over libzip in memory: reading named files out of a zip
// with caps on their number and size, and writing a zip from named files.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct zip;

namespace engine::detail {

class BundleArchive {
 public:
  static constexpr int64_t kMaxEntries = 20000;
  static constexpr uint64_t kMaxEntryBytes = 256ull * 1024 * 1024;

  ~BundleArchive();
  // The archive over the bytes (kept alive by the archive); null with a reason when they are no
  // zip.
  static std::unique_ptr<BundleArchive> Open(std::shared_ptr<const std::string> bytes,
                                             std::string& error);
  bool Contains(std::string_view path) const;
  // The whole file; false with a reason when it is missing, too large or damaged (CRC).
  bool Read(std::string_view path, std::string& out, std::string& error) const;

  // The time every written file carries: 1980-01-01 00:00 in the zip's DOS form.
  static constexpr uint16_t kFixedDosTime = 0;
  static constexpr uint16_t kFixedDosDate = (0 << 9) | (1 << 5) | 1;

  // A deflated zip of the files, in order; the same files give the same bytes.
  static bool Write(const std::vector<std::pair<std::string, std::string>>& files, std::string& out,
                    std::string& error);

 private:
  BundleArchive() = default;
  struct Closer {
    void operator()(zip* handle) const;
  };
  std::shared_ptr<const std::string> bytes_;  // the archive reads from these
  std::unique_ptr<zip, Closer> zip_;
};

}  // namespace engine::detail
