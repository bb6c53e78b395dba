/*
 * Proposes card sets for all missions that can be started now and sends the ticked ones in a
 * single request. OpenPopup builds one record per mission with its cards, whether it can start and
 * whether it is ticked; the scroll view's rows only display these records. A click on a row goes
 * back to the popup's SetCheck, which changes the record and refreshes the view.
 * OnClickMissionStart then reads the ticks from the records, not from the rows.
 */
#include <algorithm>

#include "base/UIColor.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerNetwork.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_Dispatch.h"
#include "screens/modes/UIDispatchMissionWidgets.h"
#include "screens/modes/UIPageDispatchPopups.h"

namespace {

PlayerDispatchData& Model() {
  return PlayerDispatchData::Instance();
}

// A pair without a card counts as id 0 and so sorts last among equals.
int32_t Idn(const CardPairDataInfo& card) {
  return card.m_Card ? card.m_Card->card_idn : 0;
}

}  // namespace

// ---- row ----------------------------------------------------------------------------------------

void UIPageDispatchPopupQuickSettingMissionInfo::Init(UIPageDispatchPopupQuickSetting& popup) {
  m_popupQuickSetting = &popup;
  m_rewardListItem->Init(nullptr);
  // The deck gets no click handler here, since the cards are only shown and cannot be changed by
  // hand.
  m_missionDeck->Init(false, nullptr);
}

void UIPageDispatchPopupQuickSettingMissionInfo::UnInit() {
  m_rewardListItem->UnInit();
  m_missionDeck->UnInit();
  // Without a record the row ignores clicks until the next Setup.
  m_quickSettingData.reset();
}

void UIPageDispatchPopupQuickSettingMissionInfo::Setup(const DispatchQuickSettingData& record) {
  m_quickSettingData = record;
  const CS_DispatchMissionData& mission = record.missionData;
  // A record without a card list is shown with an empty one.
  const std::vector<int32_t> cards =
      record.progressData.card_idn_list.value_or(std::vector<int32_t>{});
  m_lblMissionGrade->set_text(
      UIColor::GetColorizeDispatchMissionGradeString(mission.mission_grade, false));
  m_missionCondition->Show();
  m_missionCondition->Setup(mission.condition_list);
  m_missionCondition->SetCardList(cards);
  m_missionDeck->Show();
  // The deck receives its places from the conditions before the cards are put into them.
  m_missionDeck->SetUp(dispatch::SlotConditions(mission.condition_list));
  m_missionDeck->SetCardList(cards);
  m_lblTime->set_text(dispatch::Clock(mission.mission_total_time));
  m_rewardListItem->Setup(mission.reward_type, mission.reward_value, mission.reward_count);
  SetCheck(record.isCheck);
  m_sprDisable->set_alpha(record.isEnable ? 0.0f : 1.0f);
}

// Changes only the row's look and its remembered state; the tick that counts for the start is the
// record's isCheck.
void UIPageDispatchPopupQuickSettingMissionInfo::SetCheck(bool check) {
  m_isCheck = check;
  m_sprCheck->set_alpha(check ? 1.0f : 0.0f);
}

void UIPageDispatchPopupQuickSettingMissionInfo::OnClickMissionCheck() {
  modes::SoundA();
  // Asks the popup for the opposite state. The row changes when the popup refreshes the list, so a
  // refused tick does not show.
  if (m_popupQuickSetting && m_quickSettingData)
    m_popupQuickSetting->SetCheck(MissionIdn(), !m_isCheck);
}

// ---- popup --------------------------------------------------------------------------------------

void UIPageDispatchPopupQuickSetting::Init(PAGE_Dispatch& page) {
  m_pageDispatch = &page;
  m_root->set_alpha(0.0f);
  m_errorText->gameObject().SetActive(false);
  engine::Ref<UIPageDispatchPopupQuickSetting> self(this);
  m_scrollView->Init<UIPageDispatchPopupQuickSettingMissionInfo>(
      0,
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPageDispatchPopupQuickSettingMissionInfo>())
            item->Init(*self);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPageDispatchPopupQuickSettingMissionInfo>())
            item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        const int count = static_cast<int>(self->m_quickSettingDataList.size());
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0 || index >= count) continue;
          if (auto* item = row->ItemComponent<UIPageDispatchPopupQuickSettingMissionInfo>()) {
            item->Setup(self->m_quickSettingDataList[static_cast<size_t>(index)]);
          }
        }
      });
}

void UIPageDispatchPopupQuickSetting::UnInit() {
  m_scrollView->ItemDestroy();
}

// Rebuilds everything each time the popup opens, so ticks from an earlier opening are not kept.
void UIPageDispatchPopupQuickSetting::OpenPopup() {
  m_root->set_alpha(1.0f);
  PlayerDispatchData& model = Model();
  // The pool only looks at the cards: the player's new-card marks stay for the card screens.
  mCardPairOriginalList = PlayerCardData::Instance().CreatePairData(false, false, false);
  mCardPairInfoList = mCardPairOriginalList;
  // Strongest first, by grade, then level, then id; the sorted list is the pool from which each
  // mission's cards are chosen.
  std::stable_sort(mCardPairInfoList.begin(), mCardPairInfoList.end(),
                   [](const CardPairDataInfo& a, const CardPairDataInfo& b) {
                     const int ag = a.m_Info != nullptr ? a.m_Info->Grade : 0,
                               bg = b.m_Info != nullptr ? b.m_Info->Grade : 0;
                     if (ag != bg) return ag > bg;
                     const int al = a.m_Card ? a.m_Card->level : 0,
                               bl = b.m_Card ? b.m_Card->level : 0;
                     if (al != bl) return al > bl;
                     return Idn(a) > Idn(b);
                   });
  m_quickSettingDataList.clear();
  // Collects the cards given to earlier missions and is passed along with each later one. If the
  // first mission receives cards 11 and 12, the second is worked out with both in this list, so
  // the order of the missions decides who chooses first.
  std::vector<int32_t> used;
  const auto& missions = model.MissionDataList();
  if (missions) {
    for (const CS_DispatchMissionData& mission : *missions) {
      // Missions already under way are left out, and below so are those whose slot is not open.
      if (model.GetMissionProgressData(mission.mission_idn) != nullptr) continue;
      const auto& slots = model.ActiveSlotDataList();
      const bool onOpenSlot =
          std::any_of(slots.begin(), slots.end(), [&](const CS_DispatchSlotData& slot) {
            return slot.is_open && slot.slot == mission.dispatch_slot;
          });
      if (!onOpenSlot) continue;
      DispatchQuickSettingData& record = m_quickSettingDataList.emplace_back();
      record.missionData = mission;
      // When no set is found the list is empty, but the mission still gets a record and is shown.
      const std::vector<int32_t> cards =
          model.GetQuickSettingCardIdnList(mission, mCardPairInfoList, used)
              .value_or(std::vector<int32_t>{});
      record.progressData.mission_idn = mission.mission_idn;
      record.progressData.card_idn_list = cards;
      record.isEnable = PlayerDispatchData::IsCheckConditionAll(mission, cards);
      // Missions that can start are ticked from the beginning, so the player only has to untick
      // those not wanted.
      record.isCheck = record.isEnable;
      used.insert(used.end(), cards.begin(), cards.end());
    }
  }
  // Runs after the cards are given out, so it changes the display and not the shares. Missions
  // that can start move to the front, and the stable sort keeps the model's order within both
  // groups.
  std::stable_sort(m_quickSettingDataList.begin(), m_quickSettingDataList.end(),
                   [](const DispatchQuickSettingData& a, const DispatchQuickSettingData& b) {
                     return a.isEnable && !b.isEnable;
                   });
  Refresh();
  m_scrollView->ResetPosition();
}

void UIPageDispatchPopupQuickSetting::Refresh() {
  m_scrollView->Refresh(static_cast<int>(m_quickSettingDataList.size()));
  // The message appears only when there is no mission to list at all; missions that cannot start
  // still count as rows.
  m_errorText->gameObject().SetActive(m_quickSettingDataList.empty());
}

void UIPageDispatchPopupQuickSetting::SetCheck(int32_t mission_idn, bool check) {
  for (DispatchQuickSettingData& record : m_quickSettingDataList) {
    // Without a full card set the mission would start empty: it cannot be ticked.
    if (record.missionData.mission_idn == mission_idn) record.isCheck = check && record.isEnable;
  }
  Refresh();
}

void UIPageDispatchPopupQuickSetting::OnClickMissionStart() {
  modes::SoundA();
  C2G_DispatchMissionStart request;
  for (const DispatchQuickSettingData& record : m_quickSettingDataList) {
    if (!record.isCheck) continue;
    // The list is created with the first ticked record, so a missing list below means that nothing
    // was ticked. With two ticks among five records, the request carries two entries.
    if (!request.mission_progress_data_list) request.mission_progress_data_list.emplace();
    request.mission_progress_data_list->push_back(record.progressData);
  }
  if (!request.mission_progress_data_list) {
    modes::Toast("PAGE_Dispatch_Mission_Start_Error");
    return;
  }
  // Holds input until the server answers; the handler releases it even if the popup is gone, and
  // the check after the call releases it when nothing was sent.
  modes::Lock();
  engine::Ref<UIPageDispatchPopupQuickSetting> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_DispatchMissionStart, G2C_DispatchMissionStartAck>(
          request, [self](const G2C_DispatchMissionStartAck&) {
            modes::Unlock();
            if (!self) return;
            // The popup closes only on the answer, and the page is then refreshed to show the new
            // state.
            self->m_root->set_alpha(0.0f);
            if (self->m_pageDispatch) self->m_pageDispatch->Refresh();
          });
  if (!sent) modes::Unlock();
}

// Only hides the popup; the records stay until the next OpenPopup clears them.
void UIPageDispatchPopupQuickSetting::OnClickPopupClose() {
  modes::SoundB();
  m_root->set_alpha(0.0f);
}
