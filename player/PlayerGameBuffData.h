#pragma once
// PlayerGameBuffData: the account's game buffs (from items, events, collections, membership and
// the guild), as the state refresh sends them, and the arithmetic that applies them to a cost or a
// gain.
//
// A buff is active while its end time is the smallest date (no end) or later than TolvTime's
// REAL_TIME. buff_value is a percent: discounts lower a value, the others raise it.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/messages/CS_GameBuffData.h"
#include "player/PlayerDataSingleton.h"
#include "player/eGameBuffIconCategory.h"

class PlayerGameBuffData : public PlayerDataSingleton<PlayerGameBuffData> {
 public:
  void ClearFromLogout() override { ResetState(); }

  // Each entry replaces the cached buffs of its source and type; a removal, or a value of 0 or
  // less, leaves none of them.
  void UpdateBuff(const std::optional<std::vector<CS_GameBuffData>>& list);
  // The active buffs of the type (possibly none).
  std::vector<CS_GameBuffData> GetBuff(eGameBuffType type) const;
  bool HasBuff(eGameBuffType type) const;
  void RemoveBuff(eGameBuffType type);
  void RemoveExpiredBuff();
  // After dropping the expired ones.
  bool IsEmpty();
  // Every buff's update type back to None (the new-marks were shown).
  void ResetBuffUpdateType();
  // A new list of the active buffs of the category (without the dungeon categories' buffs when
  // asked); none when empty.
  std::optional<std::vector<CS_GameBuffData>> GetGameBuff(eGameBuffIconCategory category,
                                                          bool without_dungeon) const;
  const std::vector<CS_GameBuffData>& BuffList() const { return mBuffList; }

  static bool IsDiscountGameBuff(eGameBuffType type);
  static eGameBuffIconCategory GetBuffCategory(const CS_GameBuffData& buff);
  // The categories 1 to 5 (experience, card experience, gold, equipment and piece drops).
  static bool IsDungeonCategory(eGameBuffIconCategory category);

  // percent <= 0: value. Discount: value - round-half-even(percent / 100 * value). Else
  // value * (1 + percent / 100), rounded half to even. Never below 0.
  static int32_t CalcBuffValue(int32_t value, double percent, bool is_discount);
  // The value after the active buffs of the type (dropping expired ones first); 0 for a value
  // below 1.
  int32_t CalcBuffValue(eGameBuffType type, int32_t value);
  // The summed percents of the active buffs of the types, applied once; 0 for a value below 1.
  int32_t CalcBuffValueMulti(int32_t value, bool is_discount, std::span<const eGameBuffType> types);

  // The category's title "Tooltip_GameBuffCategory_{name}" with the summed value (and, for
  // membership, the current membership's name), and one line per buff in sub_text; both empty
  // when the sum is not above 0.
  static std::string GameBuffTooltip(eGameBuffIconCategory category,
                                     const std::vector<CS_GameBuffData>& buffs,
                                     std::string& sub_text);
  // "Tooltip_GuildBuff_{type}" with the value.
  static std::string GuildBuffTooltip(eGameBuffType type, float value);

 private:
  static bool IsActive(const CS_GameBuffData& buff);
  double ActivePercent(eGameBuffType type) const;

  std::vector<CS_GameBuffData> mBuffList;
};

// Made in PlayerGameBuffData.cpp.
extern template class PlayerDataSingleton<PlayerGameBuffData>;
