/*
 * Turns an event dungeon record's enter conditions, opening time and win conditions into label
 * text, and refuses a deck that breaks the enter or win conditions. For those two panels
 * UpdateInfo copies the conditions into a cached list, writes the label and sets the visibility.
 * IsAvailable and CheckEnterConditionCards read that cache later, so they judge by the record of
 * the latest UpdateInfo, and the page has to update a panel before asking it. The text and
 * matching helpers are static and keep nothing between calls.
 */
#include "screens/dungeons/UIED_Conditions.h"

#include <algorithm>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/CardInfo.h"
#include "data/CardInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventDungeonData.h"

namespace {

using EnterType = eEVENTDUNGEON_ENTER_CONDITION_TYPE;
using WinType = eEVENTDUNGEON_WIN_CONDITION_TYPE;

// The separator goes in only once there is text, so "a" and "b" give "a\nb" with no break at
// either end.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// Drops the date and pads both parts to two digits: 9:05 becomes "09:05".
std::string TimeOfDay(KVL::DateTime time) {
  return KVL::Format("{0:00}:{1:00}", time.Hour(), time.Minute());
}

}  // namespace

// ---- enter conditions ---------------------------------------------------------------------------

std::string UIED_EnterCondition::ValueText(const CS_EventDungeonEnterConditionData& condition) {
  switch (condition.condition_type) {
    case EnterType::CardRace:
    case EnterType::CardType:
    case EnterType::CardGrade: {
      std::string text;
      // Without a list there is nothing to name; the empty result makes Text leave the line out,
      // in step with CardMeets, where a missing list accepts any value.
      if (!condition.value_list) return text;
      for (int32_t value : *condition.value_list) {
        std::string name;
        if (condition.condition_type == EnterType::CardRace) {
          name = PlayerCardData::GetRaceName(static_cast<eCARD_RACE_TYPE>(value));
        } else if (condition.condition_type == EnterType::CardType) {
          name = PlayerCardData::GetCardTypeName(static_cast<eCARD_TYPE>(value));
        } else {
          name = std::to_string(value);
        }
        // Grades 4 and 5 give "4,5".
        text += (text.empty() ? "" : ",") + name;
      }
      return text;
    }
    case EnterType::CardEnchant:
    case EnterType::CardLevel:
    case EnterType::CardCount:
    case EnterType::AccountLevel:
      // Equal bounds read as one number: 5 and 5 give "5", while 10 and 20 give "10 ~ 20".
      if (condition.min_value == condition.max_value) return std::to_string(condition.min_value);
      return KVL::Format("{0} ~ {1}", static_cast<int>(condition.min_value),
                         static_cast<int>(condition.max_value));
    default:
      return std::string();
  }
}

std::string UIED_EnterCondition::Text(
    const std::vector<CS_EventDungeonEnterConditionData>& conditions) {
  std::vector<std::string> lines;
  for (const CS_EventDungeonEnterConditionData& condition : conditions) {
    const std::string value = ValueText(condition);
    if (value.empty()) continue;
    // The localization key ends in the condition type's enum text, so a new type needs a case in
    // ValueText and a matching key before its line can appear.
    lines.push_back(GlobalData::GetLocalizeText(
        "PAGE_EventDungeon_EnterCondition_" + KVL::EnumText::ToString(condition.condition_type),
        value));
  }
  return JoinLines(lines);
}

void UIED_EnterCondition::UpdateInfo(const CS_EventDungeonData* data) {
  // Cleared before the null check, so a panel hidden for lack of a record also holds no conditions
  // for a later deck check.
  mCachedConditionList.clear();
  if (data == nullptr) {
    SetActive(false);
    return;
  }
  // An out-parameter: GetEnterConditionData returns the record's own list and hands back the main
  // dungeon's through this pointer. Either may be null or hold no list, hence the double tests
  // below.
  const std::optional<std::vector<CS_EventDungeonEnterConditionData>>* main = nullptr;
  const std::optional<std::vector<CS_EventDungeonEnterConditionData>>* own =
      PlayerEventDungeonData::Instance().GetEnterConditionData(data->dungeon_idn, main);
  // An own list wins as soon as it is present, even when it has no entries; only a linked record
  // with no list at all falls back to the main dungeon's.
  if (own != nullptr && *own) {
    mCachedConditionList = **own;
  } else if (data->is_linked_dungeon && main != nullptr && *main) {
    mCachedConditionList = **main;
  }
  m_EnterDescText->set_text(Text(mCachedConditionList));
  // A linked dungeon keeps the panel visible even without conditions; the label is then blank.
  SetActive(!mCachedConditionList.empty() || data->is_linked_dungeon);
}

// Checks the conditions in list order and stops at the first failure, so the order decides which
// toast the player sees. The result points into the passed vector and is valid only while that
// vector is unchanged.
const CS_EventDungeonEnterConditionData* UIED_EnterCondition::FailedCondition(
    const std::vector<CS_EventDungeonEnterConditionData>& conditions,
    const std::vector<int32_t>& deck) {
  // Empty slots are dropped first, so a deck of 101, 0, 205 counts as two cards.
  std::vector<int32_t> cards;
  for (int32_t idn : deck) {
    if (idn > 0) cards.push_back(idn);
  }
  const auto within = [](int value, const CS_EventDungeonEnterConditionData& c) {
    // Both bounds are inclusive: 3 to 5 accepts 3 and 5 and refuses 2 and 6.
    return value >= c.min_value && value <= c.max_value;
  };
  for (const CS_EventDungeonEnterConditionData& c : conditions) {
    switch (c.condition_type) {
      case EnterType::CardCount:
        if (!within(static_cast<int>(cards.size()), c)) return &c;
        break;
      case EnterType::AccountLevel:
        if (!within(PlayerData::Instance().AccountLevel(), c)) return &c;
        break;
      case EnterType::CardRace:
      case EnterType::CardType:
      case EnterType::CardGrade:
      case EnterType::CardEnchant:
      case EnterType::CardLevel:
        // Each card must meet the condition; one miss fails the deck. With no cards this loop
        // passes, whereas CardCount above still compares 0 with its bounds.
        for (int32_t idn : cards) {
          // A card the player does not own meets nothing.
          const CS_CardData* card = PlayerCardData::Instance().GetCard(idn);
          if (card == nullptr || !CardMeets(*card, c)) return &c;
        }
        break;
      // Types without a check here never block entry.
      default:
        break;
    }
  }
  return nullptr;
}

bool UIED_EnterCondition::CardMeets(const CS_CardData& card,
                                    const CS_EventDungeonEnterConditionData& c) {
  const auto within = [&c](int value) { return value >= c.min_value && value <= c.max_value; };
  const auto listed = [&c](int value) {
    // No list means no restriction, so any value passes.
    return !c.value_list ||
           std::find(c.value_list->begin(), c.value_list->end(), value) != c.value_list->end();
  };
  switch (c.condition_type) {
    case EnterType::CardRace:
    case EnterType::CardType:
    case EnterType::CardGrade: {
      // Race, type and grade come from the card table, not from the player's card record, so a
      // card without a table row cannot be matched and fails.
      const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
      if (row == nullptr) return false;
      if (c.condition_type == EnterType::CardRace) return listed(static_cast<int>(row->RaceType));
      if (c.condition_type == EnterType::CardType)
        return listed(static_cast<int>(row->GetMainCardType()));
      return listed(row->Grade);
    }
    case EnterType::CardEnchant:
      // Enchant and level are read from the player's own card, yet the table row is still
      // required, so an unknown card fails these conditions too.
      return CardInfoManager::Instance().GetInfoByIntKey(card.card_idn) != nullptr &&
             within(card.enchant);
    case EnterType::CardLevel:
      return CardInfoManager::Instance().GetInfoByIntKey(card.card_idn) != nullptr &&
             within(card.level);
    default:
      // Card count and account level say nothing about a single card; passing them here keeps
      // CheckEnterConditionCards from emptying its result over a deck-wide condition.
      return true;
  }
}

std::vector<const CS_CardData*> UIED_EnterCondition::CheckEnterConditionCards(
    const std::vector<const CS_CardData*>& cards) const {
  std::vector<const CS_CardData*> left;
  for (const CS_CardData* card : cards) {
    if (card == nullptr) continue;
    // With no cached conditions all_of is true, so only null entries are dropped. The kept
    // pointers are the caller's; nothing is copied.
    const bool meets = std::all_of(
        mCachedConditionList.begin(), mCachedConditionList.end(),
        [card](const CS_EventDungeonEnterConditionData& c) { return CardMeets(*card, c); });
    if (meets) left.push_back(card);
  }
  return left;
}

bool UIED_EnterCondition::IsAvailable(const std::vector<int32_t>& deck) {
  AlarmManager* alarms = AlarmManager::Instance();
  // Tested first, because FailedCondition lets an empty deck through its per-card conditions.
  if (std::none_of(deck.begin(), deck.end(), [](int32_t idn) { return idn > 0; })) {
    if (alarms != nullptr) alarms->Show("PAGE_EventDungeon_BattleDeckCardCount_Alarm");
    return false;
  }
  const CS_EventDungeonEnterConditionData* failed = FailedCondition(mCachedConditionList, deck);
  if (failed == nullptr) return true;
  // The alarm manager may be absent; the deck is still refused, only without a toast.
  if (alarms != nullptr) {
    alarms->Show("PAGE_EventDungeon_EnterCondition_" +
                     KVL::EnumText::ToString(failed->condition_type) + "_Alarm",
                 ValueText(*failed));
  }
  return false;
}

// ---- opening time -------------------------------------------------------------------------------

std::string UIED_EntranceTime::Text(const CS_EventDungeonTimeData& time) {
  // Uses the same localized text as the dated window, but fills it with hours only, for the second
  // line of the weekly case.
  const auto window = [&] {
    return GlobalData::GetLocalizeText("PAGE_EventDungeon_EntranceTime_Time",
                                       TimeOfDay(time.begin_time), TimeOfDay(time.end_time));
  };
  switch (time.time_type) {
    case eEVENTDUNGEON_TIME_TYPE::Time:
      return GlobalData::GetLocalizeText("PAGE_EventDungeon_EntranceTime_Time",
                                         TolvTime::ParserFullTimeMinute(time.begin_time),
                                         TolvTime::ParserFullTimeMinute(time.end_time));
    case eEVENTDUNGEON_TIME_TYPE::Daily:
      return GlobalData::GetLocalizeText("PAGE_EventDungeon_EntranceTime_Daily",
                                         TimeOfDay(time.begin_time), TimeOfDay(time.end_time));
    case eEVENTDUNGEON_TIME_TYPE::Weekly: {
      std::string days;
      if (time.open_days_for_weekly) {
        for (const auto day : *time.open_days_for_weekly) {
          if (!days.empty()) days.push_back(',');
          days += TolvTime::ParseDayOfWeek(static_cast<KVL::DayOfWeek>(static_cast<int>(day)));
        }
      }
      std::string text = GlobalData::GetLocalizeText("PAGE_EventDungeon_EntranceTime_Weekly", days);
      // The lowest to the highest possible time stands for the whole day, so the hours line is
      // left out; a window from 09:00 to 18:00 gets one below the days.
      const bool allDay = time.begin_time == KVL::DateTime::MinValue() &&
                          time.end_time == KVL::DateTime::MaxValue();
      if (!allDay) {
        text.push_back('\n');
        text += window();
      }
      return text;
    }
    default:
      return std::string();
  }
}

void UIED_EntranceTime::UpdateInfo(const CS_EventDungeonData* data) {
  // The order of the tests matters: the record and its time data must exist before the type is
  // read, and the label text below is built only if all three hold.
  const bool shown = data != nullptr && data->time_data &&
                     data->time_data->time_type != eEVENTDUNGEON_TIME_TYPE::None;
  m_Description->set_text(shown ? Text(*data->time_data) : std::string());
  SetActive(shown);
}

// ---- win conditions -----------------------------------------------------------------------------

std::string UIED_WinCondition::Text(
    const std::vector<CS_EventDungeonWinConditionData>& conditions) {
  std::vector<std::string> lines;
  for (const CS_EventDungeonWinConditionData& condition : conditions) {
    // Only these three types are described; others stay in the cached list but give no line.
    if (condition.condition_type != WinType::TimeOut &&
        condition.condition_type != WinType::AliveCard &&
        condition.condition_type != WinType::TimeDefeat) {
      continue;
    }
    lines.push_back(GlobalData::GetLocalizeText(
        "PAGE_EventDungeon_WinCondition_" + KVL::EnumText::ToString(condition.condition_type),
        condition.value));
  }
  return JoinLines(lines);
}

void UIED_WinCondition::UpdateInfo(const CS_EventDungeonData* data) {
  mCachedConditionList.clear();
  if (data != nullptr && data->win_condition_list) mCachedConditionList = *data->win_condition_list;
  const std::string text = Text(mCachedConditionList);
  m_WinDescText->set_text(text);
  // Visibility follows the text, not the list, so a record whose win conditions have no
  // description hides the panel.
  SetActive(!text.empty());
}

// Only AliveCard can refuse a deck, since it is the one condition that depends on the number of
// cards brought. With a value of 3, a deck of 11, 0, 12 has two cards and is refused.
bool UIED_WinCondition::IsAvailable(const std::vector<int32_t>& deck) {
  int cards = 0;
  for (int32_t idn : deck) cards += idn > 0 ? 1 : 0;
  for (const CS_EventDungeonWinConditionData& condition : mCachedConditionList) {
    if (condition.condition_type == WinType::AliveCard && cards < condition.value) {
      if (AlarmManager* alarms = AlarmManager::Instance()) {
        alarms->Show("PAGE_EventDungeon_WinCondition_AliveCard_Alarm", condition.value);
      }
      return false;
    }
  }
  return true;
}
