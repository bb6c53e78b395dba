#pragma once
// TalkInfoManager: the talk table "TBL_Talk" (client data, streaming, binary form), keyed by
// "Scene"; the rows of one scene are the lines of its talk. A row of scene 0 is skipped with a
// warning.
#include <string>
#include <string_view>
#include <vector>

#include "data/TalkInfo.h"
#include "kvl/data/InfoManager.h"

class TalkInfoManager : public KVL::InfoManager<TalkInfo, TalkInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Talk"; }

  const RowList& GetAllList() const { return m_Infos; }
  // The distinct non-empty animated figures of the talks begin_talk to end_talk, in scene order and
  // line order, each once.
  std::vector<std::string> GetSkelvaActorList(int begin_talk, int end_talk) const;
  // The same over the portraits; the empty name counts as one (a line without a portrait).
  std::vector<std::string> GetActorImageList(int begin_talk, int end_talk) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;

 private:
  // The talks of the range in increasing scene order.
  std::vector<const TalkInfo*> TalksBetween(int begin_talk, int end_talk) const;
};
