#include "engine/core/Object.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}  // namespace

namespace detail {

#if defined(__SANITIZE_ADDRESS__)
#define QVR_LIFE_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVR_LIFE_FROM_HEAP 1
#endif
#endif

#ifdef QVR_LIFE_FROM_HEAP
// The address sanitizer sees each block on its own.
void* Life::operator new(std::size_t size) {
  return ::operator new(size);
}
void Life::operator delete(void* block) noexcept {
  ::operator delete(block);
}
#else
namespace {
union LifeSlot {
  LifeSlot* next;
  alignas(Life) unsigned char bytes[sizeof(Life)];
};
// Per thread, so that no lock is taken; a block freed on another thread joins that thread's list.
// Slabs are kept for the process's life.
thread_local LifeSlot* t_freeLives = nullptr;
}  // namespace

void* Life::operator new(std::size_t /*size: always that of a Life, which has no subclass*/) {
  if (t_freeLives == nullptr) {
    constexpr std::size_t kSlab = 1024;
    auto* slab = static_cast<LifeSlot*>(::operator new(kSlab * sizeof(LifeSlot)));
    for (std::size_t i = 0; i < kSlab; ++i) slab[i].next = i + 1 < kSlab ? &slab[i + 1] : nullptr;
    t_freeLives = slab;
  }
  LifeSlot* slot = t_freeLives;
  t_freeLives = slot->next;
  return slot;
}

void Life::operator delete(void* block) noexcept {
  if (block == nullptr) return;
  auto* slot = static_cast<LifeSlot*>(block);
  slot->next = t_freeLives;
  t_freeLives = slot;
}
#endif

}  // namespace detail

Object::Object() : life_(new detail::Life), id_(g_nextInstanceId++) {}

Object::Object(std::string name) : Object() {
  name_ = std::move(name);
}

Object::Object(const Object& other) : Object() {
  name_ = other.name_;
}

Object::~Object() {
  if (life_->alive && life_->refs > 1) ++referencedDestructions_;
  life_->alive = false;
  detail::Release(life_);
}

}  // namespace engine
