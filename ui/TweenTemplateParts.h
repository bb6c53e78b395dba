#pragma once
// Template parts for authored tween sequences: one tween of each common kind, and a named sequence
// of them, as a screen's template stores them in a FlitterMiniContainer.
#include <initializer_list>

#include "framework/media/tween/FlitterMiniAnimData.h"
#include "framework/media/tween/FlitterMiniData.h"

namespace template_parts {

// One tween of a sequence, on unscaled time so that a paused game still animates its screens.
inline FlitterMiniData Tween(FlitterMiniData::eRegistType kind, float time, float delay = 0.0f) {
  FlitterMiniData tween;
  tween.registType = kind;
  tween.time = time;
  tween.delay = delay;
  tween.ignoretimescale = true;
  return tween;
}

// A scale from one size to another.
inline FlitterMiniData ScaleFromTo(float from, float to, float time, float delay = 0.0f) {
  FlitterMiniData scale = Tween(FlitterMiniData::eRegistType::ScaleTo, time, delay);
  scale.use_from_to = true;
  scale.vector3FromValue = {from, from, 1.0f};
  scale.vector3Value = {to, to, 1.0f};
  return scale;
}

// A fade from one alpha to another.
inline FlitterMiniData FadeFromTo(float from, float to, float time, float delay = 0.0f) {
  FlitterMiniData fade = Tween(FlitterMiniData::eRegistType::FadeTo, time, delay);
  fade.use_from_to = true;
  fade.floatFromValue = from;
  fade.floatValue = to;
  return fade;
}

// A move in world space from one object's place to another's, read as the tween starts.
inline FlitterMiniData MoveBetween(engine::Transform& from, engine::Transform& to, float time,
                                   float delay = 0.0f) {
  FlitterMiniData move = Tween(FlitterMiniData::eRegistType::MoveTo, time, delay);
  move.islocal = false;
  move.use_target = true;
  move.transformValue = &to;
  move.use_from_to = true;
  move.use_from_to_target = true;
  move.transformFromValue = &from;
  return move;
}

// A named sequence of those tweens, all starting together (each after its own delay).
inline FlitterMiniAnimData Sequence(const char* name,
                                    std::initializer_list<FlitterMiniData> tweens) {
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  anim.m_TweenDataList.assign(tweens.begin(), tweens.end());
  return anim;
}

// A named world-space move, eased out on the game's time, whose target the screen gives as it plays
// the sequence (through the tween's id "MoveTo").
inline FlitterMiniAnimData TargetMoveSequence(const char* name, float time) {
  FlitterMiniData move;
  move.registType = FlitterMiniData::eRegistType::MoveTo;
  move.islocal = false;
  move.time = time;
  move.easetype = FlitterMini::EaseType::easeOutQuad;
  move.custom_id = "MoveTo";
  return Sequence(name, {move});
}

}  // namespace template_parts
