#pragma once
// Events of the particle engine (birth, death, zone callbacks, emitter stops) and the timed
// callbacks an emitter carries.
//
// Delivery: subscribed handlers first; when there are none the event goes to the message target
// (a method reached by name on the components of a scene object); else nowhere. The message
// target reaches only methods the component class registered for messages (ENGINE_METHODS) that
// take one argument: effect data cannot call anything else.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "fx/particles/CLTypes.h"

class CLObject;
class CLParticle;
class CLEmitter;

enum class CLEventType : int32_t {
  ParticleBirth = 1,
  ParticleDeath = 2,
  ParameterCallback = 10,
  EmitterStops = 21,
  EmitterStopsEmitting = 22
};

// An engine object, so that a message target can receive it as its one argument.
class CLEvent : public engine::Object {
 public:
  CLEvent(CLEventType type, CLObject* source, std::any context, std::any data)
      : Type(type), Source(source), Context(std::move(context)), Data(std::move(data)) {}

  CLEventType Type;
  CLObject* Source;
  std::any Context;  // CLParticle* or CLObject*
  std::any Data;     // CLDeathReason, or the parameter (CLObject*)

  CLParticle* Particle() const;
  CLDeathReason DeathReason() const;
};

using CLEventHandler = std::function<void(CLEvent&)>;

// The handlers subscribed to one event, in subscription order.
class CLEventHandlers {
 public:
  int Subscribe(CLEventHandler handler) {
    handlers_.emplace_back(++last_, std::move(handler));
    return last_;
  }
  void Unsubscribe(int token) {
    std::erase_if(handlers_, [&](const auto& entry) { return entry.first == token; });
  }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }
  void Raise(CLEvent& event) const;
  // A copy of an object does not take its subscribers.
  CLEventHandlers() = default;
  CLEventHandlers(const CLEventHandlers&) {}
  CLEventHandlers& operator=(const CLEventHandlers&) { return *this; }

 private:
  std::vector<std::pair<int, CLEventHandler>> handlers_;
  int last_ = 0;
};

class CLSendMessageTarget {
 public:
  CLSendMessageTarget() = default;
  CLSendMessageTarget(engine::GameObject* target, std::string method)
      : Target(target), MethodName(std::move(method)) {
    Prepare();
  }

  engine::Ref<engine::GameObject> Target;
  std::string MethodName;

  struct CLMessageObject {
    engine::Ref<engine::Component> Object;
    const engine::MethodTable::Method* Method = nullptr;
  };

  bool IsSet() const { return Target.get() != nullptr && !MethodName.empty(); }
  void Prepare();
  void Invoke(CLEvent& event);
  const std::vector<CLMessageObject>& Targets() const { return mTargets; }

 private:
  std::vector<CLMessageObject> mTargets;
};

// Raises an event by the delivery rule; the event is made only when someone listens.
template <class MakeEvent>
void CLDeliver(const CLEventHandlers& handlers, CLSendMessageTarget& target, MakeEvent&& make) {
  if (!handlers.empty()) {
    CLEvent event = make();
    handlers.Raise(event);
  } else if (target.IsSet()) {
    CLEvent event = make();
    target.Invoke(event);
  }
}

enum class eCLEventCallbackType : int32_t { None = 0, PlayEmitter = 1, DoAction = 2 };
enum class eCLEventCallbackActionType : int32_t {
  OnHit = 0,
  OnAct = 1,
  OnExplosion = 2,
  CustomAction = 3
};

struct CLEventCallbackData {
  eCLEventCallbackType CallbackType = eCLEventCallbackType::None;
  eCLEventCallbackActionType ActionType = eCLEventCallbackActionType::OnHit;
  std::string StringParam;
  float CallbackTime = 0.0f;
  bool IsCalled = false;
};

// The timed entries of an emitter: each fires once per play when its time after the play's start
// has passed on the emitter's step clock.
class CLEventCallback {
 public:
  using Handler = std::function<void(CLEmitter& emitter, eCLEventCallbackType type,
                                     eCLEventCallbackActionType action, const std::string& param)>;

  std::vector<CLEventCallbackData> CallbackDataArray;

  void Play(CLEmitter& emitter, float startTime);
  void DoUpdate(float stepTime);
  void SetHandler(Handler handler) { mHandler = std::move(handler); }
  void UnSetHandler() { mHandler = nullptr; }
  bool HasHandler() const { return static_cast<bool>(mHandler); }
  float PlayTime() const { return mPlayTime - mStartTime; }

 private:
  Handler mHandler;
  bool mStart = false;
  float mStartTime = 0.0f;
  float mPlayTime = 0.0f;
  CLEmitter* mEmitter = nullptr;
};

// Connects an emitter's event on the same object to a named message on a target's object; it
// listens while enabled.
class EmitterEventTrigger : public engine::Behaviour {
  ENGINE_COMPONENT(EmitterEventTrigger, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(Target)

  CLEventType Event = CLEventType::ParticleDeath;
  engine::Ref<engine::Component> Target;
  std::string Method;

  EmitterEventTrigger() = default;
  EmitterEventTrigger(const EmitterEventTrigger& other)
      : engine::Behaviour(other), Event(other.Event), Target(other.Target), Method(other.Method) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Handle(CLEvent& event);
  engine::Ref<CLEmitter> subscribed_;
  CLEventType subscribedEvent_ = CLEventType::ParticleDeath;
  int token_ = 0;
};
