#pragma once
// UIBattleCardInfoSkill: the card info window's skill list, one row per skill the card brings
// itself (equipment and set skills have their own rows), passives first. Each row's gauge shows
// what holds the skill back: casting, cooling down, used up, silenced or a dead owner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/messages/Enums.h"
#include "screens/battle_hud/CardInfoRowPool.h"
#include "ui/UIIcon.h"

class Card;
class SkillBase;
class ActiveSkillBase;
class UIBattleCardInfoSkill;

// What a row's gauge and time text show for a skill; r is max(1 + RatioSkillTime, 0.5).
struct CardInfoSkillLook {
  enum class Tint { White, Casting, Cooltime, CannotFire };
  Tint gauge = Tint::White;
  float fill = 0;
  std::string text;
  Tint textTint = Tint::White;
  bool operator==(const CardInfoSkillLook&) const = default;
};
// `active` is null for a passive skill.
CardInfoSkillLook CardInfoSkillRowLook(const ActiveSkillBase* active, float r, bool silenced,
                                       bool dead);

// An equipment skill's tie to its item's enchant: the skill works from `needed` on.
struct CardInfoSkillAdditionLink {
  int current = 0;
  int needed = 0;
};
// The row tooltip's three texts: the name line, the description and the cool-time line, which
// says instead which enchant the skill waits for while its item is below it. Empty for a skill
// the table lacks.
std::vector<std::string> CardInfoSkillTooltipTexts(
    int skillIdn, const std::optional<CardInfoSkillAdditionLink>& link);

class UIBattleCardInfoSkillContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleCardInfoSkillContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_SkillIcon;
  engine::Ref<UIIcon> m_SkillFrame;
  engine::Ref<UIIcon> m_Gauge;  // its sprite fills and takes the tint
  engine::Ref<UILabel> m_TimeText;
  ENGINE_OPTIONAL_REFS(m_SkillIcon, m_SkillFrame, m_Gauge, m_TimeText)
  ENGINE_METHODS(Tooltip_Draw)

  void Setup(UIBattleCardInfoSkill* owner, const Card* card, const SkillBase* skill, int index,
             std::optional<CardInfoSkillAdditionLink> link = std::nullopt);
  // A held row lists the skill's name, description and cool time.
  void Tooltip_Draw(bool show);
  void Clear();
  void UpdateState();

  const SkillBase* Skill() const { return mSkill; }
  eSKILL_TYPE SkillType() const;
  int Index() const { return mIndex; }

 private:
  const Card* mBattleCard = nullptr;
  const SkillBase* mSkill = nullptr;
  int mIndex = 0;
  UIBattleCardInfoSkill* mCardInfoSkill = nullptr;
  std::optional<CardInfoSkillAdditionLink> mSkillAdditionLink;
};

class UIBattleCardInfoSkill : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattleCardInfoSkill, engine::Behaviour)

 public:
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UIBattleCardInfoSkillContent> m_SkillTemplate;
  ENGINE_OPTIONAL_REFS(m_Grid, m_SkillTemplate)

  void Init(int capacity);
  void UnInit();
  void Setup(const Card* card);
  void UpdateState();

  const std::vector<UIBattleCardInfoSkillContent*>& Skills() const { return mSkills; }
  engine::Color Tint(CardInfoSkillLook::Tint tint) const;
  engine::Color GaugeColorForCasting() const { return mGaugeColorForCasting; }
  engine::Color GaugeColorForCooltime() const { return mGaugeColorForCooltime; }
  engine::Color GaugeColorForCannnotFire() const { return mGaugeColorForCannnotFire; }

 private:
  CardInfoRowPool<UIBattleCardInfoSkillContent> mSkillPool;
  std::vector<UIBattleCardInfoSkillContent*> mSkills;  // rows in use
  engine::Color mGaugeColorForCasting = engine::Color::white;
  engine::Color mGaugeColorForCooltime = engine::Color::white;
  engine::Color mGaugeColorForCannnotFire = engine::Color::white;
};
