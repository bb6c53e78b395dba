/*
 * Numbers the rows as they arrive and finds a document by order and language in two passes over
 * the table.
 */
#include "data/TermsInfoManager.h"

void TermsInfoManager::ParsingRow(KVL::XmlSelector& row) {
  NewInfo(++mUniqueIDN, "").Load(row);
}

const TermsInfo* TermsInfoManager::FindTerms(int order, std::string_view localize) const {
  for (const TermsInfo& info : m_Infos) {
    if (info.Order == order && info.Localize == localize) return &info;
  }
  // This pass starts after the whole table was searched, so a default row cannot hide an exact
  // match further down.
  for (const TermsInfo& info : m_Infos) {
    if (info.Order == order && info.IsDefault) return &info;
  }
  return nullptr;
}
