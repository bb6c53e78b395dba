/*
 * Builds the four popup clips and hands each over to Resources under a path made from its name.
 * None is given a length: SetCurve raises it to the last key time, so changing the keys also
 * changes how long the popup takes.
 */
#include "engine/anim/PopupClips.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"

namespace engine {

namespace {

// One curve drives both axes, so the widget keeps its proportions; z is not animated.
void SetScale(AnimationClip& clip, const AnimationCurve& curve) {
  clip.SetCurve("", "localScale.x", curve);
  clip.SetCurve("", "localScale.y", curve);
}

void Add(const char* name, std::unique_ptr<AnimationClip> clip) {
  clip->set_name(name);
  // Once makes the state stop at its end, which is when the callback given to Play runs.
  clip->set_wrapMode(ClipWrapMode::Once);
  Resources::Add(std::string("AnimationClip/") + name, std::move(clip));
}

}  // namespace

void RegisterPopupClips() {
  auto defaultOpen = std::make_unique<AnimationClip>();
  // Grows past full size to 1.05 at 0.17 s, then settles at 1; the last key makes the clip 0.25 s
  // long.
  SetScale(*defaultOpen, AnimationCurve({{0.0f, 0.7f}, {0.17f, 1.05f}, {0.25f, 1.0f}}));
  defaultOpen->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 0.15f, 1.0f));
  Add("Anim_Popup_Default_Open", std::move(defaultOpen));

  auto defaultClose = std::make_unique<AnimationClip>();
  SetScale(*defaultClose, AnimationCurve::Linear(0.0f, 1.0f, 0.15f, 0.8f));
  defaultClose->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 1.0f, 0.15f, 0.0f));
  Add("Anim_Popup_Default_Close", std::move(defaultClose));

  auto softOpen = std::make_unique<AnimationClip>();
  SetScale(*softOpen, AnimationCurve::EaseInOut(0.0f, 0.95f, 0.3f, 1.0f));
  softOpen->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f));
  Add("Anim_Popup_Soft_Open", std::move(softOpen));

  // Has no scale curve, so the size stays as it is and the alpha curve alone gives the 0.2 s
  // length.
  auto softClose = std::make_unique<AnimationClip>();
  softClose->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 1.0f, 0.2f, 0.0f));
  Add("Anim_Popup_Soft_Close", std::move(softClose));
}

}  // namespace engine
