#pragma once
// RaidAnnounceInfoManager: the raid announce table "TBL_RaidAnnounce" (client data, streaming,
// binary form), keyed by "IDN" (the raid) and "ID". A row without either key ends the load with an
// error; the table keeps what it had before the file.
#include <string_view>

#include "data/RaidAnnounceInfo.h"
#include "kvl/data/InfoManager.h"

class RaidAnnounceInfoManager : public KVL::InfoManager<RaidAnnounceInfo, RaidAnnounceInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_RaidAnnounce"; }

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
