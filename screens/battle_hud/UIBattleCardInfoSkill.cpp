/*
 * Fills the skill list of the card info window and keeps its rows current. Init reads the gauge
 * colours and prepares the row pool and the grid's sort; Setup then takes one row per shown skill
 * of a card, and UpdateState refreshes the rows in use. A row works out speed, silence and death
 * from its card, lets CardInfoSkillRowLook choose fill, text and tint, and asks the owning list
 * for the actual colour. Rows hold plain pointers to card and skill, so the list must be set up
 * anew or cleared before those go away.
 */
#include "screens/battle_hud/UIBattleCardInfoSkill.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Card.h"
#include "battle/engine/SkillBase.h"
#include "data/SkillInfoManager.h"
#include "kvl/data/EnumNames.h"
#include "screens/battle_hud/BattleGaugeColors.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/Tooltip_Skill.h"

// Tests the states in order of priority: casting, cooling, used up, then ready. The first match
// returns, so a later state never overrides an earlier one. The times are divided by r, which must
// not be zero; UpdateState keeps it at 0.5 or more.
CardInfoSkillLook CardInfoSkillRowLook(const ActiveSkillBase* active, float r, bool silenced,
                                       bool dead) {
  using T = CardInfoSkillLook::Tint;
  CardInfoSkillLook look;
  if (active != nullptr && active->RemainCastingTime() > 0) {
    const float fraction = active->RemainCastingTimePercent();
    look.gauge = silenced ? T::CannotFire : T::Casting;
    look.fill = fraction;
    // Time left is the full time at the current rate times the open fraction: a casting time of 4
    // at r 2 with 0.75 left gives 1.5.
    look.text = TolvTime::TimeSubscriptText(active->CastingTime() / r * fraction);
    look.textTint = look.gauge;
    return look;
  }
  // The server flag counts as cooling even with no time left, and it is tested before the used-up
  // case, so a flagged skill never shows the X.
  if (active != nullptr && (active->RemainCoolTime() > 0 || active->mHasCooltimeWithServer)) {
    const float fraction = active->RemainCoolTimePercent();
    look.gauge = silenced || dead ? T::CannotFire : T::Cooltime;
    look.fill = fraction;
    look.text = TolvTime::TimeSubscriptText(active->CoolTime() / r * fraction);
    // Silence colours the text as well; a dead owner blocks only the gauge and leaves the time
    // white.
    look.textTint = silenced ? look.gauge : T::White;
    return look;
  }
  if (active != nullptr && active->RemainCoolTime() < 0) {
    look.gauge = T::CannotFire;
    look.fill = 1;
    look.text.assign(1, 'X');
    look.textTint = look.gauge;
    return look;
  }
  // Ready, or a passive skill.
  if ((active != nullptr && silenced) || dead) {
    // A full gauge in the blocked tint and no text. Silence counts here only for active skills,
    // death for passives too.
    look.gauge = T::CannotFire;
    look.fill = 1;
  }
  return look;
}

namespace {

// Rank of a skill type in the list, lower first. A value outside the listed cases sorts last.
int SkillTypeOrder(eSKILL_TYPE type) {
  switch (type) {
    case eSKILL_TYPE::None:
      return 0;
    case eSKILL_TYPE::Passive:
      return 1;
    case eSKILL_TYPE::Active:
      return 2;
    case eSKILL_TYPE::Theme:
      return 3;
  }
  return 4;
}

bool ShownInSkillList(const SkillBase& skill) {
  return skill.m_SkillFromType == eSkillFromType::Own ||
         skill.m_SkillFromType == eSkillFromType::Added;
}

}  // namespace

// The enchant line replaces the cool time only while current is below needed: at 3 of 5 it names
// 5, at 5 of 5 the cool time is back. Without a link the cool time is shown.
std::vector<std::string> CardInfoSkillTooltipTexts(
    int skillIdn, const std::optional<CardInfoSkillAdditionLink>& link) {
  const SkillInfo* row = SkillInfoManager::Instance().GetInfoByIntKey(skillIdn);
  if (!row) return {};
  std::string coolTime =
      link && link->current < link->needed
          ? GlobalData::GetLocalizeText("POPUP_Equipment_SkillCannotActive", link->needed)
          : Tooltip_Skill::GetCoolTimeDescription(row);
  return {
      GlobalData::GetLocalizeText("TOOLTIP_SkillName", GlobalData::GetLocalizeText(row->NameKey)),
      row->GetDescription(true, nullptr), std::move(coolTime)};
}

// ---- row

void UIBattleCardInfoSkillContent::Tooltip_Draw(bool show) {
  // Only the start of a hold acts here; a call with show false returns without touching an open
  // tooltip.
  if (!show || mSkill == nullptr || mSkill->mDesign == nullptr) return;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  std::vector<std::string> texts = CardInfoSkillTooltipTexts(mSkill->Idn(), mSkillAdditionLink);
  TooltipManager* manager = TooltipManager::Instance();
  if (texts.empty() || manager == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  UIWidget* widget = m_SkillFrame ? m_SkillFrame->IconSprite() : nullptr;
  record->Setup(widget, std::move(texts));
  record->SetCharacterSpacing(0.0f, 12.0f);
  record->SetSpacePerText({3, 16});
  record->SetMaxDescriptionWidth(560);
  // The record is handed over here, so all its settings have to be made before this call.
  manager->Open(std::move(record));
}

eSKILL_TYPE UIBattleCardInfoSkillContent::SkillType() const {
  return mSkill != nullptr && mSkill->mDesign != nullptr ? mSkill->mDesign->type
                                                         : eSKILL_TYPE::None;
}

// Stores the inputs first, because SkillType and UpdateState read them from the members. Passing
// no link also drops the one from the row's former skill.
void UIBattleCardInfoSkillContent::Setup(UIBattleCardInfoSkill* owner, const Card* card,
                                         const SkillBase* skill, int index,
                                         std::optional<CardInfoSkillAdditionLink> link) {
  mCardInfoSkill = owner;
  mSkillAdditionLink = link;
  mBattleCard = card;
  mSkill = skill;
  mIndex = index;
  gameObject().SetActive(true);
  const std::string typeName(KVL::EnumText::ToString(SkillType()));
  if (m_SkillFrame) m_SkillFrame->SetupSkillIcon(typeName, "uiframe");
  if (m_Gauge) m_Gauge->SetupSkillIcon(typeName, "uigauge");
  const SkillInfo* info =
      skill != nullptr ? SkillInfoManager::Instance().GetInfoByIntKey(skill->Idn()) : nullptr;
  if (m_SkillIcon) m_SkillIcon->SetupSkillIcon(typeName, info != nullptr ? info->IconID : "");
  UpdateState();
}

// Hides the row and forgets card and skill, which turns later UpdateState calls into no-ops until
// the next Setup.
void UIBattleCardInfoSkillContent::Clear() {
  mSkillAdditionLink.reset();
  mBattleCard = nullptr;
  mSkill = nullptr;
  mIndex = 0;
  gameObject().SetActive(false);
}

void UIBattleCardInfoSkillContent::UpdateState() {
  if (mSkill == nullptr || mBattleCard == nullptr) return;
  // The lower bound keeps the divisor positive: a ratio of -0.8 would give 0.2 but counts as 0.5,
  // so shown times at most double.
  const float r =
      std::max(1.0f + mBattleCard->GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime), 0.5f);
  const bool silenced = mBattleCard->GetFunctionValue(eFUNCTION_TYPE::Silence) > 0;
  // The cast gives null for a skill that isn't active, which the look function takes as passive.
  const auto* active = dynamic_cast<const ActiveSkillBase*>(mSkill);
  const CardInfoSkillLook look = CardInfoSkillRowLook(active, r, silenced, mBattleCard->IsDead());
  const auto tint = [this](CardInfoSkillLook::Tint t) {
    return mCardInfoSkill != nullptr ? mCardInfoSkill->Tint(t) : engine::Color::white;
  };
  if (m_Gauge) {
    if (UISprite* sprite = m_Gauge->IconSprite()) {
      sprite->set_color(tint(look.gauge));
      sprite->set_fillAmount(look.fill);
    }
  }
  if (m_TimeText) {
    m_TimeText->set_text(look.text);
    m_TimeText->set_color(tint(look.textTint));
  }
}

// ---- list

engine::Color UIBattleCardInfoSkill::Tint(CardInfoSkillLook::Tint tint) const {
  switch (tint) {
    case CardInfoSkillLook::Tint::Casting:
      return mGaugeColorForCasting;
    case CardInfoSkillLook::Tint::Cooltime:
      return mGaugeColorForCooltime;
    case CardInfoSkillLook::Tint::CannotFire:
      return mGaugeColorForCannnotFire;
    case CardInfoSkillLook::Tint::White:
      break;
  }
  return engine::Color::white;
}

// Must run before Setup, which takes its rows from the pool prepared here.
void UIBattleCardInfoSkill::Init(int capacity) {
  mSkills.clear();
  const BattleGaugeColors colors = BattleGaugeColors::FromColorTable();
  mGaugeColorForCasting = colors.casting;
  mGaugeColorForCooltime = colors.cooltime;
  mGaugeColorForCannnotFire = colors.cannotFire;
  mSkillPool.Init(m_SkillTemplate.get(), capacity);
  if (m_Grid) {
    m_Grid->sorting = UIGrid::Sorting::Custom;
    // Compares types first, since the index restarts in each of the card's lists: passive 1 comes
    // before active 0. Objects without a row component go last.
    m_Grid->onCustomSort = [](const engine::Transform& a, const engine::Transform& b) {
      const auto* ra = a.gameObject().GetComponent<UIBattleCardInfoSkillContent>();
      const auto* rb = b.gameObject().GetComponent<UIBattleCardInfoSkillContent>();
      if (ra == nullptr || rb == nullptr) return ra != nullptr;
      const int ta = SkillTypeOrder(ra->SkillType()), tb = SkillTypeOrder(rb->SkillType());
      return ta != tb ? ta < tb : ra->Index() < rb->Index();
    };
  }
}

// Drops the row pointers before the pool destroys the rows, so none is left dangling.
void UIBattleCardInfoSkill::UnInit() {
  for (UIBattleCardInfoSkillContent* row : mSkills) row->Clear();
  mSkills.clear();
  mSkillPool.Destroy();
}

// Returns all rows to the pool before taking new ones, so they are reused from card to card. A
// null card leaves the list empty.
void UIBattleCardInfoSkill::Setup(const Card* card) {
  for (UIBattleCardInfoSkillContent* row : mSkills) row->Clear();
  mSkills.clear();
  mSkillPool.ReleaseAll();
  if (card != nullptr) {
    const auto add = [&](const SkillBase* skill, int index) {
      if (skill == nullptr || !ShownInSkillList(*skill)) return;
      UIBattleCardInfoSkillContent* row = mSkillPool.Take();
      if (row == nullptr) return;
      mSkills.push_back(row);
      // The index is the place in the card's own list, with skipped skills counted, so it can have
      // gaps but keeps the order.
      row->Setup(this, card, skill, index);
    };
    for (std::size_t i = 0; i < card->mPassiveSkillList.size(); ++i)
      add(card->mPassiveSkillList[i].get(), static_cast<int>(i));
    for (std::size_t i = 0; i < card->mActiveSkillList.size(); ++i)
      add(card->mActiveSkillList[i].get(), static_cast<int>(i));
  }
  // Comes last because the sort reads each row's type and index.
  if (m_Grid) m_Grid->Reposition();
}

void UIBattleCardInfoSkill::UpdateState() {
  for (UIBattleCardInfoSkillContent* row : mSkills) row->UpdateState();
}
