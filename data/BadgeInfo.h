#pragma once
// BadgeInfo: one badge of "TBL_Badge" that a profile can show. Its texts are
// "TBL_Badge_Title_{IDN}" and "TBL_Badge_Description_{IDN}".
#include <string>

#include "kvl/data/InfoBase.h"
#include "net/messages/Enums.h"

class BadgeInfo : public KVL::InfoBase {
 public:
  int IDN = 0;
  std::string ID;
  eBADGE_TYPE BadgeType = eBADGE_TYPE::None;
  eBADGE_CATEGORY_TYPE SeasonBadgeCategory = eBADGE_CATEGORY_TYPE::None;
  std::string IconID;
  std::string NameKey;
  std::string DescriptionKey;

  bool IsValid() const override { return IDN > 0; }
  void Load(KVL::XmlSelector& node) override;
  // Reads the kind, category and icon again and rebuilds the keys.
  void LoadAppend(KVL::XmlSelector& node) override;
};
