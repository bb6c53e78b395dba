/*
 * Keeps the account's game items in two lists: the stock with one count per item, and the used
 * items, each with its own expiry time. Login first refreshes the item table, then the post-login
 * notice fills both lists, and later updates go through UpdateItem and UpdateUsedItem. The list
 * getters that are not const purge expired entries before answering; the const queries read the
 * lists as they are.
 */
#include "player/PlayerGameItemData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/GameItemInfoManager.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerUiPort.h"

void PlayerGameItemData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  GameItemInfoManager& table = GameItemInfoManager::Instance();
  // Must come before the updates and runs even when there are none, so that changes from an
  // earlier login do not linger in the table.
  table.ResetUpdateInfoToOriginal();
  if (!ack.game_config.gameitem_updatelist) return;
  for (const CS_GameConfig_GameItemUpdate& update : *ack.game_config.gameitem_updatelist)
    table.UpdateItemInfo(&update);
}

void PlayerGameItemData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  // Both lists are replaced in full: a notice without a list leaves that list empty. Going through
  // UpdateItem drops counts below 1 and lets the last of several entries for one item win.
  mItemList.clear();
  if (notify.game_item_list) {
    for (const CS_GameItemData& item : *notify.game_item_list)
      UpdateItem(item.item_idn, item.item_count);
  }
  mUsedItemList = notify.game_item_used_list.value_or(std::vector<CS_GameItemUsedData>{});
}

// The pointer leads into mItemList, so it must not be kept across an update or a purge, which can
// move or erase entries.
const CS_GameItemData* PlayerGameItemData::GetItem(int32_t idn) const {
  for (const CS_GameItemData& item : mItemList) {
    if (item.item_idn == idn) return &item;
  }
  return nullptr;
}

int32_t PlayerGameItemData::GetItemCount(int32_t idn) const {
  const CS_GameItemData* item = GetItem(idn);
  return item == nullptr ? 0 : item->item_count;
}

// count is the new total, not a change: holding 3 and updating with 5 leaves 5. A count below 1
// removes the entry, so this method stores one entry per item with a count of at least 1.
void PlayerGameItemData::UpdateItem(int32_t idn, int32_t count) {
  const auto held = std::find_if(mItemList.begin(), mItemList.end(),
                                 [&](const CS_GameItemData& item) { return item.item_idn == idn; });
  if (count < 1) {
    if (held != mItemList.end()) mItemList.erase(held);
  } else if (held != mItemList.end()) {
    held->item_count = count;
  } else {
    CS_GameItemData item;
    item.item_idn = idn;
    item.item_count = count;
    mItemList.push_back(item);
  }
}

void PlayerGameItemData::UpdateItemList(const std::optional<std::vector<CS_GameItemData>>& list) {
  if (!list) return;
  for (const CS_GameItemData& item : *list) UpdateItem(item.item_idn, item.item_count);
}

void PlayerGameItemData::RemoveItemAll(const std::vector<int32_t>& idns) {
  for (const int32_t idn : idns) UpdateItem(idn, 0);
}

void PlayerGameItemData::UpdateUsedItem(const CS_GameItemUsedData& used) {
  for (CS_GameItemUsedData& entry : mUsedItemList) {
    // Matched by item_idx, not item_idn: the same item can be used several times, and each use
    // keeps its own entry.
    if (entry.item_idx == used.item_idx) {
      entry = used;
      return;
    }
  }
  mUsedItemList.push_back(used);
}

std::vector<CS_GameItemUsedData> PlayerGameItemData::GetUsedItemList(int32_t idn) const {
  std::vector<CS_GameItemUsedData> list;
  for (const CS_GameItemUsedData& entry : mUsedItemList) {
    if (entry.item_idn == idn) list.push_back(entry);
  }
  return list;
}

// Counts the entries, including any that have expired but are not yet purged.
int32_t PlayerGameItemData::GetUsedItemCount(int32_t idn) const {
  return static_cast<int32_t>(
      std::count_if(mUsedItemList.begin(), mUsedItemList.end(),
                    [&](const CS_GameItemUsedData& entry) { return entry.item_idn == idn; }));
}

// The smallest date means that no used entry of this item has a later expiry time.
KVL::DateTime PlayerGameItemData::GetMaxDeleteTimeByUsedItem(int32_t idn) const {
  KVL::DateTime latest = KVL::DateTime::MinValue();
  for (const CS_GameItemUsedData& entry : mUsedItemList) {
    if (entry.item_idn == idn && latest < entry.expire_time) latest = entry.expire_time;
  }
  return latest;
}

// No list, or an empty one, means nothing to pay and passes. An item not held counts as 0.
bool PlayerGameItemData::ItemCheck(
    const std::optional<std::vector<CS_PaidGameItemData>>& paid) const {
  if (!paid) return true;
  return std::all_of(paid->begin(), paid->end(), [&](const CS_PaidGameItemData& item) {
    return GetItemCount(item.item_idn) >= item.item_count;
  });
}

void PlayerGameItemData::NotEnoughItemAlarmMessage() {
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("COMMON_NotEnoughGameItem"));
}

bool PlayerGameItemData::CheckAndRemoveExpiredItems() {
  const GameItemInfoManager& table = GameItemInfoManager::Instance();
  // Read once, so both lists are judged at the same moment.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const auto item_gone = [&](const CS_GameItemData& item) {
    const GameItemInfo* info = table.GetInfoByIntKey(item.item_idn);
    // An item without a table row is dropped too. At exactly DeleteTime the item is still kept.
    return info == nullptr || item.item_count <= 0 || info->DeleteTime < now;
  };
  const auto used_gone = [&](const CS_GameItemUsedData& used) {
    const GameItemInfo* info = table.GetInfoByIntKey(used.item_idn);
    // Time ends only used items with an OptionDuration of at least 1; the others stay whatever
    // their expire_time. At exactly expire_time the entry goes.
    return info == nullptr || (info->OptionDuration >= 1 && used.expire_time <= now);
  };
  const size_t before = mItemList.size() + mUsedItemList.size();
  mItemList.erase(std::remove_if(mItemList.begin(), mItemList.end(), item_gone), mItemList.end());
  mUsedItemList.erase(std::remove_if(mUsedItemList.begin(), mUsedItemList.end(), used_gone),
                      mUsedItemList.end());
  // Nothing is added in between, so a different total means something was removed.
  return mItemList.size() + mUsedItemList.size() != before;
}

// Returns the live list, so later updates show through the reference.
const std::vector<CS_GameItemData>& PlayerGameItemData::GetGameItemList() {
  CheckAndRemoveExpiredItems();
  return mItemList;
}

// Matches on the function in the item table, so entries of different items can come back together,
// as copies in list order.
std::vector<CS_GameItemUsedData> PlayerGameItemData::GetUsedItembyFunction(
    eGameItem_FunctionType function) {
  CheckAndRemoveExpiredItems();
  const GameItemInfoManager& table = GameItemInfoManager::Instance();
  std::vector<CS_GameItemUsedData> list;
  for (const CS_GameItemUsedData& used : mUsedItemList) {
    const GameItemInfo* info = table.GetInfoByIntKey(used.item_idn);
    if (info != nullptr && info->OptionFunction == function) list.push_back(used);
  }
  return list;
}

std::vector<GameItemPairDataInfo> PlayerGameItemData::GetGameItemPairList(
    eGameItem_FunctionType function) {
  CheckAndRemoveExpiredItems();
  const GameItemInfoManager& table = GameItemInfoManager::Instance();
  std::vector<GameItemPairDataInfo> list;
  for (const CS_GameItemData& item : mItemList) {
    const GameItemInfo* info = table.GetInfoByIntKey(item.item_idn);
    // The pair carries the table row along, which saves the caller a second lookup.
    if (info != nullptr && info->OptionFunction == function) list.push_back({item, info});
  }
  return list;
}

template class PlayerDataSingleton<PlayerGameItemData>;
