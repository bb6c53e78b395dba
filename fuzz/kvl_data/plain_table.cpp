// Table XML read straight off its text, against the document parser: whatever the fast reading
// accepts, the document parser parses to the same header and rows, attribute by attribute, and a
// load's columns give each row's first value of every name.
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/PlainTable.h"
#include "kvl/data/TableSource.h"

namespace {

using Element = std::vector<std::pair<std::string_view, std::string_view>>;

struct Recording {
  std::vector<Element> elements;
  void Begin(bool /*header*/) { elements.emplace_back(); }
  void Attribute(std::string_view name, std::string_view value) {
    elements.back().emplace_back(name, value);
  }
  bool Finish() { return true; }
};

void Compare(const std::vector<Element>& elements, const char* data, size_t size,
             pugi::xml_encoding encoding) {
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size, pugi::parse_default, encoding)) std::abort();
  const pugi::xml_node root = doc.child("DataList");
  size_t index = 0;
  const auto check = [&](pugi::xml_node node) {
    if (index == elements.size()) std::abort();
    const Element& element = elements[index++];
    size_t i = 0;
    for (pugi::xml_attribute a : node.attributes()) {
      if (i == element.size() || element[i].first != a.name() || element[i].second != a.value())
        std::abort();
      ++i;
    }
    if (i != element.size()) std::abort();
  };
  check(root);
  for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element || std::string_view(row.name()) != "Row") std::abort();
    check(row);
  }
  if (index != elements.size() || root.next_sibling()) std::abort();
}

int Count(pugi::xml_node node) {
  int count = 0;
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) ++count;
  return count;
}

void CheckColumns(const KVL::TableColumns& columns, pugi::xml_node node) {
  if (columns.AttributeCount() != Count(node)) std::abort();
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const std::optional<std::string_view> found = columns.Find(a.name());
    if (!found || *found != node.attribute(a.name()).value()) std::abort();
  }
}

void CompareColumns(std::string_view text) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8))
    std::abort();
  const pugi::xml_node root = doc.child("DataList");
  const KVL::TableSource source = KVL::TableSource::Text(text);
  KVL::detail::PlainTable plain;
  if (!plain.Open(source)) std::abort();
  KVL::TableColumns header, rows;
  plain.TakeHeader(header);
  CheckColumns(header, root);
  plain.UseColumns(rows);
  uint32_t row = 0;
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling(), ++row) {
    if (row == plain.Rows()) std::abort();
    plain.StandOnRow(row, rows);
    CheckColumns(rows, node);
  }
  if (row != plain.Rows()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Recording recording;
  if (!KVL::detail::WalkPlainTable(text, recording)) return 0;
  Compare(recording.elements, text.data(), text.size(), pugi::encoding_auto);
  Compare(recording.elements, text.data(), text.size(), pugi::encoding_utf8);
  CompareColumns(text);
  return 0;
}
