/*
 * Links placeholder atlases to skin atlases and ties byte-image loading to
 * GlobalData::UseOptmize(). Both load methods walk m_IconReferences and go through Replace;
 * ClearSkin walks the same list to undo the links. SetupMultipleIconRef takes a group atlas only
 * if it has a replacement, so it leaves sprites alone until a skin has been linked to that group's
 * atlases. The two static byte-image methods work apart from the links: the list one returns must
 * be handed to the other to release the same atlases.
 */
#include "ui/SkinManager.h"

#include <algorithm>

#include "base/BundleAssetMaker.h"
#include "base/GlobalData.h"
#include "base/SceneInstance.h"
#include "engine/ui/UISprite.h"

SkinManager* SkinManager::Instance() {
  return FindSceneInstance(_instance, "SkinManager instancing failed!");
}

void SkinManager::Awake() {
  _instance = this;
}

void SkinManager::Start() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void SkinManager::Init() {
  if (!GlobalData::UseOptmize()) return;
  for (const engine::Ref<UIAtlas>& atlas : m_PreloadBytesImageAtlas) {
    if (atlas) atlas->InitAtlasBytesImage(true);
  }
}

void SkinManager::Replace(UIAtlas& reference, UIAtlas* made) {
  // A null atlas skips the load, and the line below then clears any earlier link, so the reference
  // falls back to its own content.
  if (made != nullptr && GlobalData::UseOptmize()) made->InitAtlasBytesImage(true);
  reference.set_replacement(made);
}

void SkinManager::LoadAllSkinFromBundleManager() {
  for (const engine::Ref<UIAtlas>& reference : m_IconReferences) {
    if (reference) Replace(*reference, BundleAssetMaker::Get().MakeAtlas(reference->name()));
  }
}

void SkinManager::LoadAllSkinFromCustomBundle(std::string_view atlasName,
                                              std::string_view assetPath) {
  for (const engine::Ref<UIAtlas>& reference : m_IconReferences) {
    if (reference) Replace(*reference, BundleAssetMaker::Get().MakeAtlas(atlasName, assetPath));
  }
}

void SkinManager::ClearSkin() {
  for (const engine::Ref<UIAtlas>& reference : m_IconReferences) {
    if (!reference) continue;
    // The release is called on the reference, so it has to come before the link is cut; afterwards
    // the reference no longer leads to the skin atlas.
    if (GlobalData::UseOptmize() && reference->replacement() != nullptr)
      reference->UnInitAtlasBytesImage(true);
    reference->set_replacement(nullptr);
  }
}

void SkinManager::SetupMultipleIconRef(std::string_view group, UISprite* sprite,
                                       std::string_view prefix, std::string_view spriteName) {
  if (sprite == nullptr) return;
  UIAtlas* current = sprite->atlas();
  // Unlike the candidates below, the current atlas may stay without having a replacement.
  if (current != nullptr && current->name().starts_with(prefix) &&
      current->GetSprite(spriteName) != nullptr)
    return;
  auto data = std::find_if(m_MultipleAtlasList.begin(), m_MultipleAtlasList.end(),
                           [&](const MultipleAtlasData& d) { return d.m_AtlasName == group; });
  if (data == m_MultipleAtlasList.end()) return;
  for (const engine::Ref<UIAtlas>& atlas : data->m_AtlasRef) {
    if (atlas && atlas->name().starts_with(prefix) && atlas->replacement() != nullptr &&
        atlas->GetSprite(spriteName) != nullptr) {
      sprite->set_atlas(atlas.get());
      return;
    }
  }
}

std::vector<engine::Ref<UIAtlas>> SkinManager::InitBytesImageAtlasLoad(engine::GameObject& object) {
  std::vector<engine::Ref<UIAtlas>> atlases;
  if (!GlobalData::UseOptmize()) return atlases;
  std::vector<UISprite*> sprites;
  object.GetComponentsInChildren<UISprite>(sprites, true);
  for (UISprite* sprite : sprites) {
    UIAtlas* atlas = sprite->atlas();
    if (atlas == nullptr) continue;
    bool seen = std::any_of(atlases.begin(), atlases.end(),
                            [&](const engine::Ref<UIAtlas>& a) { return a.get() == atlas; });
    // Two sprites sharing an atlas add one entry and one load, which matches the single release
    // per entry in UnInitAtlasBytesImage.
    if (!seen) {
      atlas->InitAtlasBytesImage(false);
      atlases.emplace_back(atlas);
    }
    sprite->MarkAsChanged();
  }
  return atlases;
}

void SkinManager::UnInitAtlasBytesImage(std::vector<engine::Ref<UIAtlas>>& atlases) {
  for (const engine::Ref<UIAtlas>& atlas : atlases) {
    if (atlas) atlas->UnInitAtlasBytesImage(false);
  }
  // Emptying the list keeps a second call with it from releasing the same atlases twice.
  atlases.clear();
}
