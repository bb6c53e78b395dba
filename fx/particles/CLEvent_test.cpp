/*
 * Checks event delivery through message targets, the enable and disable cycle of the trigger, and
 * timed callbacks on a live emitter. The tests count what a receiver or handler hears and compare
 * that with the expected number or with a second subscriber. Time passes only through explicit
 * Frame calls, so each step length is known.
 */
#include "fx/particles/CLEvent.h"

#include <gtest/gtest.h>

#include "fx/particles/CLEmitter.h"
#include "fx/particles/ParticleScene_test.h"

namespace {

// A receiver whose class registered one message method; effect data may name only that one.
class EventReceiver : public engine::Behaviour {
  ENGINE_COMPONENT(EventReceiver, engine::Behaviour)
  ENGINE_METHODS(OnParticleDied)
  int died = 0;
  void OnParticleDied(engine::Object* event) {
    // The cast makes the count prove that the argument arrived as a CLEvent, not merely that the
    // method ran.
    if (dynamic_cast<CLEvent*>(event) != nullptr) ++died;
  }
  // Counts as well, so a call that wrongly reached it would show up in the totals.
  void Unregistered(engine::Object*) { ++died; }
};

using EventTest = ParticleScene;

TEST_F(EventTest, MessageTargetsReachRegisteredMethodsIgnoringCase) {
  engine::GameObject& target = engine::GameObject::Create("Receiver");
  auto& receiver = target.AddComponent<EventReceiver>();
  struct Case {
    const char* method;
    size_t targets;
  };
  // The third name exists in the class but is not registered, and the empty one makes Prepare
  // return before it looks at any component.
  for (const Case& c : {Case{"onparticledied", 1}, Case{"OnParticleDied", 1},
                        Case{"Unregistered", 0}, Case{"Destroy", 0}, Case{"", 0}}) {
    CLSendMessageTarget sm(&target, c.method);
    EXPECT_EQ(sm.Targets().size(), c.targets) << c.method;
    CLEvent event(CLEventType::ParticleDeath, nullptr, std::any(), std::any());
    // One receiver serves all cases, so each case compares the increase and not the total.
    const int before = receiver.died;
    sm.Invoke(event);
    EXPECT_EQ(receiver.died - before, static_cast<int>(c.targets)) << c.method;
  }
}

// The trigger listens while enabled: enabling it twice still delivers each event once, and a
// disabled or destroyed trigger hears nothing.
TEST_F(EventTest, EmitterEventTriggerUnsubscribesWhenDisabled) {
  CLParticleSystem& system =
      Make(OneEmitter(R"("LaunchRate": 60, "Duration": 0.05)", R"("Duration": 100)"));
  CLEmitter& e = *system.GetEmitter("E");
  engine::GameObject& target = engine::GameObject::Create("Receiver");
  auto& receiver = target.AddComponent<EventReceiver>();
  auto& trigger = e.gameObject().AddComponent<EmitterEventTrigger>();
  trigger.Event = CLEventType::ParticleDeath;
  trigger.Target = &receiver;
  trigger.Method = "OnParticleDied";
  trigger.set_enabled(false);
  trigger.set_enabled(true);
  trigger.set_enabled(false);
  trigger.set_enabled(true);
  EXPECT_EQ(e.ParticleDeath.size(), 1u);
  int deaths = 0;
  // A second subscriber gives the true number of deaths; the trigger must have forwarded exactly
  // as many.
  const int token = e.ParticleDeath.Subscribe([&](CLEvent&) { ++deaths; });
  for (int i = 0; i < 20; ++i) Frame(system, 1.0f / 60.0f);
  e.ParticleDeath.Unsubscribe(token);  // the scene's tear-down outlives this counter
  // Without a death the comparison below would hold trivially as 0 == 0.
  ASSERT_GT(deaths, 0);
  EXPECT_EQ(receiver.died, deaths);
  trigger.set_enabled(false);
  const int heard = receiver.died;
  e.Play();
  for (int i = 0; i < 20; ++i) Frame(system, 1.0f / 60.0f);
  EXPECT_EQ(receiver.died, heard);
}

// Entries at 0, 0.5 and 0.5 s: the first in the first step, the other two together, and the
// handler is dropped then; a replay re-arms them.
TEST_F(EventTest, TimedEntriesFireOncePerPlayInOrder) {
  CLParticleSystem& system = Make(OneEmitter(R"("LaunchRate": 0, "Duration": 5, "callbacks": [
      { "CallbackType": "DoAction", "ActionType": "OnAct", "CallbackTime": 0 },
      { "CallbackType": "DoAction", "ActionType": "OnHit", "CallbackTime": 0.5 },
      { "CallbackType": "PlayEmitter", "StringParam": "X", "CallbackTime": 0.5 }])",
                                             R"("Duration": 100)"));
  CLEmitter& e = *system.GetEmitter("E");
  std::vector<std::string> fired;
  auto handler = [&](CLEmitter&, eCLEventCallbackType type, eCLEventCallbackActionType action,
                     const std::string& p) {
    // Actions are logged by number, OnAct as "1" and OnHit as "0", while a PlayEmitter entry logs
    // its parameter "X".
    fired.push_back(
        type == eCLEventCallbackType::PlayEmitter ? p : std::to_string(static_cast<int>(action)));
  };
  e.Play();
  e.EmitterEventCallback->SetHandler(handler);
  Frame(system, 0.1f);
  EXPECT_EQ(fired, (std::vector<std::string>{"1"}));
  // Four more steps bring the elapsed time to 0.5, which already counts as due.
  for (int i = 0; i < 4; ++i) Frame(system, 0.1f);
  EXPECT_EQ(fired, (std::vector<std::string>{"1", "0", "X"}));
  EXPECT_FALSE(e.EmitterEventCallback->HasHandler());
  e.Play();  // re-armed, but nobody listens now
  for (int i = 0; i < 10; ++i) Frame(system, 0.1f);
  EXPECT_EQ(fired.size(), 3u);
  // Entries are marked as called even with no handler set, so this shows that the replay's clock
  // ran past 0.5 s.
  EXPECT_TRUE(e.EmitterEventCallback->CallbackDataArray[2].IsCalled);
}

}  // namespace
