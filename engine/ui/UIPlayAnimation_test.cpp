/*
 * Clicks a box and steps the harness past the end of its clip, then plays a registered popup clip
 * on a panel and reads the panel's alpha near the start and after the fade.
 */
#include "engine/ui/UIPlayAnimation.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/PopupClips.h"
#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

namespace {

TEST(UIPlayAnimationTest, ClickPlaysTheClipAndReportsItsEnd) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  UIWidget& button = ui.Box("Open", {0, 0}, 100, 50);
  engine::AnimationClip clip("Anim_Popup_Default_Open", 0.5f);
  auto& anim = button.gameObject().AddComponent<engine::Animation>();
  // Play looks the state up by the name given here, so clipName has to be the same string.
  anim.AddClip(&clip, clip.name());
  auto& play = button.gameObject().AddComponent<UIPlayAnimation>();
  play.clipName = clip.name();
  int finished = 0;
  EventDelegate::Add(play.onFinished, [&] { ++finished; });
  h.Tap("UIRoot/Panel/Open");
  EXPECT_TRUE(anim.IsPlaying(clip.name()));
  EXPECT_EQ(finished, 0);
  // 0.6 s runs past the 0.5 s clip, so the end must have been reported, and just once.
  h.Seconds(0.6f);
  EXPECT_EQ(finished, 1);

  play.clipName = "NoSuchClip";  // a missing clip counts as played at once
  play.Play(true);
  EXPECT_EQ(finished, 2);
}

}  // namespace

namespace {

TEST(UIRectAnimationTest, PopupClipsFadeTheRectTheyPlayOn) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  engine::RegisterPopupClips();
  auto* open =
      engine::Resources::Load<engine::AnimationClip>("AnimationClip/Anim_Popup_Default_Open");
  ASSERT_NE(open, nullptr);
  UIPanel& popup = ui.Panel("Popup", 10);
  auto& anim = popup.gameObject().AddComponent<engine::Animation>();
  // The clip is added under a name other than its own, and Play goes by the added name.
  anim.AddClip(open, "Open");
  anim.Play("Open");
  h.Frames(1);
  EXPECT_LT(popup.alpha(), 0.5f);  // fading in from 0
  h.Seconds(0.5f);
  EXPECT_FLOAT_EQ(popup.alpha(), 1.0f);
}

}  // namespace
