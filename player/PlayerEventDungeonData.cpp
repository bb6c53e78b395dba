/*
 * Keeps the event dungeons known to the client and decides whether a player may enter one, with
 * which cards, and how a lost battle counts. Server answers fill three optional caches: the
 * dungeon list, the detailed records and the play counts. The getters return pointers into these
 * caches, so a pointer is good only until the next update or Clear. A linked dungeon falls back on
 * its main dungeon for texts, conditions and limits it lacks. The entry and card checks need the
 * detailed record of the dungeon to have been received first and refuse without it.
 */
#include "player/PlayerEventDungeonData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/CardInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/P_EventDungeonFinishData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"

namespace {

using Condition = CS_EventDungeonEnterConditionData;
using Type = eEVENTDUNGEON_ENTER_CONDITION_TYPE;

// Both bounds are included, so min 10 and max 20 accept 10 and 20. Taking the value as int64_t
// lets levels, enchants and deck sizes share one comparison without narrowing.
bool Within(int64_t value, const Condition& c) {
  return value >= c.min_value && value <= c.max_value;
}

// A missing list gives false here, so callers for which no list means no restriction have to test
// for that first. A list that is present but empty matches nothing.
bool InList(int32_t value, const Condition& c) {
  return c.value_list &&
         std::find(c.value_list->begin(), c.value_list->end(), value) != c.value_list->end();
}

// Race, type and grade conditions look at the card's row; enchant and level at the card itself.
// A race, type or grade condition without a value list is no condition.
bool CardMeets(const Condition& c, const CardInfo& row, int32_t level, uint8_t enchant) {
  switch (c.condition_type) {
    case Type::CardRace:
      return !c.value_list || InList(static_cast<int32_t>(row.RaceType), c);
    case Type::CardType:
      return !c.value_list || InList(static_cast<int32_t>(row.GetMainCardType()), c);
    case Type::CardGrade:
      return !c.value_list || InList(row.Grade, c);
    // Enchant and level use the min and max of the condition instead of a value list. They are
    // passed in by the caller because they belong to one particular card and not to its row.
    case Type::CardEnchant:
      return Within(enchant, c);
    case Type::CardLevel:
      return Within(level, c);
    // Account level and card count do not concern a single card, so they pass here and are checked
    // by the callers that know them.
    default:
      return true;
  }
}

// Has to name the same types that CardMeets handles. A type added there but not here would be
// skipped by the deck and card checks.
bool IsCardCondition(Type type) {
  return type == Type::CardRace || type == Type::CardType || type == Type::CardGrade ||
         type == Type::CardEnchant || type == Type::CardLevel;
}

void Toast(std::string_view key) {
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(key));
}

// An empty own text counts as missing, so a linked dungeon can leave its text blank and show that
// of its main dungeon. Null is accepted for both and ends in an empty string.
std::string Pick(const std::string* own, const std::string* main) {
  if (own != nullptr && !own->empty()) return *own;
  return main != nullptr ? *main : std::string();
}

}  // namespace

// Clears first, so nothing from a previous account is left, and then passes the deck limit of this
// login on to the saved decks.
void PlayerEventDungeonData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  Clear();
  mEventDungeonDeckMaxCount = ack.card_config.eventdungoen_max_deckcount;
  SaveData::Instance().EventDungeonDeckInitial(mEventDungeonDeckMaxCount);
}

void PlayerEventDungeonData::Clear() {
  mListCached.reset();
  mDataCached.reset();
  mPlayCached.reset();
  // MinValue makes IsNeedReset true right away, so the list counts as outdated until a new one
  // arrives.
  mLastListGetTime = KVL::DateTime::MinValue();
}

bool PlayerEventDungeonData::IsNeedReset() const {
  // Compares dates and not elapsed time: a list received at 23:50 is outdated ten minutes later at
  // 00:00, while one received at 00:05 lasts for the whole day.
  return TolvTime::REAL_TIME().Date() >= mLastListGetTime.Date().AddDays(1);
}

void PlayerEventDungeonData::UpdateList(
    bool is_reset, const std::optional<std::vector<CS_EventDungeonListData>>& list) {
  // The time is noted even when the answer brings no new list, because the server has then
  // confirmed the one already held.
  mLastListGetTime = TolvTime::REAL_TIME();
  mIsListUpdateAll = false;
  if (!is_reset) return;
  mListCached = list;
  // The detailed records belong to the replaced list, so they are dropped and have to be requested
  // again.
  mDataCached.reset();
}

void PlayerEventDungeonData::UpdatePlayData(
    bool is_reset, const std::optional<std::vector<CS_EventDungeonPlayData>>& data_list) {
  // On a reset the new counts replace the old ones as a whole, and a missing list leaves no counts
  // at all. Otherwise the entries are merged one by one, and dungeons that are not mentioned keep
  // theirs.
  if (is_reset) {
    mPlayCached = data_list;
    return;
  }
  if (!data_list) return;
  for (const CS_EventDungeonPlayData& play : *data_list)
    UpdatePlayData(play.dungeon_idn, play.daily_play_count, play.time_play_count);
}

// The counts are totals and overwrite what was held; they are not added up. Applying the same
// answer twice therefore does no harm. A dungeon seen for the first time gets a new entry.
void PlayerEventDungeonData::UpdatePlayData(int32_t dungeon_idn, uint8_t daily_count,
                                            uint8_t time_count) {
  if (!mPlayCached) mPlayCached.emplace();
  for (CS_EventDungeonPlayData& play : *mPlayCached) {
    if (play.dungeon_idn == dungeon_idn) {
      play.daily_play_count = daily_count;
      play.time_play_count = time_count;
      return;
    }
  }
  CS_EventDungeonPlayData& play = mPlayCached->emplace_back();
  play.dungeon_idn = dungeon_idn;
  play.daily_play_count = daily_count;
  play.time_play_count = time_count;
}

void PlayerEventDungeonData::UpdateDataCached(
    const std::optional<std::vector<CS_EventDungeonData>>& data_list) {
  if (!data_list) return;
  if (!mDataCached) mDataCached.emplace();
  for (const CS_EventDungeonData& data : *data_list) {
    const auto same = std::find_if(
        mDataCached->begin(), mDataCached->end(),
        [&](const CS_EventDungeonData& d) { return d.dungeon_idn == data.dungeon_idn; });
    // Removing the old record and appending the new one keeps a single record per dungeon, and if
    // an answer names one twice the last wins. Both steps can move the other records in memory, so
    // pointers from GetDungeonData must not be kept across this call.
    if (same != mDataCached->end()) mDataCached->erase(same);
    mDataCached->push_back(data);
  }
}

// Does the work of the day change locally, without waiting for the server. Only dungeons with a
// daily limit are set back to 0, found through the detailed records and also the list, since a
// listed dungeon may have no detailed record yet. The counts per opening period are left as they
// are.
void PlayerEventDungeonData::ResetDailyEnter() {
  if (mDataCached && mPlayCached) {
    for (const CS_EventDungeonData& data : *mDataCached) {
      if (data.entrance_data.daily_max_enter == 0) continue;
      for (CS_EventDungeonPlayData& play : *mPlayCached) {
        if (play.dungeon_idn == data.dungeon_idn) play.daily_play_count = 0;
      }
    }
    if (mListCached) {
      for (const CS_EventDungeonListData& entry : *mListCached) {
        if (entry.daily_max_enter == 0) continue;
        for (CS_EventDungeonPlayData& play : *mPlayCached) {
          if (play.dungeon_idn == entry.dungeon_idn) play.daily_play_count = 0;
        }
      }
    }
  }
  // Marks today as handled, so IsNeedReset stays false until the next date. The flag below remains
  // set until UpdateList receives an answer.
  mLastListGetTime = TolvTime::REAL_TIME();
  mIsListUpdateAll = true;
}

void PlayerEventDungeonData::Apply(const G2C_EventDungeonListGetAck& ack) {
  UpdateList(ack.is_reset, ack.event_dungeon_list);
  UpdatePlayData(ack.is_reset, ack.play_data_list);
}

void PlayerEventDungeonData::Apply(const G2C_EventDungeonDataGetAck& ack) {
  UpdateDataCached(ack.event_dungeon_data_list);
}

void PlayerEventDungeonData::Apply(const G2C_EventDungeonBattleStartAck& ack) {
  // A refused start used up no entry, so the counts stay untouched.
  if (ack.result != eEventDungeonStartResult::Success) return;
  UpdatePlayData(ack.play_data_dungeon_idn, ack.daily_play_count, ack.time_play_count);
  // A sweep is started and finished in one answer. The counts from the finish part are applied
  // second, so they are the ones that remain if both name the same dungeon.
  if (ack.is_sweep && ack.finish_data) {
    UpdatePlayData(ack.finish_data->play_data_dungeon_idn, ack.finish_data->daily_play_count,
                   ack.finish_data->time_play_count);
  }
  // Support data is owned by other player classes and only handed on from here. It is independent
  // of the sweep and may come with either kind of start.
  if (ack.support_update_data) {
    PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
    dungeon.m_LastGMSupportTime = ack.support_update_data->last_gm_support_time;
    dungeon.m_GMSupportTimeoutMin = ack.support_update_data->gm_support_timeout_minutes;
    PlayerFriendData::Instance().UpdateFriendship(ack.support_update_data->friendship_data);
  }
}

void PlayerEventDungeonData::Apply(const G2C_EventDungeonBattleFinishedAck& ack) {
  if (ack.is_win_condition_failed) return;
  UpdatePlayData(ack.finish_data.play_data_dungeon_idn, ack.finish_data.daily_play_count,
                 ack.finish_data.time_play_count);
}

const CS_EventDungeonListData* PlayerEventDungeonData::GetDungeonListData(int32_t idn) const {
  if (!mListCached) return nullptr;
  for (const CS_EventDungeonListData& entry : *mListCached) {
    if (entry.dungeon_idn == idn) return &entry;
  }
  return nullptr;
}

const CS_EventDungeonData* PlayerEventDungeonData::GetDungeonData(int32_t idn) const {
  if (!mDataCached) return nullptr;
  for (const CS_EventDungeonData& data : *mDataCached) {
    if (data.dungeon_idn == idn) return &data;
  }
  return nullptr;
}

const CS_EventDungeonPlayData* PlayerEventDungeonData::GetPlayData(int32_t dungeon_idn) const {
  if (!mPlayCached) return nullptr;
  for (const CS_EventDungeonPlayData& play : *mPlayCached) {
    if (play.dungeon_idn == dungeon_idn) return &play;
  }
  return nullptr;
}

// Searches the short records of the list entries and returns the one for idn, with that of its
// main dungeon through the second argument. The main dungeon is the one whose idn the list entry
// carries. If idn is the main dungeon itself, both pointers are the same; if the entry has no
// short record for its main dungeon, the second stays null.
const CS_EventDungeonDataShort* PlayerEventDungeonData::GetEventDungeonDataShort(
    int32_t idn, const CS_EventDungeonDataShort*& main_short_data) const {
  // Set before the first return, so the caller never reads an old pointer when nothing is found.
  main_short_data = nullptr;
  if (!mListCached) return nullptr;
  for (const CS_EventDungeonListData& entry : *mListCached) {
    const auto& shorts = entry.dungeon_short_data_list;
    const auto own = std::find_if(shorts.begin(), shorts.end(),
                                  [&](const auto& s) { return s.dungeon_idn == idn; });
    if (own == shorts.end()) continue;
    if (entry.dungeon_idn == idn) {
      main_short_data = &*own;
    } else {
      const auto main = std::find_if(shorts.begin(), shorts.end(), [&](const auto& s) {
        return s.dungeon_idn == entry.dungeon_idn;
      });
      if (main != shorts.end()) main_short_data = &*main;
    }
    return &*own;
  }
  return nullptr;
}

const std::optional<std::vector<CS_EventDungeonEnterConditionData>>*
PlayerEventDungeonData::GetEnterConditionData(
    int32_t idn,
    const std::optional<std::vector<CS_EventDungeonEnterConditionData>>*& main_condition_list)
    const {
  const CS_EventDungeonDataShort* main = nullptr;
  const CS_EventDungeonDataShort* own = GetEventDungeonDataShort(idn, main);
  // An absent list is turned into a null pointer, for the main dungeon as well as for the own one.
  // A caller that has checked for null may therefore dereference the optional without testing it
  // again.
  main_condition_list =
      main != nullptr && main->enter_condtion_list ? &main->enter_condtion_list : nullptr;
  return own != nullptr && own->enter_condtion_list ? &own->enter_condtion_list : nullptr;
}

std::string PlayerEventDungeonData::GetDungeonName(const CS_EventDungeonDataShort* dungeon,
                                                   const CS_EventDungeonDataShort* main_dungeon) {
  return Pick(dungeon ? &dungeon->dungeon_name : nullptr,
              main_dungeon ? &main_dungeon->dungeon_name : nullptr);
}

std::string PlayerEventDungeonData::GetDungeonBG_IMG(const CS_EventDungeonDataShort* dungeon,
                                                     const CS_EventDungeonDataShort* main_dungeon) {
  return Pick(dungeon ? &dungeon->bg_image : nullptr,
              main_dungeon ? &main_dungeon->bg_image : nullptr);
}

std::string PlayerEventDungeonData::GetDungeonDescription(
    const CS_EventDungeonDataShort* dungeon, const CS_EventDungeonDataShort* main_dungeon) {
  return Pick(dungeon ? &dungeon->dungeon_description : nullptr,
              main_dungeon ? &main_dungeon->dungeon_description : nullptr);
}

void PlayerEventDungeonData::LoadEventDungeon(int32_t custom_dungeon_idn) {
  int32_t unlock_level = 0;
  if (PlayerData::Instance().IsLockedContent("SpecialDungeon", unlock_level)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
    return;
  }
  // Negative numbers are raised to 0, so the page never receives an idn below zero.
  PlayerUiPort::Get().LoadPage(
      "PAGE_EventDungeon", {eEventDungeonStartResult::Success, std::max(custom_dungeon_idn, 0)});
}

// Picks the list that applies to a dungeon. One that is not linked uses only its own; a linked one
// uses its own if that has entries and otherwise the main dungeon's. Null alone would be
// ambiguous, so known tells an unknown dungeon, which callers refuse, from one without conditions,
// which they accept.
const std::vector<CS_EventDungeonEnterConditionData>* PlayerEventDungeonData::CardConditions(
    int32_t dungeon_idn, bool& known) const {
  const CS_EventDungeonData* data = GetDungeonData(dungeon_idn);
  known = data != nullptr;
  if (data == nullptr) return nullptr;
  const std::optional<std::vector<Condition>>* main = nullptr;
  const std::optional<std::vector<Condition>>* own = GetEnterConditionData(dungeon_idn, main);
  if (!data->is_linked_dungeon || (own != nullptr && !(*own)->empty()))
    return own != nullptr ? &**own : nullptr;
  return main != nullptr ? &**main : nullptr;
}

// Goes through the conditions in order and stops at the first one the deck fails, so the player
// sees a single message. Account level is not looked at here; CheckDungeonEntry does that.
bool PlayerEventDungeonData::IsAvailableDeck(int32_t dungeon_idn,
                                             const std::vector<int32_t>& deck) const {
  bool known = false;
  const std::vector<Condition>* conditions = CardConditions(dungeon_idn, known);
  if (!known) return false;
  if (conditions == nullptr) return true;
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (const Condition& c : *conditions) {
    bool met = true;
    if (IsCardCondition(c.condition_type)) {
      for (int32_t idn : deck) {
        const CS_CardData* card = cards.GetCard(idn);
        const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(idn);
        // A card that is not owned or has no row is passed over and cannot fail the deck. It still
        // counts in deck.size(), which the card count condition uses.
        if (card == nullptr || !row) continue;
        if (!CardMeets(c, *row, card->level, card->enchant)) {
          met = false;
          break;
        }
      }
    } else if (c.condition_type == Type::CardCount) {
      met = Within(static_cast<int64_t>(deck.size()), c);
    }
    if (!met) {
      ErrConditionAlarm(c);
      return false;
    }
  }
  return true;
}

// Judges one card without showing a message, so it can be called for a whole row of cards. Unlike
// the deck check it includes the account level and refuses a card without a row as soon as a card
// condition applies. Card count is ignored, since one card says nothing about it.
bool PlayerEventDungeonData::IsAvailableCard(int32_t dungeon_idn, int32_t cardIdn, int32_t level,
                                             uint8_t enchant) const {
  bool known = false;
  const std::vector<Condition>* conditions = CardConditions(dungeon_idn, known);
  if (!known) return false;
  if (conditions == nullptr) return true;
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(cardIdn);
  for (const Condition& c : *conditions) {
    if (IsCardCondition(c.condition_type)) {
      if (!row || !CardMeets(c, *row, level, enchant)) return false;
    } else if (c.condition_type == Type::AccountLevel) {
      if (!Within(PlayerData::Instance().AccountLevel(), c)) return false;
    }
  }
  return true;
}

bool PlayerEventDungeonData::IsAvailableCard(int32_t dungeon_idn,
                                             const CS_CardBaseShortData& card) const {
  return IsAvailableCard(dungeon_idn, card.card_idn, card.level, card.enchant);
}

// Takes level and enchant from the player's own card, so a card that is not owned is refused
// whatever the conditions are.
bool PlayerEventDungeonData::IsAvailableCard(int32_t dungeon_idn, int32_t cardIdn) const {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(cardIdn);
  return card != nullptr && IsAvailableCard(dungeon_idn, cardIdn, card->level, card->enchant);
}

void PlayerEventDungeonData::ErrConditionAlarm(const CS_EventDungeonEnterConditionData& condition) {
  std::string argument;
  // Joins the readable names with commas and no space, so a list of two races reads like "A,B".
  // Without a value list the argument stays empty.
  const auto join = [&](const auto& name_of) {
    if (!condition.value_list) return;
    for (int32_t value : *condition.value_list) {
      if (!argument.empty()) argument.push_back(',');
      argument += name_of(value);
    }
  };
  switch (condition.condition_type) {
    case Type::CardRace:
      join([](int32_t v) { return PlayerCardData::GetRaceName(static_cast<eCARD_RACE_TYPE>(v)); });
      break;
    case Type::CardType:
      join([](int32_t v) { return PlayerCardData::GetCardTypeName(static_cast<eCARD_TYPE>(v)); });
      break;
    case Type::CardGrade:
      join([](int32_t v) {
        return GlobalData::GetLocalizeText("COMMON_CardGrade_" + std::to_string(v));
      });
      break;
    case Type::CardEnchant:
    case Type::CardLevel:
    case Type::CardCount:
    case Type::AccountLevel:
      // A range with equal ends is shown as one number: 5 and 5 give "5", while 10 and 20 give "10
      // ~ 20".
      argument = condition.min_value == condition.max_value
                     ? std::to_string(condition.min_value)
                     : KVL::Format("{0} ~ {1}", static_cast<int>(condition.min_value),
                                   static_cast<int>(condition.max_value));
      break;
    default:
      break;
  }
  // The text of the condition type is part of the localisation key, so each type that can fail
  // needs an entry of its own, and renaming an enum text changes the key that is looked up.
  PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText(
      "PAGE_EventDungeon_EnterCondition_" +
          std::string(KVL::EnumText::ToString(condition.condition_type)) + "_Alarm",
      argument));
}

// Runs the checks in a fixed order and stops at the first failure: opening time, play counts,
// account level, required items and finally points. Points come last because that check receives
// the popup callback, which should only come into play once nothing else stands in the way.
bool PlayerEventDungeonData::CheckDungeonEntry(int32_t dungeon_idn,
                                               delegatePopupCallback popup_callback) {
  const CS_EventDungeonData* data = GetDungeonData(dungeon_idn);
  if (data == nullptr) return false;
  // Only main dungeons have entries in the list, so the opening time of a linked one is looked up
  // under its main dungeon. A missing entry or one without time data does not block the entry.
  const int32_t list_idn = data->is_linked_dungeon ? data->main_dungeon_idn : dungeon_idn;
  const CS_EventDungeonListData* entry = GetDungeonListData(list_idn);
  if (entry != nullptr && entry->time_data &&
      !entry->time_data->IsAvailable(TolvTime::REAL_TIME())) {
    Toast("PAGE_EventDungeon_IsNotAvailableTime");
    return false;
  }
  // A linked dungeon without limits of its own counts against its main dungeon's; with the main
  // dungeon's record not cached there is nothing to count against, so it goes unlimited.
  const CS_EventDungeonData* limits = data;
  if (data->is_linked_dungeon && data->entrance_data.daily_max_enter == 0 &&
      data->entrance_data.time_max_enter == 0) {
    limits = GetDungeonData(data->main_dungeon_idn);
  }
  if (limits != nullptr) {
    // Uses the idn of whichever record supplies the limits, so plays of a linked dungeon are
    // compared with the counter they belong to. No play record means zero plays.
    const CS_EventDungeonPlayData* play = GetPlayData(limits->dungeon_idn);
    const int32_t daily_played = play ? play->daily_play_count : 0;
    const int32_t time_played = play ? play->time_play_count : 0;
    // Zero means no limit. With a limit of 3, a player with 2 plays may enter and one with 3 may
    // not.
    if (limits->entrance_data.time_max_enter != 0 &&
        time_played >= limits->entrance_data.time_max_enter) {
      Toast("PAGE_EventDungeon_IsNotAvailableTimeMaxCount");
      return false;
    }
    // Buffs can change the daily maximum, so the limit is worked out at each entry and not stored.
    // A result below 1 is treated as no limit.
    const int32_t daily_max = PlayerGameBuffData::Instance().CalcBuffValue(
        eGameBuffType::EventDungeonDailyEnterMax, limits->entrance_data.daily_max_enter);
    if (daily_max >= 1 && daily_played >= daily_max) {
      Toast("PAGE_EventDungeon_IsNotAvailableDailyMaxCount");
      return false;
    }
  }
  const std::optional<std::vector<Condition>>* main = nullptr;
  const std::optional<std::vector<Condition>>* own = GetEnterConditionData(dungeon_idn, main);
  const std::optional<std::vector<Condition>>* levels = own;
  // The same fallback as in CardConditions, but only account level matters here, as the cards are
  // checked separately once a deck is chosen.
  if ((own == nullptr || (*own)->empty()) && data->is_linked_dungeon) levels = main;
  if (levels != nullptr) {
    for (const Condition& c : **levels) {
      if (c.condition_type == Type::AccountLevel &&
          !Within(PlayerData::Instance().AccountLevel(), c)) {
        ErrConditionAlarm(c);
        return false;
      }
    }
  }
  // Items and points are read from the dungeon being entered, even when its play limits came from
  // the main dungeon.
  if (!PlayerGameItemData::Instance().ItemCheck(data->entrance_data.paid_gameitem_list)) {
    PlayerGameItemData::NotEnoughItemAlarmMessage();
    return false;
  }
  return PlayerData::Instance().CheckEnoughPoint(
      data->entrance_data.point_type, data->entrance_data.point, std::move(popup_callback),
      ePointMixDisableContents::EventDungeonEnter);
}

// The first account level or card level condition in the list decides the result, and later ones
// of these types are not reached. It is returned if it is met; null means that it is not, or that
// there is none.
const CS_EventDungeonEnterConditionData* PlayerEventDungeonData::IsEnableEnterConditionData(
    const CS_EventDungeonDataShort* data, const std::vector<CS_CardData>& cards) {
  if (data == nullptr || !data->enter_condtion_list) return nullptr;
  const std::vector<Condition>& conditions = *data->enter_condtion_list;
  for (const Condition& c : conditions) {
    if (c.condition_type == Type::AccountLevel) {
      return PlayerData::Instance().AccountLevel() >= c.min_value ? &c : nullptr;
    }
    if (c.condition_type != Type::CardLevel) continue;
    // Starts with the cards whose level fits and then strikes out those that fail the other
    // conditions, so one single card has to satisfy them together. The pointers refer to the
    // caller's cards and are used only during this call.
    std::vector<const CS_CardData*> left;
    for (const CS_CardData& card : cards) {
      if (Within(card.level, c)) left.push_back(&card);
    }
    for (const Condition& filter : conditions) {
      if (left.empty()) break;
      if (!filter.value_list || filter.value_list->empty()) continue;
      std::erase_if(left, [&](const CS_CardData* card) {
        if (filter.condition_type == Type::CardEnchant) return !Within(card->enchant, filter);
        if (filter.condition_type != Type::CardRace && filter.condition_type != Type::CardType &&
            filter.condition_type != Type::CardGrade) {
          return false;
        }
        // A card without a row cannot be judged by race, type or grade and is struck out.
        const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card->card_idn);
        return !row || !CardMeets(filter, *row, card->level, card->enchant);
      });
    }
    return left.empty() ? nullptr : &c;
  }
  return nullptr;
}

// A won battle passes at once. A lost one passes too if there is no list of win conditions to hold
// it against; otherwise it needs at least one defeated enemy and a TimeDefeat condition in the
// list.
bool PlayerEventDungeonData::CheckWinCondition(bool is_win, int32_t dungeon_idn,
                                               int32_t /*alive_card_count*/,
                                               int32_t defeat_enemy_count) const {
  if (is_win) return true;
  const CS_EventDungeonData* data = GetDungeonData(dungeon_idn);
  if (data == nullptr) return true;
  const std::optional<std::vector<CS_EventDungeonWinConditionData>>* list =
      &data->win_condition_list;
  // Only a missing list falls back on the main dungeon. A list that is present but empty is used
  // as it is and holds no TimeDefeat, so a lost battle then fails.
  if (!*list && data->is_linked_dungeon) {
    const CS_EventDungeonData* main = GetDungeonData(data->main_dungeon_idn);
    list = main != nullptr ? &main->win_condition_list : nullptr;
  }
  if (list == nullptr || !*list) return true;
  return defeat_enemy_count > 0 &&
         std::any_of((*list)->begin(), (*list)->end(),
                     [](const CS_EventDungeonWinConditionData& w) {
                       return w.condition_type == eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat;
                     });
}

// Looks only at the dungeon's own list, without the fallback to the main dungeon that
// CheckWinCondition has. A linked dungeon that relies on its main dungeon's list therefore gets
// false.
bool PlayerEventDungeonData::IsExistWinCondition(int32_t dungeon_idn,
                                                 eEVENTDUNGEON_WIN_CONDITION_TYPE type) const {
  const CS_EventDungeonData* data = GetDungeonData(dungeon_idn);
  if (data == nullptr || !data->win_condition_list) return false;
  return std::any_of(
      data->win_condition_list->begin(), data->win_condition_list->end(),
      [type](const CS_EventDungeonWinConditionData& w) { return w.condition_type == type; });
}

// Creates the code of the singleton template for this class in this one place, from the
// definitions in PlayerDataSingletonImpl.h.
template class PlayerDataSingleton<PlayerEventDungeonData>;
