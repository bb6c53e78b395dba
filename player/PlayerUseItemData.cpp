/*
 * Keeps the held battle items in a list and the bag as slots that store only item numbers, so each
 * bag read that needs a record looks the number up in the list. Login replaces both, and later
 * changes go through UpdateUseItem and UpdateBagPosition, where a removal from the list also
 * empties the slot. GetUseItemInBag catches the slots that still name an item the list lacks.
 */
#include "player/PlayerUseItemData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"

// An absent item list becomes an empty one, while an absent bag stays absent: GetEmptySlotInBag
// then answers 1, and the first UpdateBagPosition makes the bag.
void PlayerUseItemData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  mUseItemList = ack.useitem_list.value_or(std::vector<CS_UseItemData>{});
  mBagData = ack.useitem_bag_data;
}

// The pointer goes into mUseItemList, so it must not be kept across UpdateUseItem or a new login,
// which can move or remove the record.
const CS_UseItemData* PlayerUseItemData::GetUseItem(int32_t idn) const {
  for (const CS_UseItemData& item : mUseItemList) {
    if (item.useitem_idn == idn) return &item;
  }
  return nullptr;
}

int32_t PlayerUseItemData::GetUseItemCount(int32_t idn) const {
  const CS_UseItemData* item = GetUseItem(idn);
  return item == nullptr ? 0 : item->useitem_count;
}

void PlayerUseItemData::UpdateUseItem(int32_t idn, int32_t count) {
  const auto held =
      std::find_if(mUseItemList.begin(), mUseItemList.end(),
                   [&](const CS_UseItemData& item) { return item.useitem_idn == idn; });
  if (count < 1) {
    if (held != mUseItemList.end()) mUseItemList.erase(held);
    // Runs even when the list had no such item, so a slot naming an item that is not held is freed
    // as well.
    if (mBagData) {
      const int position = mBagData->GetPosition(idn);
      if (position != 0) mBagData->UpdateBagPosition(position, 0);
    }
    return;
  }
  if (held != mUseItemList.end()) {
    held->useitem_count = count;
    return;
  }
  CS_UseItemData item;
  item.useitem_idn = idn;
  item.useitem_count = count;
  mUseItemList.push_back(item);
}

void PlayerUseItemData::RemoveUseItemAll(const std::vector<int32_t>& idns) {
  for (const int32_t idn : idns) UpdateUseItem(idn, 0);
}

void PlayerUseItemData::UpdateBagPosition(int position, int32_t idn) {
  if (!mBagData) mBagData.emplace();
  // Clearing the old slot first keeps an item in one slot at most: moving 11 from slot 1 to slot 2
  // writes 0 to slot 1, then 11 to slot 2. With idn 0 this step is skipped and the given slot is
  // simply emptied.
  if (idn != 0) {
    const int old = mBagData->GetPosition(idn);
    if (old != 0) mBagData->UpdateBagPosition(old, 0);
  }
  if (position >= 1 && position <= kBagSlots) mBagData->UpdateBagPosition(position, idn);
}

int PlayerUseItemData::GetBagPosition(int32_t idn) const {
  if (!mBagData || idn == 0) return 0;
  return mBagData->GetPosition(idn);
}

int PlayerUseItemData::GetEmptySlotInBag() const {
  return mBagData ? mBagData->GetEmptySlot() : 1;
}

bool PlayerUseItemData::IsExistInBag(int32_t idn) const {
  return GetBagPosition(idn) != 0;
}

const CS_UseItemData* PlayerUseItemData::GetUseItemInBag(int position) {
  if (!mBagData || position < 1 || position > kBagSlots) return nullptr;
  const int32_t idn = mBagData->GetUseItemIDN(position);
  if (idn == 0) return nullptr;
  const CS_UseItemData* item = GetUseItem(idn);
  if (item == nullptr) mBagData->UpdateBagPosition(position, 0);
  return item;
}

std::vector<CS_UseItemData> PlayerUseItemData::ToBagItemList() {
  std::vector<CS_UseItemData> list;
  for (int position = 1; position <= kBagSlots; ++position) {
    if (const CS_UseItemData* item = GetUseItemInBag(position)) list.push_back(*item);
  }
  return list;
}

std::string PlayerUseItemData::GetName(int32_t idn) {
  const UseItemInfo* info = UseItemInfoManager::Instance().GetInfoByIntKey(idn);
  return info == nullptr ? std::string() : GlobalData::GetLocalizeText(info->NameKey);
}

std::vector<UseItemPairDataInfo> PlayerUseItemData::GetUseItemPairList() const {
  const UseItemInfoManager& items = UseItemInfoManager::Instance();
  const SkillInfoManager& skills = SkillInfoManager::Instance();
  std::vector<UseItemPairDataInfo> list;
  for (const CS_UseItemData& held : mUseItemList) {
    const UseItemInfo* info = items.GetInfoByIntKey(held.useitem_idn);
    if (info == nullptr) continue;
    const SkillInfo* skill = skills.GetInfoByStrKey(info->ActiveSkillID);
    if (skill == nullptr) continue;
    list.push_back({held, info, skill});
  }
  return list;
}

// The header declares this instantiation extern, so the template's code is made here, from the
// included PlayerDataSingletonImpl.h.
template class PlayerDataSingleton<PlayerUseItemData>;
