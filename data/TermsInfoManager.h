#pragma once
// TermsInfoManager: the terms table "TBC_Terms" (client data, streaming). Rows have no key of their
// own: each takes the next number of a counter that starts at 1 with the manager and runs on
// across loads.
#include <string_view>

#include "data/TermsInfo.h"
#include "kvl/data/InfoManager.h"

class TermsInfoManager : public KVL::InfoManager<TermsInfo, TermsInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBC_Terms"; }

  // The first document of the order in exactly this language, else the first default one of the
  // order; null when neither exists.
  const TermsInfo* FindTerms(int order, std::string_view localize) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;

 private:
  int mUniqueIDN = 0;
};
