// Life cycle of scene objects and components, driven phase by phase on a bare scene.
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Shared by every Recorder in the running test, so one list shows the order of hooks across
// objects. It outlives each test, which is why SetUp empties it.
std::vector<std::string> g_calls;

// Each hook appends tag, dot and hook name, for example "R1.Update". Tags tell apart several
// components of the same class in one list.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag = "R") : tag_(std::move(tag)) {}
  std::string tag_;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  // Records the enabled flag as the hook sees it, which tells the causes apart: set_enabled(false)
  // gives "disabled", while deactivating or destroying the object leaves the flag on and gives
  // "enabled".
  void OnDisable() override { Note(enabled() ? "OnDisable(enabled)" : "OnDisable(disabled)"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { g_calls.push_back(tag_ + "." + hook); }
};

class Early : public Recorder {
 public:
  static constexpr int kExecutionOrder = -100;
  Early() : Recorder("E") {}
};

// Overrides no hook at all, so it can show that the engine notices a class without per-frame work.
class Plain : public Behaviour {};

class LifeCycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // One frame's component phases, as the frame loop runs them.
  void Frame() {
    // The order matters to the expectations below: Start precedes Update, so a new component gets
    // both in one frame, and the flush comes last, so an object destroyed while playing still
    // finishes its frame.
    scene_.RunStart();
    scene_.RunUpdate();
    scene_.RunLateUpdate();
    scene_.FlushDestroyed();
  }
  // Reading also empties the list, so each expectation covers only the calls since the previous
  // Take(). A bare Take() throws away the calls made by the setup.
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
  Scene scene_;
};

using Calls = std::vector<std::string>;

TEST_F(LifeCycleTest, AddComponentWakesAtOnceAndStartsBeforeTheFirstUpdate) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Calls{"R.Awake", "R.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"R.Start", "R.Update", "R.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"R.Update", "R.LateUpdate"}));
}

TEST_F(LifeCycleTest, ExecutionOrderComesBeforeCreationOrder) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Recorder>("R1");
  object.AddComponent<Early>();
  object.AddComponent<Recorder>("R2");
  Take();
  Frame();
  // Each phase runs through all components before the next phase begins. E was added second but
  // its order of -100 puts it first; R1 and R2 share an order and keep the sequence in which they
  // were added.
  EXPECT_EQ(Take(), (Calls{"E.Start", "R1.Start", "R2.Start", "E.Update", "R1.Update", "R2.Update",
                           "E.LateUpdate", "R1.LateUpdate", "R2.LateUpdate"}));
}

TEST_F(LifeCycleTest, ComponentsUnderAnInactiveParentWakeOnActivation) {
  GameObject& parent = GameObject::Create("P");
  // Must come before the child gets its component: under an active parent AddComponent would call
  // Awake and OnEnable at once, and nothing would be left to observe on activation.
  parent.SetActive(false);
  GameObject& child = GameObject::Create("C", &parent.transform());
  child.AddComponent<Recorder>();
  EXPECT_FALSE(child.activeInHierarchy());
  Frame();
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"R.Awake", "R.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifeCycleTest, DisablingDiffersFromDeactivating) {
  GameObject& object = GameObject::Create("A");
  Recorder& r = object.AddComponent<Recorder>();
  // Uses up Awake, OnEnable and Start, so a Start that wrongly came back after re-enabling would
  // show in the lists below.
  Frame();
  Take();

  r.set_enabled(false);  // the flag is already off when OnDisable runs
  Frame();
  EXPECT_EQ(Take(), (Calls{"R.OnDisable(disabled)"}));
  EXPECT_TRUE(object.activeInHierarchy());
  EXPECT_FALSE(r.isActiveAndEnabled());
  r.set_enabled(true);
  Frame();
  EXPECT_EQ(Take(), (Calls{"R.OnEnable", "R.Update", "R.LateUpdate"}));  // no second Start

  object.SetActive(false);  // the flag stays on
  EXPECT_EQ(Take(), (Calls{"R.OnDisable(enabled)"}));
  EXPECT_TRUE(r.enabled());
  Frame();
  EXPECT_TRUE(Take().empty());
  object.SetActive(true);
  EXPECT_EQ(Take(), (Calls{"R.OnEnable"}));  // Awake ran once only
}

TEST_F(LifeCycleTest, ADisabledBehaviourWakesButStartsOnlyWhenEnabled) {
  GameObject& parent = GameObject::Create("P");
  parent.SetActive(false);
  // The inactive parent holds back Awake, which gives the test time to clear the flag. On an
  // active object OnEnable would already have run inside AddComponent.
  Recorder& r = GameObject::Create("C", &parent.transform()).AddComponent<Recorder>();
  r.set_enabled(false);
  parent.SetActive(true);
  // The component is awake by now but disabled, so this frame adds neither Start nor Update to the
  // list.
  Frame();
  EXPECT_EQ(Take(), (Calls{"R.Awake"}));
  r.set_enabled(true);
  Frame();
  EXPECT_EQ(Take(), (Calls{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifeCycleTest, DestroyWhilePlayingWaitsForTheEndOfTheFrame) {
  // The playing flag decides when Destroy takes effect: at FlushDestroyed when set, at once when
  // clear, as in the tests that leave it alone.
  scene_.set_playing(true);
  GameObject& object = GameObject::Create("A");
  GameObject& child = GameObject::Create("B", &object.transform());
  Ref<Recorder> r = &child.AddComponent<Recorder>();
  Ref<GameObject> ref = &object;
  // The phases are called one by one instead of through Frame(), so that Destroy can fall between
  // Start and Update.
  scene_.RunStart();
  Take();

  Destroy(object);
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  scene_.RunUpdate();
  scene_.RunLateUpdate();
  EXPECT_EQ(Take(), (Calls{"R.Update", "R.LateUpdate"}));
  scene_.FlushDestroyed();
  // Only the parent was passed to Destroy; the child and its Recorder go with it. Destruction
  // disables first, without touching the enabled flag.
  EXPECT_EQ(Take(), (Calls{"R.OnDisable(enabled)", "R.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(r);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_EQ(scene_.rootCount(), 0);
}

TEST_F(LifeCycleTest, DestroyOutsidePlayIsImmediateAndSkipsOnDestroyForComponentsNeverAwake) {
  GameObject& parent = GameObject::Create("P");
  parent.SetActive(false);
  Ref<Recorder> r = &GameObject::Create("C", &parent.transform()).AddComponent<Recorder>();
  Destroy(parent);
  EXPECT_FALSE(r);
  // The Recorder sat under an inactive parent and never woke, so it gets no OnDisable and no
  // OnDestroy although it is gone.
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifeCycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject& object = GameObject::Create("A");
  Ref<Recorder> r = &object.AddComponent<Recorder>();
  Take();
  Destroy(r.get());
  EXPECT_EQ(Take(), (Calls{"R.OnDisable(enabled)", "R.OnDestroy"}));
  EXPECT_FALSE(r);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  // The one component left is the Transform that the object has from its creation.
  EXPECT_EQ(object.componentCount(), 1);
  Frame();
  EXPECT_TRUE(Take().empty());

  // Keeps the expected complaint out of the test output. The captured text is dropped, so its
  // wording is not checked.
  testing::internal::CaptureStderr();
  Destroy(object.transform());  // refused: the transform goes with its object
  testing::internal::GetCapturedStderr();
  EXPECT_NE(object.GetComponent<Transform>(), nullptr);
}

TEST_F(LifeCycleTest, AHookThatDestroysItsOwnObjectIsSafe) {
  // Asks for its own object's destruction from inside Awake, while AddComponent is still at work
  // on that object.
  struct SelfDestroyer : Behaviour {
    void Awake() override {
      Destroy(gameObject());
      gameObject().AddComponent<Recorder>();  // the object lives until the operation ends
    }
    void OnDestroy() override { g_calls.push_back("gone"); }
  };
  Ref<GameObject> object = &GameObject::Create("A");
  object->AddComponent<SelfDestroyer>();
  EXPECT_FALSE(object);
  // The Recorder added after the Destroy call still wakes and is enabled in full. When the outer
  // AddComponent ends, OnDisable comes before any OnDestroy, and then OnDestroy follows component
  // order: "gone" from SelfDestroyer, then the Recorder's.
  EXPECT_EQ(Take(),
            (Calls{"R.Awake", "R.OnEnable", "R.OnDisable(enabled)", "gone", "R.OnDestroy"}));

  scene_.set_playing(true);  // while playing: at the end of the frame
  object = &GameObject::Create("B");
  object->AddComponent<SelfDestroyer>();
  // Destruction now waits for FlushDestroyed, so the reference outlives AddComponent and turns
  // false only after the Frame() below.
  EXPECT_TRUE(object);
  Frame();
  EXPECT_FALSE(object);
}

TEST_F(LifeCycleTest, AThrowingHookIsLoggedAndTheOthersRun) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  std::vector<std::string> logged;
  // The returned value must stay in a variable: its destructor unsubscribes the lambda, which
  // refers to the local vector above.
  auto listener = Log::Listen([&](const std::string& c, const std::string& s, LogType t) {
    if (t == LogType::Exception) logged.push_back(c + " @ " + s);
  });
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Thrower>();
  object.AddComponent<Recorder>();
  Take();
  // Thrower was added first, so its exception comes before the Recorder's turn in the same Update
  // pass. Seeing R.Update shows that the pass carried on.
  Frame();
  EXPECT_EQ(Take(), (Calls{"R.Start", "R.Update", "R.LateUpdate"}));
  ASSERT_EQ(logged.size(), 1u);
  // The condition is the exception's what() text, and the stack text names the class and the hook
  // that threw.
  EXPECT_EQ(logged[0], "boom @ Thrower.Update");
}

TEST_F(LifeCycleTest, ClassesWithoutPerFrameHooksLeaveTheLists) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Plain>();
  // The first frame lets the default hooks run and mark the class as lacking them; the second runs
  // with the class already marked.
  Frame();
  Frame();
  EXPECT_TRUE(ComponentType::Of<Plain>().Lacks(ComponentType::kUpdate));
  EXPECT_TRUE(ComponentType::Of<Plain>().Lacks(ComponentType::kLateUpdate));
  EXPECT_FALSE(ComponentType::Of<Recorder>().Lacks(ComponentType::kUpdate));
}

// An override that called the default hook would mark its class as lacking the hook for good; the
// defaults cannot be reached from a derived class, while an intermediate class's own override can.
class OwnUpdate : public Behaviour {
 protected:
  void Update() override {}
  void LateUpdate() override {}
};
// The access checks sit inside the class because protected members must be tested with the rights
// of a derived class. From outside, every such call would fail and prove nothing.
class HookCaller : public OwnUpdate {
 public:
  // Being a template on T makes a forbidden call yield false instead of stopping the build. The
  // alternatives are joined by "or", so a single reachable default turns the value true and trips
  // the static_assert below.
  template <class T>
  static constexpr bool kReachesDefaults = requires(T& t) {
    t.Component::Update();
  }
  || requires(T& t) { t.Component::LateUpdate(); }
  || requires(T& t) { t.Component::Start(); }
  || requires(T& t) { t.Behaviour::Update(); }
  || requires(T& t) { t.Behaviour::LateUpdate(); };
  // The counterpart check: both calls must compile, so an access rule strict enough to block an
  // intermediate class's own hooks would fail the build.
  template <class T>
  static constexpr bool kReachesOwnUpdate = requires(T& t) {
    t.OwnUpdate::Update();
    t.OwnUpdate::LateUpdate();
  };

 protected:
  // The qualified name calls the parent's version directly; an unqualified call would dispatch
  // back to this override and recurse.
  void Update() override { OwnUpdate::Update(); }
  void LateUpdate() override { OwnUpdate::LateUpdate(); }
};
// Checked after the class body because HookCaller has to be complete before its own members can be
// looked up through T.
static_assert(!HookCaller::kReachesDefaults<HookCaller>);
static_assert(HookCaller::kReachesOwnUpdate<HookCaller>);

TEST_F(LifeCycleTest, AnOverrideCallingItsParentsHookKeepsRunning) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<HookCaller>();
  Frame();
  Frame();
  EXPECT_FALSE(ComponentType::Of<HookCaller>().Lacks(ComponentType::kUpdate));
  EXPECT_FALSE(ComponentType::Of<HookCaller>().Lacks(ComponentType::kLateUpdate));
}

// Updates only while asked to: Idle() takes it off the Update list, Wake() puts it back.
class Sleeper : public Recorder {
 public:
  using Recorder::Recorder;
  void Idle() { SetUpdateWanted(false); }
  void Wake() { SetUpdateWanted(true); }
};

TEST_F(LifeCycleTest, AComponentCanSitOutUpdatesAndComeBackInItsPlace) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Recorder>("R1");
  Sleeper& s = object.AddComponent<Sleeper>("S");
  object.AddComponent<Recorder>("R2");
  // Gets the Start calls out of the way, so the lists below hold per-frame hooks only.
  Frame();
  Take();
  s.Idle();
  Frame();
  EXPECT_EQ(Take(),
            (Calls{"R1.Update", "R2.Update", "R1.LateUpdate", "S.LateUpdate", "R2.LateUpdate"}))
      << "only Update is skipped";
  s.Wake();
  Frame();
  // S returns to its place by creation order, between R1 and R2, and is not appended at the end of
  // the list.
  EXPECT_EQ(Take(), (Calls{"R1.Update", "S.Update", "R2.Update", "R1.LateUpdate", "S.LateUpdate",
                           "R2.LateUpdate"}))
      << "back between the same neighbours";
  // The choice outlasts switching off and on, and asking twice changes nothing.
  s.Idle();
  s.Idle();
  s.set_enabled(false);
  s.set_enabled(true);
  // Drops the OnDisable and OnEnable entries caused by the toggle; what counts is that the
  // following frame still has no S.Update.
  Take();
  Frame();
  EXPECT_EQ(Take(),
            (Calls{"R1.Update", "R2.Update", "R1.LateUpdate", "S.LateUpdate", "R2.LateUpdate"}));
  // Idle and back within one frame, before the list runs.
  s.Wake();
  // The last request before the list runs wins, and the single S.Update in the result shows that
  // asking repeatedly does not enter the component twice.
  s.Idle();
  s.Wake();
  Frame();
  EXPECT_EQ(Take(), (Calls{"R1.Update", "S.Update", "R2.Update", "R1.LateUpdate", "S.LateUpdate",
                           "R2.LateUpdate"}));
}

TEST_F(LifeCycleTest, UnloadKeepsOnlyRootsMarkedToSurvive) {
  GameObject& kept = GameObject::Create("Kept");
  kept.DontDestroyOnLoad();
  GameObject& child = GameObject::Create("Child", &kept.transform());
  testing::internal::CaptureStderr();
  child.DontDestroyOnLoad();  // only roots can be kept
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(child.keptAcrossLoads());
  // An unmarked root, which UnloadObjects has to remove while "Kept" stays.
  GameObject::Create("Gone");
  scene_.UnloadObjects();
  // An ASSERT, not an EXPECT, because GetRoot(0) on the next line needs a root to exist.
  ASSERT_EQ(scene_.rootCount(), 1);
  EXPECT_EQ(scene_.GetRoot(0).name(), "Kept");
}

// ---- look-ups ----

TEST_F(LifeCycleTest, LookUpsByTypeAndName) {
  GameObject& root = GameObject::Create("Root");
  GameObject& a = GameObject::Create("A", &root.transform());
  GameObject& b = GameObject::Create("B", &a.transform());
  Recorder& inA = a.AddComponent<Recorder>("a");
  Recorder& inB = b.AddComponent<Recorder>("b");
  // Takes B out of the active hierarchy as well, since B is a child of A. Both Recorders therefore
  // count as inactive in the searches that follow.
  a.SetActive(false);

  std::vector<Recorder*> found;
  root.GetComponentsInChildren(found);
  EXPECT_TRUE(found.empty());
  root.GetComponentsInChildren(found, true);
  // With inactive objects included, the parent's component comes before the child's.
  EXPECT_EQ(found, (std::vector<Recorder*>{&inA, &inB}));
  // The search upward starts at the object itself, so B finds its own Recorder before A's, and
  // does so even while B is inactive.
  EXPECT_EQ(b.GetComponentInParent<Recorder>(), &inB);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(true), &inA);
  EXPECT_EQ(GameObject::Find("B"), nullptr);  // inactive
  a.SetActive(true);
  EXPECT_EQ(GameObject::Find("B"), &b);
  // A bare name matches an object at any depth, while a name with slashes is followed as a path
  // from parent to child. The next line shows that a leading slash is accepted too.
  EXPECT_EQ(GameObject::Find("Root/A/B"), &b);
  EXPECT_EQ(GameObject::Find("/Root/A"), &a);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
}

// Classes for the type look-ups: a chain, a sibling, an interface beside the engine's bases, and a
// class whose Component part does not start the object (its pointers move in a cast).
class Base : public Behaviour {};
class Middle : public Base {};
class Leaf : public Middle {};
class Sibling : public Base {};
class Listener {
 public:
  virtual ~Listener() = default;
  int heard = 0;
};
class Heard : public Listener, public Behaviour {};
class HeardLeaf : public Heard {};

TEST_F(LifeCycleTest, TypeLookUpsAnswerAsDynamicCastEveryTime) {
  GameObject& o = GameObject::Create("O");
  std::vector<Component*> all = {
      &o.transform(),           &o.AddComponent<Sibling>(), &o.AddComponent<Leaf>(),
      &o.AddComponent<Heard>(), &o.AddComponent<Middle>(),  &o.AddComponent<HeardLeaf>()};
  // Each type against every component, and the object's first match, asked three times: the first
  // answers come from casts, later ones from what the component classes remember.
  auto check = [&](auto* typeTag) {
    using T = std::remove_pointer_t<decltype(typeTag)>;
    // T comes from the type of the null pointer passed in, whose value is not used. The loop
    // collects with plain dynamic_cast what the engine's look-ups must reproduce.
    T* first = nullptr;
    std::vector<T*> every;
    for (Component* c : all) {
      T* expected = dynamic_cast<T*>(c);
      EXPECT_EQ(AsComponent<T>(c), expected) << TypeName<T>() << " from " << c->type().name();
      if (expected != nullptr) {
        if (first == nullptr) first = expected;
        every.push_back(expected);
      }
    }
    EXPECT_EQ(o.GetComponent<T>(), first) << TypeName<T>();
    std::vector<T*> got;
    o.GetComponents(got);
    // Compares order as well as content. This works because the braced list above is evaluated
    // left to right, so it holds the components in the order they were attached.
    EXPECT_EQ(got, every) << TypeName<T>();
  };
  for (int round = 0; round < 3; ++round) {
    check(static_cast<Base*>(nullptr));
    check(static_cast<Middle*>(nullptr));
    check(static_cast<Leaf*>(nullptr));
    check(static_cast<Sibling*>(nullptr));
    check(static_cast<Heard*>(nullptr));
    check(static_cast<HeardLeaf*>(nullptr));
    check(static_cast<Listener*>(nullptr));
    // A const-qualified type has to find the same components as the plain one.
    check(static_cast<const Middle*>(nullptr));
    check(static_cast<Behaviour*>(nullptr));
    check(static_cast<Transform*>(nullptr));
    // The object has no Recorder, so this checks that a miss is also answered correctly when it is
    // remembered.
    check(static_cast<Recorder*>(nullptr));
  }
  // The moved pointer is usable as the class it was asked for.
  o.GetComponent<Listener>()->heard = 7;
  // The first Listener on the object is the Heard at index 3. Writing through the Listener pointer
  // and reading 7 through the Heard pointer proves that both lead to the same object.
  EXPECT_EQ(o.GetComponent<Heard>()->heard, 7);
  // A destroyed component is passed over, and the next match is found.
  Destroy(*o.GetComponent<Leaf>());
  // Leaf at index 2 derives from Middle and was the first match. Play is off, so it is gone at
  // once and the answer moves on to the Middle at index 4. The pointer at index 2 dangles from
  // here on.
  EXPECT_EQ(o.GetComponent<Middle>(), all[4]);
}

TEST_F(LifeCycleTest, LayersAreZeroTo31) {
  GameObject& object = GameObject::Create("A");
  object.set_layer(31);
  testing::internal::CaptureStderr();
  // One past the top of the range: the call is refused and the layer keeps its previous value of
  // 31.
  object.set_layer(32);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(object.layer(), 31);
}

// ---- messages by name ----

class Receiver : public Behaviour {
  // SendMessage finds the methods by the names listed here. Their parameters differ on purpose:
  // none, bool, int and string.
  ENGINE_COMPONENT(Receiver, Behaviour)
  ENGINE_METHODS(OnClick, OnSelect, OnDialogueTalkFinished, Tooltip_Draw)

  void OnClick() { got.push_back("OnClick"); }
  void OnSelect(bool selected) { got.push_back(selected ? "OnSelect(true)" : "OnSelect(false)"); }
  void OnDialogueTalkFinished(int id) { got.push_back("Talk " + std::to_string(id)); }
  void Tooltip_Draw(const std::string& text) { got.push_back("Tooltip " + text); }
  std::vector<std::string> got;
};

// Lists OnClick only. The other names still resolve through Receiver, while a message "OnClick"
// reaches this class's version although the method is not virtual.
class LoudReceiver : public Receiver {
  ENGINE_COMPONENT(LoudReceiver, Receiver)
  ENGINE_METHODS(OnClick)
  void OnClick() { got.push_back("Loud"); }
};

TEST_F(LifeCycleTest, SendMessageCallsByNameWithOneArgument) {
  GameObject& object = GameObject::Create("A");
  Receiver& receiver = object.AddComponent<Receiver>();
  struct Case {
    const char* method;
    MessageArg arg;
    MessageOptions options;
    bool found;
    // Null means that no method may run; otherwise it is the single entry the call must leave in
    // the receiver.
    const char* got;
  } cases[] = {
      {"OnClick", {}, MessageOptions::DontRequireReceiver, true, "OnClick"},
      {"OnSelect", true, MessageOptions::DontRequireReceiver, true, "OnSelect(true)"},
      {"OnSelect", {}, MessageOptions::DontRequireReceiver, true, "OnSelect(false)"},
      {"OnDialogueTalkFinished", 7, MessageOptions::DontRequireReceiver, true, "Talk 7"},
      {"Tooltip_Draw", std::string("hi"), MessageOptions::DontRequireReceiver, true, "Tooltip hi"},
      {"onclick", {}, MessageOptions::DontRequireReceiver, false, nullptr},
      {"onclick", {}, MessageOptions::IgnoreCase, true, "OnClick"},
      {"Missing", {}, MessageOptions::DontRequireReceiver, false, nullptr},
  };
  // Two rows are easy to misread: OnSelect without an argument is still called and receives false,
  // and "onclick" matches OnClick only under IgnoreCase.
  for (const Case& c : cases) {
    receiver.got.clear();
    EXPECT_EQ(object.SendMessage(c.method, c.arg, c.options), c.found) << c.method;
    if (c.got != nullptr) {
      EXPECT_EQ(receiver.got, (std::vector<std::string>{c.got})) << c.method;
    } else {
      EXPECT_TRUE(receiver.got.empty()) << c.method;
    }
  }
}

TEST_F(LifeCycleTest, SendMessageReportsMisfitsAndMissingReceivers) {
  std::vector<std::string> errors;
  auto listener = Log::Listen([&](const std::string& c, const std::string&, LogType t) {
    if (t == LogType::Error) errors.push_back(c);
  });
  GameObject& object = GameObject::Create("A");
  Receiver& receiver = object.AddComponent<Receiver>();
  // A string does not fit a bool parameter, so the method is not called and one error is logged.
  object.SendMessage("OnSelect", std::string("not a bool"));
  EXPECT_TRUE(receiver.got.empty());
  EXPECT_EQ(errors.size(), 1u);
  // RequireReceiver turns an unmatched name into a logged error, the second one. The
  // DontRequireReceiver rows of the previous test only return false.
  object.SendMessage("Nobody", {}, MessageOptions::RequireReceiver);
  EXPECT_EQ(errors.size(), 2u);
  object.SetActive(false);
  EXPECT_FALSE(object.SendMessage("OnClick"));  // inactive objects get nothing
}

TEST_F(LifeCycleTest, ADerivedMethodReplacesTheBaseOneAndBroadcastReachesActiveDescendants) {
  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child", &root.transform());
  GameObject& hidden = GameObject::Create("Hidden", &root.transform());
  Receiver& a = root.AddComponent<Receiver>();
  LoudReceiver& b = child.AddComponent<LoudReceiver>();
  Receiver& c = hidden.AddComponent<Receiver>();
  hidden.SetActive(false);
  // Reaches the root itself and its active child. Hidden has a matching component but is inactive,
  // so it is passed over.
  root.BroadcastMessage("OnClick");
  EXPECT_EQ(a.got, (std::vector<std::string>{"OnClick"}));
  EXPECT_EQ(b.got, (std::vector<std::string>{"Loud"}));
  EXPECT_TRUE(c.got.empty());
  child.SendMessage("OnSelect", false);  // inherited from the base
  EXPECT_EQ(b.got.back(), "OnSelect(false)");
}

}  // namespace
}  // namespace engine
