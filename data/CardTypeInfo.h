#pragma once
// CardTypeInfo: one card type of "TBL_CardType": its main and secondary role and the percentages
// that the card ability formula applies to a level's stats and to the base active time.
#include <string>

#include "kvl/data/InfoBase.h"
#include "net/messages/Enums.h"

class CardTypeInfo : public KVL::InfoBase {
 public:
  int IDN = 0;
  std::string ID;  // the card table's "Type" names it
  eCARD_TYPE MainType = eCARD_TYPE::None;
  eCARD_TYPE SubType = eCARD_TYPE::None;
  float MaxHP = 0;
  float AttackPower = 0;
  float DefensePower = 0;
  float ActiveTime = 0;

  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}
};
