#pragma once
// SkinManager: points the placeholder icon atlases that screens reference at the atlases of the
// downloaded bundles (or of the prologue's own skin bundle), moves a sprite to whichever atlas of a
// multi-atlas group holds its name, and, in optimised builds, loads and unloads the byte images of
// the atlases a page, popup or widget uses around its life.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"

class UISprite;

class SkinManager : public engine::Behaviour {
  ENGINE_COMPONENT(SkinManager, engine::Behaviour)

 public:
  // One multi-atlas group: its name and its atlases in search order.
  struct MultipleAtlasData {
    std::string m_AtlasName;
    std::vector<engine::Ref<UIAtlas>> m_AtlasRef;
    void VisitRefs(engine::RefVisitor& visitor) {
      engine::VisitField(visitor, "m_AtlasRef", m_AtlasRef);
    }
  };
  // Declared by the scene's data; nothing reads it.
  struct GlobalAtlasData {
    std::string m_GlobalType;
    engine::Ref<UIAtlas> m_GlobalAtlas;
  };

  static constexpr std::string_view ICON_SKILL_MULTI = "Icon_Skill";
  static constexpr std::string_view ICON_EQUIP_MULTI = "Icon_Equip";

  std::vector<engine::Ref<UIAtlas>> m_IconReferences;
  std::vector<engine::Ref<UIAtlas>> m_PreloadBytesImageAtlas;
  std::vector<MultipleAtlasData> m_MultipleAtlasList;

  ENGINE_OPTIONAL_REFS(m_IconReferences, m_PreloadBytesImageAtlas, m_MultipleAtlasList)

  static SkinManager* Instance();

  // Optimised builds: the byte images of the preload list, as preloads.
  void Init();
  // Each referenced atlas gets the bundle atlas of its name as replacement (none when that fails).
  void LoadAllSkinFromBundleManager();
  // Every referenced atlas gets the one atlas made from that name and asset path.
  void LoadAllSkinFromCustomBundle(std::string_view atlasName, std::string_view assetPath);
  // Every reference loses its replacement (its preloaded byte image first, in optimised builds).
  void ClearSkin();
  // Moves the sprite to the first atlas of the group whose name starts with the prefix, that has a
  // replacement and that holds the sprite name; nothing when its atlas already qualifies.
  void SetupMultipleIconRef(std::string_view group, UISprite* sprite, std::string_view prefix,
                            std::string_view spriteName);

  // Optimised builds: the distinct atlases of the sprites under the object (inactive ones too),
  // each loading its byte image once; the caller keeps the list for UnInitAtlasBytesImage. Other
  // builds: an empty list.
  static std::vector<engine::Ref<UIAtlas>> InitBytesImageAtlasLoad(engine::GameObject& object);
  // Each atlas of the list lets its byte image go; the list is emptied.
  static void UnInitAtlasBytesImage(std::vector<engine::Ref<UIAtlas>>& atlases);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Replace(UIAtlas& reference, UIAtlas* made);
  static inline engine::Ref<SkinManager> _instance;
};
