/*
 * Switches by index and by name both go through UpdateSprite, which picks the entry, renames the
 * sprite, sizes it and passes the name on to the button. The size and alpha accessors forward to
 * the sprite and read as zero without one.
 */
#include "engine/ui/UISpriteMulti.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

void UISpriteMulti::Awake() {
  _mSprite = GetComponent<UISprite>();
}

UISprite* UISpriteMulti::mSprite() {
  // Looks again while the reference is empty, so calls made before Awake also find the sprite.
  if (!_mSprite) _mSprite = GetComponent<UISprite>();
  return _mSprite.get();
}

void UISpriteMulti::set_activeIndex(int index) {
  // Stored unchecked: activeIndex() may return 7 for a list of three, while activeName() stays at
  // the last entry applied.
  mActiveIndex = index;
  UpdateSprite(false, {});
}

void UISpriteMulti::set_activeName(std::string_view name) {
  UpdateSprite(true, name);
}

void UISpriteMulti::UpdateSprite(bool byName, std::string_view name) {
  if (!mInitDone) {
    // The button is looked up once, at the first switch, so it must be on the object by then.
    mInitDone = true;
    mUIButton = GetComponent<UIButton>();
  }
  if (byName) {
    mActiveIndex = -1;
    for (int i = 0; i < Count(); ++i) {
      if (m_SpriteDataList[i].m_SpriteName == name) {
        mActiveIndex = i;
        break;
      }
    }
  }
  if (mActiveIndex < 0 || mActiveIndex >= Count()) return;
  const SpriteMultiData& entry = m_SpriteDataList[mActiveIndex];
  if (entry.m_SpriteName.empty()) return;
  UISprite* sprite = mSprite();
  if (sprite == nullptr) return;
  // The name goes first, because MakePixelPerfect measures the sprite that is current when it
  // runs.
  sprite->set_spriteName(entry.m_SpriteName);
  mActiveName = entry.m_SpriteName;
  if (!m_UseWidgetDimension) {
    if (entry.m_PixelPerfect) {
      sprite->MakePixelPerfect();
    } else {
      sprite->SetDimensions(entry.m_Width, entry.m_Height);
    }
  }
  if (mUIButton) mUIButton->set_normalSprite(entry.m_SpriteName);
}

int UISpriteMulti::width() {
  return mSprite() != nullptr ? mSprite()->width() : 0;
}
void UISpriteMulti::set_width(int value) {
  if (mSprite() != nullptr) mSprite()->set_width(value);
}
int UISpriteMulti::height() {
  return mSprite() != nullptr ? mSprite()->height() : 0;
}
void UISpriteMulti::set_height(int value) {
  if (mSprite() != nullptr) mSprite()->set_height(value);
}
float UISpriteMulti::alpha() {
  return mSprite() != nullptr ? mSprite()->alpha() : 0.0f;
}
void UISpriteMulti::set_alpha(float value) {
  if (mSprite() != nullptr) mSprite()->set_alpha(value);
}
