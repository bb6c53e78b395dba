/*
 * Rounds numbers away from zero and builds names and paths from a transform by recursing up
 * through its parents until one has none.
 */
#include "framework/media/widgets/JQUtil.h"

#include <cmath>

float JQUtil::Far(float value) {
  // Zero takes the floor branch and stays zero, while -0.5 becomes -1.
  return value > 0.0f ? std::ceil(value) : std::floor(value);
}

std::string JQUtil::GetObjectPath(const engine::Transform& transform) {
  const engine::Transform* parent = transform.parent();
  if (parent == nullptr) return transform.name();
  return GetObjectPath(*parent) + "/" + transform.name();
}

std::string JQUtil::GetPrefabPath(const engine::Transform& transform) {
  const engine::Transform* parent = transform.parent();
  if (parent == nullptr) return {};
  return GetPrefabPath(*parent) + "/" + transform.name();
}

std::string JQUtil::GetPrefabRootName(const engine::Transform& transform) {
  return GetPrefabRoot(transform).name();
}

engine::Transform& JQUtil::GetPrefabRoot(const engine::Transform& transform) {
  return transform.root();
}
