/*
 * Checks the widget tweens by stepping frames of 0.1 s and reading the widget's values partway and
 * at the end. The eases are set to linear wherever a partway value is checked, so that it can be
 * worked out by hand.
 */
#include "engine/tween/ShortcutExtentionYarrow.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

namespace {

class ShortcutExtentionYarrowTest : public ::testing::Test {
 protected:
  ShortcutExtentionYarrowTest() {
    widget_ = &engine::GameObject::Create("Bg").AddComponent<UIWidget>();
    widget_->SetDimensions(100, 40);
  }
  // The destructor body runs before the members are destroyed, so Reset happens while h_ still
  // exists.
  ~ShortcutExtentionYarrowTest() override { engine::Tweens::Reset(); }

  engine::testing::Harness h_{{.dt = 0.1f}};
  UIWidget* widget_;
};

TEST_F(ShortcutExtentionYarrowTest, FadeClampsItsEndAndWidthTweensWholeUnits) {
  ShortcutExtentionYarrow::DOFade(*widget_, 1.5f, 0.2f).SetEase(engine::Ease::Linear);
  // Set after the tween is made but before its first step: the start value is read at the start,
  // so the fade runs from 0.
  widget_->set_alpha(0.0f);
  ShortcutExtentionYarrow::DOWidth(*widget_, 10, 105, 0.2f).SetEase(engine::Ease::Linear);
  h_.Frames(1);
  EXPECT_NEAR(widget_->alpha(), 0.5f, 1e-4);
  EXPECT_EQ(widget_->width(), 58);  // 57.5 rounded
  h_.Frames(1);
  EXPECT_EQ(widget_->alpha(), 1.0f);
  EXPECT_EQ(widget_->width(), 105);
}

TEST_F(ShortcutExtentionYarrowTest, ColourFromAGivenStartAndHeightInASequence) {
  widget_->set_color(engine::Color::white);
  ShortcutExtentionYarrow::DOColor(*widget_, engine::Color::black, engine::Color::red, 0.2f)
      .SetEase(engine::Ease::Linear);
  engine::Sequence& s = engine::Tweens::CreateSequence();
  s.Append(ShortcutExtentionYarrow::DOHeight(*widget_, 80, 0.2f).SetEase(engine::Ease::Linear));
  // Joined at 0 with a 0.1 s delay, the fade runs from 0.1 to 0.3 on the timeline, so after two
  // frames it is halfway while the height is done.
  s.Join(ShortcutExtentionYarrow::DOFade(*widget_, 0.0f, 0.2f)
             .SetDelay(0.1f)
             .SetEase(engine::Ease::Linear));
  h_.Frames(1);
  EXPECT_NEAR(widget_->color().r, 0.5f, 1e-4);
  EXPECT_EQ(widget_->height(), 60);
  h_.Frames(1);
  EXPECT_EQ(widget_->height(), 80);
  EXPECT_NEAR(widget_->alpha(), 0.5f, 1e-4);
}

TEST_F(ShortcutExtentionYarrowTest, TextTweensTheLabelAndTheWidgetIsTheTarget) {
  auto& label = engine::GameObject::Create("Label").AddComponent<UILabel>();
  label.set_text("----");
  ShortcutExtentionYarrow::DOText(label, "Done", 0.4f).SetEase(engine::Ease::Linear);
  h_.Frames(2);
  // 0.2 s of 0.4 s is progress 0.5, and round(0.5 x 4) = 2 end characters show, followed by the
  // start text from its third character.
  EXPECT_EQ(label.text(), "Do--");
  ShortcutExtentionYarrow::DOFade(*widget_, 0.0f, 1.0f);
  ShortcutExtentionYarrow::DOWidth(*widget_, 300, 1.0f);
  EXPECT_TRUE(engine::Tweens::IsTweening(widget_));
  // The label's tween has another target and is not counted.
  EXPECT_EQ(engine::Tweens::Kill(widget_), 2);
  engine::Destroy(label.gameObject());
  h_.Frames(3);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
