#pragma once
// POPUP_InputText: asks for a text and, by the record's flags, a number (with step buttons and a
// number pad), a yes/no choice and a check mark, and hands them to a submit callback that may
// refuse them (the popup then stays). An accepted submit closes silently, answering 1 with the
// text as the one parameter; any other close answers -1.
//
// The text reaches the callback as typed, less the "[pre]" markers and escape characters; markup
// of the widget toolkit stays in it, so screens that send or show it strip what they must.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/PopupBase.h"
#include "ui/UIRadioButtonManager.h"

class PopupInputTextProperty;

class POPUP_InputText : public PopupBase {
  ENGINE_COMPONENT(POPUP_InputText, PopupBase)

 public:
  enum class ePopupTypeFlag : int {
    None = 0,
    InputField = 1,
    NumField = 2,
    BoolField = 4,
    CheckField = 8
  };
  // (text, default text, number, yes/no value, checked) -> true accepts the input.
  using delTextSubmitCallback = std::function<bool(
      const std::string& text, const std::string& defaultText, int number, bool yes, bool checked)>;
  static constexpr const char* kPopupName = "POPUP_InputText";

  engine::Ref<UILabel> m_Title;
  engine::Ref<UILabel> m_Desc;
  engine::Ref<UIInput> m_Input;
  engine::Ref<UITable> m_Table;
  engine::Ref<UISprite> m_TextField;
  engine::Ref<engine::GameObject> m_NumField;
  engine::Ref<LocalizeText> m_NumFieldText;
  engine::Ref<UILabel> m_NumText;
  engine::Ref<UIRadioButtonManager> m_RadioBtnMgr;
  engine::Ref<engine::GameObject> m_CheckField;
  engine::Ref<LocalizeText> m_CheckTitle;
  engine::Ref<UISprite> m_Checked;
  engine::Ref<engine::GameObject> m_BoolField;
  engine::Ref<LocalizeText> m_BoolFieldText;
  engine::Ref<UIRadioButtonManager> m_BoolField_RadioBtnMgr;

  ENGINE_REFS(m_Title, m_Desc, m_Input, m_Table, m_TextField, m_NumField, m_NumFieldText, m_NumText,
              m_RadioBtnMgr, m_CheckField, m_CheckTitle, m_Checked, m_BoolField, m_BoolFieldText,
              m_BoolField_RadioBtnMgr)
  ENGINE_METHODS(AddButtonClick, SubButtonClick, OnNumberClicked, OnCheckedClicked,
                 OnCheckedHelpTooltipClicked, OnOkClicked)

  // A text field only.
  static void OpenPopup(std::string_view title, std::string_view description,
                        std::string_view defaultText, int maxLength, delTextSubmitCallback submit,
                        delegatePopupCallback callback);
  static void OpenPopup(std::unique_ptr<PopupInputTextProperty> record);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void Begin() override;
  void HandleBackKeyClicked() override { Close(); }

  void AddButtonClick();
  void SubButtonClick();
  void OnNumberClicked();
  void OnCheckedClicked();
  void OnCheckedHelpTooltipClicked();
  void OnOkClicked();
  int Number() const { return mNum; }
  bool Checked() const { return mChecked; }

 private:
  PopupInputTextProperty* Prop() const;
  bool Interactive() const;
  void ShowNumber();
  void OnNumberPadClosed(int btnId, const ValueArray& parameters);
  int Step() const;

  int mNum = 0;
  bool mChecked = false;
};

constexpr POPUP_InputText::ePopupTypeFlag operator|(POPUP_InputText::ePopupTypeFlag a,
                                                    POPUP_InputText::ePopupTypeFlag b) {
  return static_cast<POPUP_InputText::ePopupTypeFlag>(static_cast<int>(a) | static_cast<int>(b));
}

class PopupInputTextProperty : public PopupProperty {
 public:
  PopupInputTextProperty() { m_PopupName = POPUP_InputText::kPopupName; }
  bool Has(POPUP_InputText::ePopupTypeFlag flag) const {
    return (static_cast<int>(m_PopupType) & static_cast<int>(flag)) != 0;
  }

  bool m_DisableInteraction = false;
  std::string m_Title;
  std::string m_Desc;
  std::string m_Text;  // the field's default text, and the result when the field is left empty
  int m_MaxLength = 30;
  POPUP_InputText::delTextSubmitCallback m_SubmitCallback;
  POPUP_InputText::ePopupTypeFlag m_PopupType = POPUP_InputText::ePopupTypeFlag::None;
  std::string m_NumFieldString;
  std::string m_RadioBtnString;  // composite format of the step buttons' labels
  std::vector<int> m_Radio_num;  // the steps of the step buttons
  int m_Min = 0;
  int m_Max = 0;
  int m_DefaultNum = 0;
  std::string m_CheckFieldString;
  bool m_DefaultChecked = false;
  std::string m_CheckHelpTooltip;
  std::string m_BoolFieldString;
  std::vector<std::string> m_BoolField_RaidoBtnString;  // labels: true first, then false
  bool m_DefaultBool = false;
};

// Registers "Prefabs/POPUP/POPUP_InputText".
void RegisterPOPUP_InputTextTemplate();
