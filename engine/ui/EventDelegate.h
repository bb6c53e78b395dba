#pragma once
// EventDelegate: one entry of a widget's event list: a callback, or a method of a component reached
// by name (bound in templates). One-shot entries are removed as they run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EventDelegate {
 public:
  using Callback = std::function<void()>;

  EventDelegate() = default;
  explicit EventDelegate(Callback callback, bool oneShot = false);
  // The component's method of that name (ENGINE_METHODS), called without an argument.
  EventDelegate(engine::Component* target, std::string methodName, bool oneShot = false);

  bool oneShot = false;
  engine::Ref<engine::Component> target;
  std::string methodName;

  // Set, and (for a named method) its target alive with the method present.
  bool isValid() const;
  // Runs the entry; false when it could not.
  bool Execute() const;
  uint64_t id() const { return id_; }

  // Runs every entry in order; one-shot entries leave the list before they run, so an entry may
  // add to or clear the list meanwhile.
  static void Execute(std::vector<EventDelegate>& list);
  // Appends an entry and returns its id (for Remove).
  static uint64_t Add(std::vector<EventDelegate>& list, Callback callback, bool oneShot = false);
  static uint64_t Add(std::vector<EventDelegate>& list, EventDelegate entry);
  // The list becomes this one entry.
  static uint64_t Set(std::vector<EventDelegate>& list, Callback callback);
  static bool Remove(std::vector<EventDelegate>& list, uint64_t id);
  static bool IsValid(const std::vector<EventDelegate>& list);

  void VisitRefs(engine::RefVisitor& visitor) { visitor.Visit("target", target); }

 private:
  Callback callback_;
  uint64_t id_ = 0;
  static inline uint64_t nextId_ = 1;
};
