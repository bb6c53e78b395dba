#pragma once
// CardLevelParamInfoManager: the card level parameter table "TBL_CardLevelParam" (server data,
// streaming, binary form), keyed by "Level". A row of level 0 or of a loaded level ends the load
// with an error; the table keeps what it had before the file.
#include <string_view>

#include "data/CardLevelParamInfo.h"
#include "kvl/data/InfoManager.h"

class CardLevelParamInfoManager
    : public KVL::InfoManager<CardLevelParamInfo, CardLevelParamInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_CardLevelParam"; }

  // Null when the level or its record of the grade is missing.
  const CardLevelParamPerGrade* GetCardLevelParam(int level, int grade) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
