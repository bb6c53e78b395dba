#pragma once
// FxTitleEffects: the title page's effect (TitleEffectPort) over the client's effect player.
#include <string_view>

#include "startup/TitleEffectPort.h"

class FxTitleEffects : public TitleEffectPort {
 public:
  bool LoadEffectImmediate(std::string_view id, int renderQueue) override;
  bool LoadEffectFromBundle(std::string_view id, int renderQueue,
                            engine::AssetBundle* bundle) override;
  void PlayEffectAll(std::string_view id, engine::GameObject* parent) override;
  void DestroyEffect(std::string_view id) override;
};
