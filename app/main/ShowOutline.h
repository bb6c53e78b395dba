#pragma once
// ShowOutline: what a page or popup shows, read from its widgets: the text of its visible labels
// (markup stripped) and its buttons (objects with a collider that is on), as a reader of
// qvr-client --show or a route's expect step sees them.
//
//   show: PAGE_Main/MenuBar/Gold "15,200"
//   show: PAGE_Main/BottomIcons/Btn_Shop (button)
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class ShowOutline {
 public:
  // The text the object's label shows; none when it has no label, or the label is off, empty or
  // transparent.
  static std::optional<std::string> VisibleText(engine::GameObject& object);
  // One line per visible label and button under `root` (included), paths from root's name.
  static std::vector<std::string> Lines(engine::GameObject& root);
};

// qvr-client --show: each page's or popup's outline, printed once it has settled (a moment after it
// began), while it is still open; a page's with the menu bar shown over it ("PAGE_X/MenuBar/...").
class ShowSchedule {
 public:
  void Begun(const std::string& name, int frame) { pending_.emplace_back(name, frame); }
  // Once per frame, after the tick; with frame -1 at the end of the run, every one still open.
  void Frame(engine::Scene& scene, int frame, std::ostream& out);

 private:
  std::vector<std::pair<std::string, int>> pending_;  // name, the frame it began in
};
