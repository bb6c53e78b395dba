#pragma once
// The card growth pages as their tutorial scripts see them: the enchant page's piece rows, slots
// and enchant; the card piece page's lists, slots, extraction, summon and the item popups it opens.
#include <vector>

#include "engine/core/Ref.h"
#include "screens/dialogue/Dialogue_CardEnchant.h"
#include "screens/dialogue/Dialogue_CardPieceManagement.h"

class PAGE_CardEnchant;
class PAGE_CardPieceManagement;

class CardEnchantTutorialHost : public CardEnchantHost {
 public:
  explicit CardEnchantTutorialHost(PAGE_CardEnchant& page);

  engine::GameObject* GetCardPieceItem(int index) override;
  void PushSlot(int value, int value2, int slot) override;
  void RunCardEnchant() override;

 private:
  engine::Ref<PAGE_CardEnchant> mPage;
};

class CardPieceTutorialHost : public CardPieceManagementHost {
 public:
  explicit CardPieceTutorialHost(PAGE_CardPieceManagement& page);

  void ExtractBtnEnable(bool enable) override;
  engine::GameObject* ExtractionList() override;
  engine::GameObject* GetCardPieceItem(int index) override;
  std::vector<int> ExtractionCardIdns() override;
  void SetExtractionOrder(const std::vector<int>& cardIdns) override;
  bool ExtractionSlotSet(int index) override;
  void PushSlot(int value, int value2, int slot) override;
  void RunExtraction() override;
  engine::GameObject* SummonListFirstCard() override;
  engine::GameObject* FirstCardSummonButton() override;
  void SummonFirstMakeableCard() override;
  bool AnyCardSummonable() override;
  bool IsExtractionView() override;
  engine::GameObject* ManageButton() override;
  engine::GameObject* MenuBackButton() override;
  // A piece touched outside batch mode opens the item popup on it, whose extraction button opens
  // the pick-up count popup: both are answered.
  int PopupItemIdn(engine::Component* popup) override;
  engine::GameObject* PopupConfirm(engine::Component* popup) override;
  void SetPickUpCount(engine::Component* popup, int count) override;

 private:
  engine::Ref<PAGE_CardPieceManagement> mPage;
};
