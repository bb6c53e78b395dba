/*
 * Fills a panel from two card records, the present one and the one expected next, together with a
 * gold cost. Init blanks the labels and measures the full bar width, so it has to run before
 * SetUp, whose bars are scaled by that width. SetUp writes both columns of figures, passes each
 * record through ShowExp and ends in CostUpdate. The cost is kept there, so the overload without
 * arguments can colour it again after the player's gold has changed.
 */
#include "screens/growth/UICardEnchantInfo.h"

#include <algorithm>
#include <string>

#include "base/UIColor.h"
#include "data/CardInfoManager.h"
#include "data/CardPieceInfoManager.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"

namespace {

// Gives an empty string when the value stays equal or drops, so no "+0" or negative bonus appears;
// 120 to 135 gives "(+15)".
std::string Bonus(int prev, int next) {
  return next - prev >= 1 ? "(+" + std::to_string(next - prev) + ")" : std::string();
}

}  // namespace

void UICardEnchantInfo::Init() {
  for (UILabel* label :
       {m_HP.get(), m_NextHP.get(), m_AddHP.get(), m_Attack.get(), m_NextAttack.get(),
        m_AddAttack.get(), m_Defense.get(), m_NextDefense.get(), m_AddDefense.get(), m_Level.get(),
        m_NextLevel.get(), m_Gold.get()}) {
    label->set_text("");
  }
  // Measured only once, because the next lines shrink the bar to 0 and a second Init would read
  // that back. The minimum of 1 keeps the field from looking unmeasured.
  if (mBarWidth == 0) mBarWidth = std::max(1, m_CardEXPBar->width());
  m_CardEXPBar->set_width(0);
  m_CardNextEXPBar->set_width(0);
  mCurrentBar = mNextBar = 0;
  m_CardEXP->set_text("0%");
  m_CardNextEXP->set_text("0%");
}

// The table's CardPiece values are running totals, so progress is the part of enchant_exp above
// the present grade's total, over the gap to the next. With totals of 100 at enchant 2 and 300 at
// enchant 3, a card at enchant 2 with 150 gives (150 - 100) / (300 - 100) = 0.25.
float UICardEnchantInfo::GetAmountEXP(const CS_CardData& card) {
  const CardInfo* info = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn);
  const int grade = info != nullptr ? info->Grade : 0;
  const int e = card.enchant;
  const int max = PlayerCardData::Instance().CardMaxEnchant();
  const CardPieceInfoManager& pieces = CardPieceInfoManager::Instance();
  const auto at = [&](int enchant) {
    const CardPiecePerGrade* row = pieces.GetPieceGradeInfo(enchant, grade);
    return row != nullptr ? row->CardPiece : 0;
  };
  // Enchant 0 starts from 0 without a table lookup. At the maximum there is no next row, so high
  // equals low and the next check returns 1.
  const int low = e == 0 ? 0 : at(e);
  const int high = e < max ? at(e + 1) : low;
  // Also keeps the division below from a zero gap, as when both rows are missing and count as 0.
  if (high == low) return e >= max ? 1.0f : 0.0f;
  return static_cast<float>(card.enchant_exp - low) / static_cast<float>(high - low);
}

// The bar and the stored share are clamped to 0..1, while the percent label is written from the
// unclamped amount. At the maximum enchant the label reads "Max" instead.
void UICardEnchantInfo::ShowExp(const CS_CardData& card, UILabel& label, UIWidget& bar,
                                float& shown) {
  const float amount = GetAmountEXP(card);
  shown = std::clamp(amount, 0.0f, 1.0f);
  bar.set_width(static_cast<int>(static_cast<float>(mBarWidth) * shown));
  label.set_text(card.enchant == PlayerCardData::Instance().CardMaxEnchant()
                     ? std::string("Max")
                     : WQX_Text::PercentDetailString(amount, 2));
}

// Needs both records; if either is null the panel keeps what it showed before, cost included.
void UICardEnchantInfo::SetUp(const CS_CardData* prevCard, const CS_CardData* nextCard, int cost) {
  if (prevCard == nullptr || nextCard == nullptr) return;
  m_HP->set_text(std::to_string(prevCard->max_hp));
  m_NextHP->set_text(std::to_string(nextCard->max_hp));
  m_AddHP->set_text(Bonus(prevCard->max_hp, nextCard->max_hp));
  m_Attack->set_text(std::to_string(prevCard->attack_power));
  m_NextAttack->set_text(std::to_string(nextCard->attack_power));
  m_AddAttack->set_text(Bonus(prevCard->attack_power, nextCard->attack_power));
  m_Defense->set_text(std::to_string(prevCard->defense_power));
  m_NextDefense->set_text(std::to_string(nextCard->defense_power));
  m_AddDefense->set_text(Bonus(prevCard->defense_power, nextCard->defense_power));
  ShowExp(*prevCard, *m_CardEXP, *m_CardEXPBar, mCurrentBar);
  ShowExp(*nextCard, *m_CardNextEXP, *m_CardNextEXPBar, mNextBar);
  m_Level->set_text(std::to_string(prevCard->enchant));
  m_NextLevel->set_text(std::to_string(nextCard->enchant));
  CostUpdate(cost);
}

void UICardEnchantInfo::CostUpdate(int cost) {
  mCost = cost;
  m_Gold->set_text(KVL::Format("{0:#,##0}", cost));
  // Gold equal to the cost is enough and stays white.
  m_Gold->set_color(UIColor::GetPresetColor(
      PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold) < cost ? UIColor::eCOLOR_PRE_SET::Red
                                                                : UIColor::eCOLOR_PRE_SET::White));
}
