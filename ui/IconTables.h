/*
 * Declares the port's overrides and no data of its own, so instances are interchangeable and can
 * be created before the tables are loaded. The calls read the shared table managers when they are
 * made.
 */
#pragma once
// IconTables: the icon table port answered from the loaded design tables and the game formulas.
// A row the table lacks is "not found", as without the tables.
#include "ui/IconTablePort.h"

// With override on each method, a signature changed in the port fails to compile here instead of
// quietly falling back to the port's empty default.
class IconTables : public IconTablePort {
 public:
  std::string GachaIconID(int gachaIdn) override;
  std::string GiftBoxIconID(int giftBoxIdn) override;
  std::string GameItemIconID(int gameItemIdn) override;

  std::optional<CardRow> Card(int idn) override;
  std::string CardMainType(std::string_view cardTypeId) override;
  // Leaves the text as it is when the card is unknown.
  std::string ParseCPValue(int cardIdn, std::string_view text, std::string_view colorCode) override;
  int TotalEnchantPieceValue(int grade, int enchant) override;

  std::optional<EquipmentRow> Equipment(int idn) override;
  std::optional<EquipmentRow> EquipmentByKey(std::string_view id) override;
  std::vector<int> MakeEquipmentList(int resourceIdn) override;
  // Empty for an unknown resource and also for a socket the resource has no valid ability for.
  std::optional<FunctionValue> ResourceFunction(int resourceIdn, eEQUIP_SOCKET_TYPE socket, int upgrade) override;
  std::optional<EquipmentSetRow> EquipmentSet(int idn) override;
  std::optional<int> FindFullSet(const std::vector<CS_EquipmentExpandData>& equipment) override;

  std::optional<GameItemRow> GameItem(int idn) override;
  std::string GameItemText(int idn, bool description) override;
  std::optional<UseItemRow> UseItem(int idn) override;

  std::optional<SkillRow> Skill(int idn) override;
  std::optional<DungeonRow> Dungeon(int idn) override;
  std::optional<SkillRow> SkillByID(std::string_view id) override;
  std::string SkillDescription(int idn, bool withLinks) override;
  std::string TagDescription(std::string_view tag) override;

  std::vector<CS_RewardData> RealRewardSum(const std::vector<CS_RewardData>& rewards,
                                           const std::vector<eREWARD_TYPE>& ignored) override;
  // An empty onlyTypes means that the discount is not limited to certain types.
  CS_RewardData CalcMembershipDiscount(const CS_RewardData& reward, float rate,
                                       const std::vector<eREWARD_TYPE>& onlyTypes) override;
};
