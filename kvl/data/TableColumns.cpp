/*
 * Gives each column name of a load a slot number and answers lookups through that slot. Rows
 * arrive either attribute by attribute, filling one stamped cell per slot, or as recorded arrays
 * that are searched where they lie. UseColumns sets the slots up front for recorded rows, while
 * TakeRow adds them as new names turn up. The probe, recent and bound caches hold slots and
 * positions, so they are dropped together with the columns.
 */
#include "kvl/data/TableColumns.h"

#include <algorithm>

namespace KVL {
namespace {

// Whether the terminated name equals column; stops at the first difference, so it never reads
// past the name's terminator.
bool SameName(std::string_view column, const char* name) {
  for (const char c : column) {
    if (*name != c) return false;
    ++name;
  }
  return *name == '\0';
}

}  // namespace

// The caches must go with the columns, since slot numbers start again at 0. The generation can
// restart at 1 because no cached absence or bound list survives to be compared with it.
void TableColumns::Clear() {
  slotOfName_.clear();
  names_.clear();
  cells_.clear();
  read_.clear();
  firstRow_.clear();
  slotAtPosition_.clear();
  plainBase_ = nullptr;
  plainRow_ = nullptr;
  binaryRow_ = nullptr;
  plainPosition_.clear();
  probes_.fill(Probe());
  recent_.fill(Recent());
  bound_.clear();
  boundColumns_.clear();
  call_ = 0;
  row_ = 0;
  generation_ = 1;
  attributeCount_ = 0;
}

int32_t TableColumns::Resolve(std::string_view name) const {
  // The entry to fill: the name's own (its text changed), else the first free one of the run,
  // else the home entry.
  const size_t home = ProbeIndex(name.data());
  size_t target = home;
  // The run wraps round the table: from home 62 it tries 62, 63, then 0 to 5. Only Clear empties
  // entries, so a null key means the address stands nowhere later in the run, and SlotOf stops
  // there too.
  for (size_t i = home, n = 0; n < kProbeRun; ++n, i = (i + 1) % kProbes) {
    if (probes_[i].key == name.data() || probes_[i].key == nullptr) {
      target = i;
      break;
    }
  }
  Probe& probe = probes_[target];
  const auto it = slotOfName_.find(name);
  probe.key = name.data();
  probe.name.assign(name);
  probe.slot = it == slotOfName_.end() ? -1 : it->second;
  probe.generation = generation_;
  return probe.slot;
}

TableColumns::BoundColumn* TableColumns::BindColumns(
    const void* key, uint64_t namesHash, std::span<const std::string_view> names) const {
  auto bound = std::find_if(bound_.begin(), bound_.end(), [&](const Bound& b) {
    return b.key == key && b.namesHash == namesHash;
  });
  if (bound == bound_.end()) {
    // The list keeps an index, not a pointer, because a later list can make boundColumns_
    // reallocate. With 5 entries stored, a list of 3 names gets at = 5 and owns entries 5 to 7.
    bound = bound_.insert(bound_.end(),
                          Bound{key, namesHash, static_cast<uint32_t>(boundColumns_.size()), 0});
    boundColumns_.resize(boundColumns_.size() + names.size());
  }
  BoundColumn* const columns = boundColumns_.data() + bound->at;
  for (size_t i = 0; i < names.size(); ++i) {
    // A slot stays fixed for the whole load, so a repeated call looks up only the names still
    // absent.
    if (columns[i].slot >= 0) continue;
    const auto it = slotOfName_.find(names[i]);
    if (it == slotOfName_.end()) continue;
    const size_t slot = static_cast<size_t>(it->second);
    columns[i] = BoundColumn{it->second, slot < plainPosition_.size() ? plainPosition_[slot] : 0};
    read_[slot] = 1;
  }
  bound->generation = generation_;
  return columns;
}

bool TableColumns::MovedBoundValue(BoundColumn& column, std::string_view& value) const {
  // A slot below 0 gives no value, so the indexing further down never sees a negative slot.
  // ValueOf also updates plainPosition_, which is copied back so that BoundValue hits directly on
  // the next row.
  const std::optional<std::string_view> found = ValueOf(column.slot);
  if (!found) return false;
  value = *found;
  if (static_cast<size_t>(column.slot) < plainPosition_.size())
    column.at = plainPosition_[static_cast<size_t>(column.slot)];
  return true;
}

int32_t TableColumns::SlotOfName(size_t position, std::string_view name) {
  auto [it, added] =
      slotOfName_.try_emplace(std::string(name), static_cast<int32_t>(names_.size()));
  // These vectors are indexed by slot and must grow together. The view in names_ stays valid
  // because unordered_map does not move its keys on a rehash.
  if (added) {
    names_.emplace_back(it->first);
    cells_.emplace_back();
    read_.push_back(0);
    firstRow_.push_back(row_);
    ++generation_;
  }
  if (position >= slotAtPosition_.size()) slotAtPosition_.resize(position + 1, -1);
  slotAtPosition_[position] = it->second;
  return it->second;
}

void TableColumns::UseColumns(std::span<const std::string_view> names,
                              std::span<const uint32_t> firstRows) {
  Clear();
  for (size_t slot = 0; slot < names.size(); ++slot) {
    slotOfName_.try_emplace(std::string(names[slot]), static_cast<int32_t>(slot));
    names_.push_back(names[slot]);
  }
  read_.assign(names.size(), 0);
  firstRow_.assign(firstRows.begin(), firstRows.end());
  plainPosition_.assign(names.size(), 0);
  ++generation_;
}

std::optional<std::string_view> TableColumns::FindAndRemember(std::string_view name) const {
  const int32_t slot = SlotOf(name);
  const std::optional<std::string_view> value = ValueOf(slot);
  // FindAtHint has already counted this lookup, hence the step back. If nothing was counted, 0 - 1
  // wraps to UINT32_MAX and fails the kRecent test.
  const uint32_t call = call_ - 1;
  if (call < kRecent && (plainRow_ != nullptr || binaryRow_ != nullptr)) {
    // A column the row lacks is not remembered: the next row may have it elsewhere.
    const std::string_view column =
        slot < 0 ? std::string_view() : names_[static_cast<size_t>(slot)];
    recent_[call] = !value ? Recent()
                           : Recent{name.data(),
                                    column.size(),
                                    column.size() > 16 ? NameWords() : WordsOf(column),
                                    column,
                                    static_cast<uint32_t>(slot),
                                    plainPosition_[static_cast<size_t>(slot)]};
  }
  return value;
}

std::optional<std::string_view> TableColumns::SearchPlainRow(int32_t slot) const {
  for (uint32_t at = 0; at < static_cast<uint32_t>(attributeCount_); ++at) {
    // A repeated name carries the kRepeated bit in its column and so never equals a slot, which
    // leaves the first value as the answer.
    if (plainRow_[at].column == static_cast<uint32_t>(slot)) {
      plainPosition_[static_cast<size_t>(slot)] = at;
      return std::string_view(plainBase_ + plainRow_[at].value, plainRow_[at].length);
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> TableColumns::SearchBinaryRow(int32_t slot) const {
  for (uint32_t at = 0; at < static_cast<uint32_t>(attributeCount_); ++at) {
    if (binaryRow_[at].column == static_cast<uint32_t>(slot)) {
      plainPosition_[static_cast<size_t>(slot)] = at;
      return binaryRow_[at].Value();
    }
  }
  return std::nullopt;
}

std::vector<TableColumns::UnreadColumn> TableColumns::UnreadColumns() const {
  std::vector<UnreadColumn> unread;
  for (size_t slot = 0; slot < names_.size(); ++slot) {
    if (read_[slot] == 0) unread.push_back({std::string(names_[slot]), firstRow_[slot]});
  }
  return unread;
}

void TableColumns::NextRow() {
  // Stamp 0 marks a cell that no row has set. When the counter wraps, old stamps are wiped and
  // counting resumes at 1, or a stale cell could pass for the current row's.
  if (++row_ == 0) {
    for (Cell& cell : cells_) cell.stamp = 0;
    row_ = 1;
  }
}

void TableColumns::TakeRow(pugi::xml_node row) {
  NextRow();
  size_t position = 0;
  for (pugi::xml_attribute attr = row.first_attribute(); attr;
       attr = attr.next_attribute(), ++position) {
    const char* name = attr.name();
    int32_t slot = position < slotAtPosition_.size() ? slotAtPosition_[position] : -1;
    if (slot < 0 || !SameName(names_[static_cast<size_t>(slot)], name))
      slot = SlotOfName(position, name);
    // Taken only after SlotOfName, which may grow cells_ and move its elements.
    Cell& cell = cells_[static_cast<size_t>(slot)];
    if (cell.stamp != row_) cell = Cell{attr.value(), kUnmeasured, row_};
  }
  attributeCount_ = static_cast<int>(position);
}

}  // namespace KVL
