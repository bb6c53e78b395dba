// Texture tools: the decode-and-validate step, the raw record, resizing, the cell-size search, the
// texture pool and the box filters.
#include "framework/media/image/WQX_Texture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/Harness.h"
#include "framework/media/image/WQX_Image.h"
#include "framework/media/image/WQX_TexturePool.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;

// Encodes a picture of one colour, so the tests get real PNG bytes whose decoded size is known in
// advance.
std::vector<uint8_t> Png(int w, int h, Color32 colour = Color32(10, 20, 30, 255)) {
  Texture2D source(w, h, TextureFormat::ARGB32, false);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) source.SetPixel(x, y, colour);
  }
  return source.EncodeToPNG();
}

class WQX_TextureTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  // Starts at 4 by 4, so a different size after a load shows that the decode resized it.
  Texture2D texture{4, 4, TextureFormat::ARGB32, false};
};

// The flag is passed by reference and carried from call to call: once true, it stands for a test
// already passed.
TEST_F(WQX_TextureTest, ValidityIsCheckedOncePerItem) {
  bool checked = false;
  EXPECT_TRUE(WQX_Texture::LoadImageIntoTexture(texture, Png(6, 5), checked, 6, 5, true, true));
  EXPECT_TRUE(checked);
  EXPECT_EQ(texture.width(), 6);
  // With the item already checked the size test is not repeated.
  EXPECT_TRUE(WQX_Texture::LoadImageIntoTexture(texture, Png(6, 5), checked, 99, 99, true, true));
  bool fresh = false;
  // With an unset flag the 99 by 99 demand is held against the 6 by 5 picture. The refusal leaves
  // the flag false, so a later call tests again.
  EXPECT_FALSE(WQX_Texture::LoadImageIntoTexture(texture, Png(6, 5), fresh, 99, 99, true, true));
  EXPECT_FALSE(fresh);
  // Turning the first switch off skips validation altogether, even with the size switch on, and
  // still marks the item as checked.
  EXPECT_TRUE(WQX_Texture::LoadImageIntoTexture(texture, Png(6, 5), fresh, 99, 99, false, true));
  EXPECT_TRUE(fresh);
  // A refusal over size is silent, unlike the decoding failure in the next test.
  EXPECT_EQ(h.log().Count(engine::LogType::Warning), 0);
}

TEST_F(WQX_TextureTest, UndecodableBytesAndTheFailurePictureAreRefused) {
  bool checked = false;
  // Starts like a PNG signature but goes wrong after four bytes and ends after six, so there is
  // nothing to decode.
  const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 0, 0};
  // The size switch is off here, so the refusal can only come from the bytes.
  EXPECT_FALSE(WQX_Texture::LoadImageIntoTexture(texture, junk, checked, 0, 0, true, false));
  EXPECT_FALSE(checked);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "Load texture 2D from bytes failed!"));
  EXPECT_FALSE(WQX_Texture::LoadImageIntoTexture(texture, junk));
  // What the decoder leaves behind is exactly the picture the validity test rejects.
  EXPECT_EQ(texture.width(), 8);
  EXPECT_FALSE(WQX_Texture::IsValidImage(texture, 8, 8, false));
  // The same pixels in a separate RGB24 texture are refused too: the content counts, not the
  // object or its size.
  Texture2D copy(8, 8, TextureFormat::RGB24, false);
  copy.SetPixels32(texture.GetPixels32());
  EXPECT_FALSE(WQX_Texture::IsValidImage(copy, 0, 0, false));
  // One changed pixel is enough to make the picture acceptable.
  copy.SetPixel(0, 0, engine::Color(1, 0, 0));
  EXPECT_TRUE(WQX_Texture::IsValidImage(copy, 0, 0, false));
  Texture2D rgba(8, 8, TextureFormat::RGBA32, false);
  rgba.SetPixels32(texture.GetPixels32());
  EXPECT_TRUE(WQX_Texture::IsValidImage(rgba, 0, 0, false));  // another format encodes differently
  // The size switch refuses 7 against a width of 8, although the line above accepted the same
  // content.
  EXPECT_FALSE(WQX_Texture::IsValidImage(rgba, 7, 8, true));
}

TEST_F(WQX_TextureTest, RawRecordTakesEveryPixelAndClears) {
  // Width and height differ on purpose, so swapped axes would fail the checks below.
  Texture2D source(3, 2, TextureFormat::ARGB32, false);
  source.SetPixel(2, 1, Color32(1, 2, 3, 4));
  source.SetPixel(0, 0, Color32(250, 0, 0, 255));
  WQX_Texture::TextureRawData raw;
  EXPECT_TRUE(raw.Create(source));
  EXPECT_EQ(raw.Width(), 3);
  EXPECT_EQ(raw.Height(), 2);
  EXPECT_EQ(raw.GetFormar(), static_cast<int32_t>(TextureFormat::ARGB32));
  // Channels are stored column first, as [x][y]: three columns of two values each.
  EXPECT_EQ(raw._r.size(), 3u);
  EXPECT_EQ(raw._r[0].size(), 2u);
  EXPECT_EQ(raw._a[2][1], 4);
  EXPECT_EQ(Color32(raw.GetPixel(2, 1)), Color32(1, 2, 3, 4));
  EXPECT_EQ(Color32(raw.GetPixel(0, 0)), Color32(250, 0, 0, 255));
  EXPECT_TRUE(raw.IsValid(3, 2));
  // 2 by 3 has the same six pixels, so comparing counts alone would wrongly pass.
  EXPECT_FALSE(raw.IsValid(2, 3));
  EXPECT_EQ(raw.GetSize(), 6);
  raw.Clear();
  EXPECT_EQ(raw.GetSize(), 0);
  // Clear drops the pixels but keeps the recorded dimensions, so Width and Height do not tell
  // whether data is present.
  EXPECT_EQ(raw.Width(), 3);
  EXPECT_EQ(raw.Height(), 2);
}

TEST_F(WQX_TextureTest, ResizeSamplesAtLowerLeftCorners) {
  EXPECT_EQ(WQX_Texture::ResizeTexture(nullptr, 2, 2), nullptr);
  Texture2D source(2, 1, TextureFormat::ARGB32, false);
  source.SetPixel(0, 0, Color32(0, 0, 0, 255));
  source.SetPixel(1, 0, Color32(200, 200, 200, 255));
  // Asking for the present size still resamples; it is no shortcut for a copy.
  auto same = WQX_Texture::ResizeTexture(&source, 2, 1);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->format(), TextureFormat::ARGB32);
  EXPECT_EQ(same->mipmapCount(), 1);
  // Pixel 1 is sampled at u = 0.5, half way between the two texel centres: not a copy.
  EXPECT_EQ(Color32(same->GetPixel(1, 0)), Color32(source.GetPixelBilinear(0.5f, 0.0f)));
  EXPECT_NE(Color32(same->GetPixel(1, 0)), Color32(200, 200, 200, 255));
  auto wide = WQX_Texture::ResizeTexture(&source, 8, 3);
  EXPECT_EQ(wide->width(), 8);
  EXPECT_EQ(wide->height(), 3);
}

TEST(WQX_TextureCellSizeTest, SearchesDownward) {
  struct Case {
    int w, h, count, side;
  };
  // The expected side is the largest whole one at which enough square cells fit. For 100 by 50 and
  // three cells, side 34 gives 2 * 1 = 2, too few, while side 33 gives 3 * 1 = 3.
  const Case cases[] = {
      {100, 100, 4, 50}, {100, 50, 3, 33}, {100, 100, 1, 100}, {10, 10, 100, 1}, {30, 10, 3, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(WQX_Texture::CalcSizeByPatternCount(c.w, c.h, c.count), c.side) << c.w << "x" << c.h;
}

TEST(WQX_TexturePoolTest, HandsOutWhatItMadeAndExpandsOnlyWhenAllowed) {
  WQX_TexturePool pool(16, 8, 2);
  EXPECT_EQ(pool.Size(), 2);
  EXPECT_EQ(pool.UnuseCount(), 2);
  auto a = pool.POP();
  auto b = pool.POP();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width(), 16);
  EXPECT_EQ(a->format(), TextureFormat::ARGB32);
  EXPECT_EQ(a->mipmapCount(), 1);
  // Both textures are out and this pool may not expand, so the answer is null and Size stays at 2.
  EXPECT_EQ(pool.POP(), nullptr);
  EXPECT_EQ(pool.Size(), 2);
  pool.PUSH(std::move(a));
  EXPECT_EQ(pool.UnuseCount(), 1);
  // Only the returned texture is queued at this point, so it alone is destroyed.
  pool.Destroy();
  EXPECT_EQ(pool.UnuseCount(), 0);
  EXPECT_NE(b, nullptr);  // handed out, still its holder's

  // Starting with none queued, the first POP has to make a texture, which must take the pool's
  // format.
  WQX_TexturePool growing(4, 4, 0, TextureFormat::RGB24, true);
  auto c = growing.POP();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->format(), TextureFormat::RGB24);
  EXPECT_EQ(growing.Size(), 1);
}

TEST(WQX_ImageTest, BoxFiltersWrapAndKeepBordersAndAlpha) {
  engine::testing::Harness h;
  EXPECT_EQ(WQX_Image::BoxFiltering(nullptr, WQX_Image::EBoxFiltering::Smooothing), nullptr);
  EXPECT_TRUE(
      h.log().Contains(engine::LogType::Warning, "WQX_Image:BoxFiltering - source is empty!"));
  Texture2D source(3, 3, TextureFormat::ARGB32, false);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) source.SetPixel(x, y, Color32(10, 100, 0, 200));
  }
  // In a 3 by 3 picture only the centre has all eight neighbours, so it is the one pixel a filter
  // changes. Its own red and alpha make its weight, and the untouched alpha, visible.
  source.SetPixel(1, 1, Color32(5, 100, 0, 77));
  // Ten weights exceed the limit of nine; fewer are accepted, as the short kernel below shows.
  const std::vector<float> ten(10, 1.0f);
  EXPECT_EQ(WQX_Image::BoxFiltering(&source, ten), nullptr);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning,
                               "WQX_Image:BoxFiltering - kernel size must be 9!"));

  // Sharpening: red 9 * 5 - 8 * 10 = -35 wraps to 221; green 9 * 100 - 800 = 100.
  auto sharp = WQX_Image::BoxFiltering(&source, WQX_Image::EBoxFiltering::Sharpening);
  ASSERT_NE(sharp, nullptr);
  EXPECT_EQ(Color32(sharp->GetPixel(1, 1)), Color32(221, 100, 0, 77));
  // A corner lacks some neighbours and keeps its source colour.
  EXPECT_EQ(Color32(sharp->GetPixel(0, 0)), Color32(10, 100, 0, 200));
  // Smoothing divides by the kernel's sum 10: (8 * 10 + 2 * 5) / 10 = 9.
  auto smooth = WQX_Image::BoxFiltering(&source, WQX_Image::EBoxFiltering::Smooothing);
  EXPECT_EQ(smooth->GetPixel(1, 1).r * 255.0f, 9.0f);
  // Edge detection sums to 0, so the divisor is 1: 8 * 5 - 80 = -40 -> 216.
  auto edges = WQX_Image::BoxFiltering(&source, WQX_Image::EBoxFiltering::EdgeDetection);
  EXPECT_EQ(Color32(edges->GetPixel(1, 1)).r, 216);
  // A short kernel uses only its first neighbours: rows below, left to right.
  const std::vector<float> lower = {0, 2};
  auto below = WQX_Image::BoxFiltering(&source, lower);
  // The second weight falls on a border pixel with red 10: (0 * 10 + 2 * 10) / 2 = 10. The
  // centre's own 5 has no weight.
  EXPECT_EQ(Color32(below->GetPixel(1, 1)).r, 10);
  // The value 9 selects a filter that leaves the centre as it was.
  auto identity = WQX_Image::BoxFiltering(&source, static_cast<WQX_Image::EBoxFiltering>(9));
  EXPECT_EQ(Color32(identity->GetPixel(1, 1)), Color32(5, 100, 0, 77));
}

}  // namespace
