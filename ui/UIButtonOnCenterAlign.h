#pragma once
// UIButtonOnCenterAlign: a button with an optional icon, a label and an optional countdown before
// it accepts presses ("OK(2)"); its icon and label are re-centred through m_Arrange.
#include <functional>
#include <string>
#include <string_view>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISpriteMulti.h"
#include "framework/core/AnyValue.h"
#include "ui/UIArrange.h"

class UIButtonOnCenterAlign : public engine::Behaviour {
  ENGINE_COMPONENT(UIButtonOnCenterAlign, engine::Behaviour)

 public:
  using DelCenterAlignOnClick = std::function<void(const AnyValue& value)>;

  engine::Ref<UIArrange> m_Arrange;
  engine::Ref<LocalizeText> m_Text;
  engine::Ref<UISpriteMulti> m_ImgIcon;

  ENGINE_REFS(m_Arrange, m_Text, m_ImgIcon)
  ENGINE_METHODS(OnClick)

  // The icon shows only when a name is given and its atlas has that sprite; presses count after
  // delaySeconds of unscaled time (a fraction too: 2.5 shows "(2)" for its first half second) and
  // call onClick with the value.
  void Init(std::string_view spriteName, std::string_view textKey, float delaySeconds,
            DelCenterAlignOnClick onClick, AnyValue value);
  void UnInit();
  void SetActive(bool active) { gameObject().SetActive(active); }
  void OnClick();

 protected:
  void LateUpdate() override;

 private:
  void UpdateLabel();

  DelCenterAlignOnClick mCallback;
  AnyValue mCallbackReturnValue;
  float mDelaySeconds = 0.0f;
  std::string mTextKey;
};
