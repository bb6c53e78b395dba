#pragma once
// UIButtonText: a button with a text by key, an optional multi-sprite icon and a click callback.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "kvl/data/Format.h"

class UIButtonText : public engine::Behaviour {
  ENGINE_COMPONENT(UIButtonText, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Text;
  engine::Ref<UISpriteMulti> m_SpriteMulti;
  ENGINE_REFS(m_Text)
  ENGINE_OPTIONAL_REFS(m_SpriteMulti, mSprite)
  ENGINE_METHODS(OnClick)

  // The text of a key (or the text itself) with its arguments.
  void SetText(std::string_view keyOrText, std::span<const KVL::FormatArg> args = {});
  std::string GetText() const { return m_Text ? m_Text->text() : std::string(); }
  void SetSpriteMultiActiveIcon(int index);
  void SetSpriteMultiActiveIconName(std::string_view name);
  void SetCallback(std::function<void()> onClick) { mOnClick = std::move(onClick); }
  void SetEnable(bool enable) { gameObject().SetActive(enable); }
  int width() const { return mSprite ? mSprite->width() : 0; }
  void set_width(int value);
  void OnClick();

 protected:
  void Awake() override;

 private:
  std::function<void()> mOnClick;
  engine::Ref<UISprite> mSprite;
};
