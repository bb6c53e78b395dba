/*
 * Sends each question to whichever source the variant holds. The accessors return null, or an
 * empty node, when another form is held, and SourceAttribute and AttributeCount use that to try
 * the forms in turn. With no source they end at nullopt and 0.
 */
#include "kvl/data/XmlSelector.h"

#include "kvl/data/PlainTable.h"
#include "kvl/data/XMLUtil.h"

namespace KVL {

pugi::xml_node XmlSelector::XmlNode() const {
  if (const pugi::xml_node* node = std::get_if<pugi::xml_node>(&source_)) return *node;
  // A plain row stores only its table and number; the table supplies the node, so such rows take
  // the document path below.
  if (const PlainRow* row = std::get_if<PlainRow>(&source_)) return row->table->Node(row->row);
  return {};
}

XmlReader* XmlSelector::Reader() const {
  XmlReader* const* reader = std::get_if<XmlReader*>(&source_);
  return reader != nullptr ? *reader : nullptr;
}

const XmlBinary* XmlSelector::Binary() const {
  const BinaryRow* row = std::get_if<BinaryRow>(&source_);
  return row != nullptr ? row->table : nullptr;
}

const XmlBinary::Node* XmlSelector::BinaryNode() const {
  const BinaryRow* row = std::get_if<BinaryRow>(&source_);
  return row != nullptr ? row->node : nullptr;
}

std::optional<std::string_view> XmlSelector::SourceAttribute(std::string_view name) const {
  if (const pugi::xml_node node = XmlNode()) return XMLUtil::AttributeText(node, name);
  if (const XmlReader* reader = Reader()) return reader->GetAttribute(name);
  if (const XmlBinary::Node* node = BinaryNode()) return node->FindAttribute(name);
  return std::nullopt;
}

pugi::xml_node XmlSelector::SelectSingleNode(const char* node_name) const {
  const pugi::xml_node node = XmlNode();
  if (!node) return {};
  return node.select_node(node_name).node();
}

int XmlSelector::AttributeCount() const {
  // Resolved columns take precedence here as they do in Attribute, so count and lookups use the
  // same source.
  if (columns_ != nullptr) return columns_->AttributeCount();
  if (const pugi::xml_node node = XmlNode()) {
    int count = 0;
    // pugixml links attributes in a list without a stored count, so they are walked.
    for (auto it = node.attributes_begin(); it != node.attributes_end(); ++it) ++count;
    return count;
  }
  if (const XmlReader* reader = Reader()) return reader->AttributeCount();
  if (const XmlBinary::Node* node = BinaryNode()) return node->AttributeCount();
  return 0;
}

}  // namespace KVL
