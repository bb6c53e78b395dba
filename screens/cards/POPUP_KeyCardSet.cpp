/*
 * Runs the key card popup from its opening to the server's answer, and builds the template it is
 * made from. Init takes one snapshot of the card list and starts the choice at the account's
 * present key card; after that a change of choice, order, direction or favourite mark goes through
 * Refresh, which redraws the chosen panel, sorts the snapshot again and refreshes the scroll. Rows
 * keep only the idn of their card and report a click to SelectCard. The small cards in the panels
 * and rows are taken from PrefabManager in Init and given back in UnInit.
 */
#include "screens/cards/POPUP_KeyCardSet.h"

#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "screens/cards/CardListRules.h"
#include "screens/cards/CardTemplateParts.h"
#include "screens/growth/GrowthTemplateParts.h"
#include "ui/IconAlarmManager.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"

namespace {

// Translates by name, so the popup's numbers, which double as combo box keys, need not match those
// of CardListRules.
CardListRules::eListOrderBy ListOrderOf(POPUP_KeyCardSet::eKEYCARDSET_ORDERBY order) {
  using Key = POPUP_KeyCardSet::eKEYCARDSET_ORDERBY;
  switch (order) {
    case Key::Favorite:
      return CardListRules::eListOrderBy::Favorite;
    case Key::Grade:
      return CardListRules::eListOrderBy::Grade;
    case Key::CreatedTime:
      return CardListRules::eListOrderBy::CreatedTime;
    case Key::RaceType:
      return CardListRules::eListOrderBy::RaceType;
  }
  // Reached only by a value outside the four names; the combo box offers keys 0 to 3, which are
  // all handled above.
  return static_cast<CardListRules::eListOrderBy>(-1);
}

// Gives null when there is no PrefabManager or it has no card to give, so callers test the result
// before use. Clicks on the card itself are turned off; in the list the row's own button takes
// them.
UI_CardSmall* TakeCard(engine::GameObject* parent, int depth, int label_depth) {
  PrefabManager* prefabs = PrefabManager::Instance();
  UI_CardSmall* card =
      prefabs != nullptr ? prefabs->GetUI<UI_CardSmall>("UI_CardSmall", parent) : nullptr;
  if (card == nullptr) return nullptr;
  card->AddWidgetsDepth(depth, label_depth);
  card->ClickEnable(false, nullptr);
  return card;
}

}  // namespace

// ---- the key card panel

void UIKeyCardSetItem::Init() {
  // A card already held is kept, so a second Init does not take another one that UnInit would
  // never give back.
  if (!mCardSmall) mCardSmall = TakeCard(&gameObject(), m_AddWidgetDepth, m_ForcedLabelDepth);
  if (m_DeckBuff_Desc) m_DeckBuff_Desc->set_text("");
  if (m_DeckBuff_Desc2) m_DeckBuff_Desc2->set_text("");
}

// Shows a card with its buffs, or empties the panel when card is null, which is how Clear works.
// Both texts are blanked first because a card with one buff, or without info, would otherwise keep
// the lines of the card shown before.
void UIKeyCardSetItem::Setup(const CS_CardData* card, const CardInfo* info) {
  if (m_DeckBuff_Desc) m_DeckBuff_Desc->set_text("");
  if (m_DeckBuff_Desc2) m_DeckBuff_Desc2->set_text("");
  // 0 stands for no card.
  mCardIdn = card != nullptr ? card->card_idn : 0;
  if (card == nullptr) {
    if (mCardSmall) mCardSmall->SetShow(false);
    return;
  }
  if (mCardSmall) {
    mCardSmall->SetShow(true);
    mCardSmall->Setup(static_cast<const CS_CardBaseData&>(*card));
  }
  if (info == nullptr) return;
  // With three buffs A, B and C, A goes to the first label, B to the second, and C then overwrites
  // B.
  for (size_t i = 0; i < info->LeaderBuffList.size(); ++i) {
    const CardInfo::LeaderBuffInfo& buff = info->LeaderBuffList[i];
    const std::string text =
        GlobalData::GetFunctionDesc(KVL::EnumText::ToString(buff.FunctionType), buff.Value);
    // The first buff, and the last of the others.
    UILabel* label = i == 0 ? m_DeckBuff_Desc.get() : m_DeckBuff_Desc2.get();
    if (label != nullptr) label->set_text(text);
  }
}

void UIKeyCardSetItem::UnInit() {
  mCardIdn = 0;
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardSmall.get());
  // Dropping the reference lets a later Init take a new card; the one given back no longer belongs
  // to this panel.
  mCardSmall = nullptr;
}

// ---- the popup

void POPUP_KeyCardSet::OpenPopup(delegatePopupCallback closed) {
  // The plain PopupProperty is enough, as the popup reads its data from the player's singletons.
  // Without a PopupManager the record is destroyed here and the callback does not run.
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(closed);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

std::vector<CardPairDataInfo> POPUP_KeyCardSet::SortedList(
    eKEYCARDSET_ORDERBY order, const std::vector<CardPairDataInfo>& list, bool is_descending,
    const std::function<bool(int32_t)>& favourite) {
  // An entry without a card, or an empty favourite function, counts as not a favourite.
  return CardListRules::GetSortData(ListOrderOf(order), list, is_descending,
                                    [&favourite](const CardPairDataInfo& e) {
                                      return e.m_Card && favourite && favourite(e.m_Card->card_idn);
                                    });
}

void POPUP_KeyCardSet::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // Has to come before the base Init, which takes the record over; property is empty after the
  // move.
  if (property) property->m_PopupBlockAlpha = 0.3f;
  PopupBase::Init(addedPanelDepth, std::move(property));
  if (m_ComboBox) {
    // Race type first, favourite last.
    static const std::vector<int> keys = {3, 2, 1, 0};
    static const std::vector<std::string> titles = {
        "POPUP_KeyCardSet_OrderByRaceType", "POPUP_KeyCardSet_OrderByCreatedTime",
        "POPUP_KeyCardSet_OrderByGrade", "POPUP_KeyCardSet_OrderByFavorite"};
    m_ComboBox->set_TopItemSound("UI_Button_A");
    m_ComboBox->set_ItemSound("UI_Button_A");
    // The box starts at the order kept from the last opening.
    m_ComboBox->Init(
        static_cast<int>(mCurrentSelectedOrderBy), &keys, &titles, nullptr,
        [this](int key, bool /*forced*/) {
          OnChangeOrderByCombo(static_cast<eKEYCARDSET_ORDERBY>(key));
        },
        nullptr);
  }
  // Taken once per opening; Refresh only reorders this list.
  mCardPairDataList = PlayerCardData::Instance().CreatePairData(false, true, true);
  // Both panels need their small card before the first Setup, which skips the card picture when
  // there is none.
  m_CurrKeyCardItem->Init();
  m_SelectedKeyCardItem->Init();
  // Starting at the present key card means that OK pressed at once closes without a request.
  mCurrentSelectedCardIDN = PlayerData::Instance().AccountKeyCardIDN;
  // The current panel is filled only here, so it keeps showing the old key card while the choice
  // moves.
  if (const CardPairDataInfo* current = Find(mCurrentSelectedCardIDN)) {
    m_CurrKeyCardItem->Setup(&*current->m_Card, current->m_Info);
  } else {
    m_CurrKeyCardItem->Clear();
  }
  // The list starts with no rows; the Refresh below gives it the real count. The three callbacks
  // set rows up, tear them down, and fill those marked NeedRefresh.
  m_Scroll->Init<UIPopupKeyCardCardContent>(
      0,
      [this](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupKeyCardCardContent>()) content->Init(*this);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* content = row->ItemComponent<UIPopupKeyCardCardContent>()) content->UnInit();
        }
      },
      [this](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (!row->NeedRefresh) continue;
          const int i = row->Index();
          // The index is checked against the list as it is now; a row outside it is left
          // untouched, its NeedRefresh mark included.
          if (i < 0 || i >= static_cast<int>(mCardPairDataList.size())) continue;
          const CardPairDataInfo& pair = mCardPairDataList[static_cast<size_t>(i)];
          if (auto* content = row->ItemComponent<UIPopupKeyCardCardContent>()) {
            content->Setup(pair, pair.m_Card && pair.m_Card->card_idn == mCurrentSelectedCardIDN);
          }
          row->NeedRefresh = false;
        }
      });
  // Comes after the scroll's Init because it hands the scroll its count, and it fills the chosen
  // panel and sorts the list for the first time.
  Refresh(false);
  if (IconAlarmManager* alarms = IconAlarmManager::Instance()) alarms->AllUpdate();
}

// The pointer leads into mCardPairDataList and is good only until Refresh replaces that list.
// Entries without a card are passed over, and null means no entry has this idn.
const CardPairDataInfo* POPUP_KeyCardSet::Find(int32_t card_idn) const {
  for (const CardPairDataInfo& pair : mCardPairDataList) {
    if (pair.m_Card && pair.m_Card->card_idn == card_idn) return &pair;
  }
  return nullptr;
}

void POPUP_KeyCardSet::Refresh(bool reset_position) {
  // The chosen entry is used before the list is replaced further down, which would leave the
  // pointer dangling.
  if (const CardPairDataInfo* chosen = Find(mCurrentSelectedCardIDN)) {
    m_SelectedKeyCardItem->Setup(&*chosen->m_Card, chosen->m_Info);
  } else {
    m_SelectedKeyCardItem->Clear();
  }
  const SaveUserData& save = SaveData::Instance();
  // The indices follow the sprite order given in BuildKeyCardSet: 0 is off and 1 is on here, 0 is
  // ascending and 1 descending below.
  if (m_FavoriteMark)
    m_FavoriteMark->set_activeIndex(save.IsKeyCardFavorite(mCurrentSelectedCardIDN) ? 1 : 0);
  if (m_OrderByDescending) m_OrderByDescending->set_activeIndex(mIsDescending ? 1 : 0);
  // Sorting precedes the scroll's refresh because rows look their entry up by index in this list.
  mCardPairDataList = SortedList(mCurrentSelectedOrderBy, mCardPairDataList, mIsDescending,
                                 [&save](int32_t idn) { return save.IsKeyCardFavorite(idn); });
  if (reset_position) m_Scroll->ForceHeadIndexMove(0);
  m_Scroll->Refresh(static_cast<int>(mCardPairDataList.size()));
}

// Keeps the scroll position, so the row just clicked does not jump away.
void POPUP_KeyCardSet::SelectCard(int32_t card_idn) {
  mCurrentSelectedCardIDN = card_idn;
  Refresh(false);
}

void POPUP_KeyCardSet::OnChangeOrderByCombo(eKEYCARDSET_ORDERBY order) {
  mCurrentSelectedOrderBy = order;
  // A new order puts other cards at the old position, so the list goes back to its head.
  Refresh(true);
}

void POPUP_KeyCardSet::OnCardOrderByClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  mIsDescending = !mIsDescending;
  Refresh(true);
}

void POPUP_KeyCardSet::OnKeyCardFavoriteClick() {
  SaveData::Instance().ChangeKeyCardFavorite(mCurrentSelectedCardIDN);
  // The full refresh is needed because under the Favorite order the toggled card changes its
  // place, not just its mark.
  Refresh(false);
}

void POPUP_KeyCardSet::OnCancelClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_C");
  Close();
}

void POPUP_KeyCardSet::OnOKClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // Nothing to send: no card is chosen, or the choice is still the account's key card. The button
  // id is left as it was, so the caller does not see a 1.
  if (mCurrentSelectedCardIDN < 1 ||
      mCurrentSelectedCardIDN == PlayerData::Instance().AccountKeyCardIDN) {
    Close();
    return;
  }
  GameMain* main = GameMain::Instance();
  // Locked before sending, so that no second press gets in while the answer is awaited. The
  // answer's handler unlocks it.
  if (main != nullptr) main->LockInput();
  C2G_KeyCardChange request;
  request.key_card_idn = mCurrentSelectedCardIDN;
  // The handler holds a Ref, not a bare this, because the popup may be gone when the answer
  // arrives.
  engine::Ref<POPUP_KeyCardSet> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_KeyCardChange, G2C_KeyCardChangeAck>(
      request, [self](const G2C_KeyCardChangeAck&) {
        // Unlocking and the notice come before the test of self, so they happen even if the popup
        // no longer exists.
        if (GameMain* shell = GameMain::Instance()) shell->UnlockInput();
        if (AlarmManager* alarms = AlarmManager::Instance())
          alarms->Show("POPUP_KeyCardSet_SuccessAlarm");
        if (!self) return;
        // Set before Close, so that the close callback reports 1.
        if (PopupProperty* record = self->GetProperty()) record->SetCallbackBtnID(1);
        self->Close();
      });
  // Without a request sent there is no answer to unlock the input, so it is undone here.
  if (!sent && main != nullptr) main->UnlockInput();
}

void POPUP_KeyCardSet::UnInit() {
  if (m_ComboBox) m_ComboBox->UnInit();
  m_CurrKeyCardItem->UnInit();
  m_SelectedKeyCardItem->UnInit();
  m_Scroll->ItemDestroy();
  // The base goes last, the reverse of Init, where it goes first.
  PopupBase::UnInit();
}

// ---- the row

void UIPopupKeyCardCardContent::Init(POPUP_KeyCardSet& popup) {
  mPopup = &popup;
  // Unlike the key card panels, a row adds no depth and passes -1 for the labels.
  if (!mCardSmall) mCardSmall = TakeCard(m_CardParent.get(), 0, -1);
}

void UIPopupKeyCardCardContent::Setup(const CardPairDataInfo& pair, bool selected) {
  mCardIdn = pair.m_Card ? pair.m_Card->card_idn : 0;
  if (mCardSmall && pair.m_Card && pair.m_Info != nullptr) {
    mCardSmall->SetShow(true);
    mCardSmall->Setup(static_cast<const CS_CardBaseData&>(*pair.m_Card));
  }
  // The frame and the new mark are hidden by alpha and set on every Setup, as a row may have shown
  // another card before.
  m_SelectedFrame->set_alpha(selected ? 1.0f : 0.0f);
  m_New->set_alpha(pair.m_IsNew ? 1.0f : 0.0f);
}

void UIPopupKeyCardCardContent::UnInit() {
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mCardSmall.get());
  mCardSmall = nullptr;
}

// Sends the idn from the latest Setup, so a reused row picks the card it shows now.
void UIPopupKeyCardCardContent::OnCardClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopup) mPopup->SelectCard(mCardIdn);
}

// ---- the template

namespace {

UIKeyCardSetItem& KeyItem(const engine::TemplateNode& frame, const char* name, float x) {
  using namespace template_parts;
  engine::TemplateNode node = Child(frame, name, {x, 240, 0});
  Widget<UIWidget>(node, 300, 200, 2);
  UIKeyCardSetItem& item = node.Add<UIKeyCardSetItem>();
  // Handed to TakeCard at run time to raise the small card's widgets above this panel's own, which
  // sit at 2 and 3.
  item.m_AddWidgetDepth = 10;
  item.m_DeckBuff_Desc = &Widget<UILabel>(Child(node, "Buff", {0, -120, 0}), 300, 28, 3);
  item.m_DeckBuff_Desc2 = &Widget<UILabel>(Child(node, "Buff2", {0, -150, 0}), 300, 28, 3);
  return item;
}

// Click handlers are bound by name, so each string has to match a method listed in the component's
// ENGINE_METHODS.
void BuildKeyCardSet(engine::TemplateBuilder& b) {
  using namespace template_parts;
  auto [popup, frame] = PopupRoot<POPUP_KeyCardSet>(b, POPUP_KeyCardSet::kPopupName, 1000, 800);
  popup.m_CurrKeyCardItem = &KeyItem(frame, "CurrentKeyCard", -250);
  popup.m_SelectedKeyCardItem = &KeyItem(frame, "SelectedKeyCard", 250);
  engine::TemplateNode favourite =
      ClickButton(frame, "Btn_Favorite", {420, 240, 0}, 60, 60, 3, popup, "OnKeyCardFavoriteClick");
  popup.m_FavoriteMark = &template_parts::SpriteStates(
      favourite, {"btn_keycard_favorite_off", "btn_keycard_favorite_on"});
  engine::TemplateNode order =
      ClickButton(frame, "Btn_OrderBy", {420, 60, 0}, 60, 50, 3, popup, "OnCardOrderByClick");
  popup.m_ComboBox = &card_template_parts::OrderCombo(frame, "OrderCombo", {260, 60, 0}, 4, 10);
  popup.m_OrderByDescending =
      &template_parts::SpriteStates(order, {"btn_order_ascending", "btn_order_descending"});
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, -160, 0});
  UIDraggablePanel2& drag = VerticalList(scroll, 940, 320, 130.0f, 150.0f, 7);
  // The pattern for the list's rows. Its small card is not part of it but is taken under Card by
  // the row's Init; New at depth 20 and the frame at 21 are placed to lie over it.
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UIWidget>(row, 120, 140, 3));
  UIPopupKeyCardCardContent& content = row.Add<UIPopupKeyCardCardContent>();
  engine::TemplateNode card = Child(row, "Card");
  Widget<UIWidget>(card, 120, 140, 4);
  content.m_CardParent = &card.object();
  content.m_New = &Widget<UISprite>(Child(row, "New", {-40, 55, 0}), 40, 24, 20);
  content.m_SelectedFrame = &Widget<UISprite>(Child(row, "SelectedFrame"), 124, 144, 21);
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&content, "OnCardClick"));
  drag.TemplatePrefab = &row.object();
  popup.m_Scroll = &drag;
  growth_parts::ButtonCaption(
      ClickButton(frame, "Btn_Cancel", {-150, -360, 0}, 200, 60, 3, popup, "OnCancelClicked"), 190,
      4, "POPUP_Cancel");
  growth_parts::ButtonCaption(
      ClickButton(frame, "Btn_OK", {150, -360, 0}, 200, 60, 3, popup, "OnOKClicked"), 190, 4,
      "POPUP_OK");
}

}  // namespace

// The path is made from kPopupName, the same constant OpenPopup puts in its record, so the two
// stay in step.
void RegisterPOPUP_KeyCardSetTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_KeyCardSet::kPopupName),
                                     BuildKeyCardSet);
}
