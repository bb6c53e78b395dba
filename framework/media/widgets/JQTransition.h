#pragma once
// JQTransition: a named list of animation elements (a type and its parameters each) that starts,
// stops and reports its end as a unit. Starting it starts one animation per element on the main
// subject, and for the fades, activations and destructions also one per sub-subject. Its end
// callbacks run once per start: when its last finite animation has ended (animations that loop for
// ever never hold the end back), or when it is stopped with StopSafe while something still runs.
//
// In sequential mode the elements take turns by their SequentialIndex: the elements of the lowest
// index run first, and the next index present among the waiting elements starts when every
// element of the current index has ended.
//
// The transition holds its running animations only through list nodes it owns; the driver owns the
// animations. A transition that goes away while its animations run stops them quietly.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimation.h"
#include "framework/media/widgets/JQLinkedList.h"

class JQTransition {
 public:
  using OnTransitionEndDelegate = std::function<void(JQTransition&)>;
  using AnimNode = JQLinkedListNode<JQAnimation*>;
  using SubjectNode = JQLinkedListNode<engine::Ref<engine::GameObject>>;

  explicit JQTransition(std::string transitionName = "none");
  // A copy carries the authored data (name, elements, main subject, switches); nothing runs in it.
  JQTransition(const JQTransition& other);
  JQTransition& operator=(const JQTransition&) = delete;
  ~JQTransition();

  // Starts every element (stopping a run under way first). Nothing happens without a main subject
  // or a sub-subject. When nothing is left running afterwards the end callbacks run at once.
  void Start();
  // Ends every running animation with its final state, without their own end reports, then runs the
  // end callbacks; nothing when nothing runs.
  void StopSafe();
  // Some running animation has a positive duration.
  bool IsRunning() const;
  void AddSubSubject(engine::GameObject& object);
  // The completion callback of every element animation.
  void OnAnimEnd(JQAnimation& anim);
  // A node for a running animation, recycled from the idle nodes when possible.
  AnimNode& AddRunningAnim();

  // Appends an element; its parameters stay where they are while elements are added.
  AnimParams& AddElement(JQAnimation::ANIM_TYPE type);
  void VisitRefs(engine::RefVisitor& visitor);

  std::string name;
  std::vector<JQAnimation::ANIM_TYPE> animationTypes;
  std::deque<AnimParams> animParams;
  JQLinkedList<AnimNode> runningAnims;
  JQLinkedList<AnimNode> idleAnims;
  engine::Ref<engine::GameObject> mainSubject;
  JQLinkedList<SubjectNode> subSubjects;
  std::vector<OnTransitionEndDelegate> onEndDelegates;
  bool initialized = false;
  bool forcedStop = false;
  bool useSequentialAnimation = false;
  int32_t sequentialCurrentIndex = 0;
  bool donotStartPlayAll = false;

 private:
  friend class JQAnimator;
  // Gives the sequence to the next index once nothing of the current one runs.
  void AdvanceSequence();
  void ReportEnd();
  // A node that still holds this running animation.
  AnimNode* NodeOf(JQAnimation& anim);
  // The driver is going away: forget the animation without touching it further.
  void Forget(JQAnimation& anim);
  void Release(AnimNode& node);

  std::deque<AnimNode> animNodes_;  // every node this transition made
  std::deque<SubjectNode> subjectNodes_;
  bool endReported_ = false;  // the end callbacks ran for the current start
  uint64_t run_ = 0;          // counts starts, so a stop can tell that a new run began inside it
};
