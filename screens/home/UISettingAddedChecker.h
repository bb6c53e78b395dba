#pragma once
// UISettingAddedChecker: one check row of the settings popup: a text, a check mark, an optional
// background for alternating highlights and an optional extra button. A PointMix row stands for a
// point-mix configuration and stores its check at once; a Normal row carries the caller's value
// and tells the caller of each toggle.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "framework/core/AnyValue.h"
#include "net/messages/CS_PointMixConfig.h"

class UISettingAddedChecker : public engine::Behaviour {
  ENGINE_COMPONENT(UISettingAddedChecker, engine::Behaviour)

 public:
  enum class eAddedType : int32_t { None = 0, PointMix = 1, Normal = 2 };
  using delClickedCallback = std::function<void(UISettingAddedChecker& row)>;

  engine::Ref<UISprite> m_BG;
  engine::Ref<UILabel> m_Text;
  engine::Ref<UISprite> m_Checker;
  engine::Ref<UIButton> m_Button;
  engine::Ref<UILabel> m_ButtonText;
  // Its y is the text's width while the extra button shows.
  engine::Vector2 m_TextWidthWithButton{};
  ENGINE_REFS(m_Text, m_Checker)
  ENGINE_OPTIONAL_REFS(m_BG, m_Button, m_ButtonText)
  ENGINE_METHODS(OnCheckClicked)

  // Checked while the save holds a check of the point type that is still in force.
  void SetupPointMix(const CS_PointMixConfig& config, bool highlight);
  void SetupNormal(bool highlight, std::string_view text, bool checked, AnyValue param,
                   delClickedCallback callback);
  // An empty caption hides the extra button.
  void SetupNormal(bool highlight, std::string_view text, bool checked, AnyValue param,
                   delClickedCallback callback, std::string_view buttonText,
                   std::function<void()> buttonCallback);
  // Switched off, without a value or a callback.
  void SetupNormalEmpty();
  void OnCheckClicked();

  eAddedType AddedType() const { return mAddedType; }
  bool IsChecked() const { return mIsChecked; }
  bool IsChanged() const { return mIsChecked != mSetupChecked; }
  const std::optional<CS_PointMixConfig>& PointMixConfig() const { return mPointMixConfig; }
  const AnyValue& GetParam() const { return mParam; }

 private:
  void SetHighlight(bool highlight);
  void SetChecked(bool checked);

  eAddedType mAddedType = eAddedType::None;
  bool mSetupChecked = false;
  bool mIsChecked = false;
  std::optional<CS_PointMixConfig> mPointMixConfig;
  AnyValue mParam;
  delClickedCallback mClickedCallback;
};
