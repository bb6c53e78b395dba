#pragma once
// UIPopupCardDetailAutoSkill: the card detail popup's side panel on which the player chooses the
// active skill (or the normal attack) the card uses by itself. Keeps the card it shows.
#include <optional>

#include "data/CardInfo.h"
#include "engine/core/Behaviour.h"
#include "net/messages/CS_CardData.h"

class UIPopupCardDetailAutoSkill : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailAutoSkill, engine::Behaviour)

 public:
  void Init() {}
  void Setup(const CS_CardData& card, const CardInfo* info) {
    mCardData = card;
    mInfo = info;
  }
  void Refresh() {}
  void UnInit() {
    mCardData.reset();
    mInfo = nullptr;
  }

 private:
  std::optional<CS_CardData> mCardData;
  const CardInfo* mInfo = nullptr;
};
