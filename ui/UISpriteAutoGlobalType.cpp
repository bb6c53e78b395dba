/*
 * Hooks the sprite on the same object, so that setting a sprite name can yield another record from
 * the atlas. A null answer from the hook means no replacement. The last settled name is kept
 * between calls so that a repeat of it is passed over.
 */
#include "ui/UISpriteAutoGlobalType.h"

#include "base/GlobalData.h"

namespace {
constexpr std::string_view kCN = "-CN";
}

void UISpriteAutoGlobalType::Install() {
  if (m_DisableAuto) return;
  mSprite = GetComponent<UISprite>();
  if (!mSprite) return;
  // The hook travels with copies of the sprite; it answers only for its own component's sprite.
  mSprite->setSpriteHook = [self = engine::Ref<UISpriteAutoGlobalType>(this)](
                               UISprite& sprite, std::string_view name) {
    return self ? self->OnSetSprite(sprite, name) : nullptr;
  };
}

const UISpriteData* UISpriteAutoGlobalType::OnSetSprite(UISprite& sprite, std::string_view name) {
  // After "coin" has become "coin-CN", a call with "coin-CN" ends here, without another lookup or
  // resize.
  if (m_DisableAuto || !mSprite || mSprite.get() != &sprite || name == mLastSpriteName)
    return nullptr;
  const eGlobalType region = GlobalData::g_GlobalType();
  const UISpriteData* replacement = nullptr;
  UIAtlas* atlas = sprite.atlas();
  if (region == eGlobalType::CN && !name.ends_with(kCN)) {
    std::string variant = std::string(name) + std::string(kCN);
    const UISpriteData* found = atlas != nullptr ? atlas->GetSprite(variant) : nullptr;
    mLastSpriteName = found != nullptr ? variant : std::string(name);
    replacement = found;
  } else if (region != eGlobalType::CN && name.ends_with(kCN)) {
    mLastSpriteName = std::string(name.substr(0, name.size() - kCN.size()));
    replacement = atlas != nullptr ? atlas->GetSprite(mLastSpriteName) : nullptr;
    // If "coin" is missing for "coin-CN", the name is forgotten, so the next call looks again.
    if (replacement == nullptr) mLastSpriteName.clear();
  }
  // The size applies even when no replacement was found, and the first entry for the region wins.
  for (const GlobalTypeData& data : m_GlobalTypeDataList) {
    if (data.m_GlobalType != region) continue;
    sprite.SetDimensions(data.m_Width >= 1 ? data.m_Width : sprite.width(),
                         data.m_Height >= 1 ? data.m_Height : sprite.height());
    break;
  }
  return replacement;
}
