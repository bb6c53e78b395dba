#pragma once
// UIPath: widgets by path and the touch that would reach them, for whatever plays the UI like a
// finger (the test harness, the client's scripted player).
//
//   GameObject* ok = UIPath::Find(scene, "**/POPUP_Message/Frame/Buttons2/Btn1", UIPath::Objects::Active);
//   engine::Vector2 point;
//   if (ok != nullptr && UIPath::ScreenPointOf(*ok, point) && UIPath::WhyNoClick(*ok, point).empty()) ...
//
// A path is names separated by '/': "*" matches any one object, "**" any number of levels (none
// included). The first match in depth-first order wins.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"

class UIPath {
 public:
  enum class Objects { All, Active };

  // From the scene's roots.
  static engine::GameObject* Find(engine::Scene& scene, std::string_view path, Objects objects);
  // The path's first name matches `root` itself.
  static engine::GameObject* FindFrom(engine::GameObject& root, std::string_view path, Objects objects);
  // "UIRoot/Camera/PAGE_Main/MenuBar"; "nothing" for none.
  static std::string PathOf(const engine::GameObject* object);
  // Where the centre of the object's collider is on the screen; false (with the reason) when it has
  // no collider, its collider is off, or no UI camera draws its layer.
  static bool ScreenPointOf(engine::GameObject& object, engine::Vector2& out, std::string* why = nullptr);
  // Why the click of a touch at `point` would not reach `target`: the object that would take it, a
  // panel that clips the point, a transparent widget, or the input lock. Empty when it would.
  static std::string WhyNoClick(engine::GameObject& target, engine::Vector2 point);
};
