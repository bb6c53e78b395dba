#include "data/RaidStageInfo.h"

#include "data/MonsterCard.h"
#include "data/NamedFlags.h"
#include "data/NumberedAttribute.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kMobMinStat("MobMinStat_{0}");
const NumberedAttribute kMobSecret("MobSecret_{0}");
const NumberedAttribute kGachaIDN("GachaIDN_{0}");
}  // namespace

RaidMobInfo::RaidMobInfo(int n, std::string id, const KVL::XmlSelector& node)
    : MobID(std::move(id)),
      MobLv(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobLv(n), 0)),
      MobEnchant(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobEnchant(n), 0)),
      MobEnchantPlus(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobEnchantPlus(n), 0)),
      MobMinStat(XMLUtil::ParseAttribute<float>(node, kMobMinStat(n), 0.0f)),
      MobSecret(NamedFlagsOf<eCardSecretValueFlag>(
          XMLUtil::ParseAttribute<int>(node, kMobSecret(n), 0))) {}

RaidStepInfo::RaidStepInfo(int step, const KVL::XmlSelector& node) : Step(step) {
  const int attributes = node.AttributeCount();
  for (int n = 1; n <= attributes; ++n) {
    if (std::string id = XMLUtil::ParseAttribute(node, MonsterAttribute::MobID(n), ""); !id.empty())
      RaidMobList.emplace_back(n, std::move(id), node);
    if (const int gacha = XMLUtil::ParseAttribute<int>(node, kGachaIDN(n), 0); gacha > 0)
      RaidDropGachaList.push_back(gacha);
  }
}

RaidStageInfo::RaidStageInfo(const KVL::XmlSelector& node)
    : Stage(XMLUtil::ParseAttribute<int>(node, "Stage", 0)),
      DungeonListImage(XMLUtil::ParseAttribute(node, "DungeonListImage", "")),
      FaceIcon(XMLUtil::ParseAttribute(node, "FaceIcon", "")),
      BossCardID(XMLUtil::ParseAttribute(node, "BossCardID", "")),
      StageRate(XMLUtil::ParseAttribute<int>(node, "StageRate", 0)),
      Scene(XMLUtil::ParseAttribute<int>(node, "Scene", 0)),
      BackGroundImage(XMLUtil::ParseAttribute(node, "BackGroundImage", "")),
      BGI_Motion(XMLUtil::ParseAttribute(node, "BGI_Motion", eBGIMotion::None)),
      BackGroundBoard(XMLUtil::ParseAttribute(node, "BackGroundBoard", "")),
      ScreenEffect(XMLUtil::ParseAttribute(node, "ScreenEffect", "")),
      CardEffect(XMLUtil::ParseAttribute(node, "CardEffect", "")),
      RoomBG(XMLUtil::ParseAttribute(node, "RoomBG", "")),
      ReqLevel(XMLUtil::ParseAttribute<int>(node, "ReqLevel", 0)),
      ReqIconID(XMLUtil::ParseAttribute(node, "ReqIconID", "")),
      RaidDescription(XMLUtil::ParseAttribute(node, "DescriptionID", "Normal")) {
  AddStep(1, node);
}

std::vector<CS_RaidMonsterCardData> RaidStageInfo::GetMonsterList() const {
  std::vector<CS_RaidMonsterCardData> list;
  for (const RaidStepInfo& step : RaidStepList) {
    for (const RaidMobInfo& mob : step.RaidMobList) {
      CS_RaidMonsterCardData card;
      if (!FillMonsterCard(card, mob.MobID, mob.MobLv, mob.MobEnchant, mob.MobEnchantPlus,
                           step.Step, true))
        continue;
      card.min_stat = mob.MobMinStat;
      card.mob_secret_value = mob.MobSecret;
      list.push_back(std::move(card));
    }
  }
  return list;
}
