/*
 * Fills one icon entry from its XML attributes; without them the type is None, the positions are
 * default-built and the label is shown.
 */
#include "data/MainContentsIconInfo.h"

#include "framework/core/WQX_XML.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void MainContentsIconInfo::Load(KVL::XmlSelector& node) {
  MainContentsType = XMLUtil::ParseAttribute(node, "ContentType", eMainContentsType::None);
  IconPosition = WQX_XML::Vector2Parse(&node, "IconPosition", engine::Vector2());
  TextPosition = WQX_XML::Vector2Parse(&node, "TextPosition", engine::Vector2());
  TextEnable = XMLUtil::ParseAttribute<bool>(node, "TextEnable", true);
}
