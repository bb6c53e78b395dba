#include "engine/app/Input.h"

#include <algorithm>

#include "engine/app/EngineHook.h"

namespace engine {

namespace {

EngineHook& Hook() {
  static EngineHook hook(Phase::Input, [] { Input::Step(); });
  return hook;
}

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  return Contains(held_, key);
}
bool Input::GetKeyDown(KeyCode key) {
  return Contains(keysDown_, key);
}
bool Input::GetKeyUp(KeyCode key) {
  return Contains(keysUp_, key);
}

void Input::Queue(Event e) {
  pending_.push_back(std::move(e));
  Hook().Ensure();
}

void Input::TouchDown(int fingerId, Vector2 position) {
  Queue({Event::Kind::Down, fingerId, position, KeyCode::None, {}});
}
void Input::TouchMove(int fingerId, Vector2 position) {
  Queue({Event::Kind::Move, fingerId, position, KeyCode::None, {}});
}
void Input::TouchUp(int fingerId) {
  Queue({Event::Kind::Up, fingerId, {}, KeyCode::None, {}});
}
void Input::KeyDown(KeyCode key) {
  Queue({Event::Kind::KeyDown, 0, {}, key, {}});
}
void Input::KeyUp(KeyCode key) {
  Queue({Event::Kind::KeyUp, 0, {}, key, {}});
}
void Input::TypeText(std::string_view text) {
  Queue({Event::Kind::Text, 0, {}, KeyCode::None, std::string(text)});
}

void Input::Step() {
  // Last frame's ended touches leave; the others stand still until an event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero;
  }
  keysDown_.clear();
  keysUp_.clear();
  text_.clear();
  std::vector<Event> events;
  events.swap(pending_);
  for (Event& e : events) {
    auto touch = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == e.id; });
    switch (e.kind) {
      case Event::Kind::Down:
        if (touch == touches_.end()) {
          touches_.push_back({e.id, e.position, Vector2::zero, TouchPhase::Began});
        }
        break;
      case Event::Kind::Move:
        if (touch != touches_.end() && touch->phase != TouchPhase::Ended) {
          touch->deltaPosition += e.position - touch->position;
          touch->position = e.position;
          if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        }
        break;
      case Event::Kind::Up:
        if (touch != touches_.end()) touch->phase = TouchPhase::Ended;
        break;
      case Event::Kind::KeyDown:
        if (!Contains(held_, e.key)) held_.push_back(e.key);
        keysDown_.push_back(e.key);
        break;
      case Event::Kind::KeyUp:
        held_.erase(std::remove(held_.begin(), held_.end(), e.key), held_.end());
        keysUp_.push_back(e.key);
        break;
      case Event::Kind::Text:
        text_ += e.text;
        break;
    }
  }
}

void Input::Reset() {
  touches_.clear();
  pending_.clear();
  held_.clear();
  keysDown_.clear();
  keysUp_.clear();
  text_.clear();
}

}  // namespace engine
