#pragma once
// DialogueGuideInfoManager: the guide table "TBC_DialogueGuide" (client data, streaming reader, no
// binary form), one row per (scene, step). Rows are keyed by their load order; a row with a scene
// or step of 0, or a (scene, step) already loaded, is skipped, so the first in the file wins.
#include <string_view>

#include "data/DialogueGuideInfo.h"
#include "kvl/data/InfoManager.h"

class DialogueGuideInfoManager
    : public KVL::InfoManager<DialogueGuideInfo, DialogueGuideInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBC_DialogueGuide"; }

  // The first row in load order with that scene and step, or null.
  const DialogueGuideInfo* GetDialogueGuide(int scene, int step) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
