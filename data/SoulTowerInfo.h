#pragma once
// SoulTowerInfo: one floor of the first soul tower, from "TBL_SoulTower": its monsters with their
// gold ("MobID_{n}" ... "MobGoldMax_{n}"), its sweep-ticket drops ("SweepTicketCount_{n}",
// "SweepTicketRate_{n}"), both probed up to the row's attribute count, and its first-clear reward.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "kvl/data/Random.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

enum class eSOULTOWER_FLOORTYPE : uint8_t { None = 0, General = 1, Boss = 2 };

struct SoulTowerMonsterInfo {
  std::string MobID;
  int MobLv = 0;
  int MobEnchant = 0;
  int MobEnchantPlus = 0;
  int MobGold = 0;
  int MobGoldMax = 0;  // never below MobGold

  SoulTowerMonsterInfo(int n, std::string id, const KVL::XmlSelector& node);
  // MobGold when the range is one value, else a draw from MobGold to MobGoldMax, both included.
  int GetMobGold(KVL::Random& rnd_module) const;
};

struct SoulTowerSweepTicketInfo {
  int SweepTicketCount = 0;
  int SweepTicketRate = 0;
};

class SoulTowerInfo : public KVL::InfoBase {
 public:
  int IDN = 0;
  eSOULTOWER_FLOORTYPE FloorType = eSOULTOWER_FLOORTYPE::None;
  std::vector<SoulTowerMonsterInfo> MonsterList;
  std::vector<SoulTowerSweepTicketInfo> SweepTicketList;
  eREWARD_TYPE FirstClearRewardType = eREWARD_TYPE::None;
  int FirstClearRewardValue = 0;
  int FirstClearRewardCount = 1;
  std::string BackGroundBoard;
  std::string ScreenEffect;
  CS_RewardData FirstRewardData;

  bool IsValid() const override { return IDN >= 1 && FloorType != eSOULTOWER_FLOORTYPE::None; }
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  // The monsters the card table knows, as records of this floor; others are left out silently.
  std::vector<CS_MonsterCardData> GetMonsterList() const;
};

template <>
struct KVL::EnumNames<eSOULTOWER_FLOORTYPE> {
  using E = eSOULTOWER_FLOORTYPE;
  static constexpr std::string_view TypeName = "eSOULTOWER_FLOORTYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"General", E::General}, {"Boss", E::Boss}};
};
