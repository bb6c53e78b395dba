/*
 * Walks an object tree depth first and lists the required refs that hold no object. Each component
 * shows its refs to a visitor that keeps the names of the empty ones, and the walk turns them into
 * lines, a parent's before its children's.
 */
#include "engine/assets/UnboundRefs.h"

namespace engine {

namespace {

// The name is copied into a string, so it stays valid after the visit.
class EmptyFinder final : public RefVisitor {
 public:
  void Visit(std::string_view field, RefBase& ref) override {
    if (ref.object() == nullptr) empty.emplace_back(field);
  }
  std::vector<std::string> empty;
};

void Check(const GameObject& object, const std::string& path, std::vector<std::string>& out) {
  // Starts at 1: the component at index 0 is not checked.
  for (int i = 1; i < object.componentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    // A new finder for each component, so names found on one are not reported again for the next.
    EmptyFinder finder;
    component.VisitRefs(finder);
    for (const std::string& field : finder.empty)
      out.push_back(path + ": " + component.type().name() + "." + field);
  }
  for (int i = 0; i < object.childCount(); ++i) {
    const GameObject& child = object.GetChild(i);
    // The path grows by one name per level: root "POPUP_Broken" with child "Inner" gives
    // "POPUP_Broken/Inner".
    Check(child, path + "/" + child.name(), out);
  }
}

}  // namespace

std::vector<std::string> UnboundRefs(const GameObject& root) {
  std::vector<std::string> out;
  Check(root, root.name(), out);
  return out;
}

}  // namespace engine
