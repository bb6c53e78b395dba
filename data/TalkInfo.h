#pragma once
// TalkInfo: one talk (scene) of "TBL_Talk": its lines in file order, one row each.
#include <vector>

#include "data/TalkSequenceInfo.h"
#include "kvl/data/InfoBase.h"

class TalkInfo : public KVL::InfoBase {
 public:
  int Scene = 0;
  std::vector<TalkSequenceInfo> SequenceList;

  bool IsValid() const override { return Scene >= 1 && !SequenceList.empty(); }
  // A scene above 0 takes the row as its first line; a negative scene has no lines of its own.
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& node) override { SequenceList.emplace_back(Scene, node); }

  void AddSequence(TalkSequenceInfo line) { SequenceList.push_back(std::move(line)); }
};
