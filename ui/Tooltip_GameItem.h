#pragma once
// Tooltip_GameItem: the game item tooltip: item type, name, count held, and the description with
// the item's function, duration, cool time, stacking and expiry lines.
#include <string>

#include "kvl/data/DateTime.h"
#include "ui/TooltipStaticIconProperty.h"

class GameItemInfo;

class Tooltip_GameItem : public TooltipStaticIconProperty {
 public:
  bool CreateTooltip(Tooltip& tooltip) override;

  static std::string GetUpperName(std::string_view itemType);
  static std::string GetName(int gameItemIdn);
  static std::string GetHaveInfo(int gameItemIdn, int& count);
  static std::string GetDescription(int gameItemIdn);
  static std::string GetOptionDescription(const GameItemInfo* row);
  static std::string GetOptionDescription(int gameItemIdn);
  static std::string GetTimeDescription(const GameItemInfo* row);
  static std::string GetTimeDescription(int gameItemIdn);
  static std::string GetFullDescription(int gameItemIdn);
  // Whether a delete time is a real expiry (the minimum and maximum dates both mean never).
  static bool Expires(const KVL::DateTime& deleteTime);
};
