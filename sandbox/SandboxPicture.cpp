/*
 * Turns a picture path into the bytes of a one-colour PNG, built in memory on each call. ForPath
 * takes the path apart, checks both sides and derives a colour from the name; SolidPng then writes
 * the signature and the IHDR, IDAT and IEND chunks in the order the format demands. Nothing is
 * kept between calls.
 */
#include "sandbox/SandboxPicture.h"

#include <zlib.h>

#include <charconv>
#include <cstdint>
#include <functional>
#include <vector>

namespace SandboxPicture {

namespace {

// PNG stores its integers with the highest byte first, so 36 becomes 00 00 00 24 in hex.
void Put32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The length counts the data alone, while the CRC covers the type and the data; a decoder rejects
// a chunk that mixes these up.
void Chunk(std::string& out, const char type[4], const std::string& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                         static_cast<uInt>(body.size()))));
}

// A side of 1 to kMaxSide, the whole text.
std::optional<int> Side(std::string_view text) {
  int value = 0;
  // from_chars takes no leading space or plus sign but does take a minus, which the range test
  // catches. For "10a" it stops before the end, and empty text is an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide)
    return std::nullopt;
  return value;
}

}  // namespace

std::string SolidPng(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  Chunk(png, "IHDR", header);
  std::vector<unsigned char> rows;
  rows.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) rows.insert(rows.end(), {r, g, b});
  }
  // compressBound gives the worst case, so the buffer cannot be too small. compress2 then sets
  // size to the bytes it wrote, and the resize cuts off the unused tail.
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, rows.data(),
            static_cast<uLong>(rows.size()), 9);
  packed.resize(size);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

std::optional<std::string> ForPath(std::string_view path) {
  if (!path.starts_with(kPrefix)) return std::nullopt;
  path.remove_prefix(kPrefix.size());
  // Only the first slash divides: "36x12/uevent/a.png" has the name "uevent/a.png", and the folder
  // counts towards the colour.
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string_view size = path.substr(0, slash);
  const std::string_view name = path.substr(slash + 1);
  // The length test refuses a bare ".png", which has no name before its ending.
  if (name.size() <= 4 || !name.ends_with(".png")) return std::nullopt;
  const size_t by = size.find('x');
  if (by == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = Side(size.substr(0, by));
  const std::optional<int> height = Side(size.substr(by + 1));
  if (!width || !height) return std::nullopt;
  const size_t hash = std::hash<std::string_view>{}(name);
  // Mid-tone colours: neither black nor white, whatever the name.
  auto tone = [&](int shift) { return static_cast<unsigned char>(64 + ((hash >> shift) & 0x7f)); };
  return SolidPng(*width, *height, tone(0), tone(8), tone(16));
}

}  // namespace SandboxPicture
