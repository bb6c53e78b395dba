#pragma once
// JQAnimator: the scene-wide driver of the JQ animations, on a persistent scene object of its own
// ("JQAnimator", made on first use). It makes animations by type, keeps idle ones in a pool per
// type, and steps the running ones once per frame in its pump task, on scaled frame time. Once
// started the pump runs for the rest of the run, stepping an empty list while nothing plays.
//
// The driver owns every animation it made, running or idle; they live as long as it does. When it
// goes away, the transitions that still ran some of them forget them.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tasks/Task.h"
#include "framework/media/widgets/JQAnimation.h"
#include "framework/media/widgets/JQLinkedList.h"

class JQTransition;

class JQAnimator : public engine::Behaviour {
  ENGINE_COMPONENT(JQAnimator, engine::Behaviour)

 public:
  JQAnimator() = default;
  JQAnimator(const JQAnimator&) = delete;
  ~JQAnimator() override;

  // The driver, made on first use on a new scene object "JQAnimator".
  static JQAnimator& instance();
  static bool Exists() { return s_Instance != nullptr; }

  // An idle animation of the type from the pool, or a new one; none for a type without a class.
  static JQAnimation* GetAnimation(JQAnimation::ANIM_TYPE type);
  // Registers the animation as running (once) and makes sure the pump runs.
  static void AddAnimation(JQAnimation& anim);
  // For a running animation: ends it (final state) or stops it, and returns it to its pool.
  static void StopAnimation(JQAnimation& anim, bool end);
  // StopAnimation for every running animation on that subject.
  static void Stop(const engine::Object* subject, bool end);
  // Starts one animation per element of the transition (see JQTransition).
  static void AddTransition(JQTransition& transition);
  static void ReturnAnimToPool(JQAnimation& anim);
  // A new animation of the type, owned by the driver; none for a type without a class.
  static JQAnimation* CreateNewAnimation(JQAnimation::ANIM_TYPE type);
  static void StartAnimationPump();
  static void StopAnimationPump() {}
  // How many animations run now.
  static int Count();

 protected:
  void Awake() override;

 private:
  void StartOne(JQTransition& transition, JQAnimation::ANIM_TYPE type, AnimParams& params,
                engine::GameObject* subject);
  engine::Task StartWait();
  engine::Task Pump();

  static inline JQAnimator* s_Instance = nullptr;

  std::vector<std::unique_ptr<JQAnimation>> owned_;
  std::array<JQLinkedList<JQAnimation>, JQAnimation::kTypeCount> freeAnimPool;
  JQLinkedList<JQAnimation> animations;
  bool pumpIsRunning = false;
  bool pumpIsDone = true;
  float startTime = 0.0f;
  float elapsed = 0.0f;
  JQAnimation* anim = nullptr;  // the animation being removed
};
