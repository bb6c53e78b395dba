/*
 * Checks RGB to HSV conversion both ways, and float colours against their byte form.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>

#include "engine/core/Color32.h"

namespace engine {
namespace {

TEST(ColorTest, HsvRoundTrip) {
  struct Case {
    Color rgb;
    float h, s, v;
  } cases[] = {
      {Color::red, 0, 1, 1},
      {Color(1, 1, 0), 1.0f / 6, 1, 1},
      {Color::blue, 2.0f / 3, 1, 1},
      {Color(1, 0, 1), 5.0f / 6, 1, 1},
      {Color(0.5f, 0.5f, 0.5f), 0, 0, 0.5f},
      {Color::black, 0, 0, 0},
  };
  for (const Case& c : cases) {
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    // HSVToRGB is given no alpha, so the expected colour has alpha 1.
    EXPECT_TRUE(Color::HSVToRGB(h, s, v) == Color(c.rgb.r, c.rgb.g, c.rgb.b, 1));
  }
}

TEST(ColorTest, Color32ClampsAndRounds) {
  Color32 c = Color(1.5f, -0.2f, 0.5f, 0.999f);
  // 1.5 clamps to 255 and -0.2 to 0; 0.5 gives 127.5 and 0.999 gives 254.745, which round up to
  // 128 and 255.
  EXPECT_EQ(c, Color32(255, 0, 128, 255));
  Color back = Color32(255, 0, 51, 0);
  EXPECT_TRUE(back == Color(1, 0, 0.2f, 0));
  // Half of 255 is 127.5: Lerp drops the fraction, while the conversion above rounds up.
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f),
            Color32(127, 50, 5, 127));
}

}  // namespace
}  // namespace engine
