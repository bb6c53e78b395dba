#pragma once
// RaidAnnounceInfo: the boss hit-point percentages at which a raid battle announces the boss, from
// "TBL_RaidAnnounce": one row per percentage ("HpRate"), each listed once.
#include <string>
#include <vector>

#include "kvl/data/InfoBase.h"

class RaidAnnounceInfo : public KVL::InfoBase {
 public:
  int IDN = 0;  // the raid
  std::string ID;
  std::vector<int> AnnounceHPRateList;

  void Load(KVL::XmlSelector& node) override;
  // Adds the row's "HpRate" when it is 0 or more and not yet listed.
  void LoadAppend(KVL::XmlSelector& node) override;
};
