/*
 * Shows one owned item in a popup and offers what can be done with it: sell, wear, extract, use,
 * open or upgrade. A static opener packs the item's type, id and extra values into a property
 * record; Init reads it back, resets the shared widgets and fills in the part for that type.
 * Choices that belong to the opener, such as wearing or extraction, are written on the record as a
 * button id with parameters, and the popup closes. Selling, using and opening run through further
 * popups or a server request, and their results come back to AfterCountChange, which renews the
 * count, closes at zero and tells the opener to refresh. The last part builds the widget tree and
 * registers it under the popup's name.
 */
#include "screens/inventory/POPUP_ItemManagement.h"

#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "data/CardInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUseItemData.h"
#include "screens/inventory/POPUP_DropGuide.h"
#include "screens/inventory/POPUP_GiftBoxSelectOpen.h"
#include "screens/inventory/POPUP_ItemSell.h"
#include "screens/inventory/POPUP_PickUpItem.h"
#include "startup/POPUP_Nickname.h"
#include "ui/DialoguePort.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip_GameItem.h"

namespace {

// Does nothing when there is no AlarmManager, so callers need no check of their own.
void Toast(const char* key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

// The reference is to the caption, while the thing to show is the button around it, so the label's
// parent is switched on. The caption must therefore stay a direct child of its button.
void ShowButton(const engine::Ref<UILabel>& label, const char* key) {
  if (!label) return;
  label->set_text(GlobalData::GetLocalizeText(key));
  if (engine::Transform* button = label->transform().parent()) button->gameObject().SetActive(true);
}

void HideButton(const engine::Ref<UILabel>& label) {
  if (!label) return;
  if (engine::Transform* button = label->transform().parent())
    button->gameObject().SetActive(false);
}

// Without a GameMain the request to change page is dropped silently.
void LoadPage(const char* page, ValueArray parameters) {
  if (GameMain* main = GameMain::Instance()) main->LoadPage(page, std::move(parameters));
}

// The limit depends on the grade of the piece, so the row and the upgrade value must belong to the
// same piece.
bool IsMaxUpgrade(const EquipmentInfo& row, int32_t upgradeValue) {
  return PlayerEquipData::Instance().mEquipmentConfig().IsMaxUpgrade(row.Grade, upgradeValue);
}

const EquipmentInfo* EquipmentRow(int32_t idn) {
  return EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
}

}  // namespace

// The flag travels as the first parameter and must be stored as a bool, because SetupCardPiece
// reads it by that type. The callback gets button 0 with the card and the chosen count, or button
// 1 with the card alone to release it.
void POPUP_ItemManagement::OpenPopupOnCardPiece(int32_t cardIdn, bool inExtraction,
                                                std::function<void()> refresh,
                                                delegatePopupCallback callback) {
  auto record = std::make_unique<PopupItemManagementProperty>();
  record->m_PopupName = kPopupName;
  record->m_ItemType = eSELLABLE_ITEM_TYPE::CardPiece;
  record->m_ItemIdn = cardIdn;
  record->m_Parmas = {inExtraction};
  record->m_RefreshHandler = std::move(refresh);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// cardIdn is the card the piece is meant for; SetupEquipment reads it from the first parameter as
// an int32_t. idn names the kind of piece and expandIdn the single owned piece. When the player
// decides to wear it, the callback gets button 0 with both.
void POPUP_ItemManagement::OpenPopupOnEquipment(int32_t idn, int32_t expandIdn, int32_t cardIdn,
                                                std::function<void()> refresh,
                                                delegatePopupCallback callback) {
  auto record = std::make_unique<PopupItemManagementProperty>();
  record->m_PopupName = kPopupName;
  record->m_ItemType = eSELLABLE_ITEM_TYPE::Equipment;
  record->m_ItemIdn = idn;
  record->m_ExpandIdn = expandIdn;
  record->m_Parmas = {cardIdn};
  record->m_RefreshHandler = std::move(refresh);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// The popup does not change the bag itself: its second button closes with kEquipButton and the
// item's id, and the opener acts on that.
void POPUP_ItemManagement::OpenPopupOnUseItem(int32_t idn, std::function<void()> refresh,
                                              delegatePopupCallback callback) {
  auto record = std::make_unique<PopupItemManagementProperty>();
  record->m_PopupName = kPopupName;
  record->m_ItemType = eSELLABLE_ITEM_TYPE::UseItem;
  record->m_ItemIdn = idn;
  record->m_RefreshHandler = std::move(refresh);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// The popup can stay open while items are sold, used or opened, so refresh may run several times
// before the callback does.
void POPUP_ItemManagement::OpenPopupOnGameItem(int32_t idn, std::function<void()> refresh,
                                               delegatePopupCallback callback) {
  auto record = std::make_unique<PopupItemManagementProperty>();
  record->m_PopupName = kPopupName;
  record->m_ItemType = eSELLABLE_ITEM_TYPE::GameItem;
  record->m_ItemIdn = idn;
  record->m_RefreshHandler = std::move(refresh);
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// This is the count last read by the info widget, not a fresh look at the player's data. Call
// UpdateHaveCount first wherever the number may have changed.
int32_t POPUP_ItemManagement::HaveCount() const {
  return m_UseItemInfo->HaveCount;
}

// Puts every shared widget into its plain state first and then hands over to the setup for the
// item type, so each setup only has to switch on what it needs. Use items have no setup method of
// their own and are handled at the end. The base Init comes first because it takes over the
// property that is read next.
void POPUP_ItemManagement::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  const auto* record = PropertyAs<PopupItemManagementProperty>();
  if (record == nullptr) return;
  mItemType = record->m_ItemType;
  mItemIdn = record->m_ItemIdn;
  mExpandIdn = record->m_ExpandIdn;
  mRefresh = record->m_RefreshHandler;
  m_UseItemInfo->Init(mItemType, false, 30, 50);
  // The comparison panel and both extra buttons start hidden; only SetupEquipment brings them
  // back.
  Show(m_CompareUseItem, false);
  HideButton(m_ExpandButton_1);
  HideButton(m_ExpandButton_2);
  SetDescriptionWidth(m_DescriptionMaxWidthWithButton.x);
  // Not sellable is the starting state. A setup that finds no price can simply leave it alone.
  SetSell(false, 0);
  if (m_GameItemDescScroll) m_GameItemDescScroll->gameObject().SetActive(false);
  Show(m_ResourceInformation, false);
  Show(m_ResourceGroup, mItemType == eSELLABLE_ITEM_TYPE::Equipment);
  if (mItemType == eSELLABLE_ITEM_TYPE::CardPiece) {
    SetupCardPiece(record->m_Parmas);
    return;
  }
  if (mItemType == eSELLABLE_ITEM_TYPE::Equipment) {
    SetupEquipment(record->m_Parmas);
    return;
  }
  if (mItemType == eSELLABLE_ITEM_TYPE::GameItem) {
    SetupGameItem();
    return;
  }
  // A type without a setup keeps the reset state and gets no button row here.
  if (mItemType != eSELLABLE_ITEM_TYPE::UseItem) return;
  const UseItemInfo* row = UseItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  m_UseItemInfo->SetupUseItem(mItemIdn);
  // A negative price marks an item that cannot be sold. A price of 0 still counts as sellable.
  if (row != nullptr && row->GoldPrice >= 0) SetSell(true, row->GoldPrice);
  const PlayerUseItemData& model = PlayerUseItemData::Instance();
  // Out of the bag, into a free slot, or over one of the four.
  const char* action = model.GetBagPosition(mItemIdn) != 0 ? "POPUP_ItemManagement_ReleaseWear"
                       : model.GetEmptySlotInBag() > 0     ? "POPUP_ItemManagement_Wear"
                                                           : "POPUP_ItemManagement_SwapItem";
  ShowButtonRow(2);
  // The action caption above depends on the bag, yet all three wordings lead to the same handler,
  // which leaves the decision to the opener.
  m_2Buttons[0]->Setup("POPUP_ItemManagement_Sell", [this] { OnSellClicked(); });
  m_2Buttons[1]->Setup(action, [this] { OnBagActionClicked(); });
}

// Holds the sell state that OnSellClicked tests and shows the matching block. Index 0 of
// m_SellWidget is the notice that the item cannot be sold, index 1 the block for sellable items.
void POPUP_ItemManagement::SetSell(bool sellable, int32_t price) {
  mIsEnableSell = sellable;
  // The price label lies outside the sellable block, so fading the block does not hide it; its
  // text has to be emptied instead.
  m_SellPrice->set_text(sellable ? KVL::Format("{0:N0}", price) : std::string());
  for (size_t i = 0; i < m_SellWidget.size(); ++i) {
    // With sellable true, index 0 compares false with true and gets alpha 0, while index 1 gets 1.
    // With sellable false the two swap.
    if (m_SellWidget[i]) m_SellWidget[i]->set_alpha((i == 1) == sellable ? 1.0f : 0.0f);
  }
}

void POPUP_ItemManagement::SetDescriptionWidth(float width) {
  if (m_Description) m_Description->set_width(static_cast<int>(width));
}

// The two rows occupy the same place, so at most one may show. A count other than 2 or 3 hides
// both.
void POPUP_ItemManagement::ShowButtonRow(size_t count) {
  for (auto& button : m_2Buttons) button->SetShow(count == 2);
  for (auto& button : m_3Buttons) button->SetShow(count == 3);
}

void POPUP_ItemManagement::Begin() {
  PopupBase::Begin();
  DialoguePort::Get().CustomEvent("POPUP_ItemManagement_Begin", this);
}

// A missing parameter, or one that is not a bool, counts as not in extraction. The flag only
// changes the second and third buttons; selling works the same in both states.
void POPUP_ItemManagement::SetupCardPiece(const ValueArray& parameters) {
  const bool* flag = !parameters.empty() ? parameters[0].As<bool>() : nullptr;
  mInExtraction = flag != nullptr && *flag;
  m_UseItemInfo->SetupCard(mItemIdn);
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  // A grade without a piece configuration, or a negative price, cannot be sold.
  const CS_CardPieceConfig* config =
      row != nullptr ? PlayerCardData::Instance().GetCardPieceConfig(row->Grade) : nullptr;
  if (config != nullptr && config->sell_price >= 0) SetSell(true, config->sell_price);
  ShowButtonRow(3);
  m_3Buttons[0]->Setup("POPUP_ItemManagement_Sell", [this] { OnSellClicked(); });
  if (mInExtraction) {
    // Changing the count uses the same handler as a first selection: the player picks a number
    // again and the opener receives it with the card.
    m_3Buttons[1]->Setup("POPUP_ItemManagement_ChangeEquipCount",
                         [this] { OnSelectExtractionClicked(); });
    m_3Buttons[2]->Setup("POPUP_ItemManagement_ReleaseExtraction",
                         [this] { OnReleaseExtractionClicked(); });
  } else {
    m_3Buttons[1]->Setup("POPUP_ItemManagement_GainRoot",
                         [this] { OnCardPieceDropGuideClicked(); });
    m_3Buttons[2]->Setup("POPUP_ItemManagement_SelectExtraction",
                         [this] { OnSelectExtractionClicked(); });
  }
  // The guide target is the third button in either state: release for a card in extraction, select
  // otherwise.
  Guide_ExtractBtn = &m_3Buttons[2]->gameObject();
}

// Finds what the target card wears in the socket this item would go into. Gives null when the card
// or the item row is unknown, when the socket has no record, or when its record names no piece (an
// id below 1). Callers ask again on each click instead of keeping the pointer, so they see the
// card as it is then.
const CS_EquipmentExpandData* POPUP_ItemManagement::WornPiece() const {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(mCardIdn);
  const EquipmentInfo* row = EquipmentRow(mItemIdn);
  if (card == nullptr || row == nullptr) return nullptr;
  const CS_EquipmentExpandData* worn = card->GetEquipmentExpandData(row->SocketType);
  return worn != nullptr && worn->equipment_idn >= 1 ? worn : nullptr;
}

// Shows the chosen piece, and beside it the piece it would replace if the target card already
// wears one in that socket. The buttons on the comparison panel act on the worn piece, those in
// the frame on the chosen one.
void POPUP_ItemManagement::SetupEquipment(const ValueArray& parameters) {
  const int32_t* card = !parameters.empty() ? parameters[0].As<int32_t>() : nullptr;
  // A card the player does not own becomes 0. This has to be set before WornPiece is called, since
  // that looks the card up through mCardIdn.
  mCardIdn = card != nullptr && PlayerCardData::Instance().IsExistCard(*card) ? *card : 0;
  m_UseItemInfo->SetupEquipment(mItemIdn, mExpandIdn, false);
  // Equipment takes its description width from y; Init has already applied x, the width the other
  // types keep.
  SetDescriptionWidth(m_DescriptionMaxWidthWithButton.y);
  const EquipmentInfo* row = EquipmentRow(mItemIdn);
  if (const CS_EquipmentExpandData* worn = WornPiece()) {
    Show(m_CompareUseItem, true);
    // The comparison panel needs room on the left, so the item moves to its anchor. Without both
    // references it stays where it is.
    if (m_UseItem && m_PositionOnCompareItem)
      m_UseItem->transform().set_position(m_PositionOnCompareItem->transform().position());
    if (m_CloseButton && m_CloseButtonRightPosition) {
      m_CloseButton->transform().set_position(m_CloseButtonRightPosition->transform().position());
    }
    if (m_CompareUseItemInfo) {
      m_CompareUseItemInfo->Init(eSELLABLE_ITEM_TYPE::Equipment, false, 30, 50);
      // The worn piece's own record gives its upgrade and jewels.
      m_CompareUseItemInfo->SetupEquipment(worn->equipment_idn, worn->expand_idn, false);
      // The card's own record of the piece carries its upgrade and jewels.
      m_CompareUseItemInfo->UpdateEquipment(
          worn->upgrade_data ? &*worn->upgrade_data : nullptr,
          worn->equipment_resource_list ? &*worn->equipment_resource_list : nullptr);
    }
    const EquipmentInfo* wornRow = EquipmentRow(worn->equipment_idn);
    Show(m_UpgradeButton, true);
    // The jewel button depends on the worn piece's slots, not on those of the chosen piece, since
    // that is the piece it opens.
    Show(m_ResourceEquipButton, wornRow != nullptr && wornRow->JewelSlot > 0);
  }
  // Upgrade is offered for every piece, even one at its limit; the click handler makes that check
  // and tells the player. The jewel button appears only when the row has at least one slot.
  ShowButton(m_ExpandButton_1, "POPUP_ItemManagement_Upgrade");
  if (row != nullptr && row->JewelSlot > 0)
    ShowButton(m_ExpandButton_2, "POPUP_ItemManagement_ResourceEquip");
  ShowButtonRow(2);
  m_2Buttons[0]->Setup("POPUP_ItemManagement_Sell", [this] { OnSellClicked(); });
  m_2Buttons[1]->Setup("POPUP_ItemManagement_Wear", [this] { OnEquipClicked(); });
  Guide_EquipBtn = &m_2Buttons[1]->gameObject();
  if (row != nullptr && row->GoldPrice >= 0) SetSell(true, row->GoldPrice);
}

// The button id and parameters have to be on the record before Close, because that is how the
// result reaches the opener. Passing closeSound as false turns off the popup's default closing
// sound.
void POPUP_ItemManagement::CloseWith(int btnId, ValueArray parameters, bool closeSound) {
  if (PopupProperty* record = GetProperty()) {
    record->SetCallbackBtnID(btnId);
    record->SetCallbackParams(std::move(parameters));
  }
  if (!closeSound) set_DefaultPlaySoundWhenClosed(false);
  Close();
}

// Checks that pieces of this card may be extracted, then asks for a number and closes with it. The
// popup stays open if the player cancels the number.
void POPUP_ItemManagement::SelectExtraction() {
  const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  if (row == nullptr) return;
  const auto flags = static_cast<int32_t>(row->CardFilterFlag);
  // Only CannotPieceExt blocks the extraction. CannotUseEnchant merely picks the message: with
  // both flags set the first text shows, with CannotPieceExt alone the second one. A card with
  // only CannotUseEnchant passes.
  if ((flags & static_cast<int32_t>(eCARD_FILTER_FLAG::CannotPieceExt)) != 0) {
    Toast((flags & static_cast<int32_t>(eCARD_FILTER_FLAG::CannotUseEnchant)) != 0
              ? "POPUP_ItemManagement_ErrCannotPieceExtractionAlarm"
              : "POPUP_ItemManagement_ErrCannotPieceExtractionEnchantAlarm");
    return;
  }
  // The picker may outlast this popup, so the callback holds a Ref and tests it instead of using a
  // bare this.
  engine::Ref<POPUP_ItemManagement> self(this);
  const int32_t cardIdn = mItemIdn;
  POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE::CardPiece, mItemIdn, 0, true,
                              [self, cardIdn](int btnId, const ValueArray& picked) {
                                // Button 1 confirms the picker. Its first parameter must be an
                                // int32_t count; anything else leaves this popup open.
                                if (!self || btnId != 1 || picked.empty()) return;
                                const int32_t* count = picked[0].As<int32_t>();
                                if (count != nullptr) self->CloseWith(0, {cardIdn, *count}, false);
                              });
}

// Refuses a card whose level is too low, then closes with the piece as the result. If a piece is
// already worn, the player must confirm the exchange first.
void POPUP_ItemManagement::EquipEquipment() {
  const EquipmentInfo* row = EquipmentRow(mItemIdn);
  const CS_CardData* card = PlayerCardData::Instance().GetCard(mCardIdn);
  // A level equal to the requirement is enough: a card at level 12 may wear a piece that needs 12,
  // while one at 11 gets the toast. Without a card or a row there is nothing to compare and the
  // test is passed over.
  if (card != nullptr && row != nullptr && card->level < row->Level) {
    Toast("POPUP_ItemManagement_CannotWearLevel");
    return;
  }
  // The result is built here and copied into the message's callback, so it does not depend on this
  // popup's fields when the answer comes.
  const ValueArray result{mItemIdn, mExpandIdn};
  if (WornPiece() == nullptr) {
    CloseWith(0, result, true);
    return;
  }
  engine::Ref<POPUP_ItemManagement> self(this);
  POPUP_Message::OpenPopupDepth(
      false, GlobalData::GetLocalizeText("POPUP_ItemManagement_WearWarning"), {}, nullptr,
      {{0, "ico_cancel", "POPUP_Cancel", true}, {1, "ico_ok", "POPUP_ItemManagement_Wear", true}},
      [self, result](int btnId, const ValueArray&) {
        if (self && btnId == 1) self->CloseWith(0, result, true);
      },
      0);
}

void POPUP_ItemManagement::OnSelectExtractionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  SelectExtraction();
}

void POPUP_ItemManagement::OnReleaseExtractionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Button 1 means release, which sets it apart from button 0, used for a selection with a count.
  CloseWith(1, {mItemIdn}, false);
}

void POPUP_ItemManagement::OnEquipClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  EquipEquipment();
}

void POPUP_ItemManagement::OnExpand1Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mItemType != eSELLABLE_ITEM_TYPE::Equipment) return;
  const EquipmentInfo* row = EquipmentRow(mItemIdn);
  // Stops only a piece known to be at its limit. When the row is not found the page still opens.
  if (row != nullptr &&
      IsMaxUpgrade(*row, PlayerEquipData::Instance().GetExpandUpgradeValue(mExpandIdn))) {
    Toast("POPUP_ItemManagement_MaxUpgrade");
    return;
  }
  // The third value is the card wearing the piece. It is 0 here, while the comparison buttons pass
  // mCardIdn.
  LoadPage("PAGE_EquipmentUpgrade", {mItemIdn, mExpandIdn, int32_t{0}});
}

void POPUP_ItemManagement::OnExpand2Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mItemType != eSELLABLE_ITEM_TYPE::Equipment) return;
  const EquipmentInfo* row = EquipmentRow(mItemIdn);
  // Repeats the condition that showed the button, so a call for a piece without slots opens
  // nothing.
  if (row != nullptr && row->JewelSlot > 0)
    LoadPage("PAGE_EquipmentResourceEquip", {mItemIdn, mExpandIdn, int32_t{0}});
}

void POPUP_ItemManagement::OnCompareUpgradeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The worn piece is looked up again because the card may have changed since the popup was set
  // up.
  const CS_EquipmentExpandData* worn = WornPiece();
  if (worn == nullptr) return;
  const EquipmentInfo* wornRow = EquipmentRow(worn->equipment_idn);
  // The upgrade value comes from the card's own record, unlike the chosen piece, whose value is
  // looked up by its expand id. A record without upgrade data skips the limit check.
  if (worn->upgrade_data && wornRow != nullptr &&
      IsMaxUpgrade(*wornRow, worn->upgrade_data->upgrade_value)) {
    Toast("POPUP_ItemManagement_MaxUpgrade");
    return;
  }
  // The worn piece is named by its own expand idn, so the page opens on that very piece.
  LoadPage("PAGE_EquipmentUpgrade", {worn->equipment_idn, worn->expand_idn, mCardIdn});
}

void POPUP_ItemManagement::OnCompareResourceEquipClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  const CS_EquipmentExpandData* worn = WornPiece();
  if (worn == nullptr) return;
  const EquipmentInfo* wornRow = EquipmentRow(worn->equipment_idn);
  if (wornRow != nullptr && wornRow->JewelSlot > 0) {
    LoadPage("PAGE_EquipmentResourceEquip", {worn->equipment_idn, worn->expand_idn, mCardIdn});
  }
}

// The info widgets are released before the base class. The comparison widget is optional and is
// tested; m_UseItemInfo is required.
void POPUP_ItemManagement::UnInit() {
  if (m_CompareUseItemInfo) m_CompareUseItemInfo->UnInit();
  m_UseItemInfo->UnInit();
  PopupBase::UnInit();
}

void POPUP_ItemManagement::OnSellClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // The sell button stays clickable for items that cannot be sold, so the refusal is explained
  // here.
  if (!mIsEnableSell) {
    if (AlarmManager* alarms = AlarmManager::Instance())
      alarms->Show("POPUP_ItemManagement_ErrDontSell");
    return;
  }
  POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Sell, mItemType, mItemIdn, mExpandIdn,
                            ScreenCallback(*this, &POPUP_ItemManagement::OnSellClosed));
}

// Fills the scroll area with the lines that apply to this item and chooses the second button by
// its type. An unknown row ends the setup after the basic information.
void POPUP_ItemManagement::SetupGameItem() {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  m_UseItemInfo->SetupGameItem(mItemIdn);
  ShowButtonRow(2);
  if (row == nullptr) return;
  if (m_GameItemDescScroll) {
    m_GameItemDescScroll->gameObject().SetActive(true);
    m_GameItemDescScroll->ResetPosition();
  }
  const bool timed = row->IsTimeLimiteItem();
  // The label and its divider follow the same condition, so no divider is left standing without
  // its text.
  if (m_GameItemDeleteTime) {
    m_GameItemDeleteTime->gameObject().SetActive(timed);
    if (timed) m_GameItemDeleteTime->set_text(Tooltip_GameItem::GetTimeDescription(mItemIdn));
  }
  Show(m_GameItemDeleteTimeDivider, timed);
  const bool ability = row->HasAbility();
  if (m_GameItemAbility) {
    m_GameItemAbility->gameObject().SetActive(ability);
    if (ability) m_GameItemAbility->set_text(Tooltip_GameItem::GetOptionDescription(row));
  }
  Show(m_GameItemAbilityDivider, ability);
  // The table is laid out after the lines have been filled and switched on or off, so their
  // positions match what is shown.
  if (m_GameItemDescTable) m_GameItemDescTable->Reposition();
  // SetSell also sets mIsEnableSell, so the row's own rule has to be applied after it; in the
  // other order the price would overrule the rule.
  if (row->GoldPrice >= 0) SetSell(true, row->GoldPrice);
  // The price shows from the row; whether it sells is the row's own rule.
  mIsEnableSell = row->IsEnableSell();
  const auto sell = [this] { OnSellClicked(); };
  switch (row->ItemType) {
    case eGameItemType::Normal:
      m_2Buttons[0]->Setup("POPUP_ItemManagement_Sell", sell);
      m_2Buttons[1]->Setup("POPUP_ItemManagement_GainRoot",
                           [this] { OnGameItemDropGuideClicked(); });
      break;
    case eGameItemType::Useable:
      m_2Buttons[0]->Setup("POPUP_ItemManagement_Sell", sell);
      m_2Buttons[1]->Setup("POPUP_ItemManagement_Use", [this] { OnUseClicked(); });
      break;
    // Both kinds share the caption and the handler; OpenGameItem tells them apart.
    case eGameItemType::Openable:
    case eGameItemType::GiftSelect:
      m_2Buttons[0]->Setup("POPUP_ItemManagement_Sell", sell);
      m_2Buttons[1]->Setup("POPUP_ItemManagement_Open", [this] { OnOpenClicked(); });
      break;
    default:
      break;
  }
}

// The common end of selling, using and opening. The widget's count must be renewed first, because
// HaveCount reads it. With 3 items and 1 sold, 2 remain and the popup stays; when the last one
// goes it closes. The opener's refresh is called in both cases.
void POPUP_ItemManagement::AfterCountChange() {
  m_UseItemInfo->UpdateHaveCount();
  if (HaveCount() < 1) Close();
  if (mRefresh) mRefresh();
}

// The sell popup reports a sale with button 0, whereas using and opening report 1 or 2. The two
// handlers are therefore not interchangeable.
void POPUP_ItemManagement::OnSellClosed(int btnId, const ValueArray& /*parameters*/) {
  if (btnId == 0) AfterCountChange();
}

// The paths that open an item without POPUP_ItemSell also end here, by passing 2 themselves.
void POPUP_ItemManagement::OnUseClosed(int btnId, const ValueArray& /*parameters*/) {
  if (btnId == 1 || btnId == 2) AfterCountChange();
}

// Checks the limits first, so that an item is not spent without effect, then chooses the screen
// that uses it.
void POPUP_ItemManagement::UseGameItem() {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  if (row == nullptr) return;
  AlarmManager* alarms = AlarmManager::Instance();
  const auto active =
      static_cast<int32_t>(PlayerGameItemData::Instance().GetUsedItemList(mItemIdn).size());
  // An item with OptionMaxCount 3 can be used while 2 are active and is refused once 3 are. Items
  // that do not stack skip this check.
  if (row->IsEnableStack() && active >= row->OptionMaxCount) {
    if (alarms != nullptr) alarms->Show("PAGE_Inventory_ErrMaxStack");
    return;
  }
  if (row->OptionFunction == eGameItem_FunctionType::EXP_User &&
      PlayerData::Instance().IsMaxAccountLevel()) {
    if (alarms != nullptr) alarms->Show("PAGE_Inventory_ErrMaxAccountLevel");
    return;
  }
  if (row->OptionFunction == eGameItem_FunctionType::NicknameChange ||
      row->OptionFunction == eGameItem_FunctionType::EXP_Card) {
    // Those screens use the item themselves; this popup closes only when their use took the last.
    const int32_t before = HaveCount();
    engine::Ref<POPUP_ItemManagement> self(this);
    // Comparing with the earlier count tells a use from a cancel: 1 before and 0 after closes the
    // popup, 2 after 3 keeps it open, and an unchanged count does nothing more.
    delegatePopupCallback closed = [self, before](int, const ValueArray&) {
      if (!self) return;
      self->m_UseItemInfo->UpdateHaveCount();
      if (self->HaveCount() != before && self->HaveCount() < 1) self->Close();
    };
    if (row->OptionFunction == eGameItem_FunctionType::NicknameChange) {
      POPUP_Nickname::OpenPopup(eNICKNAME_CREATE_TYPE::ChangeByGameItem, CS_Point{}, mItemIdn,
                                std::move(closed));
    } else if (s_OpenCardQuickApply) {
      // The card picker is reached through a function that has to be installed beforehand. If none
      // is, the click only writes a warning to the log.
      s_OpenCardQuickApply(std::move(closed));
    } else {
      engine::Log::Warning("ItemManagement: no quick card picker is installed");
    }
    return;
  }
  POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Use, mItemType, mItemIdn, 0,
                            ScreenCallback(*this, &POPUP_ItemManagement::OnUseClosed));
}

// Opens in one of three ways: a choice box goes to its own popup, several items go to a popup that
// asks for the number, and a single item is sent to the server at once.
void POPUP_ItemManagement::OpenGameItem() {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(mItemIdn);
  if (row == nullptr) return;
  // This test has to come before the count: a choice box needs the player's picks, which neither
  // of the other two ways collects.
  if (row->ItemType == eGameItemType::GiftSelect) {
    engine::Ref<POPUP_ItemManagement> self(this);
    POPUP_GiftBoxSelectOpen::OpenPopup(mItemIdn, [self](int btnId, const ValueArray&) {
      // Button 1 says the box was opened and is passed on as 2, which OnUseClosed counts as done.
      // Other buttons change nothing.
      if (self && btnId == 1) self->OnUseClosed(2, {});
    });
    return;
  }
  if (HaveCount() > 1) {
    POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Open, mItemType, mItemIdn, 0,
                              ScreenCallback(*this, &POPUP_ItemManagement::OnUseClosed));
    return;
  }
  C2G_GameItemOpen request;
  _P_GameItemOpenData open;
  open.item_idn = mItemIdn;
  open.count = 1;
  request.open_list.push_back(open);
  GameMain* main = GameMain::Instance();
  // Input is locked before sending, so a second tap cannot open the item again while the answer is
  // on its way. Each lock needs one unlock: in the answer, or below if nothing was sent.
  if (main != nullptr) main->LockInput();
  engine::Ref<POPUP_ItemManagement> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_GameItemOpen, G2C_GameItemOpenAck>(
      request, [self](const G2C_GameItemOpenAck& ack) {
        // Unlocking comes before the test of self, otherwise a popup that vanished in the meantime
        // would leave the input locked.
        if (GameMain* m = GameMain::Instance()) m->UnlockInput();
        if (!self) return;
        // With no reward list there is nothing to present, so only the count is brought up to
        // date.
        if (!ack.real_reward_list) {
          self->OnUseClosed(2, {});
          return;
        }
        self->StartTask(self->PresentOpened(*ack.real_reward_list, ack.reward_apply_data));
      });
  // When sending fails no answer will release the lock, so it is undone here.
  if (!sent && main != nullptr) main->UnlockInput();
}

// The parameters are taken by value on purpose: the task runs on after the answer's callback has
// returned, and references into the answer would then dangle.
engine::Task POPUP_ItemManagement::PresentOpened(std::vector<CS_RewardData> rewards,
                                                 std::optional<CS_RewardApplyData> apply) {
  // One step a frame whatever it yields; the count and the opener follow once it has ended.
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  OnUseClosed(2, {});
}

void POPUP_ItemManagement::OnCardPieceDropGuideClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  engine::Ref<POPUP_ItemManagement> self(this);
  GameMain* main = GameMain::Instance();
  // The guide may lead to more pieces, so the count and the opener are refreshed whichever button
  // closed it. Unlike AfterCountChange, this does not close the popup at zero.
  POPUP_DropGuide::OpenPopup_CardPiece(mItemIdn,
                                       main != nullptr ? main->CurrentPageName() : std::string(),
                                       [self](int, const ValueArray&) {
                                         if (!self) return;
                                         self->m_UseItemInfo->UpdateHaveCount();
                                         if (self->mRefresh) self->mRefresh();
                                       });
}

// Game items have no drop guide to open; the button answers with a message only.
void POPUP_ItemManagement::OnGameItemDropGuideClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  Toast("POPUP_ItemManagement_NotFoundGainRoot");
}

void POPUP_ItemManagement::OnUseClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  UseGameItem();
}

void POPUP_ItemManagement::OnOpenClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OpenGameItem();
}

void POPUP_ItemManagement::OnBagActionClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  CloseWith(kEquipButton, {mItemIdn}, false);
}

namespace {

using namespace template_parts;

// A row of buttons "Btn_1".. side by side, centred on the row.
std::vector<engine::Ref<UIPopupItemmanagementBTN>> BuildButtonRow(const engine::TemplateNode& row,
                                                                  int count) {
  constexpr float kGap = 210.0f;
  std::vector<engine::Ref<UIPopupItemmanagementBTN>> buttons;
  // Positions are measured from the middle of the row: three buttons land at -210, 0 and 210, two
  // at -105 and 105.
  for (int i = 0; i < count; ++i) {
    engine::TemplateNode node =
        Child(row, "Btn_" + std::to_string(i + 1), {kGap * (i - (count - 1) / 2.0f), 0, 0});
    UISprite& sprite = Widget<UISprite>(node, 190, 80, 4);
    Collider(sprite);
    node.Add<UIButton>();
    // The touch's click message reaches the widget itself.
    UIPopupItemmanagementBTN& button = node.Add<UIPopupItemmanagementBTN>();
    engine::TemplateNode text = Child(node, "Text");
    Widget<UILabel>(text, 180, 32, 5);
    button.m_Button = &sprite;
    button.m_Label = &text.Add<LocalizeText>();
    buttons.emplace_back(&button);
  }
  return buttons;
}

// Builds the tree and fills in the popup's references as it goes. Click handlers are given by name
// as text, so renaming one of those methods means changing the string here too.
void BuildPopupItemManagement(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_ItemManagement>(b, POPUP_ItemManagement::kPopupName, 640, 460);
  engine::TemplateNode item = Child(frame, "ItemInfo", {0, 110, 0});
  popup.m_UseItem = &item.object();
  UIHaveItemInfo& info = BuildHaveItemInfo(item);
  popup.m_UseItemInfo = &info;
  popup.m_Description = info.m_UseItemDescription;
  engine::TemplateNode notSell = Child(frame, "NotSell", {0, 60, 0});
  // The order of these two entries matters, because SetSell goes by index: the notice first, the
  // sellable block second. They overlap at the same spot and only one is visible at a time.
  popup.m_SellWidget.emplace_back(&Widget<UILabel>(notSell, 300, 32, 3));
  notSell.Add<LocalizeText>().m_Key = "POPUP_ItemManagement_CannotSell";
  engine::TemplateNode sellBlock = Child(frame, "Sell", {0, 60, 0});
  popup.m_SellWidget.emplace_back(&Widget<UIWidget>(sellBlock, 300, 32, 3));
  // The price's caption lies in the sellable block: it shows only with a price.
  engine::TemplateNode priceTitle = Child(sellBlock, "Title", {-200, 0, 0});
  Widget<UILabel>(priceTitle, 160, 32, 3);
  priceTitle.Add<LocalizeText>().m_Key = "POPUP_ItemSell_UnitPrice";
  // The price hangs on the frame and not on the sellable block, so the block's alpha does not
  // reach it.
  popup.m_SellPrice = &Widget<UILabel>(Child(frame, "SellPrice", {0, 60, 0}), 300, 32, 3);
  engine::TemplateNode jewels = Child(frame, "Jewels", {0, 20, 0});
  Widget<UIWidget>(jewels, 400, 40, 3);
  popup.m_ResourceGroup = &jewels.object();
  popup.m_ResourceInformation = &Child(jewels, "Information").object();
  // A game item's lines, in a scroll view below the panel.
  engine::TemplateNode descScroll = Child(frame, "GameItemDescription", {0, 0, 0});
  UIPanel& clip = descScroll.Add<UIPanel>();
  clip.set_depth(4);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // The visible window is 560 by 80. The lines are 540 wide and fit across, and longer content
  // scrolls vertically.
  clip.set_baseClipRegion({0, 0, 560, 80});
  UIScrollView& descView = descScroll.Add<UIScrollView>();
  descView.movement = UIScrollView::Movement::Vertical;
  popup.m_GameItemDescScroll = &descView;
  engine::TemplateNode descTable = Child(descScroll, "Table", {0, 30, 0});
  UITable& lines = descTable.Add<UITable>();
  lines.columns = 1;
  popup.m_GameItemDescTable = &lines;
  popup.m_GameItemDeleteTime = &Widget<UILabel>(Child(descTable, "0_DeleteTime"), 540, 28, 5);
  popup.m_GameItemDeleteTimeDivider =
      &Widget<UISprite>(Child(descTable, "1_DeleteTimeDivider"), 540, 2, 5).gameObject();
  popup.m_GameItemAbility = &Widget<UILabel>(Child(descTable, "2_Ability"), 540, 28, 5);
  popup.m_GameItemAbilityDivider =
      &Widget<UISprite>(Child(descTable, "3_AbilityDivider"), 540, 2, 5).gameObject();
  // Both rows sit at the same position; ShowButtonRow decides which one is seen.
  popup.m_2Buttons = BuildButtonRow(Child(frame, "Buttons2", {0, -150, 0}), 2);
  popup.m_3Buttons = BuildButtonRow(Child(frame, "Buttons3", {0, -150, 0}), 3);
  engine::TemplateNode expand1 =
      ClickButton(frame, "Btn_Expand1", {-150, -40, 0}, 220, 60, 4, popup, "OnExpand1Clicked");
  // This points to the caption inside the button. ShowButton and HideButton reach the button
  // through its parent, so no other node may come between them.
  popup.m_ExpandButton_1 = &Widget<UILabel>(Child(expand1, "Text"), 200, 28, 5);
  engine::TemplateNode expand2 =
      ClickButton(frame, "Btn_Expand2", {150, -40, 0}, 220, 60, 4, popup, "OnExpand2Clicked");
  popup.m_ExpandButton_2 = &Widget<UILabel>(Child(expand2, "Text"), 200, 28, 5);
  engine::TemplateNode close =
      ClickButton(frame, "Btn_Close", {290, 200, 0}, 60, 60, 4, popup, "OnCloseClicked");
  popup.m_CloseButton = close.object().GetComponent<UIButton>();
  // The worn piece to the left of the frame; in that layout the item and the close button move
  // to the anchors.
  engine::TemplateNode compare = Child(frame, "Compare", {-480, 60, 0});
  Widget<UISprite>(compare, 320, 380, 1);
  popup.m_CompareUseItem = &compare.object();
  popup.m_CompareUseItemInfo = &BuildHaveItemInfo(Child(compare, "ItemInfo", {0, 50, 0}));
  // These captions are fixed by key here, while the two buttons in the frame get theirs from
  // ShowButton. Centred at -75 and 75 and 140 wide, the pair leaves a gap of 10 between them.
  const auto compareButton = [&](const char* name, float x, const char* method, const char* key) {
    engine::TemplateNode button =
        ClickButton(compare, name, {x, -120, 0}, 140, 60, 4, popup, method);
    engine::TemplateNode text = Child(button, "Text");
    Widget<UILabel>(text, 130, 28, 5);
    text.Add<LocalizeText>().m_Key = key;
    return &button.object();
  };
  popup.m_UpgradeButton =
      compareButton("Btn_Upgrade", -75, "OnCompareUpgradeClicked", "POPUP_ItemManagement_Upgrade");
  popup.m_ResourceEquipButton = compareButton("Btn_Jewel", 75, "OnCompareResourceEquipClicked",
                                              "POPUP_ItemManagement_ResourceEquip");
  // Only a position: SetupEquipment moves the item here, 60 to the right at the same height, when
  // a worn piece is shown.
  popup.m_PositionOnCompareItem = &Child(frame, "CompareItemAnchor", {60, 110, 0}).object();
  popup.m_CloseButtonRightPosition = &Child(frame, "CloseRightAnchor", {290, 200, 0}).object();
}

}  // namespace

// Has to run before the popup is first opened. The path uses the same kPopupName that the openers
// write on their records, which ties a request to this template.
void RegisterPOPUP_ItemManagementTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_ItemManagement::kPopupName),
                                     BuildPopupItemManagement);
}
