#pragma once
// PlayerArenaLabOfferPort: what the arena lab reads of a season's card and equipment offer (the
// offered cards and equipment, which the card and equipment models resolve against the tables, and
// the equipment rows). PlayerContentPorts installs that reading; without any port the offer cannot
// be read, and a received deck is kept as the server sent it.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/ServicePort.h"
#include "net/messages/CS_CardEquipOfferData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerEquipData.h"

class PlayerArenaLabOfferPort : public ServicePort<PlayerArenaLabOfferPort> {
 public:
  virtual std::optional<std::vector<int32_t>> OfferedCardIdns(const CS_CardEquipOfferData& /*offer*/) const {
    return std::nullopt;
  }
  virtual std::optional<std::vector<int32_t>> OfferedEquipmentIdns(const CS_CardEquipOfferData& /*offer*/) const {
    return std::nullopt;
  }
  // PlayerCardData/PlayerEquipData.CreatePairDataFromOffer.
  virtual std::vector<CardPairDataInfo> OfferedCards(const CS_CardEquipOfferData& /*offer*/) const { return {}; }
  virtual std::vector<EquipmentPairDataInfo> OfferedEquipment(const CS_CardEquipOfferData& /*offer*/) const {
    return {};
  }
  // The equipment table's row, or null.
  virtual const EquipmentInfo* FindEquipment(int32_t /*equipment_idn*/) const { return nullptr; }
};
