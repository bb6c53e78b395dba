/*
 * Fills the detail view for one event dungeon and keeps the countdown to its daily reset running.
 * Init comes first: it hands the page to the panels and leaves the view hidden and the countdown
 * off. UpdateInfo then takes a record, borrows the main dungeon's texts where the record has none,
 * and lays the table out once its blocks are shown or hidden. From there Update calls
 * UpdateResetTime about once a second while mHasResetTime is set. That flag and the two reset
 * times are what UpdateInfo and the ticking share.
 */
#include "screens/dungeons/UIED_DungeonInfo.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/UIMath.h"
#include "framework/core/WQX_Text.h"
#include "player/PlayerEventData.h"
#include "player/PlayerEventDungeonData.h"
#include "screens/dungeons/PAGE_EventDungeon.h"

namespace {

// An empty reference is skipped, so callers can pass the layout's optional objects without a
// check.
void Show(engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// An empty text hides the whole object, and the label still receives it, so the previous dungeon's
// text does not stay behind.
void ShowText(engine::Ref<engine::GameObject>& object, engine::Ref<UILabel>& label,
              const std::string& text) {
  Show(object, !text.empty());
  if (UILabel* l = label.get()) l->set_text(text);
}

}  // namespace

void UIED_DungeonInfo::Init(PAGE_EventDungeon& page) {
  mPage = &page;
  if (m_Monster) m_Monster->Init(page);
  if (m_Reward) m_Reward->Init(page);
  if (m_PaidGameItem) m_PaidGameItem->Init(page);
  // Without an asset name the loader is left as it is.
  if (WQYarrow_ImageLoader* background = m_BGLoader.get();
      background != nullptr && !m_BGAsset.empty()) {
    background->UnSet();
    background->SetupByResource(m_BGAsset, true);
  }
  Show(m_ScrollView, false);
  if (m_EventDungeonCost) m_EventDungeonCost->Init();
  for (auto* object : {&m_TimeDescriptionParent, &m_InfoObj, &m_WinConditionObj,
                       &m_EnterConditionObj, &m_BattleEventObj}) {
    Show(*object, false);
  }
  // No dungeon is chosen yet, so the panels are given null here and have to accept it.
  if (m_Monster) m_Monster->UpdateInfo(nullptr);
  if (m_Reward) m_Reward->UpdateInfo(nullptr);
  if (m_PaidGameItem) m_PaidGameItem->UpdateInfo(nullptr);
  RepositionDetail();
  mHasResetTime = false;
}

// The table is laid out first because the bounds are measured from where its children end up. The
// centre is measured in the scroll view's space and set as a local position, so the drag widget
// has to live in that same space.
void UIED_DungeonInfo::RepositionDetail() {
  UITable* table = m_DetailTable.get();
  if (table == nullptr) return;
  table->Reposition();
  UIWidget* widget = m_DetailWidget.get();
  if (widget == nullptr || !m_ScrollView) return;
  const engine::Bounds bounds =
      UIMath::CalculateRelativeWidgetBounds(m_ScrollView->transform(), table->transform());
  widget->transform().set_localPosition(bounds.center);
  // Fractions are cut off and each side is at least 1: 240.7 by 0 becomes 240 by 1.
  widget->SetDimensions(std::max(1, static_cast<int>(bounds.size().x)),
                        std::max(1, static_cast<int>(bounds.size().y)));
}

void UIED_DungeonInfo::UnInit() {
  if (m_Monster) m_Monster->UnInit();
  if (m_Reward) m_Reward->UnInit();
  if (m_PaidGameItem) m_PaidGameItem->UnInit();
  if (m_EventDungeonCost) m_EventDungeonCost->UnInit();
  if (WQYarrow_ImageLoader* background = m_BGLoader.get()) background->UnSet();
}

// Level 3 adds a blank and III; zero or a negative level leaves the name alone.
void UIED_DungeonInfo::SetTitle(const std::string& key, int level) {
  const std::string text = GlobalData::GetLocalizeText(key);
  // A blank after the name only when a numeral follows it.
  m_DungeonName->set_text(level > 0 ? text + " " + WQX_Text::IntToRoman(level) : text);
}

void UIED_DungeonInfo::SetVisible(bool visible) {
  Show(m_ScrollView, visible);
}

std::string UIED_DungeonInfo::DetailText(const std::string& own, const std::string& main) {
  // Copied piece by piece rather than replaced in place: GCC 12's Release inlining of `replace`
  // reports a memcpy past any object's size (-Wstringop-overflow) that cannot happen.
  const std::string_view from = own.empty() ? main : own;
  std::string text;
  size_t start = 0;
  // For "a//nb" the mark is found at 1: "a" and a line break are appended, start moves to 4, and
  // the append after the loop adds "b".
  for (size_t at = from.find("//n"); at != std::string_view::npos; at = from.find("//n", start)) {
    text.append(from.substr(start, at - start));
    text.push_back('\n');
    start = at + 3;
  }
  // A mark at the very end leaves start equal to the length, which substr accepts and answers with
  // an empty piece. Two empty arguments give an empty text, which makes ShowText hide the block.
  text.append(from.substr(start));
  return text;
}

const CS_BattleEventDescriptionData* UIED_DungeonInfo::CurrentBattleEvent(
    const CS_EventDungeonData& data, KVL::DateTime now) {
  if (!data.battle_event_desc_container) return nullptr;
  const CS_BattleEventDescriptionContainer& container = *data.battle_event_desc_container;
  return container.common_idn > 0
             ? PlayerEventData::Instance().FindCurrentBattleEvent(container.common_idn, now)
             : container.FindCurrBattleEvent(now);
}

std::string UIED_DungeonInfo::BattleEventText(const CS_EventDungeonData& data, KVL::DateTime now) {
  const CS_BattleEventDescriptionData* current = CurrentBattleEvent(data, now);
  return current != nullptr ? current->desc_long : std::string();
}

// At 15:30 this gives today's midnight and tomorrow's; at midnight exactly, previous equals now
// and a new window has begun.
UIED_DungeonInfo::ResetWindow UIED_DungeonInfo::DailyReset(KVL::DateTime now) {
  const KVL::DateTime today = now.Date();
  return {today, today.AddDays(1)};
}

void UIED_DungeonInfo::UpdateInfo(const CS_EventDungeonData* data) {
  if (data == nullptr) {
    engine::Log::Warning("CS_EventDungeonData data is NULL");
    SetVisible(false);
    return;
  }
  SetVisible(true);
  const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
  // A dungeon that is not linked counts as its own main dungeon, so the lookups below use its own
  // idn.
  const int32_t mainIdn = data->is_linked_dungeon ? data->main_dungeon_idn : data->dungeon_idn;
  const CS_EventDungeonListData* listData = events.GetDungeonListData(mainIdn);
  const CS_EventDungeonData* mainData = events.GetDungeonData(mainIdn);
  const CS_EventDungeonDataShort* mainShort = nullptr;
  const CS_EventDungeonDataShort* own =
      events.GetEventDungeonDataShort(data->dungeon_idn, mainShort);
  // A difficulty without a name of its own is told apart by its level.
  const bool hasLevels =
      data->is_linked_dungeon || (data->difficulty_list && !data->difficulty_list->empty());
  const bool unnamed = own == nullptr || own->dungeon_name.empty();
  // An unnamed dungeon of level 2 that has levels gets II after its title; one with its own name
  // passes 0 and gets no numeral.
  SetTitle(PlayerEventDungeonData::GetDungeonName(own, mainShort),
           unnamed && hasLevels ? data->dungeon_level : 0);

  // Stands in for a missing detailInfo so that the texts need no null checks. Both references
  // below may bind to it, so it has to live as long as they do.
  const CS_EventDungeonDetailInfo empty;
  const CS_EventDungeonDetailInfo& mine = data->detailInfo ? *data->detailInfo : empty;
  const CS_EventDungeonDetailInfo& theirs =
      mainData != nullptr && mainData->detailInfo ? *mainData->detailInfo : empty;
  ShowText(m_InfoObj, m_Info, DetailText(mine.dungeonInfo, theirs.dungeonInfo));
  ShowText(m_WinConditionObj, m_WinCondition, DetailText(mine.win_condition, theirs.win_condition));
  ShowText(m_EnterConditionObj, m_EnterCondition,
           DetailText(mine.enters_condition, theirs.enters_condition));

  if (m_Monster) m_Monster->UpdateInfo(data);
  if (m_Reward) m_Reward->UpdateInfo(data);
  if (m_PaidGameItem) m_PaidGameItem->UpdateInfo(data);
  ShowText(m_BattleEventObj, m_BattleEventDescription,
           BattleEventText(*data, TolvTime::REAL_TIME()));
  // Has to follow the last block shown or hidden above, since each of them can change the measured
  // height.
  RepositionDetail();

  // The limit is read from the main dungeon's list entry, also for a linked one. A daily maximum
  // of 0 means no limit, hence no reset to count down to.
  mHasResetTime = listData != nullptr && listData->daily_max_enter != 0;
  if (mHasResetTime) {
    const ResetWindow window = DailyReset(TolvTime::REAL_TIME());
    mHasPrevResetTime = window.previous;
    mHasNextResetTime = window.next;
    // UpdateResetTime below shows the first value at once, so the next tick is due a full second
    // later.
    tmpSeconds = 0.0f;
  }
  Show(m_TimeDescriptionParent, mHasResetTime);
  UpdateResetTime();
  if (m_EventDungeonCost) m_EventDungeonCost->Setup(data->entrance_data);
}

void UIED_DungeonInfo::UpdateResetTime() {
  if (!mHasResetTime) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // At or after the reset the remainder is held at zero, so the text does not run negative.
  const KVL::TimeSpan left = now < mHasNextResetTime ? mHasNextResetTime - now : KVL::TimeSpan();
  if (UILabel* text = m_TimeProgressText.get()) {
    text->set_text(GlobalData::GetLocalizeText("PAGE_EventDungeon_EntranceCountInitTime",
                                               TolvTime::ParserShort(left, false)));
  }
  if (UIProgressBar* bar = m_TimeProgress.get()) {
    bar->set_value(TolvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
  }
  // Past the reset the line rests; the page's day-change refetch brings the next one.
  if (now >= mHasNextResetTime) mHasResetTime = false;
}

void UIED_DungeonInfo::Update() {
  if (!mHasResetTime) return;
  // Unscaled time keeps the ticks at their pace when the game's time scale is slowed or stopped.
  tmpSeconds += engine::Time::unscaledDeltaTime();
  if (tmpSeconds < 1.0f) return;
  // Dropping the excess over a second causes no drift, because the remaining time is computed from
  // the clock and not from the ticks.
  tmpSeconds = 0.0f;
  UpdateResetTime();
}
