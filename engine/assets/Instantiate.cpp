#include "engine/assets/Instantiate.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct Copying {
  // Every object of the original tree, with its copy (null for a component that has none).
  std::unordered_map<const Object*, Object*> counterpart;
  std::vector<Component*> copies;
};

void CopyLocals(const Transform& from, Transform& to) {
  to.set_localPosition(from.localPosition());
  to.set_localRotation(from.localRotation());
  to.set_localScale(from.localScale());
}

// Layer, components and children of `original` onto `copy`, which is not awake in the hierarchy.
void CopyParts(const GameObject& original, GameObject& copy, Copying& c) {
  copy.set_layer(original.layer());
  c.counterpart[&original] = &copy;
  c.counterpart[&original.transform()] = &copy.transform();
  for (int i = 1; i < original.componentCount(); ++i) {
    const Component& source = original.GetComponentAt(i);
    Component* added = copy.AddComponentCopy(source);
    c.counterpart[&source] = added;
    if (added != nullptr) c.copies.push_back(added);
  }
  for (int i = 0; i < original.childCount(); ++i) {
    const GameObject& child = original.GetChild(i);
    GameObject& childCopy = GameObject::Create(child.name(), &copy.transform());
    childCopy.SetActive(child.activeSelf());
    CopyLocals(child.transform(), childCopy.transform());
    CopyParts(child, childCopy, c);
  }
}

class Remapper final : public RefVisitor {
 public:
  explicit Remapper(const Copying& c) : c_(c) {}
  void Visit(std::string_view, RefBase& ref) override {
    Object* target = ref.object();
    if (target == nullptr) return;
    auto it = c_.counterpart.find(target);
    if (it != c_.counterpart.end()) ref.RetargetUnchecked(it->second);
  }

 private:
  const Copying& c_;
};

}  // namespace

Object* detail::InstantiateTree(const GameObject& original, Transform* parent,
                                bool worldPositionStays, const Object* want) {
  // The copy's root is made apart and inactive: nothing wakes before every Ref is remapped, and a
  // copy placed inside its own original is not copied again.
  GameObject& root = GameObject::Create(original.name());
  root.SetActive(false);
  Copying c;
  CopyParts(original, root, c);

  Remapper remapper(c);
  for (Component* copy : c.copies) {
    copy->VisitRefs(remapper);
    copy->VisitOptionalRefs(remapper);
  }
  auto found = c.counterpart.find(want);
  Object* result = found != c.counterpart.end() ? found->second : nullptr;

  const Transform& from = original.transform();
  Transform& to = root.transform();
  to.SetParent(parent, false);
  if (parent == nullptr || worldPositionStays) {
    to.set_position(from.position());
    to.set_rotation(from.rotation());
    to.set_localScale(from.localScale());
  } else {
    CopyLocals(from, to);
  }
  root.SetActive(original.activeSelf());
  return result;
}

}  // namespace engine
