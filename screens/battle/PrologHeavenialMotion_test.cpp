#include "screens/battle/PrologHeavenialMotion.h"

#include <gtest/gtest.h>

namespace {

TEST(PrologHeavenialMotionTest, ShortPicturesGetNoNegativeTweenTimes) {
  const struct {
    const char* id;
    float run;
    float entrance, scroll;
  } cases[] = {
      {"3", 20, 3.8f, 20}, {"3", 12.4f, 0, 12.4f},  // exactly used up
      {"3", 8, 0, 8},      {"8", 30, 8, 26},        // flashes and the rest
      {"8", 10, 0, 6},     {"8", 2, 0, 0},          // too short for the flashes too
      {"1", 6, 3, 6},      {"6", 6, 6, 6},         {"2", -1, 0, 0}, {"9", 5, 0, 5},  // a broken row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.run));
    const prolog_heavenial::MotionTimes t = prolog_heavenial::TimesOf(c.id, c.run);
    EXPECT_NEAR(t.entrance, c.entrance, 1e-5);
    EXPECT_NEAR(t.textScroll, c.scroll, 1e-5);
    EXPECT_GE(t.exit, 0);
  }
}

}  // namespace
