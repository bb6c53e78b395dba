#pragma once
// PlayerGameItemData: the game items the account holds (count per item idn) and the records of
// the items in use (timed effects). The lists that the screens read drop first what the game-item
// table no longer knows or what has expired, so that an expired item never counts as held.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/GameItemInfo.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GameItemData.h"
#include "net/messages/CS_GameItemUsedData.h"
#include "net/messages/CS_PaidGameItemData.h"
#include "player/PlayerDataSingleton.h"

// A held stack with its table row (the row stays valid until the table reloads).
struct GameItemPairDataInfo {
  CS_GameItemData m_Item;
  const GameItemInfo* m_Info = nullptr;
};

class PlayerGameItemData : public PlayerDataSingleton<PlayerGameItemData> {
 public:
  // The table's deletion times back to its own, then the login configuration's.
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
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

  // Drops held items without a table row, at a count of 0 or less or whose row's DeleteTime is
  // before now, and in-use records without a row or expired (a row with OptionDuration of 1 or
  // more and expire_time at or before now). True when anything went.
  bool CheckAndRemoveExpiredItems();
  // After that removal: the held list; the in-use records of items of a function; every held
  // stack whose row has the function, with its row, in the model's order.
  const std::vector<CS_GameItemData>& GetGameItemList();
  std::vector<CS_GameItemUsedData> GetUsedItembyFunction(eGameItem_FunctionType function);
  std::vector<GameItemPairDataInfo> GetGameItemPairList(eGameItem_FunctionType function);

  // True for no list; else whether every listed item is held at least item_count times.
  bool ItemCheck(const std::optional<std::vector<CS_PaidGameItemData>>& paid) const;
  // The toast "COMMON_NotEnoughGameItem".
  static void NotEnoughItemAlarmMessage();

 private:
  std::vector<CS_GameItemData> mItemList;
  std::vector<CS_GameItemUsedData> mUsedItemList;
};

// Made in PlayerGameItemData.cpp.
extern template class PlayerDataSingleton<PlayerGameItemData>;
