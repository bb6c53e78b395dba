// PlayerEventData: the player events, the name lists, the banner shortcuts and the battle-event
// descriptions.
#include <algorithm>

#include "base/TolvTime.h"
#include "net/messages/EventMissionMessages.h"
#include "player/ModelLists.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerUiPort.h"

using model_lists::Holds;

// The pointer leads into mEventData, so any update that erases, appends or replaces events can
// leave it dangling; use it at once and don't store it. Null covers both no data held and an
// unknown idn.
const CS_PlayerEventData* PlayerEventData::GetEventData(int32_t idn) const {
  if (!mEventData) return nullptr;
  for (const CS_PlayerEventData& event : *mEventData) {
    if (event.event_idn == idn) return &event;
  }
  return nullptr;
}

// Both tests must hold for the same event: the type matches and IsRewardValid accepts it.
bool PlayerEventData::HasRewardEvent(ePlayerEventType type) const {
  return mEventData &&
         std::any_of(mEventData->begin(), mEventData->end(), [type](const CS_PlayerEventData& e) {
           return e.event_type == type && e.IsRewardValid();
         });
}

bool PlayerEventData::HasValueEvent() const {
  return mEventData && std::any_of(mEventData->begin(), mEventData->end(),
                                   [](const CS_PlayerEventData& e) { return e.IsValueValid(); });
}

// Asks three sources in turn: the cached flag, the announced names, then the held events. The last
// scan takes events of every type, while HasRewardTakeEnable is computed from RewardTake events
// alone.
bool PlayerEventData::ExistRewardTakeTakeEnable() const {
  if (HasRewardTakeEnable) return true;
  if (std::any_of(mRewardEventNameList.begin(), mRewardEventNameList.end(),
                  [](const CS_PlayerRewardEventNameData& n) { return n.is_take_enable; })) {
    return true;
  }
  const KVL::DateTime now = TolvTime::REAL_TIME();
  return mEventData &&
         std::any_of(mEventData->begin(), mEventData->end(),
                     [now](const CS_PlayerEventData& e) { return e.HasTakeEnable(now); });
}

// The update flag in PlayerData can answer before any name list is held. Failing that, an
// announced name of any type other than None and RewardValue counts.
bool PlayerEventData::ExistRewardTakeEvent() const {
  if (PlayerData::Instance().HasFlag_CheckUpdateData(
          eCheckUpdateDataFlag::HasEventPlayerRewardTake))
    return true;
  return std::any_of(mRewardEventNameList.begin(), mRewardEventNameList.end(),
                     [](const CS_PlayerRewardEventNameData& n) {
                       return n.event_type != ePlayerEventType::None &&
                              n.event_type != ePlayerEventType::RewardValue;
                     });
}

bool PlayerEventData::ExistRewardValueEvent() const {
  if (PlayerData::Instance().HasFlag_CheckUpdateData(
          eCheckUpdateDataFlag::HasEventPlayerRewardValue))
    return true;
  return std::any_of(mRewardEventNameList.begin(), mRewardEventNameList.end(),
                     [](const CS_PlayerRewardEventNameData& n) {
                       return n.event_type == ePlayerEventType::RewardValue;
                     });
}

// Takes either a real event idn or one of the two negative constants, which stand for a whole
// group: -2 answers with HasValueUpdated, -1 looks at all RewardTake events.
bool PlayerEventData::CheckAlarm(int32_t idn) const {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (idn == REWARD_VALUE_IDN) return HasValueUpdated;
  if (idn == REWARD_TAKE_IDN) {
    if (HasRewardTakeEnable) return true;
    return mEventData &&
           std::any_of(mEventData->begin(), mEventData->end(), [now](const CS_PlayerEventData& e) {
             return e.event_type == ePlayerEventType::RewardTake && e.HasTakeEnable(now);
           });
  }
  // The name list is asked first because it can raise the alarm for an event whose data is not
  // held in mEventData.
  for (const CS_PlayerRewardEventNameData& name : mRewardEventNameList) {
    if (name.event_idn == idn && name.is_take_enable) return true;
  }
  const CS_PlayerEventData* event = GetEventData(idn);
  return event != nullptr && event->HasTakeEnable(now);
}

// The new list replaces the old one entirely; an absent list empties it.
void PlayerEventData::UpdateEventNameList(
    const std::optional<std::vector<CS_PlayerRewardEventNameData>>& list) {
  mRewardEventNameList = list.value_or(std::vector<CS_PlayerRewardEventNameData>{});
}

void PlayerEventData::UpdateUEventName(
    const std::optional<std::vector<CS_PlayerUEventNameData>>& list) {
  if (list) {
    mUEventNameList = list;
  } else {
    // An absent list is stored as an empty vector, so after this call the optional has a value
    // either way.
    mUEventNameList.emplace();
  }
}

void PlayerEventData::UpdatePlayerEventData(
    bool reset, const std::optional<std::vector<CS_PlayerEventData>>& list) {
  // No list and no reset means nothing changed, so the held events stay. An absent list with reset
  // still goes on and drops the held reward events.
  if (!list && !reset) return;
  if (!mEventData) {
    mEventData = list;
  } else {
    // Reward and value events share mEventData, so only those passing IsRewardValid are replaced.
    // With one reward event and one value-only event held and two events arriving, the value event
    // stays in front and the list ends with three.
    std::erase_if(*mEventData, [](const CS_PlayerEventData& e) { return e.IsRewardValid(); });
    if (list) mEventData->insert(mEventData->end(), list->begin(), list->end());
  }
  CheckMainHasRewardTakeEnable();
}

// Recomputes the flag from the held events, so unlike the other updates it can also lower it.
void PlayerEventData::CheckMainHasRewardTakeEnable() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  HasRewardTakeEnable =
      mEventData &&
      std::any_of(mEventData->begin(), mEventData->end(), [now](const CS_PlayerEventData& e) {
        return e.event_type == ePlayerEventType::RewardTake && e.HasTakeEnable(now);
      });
}

void PlayerEventData::UpdateEventRewardTakeInfo(
    const std::optional<std::vector<P_PlayerEventGetTakeEnableData>>& list) {
  if (!list || !mEventData) return;
  for (const P_PlayerEventGetTakeEnableData& entry : *list) {
    for (CS_PlayerEventData& event : *mEventData) {
      if (event.event_idn != entry.event_idn) continue;
      if (event.reward_list) {
        for (CS_PlayerEventRewardData& reward : *event.reward_list) {
          // Only raises take_enable; rewards missing from the entry keep the state they had.
          if (Holds(entry.reward_idx_list, reward.idx)) reward.take_enable = true;
        }
      }
      if (event.event_type == ePlayerEventType::RewardTake) HasRewardTakeEnable = true;
      break;
    }
  }
}

// Marks one reward as taken and opens those the server lists as newly available.
// HasRewardTakeEnable can only go up here, so the caller has to recount it afterwards.
void PlayerEventData::UpdateTaked(int32_t idn, int32_t idx,
                                  const std::optional<std::vector<int32_t>>& enabled) {
  for (CS_PlayerRewardEventNameData& name : mRewardEventNameList) {
    if (name.event_idn != idn) continue;
    // Done before the mEventData check, since a name can be announced while no event data is held.
    name.is_take_enable = false;
    break;
  }
  if (!mEventData) return;
  for (CS_PlayerEventData& event : *mEventData) {
    if (event.event_idn != idn) continue;
    if (!event.reward_list) return;
    for (CS_PlayerEventRewardData& reward : *event.reward_list) {
      // The taken reward is tested first and wins over the enabled list. With idx 2 and enabled
      // {2, 3}, reward 2 becomes taken and only reward 3 is opened.
      if (reward.idx == idx) {
        reward.take_enable = false;
        reward.already_taked = true;
      } else if (enabled && Holds(*enabled, reward.idx)) {
        reward.take_enable = true;
        if (event.event_type == ePlayerEventType::RewardTake) HasRewardTakeEnable = true;
      }
    }
    return;
  }
}

void PlayerEventData::UpdateValueEventData(
    bool reset, const std::optional<std::vector<CS_PlayerEventData>>& list) {
  // Cleared ahead of the early return, so an answer without a list also ends the value alarm.
  HasValueUpdated = false;
  if (!list && !reset) return;
  if (!mEventData) {
    mEventData = list;
    return;
  }
  // The counterpart of the reward update: only events passing IsValueValid make way for the new
  // list.
  std::erase_if(*mEventData, [](const CS_PlayerEventData& e) { return e.IsValueValid(); });
  if (list) mEventData->insert(mEventData->end(), list->begin(), list->end());
}

void PlayerEventData::UpdateEventValueInfo(
    const std::optional<std::vector<P_PlayerEventValueUpdateData>>& list) {
  if (!list || !mEventData) return;
  for (const P_PlayerEventValueUpdateData& entry : *list) {
    for (CS_PlayerEventData& event : *mEventData) {
      // An event with the right idn but no value list is passed over and the search goes on; the
      // break below ends it at the first event that has one.
      if (event.event_idn != entry.event_idn || !event.value_list) continue;
      for (CS_PlayerEventValueData& value : *event.value_list) {
        if (value.idx == entry.reward_idx) value.value = entry.value;
      }
      break;
    }
  }
}

void PlayerEventData::UpdateEventBannerShortcut(
    const std::optional<_P_EventBannerShortcutContainer>& container) {
  if (container) {
    if (container->event_banner_shortcut_list) {
      for (const CS_EventBannerShortcutData& shortcut : *container->event_banner_shortcut_list) {
        // Erasing the held entry first keeps one shortcut per event and moves the updated one to
        // the back. Holding 1, 2 and receiving 1 gives 2, 1, so 2 is now the one
        // GetEventBannerShortcut returns.
        std::erase_if(mEventBannerShortcutList, [&](const CS_EventBannerShortcutData& held) {
          return held.event_idn == shortcut.event_idn;
        });
        mEventBannerShortcutList.push_back(shortcut);
      }
    }
    // Removal follows the additions, so an idn in both lists ends up removed.
    if (container->remove_event_idns) {
      std::erase_if(mEventBannerShortcutList, [&](const CS_EventBannerShortcutData& held) {
        return Holds(*container->remove_event_idns, held.event_idn);
      });
    }
  }
  // Runs even without a container, because time or payments may have ended held shortcuts.
  PruneBannerShortcuts();
}

void PlayerEventData::PruneBannerShortcuts() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const float paid = PlayerData::Instance().PaymentTotal;
  std::erase_if(mEventBannerShortcutList, [&](const CS_EventBannerShortcutData& s) {
    // The end time is exclusive: a shortcut ending exactly now is dropped. One without
    // progress_time never expires by the clock.
    if (s.progress_time && s.progress_time->end_time <= now) return true;
    // Reaching the maximum is enough: with condition_max_value 50, a total of 50 drops the
    // shortcut and 49 keeps it.
    return s.condition_type == eEventBannerConditionType::Payment &&
           paid >= static_cast<float>(s.condition_max_value);
  });
}

const CS_EventBannerShortcutData* PlayerEventData::GetEventBannerShortcut() {
  // Pruned on each read, as a shortcut can expire between two server updates. The returned pointer
  // is good only until the list changes again.
  PruneBannerShortcuts();
  return mEventBannerShortcutList.empty() ? nullptr : &mEventBannerShortcutList.front();
}

void PlayerEventData::UpdateBattleEventCommon(
    const std::optional<std::vector<CS_BattleEventDescriptionContainer>>& list) {
  mBattleEventCommonDescriptionList = list;
}

const CS_BattleEventDescriptionData* PlayerEventData::FindCurrentBattleEvent(
    int32_t common_idn, KVL::DateTime t) const {
  // Zero and negative idns mean no battle event and are never looked up.
  if (common_idn <= 0 || !mBattleEventCommonDescriptionList) return nullptr;
  for (const CS_BattleEventDescriptionContainer& container : *mBattleEventCommonDescriptionList) {
    if (container.common_idn == common_idn) return container.FindCurrBattleEvent(t);
  }
  return nullptr;
}

// ---- answers

void PlayerEventData::Apply(const G2C_PlayerEventGetAck& ack) {
  // The list goes in first, because the take-enable entries can only mark events already held.
  UpdatePlayerEventData(ack.is_reset, ack.player_event_list);
  UpdateEventRewardTakeInfo(ack.take_enable_list);
}

void PlayerEventData::Apply(const G2C_PlayerEventRewardTakeAck& ack) {
  if (ack.result == ePlayerEventRewardTakeResult::Success) {
    if (ack.reward_apply_data) PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
    UpdateTaked(ack.event_idn, ack.reward_idx, ack.update_enable_reward_idx_list);
  }
  // Checked whatever the result, so a refused take can still bring a fresh list. It comes after
  // UpdateTaked so that the server's list has the last word.
  if (ack.refresh_event_list) {
    UpdatePlayerEventData(true, ack.refresh_event_list);
  } else {
    // Lowers the flag when the reward just taken was the last one available; the refresh branch
    // gets the same recount inside UpdatePlayerEventData.
    CheckMainHasRewardTakeEnable();
  }
}

void PlayerEventData::Apply(const G2C_PlayerEventValueGetAck& ack) {
  // Events before values, since the value entries are written into the events this call puts in
  // place.
  UpdateValueEventData(ack.is_reset, ack.player_event_list);
  UpdateEventValueInfo(ack.value_update_list);
}
