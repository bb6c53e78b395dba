/*
 * Fills the card piece lists from the page's data and passes clicks and drops on to the page, a
 * slot or the slot row. The page holds the sort order, the direction and the number of pieces
 * already placed; the extraction list keeps a sorted copy of the pairs, and its rows find their
 * card by index into that copy. Refresh rebuilds the copy, raises an event in which the order may
 * still be changed, and then has the scroll view lay out rows, which SetupRows fills. Init must
 * run before the rest, as it stores the page and registers the row callbacks.
 */
#include "screens/growth/UICardPieceManagementList.h"

#include <deque>
#include <unordered_map>

#include "base/GlobalData.h"
#include "engine/ui/UIDragScrollView.h"
#include "screens/growth/CardPieceOrder.h"
#include "screens/growth/PAGE_CardPieceManagement.h"
#include "screens/growth/UICardPieceManagementEquipedSlot.h"
#include "ui/DialoguePort.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

void UICardPieceManagementList::Init(PAGE_CardPieceManagement& page) {
  mPAGE_CardPieceManagement = &page;
  if (!m_ComboBox) return;
  // The keys are the integer values of the page's sort order and pair with the titles by position,
  // so key 0 carries the grade title. Adding or moving an order means changing both lists
  // together.
  static const std::vector<int> keys = {0, 1, 2};
  std::vector<std::string> titles;
  for (const char* key :
       {"PAGE_CardPieceManagement_OrderByGrade", "PAGE_CardPieceManagement_OrderByRaceType",
        "PAGE_CardPieceManagement_OrderByCardType"}) {
    titles.push_back(GlobalData::GetLocalizeText(key));
  }
  // The callback holds a Ref instead of the bare page, so a choice made after the page is gone
  // does nothing.
  engine::Ref<PAGE_CardPieceManagement> owner(&page);
  m_ComboBox->set_TopItemSound("UI_Button_A");
  m_ComboBox->set_ItemSound("UI_Button_A");
  m_ComboBox->Init(
      static_cast<int>(page.CurrentCardListOrderBy()), &keys, &titles, nullptr,
      [owner](int key, bool forced) {
        if (owner) owner->OnChangeOrderByCombo(key, forced);
      },
      nullptr);
}

void UICardPieceManagementList::UnInit() {
  if (m_ComboBox) m_ComboBox->UnInit();
}

void UICardPieceManagementList::Show() {
  // IsShown reads this alpha, so the list already counts as shown while Refresh and the sort box's
  // callback run.
  m_Panel->set_alpha(1.0f);
  Refresh(true, true);
  UpdateDescending();
  UpdateComboBox();
}

void UICardPieceManagementList::UpdateComboBox() {
  if (m_ComboBox && mPAGE_CardPieceManagement != nullptr) {
    m_ComboBox->OnForceChange(static_cast<int>(mPAGE_CardPieceManagement->CurrentCardListOrderBy()),
                              true);
  }
}

void UICardPieceManagementList::UpdateDescending() {
  if (m_UseItemListOrderByIcon && mPAGE_CardPieceManagement != nullptr) {
    // Icon 0 stands for descending and 1 for ascending.
    m_UseItemListOrderByIcon->set_activeIndex(mPAGE_CardPieceManagement->IsDescending() ? 0 : 1);
  }
}

void UICardPieceManagementList::OnCardPieceListOrderClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPAGE_CardPieceManagement == nullptr) return;
  // The page flips the direction first; the icon is then read back from the page, so the two can't
  // drift apart.
  mPAGE_CardPieceManagement->OnChangeDesceding();
  UpdateDescending();
}

void UICardPieceManagementList::OnBatchSelectedClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPAGE_CardPieceManagement != nullptr) mPAGE_CardPieceManagement->OnChangeBatchSelected();
}

void UICardPieceManagementListContent::Init(PAGE_CardPieceManagement& page) {
  mPAGE_CardPieceManagement = &page;
  restriction = Restriction::PressAndHold;
  pressAndHoldDelay = 0.2f;
  cloneOnDrag = true;
  // The card piece is looked up once, as the first child of the parent object, and kept when the
  // row is initialised again.
  if (!mCardpiece && m_CardPieceParent && m_CardPieceParent->transform().childCount() > 0) {
    mCardpiece =
        m_CardPieceParent->transform().GetChild(0)->gameObject().GetComponent<UI_CardPiece>();
  }
}

// The count is what is left to place, not what is held. A pair without info gives idn 0, which
// makes the row deaf to drags and clicks.
void UICardPieceManagementListContent::Setup(const CardPiecePairDataInfo& pair, int32_t count,
                                             bool sell_mode, bool chosen) {
  mSellMode = sell_mode;
  if (m_CheckBox) m_CheckBox->set_alpha(sell_mode ? 1.0f : 0.0f);
  if (m_Selected) m_Selected->set_alpha(sell_mode && chosen ? 1.0f : 0.0f);
  CardPieceIDN = pair.m_Info != nullptr ? pair.m_Info->IDN : 0;
  mCardPieceCount = count;
  if (mCardpiece) mCardpiece->SetupCardPiece(CardPieceIDN, count);
  // Dark wins over Red: a card with no pieces left is dark even if it may not be extracted. With 3
  // held and 3 in the slots, the count is 0 and the row goes dark.
  if (count < 1) {
    mBlock = eCardPieceBlockType::Dark;
  } else if (pair.m_Info != nullptr &&
             pair.m_Info->HasCardFilter(eCARD_FILTER_FLAG::CannotPieceExt)) {
    mBlock = eCardPieceBlockType::Red;
  } else {
    mBlock = eCardPieceBlockType::None;
  }
  m_Block->set_alpha(mBlock == eCardPieceBlockType::None ? 0.0f : 1.0f);
  // None is -1 and no picture index, so an unblocked row is hidden by alpha and its index left
  // alone.
  if (mBlock != eCardPieceBlockType::None) m_Block->set_activeIndex(static_cast<int>(mBlock));
}

void UICardPieceManagementListContent::StartDragging() {
  // Sell mode, an empty row and a blocked row refuse the drag before the scroll view is touched,
  // so the list can still be scrolled from them.
  if (mPAGE_CardPieceManagement == nullptr || mSellMode || CardPieceIDN <= 0 ||
      mBlock != eCardPieceBlockType::None)
    return;
  // The row leaves the list: the list stops following the finger until the drop.
  if (auto* scroll = GetComponent<UIDragScrollView>()) {
    scroll->OnPress(false);
    scroll->set_enabled(false);
  }
  UIDragDropItem::StartDragging();
}

void UICardPieceManagementListContent::OnDragDropStart() {
  UIDragDropItem::OnDragDropStart();
  engine::GameObject* copy = dragged();
  if (copy == nullptr) return;
  if (auto* row = copy->GetComponent<UICardPieceManagementListContent>()) {
    // Hides the overlays on the copy only; the row in the list keeps its own.
    if (row->m_Block) row->m_Block->set_alpha(0.0f);
    if (row->m_CheckBox) row->m_CheckBox->set_alpha(0.0f);
  }
  ShowDraggedCopy(*copy, nullptr);
}

void UICardPieceManagementListContent::OnDragDropRelease(engine::GameObject* surface) {
  // Taken before the base release runs, so the drop still names the dragged card if the row is
  // cleared or refilled meanwhile.
  const int32_t card_idn = CardPieceIDN;
  // Undoes the switch-off in StartDragging. It stands before the surface check, because a drop on
  // nothing must also give the list its scrolling back.
  if (auto* scroll = GetComponent<UIDragScrollView>()) scroll->set_enabled(true);
  UIDragDropItem::OnDragDropRelease(surface);
  if (surface == nullptr || card_idn <= 0) return;
  // A particular slot is tried before the area over the whole row. A surface with neither
  // component leaves the slots as they are.
  if (auto* slot = surface->GetComponent<UICardPieceManagementEquipedSlot>()) {
    slot->DragAndDropCardPiece(card_idn);
  } else if (auto* area = surface->GetComponent<UICardPieceManagementDragDropEquipArea>()) {
    area->AddCardPiece(card_idn);
  }
}

void UICardPieceManagementListContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The block isn't tested here, so a dark or red row can't be dragged but still answers a click.
  if (mPAGE_CardPieceManagement != nullptr && CardPieceIDN > 0)
    mPAGE_CardPieceManagement->OnCardPieceClicked(CardPieceIDN);
}

void UICardPieceManagementExtractionList::Init(PAGE_CardPieceManagement& page) {
  UICardPieceManagementList::Init(page);
  // Fetched before the scroll view is initialised, so that the card piece already exists when the
  // row callbacks can first run.
  if (!mCardPieceTemplate) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) {
      mCardPieceTemplate = prefabs->GetUI<UI_CardPiece>("UI_CardPiece", m_RowCardPieceParent.get());
    }
    if (mCardPieceTemplate) mCardPieceTemplate->ClickEnable(false, nullptr);
  }
  engine::Ref<UICardPieceManagementExtractionList> self(this);
  engine::Ref<PAGE_CardPieceManagement> owner(&page);
  // Starts with no rows. The three callbacks give rows the page, clear their idn, and fill them;
  // the Refs in the first and last turn a late call into nothing once the page or the list is
  // gone.
  m_Scrollview->Init(
      0,
      [owner](UIDraggablePanel2::Rows rows) {
        if (!owner) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UICardPieceManagementListContent>())
            content->Init(*owner);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UICardPieceManagementListContent>())
            content->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (self) self->SetupRows(rows);
      });
  if (m_PackageSell) {
    m_PackageSell->Init(UIManagementPackageSell::eSellType::CardPiece);
    m_PackageSell->SetShow(false, nullptr, nullptr);
  }
}

void UICardPieceManagementExtractionList::UnInit() {
  m_Scrollview->ItemDestroy();
  if (mCardPieceTemplate) {
    if (PrefabManager* prefabs = PrefabManager::Instance())
      prefabs->ReleaseUI(mCardPieceTemplate.get());
    // Cleared so that the next Init fetches a new template instead of using the released one.
    mCardPieceTemplate = nullptr;
  }
  UICardPieceManagementList::UnInit();
}

void UICardPieceManagementExtractionList::Refresh(bool /*rebuild*/, bool reset_scroll) {
  if (mPAGE_CardPieceManagement == nullptr) return;
  // Sorting works on the list's own vector, so the page's order of pairs is not disturbed.
  mCardPieceList = mPAGE_CardPieceManagement->CardPiecePairList();
  CardPieceOrder::SortExtraction(mCardPieceList,
                                 mPAGE_CardPieceManagement->CurrentCardListOrderBy(),
                                 mPAGE_CardPieceManagement->IsDescending());
  // The place of this event matters: a Reorder before the sort would be lost, and one after the
  // scroll view's Refresh would come too late for the rows laid out there.
  DialoguePort::Get().CustomEvent("UICardPieceManagementExtractionList_Refreash", this);
  m_Scrollview->Refresh(static_cast<int>(mCardPieceList.size()));
  if (reset_scroll) m_Scrollview->ResetPosition();
}

// Works with row positions per idn, so a card that appears twice is taken front to back. With rows
// 7, 3, 7, 9 and the wish 7, 7, 5 the result is 7, 7, 3, 9: the unknown 5 is skipped and the
// untaken rows follow. No row is lost or doubled, so the list's size stays the same.
void UICardPieceManagementExtractionList::Reorder(const std::vector<int>& cardIdns) {
  std::unordered_map<int, std::deque<size_t>> rowsOf;
  for (size_t i = 0; i < mCardPieceList.size(); ++i) {
    // Rows without info can't be asked for by idn; they are never marked as taken and so end up in
    // the tail.
    if (mCardPieceList[i].m_Info != nullptr) rowsOf[mCardPieceList[i].m_Info->IDN].push_back(i);
  }
  std::vector<CardPiecePairDataInfo> ordered;
  ordered.reserve(mCardPieceList.size());
  std::vector<bool> taken(mCardPieceList.size(), false);
  for (int idn : cardIdns) {
    auto found = rowsOf.find(idn);
    if (found == rowsOf.end() || found->second.empty()) continue;
    const size_t row = found->second.front();
    found->second.pop_front();
    taken[row] = true;
    ordered.push_back(mCardPieceList[row]);
  }
  for (size_t i = 0; i < mCardPieceList.size(); ++i) {
    if (!taken[i]) ordered.push_back(mCardPieceList[i]);
  }
  mCardPieceList = std::move(ordered);
}

void UICardPieceManagementExtractionList::SetupRows(UIDraggablePanel2::Rows rows) {
  if (mPAGE_CardPieceManagement == nullptr) return;
  for (DP2ListItemBase* row : rows) {
    // Handles only rows marked for refresh whose index lies inside the list; the mark is removed
    // once the row is filled, so an unchanged row isn't set up twice.
    if (!row->NeedRefresh || row->Index() < 0 ||
        static_cast<size_t>(row->Index()) >= mCardPieceList.size())
      continue;
    const CardPiecePairDataInfo& pair = mCardPieceList[static_cast<size_t>(row->Index())];
    if (auto* content = row->ItemComponent<UICardPieceManagementListContent>()) {
      const bool selling = IsPackageSellMode();
      // Pieces already in the slots are taken off: 5 held and 3 placed show as 2. The sell panel
      // is optional, and testing selling first keeps IsContain from being called without it.
      content->Setup(
          pair,
          pair.m_CardPieceCount - mPAGE_CardPieceManagement->GetExtractionCount(pair.m_Info->IDN),
          selling, selling && m_PackageSell->IsContain(pair.m_Info->IDN, 0));
    }
    if (row->Target) row->Target->set_name("Piece_" + std::to_string(row->Index()));
    row->NeedRefresh = false;
  }
}

void UICardPieceManagementExtractionList::Hide() {
  // Closed before the panel is hidden, so the list doesn't come back still in sell mode.
  ClosePackageSell();
  UICardPieceManagementList::Hide();
}

void UICardPieceManagementExtractionList::ClosePackageSell() {
  if (IsPackageSellMode()) m_PackageSell->Close();
}

void UICardPieceManagementExtractionList::OnPackageSellClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!m_PackageSell) return;
  if (m_PackageSell->IsShow) {
    m_PackageSell->Close();
    return;
  }
  engine::Ref<PAGE_CardPieceManagement> page(mPAGE_CardPieceManagement);
  // The sell boxes are switched only in a row's Setup, so the rows must be set up again for a
  // change of mode or choice to show. Both callbacks therefore refresh the page.
  const auto refresh = [page] {
    if (page) page->Refresh();
  };
  m_PackageSell->SetShow(true, refresh, refresh);
}

void UICardPieceManagementExtractionList::OnCardPieceClicked(int32_t card_idn) {
  if (IsPackageSellMode()) {
    m_PackageSell->OnSellItemClicked(card_idn, 0);
    return;
  }
  if (mPAGE_CardPieceManagement != nullptr)
    mPAGE_CardPieceManagement->OpenPopupCardPieceManagement(card_idn);
}

// The index counts rows in the present sort order, so it points to another card after a Refresh or
// Reorder. Callers must expect null, both for an index outside the list and when the scroll view
// has no row for it.
engine::GameObject* UICardPieceManagementExtractionList::GetCardPieceItem(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= mCardPieceList.size()) return nullptr;
  DP2ListItemBase* row = m_Scrollview->GetItem(index);
  return row != nullptr ? row->Target.get() : nullptr;
}
