/*
 * Checks the pictures by decoding them again, independently of the code that writes them. Decode
 * walks the chunks, compares their CRCs and inflates the pixel rows, and the tests look at size,
 * filter bytes and colour. Another test feeds ForPath malformed paths, and the last fetches a
 * picture through a running SandboxHttpServer.
 */
#include "sandbox/SandboxPicture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <string>

#include "sandbox/SandboxHttpServer.h"

namespace {

uint32_t Read32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
  // The bytes are read through unsigned char, since a signed one of 0x80 or more would spread its
  // sign over the higher bits. Reading past the end throws from at().
  return value;
}

struct Decoded {
  uint32_t width = 0, height = 0;
  std::string pixels;  // the filtered rows, inflated
  bool crcs = true;
};

// Walks the chunks as a decoder would, checking each one's CRC.
Decoded Decode(const std::string& png) {
  Decoded out;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string packed;
  // Twelve bytes are the smallest chunk: length, type and CRC, four each, with no data. IEND is
  // such a chunk, so the bound must let exactly twelve through.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = Read32(png, at);
    const std::string type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    // Starts at the type and not at the data, because the CRC covers both.
    const std::string body = png.substr(at + 4, length + 4);
    if (Read32(png, at + 8 + length) !=
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))) {
      out.crcs = false;
    }
    if (type == "IHDR") {
      out.width = Read32(data, 0);
      out.height = Read32(data, 4);
    }
    if (type == "IDAT") packed += data;
    at += 12 + length;
  }
  // A row is one filter byte and three bytes a pixel: 36 by 12 gives 12 * 109 = 1308 bytes. Longer
  // data makes uncompress fail; shorter data shrinks the result below, where the test's size check
  // finds it.
  uLongf size = static_cast<uLongf>(out.height) * (out.width * 3 + 1);
  out.pixels.assign(size, '\0');
  EXPECT_EQ(
      uncompress(reinterpret_cast<Bytef*>(out.pixels.data()), &size,
                 reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())),
      Z_OK);
  out.pixels.resize(size);
  return out;
}

TEST(SandboxPictureTest, APicturePathGivesAPngOfItsSizeInOneColourOfItsName) {
  const std::optional<std::string> png =
      SandboxPicture::ForPath("/pictures/36x12/uevent/banner_70001.png");
  ASSERT_TRUE(png);
  const Decoded picture = Decode(*png);
  EXPECT_TRUE(picture.crcs);
  EXPECT_EQ(picture.width, 36u);
  EXPECT_EQ(picture.height, 12u);
  ASSERT_EQ(picture.pixels.size(), 12u * (36 * 3 + 1));
  // Skips the filter byte of the first row to take its first pixel, the colour all the others must
  // have.
  const std::string first = picture.pixels.substr(1, 3);
  for (size_t row = 0; row < 12; ++row) {
    const size_t at = row * (36 * 3 + 1);
    EXPECT_EQ(picture.pixels[at], '\0') << "row " << row << " is unfiltered";
    for (size_t x = 0; x < 36; ++x) EXPECT_EQ(picture.pixels.substr(at + 1 + x * 3, 3), first);
  }
  // Differs from the first path in the name alone, so a different colour must come from the name.
  const Decoded other = Decode(*SandboxPicture::ForPath("/pictures/36x12/uevent/image_70001.png"));
  EXPECT_NE(other.pixels.substr(1, 3), first) << "another name, another colour";
}

TEST(SandboxPictureTest, OnlyTheWholeFormWithSidesInRangeIsAPicture) {
  // Each path breaks one rule: a side of 0, 2049 or -1, a missing side, letters after a number, no
  // "x", no size folder, another prefix or ending, or nothing before ".png".
  for (const char* path :
       {"/pictures/0x10/a.png", "/pictures/10x0/a.png", "/pictures/2049x10/a.png",
        "/pictures/10x10/a.jpg", "/pictures/10x10/.png", "/pictures/10/a.png",
        "/pictures/10x10a/a.png", "/pictures/-1x10/a.png", "/pictures/a.png",
        "/picture/10x10/a.png", "/pictures/x10/a.png"}) {
    EXPECT_FALSE(SandboxPicture::ForPath(path)) << path;
  }
  // Both limits are themselves allowed, 2048 as well as 1.
  EXPECT_TRUE(SandboxPicture::ForPath("/pictures/2048x1/a.png"));
}

TEST(SandboxPictureTest, TheHttpServerAnswersAPictureGetAsAPng) {
  // Without a patch folder, JSON answers or services, only the picture path can give the 200
  // below.
  SandboxHttpServer server(std::nullopt, {}, [](std::string_view) -> Json { return nullptr; },
                           nullptr, {});
  server.Start(0);
  httplib::Client client("127.0.0.1", server.Port());
  client.set_read_timeout(3, 0);
  const auto got = client.Get("/pictures/8x4/unotice/banner_1.png");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(Decode(got->body).width, 8u);
  // The ending alone makes this path no picture, and the server must then answer 404 as for any
  // unknown path.
  const auto wrong = client.Get("/pictures/8x4/unotice/banner_1.gif");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->status, 404);
  server.Stop();
}

}  // namespace
