#pragma once
// Autoplay: qvr-client's --autoplay. Once per frame it looks at what is on screen and taps, through
// the UI camera's real hit-test, what a player would on the start road: the guest button, the
// positive button of a message box (the last one of its row), a world row and connect, and touch
// to start. A tap is a touch down in one frame and up in the next.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Autoplay {
 public:
  // Call once per frame before the engine's tick.
  void Step();
  // What was tapped, in order ("PAGE_Title/LoginGuest", ...), for the verbose log.
  const std::string& LastTap() const { return lastTap_; }
  int Taps() const { return taps_; }

 private:
  bool Tap(engine::GameObject* target);

  bool held_ = false;
  int waitFrames_ = 0;
  bool worldRowTapped_ = false;
  std::string lastTap_;
  int taps_ = 0;
};
