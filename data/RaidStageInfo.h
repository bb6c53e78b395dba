#pragma once
// RaidStageInfo: one stage of a raid's stage group, with its images, scenes, level requirement
// and steps; and the steps' monsters ("MobID_{n}" ... "MobSecret_{n}") and drop gachas
// ("GachaIDN_{n}"), probed up to the row's attribute count.
#include <string>
#include <vector>

#include "kvl/data/XmlSelector.h"
#include "net/messages/CS_RaidMonsterCardData.h"
#include "net/messages/Enums.h"

struct RaidMobInfo {
  std::string MobID;
  int MobLv = 0;
  int MobEnchant = 0;
  int MobEnchantPlus = 0;
  float MobMinStat = 0;
  eCardSecretValueFlag MobSecret =
      eCardSecretValueFlag::None;  // only the named flags of the number

  RaidMobInfo(int n, std::string id, const KVL::XmlSelector& node);
};

struct RaidStepInfo {
  int Step = 0;
  std::vector<RaidMobInfo> RaidMobList;
  std::vector<int> RaidDropGachaList;

  RaidStepInfo(int step, const KVL::XmlSelector& node);
};

class RaidStageInfo {
 public:
  int Stage = 0;
  std::string DungeonListImage;
  std::string FaceIcon;
  std::string BossCardID;
  int StageRate = 0;
  int Scene = 0;
  std::string BackGroundImage;
  eBGIMotion BGI_Motion = eBGIMotion::None;
  std::string BackGroundBoard;
  std::string ScreenEffect;
  std::string CardEffect;
  std::string RoomBG;
  int ReqLevel = 0;
  std::string ReqIconID;
  std::string RaidDescription = "Normal";
  std::vector<RaidStepInfo> RaidStepList;

  // The stage from its first row, with that row as its step 1 whatever its "Step" says.
  explicit RaidStageInfo(const KVL::XmlSelector& node);
  void AddStep(int step, const KVL::XmlSelector& node) { RaidStepList.emplace_back(step, node); }

  // The monsters the card table knows, step by step; an unknown card is logged and left out.
  std::vector<CS_RaidMonsterCardData> GetMonsterList() const;
};
