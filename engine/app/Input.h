#pragma once
// engine::Input: this frame's touches, keys and typed text.
//
// Input arrives as events (from a backend between frames, or from a test script) and takes effect
// in the frame loop's input phase, so the whole frame sees one state:
//   a touch that went down is Began for that frame, Moved in frames where it moved, Stationary in
//   frames where it did not, Ended in the frame it went up (and gone the frame after);
//   a key is down (GetKeyDown) in the frame its press arrives, held (GetKey) until its release, and
//   up (GetKeyUp) in the frame its release arrives.
// The desktop player's mouse is touch 0.
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/KeyCode.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static const Touch& GetTouch(int index) { return touches_[index]; }
  static const std::vector<Touch>& touches() { return touches_; }

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Keys that went down this frame, in arrival order.
  static const std::vector<KeyCode>& keysDown() { return keysDown_; }
  // Text typed this frame.
  static const std::string& inputString() { return text_; }

  // Events, applied in the next input phase.
  static void TouchDown(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchUp(int fingerId);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  static void TypeText(std::string_view text);

  // The input phase's work (run by the frame loop once events have been queued).
  static void Step();
  // Drops every touch, key and pending event.
  static void Reset();

 private:
  struct Event {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text } kind;
    int id = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
  };
  static void Queue(Event e);

  static inline std::vector<Touch> touches_;
  static inline std::vector<Event> pending_;
  static inline std::vector<KeyCode> held_;
  static inline std::vector<KeyCode> keysDown_;
  static inline std::vector<KeyCode> keysUp_;
  static inline std::string text_;
};

}  // namespace engine
