#include "player/PlayerGameItemData.h"

#include <algorithm>

#include "app/GlobalData.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerUiPort.h"

void PlayerGameItemData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  mItemList.clear();
  if (notify.game_item_list) {
    for (const CS_GameItemData& item : *notify.game_item_list) UpdateItem(item.item_idn, item.item_count);
  }
  mUsedItemList = notify.game_item_used_list.value_or(std::vector<CS_GameItemUsedData>{});
}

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

int32_t PlayerGameItemData::GetUsedItemCount(int32_t idn) const {
  return static_cast<int32_t>(std::count_if(mUsedItemList.begin(), mUsedItemList.end(),
                                            [&](const CS_GameItemUsedData& entry) { return entry.item_idn == idn; }));
}

KVL::DateTime PlayerGameItemData::GetMaxDeleteTimeByUsedItem(int32_t idn) const {
  KVL::DateTime latest = KVL::DateTime::MinValue();
  for (const CS_GameItemUsedData& entry : mUsedItemList) {
    if (entry.item_idn == idn && latest < entry.expire_time) latest = entry.expire_time;
  }
  return latest;
}

bool PlayerGameItemData::ItemCheck(const std::optional<std::vector<CS_PaidGameItemData>>& paid) const {
  if (!paid) return true;
  return std::all_of(paid->begin(), paid->end(),
                     [&](const CS_PaidGameItemData& item) { return GetItemCount(item.item_idn) >= item.item_count; });
}

void PlayerGameItemData::NotEnoughItemAlarmMessage() {
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("COMMON_NotEnoughGameItem"));
}
