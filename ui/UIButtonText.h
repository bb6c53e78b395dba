#pragma once
// UIButtonText: a button with a localised text by key (shown again in the new language after a
// switch), an optional multi-sprite icon and a click callback.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"

class UIButtonText : public engine::Behaviour {
  ENGINE_COMPONENT(UIButtonText, engine::Behaviour)

 public:
  engine::Ref<LocalizeText> m_Text;
  engine::Ref<UISpriteMulti> m_SpriteMulti;
  ENGINE_REFS(m_Text)
  ENGINE_OPTIONAL_REFS(m_SpriteMulti, mSprite)
  ENGINE_METHODS(OnClick)

  // The text of a key (a missing key shows itself) with its arguments.
  void SetText(std::string_view key,
               std::optional<std::vector<LocalizeText::Param>> args = std::nullopt);
  std::string GetText() const { return m_Text ? m_Text->GetText() : std::string(); }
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
