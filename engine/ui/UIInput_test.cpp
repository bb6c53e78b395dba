/*
 * Drives a UIInput as a player would, with taps, typed text and keys sent through the harness, and
 * checks its value, label and event lists. The fixture builds one field with a label, a default
 * text and a limit of six units, and Type runs a frame after the text so that the field's Update
 * takes it. The validation cases skip the keyboard and call set_value directly.
 */
#include "engine/ui/UIInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Input.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UILabel.h"

using engine::GameObject;

namespace {

class UIInputTest : public ::testing::Test {
 protected:
  UIInputTest() {
    UIWidget& box = ui.Box("Name", {0, 0}, 300, 60);
    input = &box.gameObject().AddComponent<UIInput>();
    label = &ui.Widget<UILabel>("Text", {0, 0}, 300, 60, 1, &box.transform());
    input->label = label;
    input->set_defaultText("Your name");
    input->characterLimit = 6;
  }
  void Type(const char* text) {
    engine::Input::TypeText(text);
    h.Frames(1);
  }
  // Declared before ui, so the harness is built first and destroyed last.
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  UIInput* input;
  UILabel* label;
};

TEST_F(UIInputTest, ATapFocusesAndTypingFillsUpToTheLimit) {
  EXPECT_EQ(label->text(), "Your name");
  EXPECT_EQ(label->color(), input->defaultColor);
  int changes = 0, submits = 0;
  EventDelegate::Add(input->onChange, [&] { ++changes; });
  EventDelegate::Add(input->onSubmit, [&] { ++submits; });
  // Update returns at once while the field has no focus, so the text is not taken and onChange
  // does not run.
  Type("ignored");
  EXPECT_EQ(input->value(), "") << "not focused yet";
  h.Tap("UIRoot/Panel/Name");
  EXPECT_TRUE(input->isSelected());
  Type("日本語ab");
  // The value has five units already, so the joined nine are cut to six and only c gets in.
  Type("cdef");
  EXPECT_EQ(input->value(), "日本語abc") << "six UTF-16 units";
  h.Key(engine::KeyCode::Backspace);
  EXPECT_EQ(input->value(), "日本語ab");
  EXPECT_EQ(label->text(), "日本語ab");
  h.Key(engine::KeyCode::Return);
  EXPECT_EQ(submits, 1);
  // Two typed texts and one Backspace; Return leaves the value as it was.
  EXPECT_EQ(changes, 3);
  // Takes the focus away by message, the way the header describes it being given.
  input->gameObject().SendMessage("OnSelect", false);
  EXPECT_FALSE(input->isSelected());
}

TEST_F(UIInputTest, ValidationKeepsOnlyTheAllowedCharacters) {
  struct Case {
    UIInput::Validation v;
    const char* in;
    const char* out;
  };
  const Case cases[] = {{UIInput::Validation::Integer, "-12a3-", "-123"},
                        {UIInput::Validation::Float, "1.5.2x", "1.52"},
                        {UIInput::Validation::Alphanumeric, "a_b-1", "ab1"},
                        {UIInput::Validation::Username, "Ab_c9", "bc9"}};
  // No limit, so only the validation can shorten a value.
  input->characterLimit = 0;
  for (const Case& c : cases) {
    input->validation = c.v;
    // Needs no focus: set_value filters text from code in the same way as typed text.
    input->set_value(c.in);
    EXPECT_EQ(input->value(), c.out) << c.in;
  }
}

TEST_F(UIInputTest, FocusAndItsLossRunTheirListsOnce) {
  UIWidget& other_box = ui.Box("Other", {0, -200}, 300, 60);
  UIInput& other = other_box.gameObject().AddComponent<UIInput>();
  std::vector<std::string> events;
  // The names with a question mark would show that a list ran before the selection had changed.
  EventDelegate::Add(input->onSelect,
                     [&] { events.push_back(input->isSelected() ? "select" : "select?"); });
  EventDelegate::Add(input->onDeselect,
                     [&] { events.push_back(input->isSelected() ? "deselect?" : "deselect"); });
  h.Tap("UIRoot/Panel/Name");
  h.Tap("UIRoot/Panel/Name");  // already focused: nothing new
  other.set_isSelected(true);  // another field takes the focus
  // The field lost the focus a line earlier, so this returns early and adds no second "deselect".
  input->set_isSelected(false);
  EXPECT_EQ(events, (std::vector<std::string>{"select", "deselect"}));
}

}  // namespace
