#pragma once
// DeckBuilder: turns card records into battle cards and decks, the same way for every mode. A card
// gets its skills from its card row (active skills 0.., passives 100..), its idle effect, and, for
// monsters, their stat floor and secret flags, and what its worn equipment gives it. A record that
// carries no stats (max HP 0) is first completed by the ability calculator that the design tables
// provide.
//
// Builders never draw from a battle's generator: the battle is seeded after it is built.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/engine/BattleContent.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "net/messages/CS_CardConfig.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/Enums.h"

class DeckBuilder {
 public:
  // Fills a record's stats, active time and fighting power from the card tables (the design
  // tables' card-ability formula); answers false when the tables lack the card.
  using AbilityCalculator = std::function<bool(CS_CardBaseData&)>;
  // Set once by the design tables at start-up (and by the headless driver).
  static inline AbilityCalculator g_CalcCardAbility;

  struct UseItem {
    std::int32_t item_idn = 0;
    std::int32_t count = 0;
  };

  DeckBuilder(const BattleContent& content, const CS_CardConfig& card_config)
      : content_(content), card_config_(card_config) {}

  // Null when the record cannot make a card (no stats and none to compute).
  std::unique_ptr<Card> MakeCard(const CS_CardBaseData& data, eBATTLE_CARD_TYPE type) const;
  std::unique_ptr<Card> MakeMonster(const CS_MonsterCardData& data, eBATTLE_CARD_TYPE type) const;
  std::unique_ptr<CardDeck> MakeDeck(std::uint8_t side, std::int32_t step) const;
  // A deck of monsters in list order; boss_index (or -1) becomes boss_type.
  std::unique_ptr<CardDeck> MakeMonsterDeck(
      std::uint8_t side, std::int32_t step, const std::vector<CS_MonsterCardData>& list,
      eBATTLE_CARD_TYPE type, int boss_index = -1,
      eBATTLE_CARD_TYPE boss_type = eBATTLE_CARD_TYPE::MonsterBoss) const;
  // The deck leader's (card 0's) leader buffs, for every card of the deck.
  void ApplyLeaderBuff(CardDeck& deck) const;
  // Deck-wide function values (deck buffs, defeat buffs); only_type limits them to one card type.
  void ApplyDeckBuffs(CardDeck& deck, const std::vector<CS_DeckBuffFuctionData>& buffs,
                      std::optional<eBATTLE_CARD_TYPE> only_type = std::nullopt) const;
  // The bag: position p (from 1) becomes use item 50 + p - 1; empty positions and unknown items
  // are skipped.
  void AddUseItems(CardDeck& deck, const std::vector<UseItem>& bag) const;

  static eBATTLE_CARD_TYPE SupporterCardType(eSUPPORTER_TYPE type);

 private:
  // The worn equipment's function values, the skills of its opened slots (tagged with their item
  // and slot) and the worn sets' skills, after the card's own skills.
  void AddEquipment(Card& card) const;
  SkillBase* AddSkill(Card& card, std::int32_t idn, eSkillFromType from) const;

  const BattleContent& content_;
  const CS_CardConfig& card_config_;
};
