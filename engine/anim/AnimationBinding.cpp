/*
 * Turns a property name into one float that can be read or written on an object, either a
 * component of its local transform or a value behind a getter and setter kept in a process-wide
 * map. The overloads that take a name resolve it and pass the result on, so a caller that writes
 * every frame can resolve once and skip the lookup. Transform names are tried first, so an entry
 * registered under one of them is not reached.
 */
#include "engine/anim/AnimationBinding.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct Entry {
  AnimationBinding::Getter get;
  AnimationBinding::Setter set;
};

int Axis(char c) {
  return c == 'x' ? 0 : (c == 'y' ? 1 : (c == 'z' ? 2 : -1));
}

// "localPosition.x" and the like.
bool TransformProperty(std::string_view property, int& kind, int& axis) {
  static constexpr std::string_view kinds[] = {"localPosition.", "localScale.",
                                               "localEulerAngles."};
  for (int k = 0; k < 3; ++k) {
    // Exactly one character must follow the prefix: "localScale.x" has 12 characters, 11 of them
    // the prefix.
    if (property.size() == kinds[k].size() + 1 && property.substr(0, kinds[k].size()) == kinds[k]) {
      kind = k;
      // kind is already set when the axis fails: "localScale.w" leaves kind 1 and axis -1.
      axis = Axis(property.back());
      return axis >= 0;
    }
  }
  return false;
}

// Resolved keeps bare pointers to these entries, which holds because map nodes do not move when
// others are added. The transparent comparator lets find take a string_view without making a
// string.
std::map<std::string, Entry, std::less<>>& registry() {
  static std::map<std::string, Entry, std::less<>> r;
  return r;
}

}  // namespace

void AnimationBinding::Register(std::string property, Getter get, Setter set) {
  // A name registered again is assigned in place, so a Resolved made earlier uses the new
  // functions.
  registry()[std::move(property)] = {std::move(get), std::move(set)};
}

AnimationBinding::Resolved AnimationBinding::Resolve(std::string_view property) {
  Resolved r;
  if (TransformProperty(property, r.transformKind, r.axis)) return r;
  // Clears what a half-matched transform name left, or Get and Set would index with axis -1.
  r.transformKind = -1;
  auto it = registry().find(property);
  if (it != registry().end()) r.entry = &it->second;
  return r;
}

std::optional<float> AnimationBinding::Get(GameObject& object, const Resolved& property) {
  if (property.transformKind >= 0) {
    Transform& t = object.transform();
    const int kind = property.transformKind;
    const Vector3 v =
        kind == 0 ? t.localPosition() : (kind == 1 ? t.localScale() : t.localEulerAngles());
    return v[property.axis];
  }
  const auto* entry = static_cast<const Entry*>(property.entry);
  return entry != nullptr ? entry->get(object) : std::nullopt;
}

bool AnimationBinding::Set(GameObject& object, const Resolved& property, float value) {
  if (property.transformKind >= 0) {
    Transform& t = object.transform();
    const int kind = property.transformKind;
    Vector3 v = kind == 0 ? t.localPosition() : (kind == 1 ? t.localScale() : t.localEulerAngles());
    // The setters take a whole vector, so the other two components are read and written back
    // unchanged.
    v[property.axis] = value;
    if (kind == 0) t.set_localPosition(v);
    if (kind == 1) t.set_localScale(v);
    if (kind == 2) t.set_localEulerAngles(v);
    return true;
  }
  const auto* entry = static_cast<const Entry*>(property.entry);
  // The setter returns nothing, so the getter is asked first whether the object has the property.
  if (entry == nullptr || !entry->get(object).has_value()) return false;
  entry->set(object, value);
  return true;
}

std::optional<float> AnimationBinding::Get(GameObject& object, std::string_view property) {
  return Get(object, Resolve(property));
}

bool AnimationBinding::Set(GameObject& object, std::string_view property, float value) {
  return Set(object, Resolve(property), value);
}

}  // namespace engine
