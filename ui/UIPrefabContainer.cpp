#include "ui/UIPrefabContainer.h"

#include "ui/PrefabManager.h"

void UIPrefabContainer::PreLoad() {
  PrefabManager* prefabs = PrefabManager::Instance();
  if (prefabs == nullptr) return;
  for (const std::string& name : m_UIPrefabNames) prefabs->PreLoadUIPrefabs(name);
}
