/*
 * Tests the cover in two forms: one put together by hand in the fixture, and the real template as
 * instantiated by pages. The hand-made one covers slot numbers, pooling and the dialogue event;
 * the template one covers the marker's pictures, its pulse and the fit to a wide screen. Touches
 * are made at screen points, so they pass through the camera and the colliders.
 */
#include "ui/UIChangeCover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UISprite.h"
#include "ui/DialoguePort.h"
#include "ui/TemplateParts.h"

namespace {

class SlotCoverTest : public ::testing::Test {
 protected:
  // The cover is assembled without a pulse animation, which the marker treats as optional. Init
  // comes last because it reads the root and the template marker assigned above it.
  void SetUp() override {
    slotA_ = &ui_.Box("SlotA", {-300, 0}, 120, 160);
    slotB_ = &ui_.Box("SlotB", {300, 100}, 120, 160);
    UIPanel& panel = ui_.Panel("Cover", 10);
    cover_ = &panel.gameObject().AddComponent<UIChangeCover>();
    UIWidget& root = ui_.Box("Root", {0, 0}, 1440, 960, 0, &panel.transform());
    cover_->m_MyRootwidget = &root.gameObject().AddComponent<UIChangeRoot>();
    UIWidget& frame = ui_.Box("Focus", {0, 0}, 100, 100, 5, &root.transform());
    UIChangeFocus& focus = frame.gameObject().AddComponent<UIChangeFocus>();
    focus.m_FocusWidget = &frame;
    focus.m_FocusPivot = &ui_.Widget<UIWidget>("Pointer", {0, 0}, 20, 20, 6, &frame.transform());
    cover_->m_FocusTamplate = &focus;
    cover_->Init();
  }
  // Slots are placed in world space, so their centre is projected through the UI camera to get the
  // touch point.
  void TapOn(UIWidget& widget) {
    const engine::Vector3 s = ui_.camera().WorldToScreenPoint(widget.transform().position());
    h_.TapAt({s.x, s.y});
  }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UIWidget* slotA_ = nullptr;
  UIWidget* slotB_ = nullptr;
  UIChangeCover* cover_ = nullptr;
};

TEST_F(SlotCoverTest, TouchingAMarkerReportsItsSlotAndElsewhereReportsZero) {
  // Records the event names in a vector owned by the test, since the port object itself is handed
  // over to DialoguePort.
  struct Dialogue : DialoguePort {
    std::vector<std::string>& heard;
    explicit Dialogue(std::vector<std::string>& h) : heard(h) {}
    void CustomEvent(std::string_view name, engine::Component*) override {
      heard.emplace_back(name);
    }
  };
  std::vector<std::string> heard;
  DialoguePort::Install(std::make_unique<Dialogue>(heard));
  struct Case {
    const char* what;
    UIWidget* tap;  // none: the cover away from the slots
    int reported;
  };
  std::vector<int> reports;
  // The same cover serves all three rounds, which also shows that it can be set up again after
  // closing.
  for (const Case& c :
       {Case{"slot B", slotB_, 2}, Case{"slot A", slotA_, 1}, Case{"outside", nullptr, 0}}) {
    // The order of the list sets the numbers: slot A reports 1 and slot B reports 2.
    cover_->Setup({slotA_, slotB_}, [&](int slot) { reports.push_back(slot); });
    EXPECT_EQ(cover_->ShownCount(), 2) << c.what;
    EXPECT_EQ(cover_->GetFocusCover(1)->transform().position(), slotB_->transform().position())
        << c.what;
    // The template marker is 100 high, so 160 can only come from the slot.
    EXPECT_EQ(cover_->GetFocusCover(1)->GetComponent<UIWidget>()->height(), 160)
        << "the marker takes the slot's size";
    h_.Frames(1);
    if (c.tap != nullptr) {
      TapOn(*c.tap);
    } else {
      h_.TapAt({100, 100});
    }
    ASSERT_FALSE(reports.empty()) << c.what;
    EXPECT_EQ(reports.back(), c.reported) << c.what;
    // Closing is checked by both the marker count and the panel's alpha, as the cover object
    // itself stays active.
    EXPECT_EQ(cover_->ShownCount(), 0) << c.what << ": the cover closed";
    EXPECT_EQ(cover_->GetComponent<UIPanel>()->alpha(), 0.0f) << c.what;
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"UIChangeCover_Setup", "UIChangeCover_Setup",
                                             "UIChangeCover_Setup"}));
  // The installed port refers to the local vector, so it must be removed before the test returns.
  DialoguePort::Reset();
}

// The first Setup takes two of the three markers, the second takes the last one and makes the pool
// create a fourth. Hiding returns all four, hence an idle count of 4 instead of 3.
TEST_F(SlotCoverTest, ASecondSetupAddsMarkersAndHidingReturnsThemAll) {
  EXPECT_EQ(cover_->IdleCount(), 3) << "three markers made at first";
  cover_->Setup({slotA_, slotB_}, nullptr);
  cover_->Setup({slotA_, slotB_}, nullptr);
  EXPECT_EQ(cover_->ShownCount(), 4);
  // Four markers occupy indices 0 to 3, so index 4 is just past the end.
  EXPECT_EQ(cover_->GetFocusCover(4), nullptr);
  cover_->SetShow(false);
  EXPECT_EQ(cover_->ShownCount(), 0);
  EXPECT_EQ(cover_->IdleCount(), 4) << "every marker is back in the pool";
}

// The client's own cover, as the pages build it: its markers are a framed picture with a pointer
// over the slot, pulsing while they show.
TEST_F(SlotCoverTest, TheClientsMarkersAreFramedPicturesThatPulseWhileTheyShow) {
  engine::TemplateRegistry::Register("Test/ChangeCover", [](engine::TemplateBuilder& b) {
    UIChangeCover::BuildTemplate(b.Root("Holder").Layer(template_parts::kUILayer));
  });
  UIPanel& holder = ui_.Panel("Holder", 30);
  engine::GameObject& copy =
      engine::Instantiate(*engine::TemplateRegistry::Get("Test/ChangeCover"), &holder.transform());
  // The template hangs the cover below a holder node, so it is looked up among the children of the
  // copy.
  UIChangeCover* cover = copy.GetComponentInChildren<UIChangeCover>(true);
  ASSERT_NE(cover, nullptr);
  cover->Init();
  // A null callback is allowed: the cover shows its markers and simply has nobody to report to.
  cover->Setup({slotB_}, nullptr);
  engine::GameObject* marker = cover->GetFocusCover(0);
  ASSERT_NE(marker, nullptr);
  const UISprite* frame = marker->GetComponent<UISprite>();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->spriteName(), "img_change_focus");
  EXPECT_EQ(frame->height(), 160) << "the frame takes the slot's size";
  const UISprite* pointer =
      marker->transform().Find("Pointer")->gameObject().GetComponent<UISprite>();
  EXPECT_EQ(pointer->spriteName(), "img_change_focus_pointer");
  const engine::Animation* pulse = marker->GetComponent<engine::Animation>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(pulse->isPlaying());
  // Half a second is one pass of the clip, from alpha 1 down to 0.4; the next half second plays it
  // backwards to 1. The limits 0.6 and 0.9 leave room for frame steps.
  h_.Seconds(0.5f);
  EXPECT_LT(frame->alpha(), 0.6f) << "half a beat in, the frame has faded down";
  h_.Seconds(0.5f);
  EXPECT_GT(frame->alpha(), 0.9f) << "and back up";
  cover->SetShow(false);
  // The pointer to the animation is still good here because hiding pools the marker and does not
  // destroy it.
  EXPECT_FALSE(pulse->isPlaying());
}

// On a screen wider than the layout, the client's cover still covers all of it: a touch near
// the edge closes it with 0 and does not reach the page below.
TEST(SlotCoverScreenTest, TheClientsCoverFillsAWideScreen) {
  engine::testing::HarnessOptions wide;
  // The template's root is 1440 wide, so only the stretch component can make it reach the sides of
  // this screen.
  wide.screenWidth = 2160;
  engine::testing::Harness h(wide);
  engine::testing::UIScene ui;
  UIWidget& slot = ui.Box("Slot", {0, 0}, 120, 160);
  engine::TemplateRegistry::Register("Test/WideChangeCover", [](engine::TemplateBuilder& b) {
    UIChangeCover::BuildTemplate(b.Root("Holder").Layer(template_parts::kUILayer));
  });
  UIPanel& holder = ui.Panel("Holder", 30);
  engine::GameObject& copy = engine::Instantiate(
      *engine::TemplateRegistry::Get("Test/WideChangeCover"), &holder.transform());
  UIChangeCover* cover = copy.GetComponentInChildren<UIChangeCover>(true);
  ASSERT_NE(cover, nullptr);
  cover->Init();
  std::vector<int> reports;
  cover->Setup({&slot}, [&](int position) { reports.push_back(position); });
  // The root sets up its stretch and collider in Start, so a frame has to pass before the edge can
  // be touched.
  h.Frames(1);
  // At one unit per pixel a centred 1440-wide root would span x from 360 to 1800, which leaves x
  // 40 outside it unless it was stretched.
  h.TapAt({40, 480});
  EXPECT_EQ(reports, std::vector<int>{0}) << "a touch beside the layout's width is on the cover";
  EXPECT_EQ(cover->ShownCount(), 0);
}

}  // namespace
