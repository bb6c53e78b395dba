#pragma once
// KVL::XmlSelector: the cursor that the table manager hands to row parsers. It stands on the
// header or on one row of exactly one source (a document node, a forward-only reader or a node of
// a binary table), so that one row class reads every form. The selector owns none of them.
//
//   void Load(KVL::XmlSelector& row) override {
//     IDN = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);      // any form
//     if (pugi::xml_node node = row.XmlNode()) ...                 // document form only
//     else if (KVL::XmlReader* reader = row.Reader()) ...          // reader form only
//   }
//
// During a table load the selector also carries the load's resolved columns (KVL::TableColumns),
// through which attribute reads of the row go without a search by name.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "kvl/data/TableColumns.h"
#include "kvl/data/XmlBinary.h"
#include "kvl/data/XmlReader.h"

namespace KVL {

struct TableSource;

namespace detail {
class PlainTable;
struct TableLoading;
class TableRows;
bool ReadTableRows(const TableSource& source, TableLoading& loading, bool binary, bool streaming,
                   TableRows& rows);
}  // namespace detail

class XmlSelector {
 public:
  // A node of a binary table and the table it belongs to.
  struct BinaryRow {
    const XmlBinary* table = nullptr;
    const XmlBinary::Node* node = nullptr;
  };
  // A row (or the header) of a table read off its plain text; it has a document node too.
  struct PlainRow {
    const detail::PlainTable* table = nullptr;
    uint32_t row = 0;
  };
  using Source = std::variant<std::monostate, pugi::xml_node, XmlReader*, BinaryRow, PlainRow>;

  XmlSelector() = default;
  explicit XmlSelector(pugi::xml_node node) : source_(node) {}
  explicit XmlSelector(XmlReader& reader) : source_(&reader) {}
  XmlSelector(const XmlBinary& table, const XmlBinary::Node& node)
      : source_(BinaryRow{&table, &node}) {}

  const Source& GetSource() const { return source_; }

  // The source of each form; null when the selector stands on another one (or on none).
  pugi::xml_node XmlNode() const;
  XmlReader* Reader() const;
  const XmlBinary* Binary() const;
  const XmlBinary::Node* BinaryNode() const;

  // The attribute's text on the current element; none when absent or without a source.
  [[gnu::always_inline]] std::optional<std::string_view> Attribute(std::string_view name) const {
    if (columns_ != nullptr) return columns_->Find(name);
    return SourceAttribute(name);
  }
  // Attribute's common case inline (TableColumns::FindAtHint); false sends the caller to Attribute.
  [[gnu::always_inline]] bool AttributeAtHint(std::string_view name,
                                              std::string_view& value) const {
    return columns_ != nullptr && columns_->FindAtHint(name, value);
  }
  // Attribute, after AttributeAtHint answered false for the same name.
  std::optional<std::string_view> AttributeAfterHint(std::string_view name) const {
    if (columns_ != nullptr) return columns_->FindAndRemember(name);
    return SourceAttribute(name);
  }
  // The first node the path expression selects under the document node; null in other forms.
  pugi::xml_node SelectSingleNode(const char* node_name) const;
  int AttributeCount() const;
  // The resolved columns of the table load the selector stands in; null outside one.
  const TableColumns* Columns() const { return columns_; }
  bool HasAttribute(std::string_view attr_name) const { return Attribute(attr_name).has_value(); }

 private:
  friend bool detail::ReadTableRows(const TableSource& source, detail::TableLoading& loading,
                                    bool binary, bool streaming, detail::TableRows& rows);

  // For the table loader: the row it stands on, with the columns that hold its values.
  void StandOn(Source source, const TableColumns* columns) {
    source_ = source;
    columns_ = columns;
  }
  std::optional<std::string_view> SourceAttribute(std::string_view name) const;

  Source source_;
  const TableColumns* columns_ = nullptr;
};

}  // namespace KVL
