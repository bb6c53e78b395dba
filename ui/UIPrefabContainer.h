#pragma once
// UIPrefabContainer: a scene's list of widget templates to preload, each leaving one instance out
// of use under the template manager's holder.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class UIPrefabContainer : public engine::Behaviour {
  ENGINE_COMPONENT(UIPrefabContainer, engine::Behaviour)

 public:
  std::vector<std::string> m_UIPrefabNames;

  // Each name in order through PrefabManager::PreLoadUIPrefabs.
  void PreLoad();
  void UnLoad() {}
};
