#pragma once
// The card piece page's tutorial script: the first summon from pieces (BasicGuide steps 3 to 5),
// the first piece extraction (CardPieceGuide), and the one-time extraction and summon
// introductions. The page, its lists and its popups are reached through a host.
#include <vector>

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

// What the card piece script asks of its page.
class CardPieceManagementHost {
 public:
  virtual ~CardPieceManagementHost() = default;
  virtual void ExtractBtnEnable(bool enable) = 0;
  // The extraction list (where its introduction points).
  virtual engine::GameObject* ExtractionList() = 0;
  // The extraction list's entry at the index; null past its end.
  virtual engine::GameObject* GetCardPieceItem(int index) = 0;
  // The extraction list's card idns in order, and a new order of them.
  virtual std::vector<int> ExtractionCardIdns() = 0;
  virtual void SetExtractionOrder(const std::vector<int>& cardIdns) = 0;
  // Whether the extraction slot at the index holds a material.
  virtual bool ExtractionSlotSet(int index) = 0;
  virtual void PushSlot(int value, int value2, int slot) = 0;
  virtual void RunExtraction() = 0;
  // The summon list's first card and that card's summon button; null without them.
  virtual engine::GameObject* SummonListFirstCard() = 0;
  virtual engine::GameObject* FirstCardSummonButton() = 0;
  // Summons the first card that can be made (not made yet, pieces at least its make cost).
  virtual void SummonFirstMakeableCard() = 0;
  // Some card can be made and may be summoned.
  virtual bool AnyCardSummonable() = 0;
  virtual bool IsExtractionView() = 0;
  virtual engine::GameObject* ManageButton() = 0;
  // The menu bar's back button.
  virtual engine::GameObject* MenuBackButton() = 0;
  // The item an item popup (management or pick-up) shows, its confirm control, and the pick-up
  // count.
  virtual int PopupItemIdn(engine::Component* popup) = 0;
  virtual engine::GameObject* PopupConfirm(engine::Component* popup) = 0;
  virtual void SetPickUpCount(engine::Component* popup, int count) = 0;
};

class Dialogue_CardPieceManagement : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_CardPieceManagement, DialogueScript)
  ENGINE_OPTIONAL_REFS(m_Guide_ExtractBtn, m_Guide_SummonBtn)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_CardPieceManagement";

  engine::Ref<engine::GameObject> m_Guide_ExtractBtn;
  engine::Ref<engine::GameObject> m_Guide_SummonBtn;
  bool mPopupCardMakeBegin = false;
  bool mIsRunningSkip = false;
  bool mIsRunningClientDialogue = false;
  bool mRunNextGuide = false;

  CardPieceManagementHost* Host() const { return mHost; }
  void set_Host(CardPieceManagementHost* host) { mHost = host; }

  bool IsRunningSkip() override { return mIsRunningSkip; }
  bool CheckAllDialogue() override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnGuideFinished(int scene, int step) override;
  void SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);

  // The extraction list's order while the tutorial runs: the two guided cards first, by descending
  // idn, then every other entry in its order.
  static std::vector<int> GuidedOrder(std::vector<int> cardIdns, int guided, int guided2);

 private:
  void SummonIntroductionCheck();
  void ItemPopupBegin(engine::Component* popup, bool pickUp);

  CardPieceManagementHost* mHost = nullptr;
};
