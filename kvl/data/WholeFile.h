#pragma once
// KVL::WholeFile: a local file read whole into memory, with the error texts that the table, XML
// and CSV readers report. Where a table is read from, a location, follows one rule for every
// table form: a local path, or a "file://" address of one; any other address is refused, never
// fetched.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KVL {

class WholeFile {
 public:
  // What a file read whole may hold unless its reader names a tighter bound: more than any table
  // of the game, and far less than the memory of a device.
  static constexpr size_t kMaxBytes = size_t{256} << 20;

  // The file's bytes; none, with the error "Could not find file '{path}'." when it does not open,
  // "Could not read file '{path}'." when reading it fails (a folder, an I/O error) or "File
  // '{path}' is larger than {maxBytes} bytes." past the bound (a device that never ends, too).
  static std::optional<std::vector<uint8_t>> TryRead(const std::string& path, std::string& error,
                                                     size_t maxBytes = kMaxBytes);

  // The same, throwing Error (constructible from the text) on failure.
  template <class Error = std::runtime_error>
  static std::vector<uint8_t> Read(const std::string& path, size_t maxBytes = kMaxBytes) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = TryRead(path, error, maxBytes);
    if (!bytes) throw Error(error);
    return std::move(*bytes);
  }

  // The local path of a table location: "file://" dropped; another address ("http://...")
  // throws std::invalid_argument.
  static std::string LocalPath(std::string_view location);
};

}  // namespace KVL
