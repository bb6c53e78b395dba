/*
 * Keeps a set of running animations as nodes that move between two lists: a node is taken from the
 * idle list or newly made, holds one animation while it runs, and goes back to the idle list on
 * release. Start ends the previous run, then hands the transition to JQAnimator. As an animation
 * ends, OnAnimEnd releases its node, passes the sequence on and, when nothing of positive duration
 * is left, calls ReportEnd. The flag endReported_ keeps that to one report per start, and run_
 * shows StopSafe that a restart happened inside it.
 */
#include "framework/media/widgets/JQTransition.h"

#include <climits>

#include "framework/media/widgets/JQAnimator.h"

JQTransition::JQTransition(std::string transitionName) : name(std::move(transitionName)) {}

JQTransition::JQTransition(const JQTransition& other)
    : name(other.name),
      animationTypes(other.animationTypes),
      mainSubject(other.mainSubject),
      initialized(other.initialized),
      useSequentialAnimation(other.useSequentialAnimation),
      donotStartPlayAll(other.donotStartPlayAll) {
  // Each element is built with this transition as its owner before its values are copied in. End
  // callbacks and sub-subjects stay behind with the other transition.
  for (const AnimParams& params : other.animParams) {
    animParams.emplace_back(this).Copy(params);
  }
}

JQTransition::~JQTransition() {
  while (AnimNode* node = runningAnims.Head()) {
    if (JQAnimation* anim = node->val) {
      anim->completedDelegate = nullptr;
      anim->m_transition = nullptr;
      anim->data = nullptr;
      if (JQAnimator::Exists()) JQAnimator::StopAnimation(*anim, false);
    }
    Release(*node);
  }
  // The node deques are declared after these lists and so are destroyed before them. Emptying the
  // lists here, while the nodes still exist, leaves the list destructors no node to reach.
  runningAnims.Clear();
  idleAnims.Clear();
  subSubjects.Clear();
}

AnimParams& JQTransition::AddElement(JQAnimation::ANIM_TYPE type) {
  animationTypes.push_back(type);
  return animParams.emplace_back(this);
}

void JQTransition::Start() {
  if (!mainSubject && subSubjects.Empty()) return;
  // This comes before run_ and endReported_ change, so the old run's end is still reported as its
  // own.
  StopSafe();
  ++run_;
  endReported_ = false;
  JQAnimator::AddTransition(*this);
  AdvanceSequence();
  if (runningAnims.Empty() && !forcedStop) ReportEnd();
}

void JQTransition::StopSafe() {
  if (runningAnims.Empty()) return;
  uint64_t run = run_;
  bool wasForced = forcedStop;
  // While this is set, neither OnAnimEnd nor Start reports an end. The earlier value is put back
  // afterwards, so a stop nested in another leaves it set.
  forcedStop = true;
  auto& it = runningAnims.Begin();
  while (!it.Done()) {
    AnimNode* node = it.Current();
    if (JQAnimation* anim = node->val) {
      anim->completedDelegate = nullptr;
      JQAnimator::StopAnimation(*anim, true);
      // Ending may have started this transition again, recycling the node for a new animation.
      if (runningAnims.Contains(*node) && node->val == anim) Release(*node);
    } else {
      Release(*node);
    }
    it.NextNoRemove();
  }
  runningAnims.End(it);
  forcedStop = wasForced;
  if (run == run_) ReportEnd();  // else the restart inside reported this run's end already
}

bool JQTransition::IsRunning() const {
  for (AnimNode* node = runningAnims.Head(); node != nullptr; node = node->next()) {
    if (node->val != nullptr && node->val->duration > 0.0f) return true;
  }
  return false;
}

void JQTransition::AddSubSubject(engine::GameObject& object) {
  SubjectNode& node = subjectNodes_.emplace_back();
  node.val = &object;
  subSubjects.Add(node);
}

void JQTransition::OnAnimEnd(JQAnimation& anim) {
  AnimNode* node = NodeOf(anim);
  anim.data = nullptr;
  if (node != nullptr) Release(*node);
  AdvanceSequence();
  if (forcedStop || onEndDelegates.empty()) return;
  // Only positive durations hold the report back: a loop of duration -0.5 does not, but a move of
  // duration 1 beside it does until it ends.
  for (AnimNode* n = runningAnims.Head(); n != nullptr; n = n->next()) {
    if (n->val != nullptr && n->val->duration > 0.0f) return;
  }
  ReportEnd();
}

JQTransition::AnimNode& JQTransition::AddRunningAnim() {
  AnimNode* node = idleAnims.Head();
  if (node != nullptr) {
    idleAnims.Remove(node);
  } else {
    node = &animNodes_.emplace_back();
  }
  runningAnims.Add(*node);
  return *node;
}

void JQTransition::VisitRefs(engine::RefVisitor& visitor) {
  engine::VisitField(visitor, "mainSubject", mainSubject);
  for (AnimParams& params : animParams) params.VisitRefs(visitor);
}

void JQTransition::AdvanceSequence() {
  if (!useSequentialAnimation) return;
  // An element holds its turn until it ends; a loop that has begun playing lets the turn pass on.
  int next = INT_MAX;
  // Finds the smallest index above the current one: with nothing left at 0 and elements waiting at
  // 2 and 5, the turn goes to 2.
  for (AnimNode* n = runningAnims.Head(); n != nullptr; n = n->next()) {
    JQAnimation* a = n->val;
    if (a == nullptr) continue;
    if (a->m_seqIndex == sequentialCurrentIndex) {
      if (!(a->duration < 0.0f && a->m_seqStart)) return;
    } else if (a->m_seqIndex > sequentialCurrentIndex && a->m_seqIndex < next) {
      next = a->m_seqIndex;
    }
  }
  if (next != INT_MAX) sequentialCurrentIndex = next;
}

void JQTransition::ReportEnd() {
  if (endReported_) return;
  // Set before the callbacks, so an end that arrives during one is not reported twice. A Start
  // inside a callback clears it again for the new run.
  endReported_ = true;
  // Callbacks may add or remove callbacks; those added now wait for the next end.
  size_t count = onEndDelegates.size();
  for (size_t i = 0; i < count && i < onEndDelegates.size(); ++i) {
    OnTransitionEndDelegate callback = onEndDelegates[i];  // the list may change during the call
    if (callback) callback(*this);
  }
}

JQTransition::AnimNode* JQTransition::NodeOf(JQAnimation& anim) {
  AnimNode* node = anim.data;
  // Nodes are recycled, so a node in the running list may by now belong to a different animation.
  if (node == nullptr || !runningAnims.Contains(*node) || node->val != &anim) return nullptr;
  return node;
}

void JQTransition::Forget(JQAnimation& anim) {
  if (AnimNode* node = NodeOf(anim)) Release(*node);
  anim.data = nullptr;
  anim.m_transition = nullptr;
}

void JQTransition::Release(AnimNode& node) {
  runningAnims.Remove(&node);
  node.val = nullptr;
  idleAnims.Add(node);
}
