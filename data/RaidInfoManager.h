#pragma once
// RaidInfoManager: the raid table "TBL_Raid" (server data, streaming, binary form), keyed by
// "IDN" and "ID". Every row needs both keys, else it is skipped with a warning.
#include <string_view>
#include <vector>

#include "data/RaidInfo.h"
#include "kvl/data/InfoManager.h"

class RaidInfoManager : public KVL::InfoManager<RaidInfo, RaidInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Raid"; }

  const RaidInfo* FindRaidInfo(int raid_idn) const { return GetInfoByIntKey(raid_idn); }
  const RaidStageInfo* FindRaidStage(int raid_idn, int stage) const;
  // The first step of that number in the stage; null when any is missing.
  const RaidStepInfo* FindRaidStep(int raid_idn, int stage, int step) const;
  // The raids of a content type by ascending ListOrder, table order among equals.
  std::vector<int> GetRaidIDNs(eRAID_CONTENT_TYPE content_type) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
