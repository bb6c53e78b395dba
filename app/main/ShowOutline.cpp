#include "app/main/ShowOutline.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/YarrowText.h"

namespace {

// Frames after its begin that a page or popup is given to settle: its opening animation ends. Fewer
// than a route waits before it taps, so that a route's screens are shown before they close.
constexpr int kSettleFrames = 15;

void Walk(engine::GameObject& object, const std::string& path, std::vector<std::string>& lines) {
  if (!object.activeInHierarchy()) return;
  if (const std::optional<std::string> text = ShowOutline::VisibleText(object)) {
    lines.push_back("show: " + path + " \"" + *text + "\"");
  }
  if (auto* box = object.GetComponent<engine::BoxCollider>(); box != nullptr && box->isActiveAndEnabled()) {
    lines.push_back("show: " + path + " (button)");
  }
  for (int c = 0; c < object.childCount(); ++c) {
    engine::GameObject& child = object.GetChild(c);
    Walk(child, path + "/" + child.name(), lines);
  }
}

}  // namespace

std::optional<std::string> ShowOutline::VisibleText(engine::GameObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  auto* label = object.GetComponent<UILabel>();
  if (label == nullptr || !label->isActiveAndEnabled() || !label->isVisible()) return std::nullopt;
  std::string text = YarrowText::StripSymbols(label->text());
  if (text.empty()) return std::nullopt;
  return text;
}

std::vector<std::string> ShowOutline::Lines(engine::GameObject& root) {
  std::vector<std::string> lines;
  Walk(root, root.name(), lines);
  return lines;
}

void ShowSchedule::Frame(engine::Scene& scene, int frame, std::ostream& out) {
  while (!pending_.empty() && (frame < 0 || frame - pending_.front().second >= kSettleFrames)) {
    const std::string name = std::move(pending_.front().first);
    pending_.erase(pending_.begin());
    engine::GameObject* root = UIPath::Find(scene, "**/" + name, UIPath::Objects::Active);
    if (root == nullptr) continue;
    for (const std::string& line : ShowOutline::Lines(*root)) out << line << "\n";
    // A page shows the shell's menu bar above it (its points, back and home buttons).
    if (name.starts_with("PAGE_")) {
      if (engine::GameObject* menu = UIPath::Find(scene, "**/UI_Menu", UIPath::Objects::Active)) {
        std::vector<std::string> lines;
        Walk(*menu, name + "/MenuBar", lines);
        for (const std::string& line : lines) out << line << "\n";
      }
    }
    out.flush();
  }
}
