#pragma once
// PlayerEquipData: the equipment the account holds in its inventory: stacks of plain pieces
// (count per equipment idn) and individual pieces (expand idn below 0, with their own upgrade,
// skills and resources). Pieces worn by a card are the card's (PlayerCardData), not in this list.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/EquipmentInfo.h"
#include "net/messages/CS_CardEquipOfferData.h"
#include "net/messages/CS_EquipChangeSkillStandByData.h"
#include "net/messages/CS_EquipmentConfig.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/CS_EquipmentResourceData.h"
#include "net/messages/CS_PossessedEquipData.h"
#include "player/PlayerDataSingleton.h"

// One entry of the equipment lists: a held stack (m_ExpandIDN 0) or an individual piece
// (m_ExpandIDN below 0, count 1), with its table row (valid until the table reloads). Screens
// compare entries by address, never by value.
struct EquipmentPairDataInfo {
  CS_PossessedEquipData m_Item;
  int32_t m_ExpandIDN = 0;
  const EquipmentInfo* m_Info = nullptr;
  int32_t m_OfferEnchant = 0;

  // A weapon, armour or accessary, which takes jewels.
  bool IsEquipJewelAvailable() const;
  bool IsJewel() const;
  CS_EquipmentResourceData ToResorceData(uint8_t position) const;
};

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
  void SetupEquipList(const std::vector<CS_PossessedEquipData>& stacks,
                      const std::vector<CS_EquipmentExpandData>& pieces);
  // Sets a stack's count (removed at 0 or below); a negative idn with count 0 removes that piece.
  void UpdateEquipmentX(const CS_PossessedEquipData& possessed);
  void UpdateEquipmentX(int32_t idn, int32_t count) {
    UpdateEquipmentX(CS_PossessedEquipData::Make(idn, count));
  }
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

  // Stacks first, then individual pieces, each in the model's order: a stack with a count above 0
  // whose socket is listed or (filter other than None) whose row has any of the filter's bits; a
  // piece whose socket is listed. Rows missing from the table are left out with a warning.
  std::vector<EquipmentPairDataInfo> CreatePairData(
      eEQUIP_FILTER_FLAG filter, const std::vector<eEQUIP_SOCKET_TYPE>& sockets) const;
  // The equipment rows the offer allows (CheckEquipmentValid), in table order, one each, with the
  // enchant of the entry that offers them (a number's entry before a grade's); empty when none.
  static std::vector<EquipmentPairDataInfo> CreatePairDataFromOffer(
      const CS_CardEquipOfferData& offer);
  // The configuration's equipment_product_max_grade, else the highest grade of the table's
  // equipment that is not set equipment (0 without rows).
  int32_t GetProductMaxGrade() const;

  // What the last composition check found per material idn: how many held pieces it would use and
  // how many it would first make from their own materials.
  class ComposeMaterialFinder {
   public:
    struct Element {
      int64_t m_UseCount = 0;
      int64_t m_MakeCount = 0;
    };
    const Element& GetElement(int32_t idn) const;

   private:
    friend class PlayerEquipData;
    static constexpr int kMaxDepth = 16;
    bool Make(const PlayerEquipData& held, int32_t idn, int64_t count, int depth, int64_t& cost);
    std::map<int32_t, Element> elements_;
  };
  // Whether one piece of the recipe can be composed now from held stacks, a missing material
  // being made on the way from its own materials; sub_material_cost is the production cost of
  // those made on the way (0 when it cannot be composed). The finder keeps the walk.
  bool IsEnablecompositeness(int32_t idn, int64_t& sub_material_cost) const;
  bool IsEnablecompositeness(int32_t idn) const {
    int64_t cost = 0;
    return IsEnablecompositeness(idn, cost);
  }
  const ComposeMaterialFinder& GetComposeMaterialFinder() const { return composeFinder_; }

  // The localised name of the row; empty for none.
  static std::string GetName(const EquipmentInfo* info);
  // Localised "COMMON_EquipGrade_{0}".
  static std::string GetGradeDesc(int grade);
  // One line per ability of the row at the upgrade value: its function's description with the
  // value; with_links makes each line a link to the function's tooltip. Empty for none.
  static std::string GetAbilityDesc(const EquipmentInfo* info, int upgrade, bool with_links);
  // Localised "COMMON_EquipType_{0}" with the row's socket type name; empty for none.
  static std::string GetEquipmentType(const EquipmentInfo* info);

 private:
  CS_EquipmentConfig equipmentConfig_;
  std::vector<CS_PossessedEquipData> equipList_;
  std::vector<CS_EquipmentExpandData> expandList_;
  mutable ComposeMaterialFinder composeFinder_;
};

// Made in PlayerEquipData.cpp.
extern template class PlayerDataSingleton<PlayerEquipData>;
