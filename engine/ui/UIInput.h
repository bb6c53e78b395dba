#pragma once
// UIInput: a text field. While selected (focused by "OnSelect"(true), as a tap on it sends) it
// takes the frame's typed text, Backspace removes the last character and Return submits. Its
// label shows the value, or defaultText in defaultColor while the value is empty. Gaining and
// losing the focus run onSelect and onDeselect.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventDelegate.h"

class UILabel;

class UIInput : public engine::Behaviour {
  ENGINE_COMPONENT(UIInput, engine::Behaviour)

 public:
  enum class KeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7
  };
  enum class Validation {
    None = 0,
    Integer = 1,
    Float = 2,
    Alphanumeric = 3,
    Username = 4,
    Name = 5
  };

  // The field whose submit or change list runs now.
  static inline UIInput* current = nullptr;
  // The selected field, if any.
  static inline UIInput* selection = nullptr;
  // The on-screen keyboard's height in screen pixels while it is open, else 0 (the desktop player
  // has none; the platform or a test sets it).
  static inline float softKeyboardHeight = 0.0f;

  engine::Ref<UILabel> label;
  KeyboardType keyboardType = KeyboardType::Default;
  Validation validation = Validation::None;
  // The longest value in UTF-16 units (0: no limit).
  int characterLimit = 0;
  engine::Color defaultColor{0.7f, 0.7f, 0.7f, 1.0f};
  engine::Color activeTextColor = engine::Color::white;
  std::vector<EventDelegate> onSubmit;
  std::vector<EventDelegate> onChange;
  std::vector<EventDelegate> onSelect;
  std::vector<EventDelegate> onDeselect;

  const std::string& value() const { return value_; }
  // Keeps the characters the validation allows, up to the limit; onChange runs when it changed.
  void set_value(std::string_view text);
  const std::string& defaultText() const { return defaultText_; }
  void set_defaultText(std::string_view text);
  bool isSelected() const { return selection == this; }
  void set_isSelected(bool selected);
  void Submit();
  void RemoveFocus() { set_isSelected(false); }

  void OnSelect(bool selected) { set_isSelected(selected); }
  ENGINE_METHODS(OnSelect)
  ENGINE_OPTIONAL_REFS(label, onSubmit, onChange, onSelect, onDeselect)

  ~UIInput() override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::string Validate(std::string_view text) const;
  void ShowValue();

  std::string value_;
  std::string defaultText_;
};
