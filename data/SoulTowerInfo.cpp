/*
 * Reads one tower floor from a single row and turns its monsters into card records. Load probes
 * the numbered attributes, keeps the monsters and tickets it finds, and builds the first-clear
 * reward last from the fields it has just read. GetMonsterList works later from the stored
 * monsters, so the card table is consulted at that point and not while loading.
 */
#include "data/SoulTowerInfo.h"

#include <algorithm>

#include "data/MonsterCard.h"
#include "data/NumberedAttribute.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kMobGold("MobGold_{0}");
const NumberedAttribute kMobGoldMax("MobGoldMax_{0}");
const NumberedAttribute kTicketCount("SweepTicketCount_{0}");
const NumberedAttribute kTicketRate("SweepTicketRate_{0}");
}  // namespace

// MobGoldMax is computed from MobGold, which works because members are initialised in declaration
// order and MobGold is declared first. A gold of 100 with a maximum of 50, or with none, gives a
// maximum of 100.
SoulTowerMonsterInfo::SoulTowerMonsterInfo(int n, std::string id, const KVL::XmlSelector& node)
    : MobID(std::move(id)),
      MobLv(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobLv(n), 0)),
      MobEnchant(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobEnchant(n), 0)),
      MobEnchantPlus(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobEnchantPlus(n), 0)),
      MobGold(XMLUtil::ParseAttribute<int>(node, kMobGold(n), 0)),
      MobGoldMax(std::max(MobGold, XMLUtil::ParseAttribute<int>(node, kMobGoldMax(n), 0))) {}

int SoulTowerMonsterInfo::GetMobGold(KVL::Random& rnd_module) const {
  // A one-value range returns before the generator is used, so it does not advance the random
  // sequence.
  return MobGold == MobGoldMax ? MobGold : rnd_module.NextRange(MobGold, MobGoldMax);
}

void SoulTowerInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  FloorType = XMLUtil::ParseAttribute(node, "FloorType", eSOULTOWER_FLOORTYPE::None);
  MonsterList.clear();
  SweepTicketList.clear();
  // No number above the attribute count is probed. Gaps are allowed, but in a row of two
  // attributes, IDN and MobID_9, only 1 and 2 are tried and the monster is not found.
  const int attributes = node.AttributeCount();
  for (int n = 1; n <= attributes; ++n) {
    if (std::string id = XMLUtil::ParseAttribute(node, MonsterAttribute::MobID(n), ""); !id.empty())
      MonsterList.emplace_back(n, std::move(id), node);
    // An entry with a count of 0 or less is dropped together with its rate, so list positions need
    // not match attribute numbers.
    if (const int count = XMLUtil::ParseAttribute<int>(node, kTicketCount(n), 0); count > 0) {
      SweepTicketList.push_back({count, XMLUtil::ParseAttribute<int>(node, kTicketRate(n), 0)});
    }
  }
  FirstClearRewardType = XMLUtil::ParseAttribute(node, "FirstClearRewardType", eREWARD_TYPE::None);
  FirstClearRewardValue = XMLUtil::ParseAttribute<int>(node, "FirstClearRewardValue", 0);
  FirstClearRewardCount = XMLUtil::ParseAttribute<int>(node, "FirstClearRewardCount", 1);
  BackGroundBoard = XMLUtil::ParseAttribute(node, "BackGroundBoard", "");
  ScreenEffect = XMLUtil::ParseAttribute(node, "ScreenEffect", "");
  FirstRewardData =
      CS_RewardData::Make(FirstClearRewardType, FirstClearRewardValue, FirstClearRewardCount);
}

std::vector<CS_MonsterCardData> SoulTowerInfo::GetMonsterList() const {
  std::vector<CS_MonsterCardData> list;
  for (const SoulTowerMonsterInfo& monster : MonsterList) {
    CS_MonsterCardData card;
    // The floor's IDN is passed where the record's stage step is filled in. A failed fill drops
    // this local card, so no half-filled record enters the list.
    if (FillMonsterCard(card, monster.MobID, monster.MobLv, monster.MobEnchant,
                        monster.MobEnchantPlus, IDN, false)) {
      list.push_back(std::move(card));
    }
  }
  return list;
}
