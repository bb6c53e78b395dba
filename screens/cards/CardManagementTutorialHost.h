#pragma once
// The card management page as its tutorial script sees it: the list's cards, the shown deck's
// slots, the slot-choice cover, the card detail popup's guided widgets and the requests a skipped
// tutorial sends. What belongs to the card-growth popups answers "absent" until those screens
// offer it.
#include <memory>

#include "engine/core/Ref.h"
#include "screens/dialogue/Dialogue_CardManagement.h"

class PAGE_CardManagement;

class CardManagementTutorialHost : public CardManagementHost {
 public:
  explicit CardManagementTutorialHost(PAGE_CardManagement& page) : mPage(&page) {}

  void DisableDeckResetButtons() override;
  engine::GameObject* ListCard(int cardIdn) override;
  engine::GameObject* FirstListCard() override;
  engine::GameObject* FirstListCardNotIn(int deck) override;
  bool DeckHas(int deck, int cardIdn) override;
  bool Deck1Empty() override;
  engine::GameObject* Deck1EmptySecondSlot() override;
  engine::GameObject* FirstDeckSlot() override;
  engine::GameObject* BackButton() override;
  bool IsCardDetail(engine::Component* popup) override;
  engine::GameObject* GetDetailWidget(engine::Component* popup, DetailWidget widget) override;
  void DisableDetailButton(engine::Component* popup, DetailWidget widget) override;
  engine::Component* OpenCardDetail() override;
  engine::GameObject* InfoPanelWeapon(engine::Component* popup) override;
  bool PressDetailLevelUp(engine::Component* /*popup*/) override { return false; }
  engine::GameObject* CoverOverSlotOf(int cardIdn) override;
  void MoveListCard(int cardIdn, int place) override;
  void MoveStrongestOwnedCardFirst() override;
  engine::GameObject* PopupGuideWidget(engine::Component* /*popup*/) override { return nullptr; }
  engine::GameObject* EquipmentListWeapon(int equipmentIdn) override;
  void MoveEquipmentFirst(int equipmentIdn) override;
  engine::GameObject* LevelUpPopupGuide() override { return nullptr; }
  void HideChangeCover() override;
  std::optional<CS_CardDeckShort> GetDeck(int deck) override;
  bool OwnsCard(int cardIdn) override;
  int ListCardIdn(int index) override;
  bool OwnsCardPiece(int pieceIdn) override;
  int OwnedEquipmentCount(int equipmentIdn) override;
  int WeaponSocketExpandId(int cardIdn) override;
  int CardLevel(int cardIdn) override;
  int AccountLevel() override;
  void RequestEnchantAdvance(int cardIdn, int pieceIdn, int pieceIdn2,
                             std::function<void()> answered) override;
  // The card-make popup in its enchant form for the card the last enchant request raised, from the
  // grade it had before that request.
  void OpenCardMakeEnchant(std::function<void()> closed) override;
  void RequestCompositionUpgrade(int cardIdn, int equipmentIdn, int expandId,
                                 std::function<void()> answered) override;
  void RequestEquip(int cardIdn, int equipmentIdn, std::function<void()> answered) override;
  void RequestLevelUpPoint(int cardIdn, int level, int count,
                           std::function<void()> answered) override;
  void RequestCardExtraction(int cardIdn,
                             std::function<void(const G2C_CardExtractionAck&)> answered) override;
  void Refresh() override;

 private:
  // The list row showing the entry at that index; null while no row shows it.
  engine::GameObject* RowAt(int index) const;

  engine::Ref<PAGE_CardManagement> mPage;
  int mEnchantCard = 0;
  int mPrevEnchant = 0;
};
