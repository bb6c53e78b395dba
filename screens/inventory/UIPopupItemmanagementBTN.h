#pragma once
// UIPopupItemmanagementBTN: one action button of the item management popup's rows: its label's
// key and what a click does are set per kind; a button without a callback does nothing.
#include <functional>
#include <string_view>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"

class UIPopupItemmanagementBTN : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupItemmanagementBTN, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Button;
  engine::Ref<LocalizeText> m_Label;
  ENGINE_REFS(m_Button, m_Label)
  ENGINE_METHODS(OnClick)

  void Setup(std::string_view key, std::function<void()> callback);
  // Hidden by alpha, which also takes it out of the hit-test.
  void SetShow(bool show);
  void OnClick();

 private:
  std::function<void()> mCallback;
};
