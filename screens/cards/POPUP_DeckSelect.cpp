/*
 * Lets the player pick one deck from a scrolling list, optionally against a time limit. The
 * property record holds the decks and texts and also carries the answer: its callback button ID
 * starts at -1 and follows the selection, so closing the popup reports the current pick. Init
 * binds the list's row callbacks to that record, Begin fills the list and starts the timer, and
 * Update closes the popup when time runs out. Rows report clicks to the popup, which clears the
 * other rows so that one deck at most stays selected.
 */
#include "screens/cards/POPUP_DeckSelect.h"

#include <string>

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "player/PlayerCardData.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"

// The title and information are string keys, looked up in Init. A time-out of zero or less means
// no limit.
void POPUP_DeckSelect::OpenPopup(std::string title, std::vector<DeckCardData> decks,
                                 std::string information, int timeout_seconds,
                                 delegatePopupCallback closed) {
  auto record = std::make_unique<PopupDeckSelectProperty>();
  record->m_Title = std::move(title);
  record->m_DeckList = std::move(decks);
  record->m_Information = std::move(information);
  record->m_TimeOutSeconds = static_cast<float>(timeout_seconds);
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_DeckSelect::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  PopupDeckSelectProperty* record = PropertyAs<PopupDeckSelectProperty>();
  if (record == nullptr) return;
  // Closing without a pick answers -1.
  record->SetCallbackBtnID(-1);
  m_Title->set_text(GlobalData::GetLocalizeText(record->m_Title));
  // The three callbacks build the cards of new rows, release them, and fill rows for their current
  // index. They use the record by raw pointer, so the list must be torn down before the record
  // goes.
  m_CardListPanel->Init<UIPopupDeckSelectContent>(
      static_cast<int>(record->m_DeckList.size()),
      [this](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupDeckSelectContent>()) content->Init(*this);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupDeckSelectContent>()) content->UnInit();
        }
      },
      [this, record](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          // Only rows marked for refresh are filled again; the mark is cleared after the fill so
          // that an unchanged row is not set up twice.
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          if (i < 0 || i >= static_cast<int>(record->m_DeckList.size())) break;
          if (auto* content = row->ItemComponent<UIPopupDeckSelectContent>()) {
            // The selection is passed in by index, so a row reused for another deck while
            // scrolling shows that deck's state and not the one it had before.
            content->Setup(i, record->m_DeckList[static_cast<size_t>(i)], i == mSelectedDeck);
          }
          row->NeedRefresh = false;
        }
      });
  const std::string information = GlobalData::GetLocalizeText(record->m_Information);
  // With a limit the text goes to the top label and the progress bar is visible; without one the
  // centre label is used and the bar is hidden by its alpha.
  const bool timed = record->m_TimeOutSeconds > 0;
  m_TopInformation->set_alpha(timed ? 1.0f : 0.0f);
  m_CenterInformation->set_alpha(timed ? 0.0f : 1.0f);
  (timed ? m_TopInformation : m_CenterInformation)->set_text(information);
  if (UIWidget* bar = m_ProgressBar->gameObject().GetComponent<UIWidget>())
    bar->set_alpha(timed ? 1.0f : 0.0f);
  m_ProgressBar->set_value(0.0f);
}

void POPUP_DeckSelect::Begin() {
  PopupBase::Begin();
  PopupDeckSelectProperty* record = PropertyAs<PopupDeckSelectProperty>();
  if (record == nullptr) {
    Close();
    return;
  }
  m_CardListPanel->Refresh(static_cast<int>(record->m_DeckList.size()));
  if (record->m_TimeOutSeconds > 0) {
    mTimeOut = record->m_TimeOutSeconds;
    mElapsed = 0.0f;
  }
}

void POPUP_DeckSelect::Update() {
  // A negative elapsed time means that no timer is running, so popups without a limit leave here.
  if (mElapsed < 0) return;
  mElapsed += engine::Time::deltaTime();
  // With a limit of 10 seconds, 2.5 seconds elapsed gives 0.25. The comparison first caps the bar
  // at 1 when a frame overshoots the limit.
  const float progress = mElapsed >= mTimeOut ? 1.0f : mElapsed / mTimeOut;
  m_ProgressBar->set_value(progress);
  if (progress < 1.0f) return;
  // The timer is stopped before closing, so an Update that still comes while the popup closes
  // cannot time out again.
  mElapsed = -1.0f;
  // Running out of time counts as confirming the current pick, and answers -1 if the deck was
  // unselected.
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(mSelectedDeck);
  Close();
}

void POPUP_DeckSelect::UnInit() {
  // A closed popup never fires its time-out.
  mElapsed = -1.0f;
  // The rows return their cards while the popup and its record still exist, therefore before the
  // base UnInit.
  m_CardListPanel->ItemDestroy();
  PopupBase::UnInit();
}

// Called by a row after it has changed its own state. Unselecting stores -1, which also makes the
// loop clear the listed rows. SetSelected does not report back, so the loop cannot call this
// again.
void POPUP_DeckSelect::OnSelectedDeck(int deck_index, bool selected) {
  mSelectedDeck = selected ? deck_index : -1;
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(mSelectedDeck);
  for (DP2ListItemBase* row : m_CardListPanel->GetList()) {
    auto* content = row->ItemComponent<UIPopupDeckSelectContent>();
    if (content != nullptr && content->DeckIndex() != mSelectedDeck) content->SetSelected(false);
  }
}

// ---- the row

std::vector<int32_t> UIPopupDeckSelectContent::ShownCards() const {
  return mShown;
}

void UIPopupDeckSelectContent::Init(POPUP_DeckSelect& owner) {
  mPopupDeckSelect = &owner;
  PrefabManager* prefabs = PrefabManager::Instance();
  // A row that already has its cards keeps them, so a repeated Init only renews the owner pointer.
  if (prefabs == nullptr || !mCardList.empty()) return;
  for (const auto& parent : m_CardParents) {
    UI_CardMiddle* card = prefabs->GetUI<UI_CardMiddle>("UI_CardMiddle", parent.get());
    if (card == nullptr) continue;
    card->AddWidgetsDepth(10, 50);
    // Clicks on the card widgets are turned off; the row is selected through its own button.
    card->ClickEnable(false, nullptr);
    mCardList.emplace_back(card);
  }
}

// Fills the slots from the left with the cards the player still owns. For a deck of 7, 8 and 9
// with 8 no longer owned, 7 takes slot 0, 9 takes slot 1 and slot 2 is hidden. Cards beyond the
// number of slots are ignored.
void UIPopupDeckSelectContent::Setup(int index, const POPUP_DeckSelect::DeckCardData& deck,
                                     bool selected) {
  mDeckIndex = index;
  mShown.clear();
  size_t next = 0;
  const PlayerCardData& cards = PlayerCardData::Instance();
  // Cards no longer owned leave no gap.
  for (int32_t idn : deck.card_idns) {
    if (next >= m_CardParents.size()) break;
    const CS_CardData* card = cards.GetCard(idn);
    if (card == nullptr) continue;
    if (next < mCardList.size() && mCardList[next]) {
      // Shown again explicitly, because an earlier deck in this row may have left the slot hidden.
      mCardList[next]->SetShow(true);
      mCardList[next]->Setup(static_cast<const CS_CardBaseData&>(*card));
    }
    // Recorded even when the slot has no card widget, so the list tells which cards the row stands
    // for.
    mShown.push_back(idn);
    ++next;
  }
  for (size_t i = next; i < mCardList.size(); ++i) {
    if (mCardList[i]) mCardList[i]->SetShow(false);
  }
  SetSelected(selected);
}

// Changes the look only and does not tell the popup. The button offers the opposite action: a
// selected row shows state 1, the unselect picture, with the matching text.
void UIPopupDeckSelectContent::SetSelected(bool selected) {
  mSelected = selected;
  m_SelectedFrame->set_alpha(selected ? 1.0f : 0.0f);
  if (m_SelectedButton) m_SelectedButton->set_activeIndex(selected ? 1 : 0);
  if (m_SelectedText) {
    m_SelectedText->set_text(GlobalData::GetLocalizeText(
        selected ? "POPUP_DeckSelect_DeckUnSelected" : "POPUP_DeckSelect_DeckSelected"));
  }
}

void UIPopupDeckSelectContent::OnClickedDeck() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The row switches first and then reports the new state, so a second click on the selected deck
  // unselects it.
  SetSelected(!mSelected);
  if (mPopupDeckSelect) mPopupDeckSelect->OnSelectedDeck(mDeckIndex, mSelected);
}

void UIPopupDeckSelectContent::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) {
    for (auto& card : mCardList) prefabs->ReleaseUI(card.get());
  }
  // Emptying the list also lets a later Init build the cards again, since Init does nothing while
  // it holds any.
  mCardList.clear();
}

// ---- the template

namespace {

void BuildDeckSelect(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_DeckSelect>(b, POPUP_DeckSelect::kPopupName, 900, 760);
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 340, 0}), 700, 44, 3);
  popup.m_TopInformation =
      &Widget<UILabel>(Child(frame, "TopInformation", {0, 290, 0}), 800, 36, 3);
  popup.m_CenterInformation =
      &Widget<UILabel>(Child(frame, "CenterInformation", {0, -320, 0}), 800, 36, 3);
  engine::TemplateNode bar = Child(frame, "ProgressBar", {0, 250, 0});
  Widget<UISprite>(bar, 800, 20, 3);
  UIProgressBar& progress = bar.Add<UIProgressBar>();
  progress.foregroundWidget = &Widget<UISprite>(Child(bar, "Fill"), 800, 20, 4);
  popup.m_ProgressBar = &progress;
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, -20, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 860, 480, 860.0f, 240.0f, 1);
  engine::TemplateNode row = Child(scroll, "Row");
  Widget<UIWidget>(row, 860, 230, 3);
  UIPopupDeckSelectContent& content = row.Add<UIPopupDeckSelectContent>();
  content.m_SelectedFrame = &Widget<UISprite>(Child(row, "SelectedFrame"), 860, 230, 4);
  // Three card anchors 190 apart, at x = -300, -110 and 80, leave the right side of the row to the
  // select button. Their number sets how many cards of a deck can be shown.
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode anchor =
        Child(row, "Card_" + std::to_string(i + 1), {-300.0f + 190.0f * i, 0, 0});
    Widget<UIWidget>(anchor, 170, 220, 5);
    content.m_CardParents.emplace_back(&anchor.object());
  }
  engine::TemplateNode select =
      ClickButton(row, "Btn_Select", {320, 0, 0}, 160, 70, 6, content, "OnClickedDeck");
  content.m_SelectedButton =
      &template_parts::SpriteStates(select, {"btn_deck_select", "btn_deck_unselect"});
  content.m_SelectedText = &Widget<UILabel>(Child(select, "Text"), 150, 30, 7);
  // The row built here is the pattern from which the list makes its rows, so references set on its
  // content must point inside the row.
  drag.TemplatePrefab = &row.object();
  popup.m_CardListPanel = &drag;
}

}  // namespace

void RegisterPOPUP_DeckSelectTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_DeckSelect::kPopupName),
                                     BuildDeckSelect);
}
