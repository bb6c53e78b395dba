#pragma once
// FlitterMiniArgs: the argument table of a tween, text keys with boxed values in the order they
// were added, in the manner of named arguments. The tween reads it again at every play, so a caller
// may change an argument between two plays; the tween and whoever obtained the table share it.
//
// Reads of a kind that the value does not hold throw FlitterMiniArgs::TypeError, which propagates
// out of the operation that read it (a caller error, as an unboxing failure would be).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/media/tween/FlitterMiniTypes.h"

class FlitterMiniArgs {
 public:
  class TypeError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // One boxed value. Scene objects and components are held by engine references, which read as none
  // once the object is destroyed; a transform is boxed as its scene object.
  class Value {
   public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;
    using Storage =
        std::variant<std::monostate, bool, int32_t, float, double, std::string, engine::Vector2,
                     engine::Vector3, engine::Rect, engine::Color, FlitterMiniLoopType,
                     FlitterMiniEaseType, engine::Space, engine::Ref<engine::GameObject>,
                     engine::Ref<engine::Component>, std::vector<engine::Vector3>, Objects>;

    Value() = default;
    Value(std::nullptr_t) {}                           // NOLINT: boxes as none
    Value(bool v) : v_(v) {}                           // NOLINT
    Value(int32_t v) : v_(v) {}                        // NOLINT
    Value(float v) : v_(v) {}                          // NOLINT
    Value(double v) : v_(v) {}                         // NOLINT
    Value(const char* v) : v_(std::string(v)) {}       // NOLINT
    Value(std::string v) : v_(std::move(v)) {}         // NOLINT
    Value(std::string_view v) : v_(std::string(v)) {}  // NOLINT
    Value(engine::Vector2 v) : v_(v) {}                // NOLINT
    Value(engine::Vector3 v) : v_(v) {}                // NOLINT
    Value(engine::Rect v) : v_(v) {}                   // NOLINT
    Value(engine::Color v) : v_(v) {}                  // NOLINT
    Value(FlitterMiniLoopType v) : v_(v) {}            // NOLINT
    Value(FlitterMiniEaseType v) : v_(v) {}            // NOLINT
    Value(engine::Space v) : v_(v) {}                  // NOLINT
    Value(engine::GameObject& v) : v_(engine::Ref<engine::GameObject>(v)) {}              // NOLINT
    Value(engine::Transform& v) : v_(engine::Ref<engine::GameObject>(v.gameObject())) {}  // NOLINT
    Value(engine::Component& v) : v_(engine::Ref<engine::Component>(v)) {}                // NOLINT
    Value(std::vector<engine::Vector3> v) : v_(std::move(v)) {}                           // NOLINT
    Value(Objects v) : v_(std::move(v)) {}                                                // NOLINT

    template <class T>
    bool Is() const {
      return std::holds_alternative<T>(v_);
    }
    template <class T>
    const T* Get() const {
      return std::get_if<T>(&v_);
    }
    bool IsNone() const { return Is<std::monostate>(); }
    const Storage& storage() const { return v_; }
    Storage& storage() { return v_; }
    // The kind's name, for messages.
    const char* KindName() const;

   private:
    Storage v_;
  };

  using Entry = std::pair<std::string, Value>;

  FlitterMiniArgs() = default;
  explicit FlitterMiniArgs(std::size_t capacity) { entries_.reserve(capacity); }

  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  // Adds a key that is not yet there; a key given twice throws std::invalid_argument.
  void Add(std::string key, Value value);
  // Replaces the value of a present key, adds it otherwise.
  void Set(std::string_view key, Value value);
  // The same for a key written every frame: `hint` keeps where the key was found, looked at first
  // the next time.
  void Set(std::string_view key, Value value, std::size_t& hint);
  // The same for a plain value: one of the kind the key holds already is written in place.
  template <class T>
  void Put(std::string_view key, const T& value, std::size_t& hint) {
    if (hint < entries_.size() && entries_[hint].first == key) {
      if (T* present = std::get_if<T>(&entries_[hint].second.storage())) {
        *present = value;
        return;
      }
    }
    Set(key, Value(value), hint);
  }

  // Typed reads of a present key. Floats also accept integers and doubles.
  float GetFloat(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  template <class T>
  const T& Get(std::string_view key) const {
    const Value& value = Require(key);
    if (const T* typed = value.Get<T>()) return *typed;
    throw MismatchError(key, value);
  }
  // The scene object under the key; a destroyed one is a type error too.
  engine::GameObject& GetObject(std::string_view key) const;

 private:
  const Value& Require(std::string_view key) const;
  static TypeError MismatchError(std::string_view key, const Value& value);

  std::vector<Entry> entries_;
};
