#pragma once
// UISpriteMulti: switches the sprite on its object among named entries (tab looks, marks, toggles),
// by index or by sprite name. An entry also says how the sprite is sized.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class UISprite;
class UIButton;

class UISpriteMulti : public engine::Behaviour {
  ENGINE_COMPONENT(UISpriteMulti, engine::Behaviour)

 public:
  struct SpriteMultiData {
    std::string m_SpriteName;
    bool m_PixelPerfect = true;
    int m_Width = 0;
    int m_Height = 0;
  };

  // Keep the widget's own size instead of the entry's.
  bool m_UseWidgetDimension = false;
  std::vector<SpriteMultiData> m_SpriteDataList;

  int activeIndex() const { return mActiveIndex; }
  // An index outside the list, or of an entry without a name, changes nothing.
  void set_activeIndex(int index);
  const std::string& activeName() const { return mActiveName; }
  // The first entry of that name; a name not in the list sets the index to -1 and keeps the sprite.
  void set_activeName(std::string_view name);
  int Count() const { return static_cast<int>(m_SpriteDataList.size()); }
  UISprite* mSprite();

  int width();
  void set_width(int value);
  int height();
  void set_height(int value);
  float alpha();
  void set_alpha(float value);

  ENGINE_OPTIONAL_REFS(_mSprite, mUIButton)

 protected:
  void Awake() override;

 private:
  void UpdateSprite(bool byName, std::string_view name);

  engine::Ref<UISprite> _mSprite;
  int mActiveIndex = 0;
  std::string mActiveName;
  bool mInitDone = false;
  engine::Ref<UIButton> mUIButton;
};
