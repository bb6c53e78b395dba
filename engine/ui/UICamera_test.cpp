/*
 * Sends simulated touches and keys through a UI scene and checks which messages arrive, in what
 * order and at which object. Boxes made by the fixture carry a Recorder that writes to one shared
 * log; tests compare the whole log where order matters and count entries where it does not. The
 * scene's origin lies at screen point (720, 480), so a box placed at {-200, 0} is centred on (520,
 * 480). The lock and handler tests set UICamera's static fields directly, as game code would.
 */
#include "engine/ui/UICamera.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UIRoot.h"

using engine::GameObject;
using engine::Vector2;

namespace {

std::vector<std::string> g_log;

// Writes every touch message it receives as "Name.Message(argument)".
class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder, engine::Behaviour)

 public:
  void OnPress(bool down) { Put("OnPress", down ? "true" : "false"); }
  void OnClick() { Put("OnClick"); }
  void OnSelect(bool on) { Put("OnSelect", on ? "true" : "false"); }
  void OnDragStart() { Put("OnDragStart"); }
  // The movement is left out of the log, so the expected lists do not depend on the step length.
  void OnDrag(Vector2) { Put("OnDrag"); }
  void OnDragEnd() { Put("OnDragEnd"); }
  void OnDragOver(GameObject* g) { Put("OnDragOver", g != nullptr ? g->name() : "none"); }
  void OnDragOut(GameObject* g) { Put("OnDragOut", g != nullptr ? g->name() : "none"); }
  void OnDrop(GameObject* g) { Put("OnDrop", g != nullptr ? g->name() : "none"); }
  void Tooltip_PreDraw() { Put("Tooltip_PreDraw"); }
  void Tooltip_Draw(bool show) { Put("Tooltip_Draw", show ? "true" : "false"); }
  void Tooltip_DrawAdvance(int type) { Put("Tooltip_DrawAdvance", std::to_string(type)); }
  void OnKey(int key) { Put("OnKey", std::to_string(key)); }
  ENGINE_METHODS(OnPress, OnClick, OnSelect, OnDragStart, OnDrag, OnDragEnd, OnDragOver, OnDragOut,
                 OnDrop, Tooltip_PreDraw, Tooltip_Draw, Tooltip_DrawAdvance, OnKey)

 private:
  void Put(const char* message, const std::string& arg = "") {
    // Gives "Slot.OnDrop(Item)" with an argument and "Ok.OnClick" without one.
    g_log.push_back(name() + "." + message + (arg.empty() ? "" : "(" + arg + ")"));
  }
};

class UICameraTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  UIWidget& Button(const char* name, Vector2 at, int depth = 0,
                   engine::Transform* parent = nullptr) {
    // The box is 100 by 60 and centred on the given point, so it reaches 50 to each side; the
    // tests on overlap and dragging rely on this.
    UIWidget& w = ui.Box(name, at, 100, 60, depth, parent);
    w.gameObject().AddComponent<Recorder>();
    return w;
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(g_log.begin(), g_log.end(), entry));
  }
  engine::testing::Harness h;
  engine::testing::UIScene ui;
};

TEST_F(UICameraTest, ATapPressesSelectsAndClicks) {
  Button("Ok", {0, 0});
  h.Tap("UIRoot/Panel/Ok");
  // Nothing was selected before, so no OnSelect(false) appears, and the tap is too short for a
  // tooltip.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"Ok.OnPress(true)", "Ok.OnSelect(true)", "Ok.Tooltip_PreDraw",
                                      "Ok.OnPress(false)", "Ok.OnClick"}));
  EXPECT_EQ(UICamera::selectedObject.get(), &*h.Find("UIRoot/Panel/Ok"));
  EXPECT_NEAR(UICamera::lastWorldPosition.x, 0.0f, 1e-4f);
}

TEST_F(UICameraTest, TheDeepestPanelThenTheDeepestWidgetTakesTheTouch) {
  UIPanel& upper = ui.Panel("Upper", 5);
  Button("Low", {0, 0}, 1);
  Button("High", {0, 0}, 9);
  Button("Popup", {40, 0}, 0, &upper.transform());
  // Popup is centred on 40 and covers -10 to 90 from the middle, so a tap at -30 misses it and one
  // at 10 hits it.
  h.TapAt({720 - 30, 480});  // only Low and High are under this point
  EXPECT_EQ(Count("High.OnClick"), 1);
  EXPECT_EQ(Count("Low.OnClick"), 0);
  h.TapAt({720 + 10, 480});  // all three: the upper panel wins over depth 9
  EXPECT_EQ(Count("Popup.OnClick"), 1);
  EXPECT_EQ(Count("High.OnClick"), 1);
}

TEST_F(UICameraTest, TapsNameWhyTheyFailed) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* message;
  };
  // Each case spoils the same target in one way and names the text that the harness must give as
  // the reason.
  const Case cases[] = {
      {"covered",
       [&] {
         ui.Box("Block", {0, 0}, 400, 400, 50);
       },
       "taken by UIRoot/Panel/Block"},
      {"collider off",
       [&] { h.Find<engine::BoxCollider>("UIRoot/Panel/Target")->set_enabled(false); },
       "its collider is off"},
      {"transparent", [&] { h.Find<UIWidget>("UIRoot/Panel/Target")->set_alpha(0.0f); },
       "transparent"},
      {"clipped",
       [&] {
         ui.panel().set_clipping(UIPanel::Clipping::SoftClip);
         // The region lies far to the right of the target at {0, 0}.
         ui.panel().set_baseClipRegion({300, 0, 100, 100});
       },
       "the panel UIRoot/Panel clips the point"},
      {"locked", [&] { UICamera::LockInputNotify = true; }, "input is locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button("Target", {0, 0}, 1);
    // The tap has to work first, so that the failure afterwards can be put down to the case's own
    // change.
    EXPECT_TRUE(h.TryTap("UIRoot/Panel/Target"));
    c.arrange();
    EXPECT_FALSE(h.TryTap("UIRoot/Panel/Target"));
    // Tap reports a miss as a nonfatal test failure, which this macro catches and searches for the
    // message.
    EXPECT_NONFATAL_FAILURE(h.Tap("UIRoot/Panel/Target"), c.message);
    // Back to a clean scene for the next case.
    UICamera::LockInputNotify = false;
    ui.panel().set_clipping(UIPanel::Clipping::None);
    // The switched-off collider and the zero alpha vanish with the target, so only the lock and
    // the clipping are undone by hand. Just one case makes a Block, hence the null check.
    for (const char* name : {"UIRoot/Panel/Target", "UIRoot/Panel/Block"}) {
      if (GameObject* o = h.Find(name)) engine::Destroy(o);
    }
    h.Frames(1);
  }
}

TEST_F(UICameraTest, LockedInputReachesNoObjectNotEvenTheExceptOne) {
  Button("A", {-200, 0});
  UICamera::LockInputExceptObject = h.Find("UIRoot/Panel/A");
  // Notify looks at this flag before the except object, so the full lock wins.
  UICamera::LockInputNotify = true;
  EXPECT_FALSE(h.TryTap("UIRoot/Panel/A"));
  EXPECT_TRUE(g_log.empty());
}

TEST_F(UICameraTest, TheExceptObjectGetsClicksButNotDrags) {
  Button("Guide", {-200, 0});
  Button("Other", {200, 0});
  Button("Skip", {0, 200});
  GameObject& guide = *h.Find("UIRoot/Panel/Guide");
  UICamera::LockInputExceptObject = &guide;
  UICamera::LockInputIgnoreObjects.push_back(h.Find("UIRoot/Panel/Skip"));
  EXPECT_TRUE(h.TryTap("UIRoot/Panel/Guide"));
  EXPECT_FALSE(h.TryTap("UIRoot/Panel/Other"));
  EXPECT_TRUE(h.TryTap("UIRoot/Panel/Skip")) << "ignore-listed objects stay touchable";
  g_log.clear();
  h.Drag("UIRoot/Panel/Guide", {0, 40});
  // These messages are dropped for their names, although the object is the except one; the press
  // still arrives.
  EXPECT_EQ(Count("Guide.OnDragStart"), 0);
  EXPECT_EQ(Count("Guide.OnDrag"), 0);
  EXPECT_EQ(Count("Guide.OnPress(true)"), 1);
  EXPECT_EQ(Count("Other.OnPress(true)"), 0);
}

TEST_F(UICameraTest, TheExceptCallbackGetsACopyFirstUnlessTheTargetIsIgnoreListed) {
  Button("Button", {-200, 0});
  Button("Listed", {200, 0});
  GameObject& watcher = ui.Object("Watcher");
  watcher.AddComponent<Recorder>();
  UICamera::LockInputExceptCallback = &watcher;
  UICamera::LockInputIgnoreObjects.push_back(h.Find("UIRoot/Panel/Listed"));
  h.Tap("UIRoot/Panel/Button");
  auto click = std::find(g_log.begin(), g_log.end(), "Button.OnClick");
  ASSERT_NE(click, g_log.end());
  // Stepping back one entry is valid because the press messages of the same tap come before the
  // click.
  EXPECT_EQ(*(click - 1), "Watcher.OnClick") << "the copy arrives first";
  g_log.clear();
  h.Tap("UIRoot/Panel/Listed");
  EXPECT_EQ(Count("Listed.OnClick"), 1);
  EXPECT_EQ(Count("Watcher.OnClick"), 0);
}

TEST_F(UICameraTest, ADragStartsPastTheThresholdAndDropsOnTheObjectBelow) {
  Button("Item", {-200, 0});
  Button("Slot", {200, 0});
  // Four steps of 100 put the finger at x 620, 720, 820 and 920. Item covers 470 to 570 and Slot
  // 870 to 970, so the first step leaves Item and only the last one enters Slot.
  h.Drag({720 - 200, 480}, {720 + 200, 480}, 4);
  std::vector<std::string> expected = {
      "Item.OnPress(true)",   "Item.OnSelect(true)",
      "Item.Tooltip_PreDraw",  // down
      "Item.OnDragStart",     "Item.OnDrag",
      "Item.OnDragOut(Item)",                           // first move: off the item
      "Item.OnDrag",          "Item.OnDrag",            // over nothing
      "Item.OnDrag",          "Slot.OnDragOver(Item)",  // onto the slot
      "Slot.OnDrop(Item)",    "Item.OnDragEnd",
      "Item.OnPress(false)",  // up: no click
  };
  EXPECT_EQ(g_log, expected);

  g_log.clear();
  h.Drag({720 - 200, 480}, {720 - 200 + 5, 480}, 2);  // within the threshold: still a click
  EXPECT_EQ(Count("Item.OnDragStart"), 0);
  EXPECT_EQ(Count("Item.OnClick"), 1);
}

TEST_F(UICameraTest, HoldingShowsTheTooltipAfterTheDelay) {
  Button("Icon", {0, 0});
  // The two holds, 0.1 and 0.25, lie on either side of the tooltip delay.
  h.Hold("UIRoot/Panel/Icon", 0.1f);
  EXPECT_EQ(Count("Icon.Tooltip_Draw(true)"), 0);
  g_log.clear();
  h.Hold("UIRoot/Panel/Icon", 0.25f);
  // The last four entries belong to the release: the tooltip closes with type 2, ReleaseHide, and
  // the click still follows, because holding is not dragging.
  std::vector<std::string> tail(g_log.end() - 4, g_log.end());
  EXPECT_EQ(Count("Icon.Tooltip_Draw(true)"), 1);
  EXPECT_EQ(Count("Icon.Tooltip_DrawAdvance(0)"), 1);
  EXPECT_EQ(tail, (std::vector<std::string>{"Icon.OnPress(false)", "Icon.Tooltip_Draw(false)",
                                            "Icon.Tooltip_DrawAdvance(2)", "Icon.OnClick"}));
}

TEST_F(UICameraTest, KeysGoToTheSelectedObjectAndTheKeyHandler) {
  Button("Field", {0, 0});
  // The tap is there to select the field, since keys go to the selected object.
  h.Tap("UIRoot/Panel/Field");
  GameObject* seen = nullptr;
  engine::KeyCode key = engine::KeyCode::None;
  UICamera::onKey = [&](GameObject* g, engine::KeyCode k) {
    seen = g;
    key = k;
  };
  g_log.clear();
  h.Key(engine::KeyCode::Escape);
  EXPECT_EQ(seen, h.Find("UIRoot/Panel/Field"));
  EXPECT_EQ(key, engine::KeyCode::Escape);
  // OnKey carries the key code as an int, which is 27 for Escape.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Field.OnKey(27)"}));
}

TEST_F(UICameraTest, NotifyCopiesToTheGenericHandlerAndStopsBelowElevenLevels) {
  GameObject& target = ui.Object("Target");
  target.AddComponent<Recorder>();
  GameObject& generic = ui.Object("Generic");
  generic.AddComponent<Recorder>();
  UICamera::genericEventHandler = &generic;
  EXPECT_TRUE(UICamera::Notify(&target, "OnClick"));
  // The generic handler gets its copy after the target, unlike the except callback, which is
  // served first.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Target.OnClick", "Generic.OnClick"}));
  target.SetActive(false);
  EXPECT_FALSE(UICamera::Notify(&target, "OnClick")) << "inactive targets get nothing";
}

// Answers every "Echo" by sending it again through the camera.
class Echo : public engine::Behaviour {
  ENGINE_COMPONENT(Echo, engine::Behaviour)

 public:
  static inline int depth = 0;
  void OnEcho() {
    ++depth;
    // Sends from inside the handler, so each call is nested in the one before and only Notify's
    // level check ends the chain.
    UICamera::Notify(&gameObject(), "OnEcho");
  }
  ENGINE_METHODS(OnEcho)
};

TEST_F(UICameraTest, NestedNotificationsStopAfterTenLevels) {
  GameObject& o = ui.Object("Echo");
  o.AddComponent<Echo>();
  // The counter is static and keeps its value between runs, so it is cleared before use.
  Echo::depth = 0;
  UICamera::Notify(&o, "OnEcho");
  EXPECT_EQ(Echo::depth, 11) << "levels 0 to 10 get through";
}

TEST_F(UICameraTest, BroadcastReachesEveryObjectUnderTheRoots) {
  GameObject& a = ui.Object("A");
  a.AddComponent<Recorder>();
  GameObject& b = ui.Object("B", &a.transform());
  b.AddComponent<Recorder>();
  UIRoot::Broadcast("OnClick");
  // B is a child of A and is reached once, after its parent.
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnClick", "B.OnClick"}));
}

TEST_F(UICameraTest, AHigherCameraDecidesWhatItCovers) {
  Button("Under", {0, 0});
  GameObject& overlayRoot = GameObject::Create("Overlay");
  overlayRoot.set_layer(6);
  overlayRoot.AddComponent<UIRoot>();
  GameObject& camObject = GameObject::Create("Camera", &overlayRoot.transform());
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.set_orthographic(true);
  cam.set_orthographicSize(1.0f);
  cam.set_nearClipPlane(-10.0f);
  cam.set_farClipPlane(10.0f);
  // The overlay camera sees layer 6 alone, so the objects under its root are put on that layer; a
  // collider elsewhere would fall outside its mask.
  cam.set_cullingMask(1 << 6);
  // The higher depth puts this camera ahead in UICamera::list(), so its hits are looked at first.
  cam.set_depth(5);
  camObject.AddComponent<UICamera>();
  GameObject& cover = GameObject::Create("Cover", &overlayRoot.transform());
  cover.set_layer(6);
  cover.AddComponent<UIPanel>();
  GameObject& block = GameObject::Create("Block", &cover.transform());
  block.set_layer(6);
  auto& w = block.AddComponent<UIWidget>();
  w.SetDimensions(50, 50);
  block.AddComponent<engine::BoxCollider>().set_size({50, 50, 0});
  EXPECT_NONFATAL_FAILURE(h.Tap("UIRoot/Panel/Under"), "taken by Overlay/Cover/Block");
  block.SetActive(false);
  // With the block inactive the overlay camera finds no collider here and the search goes on to
  // the camera below. The tap is the check itself, since a miss would fail the test.
  h.Tap("UIRoot/Panel/Under");
}

}  // namespace
