#pragma once
// UIPopupCardDetailDetail: the card detail popup's side panel of the card's stats with every
// bonus. Keeps the card it was set up with and whether collection buffs count.
#include <optional>

#include "engine/core/Behaviour.h"
#include "net/messages/CS_CardData.h"

class UIPopupCardDetailDetail : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailDetail, engine::Behaviour)

 public:
  void Setup(const CS_CardData& card, bool collection_buff) {
    mCardData = card;
    mCollectionBuff = collection_buff;
  }
  void UnInit() { mCardData.reset(); }
  const std::optional<CS_CardData>& CardData() const { return mCardData; }

 private:
  std::optional<CS_CardData> mCardData;
  bool mCollectionBuff = false;
};
