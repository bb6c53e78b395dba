#pragma once
// KVL::ColumnBindings: a row class's plain columns, each bound once to its member with its name
// and default, and read in one call. Reading through the bindings gives every member exactly what
// `member = XMLUtil::ParseAttribute<T>(row, name, default)` gives it, column after column in the
// order bound (the warnings of bad values included); inside a table load the names are resolved
// to the load's columns on the first row, so each row only fetches and converts its values.
//
//   void CardInfo::Load(KVL::XmlSelector& row) {
//     static const KVL::ColumnBindings kColumns{
//         KVL::Column{"IDN", &CardInfo::IDN, 0},
//         KVL::Column{"ID", &CardInfo::ID, ""},
//         KVL::Column{"Race", &CardInfo::Race, eCARD_RACE_TYPE::None}};
//     kColumns.Read(row, *this);
//     // columns that take more than a conversion, as before
//   }
//
// The value kinds are those of XMLUtil. The names are kept as views: literals, or texts that
// outlive the bindings. A load knows a list of bindings by where it lies and by its names, so
// bindings made afresh on every row read right too, only slower than a static.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "kvl/data/TableColumns.h"
#include "kvl/data/XMLUtil.h"
#include "kvl/data/XmlSelector.h"

namespace KVL {

namespace detail {

// The general conversion of a column's text, out of line: the common forms are read in line.
template <class T>
[[gnu::noinline]] T ParseColumnText(std::string_view text, const T& defaultValue) {
  return XMLUtil::SafeParse<T>(text, defaultValue);
}

}  // namespace detail

// One column: its name, the member of Row it fills and the member's value when the row lacks the
// column, its text is empty or it does not convert.
template <class Row, class T>
struct Column {
  template <class D>
  Column(std::string_view name, T Row::*member, D&& defaultValue)
      : name(name), member(member), defaultValue(std::forward<D>(defaultValue)) {}

  std::string_view name;
  T Row::*member;
  T defaultValue;

  // The member from the column's text; found is false when the row lacks the column.
  [[gnu::always_inline]] void Take(bool found, std::string_view text, Row& row) const {
    T& out = row.*member;
    if (!found) {
      out = defaultValue;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (text.empty())
        out = defaultValue;
      else
        out.assign(text);
    } else {
      T value{};
      if (detail::ParsePlain(text, value))
        out = value;
      else
        out = detail::ParseColumnText<T>(text, defaultValue);
    }
  }
  void Read(const XmlSelector& selector, Row& row) const {
    row.*member = XMLUtil::ParseAttribute<T>(selector, name, defaultValue);
  }
};

template <class Row, class T, class D>
Column(std::string_view, T Row::*, D&&) -> Column<Row, T>;

template <class... Columns>
class ColumnBindings {
 public:
  explicit ColumnBindings(const Columns&... columns)
      : columns_(columns...), names_{columns.name...}, namesHash_(HashOf(names_)) {}

  // Fills the row's bound members from the row the selector stands on.
  template <class Row>
  void Read(const XmlSelector& selector, Row& row) const {
    const TableColumns* const table = selector.Columns();
    if (table == nullptr) {
      std::apply([&](const auto&... column) { (column.Read(selector, row), ...); }, columns_);
      return;
    }
    TableColumns::BoundColumn* const bound = table->BoundColumns(this, namesHash_, names_);
    const TableColumns::BoundRow current = table->CurrentRow();
    ReadBound(*table, current, bound, row, std::index_sequence_for<Columns...>{});
  }

 private:
  template <class Row, size_t... I>
  [[gnu::always_inline]] void ReadBound(const TableColumns& table,
                                        const TableColumns::BoundRow& current,
                                        TableColumns::BoundColumn* bound, Row& row,
                                        std::index_sequence<I...>) const {
    (TakeBound(std::get<I>(columns_), table, current, bound[I], row), ...);
  }
  template <class Column, class Row>
  [[gnu::always_inline]] static void TakeBound(const Column& column, const TableColumns& table,
                                               const TableColumns::BoundRow& current,
                                               TableColumns::BoundColumn& at, Row& row) {
    std::string_view text;
    const bool found = table.BoundValue(current, at, text);
    column.Take(found, text, row);
  }

  // FNV-1a over every name and its length.
  static uint64_t HashOf(const std::array<std::string_view, sizeof...(Columns)>& names) {
    uint64_t hash = UINT64_C(0xCBF29CE484222325);
    const auto mix = [&](unsigned char c) { hash = (hash ^ c) * UINT64_C(0x100000001B3); };
    for (const std::string_view name : names) {
      for (const char c : name) mix(static_cast<unsigned char>(c));
      for (size_t n = name.size(), i = 0; i < sizeof n; ++i)
        mix(static_cast<unsigned char>(n >> (8 * i)));
    }
    return hash;
  }

  std::tuple<Columns...> columns_;
  std::array<std::string_view, sizeof...(Columns)> names_;
  uint64_t namesHash_;
};

}  // namespace KVL
