#include "engine/testing/Harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/testing/UIScene.h"
#include "engine/time/Time.h"
#include "engine/ui/UIDragDropItem.h"

namespace engine::testing {
namespace {

class Label : public Behaviour {};

class HarnessTest : public ::testing::Test {
 protected:
  Harness h_;
};

TEST_F(HarnessTest, FindsByPathWithWildcards) {
  GameObject& popup = GameObject::Create("POPUP_Message");
  GameObject& frame = GameObject::Create("Frame", &popup.transform());
  GameObject& yes = GameObject::Create("Btn_Yes", &frame.transform());
  GameObject& label = GameObject::Create("Label", &yes.transform());
  label.AddComponent<Label>();
  frame.SetActive(false);  // inactive objects are found too
  struct Case {
    const char* path;
    GameObject* found;
  } cases[] = {
      {"POPUP_Message/Frame/Btn_Yes", &yes},
      {"**/Btn_Yes", &yes},
      {"POPUP_Message/**/Label", &label},
      {"**/POPUP_Message/**/Btn_Yes/Label", &label},
      {"POPUP_Message/*/Btn_Yes", &yes},
      {"POPUP_Message/**", &popup},
      {"Frame/Btn_Yes", nullptr},  // paths start at a root
      {"**/Btn_No", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(h_.Find(c.path), c.found) << c.path;
  EXPECT_NE(h_.Find<Label>("**/Label"), nullptr);
  EXPECT_EQ(h_.Find<Label>("**/Btn_Yes"), nullptr);
}

TEST_F(HarnessTest, FramesAndSecondsRunWholeFramesOfTheManualClock) {
  h_.Frames(3);
  EXPECT_EQ(Time::frameCount(), 3);
  h_.Seconds(1);
  EXPECT_EQ(Time::frameCount(), 63);
  EXPECT_NEAR(Time::time(), 63.0 / 60, 1e-5);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 63.0 / 60, 1e-5);
}

TEST_F(HarnessTest, RunUntilStopsWhenTheConditionHoldsAndFailsWithTheSceneOtherwise) {
  EXPECT_TRUE(h_.RunUntil([] { return Time::frameCount() >= 5; }, 10));
  EXPECT_EQ(Time::frameCount(), 5);
  GameObject& root = GameObject::Create("Root");
  GameObject::Create("Hidden", &root.transform()).SetActive(false);
  root.AddComponent<Label>();
  EXPECT_NONFATAL_FAILURE(
      h_.RunUntil([] { return false; }, 3, "never"),
      "RunUntil(never) did not hold within 3 frames. Scene:\nRoot [Label]\n  Hidden (inactive) []");
  EXPECT_EQ(Time::frameCount(), 8);
}

TEST_F(HarnessTest, TheLogIsCaptured) {
  Log::Warning("careful");
  Log::Error("broken");
  EXPECT_TRUE(h_.log().Contains(LogType::Warning, "care"));
  EXPECT_EQ(h_.log().Texts(LogType::Error), (std::vector<std::string>{"broken"}));
  EXPECT_EQ(h_.log().Count(LogType::Log), 0);
  h_.log().Clear();
  EXPECT_TRUE(h_.log().entries().empty());
}

}  // namespace
}  // namespace engine::testing

namespace {

// Counts the drags the toolkit starts and where they end.
class HeldItem : public UIDragDropItem {
  ENGINE_COMPONENT(HeldItem, UIDragDropItem)

 public:
  int starts = 0;
  engine::GameObject* releasedOn = nullptr;

 protected:
  void OnDragDropStart() override { ++starts; }
  void OnDragDropRelease(engine::GameObject* surface) override {
    releasedOn = surface;
    UIDragDropItem::OnDragDropRelease(surface);
  }
};

TEST(HarnessGestureTest, HoldAndDragStartsAPressAndHoldDragThatAPlainDragDoesNot) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  HeldItem& item = ui.Box("Item", {-200, 0}, 80, 80, 2).gameObject().AddComponent<HeldItem>();
  item.restriction = UIDragDropItem::Restriction::PressAndHold;
  item.pressAndHoldDelay = 0.2f;
  item.cloneOnDrag = true;
  ui.Box("Bin", {200, 0}, 100, 100, 1);
  h.Drag("UIRoot/Panel/Item", {400, 0});
  EXPECT_EQ(item.starts, 0) << "a drag that moves at once is no press-and-hold";
  h.HoldAndDrag("UIRoot/Panel/Item", 0.1f, {400, 0});
  EXPECT_EQ(item.starts, 0) << "held shorter than the delay";
  h.HoldAndDrag("UIRoot/Panel/Item", 0.25f, {400, 0});
  EXPECT_EQ(item.starts, 1);
  EXPECT_EQ(item.releasedOn, h.Find("UIRoot/Panel/Bin"));
}

}  // namespace
