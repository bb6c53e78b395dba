#pragma once
// PlayerEquipData: the equipment the account holds in its inventory: stacks of plain pieces
// (count per equipment idn) and individual pieces (expand idn below 0, with their own upgrade,
// skills and resources). Pieces worn by a card are the card's (PlayerCardData), not in this list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/CS_EquipChangeSkillStandByData.h"
#include "net/messages/CS_EquipmentConfig.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_PossessedEquipData.h"
#include "player/PlayerDataSingleton.h"

class PlayerEquipData : public PlayerDataSingleton<PlayerEquipData> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  const CS_EquipmentConfig& mEquipmentConfig() const { return equipmentConfig_; }
  // The skill changes waiting at login; set to none once the screens walked them.
  std::optional<std::vector<CS_EquipChangeSkillStandByData>> EquipSkillChangeStandbyList;
  bool EquipSkilChangeStandbyCompleted = false;

  // Replaces both lists (the login notification, the list answer).
  void SetupEquipList(const std::vector<CS_PossessedEquipData>& stacks, const std::vector<CS_EquipmentExpandData>& pieces);
  // Sets a stack's count (removed at 0 or below); a negative idn with count 0 removes that piece.
  void UpdateEquipmentX(const CS_PossessedEquipData& possessed);
  void UpdateEquipmentX(int32_t idn, int32_t count) { UpdateEquipmentX(CS_PossessedEquipData::Make(idn, count)); }
  void UpdateEquipmentXList(const std::optional<std::vector<CS_PossessedEquipData>>& list);
  // Replaces the piece of the same expand idn (adds it when new).
  void UpdateEquipmentExpandData(const CS_EquipmentExpandData& piece);
  void RemoveEquipmentExpandData(int32_t expand_idn);
  // Each idn: a piece (below 1) by its expand idn, else the stack of that equipment idn.
  void RemoveEquipmentsX(const std::vector<int32_t>& idns);

  // The piece of that expand idn, or null.
  const CS_EquipmentExpandData* FindExpandEquipData(int32_t expand_idn) const;
  CS_EquipmentExpandData* FindExpandEquipData(int32_t expand_idn);
  // The count of a stack; 0 when none.
  int32_t GetPossessionCount(int32_t idn) const;
  // The upgrade value of a piece; 0 for none or an idn that is not negative.
  int32_t GetExpandUpgradeValue(int32_t expand_idn) const;
  const std::vector<CS_PossessedEquipData>& EquipList() const { return equipList_; }
  const std::vector<CS_EquipmentExpandData>& ExpandList() const { return expandList_; }

  // Localised "COMMON_EquipGrade_{0}".
  static std::string GetGradeDesc(int grade);

 private:
  CS_EquipmentConfig equipmentConfig_;
  std::vector<CS_PossessedEquipData> equipList_;
  std::vector<CS_EquipmentExpandData> expandList_;
};
