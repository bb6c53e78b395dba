#pragma once
// KVL::XmlSelector: the cursor that the table manager hands to row parsers. It stands on the
// header or on one row of whichever source a load uses (a document node, a forward-only reader or
// a binary table node), so that one row class reads every form. A use sets one source; where
// several are set, the node is asked first, then the reader, then the binary node. The selector
// owns none of them.
#include <pugixml.hpp>

#include <string_view>

#include "kvl/data/XmlBinary.h"
#include "kvl/data/XmlReader.h"

namespace KVL {

class XmlSelector {
 public:
  pugi::xml_node m_XmlNode;
  XmlReader* m_XmlReader = nullptr;
  const XmlBinary* m_XmlBinary = nullptr;
  const XmlBinary::Node* m_XmlBinaryCurrNode = nullptr;

  // The first node the path expression selects under m_XmlNode; a null node without m_XmlNode.
  pugi::xml_node SelectSingleNode(const char* node_name) const;
  int AttributeCount() const;
  bool HasAttribute(std::string_view attr_name) const;
};

}  // namespace KVL
