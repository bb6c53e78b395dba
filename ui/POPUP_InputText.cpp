/*
 * Carries a popup from a request record to its answer. OpenPopup hands the record to PopupManager,
 * Init fills the widgets and shows the rows whose flags are set, and the button handlers then
 * change mNum and mChecked while the two radio managers hold the chosen step and the yes/no value.
 * OnOkClicked gathers all of these, cleans the text and offers them to the submit callback, whose
 * refusal keeps the popup open. The functions at the end build the prefab; the references and
 * handler names set there are what Init and the handlers depend on.
 */
#include "ui/POPUP_InputText.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventTrigger.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "ui/POPUP_NumberInput.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"

using Flag = POPUP_InputText::ePopupTypeFlag;

namespace {

// A step button's label; a label format the step does not fit shows as it is.
std::string StepLabel(const std::string& format, int step) {
  try {
    // The format "+{0}" with step 10 gives "+10".
    return KVL::Format(format, step);
  } catch (const KVL::FormatException&) {
    // A bad format costs only the label: the exception stops here, so Init goes on to fill the
    // remaining rows.
    engine::Log::Warning("POPUP_InputText: step label format \"" + format +
                         "\" does not fit a step");
    return format;
  }
}

}  // namespace

void POPUP_InputText::OpenPopup(std::string_view title, std::string_view description,
                                std::string_view defaultText, int maxLength,
                                delTextSubmitCallback submit, delegatePopupCallback callback) {
  auto record = std::make_unique<PopupInputTextProperty>();
  record->m_Title = std::string(title);
  record->m_Desc = std::string(description);
  record->m_Text = std::string(defaultText);
  record->m_MaxLength = maxLength;
  record->m_SubmitCallback = std::move(submit);
  record->m_Callback = std::move(callback);
  // With this flag alone the number, yes/no and check rows stay hidden, and the submit callback
  // gets 0, no and unchecked for them.
  record->m_PopupType = Flag::InputField;
  OpenPopup(std::move(record));
}

void POPUP_InputText::OpenPopup(std::unique_ptr<PopupInputTextProperty> record) {
  if (record == nullptr) return;
  // Set again whatever the caller left in the record; the template below is registered under this
  // same name.
  record->m_PopupName = kPopupName;
  // Without a manager the record is destroyed on return, and neither of its callbacks is called
  // from here.
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Null both when there is no property and when it is of another type, so callers test the result
// first.
PopupInputTextProperty* POPUP_InputText::Prop() const {
  return dynamic_cast<PopupInputTextProperty*>(GetProperty());
}

// Guards the handlers that change a value. It is also false without a record, which is why those
// handlers can use Prop() after it with no null test of their own.
bool POPUP_InputText::Interactive() const {
  PopupInputTextProperty* record = Prop();
  return record != nullptr && !record->m_DisableInteraction;
}

void POPUP_InputText::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  PopupBase::Init(addedPanelDepth, std::move(property));
  // The parameter has been moved from, so the record is fetched back from the base. It is null for
  // a property of another type, and Begin then closes the popup.
  PopupInputTextProperty* record = PropertyAs<PopupInputTextProperty>();
  if (record == nullptr) return;

  m_Title->set_text(GlobalData::GetLocalizeText(record->m_Title));
  m_Desc->set_text(GlobalData::GetLocalizeText(record->m_Desc));
  m_Input->set_defaultText(record->m_Text);
  if (record->m_DisableInteraction) {
    // Show-only mode turns off the field's collider; the other controls are held by Interactive()
    // and by the flag passed to the radio managers.
    if (auto* collider = m_Input->GetComponent<engine::Collider>()) collider->set_enabled(false);
  }
  const bool textField = record->Has(Flag::InputField);
  m_TextField->gameObject().SetActive(textField);

  const bool numField = record->Has(Flag::NumField);
  if (numField && !record->m_Radio_num.empty()) {
    m_NumFieldText->SetText(record->m_NumFieldString);
    mNum = record->m_DefaultNum;
    ShowNumber();
    m_RadioBtnMgr->Init(
        [record](const std::vector<UIRadioButton*>& buttons) {
          for (size_t k = 0; k < buttons.size(); ++k) {
            // The template holds three step buttons. Steps {1, 10} show buttons 0 and 1, each
            // keyed by its index in m_Radio_num, and switch button 2 off; a fourth step would get
            // no button.
            const bool used = k < record->m_Radio_num.size();
            buttons[k]->gameObject().SetActive(used);
            if (used)
              buttons[k]->Setup(static_cast<int>(k),
                                StepLabel(record->m_RadioBtnString, record->m_Radio_num[k]));
          }
        },
        record->m_DisableInteraction);
  }
  m_NumField->SetActive(numField);

  const bool checkField = record->Has(Flag::CheckField);
  if (checkField) {
    m_CheckTitle->SetText(record->m_CheckFieldString);
    mChecked = record->m_DefaultChecked;
    // The mark is hidden by alpha alone, the same way OnCheckedClicked toggles it.
    m_Checked->set_alpha(mChecked ? 1.0f : 0.0f);
  }
  m_CheckField->SetActive(checkField);

  const bool boolField = record->Has(Flag::BoolField);
  // Both labels must be there, because the loop below reads indices 0 and 1.
  if (boolField && record->m_BoolField_RaidoBtnString.size() >= 2) {
    m_BoolFieldText->SetText(record->m_BoolFieldString);
    m_BoolField_RadioBtnMgr->Init(
        [record](const std::vector<UIRadioButton*>& buttons) {
          for (size_t k = 0; k < buttons.size() && k < 2; ++k) {
            buttons[k]->Setup(static_cast<int>(k),
                              GlobalData::GetLocalizeText(record->m_BoolField_RaidoBtnString[k]));
          }
        },
        record->m_DisableInteraction);
    // Key 0 means yes and key 1 means no, matching the label order; OnOkClicked reads the value
    // back by the same rule.
    m_BoolField_RadioBtnMgr->ForceRadioButton(record->m_DefaultBool ? 0 : 1);
  }
  m_BoolField->SetActive(boolField);

  // The padding is 0 only when the text and number rows are both shown. It is set after the rows
  // are switched on or off and before Reposition, so the layout works from final values.
  m_Table->padding.y = textField && numField ? 0.0f : 15.0f;
  m_Table->Reposition();
  m_Input->characterLimit = record->m_MaxLength;
}

void POPUP_InputText::Begin() {
  PopupBase::Begin();
  // Init returned early in this case and left the widgets unfilled.
  if (Prop() == nullptr) Close();
}

// The label does not follow mNum by itself, so every change of mNum is followed by this call.
void POPUP_InputText::ShowNumber() {
  m_NumText->set_text(std::to_string(mNum));
}

// Turns the selected radio key into its step. With nothing selected, or a key outside the list, it
// gives 0, so the add and subtract buttons then leave only their limit check in effect.
int POPUP_InputText::Step() const {
  PopupInputTextProperty* record = Prop();
  const int key = m_RadioBtnMgr->GetCurrentKey();
  if (record == nullptr || key < 0 || key >= static_cast<int>(record->m_Radio_num.size())) return 0;
  return record->m_Radio_num[key];
}

void POPUP_InputText::AddButtonClick() {
  if (!Interactive()) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // With m_Max 25 and step 10, 16 goes to 25 and not to 26.
  mNum = std::min(mNum + Step(), Prop()->m_Max);
  ShowNumber();
}

void POPUP_InputText::SubButtonClick() {
  if (!Interactive()) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // With m_Min 1 and step 10, 5 goes to 1 and not to -5.
  mNum = std::max(mNum - Step(), Prop()->m_Min);
  ShowNumber();
}

void POPUP_InputText::OnNumberClicked() {
  if (!Interactive()) return;
  SoundPort::Get().PlayOneShot("UI_Button_B");
  PopupInputTextProperty* record = Prop();
  // The pad receives the current number and both limits. mNum stays as it is until
  // OnNumberPadClosed gets the answer.
  POPUP_NumberInput::OpenPopup(mNum, record->m_Min, record->m_Max, nullptr,
                               ScreenCallback(*this, &POPUP_InputText::OnNumberPadClosed));
}

void POPUP_InputText::OnNumberPadClosed(int btnId, const ValueArray& parameters) {
  // Only id 1 with a parameter counts as an entered number; any other close keeps the old one.
  if (btnId != 1 || parameters.empty()) return;
  if (const int* value = parameters[0].As<int>()) {
    mNum = *value;
    ShowNumber();
  }
}

void POPUP_InputText::OnCheckedClicked() {
  if (!Interactive()) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mChecked = !mChecked;
  m_Checked->set_alpha(mChecked ? 1.0f : 0.0f);
}

void POPUP_InputText::OnCheckedHelpTooltipClicked() {
  PopupInputTextProperty* record = Prop();
  // Interactive() is not asked, so the help still opens in a show-only popup. An empty key means
  // no help and no sound.
  if (record == nullptr || record->m_CheckHelpTooltip.empty()) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Current())
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText(record->m_CheckHelpTooltip));
}

void POPUP_InputText::OnOkClicked() {
  // Only the record is required, not Interactive(), so a show-only popup can still be confirmed
  // and submits its defaults.
  PopupInputTextProperty* record = Prop();
  if (record == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (record->m_SubmitCallback) {
    std::string text = m_Input->value();
    for (std::string_view marker : {"[pre]", "[/pre]"}) {
      // Each search starts again from the beginning, so a marker formed by an erasure goes too:
      // "[p[pre]re]" becomes "[pre]" and then nothing.
      for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker))
        text.erase(at, marker.size());
    }
    text = WQX_Text::RemoveEscapeSequence(text);
    // Tested after the cleaning, so a text made up of nothing but markers also falls back to the
    // default.
    if (text.empty()) text = record->m_Text;
    const bool yes = m_BoolField_RadioBtnMgr->GetCurrentKey() == 0;
    // Calling a copy keeps the running function object alive even if the callback replaces the one
    // in the record.
    POPUP_InputText::delTextSubmitCallback submit = record->m_SubmitCallback;
    // A refusal leaves before anything is stored or closed, so the player's input stays for
    // another try.
    if (!submit(text, record->m_Text, mNum, yes, mChecked)) return;
    set_DefaultPlaySoundWhenClosed(false);
    // The id and the text are stored before Close, so that the popup's callback answers 1 and not
    // -1.
    record->SetCallbackBtnID(1);
    record->SetCallbackParams({text});
  }
  Close();
}

// ---- the template ----

namespace {

// Builds a tappable sprite 60 high whose click calls a popup method by name. The name is a plain
// string, so renaming a handler means changing it here and in the header's ENGINE_METHODS list as
// well.
engine::TemplateNode Button(const engine::TemplateNode& parent, const std::string& name,
                            const engine::Vector3& at, int width, POPUP_InputText& popup,
                            const char* method, const char* picture) {
  using namespace template_parts;
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& face = Widget<UISprite>(node, width, 60, 4);
  face.set_spriteName(picture);
  Collider(face);
  node.Add<UIButton>();
  EventDelegate::Add(node.Add<UIEventTrigger>().onClick, EventDelegate(&popup, method));
  return node;
}

// Lays out radio buttons 120 apart, starting at x -120. Three of them sit at -120, 0 and 120,
// centred on the row; two sit at -120 and 0, so the yes/no row is itself placed at x 60 to centre
// them.
UIRadioButtonManager& RadioRow(const engine::TemplateNode& parent, const std::string& name,
                               const engine::Vector3& at, int count) {
  using namespace template_parts;
  engine::TemplateNode row = Child(parent, name, at);
  UIRadioButtonManager& manager = row.Add<UIRadioButtonManager>();
  for (int k = 0; k < count; ++k) {
    engine::TemplateNode node =
        Child(row, "Radio" + std::to_string(k), {-120.0f + 120.0f * k, 0, 0});
    UISprite& face = Widget<UISprite>(node, 110, 50, 4);
    face.set_spriteName("btn_radio_off");
    Collider(face);
    UIRadioButton& radio = node.Add<UIRadioButton>();
    radio.m_RadioButtonLabel = &Widget<UILabel>(Child(node, "Label"), 100, 40, 6);
    radio.m_RadioOn = &Widget<UISprite>(Child(node, "On"), 110, 50, 5);
    radio.m_RadioOn->set_spriteName("btn_radio_on");
    // The position in this list is the index that Init uses as the button's key, so the order of
    // adding matters.
    manager.m_RadioButtons.emplace_back(radio);
  }
  return manager;
}

// Builds the frame with the title, a table of numbered rows and the OK button, and stores in the
// popup every widget that Init later writes to. The tests find the rows by these node names.
void BuildInputText(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_InputText>(b, POPUP_InputText::kPopupName, 720, 640);
  popup.m_CloseWhenFrameOutside = false;
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 270, 0}), 600, 50, 2);

  engine::TemplateNode table = Child(frame, "Table", {0, 220, 0});
  popup.m_Table = &table.Add<UITable>();
  popup.m_Desc = &Widget<UILabel>(Child(table, "0.Desc"), 640, 60, 2);

  engine::TemplateNode textField = Child(table, "1.TextField");
  popup.m_TextField = &Widget<UISprite>(textField, 640, 70, 2);
  popup.m_TextField->set_spriteName("img_input_field");
  popup.m_TextField->set_type(UISprite::Type::Sliced);
  Collider(*popup.m_TextField);
  UIInput& input = textField.Add<UIInput>();
  input.label = &Widget<UILabel>(Child(textField, "Label"), 600, 50, 3);
  popup.m_Input = &input;

  engine::TemplateNode numField = Child(table, "2.NumField");
  // A bare widget gives the row its extent without a picture of its own.
  Widget<UIWidget>(numField, 640, 160, 2);
  popup.m_NumField = &numField.object();
  popup.m_NumFieldText = &LocalizedLabel(Child(numField, "Title", {0, 55, 0}), 600, 40, 3);
  engine::TemplateNode number =
      Button(numField, "Btn_Number", {0, 0, 0}, 200, popup, "OnNumberClicked", "img_input_field");
  popup.m_NumText = &Widget<UILabel>(Child(number, "Label"), 180, 40, 5);
  Button(numField, "Btn_Sub", {-200, 0, 0}, 80, popup, "SubButtonClick", "btn_minus");
  Button(numField, "Btn_Add", {200, 0, 0}, 80, popup, "AddButtonClick", "btn_plus");
  // This count caps how many steps a record can offer.
  popup.m_RadioBtnMgr = &RadioRow(numField, "Steps", {0, -60, 0}, 3);

  engine::TemplateNode boolField = Child(table, "3.BoolField");
  Widget<UIWidget>(boolField, 640, 100, 2);
  popup.m_BoolField = &boolField.object();
  popup.m_BoolFieldText = &LocalizedLabel(Child(boolField, "Title", {0, 30, 0}), 600, 40, 3);
  popup.m_BoolField_RadioBtnMgr = &RadioRow(boolField, "Choice", {60, -20, 0}, 2);

  engine::TemplateNode checkField = Child(table, "4.CheckField");
  Widget<UIWidget>(checkField, 640, 60, 2);
  popup.m_CheckField = &checkField.object();
  engine::TemplateNode check =
      Button(checkField, "Btn_Check", {-280, 0, 0}, 50, popup, "OnCheckedClicked", "img_checkbox");
  popup.m_Checked = &Widget<UISprite>(Child(check, "Checked"), 50, 50, 5);
  popup.m_Checked->set_spriteName("img_checkbox_check");
  popup.m_CheckTitle = &LocalizedLabel(Child(checkField, "Title", {0, 0, 0}), 480, 40, 3);
  Button(checkField, "Btn_Help", {280, 0, 0}, 50, popup, "OnCheckedHelpTooltipClicked", "btn_help");

  ButtonCaption(Button(frame, "Btn_OK", {0, -270, 0}, 240, popup, "OnOkClicked", "btn_red"), 220, 5,
                "POPUP_Ok");
}

}  // namespace

void RegisterPOPUP_InputTextTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_InputText::kPopupName),
                                     BuildInputText);
}
