#pragma once
// KVL::KeyIndex<Key, Value>: an insert-only map for the row keys of a design table (integers or
// texts, exact). Entries sit in one array in insertion order; an open-addressing table of entry
// numbers, at most half full, finds them. Loading a table is a burst of inserts of distinct keys
// followed by a clear, so this keeps a load to two appends and no allocation per row, where a
// node-based map allocates and later frees a node per key. Text keys are looked up by
// std::string_view without a copy.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KVL {

template <class Key, class Value>
class KeyIndex {
  static_assert(std::is_same_v<Key, int> || std::is_same_v<Key, std::string>, "integer or text keys");
  using View = std::conditional_t<std::is_same_v<Key, int>, int, std::string_view>;

 public:
  // The value under key; a value-initialised Value when absent.
  Value Find(View key) const {
    const uint32_t entry = Lookup(key, HashOf(key));
    return entry == kNone ? Value{} : entries_[entry].value;
  }
  bool Contains(View key) const { return Lookup(key, HashOf(key)) != kNone; }

  // Adds key with value; false, changing nothing, when key is present already.
  bool TryAdd(View key, Value value) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow(entries_.size() + 1);
    const uint64_t hash = HashOf(key);
    const size_t mask = slots_.size() - 1;
    for (size_t slot = SlotOf(hash);; slot = (slot + 1) & mask) {
      const uint32_t entry = slots_[slot];
      if (entry == 0) {
        entries_.push_back(Entry{Key(key), hash, value});
        slots_[slot] = static_cast<uint32_t>(entries_.size());
        return true;
      }
      if (entries_[entry - 1].hash == hash && entries_[entry - 1].key == key) return false;
    }
  }

  // Room for rows keys without growing.
  void Reserve(size_t rows) {
    entries_.reserve(rows);
    if (rows * 2 > slots_.size()) Grow(rows);
  }
  void Clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
  }
  size_t Size() const { return entries_.size(); }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Entry {
    Key key;
    uint64_t hash;
    Value value;
  };

  static uint64_t HashOf(View key) {
    // Spread by a multiplication whose top bits pick the slot, so that keys in arithmetic steps
    // (1, 2, 3 or 1000, 2000, ...) do not share slots.
    uint64_t h;
    if constexpr (std::is_same_v<Key, int>) h = static_cast<uint32_t>(key);
    else h = std::hash<std::string_view>{}(key);
    return h * UINT64_C(0x9E3779B97F4A7C15);
  }
  size_t SlotOf(uint64_t hash) const { return static_cast<size_t>(hash >> shift_); }

  uint32_t Lookup(View key, uint64_t hash) const {
    if (slots_.empty()) return kNone;
    const size_t mask = slots_.size() - 1;
    for (size_t slot = SlotOf(hash);; slot = (slot + 1) & mask) {
      const uint32_t entry = slots_[slot];
      if (entry == 0) return kNone;
      if (entries_[entry - 1].hash == hash && entries_[entry - 1].key == key) return entry - 1;
    }
  }

  void Grow(size_t keys) {
    const size_t size = std::bit_ceil(std::max<size_t>(16, keys * 2));
    slots_.assign(size, 0);
    shift_ = 64 - std::countr_zero(size);
    const size_t mask = size - 1;
    for (size_t i = 0; i < entries_.size(); ++i) {
      size_t slot = SlotOf(entries_[i].hash);
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = static_cast<uint32_t>(i + 1);
    }
  }

  std::vector<Entry> entries_;   // in insertion order
  std::vector<uint32_t> slots_;  // 0 for empty, else an entry's number plus one
  int shift_ = 64;
};

}  // namespace KVL
