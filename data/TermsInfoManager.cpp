#include "data/TermsInfoManager.h"

void TermsInfoManager::ParsingRow(KVL::XmlSelector& row) {
  TermsInfo info;
  info.Load(row);
  AddInfo(std::move(info), ++mUniqueIDN, "");
}

const TermsInfo* TermsInfoManager::FindTerms(int order, std::string_view localize) const {
  for (const TermsInfo& info : m_Infos) {
    if (info.Order == order && info.Localize == localize) return &info;
  }
  for (const TermsInfo& info : m_Infos) {
    if (info.Order == order && info.IsDefault) return &info;
  }
  return nullptr;
}
