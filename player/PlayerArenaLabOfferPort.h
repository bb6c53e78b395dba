#pragma once
// PlayerArenaLabOfferPort: what the arena lab reads of a season's card and equipment offer (the
// offered card and equipment identifiers, which the card and equipment models resolve against the
// tables). PlayerContentPorts installs that reading; without any port the offer cannot be read,
// and a received deck is kept as the server sent it.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/ServicePort.h"
#include "net/messages/CS_CardEquipOfferData.h"

class PlayerArenaLabOfferPort : public ServicePort<PlayerArenaLabOfferPort> {
 public:
  virtual std::optional<std::vector<int32_t>> OfferedCardIdns(const CS_CardEquipOfferData& /*offer*/) const {
    return std::nullopt;
  }
  virtual std::optional<std::vector<int32_t>> OfferedEquipmentIdns(const CS_CardEquipOfferData& /*offer*/) const {
    return std::nullopt;
  }
};
