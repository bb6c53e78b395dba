#pragma once
// SoulTower2Info: one floor of the second soul tower, from "TBL_SoulTower2": its type, time limit,
// costs, the card grades, races and types that may not enter, supporters, scene, backgrounds,
// first-clear reward, the buffs offered after a defeat ("DefeatBuffFuncValue_{k}") and its battle
// steps, one row each; the first row of a floor carries the floor's own attributes.
//
//   <Row IDN="12" Floor="12" CardGradeLimit="3,5,4" CardRaceTypeLimit="Dragon" Step="1"
//   MobID_1="Golem"/>
//
// Texts: "TBL_SoulTower2_{category}_{IDN}".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

enum class eSOULTOWER2_FLOORTYPE : uint8_t { None = 0, General = 1, BOSS = 2 };

class SoulTower2Info : public KVL::InfoBase {
 public:
  enum class eSoulTower2InfoCategory : int32_t { StartDescription = 0, FailedDescription = 1 };

  struct MobInfo {
    int IDX = 0;
    std::string MobID;
    std::string MobCardEffect;
    int MobLv = 0;
    int MobEnchant = 0;
    int MobEnchantPlus = 0;
    std::optional<std::vector<std::string>> MobAddPassiveSkillList;
    std::optional<std::vector<std::string>> MobAddActiveSkillList;

    MobInfo(int n, std::string id, const KVL::XmlSelector& node);
  };
  struct BattleStepInfo {
    int Step = 0;
    std::vector<MobInfo> MobList;

    explicit BattleStepInfo(const KVL::XmlSelector& node);
    // Appends the monsters the card table knows; an unknown card is logged and left out.
    void GetMonsterList(std::vector<CS_MonsterCardData>& list) const;
  };

  int IDN = 0;
  int Floor = 0;
  eSOULTOWER2_FLOORTYPE FloorType = eSOULTOWER2_FLOORTYPE::General;
  int TimeLimit = 0;
  int UseTP = 1;
  int UseSweep = 1;
  std::optional<std::vector<eCARD_TYPE>> CardTypeLimit;  // absent: no limit
  std::optional<std::vector<eCARD_RACE_TYPE>> CardRaceTypeLimit;
  std::optional<std::vector<int>> CardGradeLimit;  // high to low
  bool SupportEnable = true;
  int Scene = 0;
  std::string BackGroundImage;
  std::string BackGroundBoard;
  std::string ScreenEffect;
  int ReqPower = 0;
  CS_RewardData FirstClearReward;
  std::optional<std::vector<CS_DeckBuffFuctionData>> DefeatBuffFunctionList;
  std::vector<BattleStepInfo> BattleStepList;

  bool IsValid() const override { return IDN >= 1 && Floor > 0; }
  // The floor and the row's own battle step.
  void Load(KVL::XmlSelector& node) override;
  // One more battle step when the row's "Step" is above 0.
  void LoadAppend(KVL::XmlSelector& node) override;

  // The monster of that index and id in the first step of that number; null when missing.
  const MobInfo* FindMobInfo(int step, int mob_idx, std::string_view mob_id) const;
  std::vector<CS_MonsterCardData> GetMonsterList() const;
  // The number of entries in the three limits.
  int LimitCount() const;
  // Whether the card may enter the floor. With with_alarm, a card a limit blocks gets the limit's
  // kind ("CardGrade", "CardRace", "CardType") and the names it lists; the texts are left as they
  // were otherwise.
  bool IsAvailableCard(int card_idn, bool with_alarm, std::string& cond_type,
                       std::string& cond_text) const;
  bool IsAvailableCard(int card_idn) const;
  bool IsAvailableCard(const CS_CardBaseShortData& card_data) const {
    return IsAvailableCard(card_data.card_idn);
  }
  // The icons of the limits, grades then races then types, with their tooltip texts appended to
  // tooltip_list in step; none, with the list untouched, when the floor has no limits.
  std::optional<std::vector<std::string>> GetLimitInfo(
      std::vector<std::string>& tooltip_list) const;

  static std::string GetSoulTower2Info(int idn, eSoulTower2InfoCategory category,
                                       bool key_only = false);

 private:
  void AddStep(const KVL::XmlSelector& node) { BattleStepList.emplace_back(node); }
};

template <>
struct KVL::EnumNames<eSOULTOWER2_FLOORTYPE> {
  using E = eSOULTOWER2_FLOORTYPE;
  static constexpr std::string_view TypeName = "eSOULTOWER2_FLOORTYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"General", E::General}, {"BOSS", E::BOSS}};
};

template <>
struct KVL::EnumNames<SoulTower2Info::eSoulTower2InfoCategory> {
  using E = SoulTower2Info::eSoulTower2InfoCategory;
  static constexpr std::string_view TypeName = "eSoulTower2InfoCategory";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"StartDescription", E::StartDescription}, {"FailedDescription", E::FailedDescription}};
};
