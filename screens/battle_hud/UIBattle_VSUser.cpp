#include "screens/battle_hud/UIBattle_VSUser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/GlobalData.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "engine/time/Time.h"
#include "framework/media/widgets/JQNumericMonitoringFloat.h"
#include "screens/battle_hud/UIBattle_Deck.h"

namespace {

constexpr float kChatFadeTime = 0.5f;

bool IsVersusMode(eBattleMode mode) {
  switch (mode) {
    case eBattleMode::Duel:
    case eBattleMode::Duel2:
    case eBattleMode::Arena:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- the frame ----

void UIBattle_VSUser::Init(eBattleMode mode, bool isRight) {
  mBattleMode = mode;
  if (m_Nickname) m_Nickname->set_text("");
  if (m_ChatText) m_ChatText->set_text("");
  mHPMonitorValue = 0;
  mHPIncrement = true;
  if (m_HPGauge) m_HPGauge->set_fillAmount(0);
  if (m_HPGaugeBack) m_HPGaugeBack->set_fillAmount(0);
  if (m_Flag) m_Flag->set_activeIndex(isRight ? 1 : 0);
  mChatTime = -1;
  if (m_ChatBalloon) m_ChatBalloon->set_alpha(0);
  if (m_DeckNumberIcon) m_DeckNumberIcon->gameObject().SetActive(false);
  if (m_PvPFlagIcon) {
    m_PvPFlagIcon->gameObject().SetActive(mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab);
  }
  mMonitor = std::make_shared<JQNumericMonitoringManager>();
  if (IsVersusMode(mode)) {
    mMonitor->Add(std::make_unique<JQNumericMonitoringFloat>(
        [this] { return mHPMonitorValue; },
        [this](float value, JQNumericMonitoringType) { UpdateHPGauge(value); }, BattleData::MONITOR_UPDATE_TIME));
  }
}

void UIBattle_VSUser::BattleStart(UIBattle_Deck* deck) {
  mBattleDeck = deck;
  const CardDeck* cards = deck != nullptr ? deck->GetCardDeck() : nullptr;
  if (m_Nickname) m_Nickname->set_text(cards != nullptr ? cards->mVSNickName : std::string());
  if (deck != nullptr) {
    deck->SetHPChangeCallback([this](std::int32_t total, std::int32_t max) { OnUpdateTotalHP(total, max); });
  }
}

void UIBattle_VSUser::OnUpdateTotalHP(std::int32_t total, std::int32_t max) {
  // A side without maximum HP shows empty gauges rather than dividing by zero.
  const float share = max > 0 ? static_cast<float>(total) / static_cast<float>(max) * 100.0f : 0.0f;
  if (share > mHPMonitorValue) {
    if (m_HPGaugeBack) m_HPGaugeBack->set_fillAmount(share / 100.0f);
    mHPIncrement = true;
  } else if (share < mHPMonitorValue) {
    if (m_HPGauge) m_HPGauge->set_fillAmount(share / 100.0f);
    mHPIncrement = false;
  }
  mHPMonitorValue = share;
}

void UIBattle_VSUser::UpdateHPGauge(float value) {
  UISprite* gauge = mHPIncrement ? m_HPGauge.get() : m_HPGaugeBack.get();
  if (gauge != nullptr) gauge->set_fillAmount(value * 0.01f);
}

void UIBattle_VSUser::OnChatMessage(const std::string& sender, const std::string& text) {
  if (text.empty() || sender.empty()) return;
  if (!m_Nickname || m_Nickname->text() != sender) return;
  if (m_ChatText) {
    m_ChatText->set_supportEncoding(false);  // the player's words, not markup
    m_ChatText->set_text(text);
  }
  if (m_ChatBalloon) {
    const int textHeight = m_ChatText ? m_ChatText->height() : 0;
    m_ChatBalloon->set_height(std::max(m_ChatBalloonMinHeight, textHeight + 100));
    m_ChatBalloon->set_alpha(1);
  }
  mChatTime = 0;
}

void UIBattle_VSUser::SetupDeckNumber(int deckGroupIdx) {
  if (m_PvPFlagIcon) m_PvPFlagIcon->gameObject().SetActive(false);
  if (m_DeckNumberIcon) {
    char name[32];
    std::snprintf(name, sizeof name, "icon_deckNum_%02d", deckGroupIdx);
    m_DeckNumberIcon->set_spriteName(name);
    m_DeckNumberIcon->gameObject().SetActive(true);
  }
  mFlagAnimation = deckGroupIdx >= 2;
}

void UIBattle_VSUser::LateUpdate() {
  if (mMonitor) mMonitor->Update();
  if (mChatTime < 0) return;
  mChatTime += engine::Time::deltaTime();
  const float fade = mChatTime - m_ChatBalloonIdleTime;
  if (fade <= 0) return;
  const float alpha = std::max(0.0f, 1.0f - fade / kChatFadeTime);
  if (m_ChatBalloon) m_ChatBalloon->set_alpha(alpha);
  if (alpha <= 0) mChatTime = -1;
}

// ---- the arena panel ----

void UIBattle_UIArenaMode::UIInit(eBattleMode mode) {
  mBattleMode = mode;
  if (m_TimeGaugeAlert) m_TimeGaugeAlert->set_alpha(0);
  if (m_TimeGaugeLeft) m_TimeGaugeLeft->set_value(0.5f);
  if (m_TimeGaugeRight) m_TimeGaugeRight->set_fillAmount(0.5f);
  for (auto& text : m_TurnInfoText) {
    if (text) text->set_text("");
  }
  mTurnShown = {false, false};
  mTimeAlret = false;
  for (std::size_t i = 0; i < m_VSUsers.size(); ++i) {
    if (m_VSUsers[i]) m_VSUsers[i]->Init(mode, i == 1);
  }
}

void UIBattle_UIArenaMode::BattleStart(UIBattle_Deck* left, UIBattle_Deck* right) {
  if (m_VSUsers[0]) m_VSUsers[0]->BattleStart(left);
  if (m_VSUsers[1]) m_VSUsers[1]->BattleStart(right);
}

void UIBattle_UIArenaMode::ShowArenaCommandWaiting(bool isSelf, float remain) {
  mTurnShown[isSelf ? 0 : 1] = true;
  UpdateArenaCommandWaitingTime(isSelf, remain);
}

void UIBattle_UIArenaMode::UpdateArenaCommandWaitingTime(bool isSelf, float remain) {
  const BattleData& data = BattleData::Instance();
  const int seconds = static_cast<int>(std::ceil(remain));
  UILabel* text = m_TurnInfoText[isSelf ? 0 : 1].get();
  if (seconds > data.ArenaCommandWaitingAlertTime) {
    if (text != nullptr) text->set_text(GlobalData::GetLocalizeText("Battle_ArenaCommandWaiting", seconds));
  } else {
    if (text != nullptr) text->set_text(GlobalData::GetLocalizeText("Battle_ArenaCommandWaitingWarning", seconds));
    if (isSelf && seconds != mWaiting_time) mWaiting_time = seconds;  // the own text shakes once a second
  }
  const float timeout = data.ArenaCommandWaitingTimout;
  const float a = timeout > 0 ? remain / timeout * 0.5f : 0.0f;
  if (isSelf) {
    if (m_TimeGaugeLeft) m_TimeGaugeLeft->set_value(a);
    if (m_TimeGaugeRight) m_TimeGaugeRight->set_fillAmount(1 - a);
    SetTimeAlert(remain <= data.ArenaCommandWaitingAlertTime);
  } else {
    if (m_TimeGaugeRight) m_TimeGaugeRight->set_fillAmount(a);
    if (m_TimeGaugeLeft) m_TimeGaugeLeft->set_value(1 - a);
  }
}

void UIBattle_UIArenaMode::HideArenaCommandWaiting(bool isSelf) {
  mTurnShown[isSelf ? 0 : 1] = false;
  SetTimeAlert(false);
}

void UIBattle_UIArenaMode::SetTimeAlert(bool on) {
  if (on == mTimeAlret) return;
  mTimeAlret = on;
  if (m_TimeGaugeAlert) m_TimeGaugeAlert->set_alpha(on ? 1.0f : 0.0f);
}

void UIBattle_UIArenaMode::OnBattleChat(const std::string& sender, const std::string& text) {
  for (auto& user : m_VSUsers) {
    if (user) user->OnChatMessage(sender, text);
  }
}
