/*
 * Keeps the effect list free of duplicates by a linear search on the pair of id and custom id
 * before each append.
 */
#include "screens/battle_hud/LoadEffectInfo.h"

EffectInfo* LoadEffectInfo::AddEffect(std::string_view id, eBattleEffectType type,
                                      int max_emitter_count, std::string_view custom_id) {
  if (id.empty()) return nullptr;
  for (EffectInfo& info : mEffectInfoList) {
    if (info.m_ID == id && info.m_CustomID == custom_id) {
      if (max_emitter_count > info.m_MaxEmitterCount) info.m_MaxEmitterCount = max_emitter_count;
      return &info;
    }
  }
  mEffectInfoList.push_back(
      EffectInfo{std::string(id), type, std::string(custom_id), max_emitter_count});
  // Holds only until the next append or Clear, since a growing vector moves its entries.
  return &mEffectInfoList.back();
}

const EffectInfo* LoadEffectInfo::FindEffect(std::string_view id) const {
  for (const EffectInfo& info : mEffectInfoList) {
    if (info.m_ID == id) return &info;
  }
  return nullptr;
}
