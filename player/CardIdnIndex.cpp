/*
 * Stores, removes and rehashes entries under two rules: the capacity is a power of two, so the
 * mask can wrap an index, and at least half the slots stay empty, so every probe ends.
 */
#include "player/CardIdnIndex.h"

#include <algorithm>
#include <bit>

// The value must not be kNone, which marks an empty slot. Sixteen slots hold eight keys; a ninth
// gives 18 > 16 and doubles them.
void CardIdnIndex::Set(int32_t key, uint32_t value) {
  if ((size_ + 1) * 2 > slots_.size()) Grow(std::max<size_t>(16, slots_.size() * 2));
  for (size_t at = SlotOf(key);; at = (at + 1) & mask_) {
    Slot& slot = slots_[at];
    if (slot.value == kNone) {
      slot = {key, value};
      ++size_;
      return;
    }
    if (slot.key == key) {
      slot.value = value;
      return;
    }
  }
}

void CardIdnIndex::Erase(int32_t key) {
  if (slots_.empty()) return;
  size_t hole = SlotOf(key);
  for (;; hole = (hole + 1) & mask_) {
    if (slots_[hole].value == kNone) return;
    if (slots_[hole].key == key) break;
  }
  --size_;
  // Backward shift: move each later entry of the run into the hole when its home allows.
  for (size_t next = (hole + 1) & mask_;; next = (next + 1) & mask_) {
    Slot& candidate = slots_[next];
    if (candidate.value == kNone) break;
    const size_t home = SlotOf(candidate.key);
    // An entry may not move ahead of its home: with the hole at 3 and next at 5, home 3 moves but
    // home 4 stays. The second case handles wrapping.
    const bool movable =
        hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
    if (!movable) continue;
    slots_[hole] = candidate;
    hole = next;
  }
  slots_[hole] = Slot{};
}

void CardIdnIndex::Clear() {
  for (Slot& slot : slots_) slot = Slot{};
  size_ = 0;
}

void CardIdnIndex::Reserve(size_t count) {
  if (count * 2 > slots_.size()) Grow(std::bit_ceil(std::max<size_t>(16, count * 2)));
}

void CardIdnIndex::Grow(size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  shift_ = 64 - std::countr_zero(capacity);
  size_ = 0;
  for (const Slot& slot : old) {
    if (slot.value != kNone) Set(slot.key, slot.value);
  }
}
