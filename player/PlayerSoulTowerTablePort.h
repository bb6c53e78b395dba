#pragma once
// PlayerSoulTowerTablePort: what the soul tower model reads of the tower design tables. The tables
// install their implementation at start-up; without it both towers have no rows and read as closed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/ServicePort.h"
#include "net/messages/CS_DeckBuffFuctionData.h"

class PlayerSoulTowerTablePort : public ServicePort<PlayerSoulTowerTablePort> {
 public:
  virtual size_t Tower1RowCount() const { return 0; }
  virtual size_t Tower2RowCount() const { return 0; }
  // The tower 2 floor row's DefeatBuffFunctionList; none without a row.
  virtual std::optional<std::vector<CS_DeckBuffFuctionData>> DefeatBuffFunctionList(int32_t /*floor*/) const {
    return std::nullopt;
  }
};
