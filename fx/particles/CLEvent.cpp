/*
 * Hands particle events to subscribed handlers or to methods found by name on a scene object's
 * components, and fires an emitter's timed callbacks. Both kinds of delivery walk a copy of their
 * list, so the code they call may change the original. Timed callbacks need Play before DoUpdate,
 * which then moves their clock on step by step. The trigger component subscribes to one emitter
 * event on enable, forwards it as a named message and unsubscribes on disable.
 */
#include "fx/particles/CLEvent.h"

#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParticle.h"

CLParticle* CLEvent::Particle() const {
  // The stored type must match exactly: a particle stored as CLObject* gives null here.
  if (const auto* particle = std::any_cast<CLParticle*>(&Context)) return *particle;
  return nullptr;
}

CLDeathReason CLEvent::DeathReason() const {
  if (const auto* reason = std::any_cast<CLDeathReason>(&Data)) return *reason;
  // Also the answer for events that carry no reason, such as a birth.
  return CLDeathReason::Age;
}

void CLEventHandlers::Raise(CLEvent& event) const {
  // A handler may subscribe or unsubscribe while it runs: walk a copy of the list.
  const auto handlers = handlers_;
  for (const auto& [token, handler] : handlers) handler(event);
}

void CLSendMessageTarget::Prepare() {
  mTargets.clear();
  engine::GameObject* target = Target.get();
  if (target == nullptr || MethodName.empty()) return;
  for (int i = 0; i < target->componentCount(); ++i) {
    engine::Component& component = target->GetComponentAt(i);
    const engine::MethodTable::Method* method = component.type().methods().Find(MethodName, true);
    if (method != nullptr && method->arity == 1 && !method->isTask)
      mTargets.push_back({&component, method});
  }
}

void CLSendMessageTarget::Invoke(CLEvent& event) {
  // Methods are looked up once and kept; while none is found, each call looks again.
  if (mTargets.empty()) Prepare();
  const engine::MessageArg arg = static_cast<engine::Object*>(&event);
  const auto targets = mTargets;
  for (const auto& entry : targets) {
    engine::Component* component = entry.Object.get();
    // A component can be gone since the lookup; the rest still get the event.
    if (component == nullptr) continue;
    entry.Method->invoke(*component, arg, nullptr);
  }
}

void CLEventCallback::Play(CLEmitter& emitter, float startTime) {
  mEmitter = &emitter;
  mStart = true;
  mStartTime = mPlayTime = startTime;
  for (auto& entry : CallbackDataArray) entry.IsCalled = false;
}

void CLEventCallback::DoUpdate(float stepTime) {
  if (!mStart) return;
  mPlayTime += stepTime;
  // Without this return allDue would stay true for an empty list and the handler would be dropped.
  if (CallbackDataArray.empty()) return;
  const float elapsed = mPlayTime - mStartTime;
  bool allDue = true;
  for (size_t i = 0; i < CallbackDataArray.size(); ++i) {
    CLEventCallbackData& entry = CallbackDataArray[i];
    // Every entry is checked, so the array needs no order by time; a time equal to elapsed is due.
    if (entry.CallbackTime > elapsed) {
      allDue = false;
      continue;
    }
    if (entry.IsCalled) continue;
    // Marked before the call, since the handler may reallocate the array and leave this reference
    // dangling. It is marked without a handler too.
    entry.IsCalled = true;
    if (mHandler && mEmitter != nullptr) {
      // The handler may replace itself or the entries: call with copies.
      const Handler handler = mHandler;
      const CLEventCallbackData fired = entry;
      handler(*mEmitter, fired.CallbackType, fired.ActionType, fired.StringParam);
      if (i >= CallbackDataArray.size()) break;
    }
  }
  if (allDue) mHandler = nullptr;
}

void EmitterEventTrigger::OnEnable() {
  CLEmitter* emitter = gameObject().GetComponent<CLEmitter>();
  if (emitter == nullptr) return;
  CLEventHandlers* list = nullptr;
  switch (Event) {
    case CLEventType::ParticleBirth:
      list = &emitter->ParticleBirth;
      break;
    case CLEventType::ParticleDeath:
      list = &emitter->ParticleDeath;
      break;
    case CLEventType::EmitterStops:
      list = &emitter->EmitterStopsPlaying;
      break;
    case CLEventType::EmitterStopsEmitting:
      list = &emitter->EmitterStopsEmitting;
      break;
    case CLEventType::ParameterCallback:
      return;
  }
  subscribed_ = emitter;
  // Event may be changed while enabled; OnDisable must go to the list that holds the token.
  subscribedEvent_ = Event;
  token_ = list->Subscribe([this](CLEvent& event) { Handle(event); });
}

void EmitterEventTrigger::OnDisable() {
  CLEmitter* emitter = subscribed_.get();
  // Tokens start at 1, so 0 means nothing was subscribed.
  if (emitter != nullptr && token_ != 0) {
    switch (subscribedEvent_) {
      case CLEventType::ParticleBirth:
        emitter->ParticleBirth.Unsubscribe(token_);
        break;
      case CLEventType::ParticleDeath:
        emitter->ParticleDeath.Unsubscribe(token_);
        break;
      case CLEventType::EmitterStops:
        emitter->EmitterStopsPlaying.Unsubscribe(token_);
        break;
      case CLEventType::EmitterStopsEmitting:
        emitter->EmitterStopsEmitting.Unsubscribe(token_);
        break;
      case CLEventType::ParameterCallback:
        break;
    }
  }
  subscribed_ = nullptr;
  token_ = 0;
}

void EmitterEventTrigger::Handle(CLEvent& event) {
  engine::Component* target = Target.get();
  if (target == nullptr) return;
  target->gameObject().SendMessage(Method, static_cast<engine::Object*>(&event));
}
