#include "engine/ui/UIPlayAnimation.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

namespace {

TEST(UIPlayAnimationTest, ClickPlaysTheClipAndReportsItsEnd) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  UIWidget& button = ui.Box("Open", {0, 0}, 100, 50);
  engine::AnimationClip clip("Anim_Popup_Default_Open", 0.5f);
  auto& anim = button.gameObject().AddComponent<engine::Animation>();
  anim.AddClip(&clip, clip.name());
  auto& play = button.gameObject().AddComponent<UIPlayAnimation>();
  play.clipName = clip.name();
  int finished = 0;
  EventDelegate::Add(play.onFinished, [&] { ++finished; });
  h.Tap("UIRoot/Panel/Open");
  EXPECT_TRUE(anim.IsPlaying(clip.name()));
  EXPECT_EQ(finished, 0);
  h.Seconds(0.6f);
  EXPECT_EQ(finished, 1);

  play.clipName = "NoSuchClip";  // a missing clip counts as played at once
  play.Play(true);
  EXPECT_EQ(finished, 2);
}

}  // namespace
