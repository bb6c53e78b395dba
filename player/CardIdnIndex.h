#pragma once
// CardIdnIndex: a flat open-addressing map from a card idn to a slot number, for the player's
// cards and pieces, which every cost check and card screen looks up. Linear probing at most half
// full, a multiplicative hash picking the slot (no division), and removal by shifting the later
// entries of the run back, so that no tombstones slow later look-ups.
#include <cstddef>
#include <cstdint>
#include <vector>

class CardIdnIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  uint32_t Find(int32_t key) const {
    if (slots_.empty()) return kNone;
    for (size_t at = SlotOf(key);; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.value == kNone) return kNone;
      if (slot.key == key) return slot.value;
    }
  }
  // Adds or replaces.
  void Set(int32_t key, uint32_t value);
  void Erase(int32_t key);
  void Clear();
  void Reserve(size_t count);
  size_t Size() const { return size_; }

 private:
  struct Slot {
    int32_t key = 0;
    uint32_t value = kNone;
  };
  size_t SlotOf(int32_t key) const {
    return static_cast<size_t>(
        (static_cast<uint64_t>(static_cast<uint32_t>(key)) * UINT64_C(0x9E3779B97F4A7C15)) >>
        shift_);
  }
  void Grow(size_t capacity);

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t size_ = 0;
};
