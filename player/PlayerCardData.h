#pragma once
// PlayerCardData: the account's cards, decks, card pieces and made-card records, the card
// configuration of the login answer, and the state of card-piece extraction, card-extraction
// drops and enchant plus.
//
// Cards and pieces are kept in the server's order with an index by card idn, so that the lists
// read in order and GetCard, GetCardPiece and the counts are one hash look-up. Records handed
// out stay valid until the model next changes.
//
// Sections: login and lists; decks; cards; pieces; made records; new marks; extraction; drops
// and enchant plus; deck guides; names; battle display.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CardInfo.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/TimeSpan.h"
#include "net/messages/CS_CardConfig.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_CardDeckData.h"
#include "net/messages/CS_CardDeckGuideConfig.h"
#include "net/messages/CS_CardDeckShort.h"
#include "net/messages/CS_CardEnchantPlus.h"
#include "net/messages/CS_CardEnchantPlusBonusCardPiece.h"
#include "net/messages/CS_CardEnchantSpecificData.h"
#include "net/messages/CS_CardEquipOfferData.h"
#include "net/messages/CS_CardExpData.h"
#include "net/messages/CS_CardExpData_Level.h"
#include "net/messages/CS_CardExtractionDropEnchantPlus.h"
#include "net/messages/CS_CardExtractionDropExpInfo.h"
#include "net/messages/CS_CardExtractionDropUnEquipCostInfo.h"
#include "net/messages/CS_CardMakedRecordData.h"
#include "net/messages/CS_CardPieceConfig.h"
#include "net/messages/CS_CardPieceData.h"
#include "net/messages/CS_CardPieceExtracionConfig.h"
#include "net/messages/CS_CardPieceExtractionGuaranteeInfo.h"
#include "net/messages/CS_CardPieceShortData.h"
#include "net/messages/CS_GachaProductDetailData.h"
#include "net/messages/CS_MileagePointSingleData.h"
#include "net/messages/CS_Point.h"
#include "net/messages/CS_RewardData.h"
#include "player/CardIdnIndex.h"
#include "player/PlayerDataSingleton.h"

// One entry of the card lists: an owned card, or (m_Card empty) a card held as pieces only, with
// its table row (valid until the table reloads) and the stats shown on it, equipment included.
struct CardPairDataInfo {
  bool m_IsNew = false;
  std::optional<CS_CardData> m_Card;
  std::optional<CS_CardPieceData> m_CardPiece;
  const CardInfo* m_Info = nullptr;
  int32_t m_CardTypeIDN = 0;
  std::string m_CardName;
  bool m_IsBlock = false;
  bool m_IsRestraint = false;
  int32_t m_CalculatedAttack = 0;
  int32_t m_CalculatedDefense = 0;
  int32_t m_CalculatedHP = 0;
};

// Pieces of one card: held on an owned card (m_IsMaked) or as a separate piece record.
struct CardPiecePairDataInfo {
  const CardInfo* m_Info = nullptr;
  int32_t m_CardTypeIDN = 0;
  int32_t m_CardPieceCount = 0;
  bool m_IsMaked = false;
};

class PlayerCardData : public PlayerDataSingleton<PlayerCardData> {
 public:
  // One clamp row of the battle display's status functions; none for no bound.
  struct StatusFuncMinMaxData {
    std::string_view function;
    std::optional<float> min;
    std::optional<float> max;
    float CalcValue(float value) const;
  };

  // ---- login and lists
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLogin2(const G2C_AccountLogin2Ack& ack) override;
  void ClearFromLogout() override { ResetState(); }
  // Replaces decks, cards, pieces and made records (the login, the list answer).
  void UpdateCardList(const std::vector<CS_CardDeckData>& decks,
                      const std::vector<CS_CardData>& cards,
                      const std::vector<CS_CardPieceData>& pieces,
                      const std::vector<CS_CardMakedRecordData>& made);
  const CS_CardConfig& mCardConfig() const { return cardConfig_; }
  bool HasFlags(eCARD_CONFIG_HAS_FLAGS flag) const {
    return HasAnyFlag(cardConfig_.has_flags, flag);
  }
  // Card levels are capped by the account level (bit 2).
  bool HasCardLevelMaxAccountMax() const {
    return HasFlags(eCARD_CONFIG_HAS_FLAGS::LevelMaxAccountMax);
  }
  int32_t CardMaxEnchant() const { return cardConfig_.card_enchant_max; }

  // ---- decks
  const std::vector<CS_CardDeckData>& mCardDeckList() const { return decks_; }
  int32_t CardDeckCount() const { return static_cast<int32_t>(decks_.size()); }
  // The deck of that index; a missing one from 1 to default_deck_count is made empty; else null.
  CS_CardDeckData* GetCardDeck(int32_t deck_idx);
  // The deck's card idns in slot order (0 for an empty slot); empty for an unknown deck.
  std::vector<int32_t> GetDeckCardList(int32_t deck_idx) const;
  // The indexes of the decks holding the card.
  std::vector<int32_t> FindInDecks(int32_t card_idn) const;
  // The deck of the highest summed fighting power of its held cards; null without decks.
  const CS_CardDeckData* FindBestPowerDeck() const;
  void UpdateCardDeck(const CS_CardDeckShort& deck);
  // One slot (1 to 3) of a deck.
  void UpdateCardDeck(int32_t deck_idx, int32_t position, int32_t card_idn);
  void UpdateCardDeckReset(int32_t deck_idx);
  // The name the server accepted for a deck.
  void UpdateCardDeckName(int32_t deck_idx, const std::string& deck_name);

  // ---- cards
  const CS_CardData* GetCard(int32_t card_idn) const {
    const uint32_t slot = index_.Find(card_idn);
    return slot == CardIdnIndex::kNone || (slot & kHasCard) == 0 ? nullptr
                                                                 : &entries_[slot & kAtMask].card;
  }
  CS_CardData* GetCard(int32_t card_idn) {
    return const_cast<CS_CardData*>(static_cast<const PlayerCardData&>(*this).GetCard(card_idn));
  }
  // Owned, for idns of 1 or more.
  bool IsExistCard(int32_t card_idn) const { return card_idn >= 1 && GetCard(card_idn) != nullptr; }
  int32_t GetHaveCardCount() const { return static_cast<int32_t>(cardOrder_.size()); }
  // The owned cards in the server's order (the new ones after them).
  std::vector<const CS_CardData*> CardList() const;
  // Updates the owned record, or adds the card as new (to both new-card lists) and drops its
  // piece record.
  void UpdateCard(const CS_CardData& card);
  // Removes the card, adding its enchant and enchant-plus counts to its made record.
  void RemoveCard(int32_t card_idn);
  void UpdateEnchantExp(int32_t card_idn, int32_t enchant_exp);
  // The experience of an owned card; the level form also its level and bounds.
  void UpdateCardExp(const CS_CardExpData& exp);
  void UpdateCardExpLevel(const CS_CardExpData_Level& exp);
  void UpdateCardAttribute(int32_t card_idn, eCARD_ATTRIBUTE_FLAG attribute);
  // Takes the piece of that expand idn off the card and returns it; null when the card is not
  // owned or does not wear it.
  std::optional<CS_EquipmentExpandData> RemoveCardEquipment(int32_t card_idn,
                                                            int32_t fighting_power,
                                                            int32_t expand_idn);
  // Puts the piece on the card (or updates it) with the new fighting power.
  void UpdateCardEquipment(int32_t card_idn, int32_t fighting_power,
                           const CS_EquipmentExpandData& piece);
  // The strongest cards by fighting power (ties by idn), at most count.
  std::vector<const CS_CardData*> GetTopCardList(int32_t count) const;
  // The strongest card of at least that level; null when none.
  const CS_CardData* GetTopCard(int32_t min_level) const;
  int32_t GetTopCardLevel() const;

  // ---- pair lists (cards without a table row are left out with a warning)
  // The owned cards in the model's order, then with include_pieces the cards held as pieces only.
  // The new marks come from the key-card list when new_from_key_card; collecting clears that list.
  std::vector<CardPairDataInfo> CreatePairData(bool include_pieces, bool collect_new,
                                               bool new_from_key_card);
  // The cards of the table that the offer allows (CheckCardValid), in table order, at the growth
  // the offer hands them out with (GetCardOfferState) and the stats of that growth; empty when
  // none.
  static std::vector<CardPairDataInfo> CreatePairDataFromOffer(const CS_CardEquipOfferData& offer);
  // Owned cards with pieces above 0 first, then piece records with a count above 0.
  std::vector<CardPiecePairDataInfo> CreateCardPiecePairData() const;
  // The total of piece_count x the card row's CPValue over entries of card idn 1 or more (0 for
  // an unknown card); the answer is the highest-grade guarantee (the first of a grade) within the
  // maximum extraction grade whose need_value the total reaches, or null.
  const CS_CardPieceExtractionGuaranteeInfo* GetCardPieceExtGuaranteeOnExtraction(
      const std::vector<CS_CardPieceShortData>& pieces, int32_t& total) const;

  // ---- growth
  // Whether the card may take experience up to exp: false for a grade below 1. Without the
  // account cap, while exp's level is below card_level_max; with it the cap is card_level_max, or
  // the account level + 1 when that is lower, and exp must stay below the Exp of the row of the
  // cap - 1 (one less when the account level set the cap).
  bool IsCardExpAddPossible(int32_t card_idn, int32_t exp) const;
  bool IsCardExpAddPossible(int32_t card_idn, int32_t exp, int32_t grade) const;
  // Enchant plus is on in the card configuration, the card's row carries CanCardEnchantPlus, and
  // the configuration has enchant-plus data for its grade.
  bool IsEnableCardEnchantPlus(int32_t card_idn) const;
  // The experience still needed to reach that top, at least 0 (0 when a row is missing).
  int32_t LeftCardMaxExp(int32_t card_idn, int32_t grade, int32_t exp) const;

  // ---- pieces
  // The separate piece record of the card, or null.
  const CS_CardPieceData* GetCardPiece(int32_t card_idn) const;
  // The piece record's count, else the owned card's card_piece, else 0.
  int32_t GetCardPieceCount(int32_t card_idn) const {
    const uint32_t slot = index_.Find(card_idn);
    if (slot == CardIdnIndex::kNone) return 0;
    if (slot & kHasPiece) return entries_[slot & kAtMask].piece.piece_count;
    return (slot & kHasCard) != 0 ? entries_[slot & kAtMask].card.card_piece : 0;
  }
  // The pieces of every piece record and every owned card.
  int64_t GetAllCardPieceCount() const;
  // The piece records in the server's order.
  std::vector<const CS_CardPieceData*> CardPieceList() const;
  // On the owned card, else in the piece list (removed at 0).
  void UpdateCardPiece(const CS_CardPieceData& piece);
  void UpdateCardPieceShort(const CS_CardPieceShortData& piece);
  void RemoveCardPieceAll(const std::vector<int32_t>& card_idns);

  // ---- made records
  // Owned now, or made once.
  bool IsMakedRecordCard(int32_t card_idn) const;
  const CS_CardMakedRecordData* GetMakedRecordData(int32_t card_idn) const;

  // ---- new marks
  bool HasNewCard() const { return !newCards_.empty(); }
  bool HasNewCardForKeyCardSet() const { return !newCardsForKeyCard_.empty(); }
  bool IsNewCard(int32_t card_idn, bool key_card_list) const;
  // Forgets the chosen list's marks.
  void ClearNewCards(bool key_card_list);

  // ---- card-piece extraction
  const CS_CardPieceExtracionConfig& mCardPieceExtractionConfig() const {
    return extractionConfig_;
  }
  int32_t CardPieceExtractionUIVersion() const { return extractionConfig_.cpextraction_ui_version; }
  int32_t GetMaxExtractionGrade() const { return extractionConfig_.cpextraction_max_create_grade; }
  const std::vector<CS_CardPieceExtractionGuaranteeInfo>& GuaranteeList() const {
    return guarantees_;
  }
  // The first guarantee of that grade, or null.
  const CS_CardPieceExtractionGuaranteeInfo* GetCardPieceExtractionGuranteeInfo(
      int32_t grade) const;
  // Stores the refresh time and count, the list when a non-empty one is given, and clears both
  // waiting marks.
  void UpdateCardExtractionList(
      KVL::DateTime refresh_time, int32_t refresh_count,
      const std::optional<std::vector<CS_CardPieceExtractionGuaranteeInfo>>& list);
  // The stored refresh time; the smallest date without one.
  KVL::DateTime CardPieceExtractionRefreshTime() const { return refreshTime_; }
  // Refresh time + maintain hours - REAL_TIME; the largest span without a stored time.
  KVL::TimeSpan GetLeftCardpieceExtractionRefreshTime() const;
  // False without a stored time; past refresh time + maintain hours the stored time moves on by the
  // maintain hours, the waiting mark is set and the answer is true; else the waiting mark.
  bool IsCardpieceExtractionRefreshTime();
  // The stored count when the stored time is today, else 0.
  int32_t GetCardPieceExtractionRefreshCount() const;
  // The point and amount of the count-th refresh.
  CS_Point GetCardPieceExtracionRefreshPoint(int32_t count) const;
  const CS_GachaProductDetailData* GetCardPieceExtractionProductDetail(int32_t grade) const;
  // With reset and no data the grade's detail is removed; else it is stored.
  void UpdateCardPieceExtractionProductDetail(
      bool reset, int32_t grade, const std::optional<CS_GachaProductDetailData>& detail);
  bool WaitingCardPieceExtractionRefresh = false;
  bool HasRefreshCardPieceExtraction = false;
  std::optional<CS_MileagePointSingleData> CardPieceExtractionMilageData;
  const CS_CardPieceConfig* GetCardPieceConfig(int32_t grade) const;

  // ---- steps to the card pages
  // The per-card enchant multipliers of the enchant page; none until fetched. A new list replaces
  // the old one.
  void UpdateCardEnchantSpecificData(
      const std::optional<std::vector<CS_CardEnchantSpecificData>>& list);
  const std::optional<std::vector<CS_CardEnchantSpecificData>>& CardEnchantSpecificList() const {
    return enchantSpecific_;
  }
  // Asks for the multipliers (forced while none are held), then loads "PAGE_CardEnchant" with the
  // card's idn.
  bool GoToCardEnchantPage(int32_t card_idn);
  // Asks for the extraction guarantees, then loads "PAGE_CardPieceManagement".
  bool LoadCardPiecePage();

  // ---- extraction drops and enchant plus
  // Set by the state refresh; the drop information must be fetched again.
  bool mNeedUpdateCardExtractionInfo = false;
  // Stores the fetch time (now) and end time, and on reset the three rate lists; clears the mark.
  void UpdateCardExtractionDropExpInfo(
      bool reset, KVL::DateTime end_time,
      const std::optional<std::vector<CS_CardExtractionDropExpInfo>>& exp,
      const std::optional<std::vector<CS_CardExtractionDropUnEquipCostInfo>>& unequip,
      const std::optional<std::vector<CS_CardExtractionDropEnchantPlus>>& enchant_plus);
  // Marked, never fetched, or past its end time.
  bool NeedCardExtractionDropInfoInfoGet() const;
  // The first entry naming the card idn, or the grade, or flagged HasAll; 0 when none or no list.
  float FindCardExtractionDropExp(int32_t card_idn, int32_t grade) const;
  float FindCardExtractionDropUnEquipCost(int32_t card_idn, int32_t grade) const;
  float FindCardExtractionDropEnchantPlusMaterial(int32_t card_idn, int32_t grade) const;
  // Each list only when given.
  void UpdateEnchatPlusData(
      const std::optional<std::vector<CS_CardEnchantPlus>>& list,
      const std::optional<std::vector<CS_CardEnchantPlusBonusCardPiece>>& bonus);
  // True while no enchant-plus list is held.
  bool NeedForceUpdateEnchantPlusInfo() const { return !enchantPlusList_.has_value(); }
  // The enchant-plus data of a card grade, or null.
  const CS_CardEnchantPlus* GetEnchantPlus(int32_t card_grade) const;
  const std::optional<std::vector<CS_CardEnchantPlusBonusCardPiece>>&
  EnchantPlusBonusCardPieceList() const {
    return enchantPlusBonus_;
  }

  // ---- deck guides
  // Rebuilds mCardDeckGuideList from the login's guides, by order descending.
  void MakeCardDeckGuideList();
  const std::vector<CS_CardDeckGuideConfig>& mCardDeckGuideList() const { return deckGuideList_; }
  const CS_CardDeckGuideConfig* GetCardDeckGuideData(int32_t card_idn) const;
  // While the new-adventurer day-mission event runs: the deck guide popup of each card reward
  // whose card has a guide not yet shown at this login (each is recorded as shown); the first
  // popup that opens gets the callback. True when any opened.
  bool CheckCardDeckGuide(const std::vector<CS_RewardData>& rewards,
                          std::function<void(int button_id)> callback);

  // ---- names
  // The localised name of the card's row; empty without a row.
  static std::string GetName(int32_t card_idn);
  // Localised "COMMON_CardGrade_{grade}".
  static std::string GetGradeDesc(int32_t grade);
  // "COMMON_CardRace_{race}" by enumerator name.
  static std::string GetRaceName(eCARD_RACE_TYPE race);
  // "COMMON_CardType_{type}" by enumerator name.
  static std::string GetCardTypeName(eCARD_TYPE card_type);

  // ---- battle display
  // A card's gauge speed: its fill time against the card configuration's base fill time, as a
  // rounded percentage ("150%" fills in two thirds of the base); "-" when either is not above 0.
  std::string ActiveTimeToString(float seconds) const;
  // The fill time in seconds to the millisecond, localised ("Time_SecondMilli"); 0 for a time that
  // is not above 0.
  static std::string ActiveTimeDesc(float seconds);
  // The 26 clamp rows of the status functions, in the battle display's order.
  static const std::vector<StatusFuncMinMaxData>& StatusFunctionMinMaxList();

 private:
  // Both records of an idn sit in one hash node, so that one look-up reaches either.
  // The index's value of an idn is its entry's place with which records the entry holds, so that
  // a look-up that finds nothing, or finds the record, touches the entry once at most.
  static constexpr uint32_t kHasCard = 1u << 30;
  static constexpr uint32_t kHasPiece = 1u << 31;
  static constexpr uint32_t kAtMask = kHasCard - 1;
  struct Entry {
    int32_t card_idn = 0;
    bool has_card = false;
    bool has_piece = false;
    CS_CardPieceData piece;
    CS_CardData card;
  };
  Entry* FindEntry(int32_t card_idn);
  Entry& EntryOf(int32_t card_idn);
  // Writes the entry's place and flags into the index (after has_card or has_piece changed).
  void Reflag(const Entry& entry);
  void DropIfEmpty(int32_t card_idn);
  void AddNewCard(int32_t card_idn);
  void RemovePieceRecord(int32_t card_idn);
  void AfterCardsChanged();

  CS_CardConfig cardConfig_;
  std::vector<CS_CardDeckData> decks_;
  std::vector<Entry> entries_;
  CardIdnIndex index_;
  std::vector<int32_t> cardOrder_;
  std::vector<int32_t> pieceOrder_;
  std::vector<CS_CardMakedRecordData> made_;
  std::vector<int32_t> newCards_;
  std::vector<int32_t> newCardsForKeyCard_;

  CS_CardPieceExtracionConfig extractionConfig_;
  std::vector<CS_CardPieceExtractionGuaranteeInfo> guarantees_;
  KVL::DateTime refreshTime_ = KVL::DateTime::MinValue();
  int32_t refreshCount_ = 0;
  std::map<int32_t, CS_GachaProductDetailData> productDetails_;
  std::vector<CS_CardPieceConfig> pieceConfigs_;

  KVL::DateTime dropFetchTime_ = KVL::DateTime::MinValue();
  KVL::DateTime dropEndTime_ = KVL::DateTime::MinValue();
  std::optional<std::vector<CS_CardExtractionDropExpInfo>> dropExp_;
  std::optional<std::vector<CS_CardExtractionDropUnEquipCostInfo>> dropUnEquip_;
  std::optional<std::vector<CS_CardExtractionDropEnchantPlus>> dropEnchantPlus_;
  std::optional<std::vector<CS_CardEnchantPlus>> enchantPlusList_;
  std::optional<std::vector<CS_CardEnchantPlusBonusCardPiece>> enchantPlusBonus_;
  std::optional<std::vector<CS_CardEnchantSpecificData>> enchantSpecific_;

  std::vector<CS_CardDeckGuideConfig> deckGuideConfigs_;
  std::vector<int32_t> deckGuidesShown_;
  std::vector<CS_CardDeckGuideConfig> deckGuideList_;
};

// Made in PlayerCardData.cpp.
extern template class PlayerDataSingleton<PlayerCardData>;
