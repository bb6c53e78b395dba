#pragma once
// KVL::TableColumns: the columns of one design-table load and the values of the row being read.
// A load's rows mostly share one set of columns in one order, and row classes ask for them by
// name, row after row. So each column name gets a slot once per load; taking a row walks its
// attributes once, checking each against the slot that the same position had in the row before
// (a name comparison, no search); a row class's lookup finds the slot through a small cache keyed
// by where the caller's name text lies, confirmed by comparing the name. Rows may still differ in
// their columns: an unseen name gets a new slot, a missing one reads as absent.
//
// A load read off plain text, or from a binary table, hands its rows over as they were recorded
// instead: each attribute carries its column (a number given by the plain reading, or the binary
// table's number of the name among its RowColumns), so a lookup checks the position where the
// column stood when last found (one compare) and searches the row only when it moved. Row classes
// also read their columns in one order, row after row: the n-th lookup on such a row first checks,
// in the caller, what the n-th lookup of the row before found (FindAtHint).
//
// Values are views into the source (the document or the binary table), valid while it lives. A
// repeated attribute name in one row keeps its first value, as a lookup by name on the node finds
// it.
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kvl/data/XmlBinary.h"

namespace KVL {

class TableColumns {
 public:
  // Forgets the columns of the last load.
  void Clear();

  void TakeRow(pugi::xml_node row);
  // A row taken attribute by attribute, in order: StartRow, then Take for each. The texts stay
  // where they are and must outlive the row.
  void StartRow() {
    NextRow();
    attributeCount_ = 0;
  }
  void Take(std::string_view name, std::string_view value) {
    const size_t position = static_cast<size_t>(attributeCount_++);
    int32_t slot = position < slotAtPosition_.size() ? slotAtPosition_[position] : -1;
    if (slot < 0 || !SameText(names_[static_cast<size_t>(slot)], name))
      slot = SlotOfName(position, name);
    Cell& cell = cells_[static_cast<size_t>(slot)];
    if (cell.stamp != row_) cell = Cell{value.data(), static_cast<uint32_t>(value.size()), row_};
  }

  // One attribute of a row recorded off plain text: its column (a slot of UseColumns), or
  // that column with kRepeated for a name the row had already, and where its value lies.
  struct PlainAttribute {
    // Left unset when made in bulk (a recorded row then writes every field): a defaulted
    // constructor would have a vector zero them first.
    PlainAttribute() {}
    PlainAttribute(uint32_t column, uint32_t value, uint32_t length)
        : column(column), value(value), length(length) {}
    uint32_t column, value, length;
  };
  static constexpr uint32_t kRepeated = UINT32_C(1) << 31;
  // Forgets the columns of the last load and takes those of a plain text or binary table: slot i
  // is names[i], first found in row firstRows[i] (1-based). The names must outlive the load.
  void UseColumns(std::span<const std::string_view> names, std::span<const uint32_t> firstRows);
  // The current row of a plain text: its attributes, with their values at base plus their offsets.
  void StandOnPlainRow(const char* base, std::span<const PlainAttribute> attributes) {
    call_ = 0;
    plainBase_ = base;
    plainRow_ = attributes.data();
    attributeCount_ = static_cast<int>(attributes.size());
  }
  // The current row of a binary table whose RowColumns went to UseColumns.
  void StandOnBinaryRow(std::span<const XmlBinary::Attribute> attributes) {
    call_ = 0;
    binaryRow_ = attributes.data();
    attributeCount_ = static_cast<int>(attributes.size());
  }

  // The current row's value of the column; none when the row lacks it.
  [[gnu::always_inline]] std::optional<std::string_view> Find(std::string_view name) const {
    return ValueOf(SlotOf(name));
  }
  // Find's common case, small enough to sit in every caller. Row classes read their columns in
  // the same order row after row, so the n-th lookup on a plain or binary row is checked against
  // the column that the n-th lookup found before (the caller's name text at the same address and
  // equal to the column's name), standing where it stood last time. False when any of that does
  // not hold; FindAndRemember then answers and remembers the column for the next row.
  [[gnu::always_inline]] bool FindAtHint(std::string_view name, std::string_view& value) const {
    const uint32_t call = call_++;
    if (call >= kRecent) return false;
    const Recent& recent = recent_[call];
    if (recent.key != name.data() || recent.size != name.size()) return false;
    if (name.size() > 16) {
      if (!SameLongText(name.data(), recent.name.data(), name.size())) return false;
    } else {
      const NameWords words = WordsOf(name);
      if (((words.head ^ recent.words.head) | (words.tail ^ recent.words.tail)) != 0) return false;
    }
    const uint32_t slot = recent.slot;
    const uint32_t at = recent.at;
    if (at >= static_cast<uint32_t>(attributeCount_)) return false;
    if (plainRow_ != nullptr) {
      if (plainRow_[at].column != slot) return false;
      value = std::string_view(plainBase_ + plainRow_[at].value, plainRow_[at].length);
    } else if (binaryRow_ != nullptr) {
      if (binaryRow_[at].column != slot) return false;
      value = binaryRow_[at].Value();
    } else {
      return false;
    }
    // The column is marked read already: the lookup that remembered it marked it.
    return true;
  }
  // Find, after FindAtHint answered false for the same name.
  std::optional<std::string_view> FindAndRemember(std::string_view name) const;

  // A column of a list of names read together on every row (KVL::ColumnBindings): its slot
  // (below 0: the load has no such column) and where it stood when last found.
  struct BoundColumn {
    int32_t slot = -1;
    uint32_t at = 0;
  };
  // The current row as bound columns read it, taken once per row so that it stays in registers.
  struct BoundRow {
    const char* plainBase;
    const PlainAttribute* plainRow;
    const XmlBinary::Attribute* binaryRow;
    uint32_t count;
  };
  // The columns of a list of names, under the list's key (where the list lies) and a hash of its
  // names: resolved on the first row that asks (and marked read), and again for the names still
  // absent once the load found more columns. Valid until the next call.
  [[gnu::always_inline]] BoundColumn* BoundColumns(const void* key, uint64_t namesHash,
                                                   std::span<const std::string_view> names) const {
    for (const Bound& bound : bound_) {
      if (bound.key == key && bound.namesHash == namesHash && bound.generation == generation_)
        return boundColumns_.data() + bound.at;
    }
    return BindColumns(key, namesHash, names);
  }
  BoundRow CurrentRow() const {
    return {plainBase_, plainRow_, binaryRow_, static_cast<uint32_t>(attributeCount_)};
  }
  // The value of a bound column on the current row (row: CurrentRow()); false when it lacks it.
  [[gnu::always_inline]] bool BoundValue(const BoundRow& row, BoundColumn& column,
                                         std::string_view& value) const {
    const uint32_t at = column.at;
    if (row.plainRow != nullptr) {
      if (at < row.count && row.plainRow[at].column == static_cast<uint32_t>(column.slot)) {
        value = std::string_view(row.plainBase + row.plainRow[at].value, row.plainRow[at].length);
        return true;
      }
    } else if (row.binaryRow != nullptr) {
      if (at < row.count && row.binaryRow[at].column == static_cast<uint32_t>(column.slot)) {
        value = row.binaryRow[at].Value();
        return true;
      }
    }
    return MovedBoundValue(column, value);
  }
  // The attributes on the current row, repeated names included.
  int AttributeCount() const { return attributeCount_; }
  size_t ColumnCount() const { return names_.size(); }
  // The columns of this load that the row class never asked for, each with the first row
  // (1-based) that has it, in the order they appeared.
  struct UnreadColumn {
    std::string name;
    uint32_t firstRow = 0;
  };
  std::vector<UnreadColumn> UnreadColumns() const;

 private:
  static constexpr uint32_t kUnmeasured = UINT32_MAX;

  // One column's value in the row that set it last.
  struct Cell {
    const char* text = nullptr;
    uint32_t length = 0;  // kUnmeasured: a terminated text not measured yet
    uint32_t stamp = 0;   // the row
  };
  // A cached answer for one caller's name text: its slot, or none as of a column generation.
  struct Probe {
    const char* key = nullptr;
    int32_t slot = -1;
    uint32_t generation = 0;
    std::string name;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  // Names are short: compared in line, by a few overlapping loads that stay inside both texts,
  // so the compare takes no branch on where the names differ or end.
  [[gnu::always_inline]] static bool SameText(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* const x = a.data();
    const char* const y = b.data();
    if (n >= 8) {
      if (n > 16) return std::memcmp(x, y, n) == 0;
      return ((Load<uint64_t>(x) ^ Load<uint64_t>(y)) |
              (Load<uint64_t>(x + n - 8) ^ Load<uint64_t>(y + n - 8))) == 0;
    }
    if (n >= 4) {
      return ((Load<uint32_t>(x) ^ Load<uint32_t>(y)) |
              (Load<uint32_t>(x + n - 4) ^ Load<uint32_t>(y + n - 4))) == 0;
    }
    if (n == 0) return true;
    // One to three characters: the first, the middle and the last cover them all.
    return ((x[0] ^ y[0]) | (x[n / 2] ^ y[n / 2]) | (x[n - 1] ^ y[n - 1])) == 0;
  }
  // Out of line: inlined with a short literal name, the compare in the branch it cannot take
  // draws a false over-read warning.
  [[gnu::noinline]] static bool SameLongText(const char* a, const char* b, size_t n) {
    return std::memcmp(a, b, n) == 0;
  }
  template <class W>
  static W Load(const char* p) {
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
  // The cache is probed from the slot that the name's address picks, for as many entries as it
  // holds at most; a name whose text changed at the same address (a reused buffer) is resolved
  // again and takes over its entry.
  [[gnu::always_inline]] int32_t SlotOf(std::string_view name) const {
    for (size_t i = ProbeIndex(name.data()), n = 0; n < kProbeRun; ++n, i = (i + 1) % kProbes) {
      const Probe& probe = probes_[i];
      if (probe.key != name.data()) {
        if (probe.key == nullptr) break;
        continue;
      }
      if (SameText(probe.name, name) && (probe.slot >= 0 || probe.generation == generation_))
        return probe.slot;
      break;
    }
    return Resolve(name);
  }
  static size_t ProbeIndex(const char* key) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * UINT64_C(0x9E3779B97F4A7C15)) >>
                               58);
  }
  // The current row's value of the column in the slot; none for a slot below 0.
  [[gnu::always_inline]] std::optional<std::string_view> ValueOf(int32_t slot) const {
    if (slot < 0) return std::nullopt;
    read_[static_cast<size_t>(slot)] = 1;
    if (plainRow_ != nullptr) {
      const uint32_t at = plainPosition_[static_cast<size_t>(slot)];
      if (at < static_cast<uint32_t>(attributeCount_) &&
          plainRow_[at].column == static_cast<uint32_t>(slot)) {
        return std::string_view(plainBase_ + plainRow_[at].value, plainRow_[at].length);
      }
      return SearchPlainRow(slot);
    }
    if (binaryRow_ != nullptr) {
      const uint32_t at = plainPosition_[static_cast<size_t>(slot)];
      if (at < static_cast<uint32_t>(attributeCount_) &&
          binaryRow_[at].column == static_cast<uint32_t>(slot)) {
        return binaryRow_[at].Value();
      }
      return SearchBinaryRow(slot);
    }
    Cell& cell = cells_[static_cast<size_t>(slot)];
    if (cell.stamp != row_) return std::nullopt;
    if (cell.length == kUnmeasured) cell.length = static_cast<uint32_t>(std::strlen(cell.text));
    return std::string_view(cell.text, cell.length);
  }
  int32_t Resolve(std::string_view name) const;
  BoundColumn* BindColumns(const void* key, uint64_t namesHash,
                           std::span<const std::string_view> names) const;
  bool MovedBoundValue(BoundColumn& column, std::string_view& value) const;
  std::optional<std::string_view> SearchPlainRow(int32_t slot) const;
  std::optional<std::string_view> SearchBinaryRow(int32_t slot) const;

  // The slot of a name not at its position of the row before; adds a column for a new name.
  int32_t SlotOfName(size_t position, std::string_view name);
  void NextRow();

  std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> slotOfName_;
  std::vector<std::string_view> names_;  // by slot, views into slotOfName_'s keys
  mutable std::vector<Cell> cells_;      // by slot
  mutable std::vector<uint8_t> read_;    // by slot: asked for by the row class
  std::vector<uint32_t> firstRow_;       // by slot
  std::vector<int32_t> slotAtPosition_;  // by attribute position, as in the row before
  static constexpr size_t kProbes = 64;
  static constexpr size_t kProbeRun = 8;
  mutable std::array<Probe, kProbes> probes_;
  // Plain or binary rows: the current one, and by slot where the column stood when last found.
  const char* plainBase_ = nullptr;
  const PlainAttribute* plainRow_ = nullptr;
  const XmlBinary::Attribute* binaryRow_ = nullptr;
  mutable std::vector<uint32_t> plainPosition_;  // also for binary rows
  // A name of up to 16 bytes as two words that tell it from every other name of its length: its
  // first and last 8 bytes (4 for 4 to 7 bytes; for fewer, its first, middle and last bytes),
  // read by loads inside the text. Folded to constants for a literal.
  struct NameWords {
    uint64_t head = 0, tail = 0;
  };
  [[gnu::always_inline]] static NameWords WordsOf(std::string_view name) {
    const size_t n = name.size();
    const char* const p = name.data();
    if (n >= 8) return {Load<uint64_t>(p), Load<uint64_t>(p + n - 8)};
    if (n >= 4) return {Load<uint32_t>(p), Load<uint32_t>(p + n - 4)};
    if (n == 0) return {};
    return {uint64_t{static_cast<uint8_t>(p[0])} | uint64_t{static_cast<uint8_t>(p[n / 2])} << 8 |
                uint64_t{static_cast<uint8_t>(p[n - 1])} << 16,
            0};
  }
  // Plain or binary rows: the column that each lookup of a row found, by its place in the row's
  // lookups (a key of null: none yet, or the row was not plain or binary).
  struct Recent {
    const char* key = nullptr;  // where the caller's name text lay
    size_t size = 0;            // the name's length
    NameWords words;            // of the name, when up to 16 bytes
    std::string_view name;      // the column's name
    uint32_t slot = 0;
    uint32_t at = 0;  // where the column stood on the row that remembered it
  };
  static constexpr uint32_t kRecent = 32;
  mutable std::array<Recent, kRecent> recent_;
  mutable uint32_t call_ = 0;  // lookups so far on the current row
  uint32_t row_ = 0;
  uint32_t generation_ = 1;  // grows with every new column, so cached absences expire
  // Bound name lists: each list's columns in boundColumns_ from at, as of a column generation.
  struct Bound {
    const void* key = nullptr;
    uint64_t namesHash = 0;
    uint32_t at = 0;
    uint32_t generation = 0;
  };
  mutable std::vector<Bound> bound_;
  mutable std::vector<BoundColumn> boundColumns_;
  int attributeCount_ = 0;
};

}  // namespace KVL
