/*
 * Keeps the text of an input field and its focus, and shows both on the label. Typed text goes
 * from Update through set_value, which filters it with Validate, stores it, refreshes the label
 * and then runs onChange. The static selection makes the focus exclusive across fields. The static
 * current names the field whose list is running and is put back afterwards, so lists may nest.
 */
#include "engine/ui/UIInput.h"

#include <cctype>

#include "engine/app/Input.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/Utf16.h"

UIInput::~UIInput() {
  // Only clears the pointer, so that selection does not dangle; onDeselect does not run.
  if (selection == this) selection = nullptr;
}

std::string UIInput::Validate(std::string_view text) const {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    char32_t cp = KVL::Utf16::NextCodePoint(text, i);
    bool ascii = cp < 128;
    // A character outside ASCII becomes '\0' here and so fails the digit and sign tests.
    char c = ascii ? static_cast<char>(cp) : '\0';
    bool keep = true;
    switch (validation) {
      case Validation::None:
        keep = cp != '\n' && cp != '\r';
        break;
      case Validation::Integer:
        // Tests the kept text, not the input position: "a-5" gives "-5", while the second minus of
        // "-12a3-" is dropped.
        keep = (c >= '0' && c <= '9') || (c == '-' && out.empty());
        break;
      case Validation::Float:
        keep = (c >= '0' && c <= '9') || (c == '-' && out.empty()) ||
               (c == '.' && out.find('.') == std::string::npos);
        break;
      case Validation::Alphanumeric:
        keep = ascii && std::isalnum(static_cast<unsigned char>(c));
        break;
      case Validation::Username:
        // Capitals are dropped, not lowered: "Ab_c9" becomes "bc9".
        keep = ascii && (std::islower(static_cast<unsigned char>(c)) ||
                         std::isdigit(static_cast<unsigned char>(c)));
        break;
      case Validation::Name:
        keep = !ascii || std::isalpha(static_cast<unsigned char>(c)) || c == ' ' || c == '\'';
        break;
    }
    if (keep) out.append(text.substr(start, i - start));
  }
  // The cut comes after the filter, so dropped characters do not use up the limit.
  if (characterLimit > 0)
    out = std::string(KVL::Utf16::Prefix(out, static_cast<size_t>(characterLimit)));
  return out;
}

void UIInput::set_value(std::string_view text) {
  std::string next = Validate(text);
  // No onChange for an equal value, but the label is still refreshed.
  if (next == value_) {
    ShowValue();
    return;
  }
  value_ = std::move(next);
  ShowValue();
  UIInput* before = current;
  current = this;
  EventDelegate::Execute(onChange);
  current = before;
}

void UIInput::set_defaultText(std::string_view text) {
  defaultText_.assign(text);
  ShowValue();
}

void UIInput::ShowValue() {
  UILabel* l = label.get();
  if (l == nullptr) return;
  // A selected field shows its empty value, so the default text goes away on focus.
  if (value_.empty() && !isSelected()) {
    l->set_text(defaultText_);
    l->set_color(defaultColor);
  } else {
    l->set_text(value_);
    l->set_color(activeTextColor);
  }
}

void UIInput::set_isSelected(bool selected) {
  if (selected == isSelected()) return;
  if (selected) {
    // The old field loses the focus first, so its onDeselect runs before this field's onSelect.
    if (selection != nullptr) selection->set_isSelected(false);
    selection = this;
  } else {
    selection = nullptr;
  }
  ShowValue();
  UIInput* before = current;
  current = this;
  EventDelegate::Execute(selected ? onSelect : onDeselect);
  current = before;
}

// The field keeps its value and its focus.
void UIInput::Submit() {
  UIInput* before = current;
  current = this;
  EventDelegate::Execute(onSubmit);
  current = before;
}

void UIInput::Start() {
  ShowValue();
}

void UIInput::OnDisable() {
  // Goes through the setter, so onDeselect runs here too.
  if (isSelected()) set_isSelected(false);
}

void UIInput::Update() {
  if (!isSelected()) return;
  // Edits a copy and stores it once: Backspace and typing in one frame make at most one onChange.
  std::string text = value_;
  bool changed = false;
  if (engine::Input::GetKeyDown(engine::KeyCode::Backspace) && !text.empty()) {
    // Drop the last code point (its UTF-8 continuation bytes with it).
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
    changed = true;
  }
  if (!engine::Input::inputString().empty()) {
    text += engine::Input::inputString();
    changed = true;
  }
  if (changed) set_value(text);
  // Comes after set_value, so onSubmit sees the text typed in the same frame.
  if (engine::Input::GetKeyDown(engine::KeyCode::Return)) Submit();
}
