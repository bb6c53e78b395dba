#include "kvl/data/XmlSelector.h"

#include "kvl/data/XMLUtil.h"

namespace KVL {

pugi::xml_node XmlSelector::SelectSingleNode(const char* node_name) const {
  if (!m_XmlNode) return {};
  return m_XmlNode.select_node(node_name).node();
}

int XmlSelector::AttributeCount() const {
  if (m_XmlNode) {
    int count = 0;
    for (auto it = m_XmlNode.attributes_begin(); it != m_XmlNode.attributes_end(); ++it) ++count;
    return count;
  }
  if (m_XmlReader != nullptr) return m_XmlReader->AttributeCount();
  if (m_XmlBinaryCurrNode != nullptr) return m_XmlBinaryCurrNode->AttributeCount();
  return 0;
}

bool XmlSelector::HasAttribute(std::string_view attr_name) const {
  return XMLUtil::AttributeText(*this, attr_name).has_value();
}

}  // namespace KVL
