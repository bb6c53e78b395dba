#pragma once
// ImagesInfoManager: the images table "TBC_Images" (client data, streaming), keyed by "UIName";
// rows of one name form its group, and a row without a name is skipped. A new group takes the next
// number of a counter that starts at 1 with the manager and runs on across loads.
#include <string>
#include <string_view>

#include "data/ImagesInfo.h"
#include "kvl/data/InfoManager.h"

class ImagesInfoManager : public KVL::InfoManager<ImagesInfo, ImagesInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBC_Images"; }

  // Empty when no group has the name.
  std::string GetImage(std::string_view uiname) const;
  std::string GetImage(std::string_view uiname, std::string_view id) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;

 private:
  int mUniqueId = 0;
};
