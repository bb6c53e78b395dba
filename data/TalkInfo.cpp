/*
 * Starts a talk from its first row, clearing old lines so that a repeated Load does not double
 * them.
 */
#include "data/TalkInfo.h"

#include "kvl/data/XMLUtil.h"

void TalkInfo::Load(KVL::XmlSelector& node) {
  Scene = KVL::XMLUtil::ParseAttribute<int>(node, "Scene", 0);
  SequenceList.clear();
  if (Scene > 0) SequenceList.emplace_back(Scene, node);
}
