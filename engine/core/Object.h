#pragma once
// engine::Object: identity and liveness of everything the engine hands out by reference: scene
// objects, components and assets. A Ref<T> to an object reads as null once the object's
// destruction has taken effect (for scene objects: at the end of the frame of the Destroy call).
//
// Engine objects belong to the main thread; their liveness count is not atomic.
#include <cstdint>
#include <string>

namespace engine {

class Object;
void Destroy(Object* object);

namespace detail {

// Shared by an object and every Ref to it; outlives the object while Refs remain.
struct Life {
  uint32_t refs = 1;
  bool alive = true;
};

inline void Retain(Life* life) {
  if (life != nullptr) ++life->refs;
}
// Out of line, so that a compiler inlining several releases of one block never sees a delete it
// would take for one that a later release follows (every holder owns one count).
void FreeLife(Life* life);
inline void Release(Life* life) {
  if (life != nullptr && --life->refs == 0) FreeLife(life);
}

}  // namespace detail

class Object {
 public:
  virtual ~Object();

  int GetInstanceID() const { return id_; }
  virtual const std::string& name() const { return name_; }
  virtual void set_name(std::string name) {
    name_ = std::move(name);
    ++renames_;
  }
  // How many Refs point at this object now (asset caches free what nobody refers to).
  uint32_t RefCount() const { return life_->refs - 1; }
  // Moves whenever an object goes while a Ref points at it, for caches of plain pointers taken
  // from Refs: once it moved, such a Ref may read null.
  static uint64_t referencedDestructions() { return referencedDestructions_; }
  // Moves whenever an object is renamed, for caches of objects found by name.
  static uint64_t renames() { return renames_; }

 protected:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: a new identity with the same name.
  Object(const Object& other);
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing
  Object& operator=(const Object&) { return *this; }

  // For objects that are not freed when destroyed (assets): Refs read null from now on.
  void MarkDestroyed() {
    if (life_->alive && life_->refs > 1) ++referencedDestructions_;
    life_->alive = false;
  }

 private:
  friend class RefBase;
  friend void Destroy(Object* object);
  static inline uint64_t referencedDestructions_ = 0;
  static inline uint64_t renames_ = 0;
  detail::Life* life_;
  int id_;
  std::string name_;
};

// Destroys a scene object (with its children) or a component: at the end of the current frame while
// the engine runs, at once otherwise. Other objects are only marked destroyed. Null is ignored.
void Destroy(Object* object);
inline void Destroy(Object& object) {
  Destroy(&object);
}

}  // namespace engine
