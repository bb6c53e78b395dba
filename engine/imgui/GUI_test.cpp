/*
 * Tests the recorder from outside: intents are queued, a pass runs, and the returned values and
 * recorded controls are checked. The first test goes through components and real frames, the
 * others call RunPass with a lambda. Since GUI state is static, the fixture resets it after each
 * test.
 */
#include "engine/imgui/GUI.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/imgui/GUILayout.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// A developer test component: a button that makes children and one that removes them.
class TestPanel : public Behaviour, public GUIDrawer {
 public:
  void OnGUI() override {
    if (GUI::Button(Rect(10, 10, 100, 30), "Create")) ++created;
    if (GUI::Button(Rect(10, 50, 100, 30), "Destroy")) --created;
    // The one text field of the panel, so it answers to Type index 0. Its result is stored back,
    // as the GUI keeps no value between passes.
    name = GUI::TextField(Rect(10, 90, 200, 20), name, 5);
    lowQuality = GUI::Toggle(Rect(10, 120, 100, 20), lowQuality, "Low quality");
  }
  int created = 0;
  std::string name = "abc";
  bool lowQuality = false;
};

// Throws before recording anything, so it adds a log entry but no control to the pass.
class Broken : public Behaviour, public GUIDrawer {
 public:
  void OnGUI() override { throw std::runtime_error("bad gui"); }
};

class GUITest : public ::testing::Test {
 protected:
  // The body runs before h_ is destroyed, so the GUI is already switched off and cleared when the
  // harness goes away.
  ~GUITest() override { GUI::Reset(); }
  testing::Harness h_;
};

TEST_F(GUITest, PassesAtTheEndOfFramesRecordControlsAndDeliverClicks) {
  auto& panel = GameObject::Create("Test").AddComponent<TestPanel>();
  GameObject::Create("Broken").AddComponent<Broken>();
  h_.Frames(1);
  EXPECT_TRUE(GUI::lastPass().empty());  // no passes while the debug GUI is off
  GUI::set_enabled(true);
  h_.Frames(1);
  // Two buttons, a text field and a toggle, all from TestPanel; the exception in Broken did not
  // cost them their place in the record.
  ASSERT_EQ(GUI::lastPass().size(), 4u);
  // Points into the last pass, so it is used before the next frame replaces that record.
  const GUIControl* create = GUI::Find("Create", GUIControl::Kind::Button);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->rect, Rect(10, 10, 100, 30));
  EXPECT_TRUE(h_.log().Contains(LogType::Exception, "bad gui"));
  GUI::Click("Create");
  GUI::Click("Create");  // two clicks need two buttons, or two passes
  GUI::Click("Low quality");
  GUI::Type(0, "developer");
  h_.Frames(1);
  EXPECT_EQ(panel.created, 1);
  EXPECT_TRUE(panel.lowQuality);
  EXPECT_EQ(panel.name, "devel");  // cut to the field's limit
  EXPECT_EQ(GUI::Find("devel", GUIControl::Kind::TextField)->rect.y, 90.0f);
  // Matches no control and must vanish without effect.
  GUI::Click("Nothing");
  h_.Frames(2);
  EXPECT_EQ(panel.created, 1);  // the second click went with its pass
  // Broken is still enabled and still runs, but with the panel off nothing gets recorded.
  panel.set_enabled(false);
  h_.Frames(1);
  EXPECT_TRUE(GUI::lastPass().empty());
}

TEST_F(GUITest, ScrollViewsSlidersAndGridsTakeTheirIntents) {
  Vector2 scroll;
  float volume = 0.5f;
  int selected = 0;
  const std::vector<std::string> servers = {"LoginServer", "GameServer", "ContentServer"};
  // Captures by reference, so each pass starts from the values the previous one returned, as a
  // component's fields would.
  auto draw = [&] {
    scroll = GUI::BeginScrollView(Rect(100, 100, 200, 100), scroll, Rect(0, 0, 180, 500));
    GUI::Label(Rect(0, 40, 100, 20), "Row 2");
    GUI::EndScrollView();
    volume = GUI::HorizontalSlider(Rect(0, 300, 100, 20), volume, 0.0f, 1.0f);
    // The tint is copied into a control as it is recorded, so going back to white afterwards
    // leaves the grid green.
    GUI::set_color(Color::green);
    selected = GUI::SelectionGrid(Rect(0, 330, 300, 20), selected, servers, 3);
    GUI::set_color(Color::white);
  };
  GUI::Scroll(0, {0, 30});
  // Beyond the right end on purpose: 4 is clamped to 1.
  GUI::Slide(0, 4.0f);
  GUI::Click("ContentServer");
  GUI::RunPass(draw);
  EXPECT_EQ(scroll, Vector2(0, 30));
  EXPECT_EQ(volume, 1.0f);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(GUI::Find("Row 2")->rect, Rect(100, 110, 100, 20));  // 100 + 40 - 30
  EXPECT_EQ(GUI::Find("GameServer", GUIControl::Kind::SelectionGrid)->color, Color::green);
  // Content 500 high in a view of 100 leaves 400 to scroll.
  GUI::Scroll(0, {0, 9999});
  GUI::RunPass(draw);
  EXPECT_EQ(scroll, Vector2(0, 400));  // no further than the content reaches
}

TEST_F(GUITest, LayoutFlowsDownAndAcrossInsideAreas) {
  auto draw = [] {
    GUILayout::BeginArea(Rect(20, 10, 400, 300));
    GUILayout::Label("Packet Version:125");
    GUILayout::BeginHorizontal();
    GUILayout::Label("Server Type:");
    GUILayout::Button("LoginServer");
    GUILayout::Button("Open", {GUILayout::Width(50)});
    GUILayout::EndHorizontal();
    GUILayout::TextField("1234");
    GUILayout::EndArea();
  };
  GUI::RunPass(draw);
  // Rows are 20 high and 4 apart, so they start at y = 10, 34 and 58. Controls in the vertical
  // area take its full 400 width. In the row, "Server Type:" is 12 * 8 + 12 = 108 wide,
  // "LoginServer" starts at 20 + 108 + 4 = 132, and "Open" follows at 132 + 100 + 4 = 236 with its
  // explicit width of 50.
  struct Case {
    const char* text;
    Rect rect;
  } cases[] = {
      {"Packet Version:125", Rect(20, 10, 400, 20)},
      {"Server Type:", Rect(20, 34, 12 * 8 + 12, 20)},
      {"LoginServer", Rect(20 + 108 + 4, 34, 11 * 8 + 12, 20)},
      {"Open", Rect(20 + 108 + 4 + 100 + 4, 34, 50, 20)},
      {"1234", Rect(20, 58, 400, 20)},
  };
  for (const Case& c : cases) {
    const GUIControl* control = GUI::Find(c.text);
    ASSERT_NE(control, nullptr) << c.text;
    EXPECT_EQ(control->rect, c.rect) << c.text;
  }
  int first = 0, second = 0;
  GUI::RunPass([&] {
    // The previous pass used up ids for its five controls, so getting 1 here shows the restart.
    first = GUI::GetControlID(FocusType::Passive);  // ids start afresh with each pass
    second = GUI::GetControlID(FocusType::Passive);
  });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // The height is the style's fixed 20, whatever the content or width.
  EXPECT_EQ(GUI::skin().GetStyle("button").CalcHeight("x", 1.0f), 20.0f);
}

}  // namespace
}  // namespace engine
