#pragma once
// PlayerGameItemData: the game items the account holds (count per item idn) and the records of
// the items in use (timed effects).
#include <cstdint>
#include <optional>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_GameItemData.h"
#include "net/messages/CS_GameItemUsedData.h"
#include "net/messages/CS_PaidGameItemData.h"
#include "player/PlayerDataSingleton.h"

class PlayerGameItemData : public PlayerDataSingleton<PlayerGameItemData> {
 public:
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  // The held record, or null.
  const CS_GameItemData* GetItem(int32_t idn) const;
  // 0 when not held.
  int32_t GetItemCount(int32_t idn) const;
  // Sets the count: below 1 removes the item; an unknown item with a positive count is added.
  void UpdateItem(int32_t idn, int32_t count);
  void UpdateItemList(const std::optional<std::vector<CS_GameItemData>>& list);
  void RemoveItemAll(const std::vector<int32_t>& idns);
  // Replaces the record of the same item idx (adds it when new).
  void UpdateUsedItem(const CS_GameItemUsedData& used);

  const std::vector<CS_GameItemData>& ItemList() const { return mItemList; }
  std::vector<CS_GameItemUsedData> GetCopiedUsedItemList() const { return mUsedItemList; }
  // The in-use records of an item.
  std::vector<CS_GameItemUsedData> GetUsedItemList(int32_t idn) const;
  int32_t GetUsedItemCount(int32_t idn) const;
  // The latest expire time of the item's in-use records; the smallest date without one.
  KVL::DateTime GetMaxDeleteTimeByUsedItem(int32_t idn) const;

  // True for no list; else whether every listed item is held at least item_count times.
  bool ItemCheck(const std::optional<std::vector<CS_PaidGameItemData>>& paid) const;
  // The toast "COMMON_NotEnoughGameItem".
  static void NotEnoughItemAlarmMessage();

 private:
  std::vector<CS_GameItemData> mItemList;
  std::vector<CS_GameItemUsedData> mUsedItemList;
};
