#include "screens/cards/UIPopupCardDetailEquipmentList.h"

#include "ui/DialoguePort.h"

void UIPopupCardDetailEquipmentList::Refresh(bool rebuild_pairs) {
  if (rebuild_pairs || mPairs.empty()) {
    mPairs = PlayerEquipData::Instance().CreatePairData(
        eEQUIP_FILTER_FLAG::None,
        {eEQUIP_SOCKET_TYPE::Weapon, eEQUIP_SOCKET_TYPE::Armor, eEQUIP_SOCKET_TYPE::Accessary});
  }
  DialoguePort::Get().CustomEvent("UIPopupCardDetailEquipmentList_Refreash", this);
}

void UIPopupCardDetailEquipmentList::ForceSort(eEquipmentOrderBy order) {
  mSort = order;
  Refresh(true);
}
