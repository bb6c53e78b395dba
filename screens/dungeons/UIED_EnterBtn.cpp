/*
 * Fills the entry button from a dungeon's entrance data and works out how many entries a multiple
 * sweep may still use. Setup writes the point cost first, then shows the sweep parts only where
 * both the dungeon's data and the button's own flag allow sweeping. The click handlers play the
 * button sound.
 */
#include "screens/dungeons/UIED_EnterBtn.h"

#include <string>

#include "base/GlobalData.h"
#include "kvl/data/Format.h"
#include "player/PlayerData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGameBuffData.h"
#include "screens/dungeons/PAGE_EventDungeon.h"
#include "ui/SoundPort.h"

// Without play data both counts are 0. With a maximum of 3 buffed to 5 and 2 entries played today
// the result is 3, unless the timed limit is used up.
int32_t UIED_EnterBtn::RemainingSweeps(const CS_EventDungeonData& data) {
  const CS_EventDungeonEntranceData& entrance = data.entrance_data;
  const CS_EventDungeonPlayData* play =
      PlayerEventDungeonData::Instance().GetPlayData(data.dungeon_idn);
  const int32_t daily = play != nullptr ? play->daily_play_count : 0;
  const int32_t timed = play != nullptr ? play->time_play_count : 0;
  const int32_t max = PlayerGameBuffData::Instance().CalcBuffValue(
      eGameBuffType::EventDungeonDailyEnterMax, entrance.daily_max_enter);
  // Tested first, so without a daily maximum the counts do not matter.
  if (max == 0) return 1;
  if (entrance.time_max_enter != 0 && timed >= entrance.time_max_enter) return 0;
  // The count can exceed the maximum, for instance 5 played under a maximum now back at 3; that
  // gives 0, not -2.
  return daily < max ? max - daily : 0;
}

void UIED_EnterBtn::Setup(PAGE_EventDungeon& page, const CS_EventDungeonData& data) {
  mPage = &page;
  const CS_EventDungeonEntranceData& entrance = data.entrance_data;
  m_PointTypeIcon->SetupPointIcon(entrance.point_type);
  m_PointText->set_text(KVL::FormatNumber(entrance.point, "N0"));
  // Runs after the point text is set, as its width affects the arrangement.
  if (UITable* arrange = m_PointArrange.get()) arrange->Reposition();
  const bool sweep = entrance.sweep_enable && m_SweepData.m_SweepEnable;
  if (UITable* table = m_SweepData.m_SweepTicketTable.get()) table->gameObject().SetActive(sweep);
  if (UILabel* count = m_SweepData.m_SweepTicketCountText.get()) {
    count->gameObject().SetActive(sweep);
    if (sweep)
      count->set_text(KVL::FormatNumber(PlayerData::Instance().DungeonSweepTicket(), "N0"));
  }
  if (UILabel* multiple = m_SweepData.m_MultipleSweepText.get()) {
    multiple->gameObject().SetActive(sweep);
    if (sweep)
      multiple->set_text(
          GlobalData::GetLocalizeText("PAGE_EventDungeon_SweepMultiple", RemainingSweeps(data)));
  }
}

void UIED_EnterBtn::OnEnterClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
}
void UIED_EnterBtn::OnSweepClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
}
void UIED_EnterBtn::OnMultipleSweepClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
}
