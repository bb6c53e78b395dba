#include "app/main/Route.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a hostile or broken route file gets: refused when read with one short, printable line, or
// read the way its author meant (a byte-order mark before the first line is no part of it).
TEST(RouteTest, HostileTextIsRefusedWithAShortPrintableLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // empty: read, its first step a page named PAGE_Title
  };
  const std::string longLine = "scenario default.json\npage " + std::string(1000000, 'A') + "\n";
  const Case cases[] = {
      {"a byte-order mark", "\xEF\xBB\xBFscenario default.json\npage PAGE_Title\n", ""},
      {"a wait past the bound", "scenario default.json\nwait 1e308\n",
       "r.route:2: wait takes seconds up to 3600"},
      {"a wait at the bound", "scenario default.json\npage PAGE_Title\nwait 3600\n", ""},
      {"a timeout past the bound", "scenario default.json\ntimeout 1e308\npage PAGE_Title\n",
       "r.route:2: timeout takes seconds above 0, up to 3600"},
      {"a line of a megabyte", longLine,
       "r.route:2: a line longer than 4096 bytes: 'page " + std::string(35, 'A') + "...'"},
      {"raw binary", std::string("scenario default.json\n") + "\x01\x02\xff\xfe step\n",
       "r.route:2: a control character at column 1: '\\x01\\x02\\xFF\\xFE step'"},
      {"a byte that is not UTF-8", "scenario default.json\ntap A/\xC3(\n",
       "r.route:2: a byte that is not UTF-8 at column 7: 'tap A/\\xC3('"},
      {"a long unknown step", "scenario default.json\n" + std::string(100, 'x') + "\n",
       "r.route:2: unknown step '" + std::string(40, 'x') + "...'"},
      {"a platform the stand-in cannot pose as", "scenario default.json\nplatform ios\n",
       "r.route:2: platform takes android or desktop"},
      {"a video step without its video", "scenario default.json\nvideo\n",
       "r.route:2: video takes a video's file name"},
      {"UTF-8 names",
       "scenario default.json\npage PAGE_Title\nexpect A/B \"\xE6\x94\xBB\xE6\x92\x83\"\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const Route route = Route::Parse(c.text, "r.route");
      EXPECT_EQ(c.error, "") << "read";
      ASSERT_FALSE(route.steps.empty());
      EXPECT_EQ(route.steps[0].first, "PAGE_Title");
      EXPECT_EQ(route.scenario, "default.json");
    } catch (const Route::Error& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

// A road that poses as a phone names it once; the video step waits for its video by file name.
TEST(RouteTest, APhoneRoadNamesItsPlatformAndWaitsForItsVideos) {
  const Route desktop = Route::Parse("scenario default.json\npage PAGE_Title\n", "r.route");
  EXPECT_EQ(desktop.platform, "desktop");
  const Route phone = Route::Parse(
      "scenario default.json\nplatform android\npage PAGE_Prolog\nvideo prolog_video_a.mp4\n",
      "r.route");
  EXPECT_EQ(phone.platform, "android");
  ASSERT_EQ(phone.steps.size(), 2u);
  EXPECT_EQ(phone.steps[1].kind, RouteStep::Kind::Video);
  EXPECT_EQ(phone.steps[1].first, "prolog_video_a.mp4");
}

// A file that never ends is refused at the route's size bound, naming it.
TEST(RouteTest, AFileThatNeverEndsIsRefusedWithItsName) {
  try {
    Route::Load("/dev/zero");
    ADD_FAILURE() << "read";
  } catch (const Route::Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "/dev/zero: cannot be read (File '/dev/zero' is larger than 1048576 bytes.)");
  }
}

}  // namespace
