/*
 * Fills a group of images from table rows and looks them up by id. The group's first row comes
 * through Load and later rows through LoadAppend, so ImageList keeps the rows in the order they
 * arrive. Both GetImage forms answer an empty string rather than fail.
 */
#include "data/ImagesInfo.h"

#include "framework/core/WQX_XML.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

ImageNameInfo::ImageNameInfo(const KVL::XmlSelector& node)
    : ID(XMLUtil::ParseAttribute(node, "ID", "")),
      Image(XMLUtil::ParseAttribute(node, "Image", "")),
      Value_1(static_cast<float>(XMLUtil::ParseAttribute<int>(node, "Value_1", 0))),
      Value_2(static_cast<float>(XMLUtil::ParseAttribute<int>(node, "Value_2", 0))),
      VecValue_1(WQX_XML::Vector2Parse(&node, "VecValue_1", engine::Vector2())),
      VecValue_2(WQX_XML::Vector2Parse(&node, "VecValue_2", engine::Vector2())),
      VecValue_3(WQX_XML::Vector2Parse(&node, "VecValue_3", engine::Vector2())),
      VecValue_4(WQX_XML::Vector2Parse(&node, "VecValue_4", engine::Vector2())),
      VecValue_5(WQX_XML::Vector2Parse(&node, "VecValue_5", engine::Vector2())) {}

void ImagesInfo::Load(KVL::XmlSelector& node) {
  UIName = XMLUtil::ParseAttribute(node, "UIName", "");
  // Load starts the group afresh, so loading into a used object leaves just this one row.
  ImageList.clear();
  ImageList.emplace_back(node);
}

std::string ImagesInfo::GetImage() const {
  return ImageList.empty() ? std::string() : ImageList.front().Image;
}

std::string ImagesInfo::GetImage(std::string_view id) const {
  const ImageNameInfo* info = GetImageInfo(id);
  return info != nullptr ? info->Image : std::string();
}

// Scans from the front, so of two rows with one ID the earlier wins. The pointer aims into
// ImageList; a later Load or LoadAppend can leave it dangling.
const ImageNameInfo* ImagesInfo::GetImageInfo(std::string_view id) const {
  for (const ImageNameInfo& info : ImageList) {
    if (info.ID == id) return &info;
  }
  return nullptr;
}
