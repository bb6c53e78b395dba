#pragma once
// RaidInfo: one raid of "TBL_Raid" (prison, guild, instance, crack and stack-damage bosses): its
// stage groups (the lobby's difficulty tabs), their stages and the stages' steps. Every row is one
// step of one stage of one group; the rows of one "IDN" build the raid.
//
//   <Row IDN="3" ID="Prison" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1"
//   ReqLevel="20" MobID_1="Golem"/>
#include <string>
#include <vector>

#include "data/RaidStageInfo.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/Enums.h"

struct RaidGroupInfo {
  int StageGroup = 0;
  std::vector<RaidStageInfo> RaidStageList;
};

class RaidInfo : public KVL::InfoBase {
 public:
  int IDN = 0;
  std::string ID;
  eRAID_CONTENT_TYPE ContentType = eRAID_CONTENT_TYPE::None;
  int ListOrder = 0;
  std::vector<RaidGroupInfo> RaidGroupList;

  void Load(KVL::XmlSelector& node) override;
  // Adds the row to its group (made when new): a step to its stage, or a new stage. A stage or step
  // of 0 or below adds nothing more than the group.
  void LoadAppend(KVL::XmlSelector& node) override;

  // All stages of all groups, group by group.
  std::vector<const RaidStageInfo*> RaidStageList() const;
  const RaidStageInfo* GetStage(int stage) const;
  int GetGroupCount() const { return static_cast<int>(RaidGroupList.size()); }
  const RaidGroupInfo* GetGroup(int index) const;
  const RaidGroupInfo* GetGroupFromStage(int stage) const;
  // Some stage needs an account level of at most account_level.
  bool IsAvailableRaid(int account_level) const;
};
