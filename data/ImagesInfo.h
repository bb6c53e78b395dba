#pragma once
// ImagesInfo: one named group of images of "TBC_Images" ("UIName"), one row per image in file
// order, each with free values for the screen that shows it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "kvl/data/InfoBase.h"

struct ImageNameInfo {
  std::string ID;
  std::string Image;
  // Whole numbers in the table; a value with a fraction reads as 0.
  float Value_1 = 0;
  float Value_2 = 0;
  // "x,y"; any other text is (0, 0).
  engine::Vector2 VecValue_1, VecValue_2, VecValue_3, VecValue_4, VecValue_5;

  explicit ImageNameInfo(const KVL::XmlSelector& node);
};

class ImagesInfo : public KVL::InfoBase {
 public:
  std::string UIName;
  std::vector<ImageNameInfo> ImageList;

  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& node) override { ImageList.emplace_back(node); }

  int GetImageCount() const { return static_cast<int>(ImageList.size()); }
  // The first image's name; empty for a group without images.
  std::string GetImage() const;
  // The name of the first image with this id; empty when none.
  std::string GetImage(std::string_view id) const;
  const ImageNameInfo* GetImageInfo(std::string_view id) const;
};
