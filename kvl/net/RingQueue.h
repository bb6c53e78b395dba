#pragma once
// KVL::RingQueue<T>: a first-in first-out queue in one circular array that keeps its room when it
// empties, so that a queue filled and drained every frame allocates only while it grows. Items
// are moved in and out; a slot holds an object only while its item is queued.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace KVL {

template <class T>
class RingQueue {
 public:
  RingQueue() = default;
  RingQueue(const RingQueue&) = delete;
  RingQueue& operator=(const RingQueue&) = delete;
  ~RingQueue() { release(); }

  bool empty() const { return m_Count == 0; }
  size_t size() const { return m_Count; }
  // Whether the next item added makes the queue grow, which moves every item it holds.
  bool full() const { return m_Count == m_Capacity; }

  T& front() { return *Slot(0); }
  const T& front() const { return *Slot(0); }
  T& back() { return *Slot(m_Count - 1); }
  // The i-th item from the front.
  T& operator[](size_t i) { return *Slot(i); }
  const T& operator[](size_t i) const { return *Slot(i); }

  void push_back(T&& item) {
    if (m_Count == m_Capacity) Grow();
    ::new (static_cast<void*>(Slot(m_Count))) T(std::move(item));
    ++m_Count;
  }
  // A value-initialised item at the back, made in its slot.
  T& emplace_back() {
    if (m_Count == m_Capacity) Grow();
    T* slot = ::new (static_cast<void*>(Slot(m_Count))) T();
    ++m_Count;
    return *slot;
  }
  void pop_back() {
    Slot(m_Count - 1)->~T();
    --m_Count;
  }
  // Moves the front item out.
  T take_front() {
    T* slot = Slot(0);
    T item(std::move(*slot));
    slot->~T();
    m_Head = (m_Head + 1) & (m_Capacity - 1);
    --m_Count;
    return item;
  }
  void pop_front() {
    Slot(0)->~T();
    m_Head = (m_Head + 1) & (m_Capacity - 1);
    --m_Count;
  }
  // Moves every item of `other` behind this queue's, in order; `other` is left empty.
  void append(RingQueue& other) {
    if (empty()) {
      swap(other);
      return;
    }
    while (!other.empty()) push_back(other.take_front());
  }
  void clear() {
    while (!empty()) pop_front();
    m_Head = 0;
  }
  // Empties the queue and gives its room back.
  void release() {
    clear();
    m_Slots.reset();
    m_Capacity = 0;
  }
  void swap(RingQueue& other) noexcept {
    m_Slots.swap(other.m_Slots);
    std::swap(m_Capacity, other.m_Capacity);
    std::swap(m_Head, other.m_Head);
    std::swap(m_Count, other.m_Count);
  }

 private:
  // Raw room for items, constructed and destroyed one by one.
  struct alignas(T) Storage {
    unsigned char bytes[sizeof(T)];
  };

  T* Slot(size_t i) const {
    return std::launder(reinterpret_cast<T*>(&m_Slots[(m_Head + i) & (m_Capacity - 1)]));
  }
  void Grow() {
    const size_t capacity = m_Capacity == 0 ? 16 : m_Capacity * 2;
    auto slots = std::make_unique_for_overwrite<Storage[]>(capacity);
    for (size_t i = 0; i < m_Count; ++i) {
      T* from = Slot(i);
      ::new (static_cast<void*>(&slots[i])) T(std::move(*from));
      from->~T();
    }
    m_Slots = std::move(slots);
    m_Capacity = capacity;
    m_Head = 0;
  }

  std::unique_ptr<Storage[]> m_Slots;
  size_t m_Capacity = 0;  // a power of two
  size_t m_Head = 0;
  size_t m_Count = 0;
};

}  // namespace KVL
