/*
 * Plays touch gestures through Input against a small UI scene and checks the hold delay, the
 * reported drop surface, copying and refusal. Slot records what the drag steps deliver and
 * forwards to the base, while the fixture builds the item and moves the touch frame by frame.
 */
#include "engine/ui/UIDragDropItem.h"

#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Records what the base hands it, as a bag slot would.
class Slot : public UIDragDropItem {
  ENGINE_COMPONENT(Slot, UIDragDropItem)

 public:
  bool refuse = false;
  int starts = 0;
  GameObject* releasedOn = nullptr;
  bool released = false;

 protected:
  void StartDragging() override {
    // Returning here leaves the base's dragging flag false, so the later moves and the release are
    // ignored and starts does not grow.
    if (refuse) return;
    UIDragDropItem::StartDragging();
  }
  void OnDragDropStart() override { ++starts; }
  void OnDragDropRelease(GameObject* surface) override {
    released = true;
    releasedOn = surface;
    // The base must still run: it re-enables the item's collider or destroys the copy, and forgets
    // the dragged object.
    UIDragDropItem::OnDragDropRelease(surface);
  }
};

class UIDragDropItemTest : public ::testing::Test {
 protected:
  Slot& Item(bool clone) {
    UIWidget& w = ui.Box("Item", {-200, 0}, 80, 80, 2);
    Slot& s = w.gameObject().AddComponent<Slot>();
    s.restriction = UIDragDropItem::Restriction::PressAndHold;
    s.pressAndHoldDelay = 0.2f;
    s.cloneOnDrag = clone;
    return s;
  }
  // Press, hold, then drag to the target and release there.
  void HoldAndDrag(float holdSeconds, engine::Vector2 to) {
    // Screen x 520 is the item's local x of -200, as (720, 480) matches the panel's origin at one
    // pixel per unit.
    engine::Input::TouchDown(0, {720 - 200, 480});
    h.Frames(1);
    h.Seconds(holdSeconds);
    // Four moves in separate frames: toward x 920 the touch passes 620, 720, 820 and 920, so the
    // first step of 100 pixels already exceeds the 10 pixel drag threshold.
    for (int i = 1; i <= 4; ++i) {
      engine::Input::TouchMove(0, engine::Vector2::Lerp({720 - 200, 480}, to, i / 4.0f));
      h.Frames(1);
    }
    engine::Input::TouchUp(0);
    h.Frames(1);
  }
  engine::testing::Harness h;
  engine::testing::UIScene ui;
};

TEST_F(UIDragDropItemTest, PressAndHoldItemsDragOnlyAfterTheDelay) {
  Slot& item = Item(false);
  ui.Box("Bin", {200, 0}, 100, 100, 1);
  // The refused drag leaves the item at -200, so the second gesture can pick it up from the same
  // spot.
  HoldAndDrag(0.0f, {720 + 200, 480});
  EXPECT_EQ(item.starts, 0) << "dragged too soon";
  HoldAndDrag(0.25f, {720 + 200, 480});
  EXPECT_EQ(item.starts, 1);
  ASSERT_TRUE(item.released);
  EXPECT_EQ(item.releasedOn, h.Find("UIRoot/Panel/Bin"))
      << "the surface under the touch, past the dragged item";
  // The touch travels 400 pixels in total, taking the item from -200 to 200.
  EXPECT_NEAR(item.transform().localPosition().x, 200.0f, 1e-3f) << "the item itself moved";
  EXPECT_TRUE(item.GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(UIDragDropItemTest, CloningItemsDragACopyAndRefusalsKeepStill) {
  Slot& item = Item(true);
  // This release point is level with the panel's middle but 100 off vertically, clear of the 80
  // unit box around the original.
  HoldAndDrag(0.25f, {720, 480 + 100});
  EXPECT_EQ(item.starts, 1);
  EXPECT_EQ(item.releasedOn, nullptr) << "released over nothing";
  EXPECT_NEAR(item.transform().localPosition().x, -200.0f, 1e-3f) << "the original stays";
  h.Frames(1);
  int items = 0;
  GameObject& panel = ui.panel().gameObject();
  for (int i = 0; i < panel.childCount(); ++i) items += panel.GetChild(i).name() == "Item";
  EXPECT_EQ(items, 1) << "the copy is gone after the drop";

  item.refuse = true;
  HoldAndDrag(0.25f, {720, 480 + 100});
  // Still 1 from the first gesture: the refused one added no start.
  EXPECT_EQ(item.starts, 1);
}

}  // namespace
