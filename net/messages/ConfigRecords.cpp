// Operations of the configuration records.
#include <algorithm>

#include "net/messages/CS_AdRewardConditionData.h"
#include "net/messages/CS_AdRewardConfigData.h"
#include "net/messages/CS_AdRewardRewardData.h"
#include "net/messages/CS_AdRewardUserData.h"
#include "net/messages/CS_AppConfig.h"
#include "net/messages/CS_EachDungeonConfig.h"
#include "net/messages/CS_EquipmentConfig.h"
#include "net/messages/CS_ForcedDialogueCompleteStepConfig.h"
#include "net/messages/CS_GameConfig.h"
#include "net/messages/CS_HeavenialDungeonConfig.h"
#include "net/messages/CS_HeavenialEachDungeonConfig.h"
#include "net/messages/CS_PageMainConfig.h"
#include "net/messages/CS_PageMainPointMenuData.h"
#include "net/messages/CS_PointChargeConfig.h"
#include "net/messages/CS_PointChargePriceData.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_UrlConfig.h"
#include "net/messages/CS_WorldDungeonConfig.h"
#include "net/messages/CS_WorldDungeonRequireRewardData.h"
#include "net/messages/FindIn.h"
#include "net/messages/P_EquipmentUnEquipConfig.h"
#include "net/messages/P_EquipmentUpgradeConfig.h"
#include "net/messages/RecordTime.h"

// The result points into this record's own list, so it must not outlive the record or a change to
// the list. It is null when no entry has the type.
const CS_UrlConfig* CS_AppConfig::GetLinkUrl(eLinkURLType url_type) const {
  return FindIn(url_list, [&](const CS_UrlConfig& u) { return u.url_type == url_type; });
}

std::int32_t CS_GameConfig::GetForcedDialogueCompleteStep(eFORCED_DIALOGUE_TYPE type) const {
  const auto* entry =
      FindIn(forced_dialogue_complete_list,
             [&](const CS_ForcedDialogueCompleteStepConfig& c) { return c.dialogue_type == type; });
  // A result of 0 can mean either a missing entry or a stored step of 0.
  return entry ? entry->complete_step : 0;
}

// Skipping needs an entry with the button enabled, and the step must not be on the exception list.
// With exceptions 2 and 5, step 3 can be skipped and step 5 can't.
bool CS_GameConfig::EnableSkipButton(eFORCED_DIALOGUE_TYPE dialogue_type, std::uint8_t step) const {
  const auto* entry =
      FindIn(forced_dialogue_complete_list, [&](const CS_ForcedDialogueCompleteStepConfig& c) {
        return c.dialogue_type == dialogue_type;
      });
  if (!entry || !entry->enable_skip_button) return false;
  // An absent or empty exception list means that each step can be skipped.
  if (entry->dont_skip_step_list && !entry->dont_skip_step_list->empty()) {
    const auto& steps = *entry->dont_skip_step_list;
    return std::find(steps.begin(), steps.end(), step) == steps.end();
  }
  return true;
}

const CS_PageMainPointMenuData* CS_PageMainConfig::GetPointMenu(std::string_view page_name) const {
  if (!point_menu_list || point_menu_list->empty()) return nullptr;
  std::string name(page_name);
  // The search restarts from the beginning after each removal, so a prefix formed by joining the
  // remains goes too: "PAPAGE_GE_SHOP" becomes "PAGE_SHOP", then "SHOP". Names in the list are
  // compared as stored, so they must not contain the prefix.
  for (size_t at; (at = name.find("PAGE_")) != std::string::npos;) name.erase(at, 5);
  return FindIn(point_menu_list,
                [&](const CS_PageMainPointMenuData& m) { return m.page_name == name; });
}

const CS_EachDungeonConfig& CS_WorldDungeonConfig::GetEachConfig(std::int32_t dungeon_idn) const {
  const auto* entry = FindIn(each_dungeon_configs, [&](const CS_EachDungeonConfig& c) {
    return c.dungeon_idn == dungeon_idn;
  });
  // Callers always get a usable configuration. The reference leads either into the list or to the
  // default member, so it is bound to this record's lifetime.
  return entry ? *entry : default_dungeon_config;
}

const CS_HeavenialEachDungeonConfig* CS_HeavenialDungeonConfig::GetEachConfig(
    std::int32_t dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const {
  const auto of = [&](std::int32_t idn) {
    return FindIn(each_dungeon_config_list, [&](const CS_HeavenialEachDungeonConfig& c) {
      return c.difficulty == difficulty && c.dungeon_idn == idn;
    });
  };
  const auto* entry = of(dungeon_idn);
  // The entry with dungeon idn 0 serves as the default for its difficulty. Null is returned only
  // if that one is missing as well.
  return entry ? entry : of(0);
}

const std::vector<CS_PriorityRequireItemData>* CS_HeavenialDungeonConfig::GetReqRewardForReset(
    std::int32_t idn) const {
  const auto* entry =
      FindIn(require_reset_item_list,
             [&](const CS_WorldDungeonRequireRewardData& r) { return r.idn == idn; });
  // Null means that there is no entry for the idn, which differs from an entry whose list is
  // empty.
  return entry ? &entry->req_list : nullptr;
}

const std::vector<CS_PriorityRequireItemData>* CS_HeavenialDungeonConfig::GetReqRewardForPlay(
    std::int32_t idn) const {
  const auto* entry =
      FindIn(require_play_item_list,
             [&](const CS_WorldDungeonRequireRewardData& r) { return r.idn == idn; });
  return entry ? &entry->req_list : nullptr;
}

std::int32_t CS_HeavenialDungeonConfig::GetMaxDungeonIDN(eDUNGEON_DIFFICULTY difficulty) const {
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Normal:
      return normal_max_dungeon_idn;
    case eDUNGEON_DIFFICULTY::Hard:
      return hard_max_dungeon_idn;
    case eDUNGEON_DIFFICULTY::VeryHard:
      return veryhard_max_dungeon_idn;
    default:
      return 0;
  }
}

const P_EquipmentUnEquipConfig* CS_EquipmentConfig::FindUnEquipConfig(int grade) const {
  // Only the low byte takes part in the comparison, so a grade of 261 finds the entry for 5.
  const auto low = static_cast<std::uint8_t>(grade & 0xFF);
  return FindIn(unequip_configs, [&](const P_EquipmentUnEquipConfig& c) { return c.grade == low; });
}

namespace {

const P_EquipmentUpgradeConfig* UpgradeEntry(const std::vector<P_EquipmentUpgradeConfig>& list,
                                             int grade) {
  return FindIn(list, [&](const P_EquipmentUpgradeConfig& c) {
    // Both bounds are inclusive: a range of 3 to 5 covers grades 3, 4 and 5.
    return c.min_grade <= grade && c.max_grade >= grade;
  });
}

}  // namespace

int CS_EquipmentConfig::GetMaxUpgrade(int equip_grade) const {
  const auto* entry = UpgradeEntry(upgrade_config, equip_grade);
  return entry ? entry->max_upgrade : 0;
}

bool CS_EquipmentConfig::IsMaxUpgrade(int equip_grade, int upgrade_value) const {
  const auto* entry = UpgradeEntry(upgrade_config, equip_grade);
  // A grade without an entry is never at its maximum. Comparing with GetMaxUpgrade instead would
  // change that, since it gives 0 for such a grade and 0 >= 0 holds.
  return entry != nullptr && upgrade_value >= entry->max_upgrade;
}

const CS_PointChargePriceData* CS_PointChargeConfig::GetChargePriceData(int idx) const {
  // The index counts from 0: with three prices, 0 to 2 are valid, and anything else gives null.
  if (!charge_price_list || idx < 0 || static_cast<size_t>(idx) >= charge_price_list->size())
    return nullptr;
  return &(*charge_price_list)[static_cast<size_t>(idx)];
}

std::int32_t CS_PointChargeConfig::GetChargePointPrice(ePOINT_TYPE point) const {
  const auto* entry = FindIn(
      charge_price_list, [&](const CS_PointChargePriceData& p) { return p.point_type == point; });
  // The lookup goes by point type, not by position, and an unlisted type yields a price of 0.
  return entry ? entry->price : 0;
}

std::int32_t CS_PointChargeConfig::GetChargeCountPer(ePOINT_TYPE point) const {
  const auto* entry = FindIn(
      charge_price_list, [&](const CS_PointChargePriceData& p) { return p.point_type == point; });
  return entry ? entry->charge_count_per : 0;
}

const CS_AdRewardConditionData* CS_AdRewardConfigData::GetCondition(
    eAdRewardConditionType condition) const {
  return FindIn(condition_list,
                [&](const CS_AdRewardConditionData& c) { return c.condtion_type == condition; });
}

// Despite being a lookup, this can write to user_data: the view count is cleared on a new day. The
// last view time is left as it is, so until the caller updates it, further calls that day clear
// the count again.
const CS_AdRewardRewardData* CS_AdRewardConfigData::GetCurrReward(CS_AdRewardUserData* user_data,
                                                                  KVL::DateTime curr_time) const {
  if (!reward_list || reward_list->empty()) return nullptr;
  int view = 1;
  if (user_data != nullptr) {
    // Without a DailyCount condition the count carries over from day to day.
    if (GetCondition(eAdRewardConditionType::DailyCount) != nullptr &&
        record_time::DaysBetween(user_data->last_view_time, curr_time) >= 1) {
      user_data->view_count = 0;
    }
    // The reward is chosen for the view about to happen: after 2 counted views, view is 3. Without
    // user data it is the first.
    view = user_data->view_count + 1;
  }
  // A range short of its two bounds holds no view and ranks lowest as a fallback.
  const auto bound = [](const CS_AdRewardRewardData& r, size_t i) {
    // The range is dereferenced unchecked, which holds because the loop returns on a reward
    // without one before calling this, so the fallback has one too.
    return r.view_count_min_max->size() > i ? static_cast<int>((*r.view_count_min_max)[i]) : 0;
  };
  const CS_AdRewardRewardData* fallback = nullptr;
  for (const CS_AdRewardRewardData& reward : *reward_list) {
    // A reward without a range fits each view and ends the search, so entries placed after it are
    // never reached.
    if (!reward.view_count_min_max) return &reward;
    if (bound(reward, 0) <= view && bound(reward, 1) >= view) return &reward;
    // Past the last range, the reward with the highest upper bound applies: with ranges 1 to 3 and
    // 4 to 10, view 12 gets the second. On a tie the earlier entry stays.
    if (fallback == nullptr || bound(reward, 1) > bound(*fallback, 1)) fallback = &reward;
  }
  return fallback;
}
