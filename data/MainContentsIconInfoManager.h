#pragma once
// MainContentsIconInfoManager: the main-contents icon table "TBC_MainContentsIcon" (client data,
// streaming), keyed by "ContentType". A row of type None, or of a type that has a row, is skipped
// without a warning: the first row of a type wins.
#include <string_view>
#include <vector>

#include "data/MainContentsIconInfo.h"
#include "kvl/data/InfoManager.h"

class MainContentsIconInfoManager
    : public KVL::InfoManager<MainContentsIconInfo, MainContentsIconInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBC_MainContentsIcon"; }

  const RowList& GetList() const { return m_Infos; }

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
