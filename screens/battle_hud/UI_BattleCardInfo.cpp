#include "screens/battle_hud/UI_BattleCardInfo.h"

#include <string>

#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "kvl/data/Format.h"
#include "screens/battle_hud/UIBattleCardDetail.h"
#include "screens/battle_hud/UIBattleCardInfoBuff.h"
#include "screens/battle_hud/UIBattleCardInfoSkill.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"

std::optional<BattleCardPlace> NextBattleCardPlace(const std::vector<bool> hidden[2], BattleCardPlace current,
                                                    bool forward, bool takeHidden) {
  const int own = current.first;
  const int other = 1 - own;
  const auto size = [&](int deck) { return static_cast<int>(hidden[deck].size()); };
  // The three runs: the rest of the own deck, the other deck whole, the own deck whole.
  const std::pair<int, int> runs[3] = {
      {own, forward ? current.second + 1 : current.second - 1},
      {other, forward ? 0 : size(other) - 1},
      {own, forward ? 0 : size(own) - 1},
  };
  for (const auto& [deck, start] : runs) {
    for (int i = start; i >= 0 && i < size(deck); i += forward ? 1 : -1) {
      if (!hidden[deck][static_cast<std::size_t>(i)] || takeHidden) return BattleCardPlace{deck, i};
    }
  }
  return std::nullopt;
}

void UI_BattleCardInfo::Init(UIBattle_UI* hud, float /*screenWidth*/, float /*screenHeight*/) {
  UIBase::Init();
  mBattleUI = hud;
  mIsOpen = false;
  UpdatePause = false;
  mHPWaitShieldMonitor = false;
  if (m_MainRoot) m_MainRoot->set_alpha(0);
  if (m_Detail) m_Detail->Init();
  if (m_Skill) m_Skill->Init(4);
  if (m_Buff) m_Buff->Init(6);
  mMonitor = std::make_shared<JQNumericMonitoringManager>();
  const float gap = BattleData::MONITOR_UPDATE_TIME;
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastHPMaxMonitorValue; },
      [this](int v, JQNumericMonitoringType) {
        mCurrHPMaxMonitorValue = v;
        RedrawHP();
      },
      gap));
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastShieldMonitorValue; },
      [this](int v, JQNumericMonitoringType state) {
        // The shield drains first: HP waits while the shield animates.
        if (state == JQNumericMonitoringType::Start) mHPWaitShieldMonitor = true;
        if (state == JQNumericMonitoringType::Finish || state == JQNumericMonitoringType::Reset) {
          mHPWaitShieldMonitor = false;
        }
        mCurrShieldMonitorValue = v;
        RedrawHP();
      },
      gap));
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mLastHPMonitorValue; },
      [this](int v, JQNumericMonitoringType) {
        mCurrHPMonitorValue = v;
        RedrawHP();
      },
      gap, [this] { return !mHPWaitShieldMonitor; }));
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mAttackMonitorValue; },
      [this](int v, JQNumericMonitoringType) {
        if (m_Attack) m_Attack->set_text(std::to_string(v));
      },
      gap));
  mMonitor->Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return mDefenseMonitorValue; },
      [this](int v, JQNumericMonitoringType) {
        if (m_Defence) m_Defence->set_text(std::to_string(v));
      },
      gap));
}

void UI_BattleCardInfo::Uninit() {
  if (mMonitor) mMonitor->Clear();
  mMonitor.reset();
  if (m_Detail) m_Detail->UnInit();
  if (m_Skill) m_Skill->UnInit();
  if (m_Buff) m_Buff->UnInit();
  mBattleCard = nullptr;
  mBattleUI = nullptr;
  UIBase::Uninit();
}

void UI_BattleCardInfo::ReadSources() {
  const Card* card = mBattleCard != nullptr ? mBattleCard->GetCard() : nullptr;
  if (card == nullptr) return;
  mLastHPMonitorValue = card->HP();
  mLastHPMaxMonitorValue = card->HPMax();
  mLastShieldMonitorValue = card->Shield();
  mAttackMonitorValue = card->AttackPower();
  mDefenseMonitorValue = card->DefensePower();
}

void UI_BattleCardInfo::RedrawHP() {
  // A card without maximum HP shows empty bars rather than dividing by zero.
  const float max = static_cast<float>(mCurrHPMaxMonitorValue);
  const float hpShare = max > 0 ? static_cast<float>(mCurrHPMonitorValue) / max : 0.0f;
  if (m_NowHPGuage) m_NowHPGuage->set_value(hpShare);
  const bool percent = mBattleCard != nullptr && mBattleCard->MarkHPPercent();
  if (m_NowHP) m_NowHP->set_text(percent ? KVL::Format("{0:P2}", hpShare) : std::to_string(mCurrHPMonitorValue));
  if (m_MaxHP) m_MaxHP->set_text(percent ? "/ 100%" : "/ " + std::to_string(mCurrHPMaxMonitorValue));
  if (mCurrShieldMonitorValue < 1) {
    if (m_ShieldGaugeText) m_ShieldGaugeText->set_text("");
    if (m_ShieldGauge) m_ShieldGauge->set_value(0);
  } else {
    if (m_ShieldGaugeText) m_ShieldGaugeText->set_text(std::to_string(mCurrShieldMonitorValue));
    if (m_ShieldGauge) m_ShieldGauge->set_value(max > 0 ? static_cast<float>(mCurrShieldMonitorValue) / max : 0.0f);
  }
}

void UI_BattleCardInfo::Setup(UIBattle_Card* battleCard) {
  if (battleCard == nullptr || battleCard == mBattleCard) return;
  mBattleCard = battleCard;
  ReadSources();
  mHPWaitShieldMonitor = false;
  if (mMonitor) mMonitor->Reset();
  if (m_Skill) m_Skill->Setup(battleCard->GetCard());
  if (m_Buff) m_Buff->Setup(battleCard);
  if (m_Detail) m_Detail->Setup(battleCard);
}

void UI_BattleCardInfo::OnClickedDetail() {
  if (m_Detail) m_Detail->SetShow(!m_Detail->IsShow(), false);
}

void UI_BattleCardInfo::Open() {
  if (mIsOpen) return;
  mIsOpen = true;
  if (m_MainRoot) m_MainRoot->set_alpha(1);
}

void UI_BattleCardInfo::Close() {
  if (!mIsOpen) return;
  mIsOpen = false;
  mBattleCard = nullptr;
  if (m_MainRoot) m_MainRoot->set_alpha(0);
}

void UI_BattleCardInfo::CloseIfThis(UIBattle_Card* battleCard) {
  if (mIsOpen && battleCard == mBattleCard) Close();
}

void UI_BattleCardInfo::Walk(bool forward) {
  if (mBattleCard == nullptr) return;
  std::vector<bool> hidden[2];
  std::optional<BattleCardPlace> current;
  for (int d = 0; d < 2; ++d) {
    if (mDecks[d] == nullptr) continue;
    for (int i = 0; i < mDecks[d]->CardCount(); ++i) {
      UIBattle_Card* widget = mDecks[d]->GetCard(i);
      const Card* card = widget != nullptr ? widget->GetCard() : nullptr;
      hidden[d].push_back(card == nullptr || card->IsContainSecretValue(eCardSecretValueFlag::BattleCardInfoHidden));
      if (widget == mBattleCard) current = BattleCardPlace{d, i};
    }
  }
  if (!current) return;
  // Development builds reach the hidden cards too.
  const std::optional<BattleCardPlace> next =
      NextBattleCardPlace(hidden, *current, forward, GlobalData::g_IsDevVersion());
  if (next && !(next == current)) Setup(mDecks[next->first]->GetCard(next->second));
}

void UI_BattleCardInfo::LateUpdate() {
  if (mBattleCard == nullptr || !mIsOpen || UpdatePause) return;
  ReadSources();
  if (mMonitor) mMonitor->Update();
  if (m_Skill) m_Skill->UpdateState();
  if (m_Buff) m_Buff->UpdateState(false);
  if (m_Detail && m_Detail->IsShow()) m_Detail->UpdateState(false);
}
