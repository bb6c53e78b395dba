/*
 * Hands out animations, keeps the running ones on a list and steps them every frame. GetAnimation
 * takes an idle one from the pool of its type or has one made, AddAnimation links it into the
 * running list and wakes the pump, and once its running flag drops, Pump or StopAnimation passes
 * it to ReturnAnimToPool, which wipes it for the next user. The lists only link animations, while
 * owned_ keeps them alive. Starting calls create the driver on demand; stopping and counting calls
 * do nothing without one.
 */
#include "framework/media/widgets/JQAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "framework/media/widgets/AnimateFadeAlpha.h"
#include "framework/media/widgets/AnimateFlipping.h"
#include "framework/media/widgets/AnimatePosition.h"
#include "framework/media/widgets/AnimateRotation.h"
#include "framework/media/widgets/AnimateScale.h"
#include "framework/media/widgets/AnimateSpriteSize.h"
#include "framework/media/widgets/AnimateWhiteOut.h"
#include "framework/media/widgets/Crash.h"
#include "framework/media/widgets/CrashRotation.h"
#include "framework/media/widgets/FadeAudio.h"
#include "framework/media/widgets/FadeMaterial.h"
#include "framework/media/widgets/FadeSprite.h"
#include "framework/media/widgets/JQEventClips.h"
#include "framework/media/widgets/JQTransition.h"
#include "framework/media/widgets/PunchPosition.h"
#include "framework/media/widgets/PunchRotation.h"
#include "framework/media/widgets/PunchScale.h"
#include "framework/media/widgets/RunAnimClip.h"
#include "framework/media/widgets/Shake.h"
#include "framework/media/widgets/ShakeRotation.h"
#include "framework/media/widgets/SmoothCrash.h"
#include "framework/media/widgets/TuneAudio.h"

using Type = JQAnimation::ANIM_TYPE;

namespace {

// Null comes back for __FadeText, which has no class, and for a value that matches no case, so
// callers must check the result even after ValidType. There is no default label, which lets a
// compiler warn about an enumerator that was forgotten here.
std::unique_ptr<JQAnimation> Make(Type type) {
  switch (type) {
    case Type::AnimClip:
      return std::make_unique<RunAnimClip>();
    case Type::FadeSprite:
      return std::make_unique<FadeSprite>();
    case Type::FadeMaterial:
      return std::make_unique<FadeMaterial>();
    case Type::__FadeText:
      return nullptr;
    case Type::Translate:
      return std::make_unique<AnimatePosition>();
    case Type::PunchPosition:
      return std::make_unique<PunchPosition>();
    case Type::Crash:
      return std::make_unique<Crash>();
    case Type::SmoothCrash:
      return std::make_unique<SmoothCrash>();
    case Type::Shake:
      return std::make_unique<Shake>();
    case Type::Scale:
      return std::make_unique<AnimateScale>();
    case Type::PunchScale:
      return std::make_unique<PunchScale>();
    case Type::Rotate:
      return std::make_unique<AnimateRotation>();
    case Type::PunchRotation:
      return std::make_unique<PunchRotation>();
    case Type::ShakeRotation:
      return std::make_unique<ShakeRotation>();
    case Type::CrashRotation:
      return std::make_unique<CrashRotation>();
    case Type::FadeAudio:
      return std::make_unique<FadeAudio>();
    case Type::TuneAudio:
      return std::make_unique<TuneAudio>();
    case Type::Deactivate:
      return std::make_unique<ObjectDeactivate>();
    case Type::Activate:
      return std::make_unique<ObjectActivate>();
    case Type::SendMessage:
      return std::make_unique<ObjectSendMessage>();
    case Type::Destroy:
      return std::make_unique<ObjectDestroy>();
    case Type::SpriteClip:
      return std::make_unique<ObjectSpriteClip>();
    case Type::JQAnimateClip:
      return std::make_unique<ObjectJQAnimateClip>();
    case Type::WQAudioClip:
      return std::make_unique<ObjectWQAudioClip>();
    case Type::Flipping:
      return std::make_unique<AnimateFlipping>();
    case Type::WhiteOut:
      return std::make_unique<AnimateWhiteOut>();
    case Type::FadeAlpha:
      return std::make_unique<AnimateFadeAlpha>();
    case Type::SpriteSize:
      return std::make_unique<AnimateSpriteSize>();
  }
  return nullptr;
}

// Tells only that the number can index freeAnimPool, not that Make has a class for it.
bool ValidType(Type type) {
  int number = static_cast<int>(type);
  return number >= 0 && number < JQAnimation::kTypeCount;
}

// The types that start once per sub-subject as well as on the main subject.
bool ForEverySubject(Type type) {
  return type == Type::FadeSprite || type == Type::FadeMaterial || type == Type::Deactivate ||
         type == Type::Activate || type == Type::Destroy;
}

}  // namespace

JQAnimator::~JQAnimator() {
  // Cleared first, so that StopAnimation and ReturnAnimToPool return at once if they are reached
  // during the teardown below.
  if (s_Instance == this) s_Instance = nullptr;
  for (auto& owned : owned_) {
    // Pooled animations had m_transition reset, so this reaches just those a transition still
    // holds.
    if (owned->m_transition != nullptr) owned->m_transition->Forget(*owned);
  }
  // The lists let go of the animations while these still exist; owned_ is destroyed only after
  // this body.
  animations.Clear();
  for (auto& pool : freeAnimPool) pool.Clear();
}

JQAnimator& JQAnimator::instance() {
  if (s_Instance == nullptr) {
    engine::GameObject& object = engine::GameObject::Create("JQAnimator");
    // Sets the pointer whether or not Awake has already set it to the same component.
    s_Instance = &object.AddComponent<JQAnimator>();
  }
  return *s_Instance;
}

void JQAnimator::Awake() {
  // The first driver to wake becomes the instance; a later one leaves it in place.
  if (s_Instance == nullptr) s_Instance = this;
  gameObject().DontDestroyOnLoad();
}

// The result is on no list until AddAnimation gets it. A caller that fails to start it must give
// it back with ReturnAnimToPool, as StartOne does, or it stays owned but is not reused.
JQAnimation* JQAnimator::GetAnimation(Type type) {
  if (!ValidType(type)) return nullptr;
  JQAnimator& driver = instance();
  JQLinkedList<JQAnimation>& pool = driver.freeAnimPool[static_cast<int>(type)];
  if (JQAnimation* idle = pool.Head()) {
    pool.Remove(idle);
    return idle;
  }
  return CreateNewAnimation(type);
}

JQAnimation* JQAnimator::CreateNewAnimation(Type type) {
  if (!ValidType(type)) return nullptr;
  std::unique_ptr<JQAnimation> made = Make(type);
  if (made == nullptr) return nullptr;
  JQAnimator& driver = instance();
  // This flag is what lets ReturnAnimToPool put the animation into a pool later.
  made->madeByDriver_ = true;
  // The vector holds pointers, so its growth moves no animation and the raw pointers in lists and
  // transitions stay valid.
  driver.owned_.push_back(std::move(made));
  return driver.owned_.back().get();
}

void JQAnimator::AddAnimation(JQAnimation& animation) {
  JQAnimator& driver = instance();
  // The flag keeps a second call from linking the same animation twice.
  if (!animation.running) {
    // Started again from the pool directly, or restarted before the pump took it off the list.
    if (ValidType(animation.type))
      driver.freeAnimPool[static_cast<int>(animation.type)].Remove(&animation);
    driver.animations.Add(animation);
    animation.running = true;
  }
  // Also called for an animation that already runs: if the pump was refused earlier because the
  // driver's object was inactive, this tries again.
  StartAnimationPump();
}

void JQAnimator::StopAnimation(JQAnimation& animation, bool end) {
  if (s_Instance == nullptr || !animation.running) return;
  if (end) {
    animation._end();
  } else {
    animation._stop();
  }
  if (animation.running) return;  // started again by its own end report
  // Unlinked here as well, because ReturnAnimToPool returns early for a type without a pool number
  // and would leave the animation on the list.
  s_Instance->animations.Remove(&animation);
  ReturnAnimToPool(animation);
}

void JQAnimator::Stop(const engine::Object* subject, bool end) {
  // A null subject is refused, as it would match each animation whose GetSubject is null.
  if (s_Instance == nullptr || subject == nullptr) return;
  JQLinkedList<JQAnimation>& list = s_Instance->animations;
  auto& it = list.Begin();
  while (!it.Done()) {
    JQAnimation* running = it.Current();
    // An animation that stopped in its step but still waits for the pump to unlink it is skipped.
    // StopAnimation may remove the current entry, which the list's cursor allows for.
    if (running->running && running->GetSubject() == subject) StopAnimation(*running, end);
    it.NextNoRemove();
  }
  list.End(it);
}

void JQAnimator::AddTransition(JQTransition& transition) {
  transition.sequentialCurrentIndex = 0;
  // The two vectors are read in parallel and the surplus of the longer one is ignored: three types
  // with two params start two elements.
  size_t count = std::min(transition.animationTypes.size(), transition.animParams.size());
  for (size_t i = 0; i < count; ++i) {
    Type type = transition.animationTypes[i];
    AnimParams& params = transition.animParams[i];
    // Sub-subjects go first, then the main subject, all with the same params. A FadeSprite element
    // with two sub-subjects and a main subject asks for three animations.
    if (ForEverySubject(type)) {
      for (auto* node = transition.subSubjects.Head(); node != nullptr; node = node->next()) {
        instance().StartOne(transition, type, params, node->val.get());
      }
    }
    if (transition.mainSubject)
      instance().StartOne(transition, type, params, transition.mainSubject.get());
  }
}

void JQAnimator::StartOne(JQTransition& transition, Type type, AnimParams& params,
                          engine::GameObject* subject) {
  JQAnimation* started = GetAnimation(type);
  if (started == nullptr) return;
  // The sequence index and the transition are set before Start, so that they are in place if Start
  // already uses them or finishes at once.
  started->SetSequentialAnim(&transition, params.SequentialIndex);
  params.m_transition = &transition;
  bool ok = started->Start(subject, params);
  // Start has to succeed and leave the animation running to be tracked by the transition. One that
  // refused its subject, or was over before Start returned, goes straight back to the pool.
  if (ok && started->running) {
    JQTransition::AnimNode& node = transition.AddRunningAnim();
    node.val = started;
    // The node and the animation point at each other; ReturnAnimToPool clears the animation's
    // side.
    started->data = &node;
  } else if (!started->running) {
    ReturnAnimToPool(*started);
  }
}

// Resets what one use leaves behind, so the next taker of the animation inherits no repeat counts,
// sequence state or callbacks.
void JQAnimator::ReturnAnimToPool(JQAnimation& animation) {
  if (s_Instance == nullptr || !ValidType(animation.type)) return;
  // It leaves the running list before it joins a pool, so that it is never on both. For an
  // animation that was not running there is nothing to unlink.
  s_Instance->animations.Remove(&animation);
  animation.running = false;
  animation.m_isStartInitial = false;
  animation.m_seqStart = false;
  animation.repeatCount = 0;
  animation.m_repeatCount = 0;
  animation.data = nullptr;
  // A pooled animation must not point at a transition that may go away before its next use.
  animation.m_transition = nullptr;
  // Dropping the delegates also releases whatever their callables captured.
  animation.completedDelegate = nullptr;
  animation.startDelegate = nullptr;
  // An animation made elsewhere is reset but not pooled, since the driver does not own it and
  // could hand it out after its owner destroyed it.
  if (animation.madeByDriver_)
    s_Instance->freeAnimPool[static_cast<int>(animation.type)].Add(animation);
}

void JQAnimator::StartAnimationPump() {
  JQAnimator& driver = instance();
  if (driver.pumpIsRunning || !driver.gameObject().activeInHierarchy()) return;
  // Set before the task starts, so that several animations started in one frame launch a single
  // pump.
  driver.pumpIsRunning = true;
  driver.StartTask(driver.StartWait(), "StartWait");
}

int JQAnimator::Count() {
  return s_Instance != nullptr ? s_Instance->animations.Count() : 0;
}

// Waits for an earlier Pump to leave its loop before starting the next. On the first start
// pumpIsDone is already true and Pump follows without a wait.
engine::Task JQAnimator::StartWait() {
  while (!pumpIsDone) co_await engine::NextFrame{};
  StartTask(Pump(), "Pump");
}

namespace {

constexpr int kPrefetchAhead = 8;

// The lines a step reads of an animation: its state and the values of the common kinds after it.
void Prefetch(const JQAnimation& animation) {
  const char* at = reinterpret_cast<const char*>(&animation);
  // Six lines of 64 bytes. For a smaller animation this reaches past its end, which is harmless
  // because a prefetch does not fault.
  for (int line = 0; line < 384; line += 64) __builtin_prefetch(at + line);
}

}  // namespace

engine::Task JQAnimator::Pump() {
  startTime = engine::Time::realtimeSinceStartup();
  pumpIsDone = false;
  // The first step comes a frame later, so it does not count the time of the frame in which the
  // pump was started.
  co_await engine::NextFrame{};
  while (pumpIsRunning) {
    // Read once per frame, so that all animations in this pass advance by the same time.
    elapsed = engine::Time::deltaTime();
    auto& it = animations.Begin();
    // The animations lie apart in memory: a second walk a few ahead asks for each before it is
    // stepped, so that the reads overlap the steps between. The list keeps both walks on live
    // animations whatever a step removes.
    auto& ahead = animations.Begin();
    // With 20 animations, stepping number 0 prefetches number 8 and stepping number 11 prefetches
    // number 19; the last eight steps find nothing ahead. With eight or fewer, nothing is
    // prefetched.
    for (int k = 0; k < kPrefetchAhead && !ahead.Done(); ++k) ahead.NextNoRemove();
    while (!it.Done()) {
      if (const JQAnimation* coming = ahead.Current()) {
        Prefetch(*coming);
        ahead.NextNoRemove();
      }
      JQAnimation* stepped = it.Current();
      stepped->Step(elapsed);
      // Finished, or stopped during its step (a subject that went away): back to the pool, unless
      // its end report started it again.
      if (!stepped->running) {
        anim = stepped;
        animations.Remove(stepped);
        ReturnAnimToPool(*stepped);
        anim = nullptr;
      }
      it.NextNoRemove();
    }
    animations.End(ahead);
    animations.End(it);
    co_await engine::NextFrame{};
  }
  pumpIsDone = true;
}
