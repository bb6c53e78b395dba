/*
 * Holds the account's buffs in one flat list and turns them into percents, icon categories and
 * tooltip texts. Updates are merged into the list by source and type, and the readers here filter
 * it by time, so an expired buff may stay in the list without counting. The calculations drop
 * expired buffs, add up the percents that apply and hand the sum to GameBuffRules for the
 * rounding.
 */
#include "player/PlayerGameBuffData.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/GameBuffRules.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerMembershipData.h"

// The comparison is strict: a buff whose end time equals the current time is already over. The
// smallest date must be tested first, since as a plain date it would look long expired.
bool PlayerGameBuffData::IsActive(const CS_GameBuffData& buff) {
  return buff.end_time == KVL::DateTime::MinValue() || TolvTime::REAL_TIME() < buff.end_time;
}

// Without a list nothing changes. Entries are applied in order, so if two share source and type,
// the later one wins. Buffs that no entry names are kept.
void PlayerGameBuffData::UpdateBuff(const std::optional<std::vector<CS_GameBuffData>>& list) {
  if (!list) return;
  for (const CS_GameBuffData& update : *list) {
    // Source and type together are the key: an event buff and a membership buff of the same type
    // live side by side. A replaced buff moves to the end of the list.
    std::erase_if(mBuffList, [&](const CS_GameBuffData& held) {
      return held.from_type == update.from_type && held.buff_type == update.buff_type;
    });
    if (update.update_type != eGameBuffUpdateType::Remove && update.buff_value > 0.0f)
      mBuffList.push_back(update);
  }
}

std::vector<CS_GameBuffData> PlayerGameBuffData::GetBuff(eGameBuffType type) const {
  std::vector<CS_GameBuffData> active;
  for (const CS_GameBuffData& buff : mBuffList) {
    if (buff.buff_type == type && IsActive(buff)) active.push_back(buff);
  }
  return active;
}

bool PlayerGameBuffData::HasBuff(eGameBuffType type) const {
  return std::any_of(mBuffList.begin(), mBuffList.end(), [&](const CS_GameBuffData& buff) {
    return buff.buff_type == type && IsActive(buff);
  });
}

// Drops the type from all sources, active or not.
void PlayerGameBuffData::RemoveBuff(eGameBuffType type) {
  std::erase_if(mBuffList, [&](const CS_GameBuffData& buff) { return buff.buff_type == type; });
}

void PlayerGameBuffData::RemoveExpiredBuff() {
  std::erase_if(mBuffList, [](const CS_GameBuffData& buff) { return !IsActive(buff); });
}

// Not const, because expired buffs are erased first; otherwise a list of dead buffs would count as
// filled.
bool PlayerGameBuffData::IsEmpty() {
  RemoveExpiredBuff();
  return mBuffList.empty();
}

void PlayerGameBuffData::ResetBuffUpdateType() {
  for (CS_GameBuffData& buff : mBuffList) buff.update_type = eGameBuffUpdateType::None;
}

std::optional<std::vector<CS_GameBuffData>> PlayerGameBuffData::GetGameBuff(
    eGameBuffIconCategory category, bool without_dungeon) const {
  std::vector<CS_GameBuffData> list;
  for (const CS_GameBuffData& buff : mBuffList) {
    if (!IsActive(buff)) continue;
    const eGameBuffIconCategory own = GetBuffCategory(buff);
    if (own != category) continue;
    // own equals category here, so the flag rejects a whole request: asking for a dungeon category
    // gives nullopt, and other categories are unaffected.
    if (without_dungeon && IsDungeonCategory(own)) continue;
    list.push_back(buff);
  }
  if (list.empty()) return std::nullopt;
  return list;
}

bool PlayerGameBuffData::IsDiscountGameBuff(eGameBuffType type) {
  return GameBuffRules::IsDiscount(type);
}

// The type decides first and the source only for types without an icon of their own. DungeonExpUp
// from a game item is therefore gamebuff_expup, while ArenaBPUp from a game item is
// gamebuff_gameitem. Sources not named here, such as the guild, count as events.
eGameBuffIconCategory PlayerGameBuffData::GetBuffCategory(const CS_GameBuffData& buff) {
  switch (buff.buff_type) {
    case eGameBuffType::DungeonExpUp:
      return eGameBuffIconCategory::gamebuff_expup;
    case eGameBuffType::DungeonGoldUp:
      return eGameBuffIconCategory::gamebuff_goldup;
    case eGameBuffType::DungeonEquipDrop:
      return eGameBuffIconCategory::gamebuff_equipdrop;
    case eGameBuffType::DungeonCPDrop:
      return eGameBuffIconCategory::gamebuff_cpdrop;
    case eGameBuffType::CardExpUp:
      return eGameBuffIconCategory::gamebuff_cardexpup;
    default:
      break;
  }
  switch (buff.from_type) {
    case eGameBuffFromType::GameItem:
      return eGameBuffIconCategory::gamebuff_gameitem;
    case eGameBuffFromType::Collection:
      return eGameBuffIconCategory::gamebuff_collection;
    case eGameBuffFromType::Membership:
      return eGameBuffIconCategory::gamebuff_membership;
    default:
      return eGameBuffIconCategory::gamebuff_event;
  }
}

bool PlayerGameBuffData::IsDungeonCategory(eGameBuffIconCategory category) {
  // Relies on the numeric values of the enum, so renumbering its entries changes the result.
  const int32_t value = static_cast<int32_t>(category);
  return value >= 1 && value <= 5;
}

int32_t PlayerGameBuffData::CalcBuffValue(int32_t value, double percent, bool is_discount) {
  return GameBuffRules::Apply(value, percent, is_discount);
}

// Percents are added, not compounded: buffs of 20 and 10 give 30. Expired buffs are skipped, so
// const callers need no clean-up first.
double PlayerGameBuffData::ActivePercent(eGameBuffType type) const {
  double percent = 0.0;
  for (const CS_GameBuffData& buff : mBuffList) {
    if (buff.buff_type == type && IsActive(buff)) percent += buff.buff_value;
  }
  return percent;
}

int32_t PlayerGameBuffData::CalcBuffValue(eGameBuffType type, int32_t value) {
  RemoveExpiredBuff();
  if (value < 1) return 0;
  return CalcBuffValue(value, ActivePercent(type), IsDiscountGameBuff(type));
}

int32_t PlayerGameBuffData::CalcBuffValueMulti(int32_t value, bool is_discount,
                                               std::span<const eGameBuffType> types) {
  RemoveExpiredBuff();
  if (value < 1) return 0;
  double percent = 0.0;
  // Summing before applying means one rounding step: 10 and 10 on 100 give 120, not 121. A type
  // listed twice counts twice, and is_discount holds for all the types together.
  for (const eGameBuffType type : types) percent += ActivePercent(type);
  return CalcBuffValue(value, percent, is_discount);
}

std::string PlayerGameBuffData::GameBuffTooltip(eGameBuffIconCategory category,
                                                const std::vector<CS_GameBuffData>& buffs,
                                                std::string& sub_text) {
  // Cleared before the early return, so the caller never keeps lines from an earlier tooltip.
  sub_text.clear();
  double sum = 0.0;
  // The buffs are taken as passed, without checking that they belong to the category; the caller
  // picks them, for example with GetGameBuff.
  for (const CS_GameBuffData& buff : buffs) {
    if (IsActive(buff)) sum += buff.buff_value;
  }
  if (sum <= 0.0) return {};
  const std::string key =
      "Tooltip_GameBuffCategory_" + std::string(KVL::EnumText::ToString(category));
  std::string title;
  if (category == eGameBuffIconCategory::gamebuff_membership) {
    const eMembershipType membership =
        PlayerMembershipData::Instance().GetCurrentMembershipType(eMembershipGroup::Membership);
    title = GlobalData::GetLocalizeText(key, sum,
                                        PlayerMembershipData::GetMembershipName(membership, false));
  } else {
    title = GlobalData::GetLocalizeText(key, sum);
  }
  for (const CS_GameBuffData& buff : buffs) {
    if (!IsActive(buff)) continue;
    // The break goes before each line but the first, so the text does not end with one.
    if (!sub_text.empty()) sub_text += '\n';
    sub_text += GlobalData::GetLocalizeText(
        "Tooltip_GameBuff_" + std::string(KVL::EnumText::ToString(buff.buff_type)),
        buff.buff_value);
  }
  return title;
}

std::string PlayerGameBuffData::GuildBuffTooltip(eGameBuffType type, float value) {
  return GlobalData::GetLocalizeText(
      "Tooltip_GuildBuff_" + std::string(KVL::EnumText::ToString(type)), value);
}

// The header declares this instantiation extern, so the template's members have to be generated
// here for other units to link.
template class PlayerDataSingleton<PlayerGameBuffData>;
