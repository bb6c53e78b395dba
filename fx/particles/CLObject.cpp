/*
 * Builds and keeps the links between particle objects, reading them from the scene tree on first
 * use. The system is found by climbing through the parents, and the children come from a downward
 * search that is then sorted with CompareTo. SetParent patches the links of the objects involved
 * in a move, while clReloadHierarchy drops the cached system and children and rebuilds the tree
 * from the top down.
 */
#include "fx/particles/CLObject.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLEmitterType.h"
#include "fx/particles/CLLayer.h"
#include "fx/particles/CLParameter.h"
#include "fx/particles/CLParticleSystem.h"
#include "kvl/data/Format.h"

namespace {
bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for a negative char, so each character goes through unsigned
           // char first.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

int CLUtility::CompareNames(std::string_view a, std::string_view b) {
  // Primary weight: the character class, then the letter without case.
  auto primary = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Raw characters stay below 0x100, so the three classes can't overlap: '_' weighs 0x5F, '2'
    // 0x132 and 'B' 0x262.
    if (std::isalpha(u)) return 0x200 + std::tolower(u);
    if (std::isdigit(u)) return 0x100 + u;
    return static_cast<int>(u);
  };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int pa = primary(a[i]), pb = primary(b[i]);
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  // Length decides before case, so past this line both names have n characters.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i) {
    const bool la = std::islower(static_cast<unsigned char>(a[i])) != 0;
    const bool lb = std::islower(static_cast<unsigned char>(b[i])) != 0;
    if (la != lb) return la ? -1 : 1;
  }
  return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

float CLUtility::RandomSign() {
  return engine::Random::value() < 0.5f ? -1.0f : 1.0f;
}

CLObject* CLObject::Parent() {
  // A null result can't be told from an empty cache, so an object without a particle parent
  // searches again on each call.
  if (CLObject* cached = links_->parent.get()) return cached;
  CLObject* found = CLUtility::GetParent<CLObject>(&transform());
  links_->parent = found;
  return found;
}

CLParticleSystem* CLObject::ParticleSystem() {
  if (CLParticleSystem* cached = links_->system.get()) return cached;
  CLObject* parent = Parent();
  CLParticleSystem* system = parent != nullptr ? parent->ParticleSystem() : nullptr;
  links_->system = system;
  return system;
}

const std::vector<engine::Ref<CLObject>>& CLObject::Children() {
  auto& children = links_->children;
  // An empty list counts as built too; only a reset optional leads to a new search.
  if (children.has_value()) {
    // A destroyed child leaves the list.
    std::erase_if(*children, [](const engine::Ref<CLObject>& c) { return c.get() == nullptr; });
    return *children;
  }
  std::vector<CLObject*> found = CLUtility::GetChildren<CLObject>(transform(), true, true);
  // CompareTo is virtual, so parameters line up by Order instead of name.
  std::sort(found.begin(), found.end(),
            [](CLObject* a, CLObject* b) { return a->CompareTo(b) < 0; });
  children.emplace();
  for (CLObject* child : found) children->push_back(child);
  return *children;
}

CLObject* CLObject::Item(int index) {
  const auto& children = Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[index].get();
}

CLObject* CLObject::Item(std::string_view name) {
  // With duplicate names the first in sorted order wins, so a layer is found before an anchor of
  // the same name.
  for (const auto& child : Children()) {
    if (child.get() != nullptr && EqualNoCase(child->name(), name)) return child.get();
  }
  return nullptr;
}

engine::Vector3 CLObject::Position() {
  CLParticleSystem* system = ParticleSystem();
  const engine::Vector3 world = transform().position();
  return system != nullptr ? system->transform().InverseTransformPoint(world) : world;
}

void CLObject::set_Position(const engine::Vector3& local) {
  CLParticleSystem* system = ParticleSystem();
  transform().set_position(system != nullptr ? system->transform().TransformPoint(local) : local);
}

int CLObject::CompareTo(const CLObject* other) const {
  auto rank = [](const CLObject* o) {
    if (dynamic_cast<const CLLayer*>(o) != nullptr) return 0;
    if (dynamic_cast<const CLAnchor*>(o) != nullptr) return 1;
    return 2;
  };
  // Against null a layer or an anchor sorts first and the rest sort last.
  if (other == nullptr) return rank(this) < 2 ? -1 : 1;
  const int a = rank(this), b = rank(other);
  if (a != b) return a < b ? -1 : 1;
  return CLUtility::CompareNames(name(), other->name());
}

bool CLObject::Refuse(const CLObject& object, const CLObject* parent) {
  const bool parentIsParameter = dynamic_cast<const CLParameter*>(parent) != nullptr;
  const bool selfIsParameter = dynamic_cast<const CLParameter*>(&object) != nullptr;
  // A parameter is refused under null as well, because the cast of a null parent gives no emitter;
  // other objects may have no parent.
  if (!parentIsParameter && !(selfIsParameter && dynamic_cast<const CLEmitter*>(parent) == nullptr))
    return false;
  engine::Log::Error(KVL::Format("Cinderloom: '{0}' ({1}) can't be a child of '{2}' ({3}) !",
                                 object.name(), object.ClassName(),
                                 parent != nullptr ? parent->name() : std::string(),
                                 parent != nullptr ? parent->ClassName() : std::string()));
  return true;
}

CLEmitter* CLAnchor::AddEmitter() {
  CLParticleSystem* system = ParticleSystem();
  return system != nullptr ? system->AddEmitter(this) : nullptr;
}

CLEmitter* CLAnchor::AddEmitter(CLEmitter* source) {
  CLParticleSystem* system = ParticleSystem();
  return system != nullptr ? system->AddEmitter(source, this) : nullptr;
}

bool CLObject::SetParent(CLObject* parent) {
  // The check comes before the first change, so a refused move leaves links and transform as they
  // were.
  if (Refuse(*this, parent)) return false;
  if (CLObject* old = links_->parent.get(); old != nullptr && old->links_->children.has_value()) {
    std::erase_if(*old->links_->children,
                  [&](const engine::Ref<CLObject>& c) { return c.get() == this; });
  }
  links_->parent = parent;
  if (parent != nullptr) {
    transform().SetParent(&parent->transform(), true);
    parent->Children();
    parent->links_->children->push_back(this);
    links_->system = parent->ParticleSystem();
  }
  return true;
}

void CLObject::Purge() {
  for (CLObject* child : CLUtility::GetChildren<CLObject>(transform(), true, true)) child->Purge();
}

void CLObject::clReloadHierarchy() {
  links_->system = nullptr;
  links_->children.reset();
  ParticleSystem();
  Parent();
  // The copy keeps the loop valid if a child's reload changes or resets this object's own list.
  std::vector<engine::Ref<CLObject>> children = Children();
  for (const auto& child : children) {
    if (child.get() == nullptr) continue;
    // The link must be set before the child reloads, since the child finds its system through
    // Parent().
    child->set_Parent(this);
    child->clReloadHierarchy();
  }
}
