/*
 * Does one thing per clip once its delay is over. Start takes the subject and the target, lets the
 * clip read its element and registers a pass of length 0, so the first step after the delay
 * reaches _end, which calls Act.
 */
#include "framework/media/widgets/JQEventClips.h"

#include "framework/media/audio/WQ_Audio.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQAnimator.h"

bool JQEventClip::Start(engine::GameObject* subjectObject, AnimParams& params) {
  if (subjectObject == nullptr) return false;
  subject = subjectObject;
  // A clip built without usesTarget_ ignores a targetSubject in its element.
  target = usesTarget_ && params.targetSubject ? params.targetSubject : subject;
  Configure(params);
  SetTiming(0.0f, params.delay, {}, ReportTo(params));
  StartCommon();
  JQAnimator::AddAnimation(*this);
  return true;
}

void JQEventClip::_end() {
  _stop();
  Act();
}

void ObjectActivate::Act() {
  // The target may have been destroyed during the delay, which makes the Ref false.
  if (target) target->SetActive(true);
}

void ObjectDeactivate::Act() {
  if (target) target->SetActive(false);
}

void ObjectDestroy::Act() {
  if (subject) engine::Destroy(subject.get());
}

void ObjectSendMessage::Configure(AnimParams& params) {
  Method = params.strVal;
}

void ObjectSendMessage::Act() {
  if (target) target->SendMessage(Method, {}, engine::MessageOptions::RequireReceiver);
}

void ObjectJQAnimateClip::Configure(AnimParams& params) {
  animName = params.strVal;
}

void ObjectJQAnimateClip::Act() {
  if (!target) return;
  if (auto* animate = target->GetComponent<JQAnimate>()) animate->PlayAnim(animName);
}

void ObjectWQAudioClip::Configure(AnimParams& params) {
  audio = params.audioClip;
}

void ObjectWQAudioClip::Act() {
  if (!audio || volume <= 0.0f) return;
  if (del) {
    del(audio.get());
  } else {
    WQ_Audio::PlayOneShotSound(audio.get());
  }
}

bool ObjectSpriteClip::Start(engine::GameObject* subjectObject, AnimParams& /*params*/) {
  // No animation is registered here, so no step leads to Act.
  return subjectObject != nullptr;
}
