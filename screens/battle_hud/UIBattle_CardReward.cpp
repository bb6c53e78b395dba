/*
 * Moves one reward icon through two tween flights on the same object: the drop out of a beaten
 * card and the later flight to a target. PlayDrop starts growth, fall and turn together after one
 * shared delay; TakePlay then takes over position and scale from wherever the icon stands. Both
 * clear the finish callbacks of their position and scale tweens before adding their own, so the
 * landing sound of a drop can't go off at the end of a take.
 */
#include "screens/battle_hud/UIBattle_CardReward.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "ui/SoundPort.h"

engine::Vector3 UIBattle_CardReward::DropPoint(const engine::Vector3& from, int total, int index,
                                               float landingY) {
  float x = from.x;
  if (total > 2) {
    // The casts keep the fraction that integer division would drop. With total 4, indexes 0 to 3
    // shift x by -0.25, -0.125, 0 and 0.125.
    x = from.x +
        REWARD_DROP_DISTANCE * (static_cast<float>(index) / static_cast<float>(total) - 0.5f);
  } else if (total == 2) {
    x = index == 1 ? from.x + 0.1f : from.x - 0.1f;
  }
  return {x, landingY, from.z};
}

void UIBattle_CardReward::PlayDrop(const engine::Vector3& from, int total, int index, float delay) {
  engine::GameObject& object = gameObject();
  if (auto* anim = object.GetComponent<engine::Animation>()) anim->Play();
  transform().set_position(from);
  transform().set_localScale({0, 0, 1});
  TweenScale& grow = TweenScale::Begin(object, m_ScaleAnimDuration, engine::Vector3::one);
  grow.ignoreTimeScale = false;  // the battle's speed, as the waits on it
  grow.from = {0, 0, 1};
  grow.delay = delay;
  grow.onFinished.clear();
  const float landingY = m_RewardPosition ? m_RewardPosition->position().y : from.y;
  TweenPosition& fall = TweenPosition::Prepare<TweenPosition>(object, m_CurveAnimDuration);
  fall.worldSpace = true;
  fall.ignoreTimeScale = false;
  fall.from = from;
  fall.to = DropPoint(from, total, index, landingY);
  fall.method = UITweener::Method::EaseOut;
  fall.delay = delay;
  fall.onFinished.clear();
  fall.onFinished.emplace_back([this] { OnDropLanded(); }, true);
  fall.JumpIfInstant();
  TweenRotation& spin =
      TweenRotation::Begin(object, m_CurveAnimDuration, engine::Quaternion::Euler(0, 0, 359.99f));
  spin.ignoreTimeScale = false;
  spin.delay = delay;
}

void UIBattle_CardReward::OnDropLanded() {
  SoundPort::Get().PlayOneShot("UI_ItemDrop");
}

float UIBattle_CardReward::TakePlay(const engine::Vector3& target, float delay,
                                    std::function<void()> finished) {
  // Held until OnTaken; a second call before then replaces it, and the first callback does not
  // run.
  mTakeFinished = std::move(finished);
  engine::GameObject& object = gameObject();
  TweenPosition& fly = TweenPosition::Prepare<TweenPosition>(object, m_TakeAnimDuration);
  fly.worldSpace = true;
  fly.ignoreTimeScale = false;
  // Start position and, below, start scale are read at the call, not when the delay ends.
  fly.from = transform().position();
  fly.to = target;
  fly.method = UITweener::Method::EaseIn;
  fly.delay = delay;
  fly.onFinished.clear();
  fly.JumpIfInstant();
  TweenScale& shrink = TweenScale::Prepare<TweenScale>(object, m_TakeAnimDuration);
  shrink.ignoreTimeScale = false;
  shrink.from = transform().localScale();
  shrink.to = {0, 0, 1};
  shrink.delay = delay;
  shrink.onFinished.clear();
  shrink.onFinished.emplace_back([this] { OnTaken(); }, true);
  shrink.JumpIfInstant();
  return m_TakeAnimDuration + delay;
}

void UIBattle_CardReward::OnTaken() {
  SoundPort::Get().PlayOneShot("UI_ItemGet");
  // Moved out and cleared before it runs, so a callback that starts another TakePlay keeps the new
  // callback it stores.
  std::function<void()> finished = std::move(mTakeFinished);
  mTakeFinished = nullptr;
  if (finished) finished();
}

eREWARD_TYPE UIBattle_CardReward::RewardType() const {
  return RewardData() ? RewardData()->reward_type : eREWARD_TYPE::None;
}
