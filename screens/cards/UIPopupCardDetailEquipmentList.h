#pragma once
// UIPopupCardDetailEquipmentList: the card detail popup's side list of the owned equipment the
// shown card may wear, sorted by socket (All, or one socket first). Rows and their sorting come
// with the equipment screens; this keeps the pairs, the sort and the tutorial's refresh event.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "player/PlayerEquipData.h"

class POPUP_CardDetail;

class UIPopupCardDetailEquipmentList : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailEquipmentList, engine::Behaviour)

 public:
  // The sort; All shows every socket.
  enum class eEquipmentOrderBy : int32_t { All = 0, Weapon = 1, Armor = 2, Accessory = 3 };

  void Init(POPUP_CardDetail& popup) { mPopup = &popup; }
  void UnInit() { mPairs.clear(); }
  void Refresh(bool rebuild_pairs);
  // Sorts by the socket and refreshes with rebuilt pairs.
  void ForceSort(eEquipmentOrderBy order);
  eEquipmentOrderBy CurrentSort() const { return mSort; }
  size_t Count() const { return mPairs.size(); }

 private:
  POPUP_CardDetail* mPopup = nullptr;  // the owner
  std::vector<EquipmentPairDataInfo> mPairs;
  eEquipmentOrderBy mSort = eEquipmentOrderBy::All;
};
