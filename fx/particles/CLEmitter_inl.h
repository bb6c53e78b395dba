/*
 * Typed access to an emitter's parameters and shape: parameters live on child objects and are
 * found by dynamic cast, so a base class matches derived ones, while the single shape sits on the
 * emitter's own object.
 */
#pragma once
// Templates of CLEmitter (included by CLEmitter.h).
#include "engine/core/GameObject.h"
#include "fx/particles/CLEmitterType.h"
#include "fx/particles/CLParameter.h"

template <class T>
T& CLEmitter::AddParameter() {
  engine::GameObject& object =
      engine::GameObject::Create(std::string(engine::ComponentType::Of<T>().name()), &transform());
  T& parameter = object.AddComponent<T>();
  parameter.set_Parent(this);
  parameter.Reset();
  st_->parameters.push_back(&parameter);
  // Sorting comes after the push so that the new parameter is placed too.
  clSortParameters();
  return parameter;
}

// Returns the first match in sorted order, or null.
template <class T>
T* CLEmitter::FindParameter() const {
  for (const auto& parameter : st_->parameters) {
    if (auto* typed = dynamic_cast<T*>(parameter.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> CLEmitter::FindParameters() const {
  std::vector<T*> out;
  for (const auto& parameter : st_->parameters) {
    if (auto* typed = dynamic_cast<T*>(parameter.get())) out.push_back(typed);
  }
  return out;
}

// Replaces the shape; pointers to the old one must not be kept.
template <class T>
T& CLEmitter::SetEmitterType() {
  if (CLEmitterType* old = st_->shape.get()) engine::Destroy(old);
  T& shape = gameObject().AddComponent<T>();
  shape.Reset();
  st_->shape = &shape;
  return shape;
}
