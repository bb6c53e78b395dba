/*
 * Looks up the animation and its state afresh on each Play, sets the direction by the sign of the
 * speed and ends in Finished on success and failure alike; clicks and presses must first pass the
 * enabled and trigger checks.
 */
#include "engine/ui/UIPlayAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

void UIPlayAnimation::Play(bool forward) {
  engine::Animation* anim = target.get();
  if (anim == nullptr) anim = gameObject().GetComponentInChildren<engine::Animation>(true);
  std::string name = clipName;
  if (anim != nullptr && name.empty() && anim->clip() != nullptr) name = anim->clip()->name();
  engine::AnimationState* state = anim != nullptr ? anim->state(name) : nullptr;
  if (state == nullptr) {
    Finished();
    return;
  }
  forward_ = forward;
  state->speed = forward ? 1.0f : -1.0f;
  // At speed -1 time counts down, so a backward run has to start from the clip's end.
  if (!forward) state->set_time(state->length());
  engine::Ref<UIPlayAnimation> self(this);
  if (!anim->Play(name, [self] {
        if (self) self->Finished();
      })) {
    Finished();
  }
}

void UIPlayAnimation::Finished() {
  // Put back afterwards, so a Finished nested inside a receiver leaves current right for the
  // receivers that follow.
  UIPlayAnimation* before = current;
  current = this;
  EventDelegate::Execute(onFinished);
  current = before;
}

void UIPlayAnimation::OnClick() {
  if (isActiveAndEnabled() && trigger == Trigger::OnClick)
    Play(playDirection != Direction::Reverse);
}

void UIPlayAnimation::OnPress(bool isPressed) {
  if (!isActiveAndEnabled()) return;
  if ((isPressed && trigger == Trigger::OnPressTrue) ||
      (!isPressed && trigger == Trigger::OnPressFalse)) {
    Play(playDirection != Direction::Reverse);
  }
}
