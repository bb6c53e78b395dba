/*
 * Owns a list of transitions and plays one of them, or all together, on the component's object.
 * Once the component has started, a play request runs StopAnim, then Prepare, then the
 * transition's own Start, so an earlier play has ended before the next begins. currentAnim points
 * into the list only for a single play; after PlayAll it is null, and StopAnim then goes through
 * the whole list.
 */
#include "framework/media/widgets/JQAnimate.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/tasks/TaskHandle.h"
#include "framework/core/Debug.h"
#include "framework/media/widgets/JQAnimator.h"
#include "framework/media/widgets/JQUtil.h"

// currentAnim, bStart and stopping_ keep their defaults: a copied currentAnim would point into the
// other component's list.
JQAnimate::JQAnimate(const JQAnimate& other)
    : Behaviour(other),
      playAnimOnStart(other.playAnimOnStart),
      playAnimOnEnable(other.playAnimOnEnable),
      defaultAnim(other.defaultAnim),
      subSubjects(other.subSubjects) {
  for (const auto& transition : other.transitions)
    transitions.push_back(std::make_unique<JQTransition>(*transition));
}

void JQAnimate::VisitOptionalRefs(engine::RefVisitor& visitor) {
  Super::VisitOptionalRefs(visitor);
  for (auto& transition : transitions) transition->VisitRefs(visitor);
  engine::VisitField(visitor, "subSubjects", subSubjects);
}

void JQAnimate::Prepare(JQTransition& transition) {
  // A set main subject marks a transition as prepared, so a replay does not add the sub-subjects
  // twice. Entries put in subSubjects after the first play therefore do not reach it.
  if (transition.mainSubject) return;
  transition.mainSubject = &gameObject();
  for (const auto& sub : subSubjects) {
    if (sub) transition.AddSubSubject(*sub);
  }
}

void JQAnimate::PlayAll() {
  if (stopping_) return;
  if (!bStart) {
    playAnimOnStart = true;
    defaultAnim = -1;
    return;
  }
  StopAnim();
  // Starting may run end callbacks that change the list; walk by index.
  for (size_t i = 0; i < transitions.size(); ++i) {
    JQTransition& transition = *transitions[i];
    Prepare(transition);
    if (!transition.donotStartPlayAll) transition.Start();
  }
}

void JQAnimate::PlayAnim(int index) {
  if (stopping_) return;
  if (!bStart) {
    playAnimOnStart = true;
    defaultAnim = index;
    return;
  }
  // Comes before the range check, so an index such as 7 in a list of two still ends what is
  // playing and starts nothing. The check also sees the list as end callbacks left it.
  StopAnim();
  if (index < 0 || index >= static_cast<int>(transitions.size())) return;
  currentAnim = transitions[static_cast<size_t>(index)].get();
  Prepare(*currentAnim);
  currentAnim->Start();
}

void JQAnimate::PlayAnim(std::string_view name) {
  // The lookup comes first, so an unknown name leaves the current play running.
  int index = GetIndex(name);
  if (index < 0) {
    Debug::LogError(std::string("ERROR: Animation \"").append(name).append("\" not found!"));
    return;
  }
  PlayAnim(index);
}

// Keeps the index, not the transition: a list edited before the next frame can make it play
// another one.
void JQAnimate::PlayAnimDelay(int index) {
  StartTask(PlayNextFrame(index), "PlayAnimDelay");
}

void JQAnimate::PlayAnimDelay(std::string_view name) {
  int index = GetIndex(name);
  if (index >= 0) PlayAnimDelay(index);
}

engine::Task JQAnimate::PlayNextFrame(int index) {
  co_await engine::NextFrame{};
  PlayAnim(index);
}

void JQAnimate::StopAnim() {
  if (!bStart) {
    playAnimOnStart = false;
    playAnimOnEnable = false;
    return;
  }
  if (stopping_) return;
  stopping_ = true;
  if (currentAnim != nullptr) {
    // Cleared before the stop, so end callbacks already find no current transition.
    JQTransition* stopping = std::exchange(currentAnim, nullptr);
    stopping->StopSafe();
  } else {
    for (size_t i = 0; i < transitions.size(); ++i) transitions[i]->StopSafe();
  }
  JQAnimator::Stop(&gameObject(), true);
  stopping_ = false;
}

// False during a PlayAll, which sets no current transition. A transition that finishes by itself
// stays in currentAnim, hence the second test.
bool JQAnimate::IsRunning() const {
  return currentAnim != nullptr && currentAnim->IsRunning();
}

JQTransition* JQAnimate::GetTransition(std::string_view name) const {
  int index = GetIndex(name);
  return index >= 0 ? transitions[static_cast<size_t>(index)].get() : nullptr;
}

JQTransition* JQAnimate::GetTransition(int index) const {
  if (index < 0 || index >= static_cast<int>(transitions.size())) return nullptr;
  return transitions[static_cast<size_t>(index)].get();
}

int JQAnimate::GetIndex(std::string_view name) const {
  for (size_t i = 0; i < transitions.size(); ++i) {
    if (transitions[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

std::string JQAnimate::GetName(int index) const {
  const JQTransition* transition = GetTransition(index);
  return transition != nullptr ? transition->name : std::string();
}

std::vector<std::string> JQAnimate::GetNames() const {
  std::vector<std::string> names;
  names.reserve(transitions.size());
  for (size_t i = 0; i < transitions.size(); ++i)
    names.push_back(std::to_string(i) + " - " + transitions[i]->name);
  return names;
}

int JQAnimate::Add() {
  return AddTransition(std::make_unique<JQTransition>("none"));
}

int JQAnimate::AddTransition(std::unique_ptr<JQTransition> transition) {
  transitions.push_back(std::move(transition));
  return static_cast<int>(transitions.size()) - 1;
}

void JQAnimate::Remove(int index) {
  if (index < 0 || index >= static_cast<int>(transitions.size())) return;
  // The erase destroys the transition, so the pointer to it must go first. Later entries move down
  // by one, and defaultAnim is not adjusted to that.
  if (transitions[static_cast<size_t>(index)].get() == currentAnim) currentAnim = nullptr;
  transitions.erase(transitions.begin() + index);  // a running transition stops quietly as it goes
}

void JQAnimate::Remove(std::string_view name) {
  int index = GetIndex(name);
  if (index >= 0) Remove(index);
}

// Swaps the owning pointers only, so currentAnim stays valid; defaultAnim keeps its number and may
// then stand for the other transition.
void JQAnimate::SwapTransition(int i, int j) {
  int count = static_cast<int>(transitions.size());
  if (i < 0 || j < 0 || i >= count || j >= count) return;
  std::swap(transitions[static_cast<size_t>(i)], transitions[static_cast<size_t>(j)]);
}

void JQAnimate::SwapElement(int transitionIndex, int i, int j) {
  JQTransition* transition = GetTransition(transitionIndex);
  if (transition == nullptr) return;
  // The two lists are parallel, with type and parameters of an element at the same index. The
  // shorter one sets the bound, so that both swaps stay in range.
  int count =
      static_cast<int>(std::min(transition->animationTypes.size(), transition->animParams.size()));
  if (i < 0 || j < 0 || i >= count || j >= count) return;
  std::swap(transition->animationTypes[static_cast<size_t>(i)],
            transition->animationTypes[static_cast<size_t>(j)]);
  std::swap(transition->animParams[static_cast<size_t>(i)],
            transition->animParams[static_cast<size_t>(j)]);
}

void JQAnimate::StopAnimRecursively(engine::GameObject& object) {
  for (JQAnimate* animate : JQUtil::GetComponentRecursively<JQAnimate>(object, true))
    animate->StopAnim();
}

// Unlike PlayAnim, an index out of range here returns without stopping what plays.
void JQAnimate::PlayDefault() {
  if (defaultAnim == -1) {
    PlayAll();
  } else if (defaultAnim >= 0 && defaultAnim < static_cast<int>(transitions.size())) {
    PlayAnim(defaultAnim);
  }
}

void JQAnimate::Start() {
  if (!engine::Application::isPlaying()) return;
  // Set before PlayDefault, or PlayAll and PlayAnim would only record the request again.
  bStart = true;
  if (playAnimOnStart) PlayDefault();
}

void JQAnimate::OnEnable() {
  // Until Start has run this does nothing, which leaves the first play to Start.
  if (bStart && engine::Application::isPlaying() && playAnimOnEnable) PlayDefault();
}

void JQAnimate::OnDisable() {
  if (!bStart || !engine::Application::isPlaying() || !JQAnimator::Exists()) return;
  if (currentAnim != nullptr) currentAnim->StopSafe();
  JQAnimator::Stop(&gameObject(), false);
  JQAnimator::Stop(this, false);
}
