#pragma once
// UIPath: widgets by path and the touch that would reach them, for whatever plays the UI like a
// finger (the test harness, the client's scripted player).
//
//   GameObject* ok = UIPath::Find(scene, "**/POPUP_Message/Frame/Buttons2/Btn1",
//   UIPath::Objects::Active); engine::Vector2 point; if (ok != nullptr &&
//   UIPath::ScreenPointOf(*ok, point) && UIPath::WhyNoClick(*ok, point).empty()) ...
//
// A path is names separated by '/': "*" matches any one object, "**" any number of levels (none
// included). The first match in depth-first order wins.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"

class UIPanel;

class UIPath {
 public:
  // Active: active in the hierarchy. Shown: what a player can see of it (IsShown); a path's
  // objects above the last need only be active, since a hidden parent hides what it holds.
  enum class Objects { All, Active, Shown };

  // From the scene's roots.
  static engine::GameObject* Find(engine::Scene& scene, std::string_view path, Objects objects);
  // The path's first name matches `root` itself.
  static engine::GameObject* FindFrom(engine::GameObject& root, std::string_view path,
                                      Objects objects);
  // Why a player cannot see the object: inactive, transparent (the alpha of its own widget or
  // panel, or of the nearest above it, which carries every parent's), or wholly outside a panel
  // that clips it (a list's row scrolled away or parked off the list). Empty when it is shown.
  static std::string WhyHidden(engine::GameObject& object);
  static bool IsShown(engine::GameObject& object) { return WhyHidden(object).empty(); }
  // The panel whose clip (its own or one above it) the object lies wholly outside; none when it
  // lies at least partly inside every clip.
  static UIPanel* ClippedBy(engine::GameObject& object);
  // "UIRoot/Camera/PAGE_Main/MenuBar"; "nothing" for none.
  static std::string PathOf(const engine::GameObject* object);
  // Where the centre of the object's collider is on the screen; false (with the reason) when it has
  // no collider, its collider is off, or no UI camera draws its layer.
  static bool ScreenPointOf(engine::GameObject& object, engine::Vector2& out,
                            std::string* why = nullptr);
  // Why the click of a touch at `point` would not reach `target`: the object that would take it, a
  // panel that clips the point, a transparent widget, or the input lock. Empty when it would.
  static std::string WhyNoClick(engine::GameObject& target, engine::Vector2 point);
};
