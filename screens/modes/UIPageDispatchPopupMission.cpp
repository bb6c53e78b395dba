/*
 * Lets the player choose cards for one dispatch mission and sends the mission start to the server.
 * OpenPopup finds the mission, sizes the selection to the mission's slot conditions and sets up
 * the header, the card list and the deck. Clicks on list rows, on deck cards and on the quick
 * button all end in SetCardSelect, which changes m_selectCardIdnList and calls Refresh to pass it
 * to the widgets. That list is the one shared state: entry i belongs to condition i, and 0 marks
 * an empty place.
 */
#include <algorithm>

#include "base/GlobalData.h"
#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_Dispatch.h"
#include "screens/modes/UIDispatchMissionWidgets.h"
#include "screens/modes/UIPageDispatchPopups.h"

namespace {

using CT = eDISPATCH_MISSION_CONDITION_TYPE;

PlayerDispatchData& Model() {
  return PlayerDispatchData::Instance();
}

// Returns 0 for a pair without a card, the same value that marks an empty place in the selection.
int32_t Idn(const CardPairDataInfo& card) {
  return card.m_Card ? card.m_Card->card_idn : 0;
}
// Missing card info counts as grade 0, which sorts such a pair behind graded cards.
int Grade(const CardPairDataInfo& card) {
  return card.m_Info != nullptr ? card.m_Info->Grade : 0;
}
int Level(const CardPairDataInfo& card) {
  return card.m_Card ? card.m_Card->level : 0;
}
int Race(const CardPairDataInfo& card) {
  return card.m_Info != nullptr ? static_cast<int>(card.m_Info->RaceType) : 0;
}
// Yields 0 without card info; Refresh compares this number with condition values and filter
// indices.
int MainType(const CardPairDataInfo& card) {
  return card.m_Info != nullptr ? static_cast<int>(card.m_Info->GetMainCardType()) : 0;
}

// Free cards first, then the strongest.
void SortForPicking(std::vector<CardPairDataInfo>& cards) {
  const PlayerDispatchData& model = Model();
  std::stable_sort(cards.begin(), cards.end(),
                   [&](const CardPairDataInfo& a, const CardPairDataInfo& b) {
                     const bool ao = model.IsMissionProgressCard(Idn(a)),
                                bo = model.IsMissionProgressCard(Idn(b));
                     // When just one of the two cards is out on a mission, the free one goes first
                     // whatever its strength. Otherwise grade decides before level: grade 5 at
                     // level 10 comes before grade 4 at level 60. The card id settles ties, so the
                     // order does not depend on how the cards arrived.
                     if (ao != bo) return !ao;
                     if (Grade(a) != Grade(b)) return Grade(a) > Grade(b);
                     if (Level(a) != Level(b)) return Level(a) > Level(b);
                     return Idn(a) > Idn(b);
                   });
}

// Highest filter index for a condition kind, matching the limits that decide which filter buttons
// are shown.
int FilterMax(CT kind) {
  return kind == CT::CardType ? 5 : 7;
}

}  // namespace

// ---- header -------------------------------------------------------------------------------------

void UIPageDispatchPopupMissionInfo::Init(UIPageDispatchPopupMission& popup) {
  mPOPUP_DispatchMission = &popup;
  m_rewardListItem->Init(nullptr);
  mIsInit = true;
}

void UIPageDispatchPopupMissionInfo::UnInit() {
  // The flag keeps a second UnInit, or one without Init, from reaching the reward item.
  if (mIsInit) m_rewardListItem->UnInit();
  mIsInit = false;
}

void UIPageDispatchPopupMissionInfo::Setup(const CS_DispatchMissionData& mission) {
  m_lblMissionGrade->set_text(
      UIColor::GetColorizeDispatchMissionGradeString(mission.mission_grade, false));
  m_missionType->Setup(mission.mission_type);
  m_lblTime->set_text(dispatch::Clock(mission.mission_total_time));
  m_missionCondition->Setup(mission.condition_list);
  m_rewardListItem->Setup(mission.reward_type, mission.reward_value, mission.reward_count);
}

// Called on every change of selection with the card ids by place; before Init it does nothing.
void UIPageDispatchPopupMissionInfo::Refresh(const std::vector<int32_t>& cards) {
  if (mIsInit) m_missionCondition->SetCardList(cards);
}

// ---- card row -----------------------------------------------------------------------------------

void UIPageDispatchPopupCardInfoItem::Init(UIPageDispatchPopupMission& popup) {
  m_popupDispatchMission = &popup;
  // The small card is taken once and kept while the row lives, so a repeated Init does not take a
  // second one.
  if (!m_cardSmall) m_cardSmall = modes::TakeCardSmall(m_cardParent.get(), 10, -1);
}

void UIPageDispatchPopupCardInfoItem::UnInit() {
  if (UI_CardSmall* card = m_cardSmall.get()) {
    // The card's content is cleared before it is handed back. Setting the pointer to null lets a
    // later Init take a new card, and id 0 makes clicks on the row do nothing.
    card->UnSet();
    modes::Release(card);
  }
  m_cardSmall = nullptr;
  m_cardIdn = 0;
}

void UIPageDispatchPopupCardInfoItem::Setup(const CardPairDataInfo& card, bool selected,
                                            bool outOnMission) {
  m_cardIdn = Idn(card);
  // Remembered so that the next click asks for the opposite state. It changes only here, when the
  // list fills the row again after the popup's Refresh.
  m_isSelect = selected;
  if (UI_CardSmall* small = m_cardSmall.get()) {
    // Drawing needs both the card and its info; if either is missing the small card is hidden, so
    // a reused row does not show its former card.
    if (card.m_Card && card.m_Info != nullptr) {
      small->Setup(static_cast<const CS_CardBaseData&>(*card.m_Card), *card.m_Info);
      small->UpdateAttributeIcons();
      small->SetShow(true);
    } else {
      small->SetShow(false);
    }
  }
  m_selectCard->set_alpha(selected ? 1.0f : 0.0f);
  m_dim->set_alpha(outOnMission ? 1.0f : 0.0f);
  m_sprProgress->set_alpha(outOnMission ? 1.0f : 0.0f);
}

void UIPageDispatchPopupCardInfoItem::OnClickCard() {
  modes::SoundA();
  if (m_popupDispatchMission && m_cardIdn > 0)
    m_popupDispatchMission->SetCardSelect(m_cardIdn, !m_isSelect);
}

// ---- filter button ------------------------------------------------------------------------------

void UIPageDispatchPopupCardFilter::Init(UIPageDispatchPopupCardInfo& list) {
  m_CardInfo = &list;
}

// Puts the button back to enabled and normal, undoing a Setup that disabled it.
void UIPageDispatchPopupCardFilter::UnInit() {
  m_button->set_isEnabled(true);
  m_button->SetState(UIButton::State::Normal, true);
}

void UIPageDispatchPopupCardFilter::Setup(eDISPATCH_MISSION_CONDITION_TYPE kind, int index,
                                          bool enabled) {
  // A mission open to any card still needs a kind of filter, and race is used for it.
  m_conditionType = kind == CT::None ? CT::CardRace : kind;
  m_index = index;
  // Race uses indices 0 to 7 and card type 0 to 5, so a button at index 6 shows for race and is
  // hidden for card type.
  m_isShow = (index <= 7 && m_conditionType == CT::CardRace) ||
             (index <= 5 && m_conditionType == CT::CardType);
  m_sprite->gameObject().SetActive(m_isShow);
  m_button->set_isEnabled(enabled);
}

// Index 0 is the button for all cards and has a fixed name. Other indices are turned into the
// enum's text under the current kind, so Setup must run first; an unselected button takes the same
// name with "_gray" added.
void UIPageDispatchPopupCardFilter::SetSelect(bool selected) {
  std::string name = "btn_class_all";
  if (m_index > 0) {
    name = m_conditionType == CT::CardType
               ? KVL::Format("btn_cardtype_{0}",
                             KVL::EnumText::ToString(static_cast<eCARD_TYPE>(m_index)))
               : KVL::Format("btn_racetype_{0}",
                             KVL::EnumText::ToString(static_cast<eCARD_RACE_TYPE>(m_index)));
  }
  if (!selected) name += "_gray";
  m_button->set_normalSprite(name);
  m_sprite->set_spriteName(name);
  m_sprite->MakePixelPerfect();
}

void UIPageDispatchPopupCardFilter::OnClickFilter() {
  if (m_CardInfo) m_CardInfo->SetFilter(m_index);
}

// ---- card list ----------------------------------------------------------------------------------

void UIPageDispatchPopupCardInfo::Init(UIPageDispatchPopupMission& popup) {
  mPOPUP_DispatchMission = &popup;
  engine::Ref<UIPageDispatchPopupCardInfo> self(this);
  engine::Ref<UIPageDispatchPopupMission> owner(&popup);
  m_scrollView->Init<UIPageDispatchPopupCardInfoItem>(
      0,
      [owner](UIDraggablePanel2::Rows rows) {
        if (!owner) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPageDispatchPopupCardInfoItem>())
            item->Init(*owner);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIPageDispatchPopupCardInfoItem>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self || !self->mPOPUP_DispatchMission) return;
        const int count = static_cast<int>(self->mCardPairInfoList.size());
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Rows that need no redraw are skipped, and so are indices outside the list: with 12
          // cards, index 12 is past the end.
          if (!row->NeedRefresh || index < 0 || index >= count) continue;
          const CardPairDataInfo& card = self->mCardPairInfoList[static_cast<size_t>(index)];
          if (auto* item = row->ItemComponent<UIPageDispatchPopupCardInfoItem>()) {
            // The selected mark is asked from the popup each time a row is filled, so the rows
            // follow the popup's selection instead of keeping their own.
            item->Setup(card, self->mPOPUP_DispatchMission->IsSelectMissionCard(Idn(card)),
                        Model().IsMissionProgressCard(Idn(card)));
          }
        }
      });
  for (engine::Ref<UIPageDispatchPopupCardFilter>& filter : m_cardFilterList) {
    if (filter) filter->Init(*this);
  }
  mIsInit = true;
}

void UIPageDispatchPopupCardInfo::UnInit() {
  if (mIsInit) m_scrollView->ItemDestroy();
  for (engine::Ref<UIPageDispatchPopupCardFilter>& filter : m_cardFilterList) {
    if (filter) filter->UnInit();
  }
  mIsInit = false;
}

// Prepares the list for a mission. The mission and the filter kind are stored before
// Refresh(true), which reads both of them.
void UIPageDispatchPopupCardInfo::Setup(const CS_DispatchMissionData& mission) {
  m_missionData = mission;
  const std::vector<CS_DispatchMissionConditionData> slots =
      dispatch::SlotConditions(mission.condition_list);
  // The first slot's condition decides whether the filter buttons stand for races or card types;
  // no slots, or a first slot open to any card, means race.
  const CT first = slots.empty() ? CT::CardRace : slots.front().condition_type;
  m_missionConditionType = first == CT::None ? CT::CardRace : first;
  const PlayerDispatchData& model = Model();
  const auto& config = model.ConfigData();
  const bool quickAll = config && model.Grade() >= config->quick_dispatch_all_condition_grade;
  m_btnQuickSetting->set_activeIndex(quickAll ? 1 : 0);
  UIColor::SetLabelTextColor(*m_lblQuickSetting,
                             quickAll ? engine::Color::white : engine::Color::gray);
  if (mIsInit) {
    for (size_t i = 0; i < m_cardFilterList.size(); ++i) {
      if (!m_cardFilterList[i]) continue;
      const int index = static_cast<int>(i);
      // The button for all cards is always usable, and every button is when the first slot takes
      // any card. Otherwise a button needs a condition of the same kind and value: with race
      // conditions 2 and 5, only buttons 0, 2 and 5 are enabled.
      bool enabled = index == 0 || (!slots.empty() && slots.front().condition_type == CT::None);
      if (!enabled && mission.condition_list) {
        enabled = std::any_of(mission.condition_list->begin(), mission.condition_list->end(),
                              [&](const CS_DispatchMissionConditionData& c) {
                                return c.condition_type == m_missionConditionType &&
                                       c.condition_value == index;
                              });
      }
      m_cardFilterList[i]->Setup(m_missionConditionType, index, enabled);
    }
  }
  Refresh(true);
  m_scrollView->ResetPosition();
}

// Works on three lists: all cards, those that suit the mission, and those shown. A rebuild fetches
// and sorts the first two and drops the filter; without it only the shown list is made again from
// the mission list, so changing the filter loses no cards and keeps the sorted order.
void UIPageDispatchPopupCardInfo::Refresh(bool rebuild) {
  if (!mIsInit) return;
  if (rebuild) {
    // The picker only looks at the cards: the player's new-card marks stay for the card screens.
    mCardPairOriginalList = PlayerCardData::Instance().CreatePairData(false, false, false);
    const std::vector<CS_DispatchMissionConditionData> slots =
        m_missionData ? dispatch::SlotConditions(m_missionData->condition_list)
                      : std::vector<CS_DispatchMissionConditionData>{};
    // Without conditions there is nothing to narrow by, so all the player's cards are offered.
    const bool hasSlotList = m_missionData && m_missionData->condition_list && !slots.empty();
    mCardPairMissionList.clear();
    if (!hasSlotList) {
      mCardPairMissionList = mCardPairOriginalList;
    } else {
      const auto add = [&](const CardPairDataInfo& card) {
        // A card meeting two of the conditions is listed once.
        const int32_t idn = Idn(card);
        if (std::none_of(mCardPairMissionList.begin(), mCardPairMissionList.end(),
                         [&](const CardPairDataInfo& held) { return Idn(held) == idn; })) {
          mCardPairMissionList.push_back(card);
        }
      };
      for (size_t i = 0; i < slots.size(); ++i) {
        // A condition repeated later (same type and value) is served by its last place.
        const bool repeated =
            std::any_of(slots.begin() + static_cast<std::ptrdiff_t>(i) + 1, slots.end(),
                        [&](const CS_DispatchMissionConditionData& later) {
                          return later.condition_type == slots[i].condition_type &&
                                 later.condition_value == slots[i].condition_value;
                        });
        if (repeated) continue;
        const CS_DispatchMissionConditionData& c = slots[i];
        if (c.condition_type == CT::None) {
          for (const CardPairDataInfo& card : mCardPairOriginalList) add(card);
          // A condition of type None has just let in every card, so later conditions could add
          // nothing.
          break;
        }
        for (const CardPairDataInfo& card : mCardPairOriginalList) {
          if (c.condition_type == CT::CardType && MainType(card) == c.condition_value) add(card);
          if (c.condition_type == CT::CardRace && Race(card) == c.condition_value) add(card);
        }
      }
    }
    SortForPicking(mCardPairMissionList);
    mCardPairInfoList = mCardPairMissionList;
    // A new mission starts unfiltered, since an index chosen under the former one may mean another
    // kind.
    m_selectTypeIndex = 0;
  } else if (m_selectTypeIndex > 0) {
    if (m_missionConditionType == CT::CardRace || m_missionConditionType == CT::CardType) {
      mCardPairInfoList.clear();
      for (const CardPairDataInfo& card : mCardPairMissionList) {
        // The index is compared directly with the enum's number: index 3 keeps cards of race 3 or,
        // for a card type mission, of main type 3.
        const int value = m_missionConditionType == CT::CardRace ? Race(card) : MainType(card);
        if (value == m_selectTypeIndex) mCardPairInfoList.push_back(card);
      }
    }
  } else {
    mCardPairInfoList = mCardPairMissionList;
  }
  for (engine::Ref<UIPageDispatchPopupCardFilter>& filter : m_cardFilterList) {
    if (filter) filter->SetSelect(filter->Index() == m_selectTypeIndex);
  }
  // Race can show more buttons than card type, so they are set closer together.
  m_tableFilter->padding = {m_missionConditionType == CT::CardRace ? -3.0f : 13.0f, 0.0f};
  m_tableFilter->Reposition();
  m_scrollView->Refresh(static_cast<int>(mCardPairInfoList.size()));
}

void UIPageDispatchPopupCardInfo::SetFilter(int index) {
  // Keeps the index within the current kind's range: 9 becomes 5 for card type and 7 for race, and
  // a negative index becomes 0.
  m_selectTypeIndex = std::clamp(index, 0, FilterMax(m_missionConditionType));
  Refresh(false);
  m_scrollView->ResetPosition();
}

// Fills the whole selection at once. It refuses when the configuration is missing or the player's
// dispatch grade is too low.
void UIPageDispatchPopupCardInfo::OnClickQuickSetting() {
  modes::SoundA();
  const PlayerDispatchData& model = Model();
  const auto& config = model.ConfigData();
  if (!config || model.Grade() < config->quick_dispatch_condition_grade) {
    modes::Toast("PAGE_Dispatch_NotEnoughQuickSetting");
    return;
  }
  if (!m_missionData || !mPOPUP_DispatchMission) return;
  const std::optional<std::vector<int32_t>> chosen =
      model.GetQuickSettingCardIdnList(*m_missionData, mCardPairInfoList, std::nullopt);
  if (!chosen || chosen->empty()) {
    modes::Toast("PAGE_Dispatch_NotEnoughCondition");
    // A failed pick clears every place instead of leaving the earlier choice; the zeros match the
    // selection's size.
    std::vector<int32_t> empty(mPOPUP_DispatchMission->Selection().size(), 0);
    mPOPUP_DispatchMission->SetCardSelect(empty);
    return;
  }
  mPOPUP_DispatchMission->SetCardSelect(*chosen);
}

// ---- the popup ----------------------------------------------------------------------------------

void UIPageDispatchPopupMission::Init(PAGE_Dispatch& page) {
  m_pageDispatch = &page;
  Hide();
  mMissionInfo->Init(*this);
  mCardInfo->Init(*this);
  engine::Ref<UIPageDispatchPopupMission> self(this);
  mDeck->Init(true, [self](UIBase& widget) {
    if (self) self->OnClickSmallCard(widget);
  });
}

void UIPageDispatchPopupMission::UnInit() {
  mMissionInfo->UnInit();
  mCardInfo->UnInit();
  mDeck->UnInit();
}

void UIPageDispatchPopupMission::OpenPopup(int32_t mission_idn) {
  m_root->set_alpha(1.0f);
  // Cleared before the search, so an unknown mission id leaves no mission and no selection, and a
  // start is then refused.
  m_selectCardIdnList.clear();
  conditionDataListRight.clear();
  m_missionData.reset();
  const auto& missions = Model().MissionDataList();
  if (missions) {
    for (const CS_DispatchMissionData& mission : *missions) {
      if (mission.mission_idn == mission_idn) m_missionData = mission;
    }
  }
  if (!m_missionData) return;
  mMissionInfo->Setup(*m_missionData);
  conditionDataListRight = dispatch::SlotConditions(m_missionData->condition_list);
  // Sized before the card list is set up, because filling its rows asks IsSelectMissionCard; all
  // zeros means nothing is selected yet.
  m_selectCardIdnList.assign(conditionDataListRight.size(), 0);
  mCardInfo->Setup(*m_missionData);
  mDeck->SetUp(conditionDataListRight);
  if (DialogueManager* dialogue = DialogueManager::Find())
    dialogue->CustomEvent("OpenPopupMission", this);
}

// Passes the selection to the header, list and deck. The list is not rebuilt, so the player's
// filter stays on.
void UIPageDispatchPopupMission::Refresh() {
  mMissionInfo->Refresh(m_selectCardIdnList);
  mCardInfo->Refresh(false);
  mDeck->SetCardList(m_selectCardIdnList);
}

// Removing a card empties its place without moving the others, because places are tied to
// conditions. Adding takes the first empty place whose condition accepts the card. If none is
// found, the first occupied place that accepts it is overwritten; if that fails too, the selection
// stays as it was.
void UIPageDispatchPopupMission::SetCardSelect(int32_t card_idn, bool select) {
  if (!select) {
    const auto held = std::find(m_selectCardIdnList.begin(), m_selectCardIdnList.end(), card_idn);
    if (held != m_selectCardIdnList.end()) *held = 0;
    Refresh();
    return;
  }
  const size_t places = std::min(m_selectCardIdnList.size(), conditionDataListRight.size());
  for (size_t i = 0; i < places; ++i) {
    if (m_selectCardIdnList[i] == 0 &&
        PlayerDispatchData::IsCheckCondition(conditionDataListRight[i], card_idn)) {
      m_selectCardIdnList[i] = card_idn;
      Refresh();
      return;
    }
  }
  // Example: the selection is {11, 0} and card 12 is accepted by place 0 only. The first pass
  // finds no empty place that fits, so this pass replaces 11 and gives {12, 0}.
  for (size_t i = 0; i < places; ++i) {
    if (m_selectCardIdnList[i] != 0 &&
        PlayerDispatchData::IsCheckCondition(conditionDataListRight[i], card_idn)) {
      m_selectCardIdnList[i] = card_idn;
      break;
    }
  }
  Refresh();
}

void UIPageDispatchPopupMission::SetCardSelect(const std::vector<int32_t>& cards) {
  m_selectCardIdnList = cards;
  // Keeps one entry per condition whatever length was passed: {7} becomes {7, 0, 0} for three
  // places, and a longer list is cut.
  m_selectCardIdnList.resize(conditionDataListRight.size(), 0);
  Refresh();
}

bool UIPageDispatchPopupMission::IsSelectMissionCard(int32_t card_idn) const {
  // Id 0 must be ruled out first, since it would match any empty place.
  return card_idn > 0 && std::find(m_selectCardIdnList.begin(), m_selectCardIdnList.end(),
                                   card_idn) != m_selectCardIdnList.end();
}

// A click on a deck card removes it from the selection; a widget that is not a small card is
// ignored.
void UIPageDispatchPopupMission::OnClickSmallCard(UIBase& widget) {
  auto* card = dynamic_cast<UI_CardSmall*>(&widget);
  if (card == nullptr) return;
  modes::SoundA();
  SetCardSelect(card->CardIDN(), false);
}

void UIPageDispatchPopupMission::OnClickMissionStart() {
  modes::SoundA();
  if (!m_missionData || m_selectCardIdnList.empty() ||
      !PlayerDispatchData::IsCheckConditionAll(*m_missionData, m_selectCardIdnList)) {
    modes::Toast("PAGE_Dispatch_Mission_Start_Error");
    return;
  }
  // Locks before sending, and each outcome handled here unlocks once: the answer's handler, or the
  // line after the call when nothing was sent.
  modes::Lock();
  C2G_DispatchMissionStart request;
  CS_DispatchMissionProgressData& progress =
      request.mission_progress_data_list.emplace().emplace_back();
  progress.mission_idn = m_missionData->mission_idn;
  progress.card_idn_list = m_selectCardIdnList;
  engine::Ref<UIPageDispatchPopupMission> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_DispatchMissionStart, G2C_DispatchMissionStartAck>(
          request, [self](const G2C_DispatchMissionStartAck&) {
            // Unlocks before testing self, so the lock is released even if the popup has gone in
            // the meantime.
            modes::Unlock();
            if (!self) return;
            self->Hide();
            if (self->m_pageDispatch) self->m_pageDispatch->Refresh();
          });
  if (!sent) modes::Unlock();
}

void UIPageDispatchPopupMission::OnClickPopupClose() {
  modes::SoundB();
  Hide();
}
