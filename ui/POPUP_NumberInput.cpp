/*
 * Lets the player type a number on a key pad and reports it in two ways: the change callback hears
 * every edit, the popup callback gets the final value on closing. Keys pass their digits to
 * OnNumberPadClicked, while Min and Max set a whole value; both paths end in Changed, which calls
 * back and redraws. The state is the current value and a flag telling whether typing has begun.
 * Limits are applied in steps: typing stops at the maximum, and the minimum counts only in what is
 * reported.
 */
#include "ui/POPUP_NumberInput.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/Format.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
}

// The limits are stored as given, without checking their order; OnEnterClicked settles what
// happens when they cross.
void POPUP_NumberInput::OpenPopup(int defaultValue, int minValue, int maxValue,
                                  NumberInputChangeCallback changeCallback,
                                  delegatePopupCallback callback) {
  auto record = std::make_unique<PopupNumberInputProperty>();
  record->m_DefaultNum = defaultValue;
  record->m_MinNum = minValue;
  record->m_MaxNum = maxValue;
  record->m_ChangeCallback = std::move(changeCallback);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// Gives null for a missing record or one of another type; the handlers use that to do nothing.
PopupNumberInputProperty* POPUP_NumberInput::Prop() const {
  return dynamic_cast<PopupNumberInputProperty*>(GetProperty());
}

void POPUP_NumberInput::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  mWebViewCheckIgnore = true;
  mPackagePopupCheckIgnore = true;
  // Must come before the move below, which leaves the parameter empty.
  property->m_PopupBlockAlpha = 0.4f;
  PopupBase::Init(addedPanelDepth, std::move(property));
  PopupNumberInputProperty* record = PropertyAs<PopupNumberInputProperty>();
  if (record == nullptr) return;
  std::vector<UIPopupNumberInputNumberPad*> keys;
  m_NumberPadGrid->gameObject().GetComponentsInChildren<UIPopupNumberInputNumberPad>(keys, true);
  // Keys come from the template without a popup, and until they get one here their clicks do
  // nothing.
  for (UIPopupNumberInputNumberPad* key : keys) key->SetPopup(this);
  mIsDirty = false;
  mCurrentValue = record->m_DefaultNum;
  // A close without Enter reports the value the pad opened with.
  record->SetCallbackParams({record->m_DefaultNum});
  RefreshText();
}

void POPUP_NumberInput::Begin() {
  PopupBase::Begin();
  // A record of the wrong type makes Init stop early; the popup is then closed here, once it has
  // begun.
  if (Prop() == nullptr) Close();
}

void POPUP_NumberInput::RefreshText() {
  PopupNumberInputProperty* record = Prop();
  if (record == nullptr) return;
  m_NumberText->set_text(KVL::Format("{0:N0} / {1:N0}", mCurrentValue, record->m_MaxNum));
}

// The callback hears at least the minimum, while the label shows what was typed: with a minimum of
// 10 and 3 entered, the label says 3 and the callback gets 10.
void POPUP_NumberInput::Changed() {
  PopupNumberInputProperty* record = Prop();
  if (record != nullptr && record->m_ChangeCallback)
    record->m_ChangeCallback(std::max(mCurrentValue, record->m_MinNum));
  RefreshText();
}

void POPUP_NumberInput::OnNumberPadClicked(const std::string& digits) {
  PopupNumberInputProperty* record = Prop();
  if (record == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The first digit replaces the value shown instead of extending it: a default of 50 and key 7
  // give 7, not 507.
  if (!mIsDirty) {
    mCurrentValue = 0;
    mIsDirty = true;
  }
  if (mCurrentValue == kIntMax) return;
  // value * 10^digits + entered, without wrapping past the largest int.
  int64_t value = mCurrentValue;
  int64_t entered = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') continue;
    // Both parts are capped at each digit, so even a long string cannot overflow 64 bits. For 12
    // and the key 00, the value goes 12, 120, 1200 and the entered part stays 0, giving 1200.
    value = std::min<int64_t>(value * 10, kIntMax);
    entered = std::min<int64_t>(entered * 10 + (c - '0'), kIntMax);
  }
  value = std::min<int64_t>(value + entered, kIntMax);
  // Only the maximum applies here: with a maximum of 500, 60 followed by 5 makes 605 and becomes
  // 500. The minimum has to wait, since a larger number is typed through smaller ones.
  mCurrentValue = static_cast<int>(std::min<int64_t>(value, record->m_MaxNum));
  Changed();
}

void POPUP_NumberInput::SetWhole(int value) {
  mCurrentValue = value;
  // The next digit starts a new number: after Max has set 500, key 2 gives 2 and not 5002.
  mIsDirty = false;
  Changed();
}

void POPUP_NumberInput::OnMaxClicked() {
  PopupNumberInputProperty* record = Prop();
  if (record == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SetWhole(record->m_MaxNum);
}

void POPUP_NumberInput::OnMinClicked() {
  PopupNumberInputProperty* record = Prop();
  if (record == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SetWhole(record->m_MinNum);
}

// Replaces the default value that Init stored as the answer, and sets id 1 to tell Enter from
// other ways of closing. Everything is written before Close. With limits 10 and 500, an entered 3
// is reported as 10. The usual closing sound is turned off because this button plays its own.
void POPUP_NumberInput::OnEnterClicked() {
  PopupNumberInputProperty* record = Prop();
  if (record == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_Button_B");
  set_DefaultPlaySoundWhenClosed(false);
  record->SetCallbackBtnID(1);
  // Clamped without std::clamp: a record whose minimum lies above its maximum answers the minimum.
  record->SetCallbackParams(
      {std::max(std::min(mCurrentValue, record->m_MaxNum), record->m_MinNum)});
  Close();
}

void UIPopupNumberInputNumberPad::OnClick() {
  if (mPOPUP_NumberInput) mPOPUP_NumberInput->OnNumberPadClicked(m_Number);
}

// ---- the template ----

namespace {

// Returns the node so that the caller can add a label, a key component or a trigger to the
// finished button.
engine::TemplateNode PadButton(const engine::TemplateNode& parent, const std::string& name,
                               const engine::Vector3& at, int width,
                               const char* picture = "btn_numberpad") {
  using namespace template_parts;
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& face = Widget<UISprite>(node, width, 90, 3);
  face.set_spriteName(picture);
  Collider(face);
  node.Add<UIButton>();
  return node;
}

void BuildNumberPad(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_NumberInput>(b, POPUP_NumberInput::kPopupName, 520, 700);
  UILabel& number = Widget<UILabel>(Child(frame, "Number", {0, 280, 0}), 440, 60, 2);
  // Value and maximum share one line of fixed width, so long numbers shrink to fit.
  number.set_overflowMethod(UILabel::Overflow::ShrinkContent);
  popup.m_NumberText = &number;
  popup.m_CloseButton =
      PadButton(frame, "Btn_Close", {230, 320, 0}, 60, "btn_close").Get<UIButton>();

  engine::TemplateNode pad = Child(frame, "Pad", {-150, 180, 0});
  UIGrid& grid = pad.Add<UIGrid>();
  // With three keys per line, the order of the array below gives the rows 1 2 3, 4 5 6, 7 8 9 and
  // then 0 and 00.
  grid.maxPerLine = 3;
  grid.cellWidth = 150;
  grid.cellHeight = 100;
  popup.m_NumberPadGrid = &grid;
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "00"};
  for (const char* digits : keys) {
    engine::TemplateNode key = PadButton(pad, std::string("Key") + digits, {}, 140);
    UIPopupNumberInputNumberPad& padKey = key.Add<UIPopupNumberInputNumberPad>();
    padKey.m_Number = digits;
    UILabel& label = Widget<UILabel>(Child(key, "Label"), 100, 60, 4);
    label.set_text(digits);
    padKey.m_NumberText = &label;
  }
  const struct {
    const char* name;
    // Handlers are bound by name at run time, so renaming one of these methods in the class means
    // changing its string here as well; the compiler does not notice a mismatch.
    const char* method;
    const char* caption;
  } actions[] = {{"Btn_Min", "OnMinClicked", "POPUP_NumberInput_Min"},
                 {"Btn_Max", "OnMaxClicked", "POPUP_NumberInput_Max"},
                 {"Btn_Enter", "OnEnterClicked", "POPUP_NumberInput_Enter"}};
  // The three buttons stand at -150, 0 and 150, in line with the columns of the pad.
  float x = -150;
  for (const auto& [name, method, caption] : actions) {
    engine::TemplateNode button = PadButton(frame, name, {x, -290, 0}, 140);
    ButtonCaption(button, 130, 4, caption);
    EventDelegate::Add(button.Add<UIEventTrigger>().onClick, EventDelegate(&popup, method));
    x += 150;
  }
}

}  // namespace

void RegisterPOPUP_NumberInputTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_NumberInput::kPopupName),
                                     BuildNumberPad);
}
