/*
 * Keeps a list of material entries parallel to the slot widgets; Refresh clamps it to the pieces
 * owned, redraws slots, gauge and mileage, then rebuilds the card list. An extraction runs as a
 * chain: RunExtraction evaluates the slots, PointCheck asks for the fee, SendExtraction locks
 * input and sends, OnExtractionAnswer sorts success from failure, and RewardRoutine presents the
 * cards and unlocks. Callbacks hold an engine::Ref to the page and test it, because an answer can
 * come after the page is gone. Sort order, direction and batch mode outlive the page in a static
 * record that PostInit reads and UnInit writes.
 */
#include "screens/growth/PAGE_CardPieceManagement.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/CardInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/UIConstants.h"
#include "framework/core/WQX_Bytes.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/dialogue/Dialogue_CardPieceManagement.h"
#include "screens/growth/CardPieceExtractionRules.h"
#include "screens/growth/GrowthShell.h"
#include "screens/growth/GrowthTutorialHosts.h"
#include "screens/growth/POPUP_CardPieceExtractionAuto.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "ui/DialoguePort.h"
#include "ui/IconAlarmManager.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/TooltipManager.h"

namespace {

using E = PAGE_CardPieceManagement::eCardPieceManageType;

// Either half being zero makes the entry free, so a card left with no pieces does not block its
// slot.
bool IsEmpty(const CS_CardPieceShortData& entry) {
  return entry.card_idn == 0 || entry.piece_count == 0;
}

}  // namespace

// The function-local static is built on first use and shared by all instances of the page, which
// is how choices carry over from one opening to the next.
PAGE_CardPieceManagement::CPageCardPieceMemory& PAGE_CardPieceManagement::PageCardPieceMemory() {
  static CPageCardPieceMemory memory;
  return memory;
}

// Init calls come before the first SetManagement, which already shows one list and hides the
// other. The texts and groups that depend on player data are left to Begin.
engine::Task PAGE_CardPieceManagement::PostInit() {
  if (auto* script = gameObject().GetComponent<Dialogue_CardPieceManagement>()) {
    // The script receives only a raw pointer, so the page must own the host for as long as the
    // script may call it.
    mTutorialHost = std::make_shared<CardPieceTutorialHost>(*this);
    script->set_Host(mTutorialHost.get());
  }
  m_UIChangeCover->Init();
  SoundPort::Get().Load("UI_MakeCard");
  if (m_LeftBGLoader) {
    // The loader was given a raw texture pointer, so it lets go of the texture before the page
    // drops its reference.
    m_LeftBGLoader->UnSet();
    mLeftBGTexture.reset();
    if (!m_LeftBGAsset)
      m_LeftBGAsset = engine::Resources::Load<engine::TextAsset>(kLeftBGAssetPath);
    if (m_LeftBGAsset) mLeftBGTexture = WQX_Bytes::ImageLoad(*m_LeftBGAsset);
    if (mLeftBGTexture) m_LeftBGLoader->SetupByTexture(mLeftBGTexture.get());
  }
  m_DropArea->Init(*this);
  m_Gauge->Init();
  // Emptied first so that entry i always belongs to slot i; LeftRefresh, PushSlot and the change
  // cover all index the two in parallel.
  mCardPieceMaterialDataList.clear();
  for (size_t i = 0; i < m_Slots.size(); ++i) {
    m_Slots[i]->Init(*this, static_cast<int>(i));
    mCardPieceMaterialDataList.push_back(CS_CardPieceShortData{});
  }
  const int queue =
      m_EffectPanel ? m_EffectPanel->BeginRenderQueue() : UIConstants::kFirstRenderQueue;
  SoundPort::Get().LoadEffectImmediate(CARD_PIECE_READY_EFFECT_ID, queue);
  SoundPort::Get().LoadEffectImmediate(CARD_PIECE_EXTRACTION_EFFECT_ID, queue);
  // All three groups start hidden; ShowVersionButtons reveals at most one of them once Begin runs.
  m_Version2Group->set_alpha(0.0f);
  m_Version3Group->set_alpha(0.0f);
  m_Version3MileageGroup->set_alpha(0.0f);
  m_Version3Time->set_text("");
  m_Version3MileageTime->set_text("");
  if (m_Version3MileageTable) m_Version3MileageTable->Reposition();
  // Holds Update back until ShowVersionButtons has read the UI version and turned the countdown
  // on.
  mCheckRefresh_time = false;
  // Restored before the lists are initialised with this page, so the page's getters already return
  // the remembered order and mode.
  const CPageCardPieceMemory& memory = PageCardPieceMemory();
  mCurrentCardListOrderBy = memory.CardPieceListOrderby;
  mIsDescending = memory.IsDescending;
  mIsBatchSelected = memory.IsBatchSelected;
  m_ExtractionList->Init(*this);
  m_SummonList->Init(*this);
  m_BatchCheck->set_alpha(mIsBatchSelected ? 1.0f : 0.0f);
  // The type still stands at None on a fresh page, so this call gets past the same-type check and
  // sets titles, icon and list visibility.
  SetManagement(E::CardPieceExtraction);
  ExtractBtnEnable(true);
  co_await engine::NextFrame{};
}

// Refresh comes before the popup is reopened, so the slots and the pair list are current when the
// popup asks whether the card is slotted.
void PAGE_CardPieceManagement::Begin() {
  PageBase::Begin();
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->CheckAllDialogue();
  Refresh();
  CPageCardPieceMemory& memory = PageCardPieceMemory();
  // Coming from the main page counts as a fresh visit and forgets the card; from elsewhere, a
  // popup that was left open for a card is opened again.
  if (GameMain* main = GameMain::Instance(); main != nullptr && main->IsFromPageMain)
    memory.OpenPopupCardPieceIDN = 0;
  if (memory.OpenPopupCardPieceIDN != 0) OpenPopupCardPieceManagement(memory.OpenPopupCardPieceIDN);
  ShowVersionButtons();
}

// Version 3 has two layouts, chosen by whether mileage data exists; version 2 has one; for other
// versions all three groups stay hidden.
void PAGE_CardPieceManagement::ShowVersionButtons() {
  mUIVersion = PlayerCardData::Instance().CardPieceExtractionUIVersion();
  const bool mileage = PlayerCardData::Instance().CardPieceExtractionMilageData.has_value();
  m_Version3MileageGroup->set_alpha(mUIVersion == 3 && mileage ? 1.0f : 0.0f);
  m_Version3Group->set_alpha(mUIVersion == 3 && !mileage ? 1.0f : 0.0f);
  m_Version2Group->set_alpha(mUIVersion == 2 ? 1.0f : 0.0f);
  if (mUIVersion == 3 && mileage) {
    const CS_MileagePointSingleData& data =
        *PlayerCardData::Instance().CardPieceExtractionMilageData;
    if (m_Version3MileageTitle) m_Version3MileageTitle->set_text(data.description);
    if (m_Version3MileageIcon) m_Version3MileageIcon->SetupMileagePoint(data.mileage_idn);
    if (m_Version3MileageTable) m_Version3MileageTable->Reposition();
  }
  mCheckRefresh_time = true;
  // Lets the next Update fill in the time at once instead of leaving the label blank for the first
  // second.
  mForceCheckRefreshTime = true;
}

// Adds up unscaled time, so a changed time scale does not slow the countdown. With frames of 0.4 s
// the sum goes 0.4, 0.8, 1.2 and the third frame ticks; Tick then restarts from 0, not from the
// 0.2 left over.
void PAGE_CardPieceManagement::Update() {
  if (!mCheckRefresh_time) return;
  mTempLeftCheckSeconds += engine::Time::unscaledDeltaTime();
  if (mTempLeftCheckSeconds < 1.0f && !mForceCheckRefreshTime) return;
  Tick(true);
}

// Resets the timer and the force flag before the version check, so a page without a countdown also
// goes back to one cheap check a second.
void PAGE_CardPieceManagement::Tick(bool /*forced*/) {
  mTempLeftCheckSeconds = 0;
  mForceCheckRefreshTime = false;
  if (mUIVersion != 3) return;
  PlayerCardData& cards = PlayerCardData::Instance();
  const std::string left = TolvTime::Parser(cards.GetLeftCardpieceExtractionRefreshTime(), false);
  if (cards.CardPieceExtractionMilageData) {
    // The table is laid out again only when the new text changes the label's width, which spares a
    // layout on most ticks where just a digit changes.
    const int width = m_Version3MileageTime->width();
    m_Version3MileageTime->set_text(left);
    if (m_Version3MileageTable && m_Version3MileageTime->width() != width)
      m_Version3MileageTable->Reposition();
  } else {
    m_Version3Time->set_text(left);
  }
  const bool due = cards.IsCardpieceExtractionRefreshTime();
  // Alarm marks are updated only when the due state flips, not on each tick while it stays the
  // same.
  if (due != mOldNeedExtractionRefresh) {
    mOldNeedExtractionRefresh = due;
    if (IconAlarmManager* marks = IconAlarmManager::Instance()) marks->AllUpdate();
  }
}

// The left side goes first because it corrects the material entries, which the lists can read
// through MaterialDataList. The scroll position is kept.
void PAGE_CardPieceManagement::Refresh() {
  PageBase::Refresh();
  LeftRefresh();
  RightRefresh(true, false);
}

// Brings the entries in line with the pieces the player still owns. An entry of 30 pieces becomes
// 12 if 12 are left; if none are left, its card is cleared and the slot is shown empty.
void PAGE_CardPieceManagement::LeftRefresh() {
  const PlayerCardData& cards = PlayerCardData::Instance();
  for (size_t i = 0; i < mCardPieceMaterialDataList.size() && i < m_Slots.size(); ++i) {
    CS_CardPieceShortData& entry = mCardPieceMaterialDataList[i];
    if (entry.card_idn > 0) {
      entry.piece_count = std::min(entry.piece_count, cards.GetCardPieceCount(entry.card_idn));
      if (entry.piece_count >= 1) {
        m_Slots[i]->Setup(entry.card_idn, entry.piece_count);
        continue;
      }
      entry.card_idn = 0;
    }
    m_Slots[i]->SetEmpty();
  }
  // Evaluated after the clamping above, so the gauge never counts pieces that are already gone.
  const CardPieceExtractionRules::Selection selection =
      CardPieceExtractionRules::Evaluate(mCardPieceMaterialDataList);
  m_Gauge->StartAnim(selection.progress, mIsBatchSelected);
  MileageRefresh();
}

// Without mileage data the group is hidden and nothing else is touched. With it, the bar, label,
// animation and mark all follow from one comparison of points with max_value.
void PAGE_CardPieceManagement::MileageRefresh() {
  const auto& mileage = PlayerCardData::Instance().CardPieceExtractionMilageData;
  m_MileageGroup->set_alpha(mileage ? 1.0f : 0.0f);
  if (!mileage) return;
  const int32_t points = PlayerMileageData::Instance().GetMileagePoint(mileage->mileage_idn);
  // With 30 points of 120 the bar stands at 0.25, and 150 of 120 is capped at 1. A max_value of 0
  // or less gives a full bar and avoids the division.
  m_MileageBar->set_fillAmount(mileage->max_value > 0
                                   ? std::min(1.0f, static_cast<float>(points) / mileage->max_value)
                                   : 1.0f);
  const bool full = points >= mileage->max_value;
  m_MileageLabel->set_text(
      full ? GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageUseBtn")
           : std::to_string(points) + " / " + std::to_string(mileage->max_value));
  // Play is called only when the animation is not already running, since this method runs on each
  // refresh and would otherwise restart it.
  if (FlitterMiniContainer* anims = m_MileageFullAnim.get()) {
    auto charge = anims->GetAnim(MILEAGE_FULL_ANIM);
    const bool running = charge != nullptr && anims->IsAnimRunning(*charge);
    if (full && !running) {
      anims->Play(MILEAGE_FULL_ANIM);
    } else if (!full) {
      anims->StopAll();
    }
  }
  // The enabled check serves the same end for the blink: a refresh while the gauge is full leaves
  // a running tween alone.
  if (TweenAlpha* blink = m_MileageFullMarkTween.get()) {
    if (full && !blink->enabled()) {
      blink->ResetToBeginning();
      blink->PlayForward();
    } else if (!full) {
      blink->set_enabled(false);
    }
  }
  // When full, the tween drives the mark's alpha; only if no tween is assigned is the mark shown
  // steadily here.
  if (!full) m_MileageFullMark->set_alpha(0.0f);
  if (full && !m_MileageFullMarkTween) m_MileageFullMark->set_alpha(1.0f);
}

// With rebuild the pair list is made anew from the player's data; without it the current list
// merely gets refreshed, which is enough for a change of order. The event is sent after the new
// list is in place, so a listener can read it.
void PAGE_CardPieceManagement::RightRefresh(bool rebuild, bool reset_scroll) {
  if (rebuild) {
    mCardPiecePairList = PlayerCardData::Instance().CreateCardPiecePairData();
    DialoguePort::Get().CustomEvent("PAGE_CardPieceManagement_Refresh_CreatePairData", nullptr);
  }
  // Returning here skips the summon count, whose label SetManagement hides in summon mode.
  if (mCurrentManageType == E::CardSummon) {
    m_SummonList->Refresh(rebuild, reset_scroll);
    return;
  }
  m_ExtractionList->Refresh(rebuild, reset_scroll);
  const auto summonable = std::count_if(mCardPiecePairList.begin(), mCardPiecePairList.end(),
                                        &UICardPieceManagementSummonList::IsSummonable);
  m_SummonCount->set_text(std::to_string(summonable));
}

// Keeps slot order, because the change cover answers with a position that is turned back into an
// index of the material list.
std::vector<UIWidget*> PAGE_CardPieceManagement::GetSlotWidgets() const {
  std::vector<UIWidget*> widgets;
  for (const auto& slot : m_Slots) widgets.push_back(slot->m_SlotWidget.get());
  return widgets;
}

// Returns 0 for a card that is in no slot, so callers need no separate lookup first.
int32_t PAGE_CardPieceManagement::GetExtractionCount(int32_t card_idn) const {
  for (const CS_CardPieceShortData& entry : mCardPieceMaterialDataList) {
    if (entry.card_idn == card_idn) return entry.piece_count;
  }
  return 0;
}

// Compares the id alone, not the count. Blank entries carry id 0, so a search for 0 finds the
// first blank one instead of returning -1.
int PAGE_CardPieceManagement::FindCardPieceSlotIDX(int32_t card_idn) const {
  for (size_t i = 0; i < mCardPieceMaterialDataList.size(); ++i) {
    if (mCardPieceMaterialDataList[i].card_idn == card_idn) return static_cast<int>(i);
  }
  return -1;
}

// Gives the lowest free index, or -1 when all slots are taken, which PushSlot answers by opening
// the change cover.
int PAGE_CardPieceManagement::GetEmptySlot() const {
  const auto empty =
      std::find_if(mCardPieceMaterialDataList.begin(), mCardPieceMaterialDataList.end(), IsEmpty);
  return empty == mCardPieceMaterialDataList.end()
             ? -1
             : static_cast<int>(empty - mCardPieceMaterialDataList.begin());
}

// One entry point for adding, moving, recounting and removing. A count of 0 or less removes the
// card; slot_idx -1 means the first free slot; an index from 0 up overwrites that slot. With cards
// 7, 9 and a blank, pushing 9 to slot 0 gives 9, blank, blank: card 7 drops out.
void PAGE_CardPieceManagement::PushSlot(int32_t card_idn, int32_t count, int slot_idx,
                                        bool refresh) {
  const int slots = static_cast<int>(mCardPieceMaterialDataList.size());
  // The old entry is cleared first, so the card does not end up in two slots. It also frees a
  // place: re-adding a slotted card with -1 finds room even if all slots were full.
  if (const int held = FindCardPieceSlotIDX(card_idn); held >= 0) {
    mCardPieceMaterialDataList[static_cast<size_t>(held)] = CS_CardPieceShortData{};
  }
  // Removal ends here, as does an index out of range. Both refresh whatever the refresh argument
  // says, since the card may just have left its slot.
  if (count <= 0 || slot_idx >= slots || slot_idx < -1) {
    Refresh();
    return;
  }
  const int empty = GetEmptySlot();
  // No slot is free, so the card and count are parked in the page until the player picks a slot to
  // replace. The material list is still unchanged at this point.
  if (slot_idx == -1 && empty < 0) {
    mSavedCardPieceIDNToChange = card_idn;
    mSavedCardPieceCountToChange = count;
    engine::Ref<PAGE_CardPieceManagement> self(this);
    m_UIChangeCover->Setup(GetSlotWidgets(), [self](int position) {
      if (self) self->CardPieceChangeFromDeckChangePanel(position);
    });
    return;
  }
  // When slot_idx is -1, empty is a valid index here, because the branch above has already
  // returned for a full list.
  CS_CardPieceShortData& entry =
      mCardPieceMaterialDataList[static_cast<size_t>(slot_idx >= 0 ? slot_idx : empty)];
  entry.card_idn = card_idn;
  entry.piece_count = count;
  if (refresh) Refresh();
}

// Finishes a PushSlot that found no free slot. Position 1 is entry 0; a position outside the slots
// leaves the list as it was. The replaced card loses only its place, as pieces are spent when the
// server handles an extraction.
void PAGE_CardPieceManagement::CardPieceChangeFromDeckChangePanel(int position) {
  if (position < 1 || position > static_cast<int>(mCardPieceMaterialDataList.size())) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  CS_CardPieceShortData& entry = mCardPieceMaterialDataList[static_cast<size_t>(position - 1)];
  entry.card_idn = mSavedCardPieceIDNToChange;
  entry.piece_count = mSavedCardPieceCountToChange;
  Refresh();
}

// Swaps the two entries, so dropping a card on a filled slot exchanges them and dropping it on a
// blank one moves it: 7, 9, blank with card 7 sent to index 2 becomes blank, 9, 7.
void PAGE_CardPieceManagement::ShiftCardPieceSlot(int32_t card_idn, int target_idx) {
  const int from = FindCardPieceSlotIDX(card_idn);
  if (target_idx < 0 || target_idx >= static_cast<int>(mCardPieceMaterialDataList.size()) ||
      from < 0)
    return;
  std::swap(mCardPieceMaterialDataList[static_cast<size_t>(from)],
            mCardPieceMaterialDataList[static_cast<size_t>(target_idx)]);
  Refresh();
}

// A null list blanks all entries. Otherwise a card found in the list takes its new count and one
// that is missing is blanked: 7 with 30 and 9 with 10, updated by 7 with 12, leaves 7 with 12 and
// a blank. Widgets are not redrawn, so the caller has to Refresh.
void PAGE_CardPieceManagement::InitExtraction(const std::vector<CS_CardPieceShortData>* updated) {
  for (CS_CardPieceShortData& entry : mCardPieceMaterialDataList) {
    if (updated == nullptr) {
      entry = CS_CardPieceShortData{};
      continue;
    }
    const auto found =
        std::find_if(updated->begin(), updated->end(),
                     [&](const CS_CardPieceShortData& u) { return u.card_idn == entry.card_idn; });
    if (found == updated->end()) {
      entry = CS_CardPieceShortData{};
    } else {
      entry.piece_count = found->piece_count;
    }
  }
}

void PAGE_CardPieceManagement::OnInitExtractionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  InitExtraction(nullptr);
  Refresh();
}

// Clicks are passed on in extraction mode only; in summon mode they have no effect here.
void PAGE_CardPieceManagement::OnCardPieceClicked(int32_t card_idn) {
  if (mCurrentManageType == E::CardPieceExtraction) m_ExtractionList->OnCardPieceClicked(card_idn);
}

// Without batch mode a popup asks for the count. In batch mode the popup is skipped and the call
// toggles the card: a slotted one is taken out, another goes in with all the pieces owned.
void PAGE_CardPieceManagement::OpenPopupCardPieceManagement(int32_t card_idn) {
  if (!mIsBatchSelected) {
    // Remembered while the popup is open so that Begin can bring it back; OnItemPopupClosed clears
    // it.
    PageCardPieceMemory().OpenPopupCardPieceIDN = card_idn;
    engine::Ref<PAGE_CardPieceManagement> self(this);
    POPUP_ItemManagement::OpenPopupOnCardPiece(
        card_idn, IsExistExtraction(card_idn),
        [self] {
          if (self) self->Refresh();
        },
        [self](int btn_id, const ValueArray& params) {
          if (!self) return;
          const int32_t* card = params.size() >= 1 ? params[0].As<int32_t>() : nullptr;
          const int32_t* count = params.size() >= 2 ? params[1].As<int32_t>() : nullptr;
          // Button 1 takes the card out, button 0 carries the count to put in.
          if (card == nullptr || (btn_id == 0 && count == nullptr)) btn_id = -1;
          // If a needed parameter is absent, btn_id is -1 by now, so the call only forgets the
          // remembered card and leaves the slots alone.
          self->OnItemPopupClosed(btn_id, card != nullptr ? *card : 0,
                                  count != nullptr ? *count : 0);
        });
    return;
  }
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
  if (row == nullptr) return;
  // A flagged card is refused before it reaches a slot; the second flag only decides which message
  // is shown.
  if (row->HasCardFilter(eCARD_FILTER_FLAG::CannotPieceExt)) {
    growth_shell::Toast(row->HasCardFilter(eCARD_FILTER_FLAG::CannotUseEnchant)
                            ? "POPUP_ItemManagement_ErrCannotPieceExtractionAlarm"
                            : "POPUP_ItemManagement_ErrCannotPieceExtractionEnchantAlarm");
    return;
  }
  if (IsExistExtraction(card_idn)) {
    OnItemPopupClosed(1, card_idn, 0);
  } else {
    OnItemPopupClosed(0, card_idn, PlayerCardData::Instance().GetCardPieceCount(card_idn));
  }
}

// The remembered card is cleared for any button, so a plain close does not bring the popup back on
// the next Begin.
void PAGE_CardPieceManagement::OnItemPopupClosed(int btn_id, int32_t card_idn, int32_t count) {
  PageCardPieceMemory().OpenPopupCardPieceIDN = 0;
  if (btn_id == 1) {
    PushSlot(card_idn, 0, -1, true);
  } else if (btn_id == 0) {
    // The slot is looked up before PushSlot clears it, so a new count stays in the same place; a
    // card not slotted yet gives -1 and goes to the first free slot.
    PushSlot(card_idn, count, FindCardPieceSlotIDX(card_idn), true);
  }
}

// Keys 0 to 2 are cast straight to the order enum, so the combo's entries must keep the enum's
// order. The list is reordered without a rebuild and scrolls back to the start.
void PAGE_CardPieceManagement::OnChangeOrderByCombo(int key, bool /*is_force*/) {
  if (key < 0 || key > 2) return;
  mCurrentCardListOrderBy = static_cast<eListOrderBy>(key);
  RightRefresh(false, true);
}

void PAGE_CardPieceManagement::OnChangeDesceding() {
  mIsDescending = !mIsDescending;
  RightRefresh(false, true);
}

// Leaves the slotted pieces alone; the gauge is handed the new mode at the next LeftRefresh.
void PAGE_CardPieceManagement::OnChangeBatchSelected() {
  mIsBatchSelected = !mIsBatchSelected;
  m_BatchCheck->set_alpha(mIsBatchSelected ? 1.0f : 0.0f);
}

// The title names the current mode, while the toggle's label and icon show the mode it would
// switch to. The old list is hidden before the new one is shown.
void PAGE_CardPieceManagement::SetManagement(eCardPieceManageType type) {
  if (type == mCurrentManageType) return;
  mCurrentManageType = type;
  if (type == E::CardSummon) {
    m_ListTitle->set_text(
        GlobalData::GetLocalizeText("PAGE_CardPieceManagement_InformationSummon"));
    m_ManageTypeLabel->set_text(GlobalData::GetLocalizeText("PAGE_CardPieceManagement_CardPiece"));
    m_SummonCount->set_alpha(0.0f);
    if (m_ManageTypeIcon) m_ManageTypeIcon->set_activeIndex(0);
    m_ExtractionList->Hide();
    m_SummonList->Show();
  } else {
    m_ListTitle->set_text(GlobalData::GetLocalizeText("PAGE_CardPieceManagement_Information"));
    m_ManageTypeLabel->set_text(GlobalData::GetLocalizeText("PAGE_CardPieceManagement_Summon"));
    m_SummonCount->set_alpha(1.0f);
    if (m_ManageTypeIcon) m_ManageTypeIcon->set_activeIndex(1);
    m_SummonList->Hide();
    m_ExtractionList->Show();
  }
}

void PAGE_CardPieceManagement::OnManageTypeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SetManagement(mCurrentManageType == E::CardSummon ? E::CardPieceExtraction : E::CardSummon);
}

// Look, collider and lock overlay change together, so the button does not appear locked while
// still taking clicks. Each part is optional.
void PAGE_CardPieceManagement::ExtractBtnEnable(bool enable) {
  if (auto* disable = m_ExtractButton->gameObject().GetComponent<UIDisable>())
    disable->SetDisable(!enable);
  if (auto* collider = m_ExtractButton->gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(enable);
  if (m_ExtractLock) m_ExtractLock->set_alpha(enable ? 0.0f : 1.0f);
}

void PAGE_CardPieceManagement::OnRunExtractionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  RunExtraction();
}

void PAGE_CardPieceManagement::RunExtraction() {
  // The tutorial's skip fills the slots and runs the extraction itself once the gauge has settled.
  if (DialogueManager* dialogue = DialogueManager::Instance();
      dialogue != nullptr && dialogue->IsRunningSkip())
    return;
  const CardPieceExtractionRules::Selection selection =
      CardPieceExtractionRules::Evaluate(mCardPieceMaterialDataList);
  // The slotted pieces reach no guarantee, so there is no fee to ask for and the attempt ends with
  // a message.
  if (selection.guarantee == nullptr) {
    DialoguePort::Get().CustomEvent("PAGE_CardPieceManagement_Extraction_Fail", this);
    growth_shell::Toast("PAGE_CardPieceManagement_ErrPieceCount");
    return;
  }
  // Type and fee are copied out because the warning popup answers later, when this local selection
  // no longer exists.
  const ePOINT_TYPE type = selection.guarantee->fee_type;
  const int32_t fee = CardPieceExtractionRules::Fee(*selection.guarantee);
  const auto& mileage = PlayerCardData::Instance().CardPieceExtractionMilageData;
  const int32_t points =
      mileage ? PlayerMileageData::Instance().GetMileagePoint(mileage->mileage_idn) : 0;
  // The player must confirm before going on; only button 1 continues to the fee check, and any
  // other answer leaves the slots as they are.
  if (CardPieceExtractionRules::NeedsMileageWarning(mileage, points, selection.guarantee->grade)) {
    engine::Ref<PAGE_CardPieceManagement> self(this);
    POPUP_Message::OpenCancelOkPopup(
        false, GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageFullWarning"),
        [self, type, fee](int btn_id, const ValueArray&) {
          if (self && btn_id == 1) self->PointCheck(type, fee);
        });
    return;
  }
  PointCheck(type, fee);
}

// Nothing has been locked or sent yet, so declining here needs no clean-up.
void PAGE_CardPieceManagement::PointCheck(ePOINT_TYPE type, int32_t fee) {
  engine::Ref<PAGE_CardPieceManagement> self(this);
  PlayerData::Instance().CheckEnoughPoint(
      type, fee,
      [self](int btn_id) {
        if (self && btn_id == 1) self->SendExtraction();
      },
      ePointMixDisableContents::CardPieceExt);
}

// Each way out must release the input lock: a failed send does it below, the callback does it if
// the page is gone, and otherwise OnExtractionAnswer or RewardRoutine takes over the duty.
void PAGE_CardPieceManagement::SendExtraction() {
  growth_shell::LockInput(true);
  C2G_CardPieceExtraction request;
  request.piece_extraction = CardPieceExtractionRules::Filled(mCardPieceMaterialDataList);
  engine::Ref<PAGE_CardPieceManagement> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardPieceExtraction, G2C_CardPieceExtractionAck>(
      request, [self](const G2C_CardPieceExtractionAck& ack) {
        if (self) {
          self->OnExtractionAnswer(ack);
        } else {
          growth_shell::UnlockInput();
        }
      });
  if (!sent) growth_shell::UnlockInput();
}

// A refusal unlocks at once and keeps the slots filled. On success the lock stays on until
// RewardRoutine has presented the rewards.
void PAGE_CardPieceManagement::OnExtractionAnswer(const G2C_CardPieceExtractionAck& ack) {
  m_ExtractionList->ClosePackageSell();
  if (!ack.is_success) {
    DialoguePort::Get().CustomEvent("PAGE_CardPieceManagement_Extraction_Fail", this);
    growth_shell::UnlockInput();
    growth_shell::Toast("PAGE_CardPieceManagement_ErrPieceCount");
    return;
  }
  DialoguePort::Get().CustomEvent("PAGE_CardPieceManagement_Extraction_Success", this);
  SoundPort::Get().PlayOneShot("UI_MakeCard");
  StartTask(RewardRoutine(ack.real_reward_list, ack.reward_apply_data, ack.daily_count_check_data));
}

// The parameters are taken by value because the coroutine outlives the ack it was started from; a
// reference would dangle after the first co_await.
engine::Task PAGE_CardPieceManagement::RewardRoutine(
    std::optional<std::vector<CS_RewardData>> rewards, std::optional<CS_RewardApplyData> apply,
    std::optional<CS_DailyCountCheckData> daily) {
  // The effect call returns its length, and the wait keeps the slots and the rewards unchanged on
  // screen until it has played out.
  const float seconds = SoundPort::Get().PlayEffectEmitterStaticNameOn(
      CARD_PIECE_EXTRACTION_EFFECT_ID, "Act", "Act", 1.0f, m_ExtractionEffectAnchor.get());
  co_await engine::WaitSeconds{seconds};
  // The server spent the slotted pieces whatever its reward list says: the slots never keep them.
  InitExtraction(nullptr);
  Refresh();
  if (rewards) {
    // Stepped by hand once a frame until it finishes, so the next-guide event and the unlock come
    // only after the rewards have been shown.
    engine::Task present = PlayerData::Instance().RealRewardProcess(*rewards, apply, false,
                                                                    eREWARD_EFFECT_ID::None, true);
    while (present.Step()) co_await engine::NextFrame{};
  }
  DialoguePort::Get().CustomEvent("PAGE_CardPieceManagement_Extraction_RunNextGuide", this);
  growth_shell::UnlockInput();
  if (daily) {
    const int grade = daily->ToCardGrade();
    if (grade > 0 && PlayerPackageData::Instance().CheckPackagePopupShowCondition(
                         eIAPPackagePopupCondition::CardPieceExtGrade, grade, daily->count)) {
      daily->count = 0;
    }
  }
}

void PAGE_CardPieceManagement::OnCardListVersion2Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  POPUP_CardPieceExtractionList::OpenPopup(nullptr);
}

void PAGE_CardPieceManagement::OnCardListVersion3Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mCheckRefresh_time = false;
  if (GameMain* main = GameMain::Instance()) main->LockInput(true, true);
  engine::Ref<PAGE_CardPieceManagement> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardPieceExtractionGuarantee,
                                               G2C_CardPieceExtractionGuaranteeAck>(
      C2G_CardPieceExtractionGuarantee{}, [self](const G2C_CardPieceExtractionGuaranteeAck&) {
        // Unlocked before the page is tested, so input comes back even if the page was closed
        // while waiting.
        growth_shell::UnlockInput();
        if (!self) return;
        POPUP_CardPieceExtractionAuto::OpenPopup([self](int, const ValueArray&) {
          if (!self) return;
          // Closing the list resumes the countdown and forces a tick, so the time shown is current
          // right away.
          self->mCheckRefresh_time = true;
          self->mForceCheckRefreshTime = true;
        });
      });
  if (!sent) growth_shell::UnlockInput();
}

void PAGE_CardPieceManagement::OnCardListVersion3TimeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  growth_shell::Toast(
      "PAGE_CardPieceManagement_RefreshTimeAlarm",
      TolvTime::Parser(PlayerCardData::Instance().GetLeftCardpieceExtractionRefreshTime(), false));
}

// Builds three lines that are given the numbers first, first + 1 and first + 2, so they can stand
// alone or continue another text. The price is that of the first product, or 0 if there is none;
// without mileage data the result is empty.
std::string PAGE_CardPieceManagement::MileageLines(int first) const {
  const auto& mileage = PlayerCardData::Instance().CardPieceExtractionMilageData;
  if (!mileage) return {};
  const int32_t price = mileage->product_list.empty() ? 0 : mileage->product_list.front().price;
  return GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip1", first) + "\n" +
         GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip2", first + 1, price,
                                     mileage->max_value) +
         "\n" + GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageTooltip3", first + 2);
}

void PAGE_CardPieceManagement::OnTooltipBtnClick() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  std::string text = GlobalData::GetLocalizeText(
      "PAGE_CardPieceManagement_HelpTooltip", GlobalData::GetLocalizeText("COMMON_CardGrade_1"),
      GlobalData::GetLocalizeText(
          "COMMON_CardGrade_" +
          std::to_string(PlayerCardData::Instance().GetMaxExtractionGrade())));
  if (PlayerCardData::Instance().CardPieceExtractionMilageData) {
    text.push_back('\n');
    // Starts at 6 to carry on after the help text above, whereas OnMileageButtonClicked shows the
    // same lines alone from 1.
    text += MileageLines(6);
  }
  if (TooltipManager* tooltips = TooltipManager::Current()) tooltips->ShowHelpTooltip(text);
}

void PAGE_CardPieceManagement::OnMileageButtonClicked() {
  const auto& mileage = PlayerCardData::Instance().CardPieceExtractionMilageData;
  if (!mileage) return;
  // Below the maximum the button only explains the mileage; from the maximum on it offers the
  // exchange.
  if (PlayerMileageData::Instance().GetMileagePoint(mileage->mileage_idn) < mileage->max_value) {
    SoundPort::Get().PlayOneShot("UI_ToolTip");
    if (TooltipManager* tooltips = TooltipManager::Current())
      tooltips->ShowHelpTooltip(MileageLines(1));
    return;
  }
  SoundPort::Get().PlayOneShot("UI_Button_A");
  engine::Ref<PAGE_CardPieceManagement> self(this);
  POPUP_Message::OpenCancelOkPopup(
      false, GlobalData::GetLocalizeText("PAGE_CardPieceManagement_MileageUseConfirm"),
      [self](int btn_id, const ValueArray&) {
        // Looked up again because the mileage data may have changed or gone while the popup was
        // open. The purchase is always for the first product in the list.
        const auto& data = PlayerCardData::Instance().CardPieceExtractionMilageData;
        if (!self || btn_id != 1 || !data || data->product_list.empty()) return;
        growth_shell::LockInput(true);
        C2G_MileageProductPurchase request;
        request.mileage_idn = data->mileage_idn;
        request.product_idx = data->product_list.front().idx;
        const bool sent =
            PlayerNetwork::SendAwaited<C2G_MileageProductPurchase, G2C_MileageProductPurchaseAck>(
                request, [self](const G2C_MileageProductPurchaseAck& ack) {
                  growth_shell::UnlockInput();
                  if (self) self->OnMileagePurchase(ack);
                });
        if (!sent) growth_shell::UnlockInput();
      });
}

// The reward presentation runs as its own task, so the mileage bar is redrawn at once without
// waiting for it.
void PAGE_CardPieceManagement::OnMileagePurchase(const G2C_MileageProductPurchaseAck& ack) {
  if (ack.real_reward_list) {
    StartTask(PlayerData::Instance().RealRewardProcess(*ack.real_reward_list, ack.reward_apply_data,
                                                       false, eREWARD_EFFECT_ID::UI_GetItem, true));
  }
  LeftRefresh();
}

// The fee is updated each time, but the list is rebuilt only if the total of pieces differs: rows
// of 40 and 25 sum to 65, so 60 held triggers a rebuild. The sum starts as int64_t so that adding
// many counts does not overflow.
void PAGE_CardPieceManagement::OnReActive(std::string_view /*popupName*/, bool /*interaction*/) {
  m_Gauge->UpdateFee();
  const int64_t held = PlayerCardData::Instance().GetAllCardPieceCount();
  const int64_t listed = std::accumulate(
      mCardPiecePairList.begin(), mCardPiecePairList.end(), int64_t{0},
      [](int64_t sum, const CardPiecePairDataInfo& p) { return sum + p.m_CardPieceCount; });
  if (held != listed) RightRefresh(true, false);
}

// Destroys the two effects PostInit loaded before the base class hides the page.
void PAGE_CardPieceManagement::HidePage(WaitEventDelegate* wait) {
  SoundPort::Get().DestroyEffect(CARD_PIECE_READY_EFFECT_ID);
  SoundPort::Get().DestroyEffect(CARD_PIECE_EXTRACTION_EFFECT_ID);
  PageBase::HidePage(wait);
}

// Undoes PostInit. The script loses its pointer before the host is released, and the loader lets
// go of the texture before that is freed, so neither is left with a dangling pointer.
void PAGE_CardPieceManagement::UnInit() {
  if (auto* script = gameObject().GetComponent<Dialogue_CardPieceManagement>())
    script->set_Host(nullptr);
  mTutorialHost.reset();
  m_UIChangeCover->UnInit();
  SoundPort::Get().Unload("UI_MakeCard");
  if (m_LeftBGLoader) m_LeftBGLoader->UnSet();
  mLeftBGTexture.reset();
  for (const auto& slot : m_Slots) slot->UnInit();
  m_Gauge->UnInit();
  mCheckRefresh_time = false;
  m_ExtractionList->UnInit();
  m_SummonList->UnInit();
  // Order, direction and batch mode are stored here and not when they change, so the record is up
  // to date only after the page has closed.
  CPageCardPieceMemory& memory = PageCardPieceMemory();
  memory.CardPieceListOrderby = mCurrentCardListOrderBy;
  memory.IsDescending = mIsDescending;
  memory.IsBatchSelected = mIsBatchSelected;
  PageBase::UnInit();
}
