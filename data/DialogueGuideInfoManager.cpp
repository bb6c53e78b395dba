/*
 * Finds guide steps by a linear scan over scene and step, and admits rows so that each pair stays
 * unique.
 */
#include "data/DialogueGuideInfoManager.h"

#include "kvl/data/XMLUtil.h"

const DialogueGuideInfo* DialogueGuideInfoManager::GetDialogueGuide(int scene, int step) const {
  for (const DialogueGuideInfo& info : m_Infos) {
    if (info.Scene == scene && info.Step == step) return &info;
  }
  return nullptr;
}

void DialogueGuideInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int scene = KVL::XMLUtil::ParseAttribute<int>(row, "Scene", 0);
  const int step = KVL::XMLUtil::ParseAttribute<int>(row, "Step", 0);
  // Zero also means a missing attribute. Of rows with the same pair, the first one wins.
  if (scene == 0 || step == 0 || GetDialogueGuide(scene, step) != nullptr) return;
  NewInfo(static_cast<int>(m_Infos.size()), "").Load(row);
}
