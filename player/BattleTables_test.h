#pragma once
// Battle tables for the models' battle starts: BattleData builds a battle from these cards and the
// normal attack, and a test reads what was built. The battle goes and the tables before come back
// on destruction.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/ContentCatalogue.h"
#include "net/messages/CS_CardData.h"

class BattleTables {
 public:
  explicit BattleTables(std::initializer_list<int32_t> cards) {
    SkillDesign attack;
    attack.idn = BattleContent::kNormalAttackIdn;
    attack.type = eSKILL_TYPE::Active;
    attack.target = eSKILL_TARGET_TYPE::Enemy;
    content_.Add(attack);
    for (int32_t idn : cards) {
      CardDesign card;
      card.idn = idn;
      content_.Add(card);
    }
    BattleData::Instance().Clear();
    before_ = BattleData::Instance().mContent;
    BattleData::Instance().mContent = &content_;
  }
  ~BattleTables() {
    BattleData::Instance().Clear();
    BattleData::Instance().mContent = before_;
  }
  BattleTables(const BattleTables&) = delete;
  BattleTables& operator=(const BattleTables&) = delete;

  // A card record with stats, for an own card or a monster.
  template <class Record = CS_CardData>
  static Record Card(int32_t idn) {
    Record card;
    card.card_idn = idn;
    card.level = 1;
    card.max_hp = 1000;
    card.attack_power = 100;
    card.defense_power = 50;
    card.active_time = 10;
    return card;
  }

  // The card idns of the built battle's own side (or the enemy side); empty without a battle.
  static std::vector<int32_t> Deck(bool own = true) {
    std::vector<int32_t> idns;
    const auto& battle = BattleData::Instance().mBattle;
    if (!battle) return idns;
    const CardDeck* deck = own ? battle->mPlayerCardDeck_1 : battle->mPlayerCardDeck_2;
    if (deck == nullptr) return idns;
    for (const auto& card : deck->mCardList) idns.push_back(card->m_CardData.card_idn);
    return idns;
  }

 private:
  ContentCatalogue content_;
  const BattleContent* before_ = nullptr;
};
