#pragma once
// AchievementInfoManager: the achievement table "TBL_Achievement" (server data, streaming, binary
// form), keyed by "IDN" alone; the rows of one number are its steps. A row of IDN 0 is skipped
// with a warning.
#include <string_view>
#include <vector>

#include "data/AchievementInfo.h"
#include "kvl/data/InfoManager.h"

class AchievementInfoManager : public KVL::InfoManager<AchievementInfo, AchievementInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Achievement"; }

  // The first achievement of that kind in table order; null when none.
  const AchievementInfo* GetInfoByGroupType(eACHIEVE_GROUP_TYPE group) const;
  std::vector<const AchievementInfo*> GetInfoListByCategory(
      eACHIEVEMENT_CATEGORY_TYPE category) const;
  // Null for an unknown achievement.
  const AchievementStepInfo* GetStepInfo(int idn, int step, int version) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
