#pragma once
// Route: a road through the client as data, one step a line, that the scripted player follows.
//
//   # The start road of a returning account.
//   scenario default.json          the sandbox scenario it needs (in sandbox/scenarios/)
//   device guest-device-1          the device id a guest login is known by (optional)
//   platform android               the device the client poses as: android (the native
//                                  stand-in's phone, its video view and permissions) or desktop
//                                  (optional, the default)
//   timeout 30                     seconds each step may take (optional, default 30)
//   page PAGE_Title                until that page has begun
//   popup POPUP_Message            until that popup has begun
//   tap PAGE_Title/**/LoginGuest   tap a widget by its path (from a page or popup, "*" one level,
//                                  "**" any), through the real hit-test
//   answer yes                     the positive (yes) or negative (no) button of the message box
//   pick 2                         the 2nd row of the current list
//   drag PATH PATH                 one touch from a widget to another
//   hold PATH PATH                 the same after holding the touch still for 0.3 s (a
//                                  press-and-hold drag: a card row into a deck)
//   wait 1.5                       seconds on the engine's clock
//   expect PATH "TEXT"             until the label at PATH shows TEXT (what --show prints)
//   expect PATH sprite Main/icon_gold   until the object at PATH shows that, as --show's line
//                                  for it says after the path: sprite, picture, card, item,
//                                  equip, skill, effect or gauge, and the words that follow
//                                  ("card 101 grade 3 level 5", "gauge 0.5", "sprite A/B grey")
//   talk 201                       until that talk of the tutorial has begun
//   guide 202/1                    until that guide step (scene/step) has begun
//   battle                         let the battle play out on auto, until the finishing routine
//                                  has decided it ("battle: MODE win|lose turns=N"); it may take
//                                  up to 300 s or the route's timeout, whichever is longer; it
//                                  fails at once where no battle page is loaded
//   request C2G_AccountAgree       until the sandbox has recorded that request
//   chat 1                         until the channel the chat last entered is that one, however
//                                  early it entered it ("chat: channel 1")
//   option Result_WorldDungeon     runs that developer option (the debugging console's, by name)
//   back                           the back key, once input is not locked
//   video prolog_video_a.mp4       until the video view has played that video to its end or its
//                                  skip ("video: prolog_video_a.mp4 finished")
//
// Blank lines and lines starting with '#' are skipped; a byte-order mark before the first line is
// too. A route that cannot be read is refused whole, naming its file and line and quoting at most a
// short excerpt of what it refuses: a file above kMaxBytes, a line above kMaxLineBytes or not UTF-8
// text, a wait or timeout above kMaxSeconds.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct RouteStep {
  enum class Kind {
    Page,
    Popup,
    Tap,
    Answer,
    Pick,
    Drag,
    Hold,
    Wait,
    Expect,
    Battle,
    Request,
    Talk,
    Guide,
    Chat,
    Option,
    Back,
    Video
  };
  Kind kind = Kind::Page;
  std::string text;  // the line as written, for messages
  int line = 0;
  std::string first;   // the name, path, answer ("yes"/"no") or first path
  std::string second;  // drag's second path, expect's text or shown thing ("gauge 0.50")
  bool thing = false;  // expect: `second` is a shown thing, not a label's text
  int number = 0;      // pick's row, from 1; chat's channel
  double seconds = 0;  // wait's length
};

struct Route {
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static constexpr size_t kMaxBytes = 1 << 20;
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr double kMaxSeconds = 3600;

  std::string file;
  std::string scenario;
  std::string device;
  std::string platform = "desktop";
  double timeout = 30.0;
  std::vector<RouteStep> steps;

  // Throws Error, "FILE:LINE: reason".
  static Route Parse(std::string_view text, const std::string& file);
  static Route Load(const std::string& file);
};
