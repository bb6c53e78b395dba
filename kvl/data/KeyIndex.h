#pragma once
// KVL::KeyIndex<Key, Value>: an insert-only map for the row keys of a design table (integers or
// texts, exact). Entries sit in one array in insertion order; an open-addressing table of entry
// numbers, at most half full, finds them. Loading a table is a burst of inserts of distinct keys
// followed by a clear, so this keeps a load to two appends and no allocation per row, where a
// node-based map allocates and later frees a node per key. Text keys are looked up by
// std::string_view without a copy.
//
// Integer keys mostly arrive in ascending order (tables are written so). While they do, the
// entries are themselves the index, searched from an interpolated guess, and the table of entry
// numbers is not built: a load then checks and adds each key without touching memory all over the
// index. The first key out of order builds the table, which serves from then on.
//
// Text keys are kept end to end in one buffer, so an insert copies the text there and nothing
// else, and an entry is small: more of them stay in the cache while a load fills the index.
// A load's inserts would each wait on a cache miss in the table of entry numbers, so a load
// appends its keys unchecked (Append) and they reach the table later, together, in a pass that
// fetches ahead (Flush; every lookup and checked add does one first, and InfoManager does one at
// the end of each load, so a loaded table's lookups only read). A key appended while present
// already is left out of the table there, and FirstDuplicate names the first such one.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace KVL {

template <class Key, class Value>
class KeyIndex {
  static_assert(std::is_same_v<Key, int> || std::is_same_v<Key, std::string>,
                "integer or text keys");
  static constexpr bool kIntegers = std::is_same_v<Key, int>;
  using View = std::conditional_t<kIntegers, int, std::string_view>;

 public:
  // The value under key; a value-initialised Value when absent.
  Value Find(View key) const {
    const uint32_t entry = Lookup(key);
    return entry == kNone ? Value{} : entries_[entry].value;
  }
  // The value under key; null when absent. Valid until the next insert or clear.
  const Value* Get(View key) const {
    const uint32_t entry = Lookup(key);
    return entry == kNone ? nullptr : &entries_[entry].value;
  }
  bool Contains(View key) const { return Lookup(key) != kNone; }

  // Adds key with value; false, changing nothing, when key is present already.
  bool TryAdd(View key, Value value) {
    if constexpr (!kIntegers) {
      Flush();
      return Insert(key, HashOf(key), value);
    } else {
      if (ascending_) {
        if (entries_.empty() || key > entries_.back().key) {
          entries_.push_back(MakeEntry(key, HashOf(key), value));
          return true;
        }
        if (SortedLookup(key) != kNone) return false;
        ascending_ = false;
        Grow(entries_.size() + 1);
      }
      return Insert(key, HashOf(key), value);
    }
  }

  // Text keys: adds key with value without looking for it (see the top). A key present already
  // keeps its first value and is named by FirstDuplicate.
  void Append(View key, Value value) requires(!kIntegers) {
    entries_.push_back(MakeEntry(key, HashOf(key), value));
  }
  // The first key that Append added while it was present already, with the value it came with;
  // none when every appended key was new.
  struct Duplicate {
    View key;
    Value value;
  };
  std::optional<Duplicate> FirstDuplicate() const {
    Flush();
    if (duplicate_ == kNone) return std::nullopt;
    return Duplicate{KeyOf(entries_[duplicate_]), entries_[duplicate_].value};
  }
  // The key of the n-th entry added (0-based).
  View KeyAt(size_t entry) const { return KeyOf(entries_[entry]); }

  // Room for rows keys without growing.
  void Reserve(size_t rows) {
    Flush();
    entries_.reserve(rows);
    if (!Ascending() && rows * 2 > slots_.size()) Grow(rows);
  }
  void Clear() {
    entries_.clear();
    indexed_ = 0;
    duplicate_ = kNone;
    if constexpr (!kIntegers) text_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
    if constexpr (kIntegers) ascending_ = true;
  }
  // Puts the keys appended since the last time into the table of entry numbers.
  void Flush() const {
    if constexpr (!kIntegers) {
      if (indexed_ == entries_.size()) return;
      if (entries_.size() * 2 > slots_.size()) {
        Grow(entries_.size());
        return;
      }
      // The slot of a key a few ahead is fetched while this one goes in.
      constexpr size_t kAhead = 8;
      for (size_t i = indexed_; i < entries_.size(); ++i) {
        if (i + kAhead < entries_.size())
          __builtin_prefetch(&slots_[SlotOf(entries_[i + kAhead].hash)]);
        Place(i);
      }
      indexed_ = entries_.size();
    }
  }
  // Entries added, appended duplicates included.
  size_t Size() const { return entries_.size(); }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  struct IntEntry {
    int key;
    uint64_t hash;
    Value value;
  };
  struct TextEntry {
    uint32_t at, length;  // in text_
    uint64_t hash;
    Value value;
  };
  using Entry = std::conditional_t<kIntegers, IntEntry, TextEntry>;

  // Adds to the table of entry numbers, which is up to date; false when the key is there.
  bool Insert(View key, uint64_t hash, Value value) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow(entries_.size() + 1);
    const size_t mask = slots_.size() - 1;
    for (size_t slot = SlotOf(hash);; slot = (slot + 1) & mask) {
      const uint32_t entry = slots_[slot];
      if (entry == 0) {
        entries_.push_back(MakeEntry(key, hash, value));
        slots_[slot] = static_cast<uint32_t>(entries_.size());
        indexed_ = entries_.size();
        return true;
      }
      if (entries_[entry - 1].hash == hash && KeyOf(entries_[entry - 1]) == key) return false;
    }
  }

  // Puts entry i into the table, which has room; an entry whose key is there already (appended
  // unchecked) stays out, and the first such one is kept as the duplicate.
  void Place(size_t i) const {
    const Entry& entry = entries_[i];
    const size_t mask = slots_.size() - 1;
    size_t slot = SlotOf(entry.hash);
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
      const Entry& other = entries_[slots_[slot] - 1];
      if (other.hash == entry.hash && KeyOf(other) == KeyOf(entry)) {
        if (duplicate_ == kNone || i < duplicate_) duplicate_ = static_cast<uint32_t>(i);
        return;
      }
    }
    slots_[slot] = static_cast<uint32_t>(i + 1);
  }

  Entry MakeEntry(View key, uint64_t hash, Value value) {
    if constexpr (kIntegers) {
      return Entry{key, hash, value};
    } else {
      const uint32_t at = static_cast<uint32_t>(text_.size());
      text_.append(key);
      return Entry{at, static_cast<uint32_t>(key.size()), hash, value};
    }
  }
  View KeyOf(const Entry& entry) const {
    if constexpr (kIntegers)
      return entry.key;
    else
      return View(text_.data() + entry.at, entry.length);
  }

  bool Ascending() const {
    if constexpr (kIntegers)
      return ascending_;
    else
      return false;
  }

  static uint64_t HashOf(View key) {
    // Spread by a multiplication whose top bits pick the slot, so that keys in arithmetic steps
    // (1, 2, 3 or 1000, 2000, ...) do not share slots.
    uint64_t h;
    if constexpr (kIntegers)
      h = static_cast<uint32_t>(key);
    else
      h = TextHash(key);
    return h * UINT64_C(0x9E3779B97F4A7C15);
  }
  // Keys of up to 16 bytes (nearly all) are hashed in line from loads inside the text: the first
  // and last 8 bytes (4 for 4 to 7 bytes; for fewer, the first, middle and last), mixed so that
  // every bit of them reaches the low bits that the filter reads. Longer keys go to the library.
  static uint64_t TextHash(std::string_view key) {
    const size_t n = key.size();
    const char* const p = key.data();
    uint64_t head = 0, tail = 0;
    if (n > 16) return std::hash<std::string_view>{}(key);
    if (n >= 8) {
      std::memcpy(&head, p, 8);
      std::memcpy(&tail, p + n - 8, 8);
    } else if (n >= 4) {
      uint32_t a, b;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      head = a;
      tail = b;
    } else if (n != 0) {
      head = uint64_t{static_cast<uint8_t>(p[0])} | uint64_t{static_cast<uint8_t>(p[n / 2])} << 8 |
             uint64_t{static_cast<uint8_t>(p[n - 1])} << 16;
    }
    uint64_t h = (head ^ UINT64_C(0xA0761D6478BD642F)) * UINT64_C(0xE7037ED1A0B428DB);
    h ^= std::rotl(tail * UINT64_C(0x8EBC6AF09C88C6E3), 32) ^ n;
    h ^= h >> 29;
    h *= UINT64_C(0xBF58476D1CE4E5B9);
    return h ^ (h >> 32);
  }
  size_t SlotOf(uint64_t hash) const { return static_cast<size_t>(hash >> shift_); }

  uint32_t Lookup(View key) const {
    if (Ascending()) return SortedLookup(key);
    const uint64_t hash = HashOf(key);
    Flush();
    if (slots_.empty()) return kNone;
    const size_t mask = slots_.size() - 1;
    for (size_t slot = SlotOf(hash);; slot = (slot + 1) & mask) {
      const uint32_t entry = slots_[slot];
      if (entry == 0) return kNone;
      if (entries_[entry - 1].hash == hash && KeyOf(entries_[entry - 1]) == key) return entry - 1;
    }
  }

  // The entry of key among entries in ascending order: tried first where the key would stand if
  // the keys were evenly spread (where they are dense, that is the place), then by halving.
  uint32_t SortedLookup(View key) const {
    if constexpr (kIntegers) {
      size_t lo = 0, hi = entries_.size();
      if (hi == 0 || key < entries_.front().key || key > entries_.back().key) return kNone;
      const double span =
          static_cast<double>(entries_.back().key) - static_cast<double>(entries_.front().key);
      if (span > 0) {
        const double at =
            (static_cast<double>(key) - static_cast<double>(entries_.front().key)) / span;
        const size_t guess =
            std::min(hi - 1, static_cast<size_t>(at * static_cast<double>(hi - 1)));
        if (entries_[guess].key == key) return static_cast<uint32_t>(guess);
        if (entries_[guess].key < key)
          lo = guess + 1;
        else
          hi = guess;
      }
      while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (entries_[mid].key < key)
          lo = mid + 1;
        else
          hi = mid;
      }
      return lo < entries_.size() && entries_[lo].key == key ? static_cast<uint32_t>(lo) : kNone;
    } else {
      return kNone;
    }
  }

  void Grow(size_t keys) const {
    const size_t size = std::bit_ceil(std::max<size_t>(16, keys * 2));
    slots_.assign(size, 0);
    shift_ = 64 - std::countr_zero(size);
    for (size_t i = 0; i < entries_.size(); ++i) Place(i);
    indexed_ = entries_.size();
  }

  std::vector<Entry> entries_;           // in insertion order
  mutable std::vector<uint32_t> slots_;  // 0 for empty, else an entry's number plus one
  mutable size_t indexed_ = 0;           // entries in slots_: the first ones
  mutable uint32_t duplicate_ = kNone;   // the first entry appended with a key present already
  std::string text_;                     // text keys: every key's text, in insertion order
  mutable int shift_ = 64;
  bool ascending_ = true;  // integers only: every key so far above the one before
};

}  // namespace KVL
