#pragma once
// TermsInfo: one terms-of-service document of "TBC_Terms": which document ("Order"), its language,
// whether it stands in for languages without their own, its text size and file.
#include <string>

#include "kvl/data/InfoBase.h"

class TermsInfo : public KVL::InfoBase {
 public:
  int Order = 0;
  std::string Localize;
  bool IsDefault = false;
  int TextSize = 0;
  // For a default row the name holds the row's own language code, which the terms popup replaces.
  std::string FileName;

  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}
};
