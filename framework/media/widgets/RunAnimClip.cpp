/*
 * Hands a clip to the target's Animation component and then watches it. Start stores the request
 * and registers with JQAnimator. Step counts the delay down, starts the clip once, and on later
 * steps polls IsPlaying until the run can end; playedYet separates these two phases.
 */
#include "framework/media/widgets/RunAnimClip.h"

#include "engine/anim/Animation.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimator.h"

bool RunAnimClip::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr || target->GetComponent<engine::Animation>() == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Start(*target, params.strVal, params.floatVal, params.duration, params.delay, {},
        std::move(onComplete));
  return true;
}

void RunAnimClip::Start(engine::GameObject& target, std::string clipName, float blendWeight,
                        float newDuration, float delay, CompletionDelegate /*onStart*/,
                        CompletionDelegate onComplete) {
  // Do reads running afterwards to tell this early return from a real start.
  if (target.GetComponent<engine::Animation>() == nullptr) return;
  // An instance used before may still hold true, which would make Step skip the playing.
  playedYet = false;
  subject = &target;
  m_clip = std::move(clipName);
  blending = blendWeight;
  SetTiming(newDuration, delay, {}, std::move(onComplete));
  StartCommon();
  JQAnimator::AddAnimation(*this);
}

RunAnimClip* RunAnimClip::Do(engine::GameObject& target, std::string clipName, float blendWeight,
                             float newDuration, float delay, CompletionDelegate onStart,
                             CompletionDelegate onComplete) {
  auto* anim = static_cast<RunAnimClip*>(JQAnimator::GetAnimation(ANIM_TYPE::AnimClip));
  anim->Start(target, std::move(clipName), blendWeight, newDuration, delay, std::move(onStart),
              std::move(onComplete));
  if (!anim->running) {  // no clip player: nothing to play
    JQAnimator::ReturnAnimToPool(*anim);
    return nullptr;
  }
  return anim;
}

bool RunAnimClip::Step(float dt) {
  if (wait > 0.0f) {
    // With wait 0.5, a step of 0.25 leaves 0.25 and returns; a second one reaches 0 and goes on to
    // start the clip.
    wait -= dt;
    if (wait > 0.0f) return true;  // as in every animation, a delay that runs out exactly is over
  }
  // Looked up on each step past the delay, since the subject or its component can disappear in
  // between; either loss ends the run.
  engine::Animation* player = subject ? subject->GetComponent<engine::Animation>() : nullptr;
  if (playedYet) {
    if (player != nullptr && player->IsPlaying(m_clip)) return true;
    _end();
    return false;
  }
  if (player == nullptr) {
    _end();
    return false;
  }
  // Only two zeros mean a plain Play: weight 0 with duration 0.3 is still a blend, toward 0.
  if (duration == 0.0f && blending == 0.0f) {
    player->Play(m_clip);
  } else {
    player->Blend(m_clip, blending, duration);
  }
  playedYet = true;
  return true;
}
