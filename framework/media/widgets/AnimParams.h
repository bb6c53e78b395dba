#pragma once
// AnimParams: the parameters of one element of a JQ transition, as authored with the object
// template. Each animation type reads the fields it needs (see its parameter starter).
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/media/widgets/JQAnimation.h"

class AnimParams {
 public:
  explicit AnimParams(JQTransition* owner = nullptr) : m_transition(owner) {}

  // Every field but the owner.
  void Copy(const AnimParams& other);
  void VisitRefs(engine::RefVisitor& visitor);

  JQAnimation::ANIM_MODE mode = JQAnimation::ANIM_MODE::FromTo;
  float delay = 0.0f;
  float duration = 0.0f;
  bool pingPong = false;
  bool restartOnRepeat = false;
  float repeatDelay = 0.0f;
  int32_t repeatCount = 0;
  JQAnimation::EASING_TYPE easing = JQAnimation::EASING_TYPE::Linear;
  JQTransition* m_transition = nullptr;
  engine::Ref<engine::GameObject> targetSubject;
  engine::Ref<engine::GameObject> targetSubject2;
  engine::Ref<engine::GameObject> targetSubject3;
  engine::Ref<engine::AudioClip> audioClip;
  engine::Color color = engine::Color::white;
  engine::Color color2 = engine::Color::white;
  engine::Vector3 vec;
  engine::Vector3 vec2;
  engine::Vector3 axis;
  float floatVal = 0.0f;
  float floatVal2 = 0.0f;
  bool boolVal = false;
  bool lockValX = false;
  bool lockValY = false;
  bool lockValZ = true;
  std::string strVal;
  int32_t SequentialIndex = 0;
};
