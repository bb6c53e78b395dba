#pragma once
// PrefabManager: turns a template name into a live instance and destroys the instance again.
//
//   PopupBase* popup = PrefabManager::Instance()->GetPopup("POPUP_Message");
//   UI_CardSmall* card = PrefabManager::Instance()->GetUI<UI_CardSmall>("UI_CardSmall", grid, {0,
//   0, 0}); PrefabManager::Instance()->ReleaseUI(card);
//
// Templates live at "Prefabs/{PAGE|POPUP|UI}/Name"; a name that m_GlobalTypeUsedPrefabs lists for
// the build's region loads with the region suffix ("-CN", "-WL") appended, with no fallback to the
// plain path. Every request makes a new instance under the holder (m_UnusedObjectParent) with a
// PrefabRoot marker; giving it back runs the component's uninitialiser, then its destroy hook, then
// destroys it (at the end of the frame while the game runs). The caller gives back every instance
// exactly once and keeps no pointer to it afterwards.
//
// Skeletal-animation objects are shared instead: one object per animation name, made by the
// bundles, cached (as Refs: a destroyed one reads as none) until DestroySkelvaAll.
//
// Sections: instance, pages/popups/widgets, the common load step, the skeletal cache.
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "ui/PrefabRoot.h"
#include "ui/UIBase.h"

class PageBase;
class PopupBase;

class PrefabManager : public engine::Behaviour {
  ENGINE_COMPONENT(PrefabManager, engine::Behaviour)

 public:
  using ePREFAB_TYPE = PrefabRoot::ePREFAB_TYPE;

  // One template that has a variant for a region: the region's name ("CN", "WL") and the name.
  struct GlobalPrefabData {
    std::string m_GlobalType;
    std::string m_PrefabName;
  };

  // Where instances wait until their users re-parent them (the manager's own object when unset).
  engine::Ref<engine::Transform> m_UnusedObjectParent;
  std::vector<GlobalPrefabData> m_GlobalTypeUsedPrefabs;
  std::string PREFAB_PATH = "Prefabs";
  std::string PAGE_PATH = "PAGE";
  std::string POPUP_PATH = "POPUP";
  std::string UI_PATH = "UI";
  std::string SKELVA_PATH = "Skelvas";  // not read: skeletal objects come from the bundles

  ENGINE_OPTIONAL_REFS(m_UnusedObjectParent)

  // ---- instance ----
  static PrefabManager* Instance();

  // ---- pages, popups, widgets ----
  // A new page instance in use under the holder, neither initialised nor shown; none when the
  // template is missing or has no PageBase (that instance is destroyed).
  PageBase* GetPage(std::string_view name);
  // UnInit, OnDestroyPage, destroyed. A page without marker is destroyed without OnDestroyPage.
  void ReleasePage(PageBase* page);
  // A new popup instance in use under the holder, not initialised; none when the template is
  // missing or has no PopupBase (that instance is destroyed).
  PopupBase* GetPopup(std::string_view name);
  // UnInit, OnDestroyPopup, destroyed (whatever the flag says).
  void ReleasePopup(PopupBase* popup, bool forcedDestroy = true);
  // A new widget under the parent at the local position with unit scale and the parent's layer,
  // initialised and in use; none when the template is missing or has no T (that instance is
  // destroyed and a critical bug recorded).
  template <class T>
  T* GetUI(std::string_view name, engine::GameObject* parent, const engine::Vector3& position = {});
  // Uninit, OnDestroyUI, destroyed; none does nothing. Without a marker the object stays.
  void ReleaseUI(UIBase* ui);
  // Each element as above, in order, then the list is emptied; none does nothing.
  template <class T>
  void ReleaseUI(std::vector<engine::Ref<T>>* list);
  // Leaves one instance of the widget under the holder, not in use.
  void PreLoadUIPrefabs(std::string_view name);

  // ---- the common load step ----
  PrefabRoot* LoadPrefab(ePREFAB_TYPE type, std::string_view name, std::string_view path,
                         bool copy);
  // The template at the path from the built-in resources; none when it is no scene object.
  engine::GameObject* LoadPrefabCached(std::string_view path);
  // The path of a name in a kind's folder, with the region suffix when the name is listed.
  std::string PrefabPath(ePREFAB_TYPE type, std::string_view name) const;
  bool IsGlobalTypeUsedPrefab(std::string_view name) const;

  // The instance registry. Nothing adds to it, so every request makes a new instance; these keep
  // the registry's bookkeeping for the instances that are in it.
  PrefabRoot* GetPrefabRoot(ePREFAB_TYPE type, std::string_view name) const;
  void DestroyPrefab(PrefabRoot* root);
  void ReleasePrefab(PrefabRoot* root);
  PrefabRoot* ClonePrefab(PrefabRoot& source);
  void ClearPrefabCached();

  // ---- the skeletal cache ----
  engine::GameObject* GetSkelva(std::string_view name);
  engine::GameObject* LoadSkelva(std::string_view name);
  void ReleaseSkelva(std::string_view name);
  void DestroySkelvaAll();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Transform& Holder();
  void RejectUI(PrefabRoot& root, const std::string& typeName, std::string_view name);
  void PlaceUI(PrefabRoot& root, UIBase& ui, engine::GameObject* parent,
               const engine::Vector3& position);

  std::vector<engine::Ref<PrefabRoot>> mLoadedPrefabRootList;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> mLoadedPrefabCached;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> mCachedSkelvaObject;

  static inline engine::Ref<PrefabManager> _instance;
};

template <class T>
T* PrefabManager::GetUI(std::string_view name, engine::GameObject* parent,
                        const engine::Vector3& position) {
  static_assert(std::is_base_of_v<UIBase, T>, "widgets derive from UIBase");
  PrefabRoot* root = LoadPrefab(ePREFAB_TYPE::UI, name, PrefabPath(ePREFAB_TYPE::UI, name), true);
  if (root == nullptr) return nullptr;
  T* ui = root->GetComponent<T>();
  if (ui == nullptr) {
    RejectUI(*root, engine::TypeName<T>(), name);
    return nullptr;
  }
  PlaceUI(*root, *ui, parent, position);
  return ui;
}

template <class T>
void PrefabManager::ReleaseUI(std::vector<engine::Ref<T>>* list) {
  if (list == nullptr) return;
  for (engine::Ref<T>& ui : *list) ReleaseUI(ui.get());
  list->clear();
}
