#pragma once
// UIBattle_VSUser: one player's frame on the versus panels (index 0 the own side on the left, 1 the
// opponent): nickname, an animated total-HP gauge, the side flag, the deck number and the chat
// balloon. UIBattle_UIArenaMode: the arena, PvP and arena-lab panel with the two frames and the
// server-run command clock: each side's turn box with the seconds left, the split time gauge and
// the alert when the own time runs low. Every optional widget missing from a template is skipped.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "net/messages/Enums.h"
#include "ui/UIBase.h"

class UIBattle_Deck;

class UIBattle_VSUser : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_VSUser, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Nickname;
  engine::Ref<UISprite> m_HPGauge;
  engine::Ref<UISprite> m_HPGaugeBack;
  engine::Ref<UISpriteMulti> m_Flag;
  engine::Ref<UISprite> m_PvPFlagIcon;
  engine::Ref<UISprite> m_DeckNumberIcon;
  engine::Ref<UISprite> m_ChatBalloon;
  engine::Ref<UILabel> m_ChatText;
  ENGINE_OPTIONAL_REFS(m_Nickname, m_HPGauge, m_HPGaugeBack, m_Flag, m_PvPFlagIcon, m_DeckNumberIcon,
                       m_ChatBalloon, m_ChatText)
  int m_ChatBalloonMinHeight = 140;
  float m_ChatBalloonIdleTime = 2.0f;

  void Init(eBattleMode mode, bool isRight);
  void BattleStart(UIBattle_Deck* deck);
  // Total HP of the side: the gauge that moves towards the new share animates, the other jumps.
  void OnUpdateTotalHP(std::int32_t total, std::int32_t max);
  // A player's line, shown as typed, on the frame of its sender only.
  void OnChatMessage(const std::string& sender, const std::string& text);
  void SetupDeckNumber(int deckGroupIdx);
  void LateUpdate() override;

  float HPMonitorValue() const { return mHPMonitorValue; }
  bool FlagAnimationPlaying() const { return mFlagAnimation; }
  bool ChatShown() const { return mChatTime >= 0; }

 private:
  void UpdateHPGauge(float value);

  eBattleMode mBattleMode = eBattleMode::Duel;
  bool mHPIncrement = true;
  float mHPMonitorValue = 0;
  std::shared_ptr<JQNumericMonitoringManager> mMonitor;
  UIBattle_Deck* mBattleDeck = nullptr;
  bool mFlagAnimation = false;
  float mChatTime = -1;  // seconds the balloon has shown; below 0 hidden
};

class UIBattle_UIArenaMode : public UIBase {
  ENGINE_COMPONENT(UIBattle_UIArenaMode, UIBase)

 public:
  engine::Ref<UIWidget> m_Root;  // dimmed while a card of the own side acts
  engine::Ref<UISprite> m_TimeGaugeAlert;
  engine::Ref<UIProgressBar> m_TimeGaugeLeft;
  engine::Ref<UISprite> m_TimeGaugeRight;
  std::array<engine::Ref<UILabel>, 2> m_TurnInfoText;
  std::array<engine::Ref<UIBattle_VSUser>, 2> m_VSUsers;
  // Where the arena tutorial's pointers rest: the time gauge and the own command time.
  engine::Ref<engine::GameObject> m_guide_timegauge;
  engine::Ref<engine::GameObject> m_guide_playertime;
  ENGINE_OPTIONAL_REFS(m_Root, m_TimeGaugeAlert, m_TimeGaugeLeft, m_TimeGaugeRight, m_TurnInfoText, m_VSUsers,
                       m_guide_timegauge, m_guide_playertime)

  void UIInit(eBattleMode mode);
  void BattleStart(UIBattle_Deck* left, UIBattle_Deck* right);
  void ShowArenaCommandWaiting(bool isSelf, float remain);
  void UpdateArenaCommandWaitingTime(bool isSelf, float remain);
  void HideArenaCommandWaiting(bool isSelf);
  void OnBattleChat(const std::string& sender, const std::string& text);

  bool IsTimeAlert() const { return mTimeAlret; }
  bool IsTurnShown(bool isSelf) const { return mTurnShown[isSelf ? 0 : 1]; }
  int WarnedSecond() const { return mWaiting_time; }

 private:
  void SetTimeAlert(bool on);

  eBattleMode mBattleMode = eBattleMode::Arena;
  bool mTimeAlret = false;
  std::array<bool, 2> mTurnShown{false, false};
  int mWaiting_time = -1;
};
