/*
 * Remembers the last raid and stage chosen for each content type in one process-wide list,
 * searched from the front on both write and read.
 */
#include "screens/raid/RaidLobbyMemory.h"

#include <algorithm>

CRaidLobbyMemory& CRaidLobbyMemory::Instance() {
  static CRaidLobbyMemory memory;
  return memory;
}

void CRaidLobbyMemory::SetRaidSelect(eRAID_CONTENT_TYPE content, int32_t idn, int32_t stage) {
  auto it =
      std::find_if(mStageSelectData.begin(), mStageSelectData.end(),
                   [content](const CRaidSelectData& d) { return d.m_RaidContent == content; });
  // insert returns the new record's position, so the writes below are valid even if the vector has
  // moved its storage.
  if (it == mStageSelectData.end())
    it = mStageSelectData.insert(mStageSelectData.end(), CRaidSelectData{content});
  it->m_RaidIDN = idn;
  it->m_RaidStage = stage;
}

void CRaidLobbyMemory::GetRaidStage(eRAID_CONTENT_TYPE content, int32_t& idn,
                                    int32_t& stage) const {
  // Zeroed first, so a missing record never leaves the caller's old values in place.
  idn = 0;
  stage = 0;
  for (const CRaidSelectData& d : mStageSelectData) {
    if (d.m_RaidContent != content) continue;
    idn = d.m_RaidIDN;
    stage = d.m_RaidStage;
    return;
  }
}
