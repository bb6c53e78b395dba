#pragma once
// JQAnimate: the scene component holding the JQ transitions authored for its object. It plays them
// at its start, when it is enabled again, or on request, with its object as the main subject and
// its sub-subjects added to each transition on the first play. Requests made before its start only
// record what to play then. Disabling it stops its animations without their final state. While it
// stops its animations, requests to play on it are ignored.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/media/widgets/JQTransition.h"

class JQAnimate : public engine::Behaviour {
  ENGINE_COMPONENT(JQAnimate, engine::Behaviour)

 public:
  JQAnimate() = default;
  // A copy has copies of the transitions; nothing plays in it.
  JQAnimate(const JQAnimate& other);

  void PlayAll();
  void PlayAnim(int index);
  // The first transition of that name; an error is logged when there is none.
  void PlayAnim(std::string_view name);
  // The same one frame later.
  void PlayAnimDelay(int index);
  void PlayAnimDelay(std::string_view name);
  void StopAnim();
  bool IsRunning() const;

  JQTransition* GetTransition(std::string_view name) const;
  JQTransition* GetTransition(int index) const;
  int GetIndex(std::string_view name) const;
  std::string GetName(int index) const;
  // "index - name" for each transition.
  std::vector<std::string> GetNames() const;
  // Appends a new transition named "none"; returns its index.
  int Add();
  int AddTransition(std::unique_ptr<JQTransition> transition);
  void Remove(int index);
  void Remove(std::string_view name);
  void SwapTransition(int i, int j);
  void SwapElement(int transitionIndex, int i, int j);
  void ForceStart() { bStart = true; }
  // StopAnim on every JQAnimate of the object and its descendants, active or not.
  static void StopAnimRecursively(engine::GameObject& object);

  void VisitOptionalRefs(engine::RefVisitor& visitor) override;

  std::vector<std::unique_ptr<JQTransition>> transitions;
  bool playAnimOnStart = false;
  bool playAnimOnEnable = false;
  int32_t defaultAnim = 0;  // -1: all
  std::vector<engine::Ref<engine::GameObject>> subSubjects;
  JQTransition* currentAnim = nullptr;
  bool bStart = false;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Main subject and sub-subjects for a transition that has none yet.
  void Prepare(JQTransition& transition);
  // What start and enable play.
  void PlayDefault();
  engine::Task PlayNextFrame(int index);

  // Inside StopAnim: plays asked for meanwhile (by an event clip ended by this very stop, or by an
  // end callback) are dropped, so a transition that replays itself through its clip can be stopped.
  bool stopping_ = false;
};
