#pragma once
// POPUP_NumberInput: a number pad for a value between a minimum and a maximum. Keys enter their
// digits (the first key after the value was set as a whole starts from 0); the value never wraps
// and never passes the maximum, and the change callback never sees it below the minimum. Enter
// answers 1 with the value held in [minimum, maximum]; any other close answers -1 with the value
// the pad opened with.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "ui/PopupBase.h"

class PopupNumberInputProperty;

class POPUP_NumberInput : public PopupBase {
  ENGINE_COMPONENT(POPUP_NumberInput, PopupBase)

 public:
  using NumberInputChangeCallback = std::function<void(int value)>;
  static constexpr const char* kPopupName = "POPUP_NumberInput";

  engine::Ref<UILabel> m_NumberText;
  engine::Ref<UIGrid> m_NumberPadGrid;

  ENGINE_REFS(m_NumberText, m_NumberPadGrid)
  ENGINE_METHODS(OnMaxClicked, OnMinClicked, OnEnterClicked)

  static void OpenPopup(int defaultValue, int minValue, int maxValue,
                        NumberInputChangeCallback changeCallback, delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  // A pad key: its digits.
  void OnNumberPadClicked(const std::string& digits);
  void OnMaxClicked();
  void OnMinClicked();
  void OnEnterClicked();
  int CurrentValue() const { return mCurrentValue; }

 private:
  PopupNumberInputProperty* Prop() const;
  void SetWhole(int value);
  void Changed();
  void RefreshText();

  int mCurrentValue = 0;
  bool mIsDirty = false;
};

class PopupNumberInputProperty : public PopupProperty {
 public:
  PopupNumberInputProperty() { m_PopupName = POPUP_NumberInput::kPopupName; }
  int m_DefaultNum = 0;
  int m_MinNum = 0;
  int m_MaxNum = 0;
  POPUP_NumberInput::NumberInputChangeCallback m_ChangeCallback;
};

// One key of the pad: the digits it enters (one or more), shown on its label.
class UIPopupNumberInputNumberPad : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupNumberInputNumberPad, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_NumberText;
  std::string m_Number;

  ENGINE_OPTIONAL_REFS(m_NumberText, mPOPUP_NumberInput)
  ENGINE_METHODS(OnClick)

  void SetPopup(POPUP_NumberInput* popup) { mPOPUP_NumberInput = popup; }
  void OnClick();

 private:
  engine::Ref<POPUP_NumberInput> mPOPUP_NumberInput;
};

// Registers "Prefabs/POPUP/POPUP_NumberInput".
void RegisterPOPUP_NumberInputTemplate();
