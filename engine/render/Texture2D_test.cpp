/*
 * Tests Texture2D through its public calls: decoding, encoding, sampling, readability, size checks
 * and loading through Resources. The helpers build valid image files, or PNG files chunk by chunk
 * where a header must lie about its size, and the tests damage such bytes at known offsets.
 * Expected pixels are listed from the bottom row up, while the source images are written from the
 * top down. LogCapture serves the tests that expect logged errors.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

// Test images are made here with libpng and libjpeg directly, not with the code under test.
std::vector<uint8_t> MakePng(int width, int height, bool alpha,
                             const std::vector<uint8_t>& topDownPixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call writes the file. The
  // row stride of 0 means tightly packed rows.
  EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, topDownPixels.data(), 0, nullptr),
            0);
  std::vector<uint8_t> out(size);
  EXPECT_NE(
      png_image_write_to_memory(&image, out.data(), &size, 0, topDownPixels.data(), 0, nullptr), 0);
  // The second call stores the number of bytes really written in size, which may be less than was
  // reserved.
  out.resize(size);
  return out;
}

std::vector<uint8_t> MakeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  // The error handler has to be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space to be set, and resets the other parameters, so the quality call must come
  // after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // The image is one flat colour, so a single row is built and written height times.
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[3 * x] = r;
    row[3 * x + 1] = g;
    row[3 * x + 2] = b;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // buffer and size are final only after jpeg_finish_compress. The memory was allocated by the
  // library and is the caller's to free, hence the copy first.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  // Shifts of 24, 16, 8 and 0 put the highest byte first: 9000 becomes 00 00 23 28.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A PNG chunk is length, type, data and CRC. The length counts the data alone, whereas the CRC
// covers the type and the data, which is why start is taken after the length and 4 is added to the
// size.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(
      out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(data.size() + 4))));
}

// A PNG claiming the size, with an empty image data chunk.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  for (uint8_t b : {8, 2, 0, 0, 0}) header.push_back(b);  // 8-bit RGB
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", {});
  PutChunk(out, "IEND", {});
  return out;
}

// A 2 x 2 image, top row red and green, bottom row blue and half-transparent white.
const std::vector<uint8_t> kQuad = {255, 0, 0,   255, 0,   255, 0,   255,
                                    0,   0, 255, 255, 255, 255, 255, 128};

// The expected order shows the vertical flip: blue and white, the last row of the file, come out
// as pixels 0 and 1. The alpha of 128 must come through unchanged.
TEST(Texture2DTest, DecodesAPngWithItsSizeOrientationAndAlpha) {
  Texture2D texture(4, 4);
  ASSERT_TRUE(texture.LoadImage(MakePng(2, 2, true, kQuad)));
  EXPECT_EQ(texture.width(), 2);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_EQ(texture.format(), TextureFormat::ARGB32);
  const std::vector<Color32> pixels = texture.GetPixels32();  // bottom row first
  ASSERT_EQ(pixels.size(), 4u);
  EXPECT_EQ(pixels[0], Color32(0, 0, 255, 255));
  EXPECT_EQ(pixels[1], Color32(255, 255, 255, 128));
  EXPECT_EQ(pixels[2], Color32(255, 0, 0, 255));
  EXPECT_EQ(pixels[3], Color32(0, 255, 0, 255));
  EXPECT_TRUE(texture.lastLoadError().empty());
}

TEST(Texture2DTest, DecodesAJpegAsRgb24) {
  Texture2D texture(4, 4);
  // Odd sides, so neither is a multiple of the 8-pixel JPEG block and the padding must be cut off.
  ASSERT_TRUE(texture.LoadImage(MakeJpeg(33, 17, 200, 40, 90)));
  EXPECT_EQ(texture.width(), 33);
  EXPECT_EQ(texture.height(), 17);
  EXPECT_EQ(texture.format(), TextureFormat::RGB24);
  const Color32 c = texture.GetPixel(16, 8);
  // JPEG is lossy, so even a flat colour is compared with a tolerance.
  EXPECT_NEAR(c.r, 200, 4);
  EXPECT_NEAR(c.g, 40, 4);
  EXPECT_NEAR(c.b, 90, 4);
  EXPECT_EQ(c.a, 255);
}

TEST(Texture2DTest, RefusesOversizedAndDamagedImagesWithTheFailurePicture) {
  std::vector<uint8_t> truncatedPng = MakePng(64, 64, false, std::vector<uint8_t>(64 * 64 * 3, 77));
  truncatedPng.resize(truncatedPng.size() / 2);
  std::vector<uint8_t> badCrcPng = MakePng(2, 2, true, kQuad);
  // The signature takes 8 bytes, the chunk's length and type 8 more and its data 13, so the CRC
  // starts at byte 29.
  badCrcPng[29] ^= 0xff;  // inside the header chunk's CRC
  std::vector<uint8_t> wideJpeg = MakeJpeg(16, 8, 1, 2, 3);
  for (size_t i = 2; i + 8 < wideJpeg.size();
       ++i) {  // SOF0: FF C0, length, precision, height, width
    if (wideJpeg[i] == 0xFF && wideJpeg[i + 1] == 0xC0) {
      wideJpeg[i + 7] = 0x23;  // width 0x2328 = 9000
      wideJpeg[i + 8] = 0x28;
      break;
    }
  }
  std::vector<uint8_t> garbledJpeg = MakeJpeg(16, 16, 1, 2, 3);
  // The first two bytes, the JPEG start marker, are kept so that the data is still taken for a
  // JPEG and fails inside that decoder.
  for (size_t i = 2; i < 40; ++i) garbledJpeg[i] = 0x5a;
  // reason is a piece of text that lastLoadError must contain, so a case cannot pass by failing
  // for another cause. 4097 x 4097 is within the side cap of 8192 but has 16785409 pixels, just
  // over the cap of 16777216, so it tests the pixel cap alone.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "neither"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither"},
      {"PNG wider than the side cap", PngHeaderOnly(Texture2D::kMaxImageSide + 1, 1), "too large"},
      {"PNG above the pixel cap", PngHeaderOnly(4097, 4097), "too large"},
      {"PNG of zero width", PngHeaderOnly(0, 5), "PNG"},
      {"truncated PNG", truncatedPng, "PNG"},
      {"PNG with a bad CRC", badCrcPng, "PNG"},
      {"JPEG wider than the side cap", wideJpeg, "too large"},
      {"garbled JPEG", garbledJpeg, "JPEG"},
  };
  for (const Case& c : cases) {
    // A fresh texture for each case, so the 8 x 8 failure picture cannot be left over from the
    // case before.
    Texture2D texture(4, 4);
    EXPECT_FALSE(texture.LoadImage(c.bytes)) << c.what;
    EXPECT_NE(texture.lastLoadError().find(c.reason), std::string::npos)
        << c.what << ": " << texture.lastLoadError();
    EXPECT_EQ(texture.width(), 8) << c.what;
    EXPECT_EQ(texture.format(), TextureFormat::RGB24) << c.what;
    // Row 1 from the top is "..####..": red in the middle, white at the sides.
    EXPECT_EQ(Color32(texture.GetPixel(3, 7)), Color32(255, 0, 0, 255)) << c.what;
    EXPECT_EQ(Color32(texture.GetPixel(0, 7)), Color32(255, 255, 255, 255)) << c.what;
  }
}

TEST(Texture2DTest, EncodesPngThatDecodesToTheSamePixels) {
  Texture2D source(3, 2, TextureFormat::RGBA32, false);
  // The channels differ within most pixels to reveal swapped ones. The green pixel with alpha 0
  // would lose its colour if encoding or decoding multiplied by alpha.
  const std::vector<Color32> pixels = {{1, 2, 3, 4},     {10, 20, 30, 40}, {100, 110, 120, 130},
                                       {255, 0, 0, 255}, {0, 255, 0, 0},   {9, 8, 7, 6}};
  source.SetPixels32(pixels);
  const std::vector<uint8_t> png = source.EncodeToPNG();
  ASSERT_GT(png.size(), 25u);
  // The header data starts at byte 16: width and height take 8 bytes, the bit depth is byte 24 and
  // the colour type byte 25.
  EXPECT_EQ(png[25], 6);  // colour type RGBA
  Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(png));
  EXPECT_EQ(decoded.GetPixels32(), pixels);

  Texture2D rgb(2, 2, TextureFormat::RGB24, false);
  rgb.SetPixel(0, 0, Color(1, 0, 0, 0.2f));  // RGB24 keeps no alpha
  EXPECT_EQ(rgb.GetPixel(0, 0).a, 1.0f);
  const std::vector<uint8_t> rgbPng = rgb.EncodeToPNG();
  ASSERT_GT(rgbPng.size(), 25u);
  EXPECT_EQ(rgbPng[25], 2);  // colour type RGB
}

TEST(Texture2DTest, BilinearSamplesBetweenTexelCentresAndWrapsByMode) {
  Texture2D texture(2, 1, TextureFormat::RGBA32, false);
  texture.SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {255, 255, 255, 255}});
  texture.set_wrapMode(TextureWrapMode::Clamp);
  struct Case {
    float u;
    // For width 2, fx = 2u - 0.5: u = 0.25 lands on the black texel's centre, 0.5 halfway and 0.75
    // on the white one. At u = 0 and u = 1 the outer neighbour clamps to the edge texel, so the
    // colour stays pure.
    float expected;
  } clamp[] = {{0.25f, 0.0f}, {0.5f, 0.5f}, {0.75f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
  for (const Case& c : clamp)
    EXPECT_NEAR(texture.GetPixelBilinear(c.u, 0.5f).r, c.expected, 1e-5) << c.u;
  texture.set_wrapMode(TextureWrapMode::Repeat);
  // Here fx = -0.5, so the neighbours are x = -1, which wraps to the white texel 1, and x = 0, the
  // black one: the mean is 0.5.
  EXPECT_NEAR(texture.GetPixelBilinear(0.0f, 0.5f).r, 0.5f,
              1e-5);  // between the last and the first texel
  EXPECT_EQ(texture.GetPixel(2, 0), texture.GetPixel(0, 0));
}

TEST(Texture2DTest, UnreadableAfterApplyWithoutTheMemoryCopy) {
  testing::LogCapture log;
  Texture2D texture(4, 4);
  texture.set_name("Banner");
  // The pixels are uploaded first and then dropped, so this call still counts as an update.
  texture.Apply(false, true);
  EXPECT_FALSE(texture.isReadable());
  EXPECT_EQ(texture.updateCount(), 1u);
  EXPECT_TRUE(texture.GetPixels32().empty());
  EXPECT_TRUE(texture.EncodeToPNG().empty());
  EXPECT_TRUE(log.Contains(LogType::Error, "Texture 'Banner' is not readable"));
  // The load leaves markNonReadable at false, so its own Apply keeps the new pixels.
  ASSERT_TRUE(texture.LoadImage(MakePng(2, 2, true, kQuad)));  // decoding makes it readable again
  EXPECT_TRUE(texture.isReadable());
}

TEST(Texture2DTest, RefusesBadSizesAndPixelCounts) {
  testing::LogCapture log;
  Texture2D texture(0, 5);
  EXPECT_EQ(texture.width(), 1);
  EXPECT_EQ(texture.height(), 5);
  texture.SetPixels32(std::vector<Color32>(3));
  // One error from the side of 0 in the constructor, one from 3 pixels offered to a 1 x 5 texture.
  // It is checked before the Reinitialize below, which logs another.
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_FALSE(texture.Reinitialize(Texture2D::kMaxSide + 1, 4));
  EXPECT_TRUE(texture.Reinitialize(16, 8));
  // The short Reinitialize keeps the mip chain that the texture had by default; the chain for 16 x
  // 8 is 16, 8, 4, 2, 1.
  EXPECT_EQ(texture.mipmapCount(), 5);
  Texture2D plain(16, 8, TextureFormat::RGBA32, false);
  EXPECT_EQ(plain.mipmapCount(), 1);
}

TEST(Texture2DTest, ResourcesLoadImageFilesAsTexturesOnceRegistered) {
  testing::Harness h;
  const std::filesystem::path root = std::filesystem::path(h.folder()) / "resources";
  std::filesystem::create_directories(root / "Images");
  const std::vector<uint8_t> png = MakePng(2, 2, true, kQuad);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // Resources reads it.
  std::ofstream(root / "Images/card.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), png.size());
  // The extension selects the image loader, but the content does not decode: the loader answers
  // null, and the failure picture must not be passed off as a resource.
  std::ofstream(root / "Images/broken.jpg", std::ios::binary) << "not a picture";
  Resources::Reset();
  Resources::SetRoot(root);
  Texture2D::RegisterResourceLoaders();
  // Loaded by path without the extension; the name checked below is the last part of that path
  // alone.
  Texture2D* card = Resources::Load<Texture2D>("Images/card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->width(), 2);
  EXPECT_EQ(card->name(), "card");
  EXPECT_EQ(Resources::Load<Texture2D>("Images/broken"), nullptr);
  Resources::Reset();
}

}  // namespace
}  // namespace engine
