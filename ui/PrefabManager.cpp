#include "ui/PrefabManager.h"

#include "base/BundleAssetMaker.h"
#include "base/GameShell.h"
#include "base/GlobalData.h"
#include "base/SceneInstance.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/YarrowTools.h"
#include "framework/media/image/WQX_Transform.h"
#include "kvl/data/Format.h"
#include "ui/PageBase.h"
#include "ui/PopupBase.h"

using engine::GameObject;

PrefabManager* PrefabManager::Instance() {
  return FindSceneInstance(_instance, "PrefabManager instancing failed!");
}

void PrefabManager::Awake() {
  _instance = this;
}

void PrefabManager::Start() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

engine::Transform& PrefabManager::Holder() {
  return m_UnusedObjectParent ? *m_UnusedObjectParent : transform();
}

// ---- pages, popups, widgets ----

PageBase* PrefabManager::GetPage(std::string_view name) {
  PrefabRoot* root =
      LoadPrefab(ePREFAB_TYPE::PAGE, name, PrefabPath(ePREFAB_TYPE::PAGE, name), false);
  if (root == nullptr) {
    engine::Log::Warning(KVL::Format("GetPage:LoadPrefab failed {0}", name));
    return nullptr;
  }
  PageBase* page = root->GetComponent<PageBase>();
  if (page == nullptr) {
    engine::Log::Warning("GetPage:Invalid page component:" + std::string(name));
    DestroyPrefab(root);
    return nullptr;
  }
  root->Use();
  return page;
}

void PrefabManager::ReleasePage(PageBase* page) {
  if (page == nullptr) return;
  page->UnInit();
  PrefabRoot* root = page->GetComponent<PrefabRoot>();
  if (root == nullptr) {
    engine::Destroy(&page->gameObject());
    return;
  }
  page->OnDestroyPage();
  DestroyPrefab(root);
}

PopupBase* PrefabManager::GetPopup(std::string_view name) {
  PrefabRoot* root =
      LoadPrefab(ePREFAB_TYPE::POPUP, name, PrefabPath(ePREFAB_TYPE::POPUP, name), true);
  if (root == nullptr) return nullptr;
  PopupBase* popup = root->GetComponent<PopupBase>();
  if (popup == nullptr) {
    engine::Log::Error("Invalide Popup compoent:" + std::string(name));
    // The instance has no user that could give it back.
    DestroyPrefab(root);
    return nullptr;
  }
  if (root->IsClone()) popup->UnInit();
  root->Use();
  return popup;
}

void PrefabManager::ReleasePopup(PopupBase* popup, bool /*forcedDestroy*/) {
  if (popup == nullptr) return;
  popup->UnInit();
  popup->OnDestroyPopup();
  DestroyPrefab(popup->GetComponent<PrefabRoot>());
}

void PrefabManager::RejectUI(PrefabRoot& root, const std::string& typeName, std::string_view name) {
  std::string bug =
      GameShell::Get().AddCriticalBug("Invalide UI compoent:" + typeName + "," + std::string(name));
  engine::Log::Error(bug);
  // The instance has no user that could give it back.
  DestroyPrefab(&root);
}

void PrefabManager::PlaceUI(PrefabRoot& root, UIBase& ui, GameObject* parent,
                            const engine::Vector3& position) {
  engine::Transform& t = ui.transform();
  if (parent != nullptr) t.SetParent(&parent->transform(), false);
  t.set_localPosition(position);
  t.set_localScale(engine::Vector3::one);
  if (root.IsClone()) ui.Uninit();
  ui.Init();
  if (parent != nullptr) YarrowTools::SetLayer(&ui.gameObject(), parent->layer());
  root.Use();
}

void PrefabManager::ReleaseUI(UIBase* ui) {
  if (ui == nullptr) return;
  ui->Uninit();
  ui->OnDestroyUI();
  DestroyPrefab(ui->GetComponent<PrefabRoot>());
}

void PrefabManager::PreLoadUIPrefabs(std::string_view name) {
  LoadPrefab(ePREFAB_TYPE::UI, name, PrefabPath(ePREFAB_TYPE::UI, name), false);
}

// ---- the common load step ----

std::string PrefabManager::PrefabPath(ePREFAB_TYPE type, std::string_view name) const {
  const std::string& folder = type == ePREFAB_TYPE::PAGE    ? PAGE_PATH
                              : type == ePREFAB_TYPE::POPUP ? POPUP_PATH
                                                            : UI_PATH;
  if (IsGlobalTypeUsedPrefab(name)) {
    return KVL::Format("{0}/{1}/{2}{3}", PREFAB_PATH, folder, name,
                       GlobalData::g_GlobalTypeString());
  }
  return KVL::Format("{0}/{1}/{2}", PREFAB_PATH, folder, name);
}

bool PrefabManager::IsGlobalTypeUsedPrefab(std::string_view name) const {
  const std::string region = KVL::EnumText::ToString(GlobalData::g_GlobalType());
  for (const GlobalPrefabData& data : m_GlobalTypeUsedPrefabs) {
    if (data.m_GlobalType == region && data.m_PrefabName == name) return true;
  }
  return false;
}

PrefabRoot* PrefabManager::LoadPrefab(ePREFAB_TYPE type, std::string_view name,
                                      std::string_view path, bool copy) {
  if (PrefabRoot* found = GetPrefabRoot(type, name)) {
    if (!copy || !found->Used()) return found;
    PrefabRoot* clone = ClonePrefab(*found);
    clone->Set(type, std::string(name), true);
    return clone;
  }
  GameObject* tmpl = LoadPrefabCached(path);
  if (tmpl == nullptr) {
    engine::Log::Warning(KVL::Format("* Prefab({0}) Load({1}) failed:", name, path));
    return nullptr;
  }
  engine::Transform& holder = Holder();
  GameObject& instance = engine::Instantiate(*tmpl, &holder);
  WQX_Transform::SetUniformParent(instance.transform(), holder);
  PrefabRoot* root = instance.GetComponent<PrefabRoot>();
  if (root == nullptr) root = &instance.AddComponent<PrefabRoot>();
  root->Set(type, std::string(name), false);
  return root;
}

GameObject* PrefabManager::LoadPrefabCached(std::string_view path) {
  return engine::Resources::Load<GameObject>(path);
}

PrefabRoot* PrefabManager::GetPrefabRoot(ePREFAB_TYPE type, std::string_view name) const {
  for (const engine::Ref<PrefabRoot>& root : mLoadedPrefabRootList) {
    if (root && root->PrefabType() == type && root->PrefabName() == name) return root.get();
  }
  return nullptr;
}

void PrefabManager::DestroyPrefab(PrefabRoot* root) {
  if (root == nullptr) return;
  std::erase_if(mLoadedPrefabRootList,
                [&](const engine::Ref<PrefabRoot>& r) { return r.get() == root || !r; });
  root->Release();
  engine::Destroy(&root->gameObject());
}

void PrefabManager::ReleasePrefab(PrefabRoot* root) {
  if (root == nullptr) return;
  root->Release();
  root->gameObject().SetActive(false);
}

PrefabRoot* PrefabManager::ClonePrefab(PrefabRoot& source) {
  ++source.CloneCount;
  GameObject& copy = engine::Instantiate(source.gameObject(), source.transform().parent());
  PrefabRoot* root = copy.GetComponent<PrefabRoot>();
  return root != nullptr ? root : &copy.AddComponent<PrefabRoot>();
}

void PrefabManager::ClearPrefabCached() {
  mLoadedPrefabCached.clear();
  engine::Resources::UnloadUnusedAssets();
}

// ---- the skeletal cache ----

GameObject* PrefabManager::GetSkelva(std::string_view name) {
  GameObject* skelva = LoadSkelva(name);
  if (skelva != nullptr) YarrowTools::SetActive(skelva, true);
  return skelva;
}

GameObject* PrefabManager::LoadSkelva(std::string_view name) {
  // A cached entry answers even when its object was destroyed meanwhile (it then reads as none).
  if (auto it = mCachedSkelvaObject.find(name); it != mCachedSkelvaObject.end())
    return it->second.get();
  GameObject* skelva = BundleAssetMaker::Get().MakeSkelva(Holder(), name);
  if (skelva != nullptr) {
    mCachedSkelvaObject.emplace(std::string(name), skelva);
    YarrowTools::SetActive(skelva, false);
  }
  return skelva;
}

void PrefabManager::ReleaseSkelva(std::string_view name) {
  auto it = mCachedSkelvaObject.find(name);
  if (it == mCachedSkelvaObject.end() || !it->second) return;
  GameObject& skelva = *it->second;
  engine::Vector3 scale = skelva.transform().localScale();
  WQX_Transform::SetUniformParent(skelva.transform(), Holder());
  skelva.transform().set_localScale(scale);
  YarrowTools::SetActive(&skelva, false);
}

void PrefabManager::DestroySkelvaAll() {
  for (auto& [name, skelva] : mCachedSkelvaObject) {
    if (skelva) engine::Destroy(skelva.get());
  }
  mCachedSkelvaObject.clear();
}
