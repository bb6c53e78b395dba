#pragma once
// The static instance of a scene manager (PrefabManager, PopupManager, SkinManager, ...): the one
// that registered itself, else the first active one in the scene, else none with the manager's
// warning. A destroyed manager reads as none, so a new scene finds its own.
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

template <class T>
T* FindSceneInstance(engine::Ref<T>& instance, std::string_view failureWarning) {
  if (!instance && engine::Scene::TryActive() != nullptr) instance = engine::FindObjectOfType<T>();
  if (!instance) engine::Log::Warning(failureWarning);
  return instance.get();
}
