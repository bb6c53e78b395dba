/*
 * Collects the rows of a scene into one talk and lists the actors that a range of talks needs.
 * Both list getters go through TalksBetween, then over each talk's lines, so names come out in
 * order of first appearance by scene number.
 */
#include "data/TalkInfoManager.h"

#include <algorithm>

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

void TalkInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int scene = KVL::XMLUtil::ParseAttribute<int>(row, "Scene", 0);
  if (scene == 0) {
    KVL::Log::WriteWarning("TalkInfo invalid Scene:{0}", scene);
    return;
  }
  if (TalkInfo* existing = GetInfoByIntKey(scene)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(scene, "").Load(row);
}

// Both bounds are included, and a begin above the end gives an empty list. The pointers refer to
// the table's own talks and are good only while it keeps them.
std::vector<const TalkInfo*> TalkInfoManager::TalksBetween(int begin_talk, int end_talk) const {
  std::vector<const TalkInfo*> talks;
  for (const TalkInfo& info : m_Infos) {
    if (info.Scene >= begin_talk && info.Scene <= end_talk) talks.push_back(&info);
  }
  // Table order need not follow scene numbers, so the talks are sorted here.
  std::sort(talks.begin(), talks.end(),
            [](const TalkInfo* a, const TalkInfo* b) { return a->Scene < b->Scene; });
  return talks;
}

namespace {

void AddOnce(std::vector<std::string>& list, const std::string& name) {
  // A linear search keeps the order of first appearance, which a sorted set would lose.
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

std::vector<std::string> TalkInfoManager::GetSkelvaActorList(int begin_talk, int end_talk) const {
  std::vector<std::string> list;
  for (const TalkInfo* talk : TalksBetween(begin_talk, end_talk)) {
    for (const TalkSequenceInfo& line : talk->SequenceList) {
      if (!line.SkelvaActor.empty()) AddOnce(list, line.SkelvaActor);
    }
  }
  return list;
}

std::vector<std::string> TalkInfoManager::GetActorImageList(int begin_talk, int end_talk) const {
  std::vector<std::string> list;
  for (const TalkInfo* talk : TalksBetween(begin_talk, end_talk)) {
    // There is no check for an empty name here, so an empty ActorImage enters the list once.
    for (const TalkSequenceInfo& line : talk->SequenceList) AddOnce(list, line.ActorImage);
  }
  return list;
}
