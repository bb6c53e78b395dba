#include "screens/battle_hud/UIBattle_UIRaidMode.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "data/RaidAnnounceInfoManager.h"
#include "engine/time/Time.h"
#include "framework/core/WaitEventDelegate.h"
#include "kvl/data/Format.h"
#include "player/PlayerRaidData.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_Talk.h"

// ---- rules ----

RaidHPCycle RaidHPCycleOf(double amount, double fraction, int colours) {
  RaidHPCycle cycle;
  amount = std::clamp(amount, 0.0, 1.0);  // HP over its maximum, or below 0, from the server
  if (fraction <= 0 || colours <= 0) {
    cycle.front = amount;
    return cycle;
  }
  cycle.index = static_cast<int>(std::trunc((1.0 - amount) / fraction)) % colours;
  const double rest = std::fmod(amount, fraction);
  // A share that is a whole number of bars leaves the current bar full, not empty (at 100% the
  // first bar is full, at exactly one bar the last bar is).
  cycle.front = rest == 0.0 && amount > 0 ? 1.0 : rest / fraction;
  if (amount > fraction) cycle.next = cycle.index + 1 >= colours ? 0 : cycle.index + 1;
  return cycle;
}

std::string RaidBossHPText(std::int32_t hp, std::int32_t hpMax, std::int32_t shield, bool percent) {
  const float amount = hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
  if (shield >= 1) {
    return percent ? KVL::Format("{0}/{1:P2}", shield, amount) : KVL::Format("{0}/{1}", shield, hp);
  }
  return percent ? KVL::Format("{0:P2}", amount) : KVL::Format("{0}/{1}", hp, hpMax);
}

std::optional<std::int32_t> TakeCrossedRates(std::vector<std::int32_t>& rates, float hpPercent) {
  std::optional<std::int32_t> lowest;
  for (auto it = rates.begin(); it != rates.end();) {
    if (hpPercent <= static_cast<float>(*it)) {
      lowest = lowest ? std::min(*lowest, *it) : *it;
      it = rates.erase(it);
    } else {
      ++it;
    }
  }
  return lowest;
}

// ---- gauges ----

void RaidBossGauge::SetHPAmount(float amount) {
  if (m_BossHPGauge) m_BossHPGauge->set_fillAmount(amount);
}

void RaidBossGauge::SetHPAmountFrontBack(bool, float amount, float, const engine::Color&, const engine::Color&) {
  SetHPAmount(amount);
}

float RaidBossGauge::GetHPAmount() const {
  return m_BossHPGauge ? m_BossHPGauge->fillAmount() : 0.0f;
}

void GuildCrackBossGauge::SetHPAmount(float amount) {
  mCurrenAmount = amount;
  if (m_BossHPGaugeBack) m_BossHPGaugeBack->set_fillAmount(amount);
  if (m_BossHPGaugeFront) m_BossHPGaugeFront->set_fillAmount(amount);
}

void GuildCrackBossGauge::SetHPAmountFrontBack(bool backHide, float amount, float front,
                                               const engine::Color& frontColor, const engine::Color& backColor) {
  mCurrenAmount = amount;
  if (m_BossHPGaugeFront) {
    m_BossHPGaugeFront->set_fillAmount(front);
    m_BossHPGaugeFront->set_color(frontColor);
  }
  if (m_BossHPGaugeBack) {
    m_BossHPGaugeBack->set_fillAmount(backHide ? 0.0f : 1.0f);
    if (!backHide) m_BossHPGaugeBack->set_color(backColor);
  }
}

float GuildCrackBossGauge::GetFrontAmount() const {
  return m_BossHPGaugeFront ? m_BossHPGaugeFront->fillAmount() : 0.0f;
}

// ---- history ----

void UIBattle_UIRaidModeHistory::Init() {
  mMessageQueue.clear();
  Show(false);
}

void UIBattle_UIRaidModeHistory::ShowMessage(const std::string& text) {
  mMessageQueue.push_back(text);
  // A message keeps the line for its delay; the queue moves on when the delay runs out.
  if (mDelayTimer <= 0) CheckNext();
}

void UIBattle_UIRaidModeHistory::CheckNext() {
  if (!mMessageQueue.empty()) {
    mHideTimer = 0;
    mDelayTimer = m_DelayForNextMessage;
    if (m_HistoryText) m_HistoryText->set_text(mMessageQueue.front());
    mMessageQueue.pop_front();
    Show(true);
    return;
  }
  mHideTimer = m_HideWaitTime;
}

void UIBattle_UIRaidModeHistory::Update() {
  if (!mIsShow) return;
  const float dt = engine::Time::deltaTime();
  if (mDelayTimer > 0) {
    mDelayTimer -= dt;
    if (mDelayTimer <= 0) CheckNext();
    return;
  }
  if (mHideTimer > 0) {
    mHideTimer -= dt;
    if (mHideTimer <= 0) Show(false);
  }
}

void UIBattle_UIRaidModeHistory::Show(bool show) {
  mIsShow = show;
  if (m_Frame) m_Frame->set_alpha(show ? 1.0f : 0.0f);
}

// ---- the panel ----

void UIBattle_UIRaidMode::UIInit(eBattleMode mode) {
  mMode = mode;
  if (m_Root) m_Root->set_alpha(0);
  if (m_StepText) m_StepText->set_text("");
  if (m_UserTimeText) m_UserTimeText->set_text("");
  if (m_HistoryComp) m_HistoryComp->Init();
  mBossHPGaugeCycleChangePercent = 0;
  mBossHPGaugeCycleColorChange.clear();
  const bool single = mode == eBattleMode::Raid;
  if (m_RaidBossGauge) m_RaidBossGauge->gameObject().SetActive(single);
  if (m_GuildCrackBossGauge) m_GuildCrackBossGauge->gameObject().SetActive(!single);
  mBossGauge = single ? static_cast<RaidGaugeBase*>(m_RaidBossGauge.get()) : m_GuildCrackBossGauge.get();
  if (mBossGauge != nullptr) {
    mBossGauge->SetHPAmount(0);
    if (mBossGauge->m_BossHPText) mBossGauge->m_BossHPText->set_text(single ? "0/0" : "");
    if (mBossGauge->m_BossShieldGauge) mBossGauge->m_BossShieldGauge->set_fillAmount(0);
  }
  if (mode == eBattleMode::RaidGuildCrackBoss) UpdateBattlePlayerCount(BattleData::Instance().GuildCrackBossPlayerCount);
}

void UIBattle_UIRaidMode::SetHPColorCycle(double fraction, std::vector<engine::Color> colours) {
  if (fraction <= 0 || colours.empty()) {
    mBossHPGaugeCycleChangePercent = 0;
    mBossHPGaugeCycleColorChange.clear();
    return;
  }
  mBossHPGaugeCycleChangePercent = fraction;
  mBossHPGaugeCycleColorChange = std::move(colours);
}

void UIBattle_UIRaidMode::BattleStart(UIBattle_Deck* bossDeck, int currStep) {
  if (m_Root) m_Root->set_alpha(1);
  if (mBossGauge != nullptr && !(mMode == eBattleMode::RaidGuildCrackBoss && currStep != 1)) mBossGauge->SetHPAmount(0);
  if (m_BossAnnounce) m_BossAnnounce->Init(nullptr);
  mBossCard = nullptr;
  if (bossDeck == nullptr) return;
  for (int i = 0; i < bossDeck->CardCount(); ++i) {
    UIBattle_Card* card = bossDeck->GetCard(i);
    if (card != nullptr && card->GetCard() != nullptr &&
        card->GetCard()->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss) {
      mBossCard = card;
      break;
    }
  }
  if (mBossCard == nullptr) return;
  mBossCard->OnHPChangeCallback = [this](int hp, int hpMax, int shield, bool percent) {
    OnUpdateBossHP(hp, hpMax, shield, percent);
  };
  if (m_BossAnnounce) m_BossAnnounce->SetBattleCard(mBossCard);
}

void UIBattle_UIRaidMode::UIUnInit() {
  if (mBossCard != nullptr) mBossCard->OnHPChangeCallback = nullptr;
  mBossCard = nullptr;
  if (m_BossAnnounce) m_BossAnnounce->UnInit();
  if (m_HistoryComp) m_HistoryComp->UnInit();
}

void UIBattle_UIRaidMode::OnUpdateBossHP(std::int32_t hp, std::int32_t hpMax, std::int32_t shield, bool markPercent) {
  if (mBossGauge == nullptr) return;
  // A boss without maximum HP shows empty gauges rather than dividing by zero.
  const float amount = hpMax > 0 ? static_cast<float>(hp) / static_cast<float>(hpMax) : 0.0f;
  if (mBossHPGaugeCycleChangePercent <= 0) {
    mBossGauge->SetHPAmount(amount);
  } else {
    const int colours = static_cast<int>(mBossHPGaugeCycleColorChange.size());
    const RaidHPCycle cycle = RaidHPCycleOf(amount, mBossHPGaugeCycleChangePercent, colours);
    mBossGauge->SetHPAmountFrontBack(false, amount, static_cast<float>(cycle.front),
                                     mBossHPGaugeCycleColorChange[cycle.index],
                                     mBossHPGaugeCycleColorChange[cycle.next.value_or(0)]);
  }
  if (mBossGauge->m_BossShieldGauge) {
    mBossGauge->m_BossShieldGauge->set_fillAmount(
        shield >= 1 && hpMax > 0 ? static_cast<float>(shield) / static_cast<float>(hpMax) : 0.0f);
  }
  if (mBossGauge->m_BossHPText) mBossGauge->m_BossHPText->set_text(RaidBossHPText(hp, hpMax, shield, markPercent));
}

void UIBattle_UIRaidMode::UpdateRaidCommandWaiting(float waitingTime) {
  if (!m_UserTimeText) return;
  const int left = static_cast<int>(std::ceil(BattleData::Instance().RaidCommandTimeout - waitingTime));
  m_UserTimeText->set_text(GlobalData::GetLocalizeText("Battle_RaidCommandWaiting", left));
}

void UIBattle_UIRaidMode::UpdateBattleStep(int currStep, int maxStep) {
  if (!m_StepText) return;
  if (maxStep == 1) {
    m_StepText->set_text("");
    return;
  }
  m_StepText->set_text(GlobalData::GetLocalizeText("Battle_DungeonBattleStep", KVL::Format("{0}/{1}", currStep, maxStep)));
}

void UIBattle_UIRaidMode::UpdateBattlePlayerCount(int count) {
  if (mMode != eBattleMode::RaidGuildCrackBoss || !m_BattlePlayerCountText) return;
  m_BattlePlayerCountText->set_text(GlobalData::GetLocalizeText("Battle_GuildCrackBossPlayerCount", count));
}

void UIBattle_UIRaidMode::CheckBossAnnounce(WaitEventDelegate* wait) {
  if (mBossAnnounceEmpty) return;
  const std::int32_t raid = BattleData::Instance().RaidIDN;
  if (!mBossAnnounceList) {
    const RaidAnnounceInfo* row = RaidAnnounceInfoManager::Instance().GetInfoByIntKey(raid);
    if (row == nullptr) {
      mBossAnnounceEmpty = true;
      return;
    }
    mBossAnnounceList = row->AnnounceHPRateList;
    std::sort(mBossAnnounceList->begin(), mBossAnnounceList->end(), std::greater<>());
  }
  if (mBossCard == nullptr || mBossCard->GetCard() == nullptr) return;
  const std::optional<std::int32_t> rate = TakeCrossedRates(*mBossAnnounceList, mBossCard->GetCard()->HPPercent());
  ShowAnnounce(rate ? PlayerRaidData::GetBossAnnounceKey(raid, *rate) : std::string(), wait);
}

void UIBattle_UIRaidMode::ShowAnnounce(const std::string& textOrKey, WaitEventDelegate* wait) {
  if (textOrKey.empty() || !m_BossAnnounce) return;
  std::function<void()> done;
  if (wait != nullptr) done = wait->GetCallbackTween();
  m_BossAnnounce->AddTalk(textOrKey, std::move(done));
}

void UIBattle_UIRaidMode::ShowPlayerHistory(const std::string& text) {
  if (text.empty() || !m_HistoryComp) return;
  m_HistoryComp->ShowMessage(text);
}
