#pragma once
// Small battles for the engine's tests: a content catalogue with the normal attack, cards with
// given stats, and helpers to read what the battle emitted.
#include <memory>
#include <string>
#include <vector>

#include "battle/engine/Battle.h"
#include "battle/engine/ContentCatalogue.h"
#include "battle/engine/DeckBuilder.h"
#include "battle/vocab/BattleRecordText.h"
#include "net/messages/EnumInfo.h"

namespace battle_test {

inline SkillActionDesign Act(eSKILL_ACTION_TYPE type, eFUNCTION_TYPE f, float value,
                             eSKILL_TARGET_TYPE target = eSKILL_TARGET_TYPE::None,
                             float duration = 0, eSKILL_BUFF_TYPE buff = eSKILL_BUFF_TYPE::None) {
  SkillActionDesign a;
  a.type = type;
  a.function = f;
  a.value = value;
  a.target = target;
  a.duration = duration;
  a.buff_type = buff;
  if (f == eFUNCTION_TYPE::Resurrection) a.priority = -10;
  return a;
}

inline CS_CardBaseData Stats(std::int32_t idn, std::int32_t hp, std::int32_t atk, std::int32_t def,
                             float active_time, std::int32_t fp = 0, std::int16_t level = 1) {
  CS_CardBaseData c;
  c.card_idn = idn;
  c.level = level;
  c.max_hp = hp;
  c.attack_power = atk;
  c.defense_power = def;
  c.active_time = active_time;
  c.fighting_power = fp;
  return c;
}

struct Kit {
  ContentCatalogue content;
  CS_BattleConfig config;
  CS_CardConfig card_config;

  Kit() {
    config.battle_useitem_global_cooltime = 5;
    config.battle_defense_command_value = 1.0f;
    config.battle_defense_command_cooltime = 8;
    config.battle_markerbuff_max_stack = 5;
    card_config.card_active_time_base = 10;
    AddSkill(
        1, eSKILL_TARGET_TYPE::Enemy,
        {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 100, eSKILL_TARGET_TYPE::Enemy)});
  }

  SkillDesign& AddSkill(std::int32_t idn, eSKILL_TARGET_TYPE target,
                        std::vector<SkillActionDesign> actions, float cool = 0, float cast = 0,
                        eSKILL_TYPE type = eSKILL_TYPE::Active) {
    SkillDesign s;
    s.idn = idn;
    s.id = "Skill" + std::to_string(idn);
    s.type = type;
    s.target = target;
    s.cool_time = cool;
    s.casting_time = cast;
    for (std::size_t i = 0; i < actions.size(); ++i)
      actions[i].index = static_cast<std::int32_t>(i + 1);
    s.actions = std::move(actions);
    content.Add(s);
    return const_cast<SkillDesign&>(*content.FindSkill(idn));
  }

  void AddCard(std::int32_t idn, std::vector<std::int32_t> actives = {},
               std::vector<std::int32_t> passives = {},
               eCARD_RACE_TYPE race = eCARD_RACE_TYPE::Human,
               eCARD_TYPE type = eCARD_TYPE::Dealer) {
    CardDesign c;
    c.idn = idn;
    c.id = "Card" + std::to_string(idn);
    c.race = race;
    c.main_type = type;
    c.active_skills = std::move(actives);
    c.passive_skills = std::move(passives);
    content.Add(c);
  }

  // A battle with the own cards on side 0 (step 1) and one enemy deck per step on side 1.
  std::unique_ptr<Battle> Make(eBattleMode mode, const std::vector<CS_CardBaseData>& own,
                               const std::vector<std::vector<CS_CardBaseData>>& enemy_steps,
                               std::int64_t seed = 1) {
    auto battle = std::make_unique<Battle>(mode, content, config, card_config);
    const DeckBuilder builder(content, battle->mCardConfig);
    auto deck = builder.MakeDeck(0, 1);
    for (const auto& c : own) deck->AddCard(builder.MakeCard(c, eBATTLE_CARD_TYPE::Self));
    battle->AddMyDeck(std::move(deck));
    for (std::size_t s = 0; s < enemy_steps.size(); ++s) {
      auto enemy = builder.MakeDeck(1, static_cast<std::int32_t>(s + 1));
      for (const auto& c : enemy_steps[s])
        enemy->AddCard(builder.MakeCard(c, eBATTLE_CARD_TYPE::Monster));
      battle->AddEnemyDeck(std::move(enemy));
    }
    battle->InitRandomModule(seed);
    return battle;
  }
};

// The kinds of the records queued so far, by name, and the queue emptied.
inline std::vector<std::string> TakeKinds(Battle& b) {
  std::vector<std::string> kinds;
  for (const auto& a : b.mBattleActionList) kinds.push_back(ToName(a->action_type));
  b.ClearActions();
  return kinds;
}

// The card actions a card holds, as text, and its list emptied.
inline std::vector<std::string> TakeCardActions(Card& card) {
  std::vector<std::string> lines;
  for (const auto& a : card.mCardActionList) lines.push_back(BattleRecordText::Of(*a));
  card.ClearActions();
  return lines;
}

inline std::vector<std::string> TakeCardKinds(Card& card) {
  std::vector<std::string> kinds = TakeCardActions(card);
  for (std::string& line : kinds) line.resize(line.find(' '));
  return kinds;
}

// Runs the clock in frames of dt until a record is pending or a card is ready (at most frames).
inline void RunUntilEvent(Battle& b, float dt = 1.0f / 30, int frames = 100000) {
  for (int i = 0; i < frames && !b.HasBattleAction(); ++i) {
    b.Tick(dt);
    if (b.HasBattleAction() || b.CheckAllDead(false) != 0) return;
    bool ready = false;
    for (CardDeck* d : {b.mPlayerCardDeck_1, b.mPlayerCardDeck_2}) {
      for (auto& c : d->mCardList) ready = ready || c->IsReady();
    }
    if (ready) return;
  }
}

}  // namespace battle_test
