#pragma once
// The card management page's tutorial script: deck building and the way to the enchant
// (BasicGuide), a drawn card into the deck and a card into pieces (GachaGuide), a weapon equipped
// and upgraded (EquipmentUpgradeGuide), a card levelled up (CardPieceGuide), and the card detail
// popup's one-time introduction. The page, its list, its decks and its popups are reached through a
// host.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"

#include "engine/core/Ref.h"
#include "screens/dialogue/DialogueScript.h"

// What the card management script asks of its page and of the popups opened over it.
struct CS_CardDeckShort;
struct CS_RewardApplyData;
struct CS_RewardData;
struct G2C_CardExtractionAck;

class CardManagementHost {
 public:
  // The widgets of the card detail popup the tutorial points at or switches off.
  enum class DetailWidget {
    LevelUp,
    ActiveEnchant,
    EquipmentGuide,
    DeckEquip,
    Disassemble,
    Equipment,
    ItemEquip
  };

  virtual ~CardManagementHost() = default;
  virtual void DisableDeckResetButtons() = 0;
  // The list entry of the card; null when the list lacks it.
  virtual engine::GameObject* ListCard(int cardIdn) = 0;
  virtual engine::GameObject* FirstListCard() = 0;
  // The first list card that the deck (0: the selected deck) lacks.
  virtual engine::GameObject* FirstListCardNotIn(int deck) = 0;
  virtual bool DeckHas(int deck, int cardIdn) = 0;
  virtual bool Deck1Empty() = 0;
  // Deck 1's second slot when it is empty; null when filled or without deck 1.
  virtual engine::GameObject* Deck1EmptySecondSlot() = 0;
  // The first slot widget of the deck group shown.
  virtual engine::GameObject* FirstDeckSlot() = 0;
  virtual engine::GameObject* BackButton() = 0;
  virtual bool IsCardDetail(engine::Component* popup) = 0;
  virtual engine::GameObject* GetDetailWidget(engine::Component* popup, DetailWidget widget) = 0;
  virtual void DisableDetailButton(engine::Component* popup, DetailWidget widget) = 0;
  // The open card detail popup; null without one.
  virtual engine::Component* OpenCardDetail() = 0;
  // The detail popup's information panel's equipped-weapon widget; null without the panel.
  virtual engine::GameObject* InfoPanelWeapon(engine::Component* popup) = 0;
  // Presses the detail popup's level-up button when its information panel shows; false otherwise.
  virtual bool PressDetailLevelUp(engine::Component* popup) = 0;
  // The change cover over the deck slot of the card; null without it.
  virtual engine::GameObject* CoverOverSlotOf(int cardIdn) = 0;
  virtual void MoveListCard(int cardIdn, int place) = 0;
  virtual void MoveStrongestOwnedCardFirst() = 0;
  // The widget a popup (disassemble, item management, equipment) points the tutorial at.
  virtual engine::GameObject* PopupGuideWidget(engine::Component* popup) = 0;
  // The equipment list's entry of the weapon, and moving it to the front (the first entry when
  // absent).
  virtual engine::GameObject* EquipmentListWeapon(int equipmentIdn) = 0;
  virtual void MoveEquipmentFirst(int equipmentIdn) = 0;
  // The open level-up popup's guide widget; null without the popup.
  virtual engine::GameObject* LevelUpPopupGuide() = 0;
  virtual void HideChangeCover() = 0;
  // A deck by number (0: the selected deck); none without it.
  virtual std::optional<CS_CardDeckShort> GetDeck(int deck) = 0;
  virtual bool OwnsCard(int cardIdn) = 0;
  // The card idn at the list's index; 0 past its end.
  virtual int ListCardIdn(int index) = 0;
  virtual bool OwnsCardPiece(int pieceIdn) = 0;
  virtual int OwnedEquipmentCount(int equipmentIdn) = 0;
  // The socket expand id of the card's weapon; below 0 when no weapon is socketed.
  virtual int WeaponSocketExpandId(int cardIdn) = 0;
  virtual int CardLevel(int cardIdn) = 0;
  virtual int AccountLevel() = 0;
  // The page's requests (their answers update the player and run `answered`) and the card-make
  // popup in enchant mode (`closed` runs when it closes).
  virtual void RequestEnchantAdvance(int cardIdn, int pieceIdn, int pieceIdn2,
                                     std::function<void()> answered) = 0;
  virtual void OpenCardMakeEnchant(std::function<void()> closed) = 0;
  virtual void RequestCompositionUpgrade(int cardIdn, int equipmentIdn, int expandId,
                                         std::function<void()> answered) = 0;
  virtual void RequestEquip(int cardIdn, int equipmentIdn, std::function<void()> answered) = 0;
  virtual void RequestLevelUpPoint(int cardIdn, int level, int count,
                                   std::function<void()> answered) = 0;
  virtual void RequestCardExtraction(
      int cardIdn, std::function<void(const G2C_CardExtractionAck&)> answered) = 0;
  virtual void Refresh() = 0;
};

class Dialogue_CardManagement : public DialogueScript {
  ENGINE_COMPONENT(Dialogue_CardManagement, DialogueScript)
  ENGINE_OPTIONAL_REFS(mTempPopupCardDetail)
  ENGINE_METHODS(OnDialogueTalkFinished)

 public:
  static constexpr const char* kPageName = "PAGE_CardManagement";
  // The attribution tokens of the tutorial's events (build settings).
  static inline std::string CardDeckStartToken = "crdst1";
  static inline std::string CardStartToken = "cdgst1";
  static inline std::string CardDeckSkipToken = "crdsk1";
  static inline std::string CardSkipToken = "cdgsk1";

  engine::Ref<engine::Component> mTempPopupCardDetail;

  CardManagementHost* Host() const { return mHost; }
  void set_Host(CardManagementHost* host) { mHost = host; }

  bool CheckAllDialogue() override;
  using DialogueManager::CustomEvent;
  void CustomEvent(std::string_view callScriptName, engine::Component* script) override;
  void G2C_ForcedDialogueCompleteStepAckHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  // The answer of a skip's step: what the skipped steps would have done.
  void G2C_ForcedDialogueCompleteStepAckWithSkipHandler(
      const G2C_ForcedDialogueCompleteStepAck& packet) override;
  // The answer of a deck setting sent by a skip: what the running tutorial's skipped steps led to.
  void G2C_SkipForceDialogueAckHandler(const G2C_ForceDialogueCustomSettingAck& packet) override;
  bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnGuideFinished(int scene, int step) override;
  void SkipForceDialogue(eFORCED_DIALOGUE_TYPE type) override;
  void OnDialogueTalkFinished(int scene);
  void OnCardPieceGuideCallback(int scene, int step);
  // The answer of the extraction a GachaGuide skip sends: the pieces are shown, then the way home.
  void G2C_CardExtractionAckHandler(const G2C_CardExtractionAck& packet);
  // The extraction's rewards in showing order: the card's pieces, then the equipment it gave back.
  static std::vector<CS_RewardData> ExtractionRewards(const G2C_CardExtractionAck& packet);
  // Shows the rewards to their end, then sends the player home.
  engine::Task AppearCardExtractionReward(std::vector<CS_RewardData> rewards,
                                          std::optional<CS_RewardApplyData> delta);

 private:
  using W = CardManagementHost::DetailWidget;
  // The deck-building guide after talk 203 (or the equip animation at step 1).
  void AfterDeckTalk();
  void DetailBegin(engine::Component* popup);
  int Value(int scene, int step) const;
  int Value2(int scene, int step) const;
  void Stop() { mRunGuide.clear(); }
  void SendDeck(const CS_CardDeckShort& deck);
  void SkipEnchant();
  void SkipEquipment();
  // Runs the action on a request's answer, with input unlocked and the page refreshed.
  std::function<void()> Answered(std::function<void(Dialogue_CardManagement&)> action);

  CardManagementHost* mHost = nullptr;
};
