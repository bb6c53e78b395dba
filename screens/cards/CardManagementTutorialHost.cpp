/*
 * Answers the card tutorial script's questions about the card management page and carries out its
 * actions, by reading the page's widgets, the open card detail popup and the player models. Widget
 * lookups return null and actions do nothing when the page, popup or row they need is absent, so
 * the script can ask at any moment. The requests share one path: each fills a message and passes
 * it to SendLocked, which releases the input lock if the message cannot be sent. The enchant
 * request also leaves the card and its earlier grade in two fields, which OpenCardMakeEnchant
 * reads afterwards, so the request has to come first.
 */
#include "screens/cards/CardManagementTutorialHost.h"

#include <algorithm>
#include <vector>

#include "app/GameMain.h"
#include "app/UI_MenuBase.h"
#include "net/messages/CS_CardDeckData.h"
#include "net/messages/CS_CardDeckShort.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerNetwork.h"
#include "screens/card_deck/CardDeckStore.h"
#include "screens/cards/PAGE_CardManagement.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "screens/cards/UIPopupCardDetailEquipmentList.h"
#include "screens/cards/UIPopupCardDetailInformation.h"
#include "screens/growth/POPUP_CardMake.h"
#include "ui/PopupManager.h"

namespace {

// A request the skip sends while the script holds input locked; a request that cannot go lets go.
template <class Request, class Answer>
void SendLocked(const Request& request, std::function<void(const Answer&)> answered) {
  // Only the failed send is handled here: the lock is released and this function does not call the
  // callback itself. After a successful send the lock stays as it was, and letting go is left to
  // whoever handles the answer.
  if (!PlayerNetwork::SendAwaited<Request, Answer>(request, std::move(answered))) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

}  // namespace

// The index counts list entries, not visible rows, so a valid index still gives null while the
// scroll view has no row item for that entry.
engine::GameObject* CardManagementTutorialHost::RowAt(int index) const {
  if (!mPage || index < 0) return nullptr;
  DP2ListItemBase* row = mPage->m_ViewCardList->m_ScrollView->GetItem(index);
  return row != nullptr ? row->Target.get() : nullptr;
}

void CardManagementTutorialHost::DisableDeckResetButtons() {
  if (!mPage) return;
  // Covers every deck group of the scroll, not just the selected one, so moving to another deck
  // does not bring up an enabled reset button.
  for (UICardManagementDeck* group : mPage->m_DeckScroll->Groups()) group->ResetButtonEnable(false);
}

engine::GameObject* CardManagementTutorialHost::ListCard(int cardIdn) {
  return mPage ? mPage->m_ViewCardList->GetCardForGuide(cardIdn) : nullptr;
}

engine::GameObject* CardManagementTutorialHost::FirstListCard() {
  return RowAt(0);
}

// With rows 101, 102, 103 and a deck of 101 and 102, the loop passes indexes 0 and 1 and returns
// the row at index 2. Entries without a card are skipped but still counted, which keeps the index
// in step with the scroll view. The result is also null when the matching entry has no row on
// screen.
engine::GameObject* CardManagementTutorialHost::FirstListCardNotIn(int deck) {
  if (!mPage) return nullptr;
  const std::vector<CardPairDataInfo>& rows = mPage->m_ViewCardList->Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].m_Card && !DeckHas(deck, rows[i].m_Card->card_idn))
      return RowAt(static_cast<int>(i));
  }
  return nullptr;
}

// Deck 0 stands for the deck now selected on the page; any other value is taken as the deck number
// itself. Modes that card_decks calls local keep their lists there, the others are read from
// PlayerCardData, and a local deck with no list counts as holding nothing.
bool CardManagementTutorialHost::DeckHas(int deck, int cardIdn) {
  // Zero is the value of an empty slot, not a card, so it is turned away before the search could
  // match it against one.
  if (!mPage || cardIdn == 0) return false;
  const auto number = static_cast<uint8_t>(deck == 0 ? mPage->m_DeckScroll->NowSelectDeck() : deck);
  const eBattleMode mode = mPage->BattleMode();
  std::vector<int32_t> cards;
  if (card_decks::IsLocal(mode)) {
    if (const std::vector<int32_t>* list = card_decks::LocalList(mode, number)) cards = *list;
  } else {
    cards = PlayerCardData::Instance().GetDeckCardList(number);
  }
  return std::find(cards.begin(), cards.end(), cardIdn) != cards.end();
}

// A deck the model does not have counts as empty, the same as one whose three slots all hold
// values below 1. It needs no page, since it reads only the player model.
bool CardManagementTutorialHost::Deck1Empty() {
  const CS_CardDeckData* deck = PlayerCardData::Instance().GetCardDeck(1);
  return deck == nullptr || (deck->card_idn_1 < 1 && deck->card_idn_2 < 1 && deck->card_idn_3 < 1);
}

engine::GameObject* CardManagementTutorialHost::Deck1EmptySecondSlot() {
  const CS_CardDeckData* deck = PlayerCardData::Instance().GetCardDeck(1);
  // Null here can mean three things: no page, no deck 1, or a second slot that is already filled.
  // The model decides whether the slot is free; the widget is looked up only after that.
  if (!mPage || deck == nullptr || deck->card_idn_2 > 0) return nullptr;
  UICardManagementDeck* group = mPage->m_DeckScroll->GetGroup(1);
  // GetGroup takes the deck number, which starts at 1, while m_Decks is indexed from 0, so the
  // second slot is entry 1.
  return group != nullptr ? &group->m_Decks[1]->gameObject() : nullptr;
}

engine::GameObject* CardManagementTutorialHost::FirstDeckSlot() {
  UICardManagementDeck* group = mPage ? mPage->m_DeckScroll->GetCurrentSelectGroup() : nullptr;
  return group != nullptr ? &group->m_Decks[0]->gameObject() : nullptr;
}

// The button belongs to the game menu rather than the page, so this works without mPage but needs
// GameMain and its menu to exist.
engine::GameObject* CardManagementTutorialHost::BackButton() {
  GameMain* main = GameMain::Instance();
  UI_MenuBase* menu = main != nullptr ? main->GetGameMenu() : nullptr;
  return menu != nullptr ? menu->GuideBackButton() : nullptr;
}

bool CardManagementTutorialHost::IsCardDetail(engine::Component* popup) {
  return dynamic_cast<POPUP_CardDetail*>(popup) != nullptr;
}

engine::Component* CardManagementTutorialHost::OpenCardDetail() {
  PopupManager* popups = PopupManager::Instance();
  // Only the current popup is considered. If another kind of popup is current, the cast gives null
  // even if a card detail was opened earlier.
  return popups != nullptr ? dynamic_cast<POPUP_CardDetail*>(popups->CurrentPopup()) : nullptr;
}

engine::GameObject* CardManagementTutorialHost::GetDetailWidget(engine::Component* popup,
                                                                DetailWidget widget) {
  // dynamic_cast of a null pointer gives null, so one test covers both a missing popup and a popup
  // of another type. The other functions that take a popup rely on the same rule.
  auto* detail = dynamic_cast<POPUP_CardDetail*>(popup);
  if (detail == nullptr) return nullptr;
  // Some widgets are stored as components and others as game objects; this turns a component
  // reference into its object and keeps an unset reference null.
  const auto objectOf = [](const auto& ref) -> engine::GameObject* {
    return ref ? &ref->gameObject() : nullptr;
  };
  switch (widget) {
    case DetailWidget::LevelUp:
      return detail->m_Guide_LevelUP.get();
    case DetailWidget::ActiveEnchant:
      return detail->m_Information ? detail->m_Information->GetActivatedEnchantButton() : nullptr;
    case DetailWidget::EquipmentGuide:
      return detail->m_Guide_Equipment.get();
    case DetailWidget::DeckEquip:
      return detail->m_Guide_DeckEquip.get();
    case DetailWidget::Disassemble:
      return detail->m_Guide_Disassemble.get();
    case DetailWidget::Equipment:
      return detail->m_Guide_Equipment.get();
    case DetailWidget::ItemEquip:
      return objectOf(detail->m_ItemEquipBtn);
  }
  return nullptr;
}

void CardManagementTutorialHost::DisableDetailButton(engine::Component* popup,
                                                     DetailWidget widget) {
  auto* detail = dynamic_cast<POPUP_CardDetail*>(popup);
  if (detail == nullptr) return;
  switch (widget) {
    case DetailWidget::DeckEquip:
      detail->SetEquipBtnEnable(false);
      break;
    case DetailWidget::Disassemble:
      detail->SetDisassembleBtnEnable(false);
      break;
    case DetailWidget::ItemEquip:
      detail->SetItemEquipBtnEnable(false);
      break;
    // Only the three buttons above can be switched off. A request for another widget is ignored
    // rather than treated as an error.
    default:
      break;
  }
}

engine::GameObject* CardManagementTutorialHost::InfoPanelWeapon(engine::Component* popup) {
  auto* detail = dynamic_cast<POPUP_CardDetail*>(popup);
  if (detail == nullptr || !detail->m_Information || !detail->m_Information->m_EquipedWeapon)
    return nullptr;
  return &detail->m_Information->m_EquipedWeapon->gameObject();
}

engine::GameObject* CardManagementTutorialHost::EquipmentListWeapon(int equipmentIdn) {
  // Takes no popup argument, so it finds the card detail through OpenCardDetail and gives null
  // when that popup is not the current one.
  auto* detail = dynamic_cast<POPUP_CardDetail*>(OpenCardDetail());
  if (detail == nullptr || !detail->m_EquipmentList) return nullptr;
  UIPopupCardDetailEquipmentListContent* row =
      detail->m_EquipmentList->GetGuideEquipment(equipmentIdn);
  return row != nullptr ? &row->gameObject() : nullptr;
}

void CardManagementTutorialHost::MoveEquipmentFirst(int equipmentIdn) {
  auto* detail = dynamic_cast<POPUP_CardDetail*>(OpenCardDetail());
  if (detail != nullptr && detail->m_EquipmentList)
    detail->m_EquipmentList->MoveEquipmentFirst(equipmentIdn);
}

engine::GameObject* CardManagementTutorialHost::CoverOverSlotOf(int cardIdn) {
  // With no cover shown there is no slot choice in progress, so there is nothing to point at.
  if (!mPage || mPage->m_UIChangeCover->ShownCount() == 0) return nullptr;
  UICardManagementDeck* group = mPage->m_DeckScroll->GetCurrentSelectGroup();
  // The card has to be in the selected deck before its index is asked for, because that index
  // picks the cover lying over the card's slot.
  if (group == nullptr || group->GetGuideCardObject(cardIdn) == nullptr) return nullptr;
  return mPage->m_UIChangeCover->GetFocusCover(group->GetGuideCardIndex(cardIdn));
}

void CardManagementTutorialHost::MoveListCard(int cardIdn, int place) {
  if (mPage) mPage->m_ViewCardList->MoveCardTo(cardIdn, place);
}

void CardManagementTutorialHost::MoveStrongestOwnedCardFirst() {
  if (mPage) mPage->m_ViewCardList->MoveStrongestOwnedCardFirst();
}

void CardManagementTutorialHost::HideChangeCover() {
  if (mPage) mPage->m_UIChangeCover->SetShow(false);
}

// Copies the deck out of the server model, so the result stays valid after the model changes. Deck
// 0 again means the selected deck, but unlike DeckHas this reads PlayerCardData whatever the
// battle mode is. An empty optional means no page or no such deck, which differs from a deck whose
// slots are all zero.
std::optional<CS_CardDeckShort> CardManagementTutorialHost::GetDeck(int deck) {
  if (!mPage) return std::nullopt;
  const auto number = static_cast<uint8_t>(deck == 0 ? mPage->m_DeckScroll->NowSelectDeck() : deck);
  const CS_CardDeckData* server = PlayerCardData::Instance().GetCardDeck(number);
  if (server == nullptr) return std::nullopt;
  CS_CardDeckShort out;
  out.deck_idx = server->deck_idx;
  out.card_idn_1 = server->card_idn_1;
  out.card_idn_2 = server->card_idn_2;
  out.card_idn_3 = server->card_idn_3;
  return out;
}

bool CardManagementTutorialHost::OwnsCard(int cardIdn) {
  return PlayerCardData::Instance().IsExistCard(cardIdn);
}

// Zero stands for no card: a negative index, an entry that does not exist, or an entry that
// carries no card.
int CardManagementTutorialHost::ListCardIdn(int index) {
  if (!mPage || index < 0) return 0;
  const CardPairDataInfo* pair = mPage->m_ViewCardList->GetCard(index);
  return pair != nullptr && pair->m_Card ? pair->m_Card->card_idn : 0;
}

// A piece record can exist with a count of zero, so having the record is not enough to count as
// owning the piece.
bool CardManagementTutorialHost::OwnsCardPiece(int pieceIdn) {
  const CS_CardPieceData* piece = PlayerCardData::Instance().GetCardPiece(pieceIdn);
  return piece != nullptr && piece->piece_count > 0;
}

int CardManagementTutorialHost::OwnedEquipmentCount(int equipmentIdn) {
  return PlayerEquipData::Instance().GetPossessionCount(equipmentIdn);
}

int CardManagementTutorialHost::WeaponSocketExpandId(int cardIdn) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(cardIdn);
  // A card that is not owned gives -1, which keeps it apart from an expand id of 0.
  return card != nullptr ? card->socket_weapon_expand_idn : -1;
}

int CardManagementTutorialHost::CardLevel(int cardIdn) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(cardIdn);
  return card != nullptr ? card->level : 0;
}

int CardManagementTutorialHost::AccountLevel() {
  return PlayerData::Instance().AccountLevel();
}

void CardManagementTutorialHost::RequestEnchantAdvance(int cardIdn, int pieceIdn, int pieceIdn2,
                                                       std::function<void()> answered) {
  const CS_CardData* card = PlayerCardData::Instance().GetCard(cardIdn);
  mEnchantCard = cardIdn;
  // The grade is read before the request goes out, since the answer can raise it in the model. A
  // card at grade 2 leaves 2 here, and the card-make popup later starts from that 2. A card that
  // is not in the model leaves 0.
  mPrevEnchant = card != nullptr ? card->enchant : 0;
  C2G_CardEnchantAdvance request;
  request.card_idn = cardIdn;
  // Each piece goes in as its own entry with a count of one, so passing the same piece id twice
  // gives two entries rather than one entry of two.
  for (int piece : {pieceIdn, pieceIdn2}) {
    CS_CardPieceShortData one;
    one.card_idn = piece;
    one.piece_count = 1;
    request.card_piece_list.push_back(one);
  }
  SendLocked<C2G_CardEnchantAdvance, G2C_CardEnchantAdvanceAck>(
      request, [answered = std::move(answered)](const G2C_CardEnchantAdvanceAck&) {
        if (answered) answered();
      });
}

void CardManagementTutorialHost::OpenCardMakeEnchant(std::function<void()> closed) {
  // Without an earlier enchant request or a popup manager no popup can open, so closed is called
  // at once. A script waiting for the popup to close therefore still moves on.
  if (mEnchantCard == 0 || PopupManager::Instance() == nullptr) {
    if (closed) closed();
    return;
  }
  POPUP_CardMake::OpenPopup(mEnchantCard, POPUP_CardMake::eMakeType::Enchant, 0, mPrevEnchant,
                            [closed = std::move(closed)](int, const ValueArray&) {
                              if (closed) closed();
                            },
                            {});
}

void CardManagementTutorialHost::RequestCompositionUpgrade(int cardIdn, int equipmentIdn,
                                                           int expandId,
                                                           std::function<void()> answered) {
  C2G_EquipmentCompositionUpgrade request;
  request.card_idn = cardIdn;
  request.equipment_idn = equipmentIdn;
  request.expand_idn = expandId;
  // The weapon itself twice over as the material.
  P_EquipUpgradeMaterialData material;
  material.equipment_idn = equipmentIdn;
  material.expand_idn = 0;
  material.equipment_count = 1;
  // Two entries of count one, not one entry of count two. The expand id of the material is 0,
  // while the request itself carries the caller's expandId.
  request.material_list = {material, material};
  SendLocked<C2G_EquipmentCompositionUpgrade, G2C_EquipmentCompositionUpgradeAck>(
      request, [answered = std::move(answered)](const G2C_EquipmentCompositionUpgradeAck&) {
        if (answered) answered();
      });
}

void CardManagementTutorialHost::RequestEquip(int cardIdn, int equipmentIdn,
                                              std::function<void()> answered) {
  C2G_EquipmentEquip request;
  request.card_idn = cardIdn;
  request.equipment_idn = equipmentIdn;
  request.expand_idn = 0;
  SendLocked<C2G_EquipmentEquip, G2C_EquipmentEquipAck>(
      request, [answered = std::move(answered)](const G2C_EquipmentEquipAck&) {
        if (answered) answered();
      });
}

void CardManagementTutorialHost::RequestLevelUpPoint(int cardIdn, int level, int count,
                                                     std::function<void()> answered) {
  C2G_CardLevelUpPoint request;
  request.card_idn = cardIdn;
  // The message holds both numbers as 16-bit values, so level and count must stay within 32767.
  request.current_level = static_cast<int16_t>(level);
  request.levelup_count = static_cast<int16_t>(count);
  SendLocked<C2G_CardLevelUpPoint, G2C_CardLevelUpPointAck>(
      request, [answered = std::move(answered)](const G2C_CardLevelUpPointAck&) {
        if (answered) answered();
      });
}

void CardManagementTutorialHost::RequestCardExtraction(
    int cardIdn, std::function<void(const G2C_CardExtractionAck&)> answered) {
  C2G_CardExtraction request;
  request.card_idn = cardIdn;
  // The callback is passed on unwrapped because the caller wants the answer itself; the other
  // requests drop the answer and only report that it came.
  SendLocked<C2G_CardExtraction, G2C_CardExtractionAck>(request, std::move(answered));
}

void CardManagementTutorialHost::Refresh() {
  if (!mPage) return;
  // The list is refreshed for the selected deck before the page refreshes itself.
  mPage->m_ViewCardList->Refresh(mPage->m_DeckScroll->NowSelectDeck(), true);
  mPage->Refresh();
}
