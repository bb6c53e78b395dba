#pragma once
// UISpriteAutoGlobalType: in the CN build a sprite named x shows x-CN when its atlas has that
// variant; in other builds a name ending in "-CN" shows the plain sprite. Per region the sprite
// may also take a size of its own. Installed as the sprite's set-sprite hook.
#include <string>
#include <vector>

#include "base/GlobalTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"

class UISpriteAutoGlobalType : public engine::Behaviour {
  ENGINE_COMPONENT(UISpriteAutoGlobalType, engine::Behaviour)

 public:
  struct GlobalTypeData {
    eGlobalType m_GlobalType = eGlobalType::WL;
    int m_Width = 0;   // below 1: the sprite keeps its width
    int m_Height = 0;  // below 1: the sprite keeps its height
  };

  std::vector<GlobalTypeData> m_GlobalTypeDataList;
  bool m_DisableAuto = false;

  ENGINE_OPTIONAL_REFS(mSprite)

  // The hook: the sprite record to show instead of the named one, or none.
  const UISpriteData* OnSetSprite(UISprite& sprite, std::string_view name);

 protected:
  void Awake() override { Install(); }
  void OnEnable() override { Install(); }

 private:
  void Install();

  engine::Ref<UISprite> mSprite;
  std::string mLastSpriteName;
};
