#pragma once
// PlayerUseItemData: the battle items the account holds and the four-slot battle bag.
//
// Rules: a count below 1 removes the item and frees its bag slot; a bag slot whose item is no
// longer held reads as empty and is cleared when read. Positions are 1 to 4.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/SkillInfo.h"
#include "data/UseItemInfo.h"
#include "net/messages/CS_UseItemBagData.h"
#include "net/messages/CS_UseItemData.h"
#include "player/PlayerDataSingleton.h"

// A held battle item with its table row and the row of its active skill (rows stay valid until
// their tables reload).
struct UseItemPairDataInfo {
  CS_UseItemData m_UseItemData;
  const UseItemInfo* m_UseItemInfo = nullptr;
  const SkillInfo* m_SkillInfo = nullptr;
};

class PlayerUseItemData : public PlayerDataSingleton<PlayerUseItemData> {
 public:
  static constexpr int kBagSlots = 4;

  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void ClearFromLogout() override { ResetState(); }

  // The held record, or null.
  const CS_UseItemData* GetUseItem(int32_t idn) const;
  int32_t GetUseItemCount(int32_t idn) const;
  const std::vector<CS_UseItemData>& UseItemList() const { return mUseItemList; }
  // The localised name of the item's row; empty without a row.
  static std::string GetName(int32_t idn);
  // The held items, in stored order, whose row exists and whose ActiveSkillID names a skill row.
  std::vector<UseItemPairDataInfo> GetUseItemPairList() const;
  // Sets the count: below 1 removes the item (and frees its bag slot); an unknown item with a
  // positive count is added.
  void UpdateUseItem(int32_t idn, int32_t count);
  void RemoveUseItemAll(const std::vector<int32_t>& idns);

  // Makes the bag when missing, clears the item's old slot and writes it at the position
  // (position 0 only clears).
  void UpdateBagPosition(int position, int32_t idn);
  // 1 to 4, or 0 when not in the bag (or without a bag).
  int GetBagPosition(int32_t idn) const;
  // The first empty slot, 0 when the bag is full, 1 without a bag.
  int GetEmptySlotInBag() const;
  bool IsExistInBag(int32_t idn) const;
  // The held record of the item at the position, or null; a slot whose item is no longer held is
  // cleared.
  const CS_UseItemData* GetUseItemInBag(int position);
  // The bag's held items in slot order.
  std::vector<CS_UseItemData> ToBagItemList();
  const std::optional<CS_UseItemBagData>& BagData() const { return mBagData; }

 private:
  std::vector<CS_UseItemData> mUseItemList;
  std::optional<CS_UseItemBagData> mBagData;
};

// Made in PlayerUseItemData.cpp.
extern template class PlayerDataSingleton<PlayerUseItemData>;
