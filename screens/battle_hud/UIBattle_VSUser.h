#pragma once
// UIBattle_VSUser: one player's frame on the versus panels (index 0 the own side on the left, 1 the
// opponent): the key card's profile picture with its tooltip, nickname, an animated total-HP
// gauge, the side flag, the mode marks (duel side, arena tier and division, versus flag, deck
// number), the chat balloon and, on the opponent's frame, the wait for a dropped connection.
// UIBattle_UIArenaMode: the arena, PvP and arena-lab panel with the two frames and the server-run
// command clock: each side's turn box springing in with the seconds left, its turn marks, the
// split time gauge with its moving arrow and grinding effect, and the alert when the own time
// runs low. Every optional widget missing from a template is skipped.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"
#include "net/messages/Enums.h"
#include "ui/POPUP_Progress.h"
#include "ui/UIBase.h"
#include "ui/UIIcon.h"

class UIBattle_Deck;
class UIBattle_UI;

class UIBattle_VSUser : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_VSUser, engine::Behaviour)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_ProfileImage;
  engine::Ref<UILabel> m_Nickname;
  engine::Ref<UISprite> m_HPGauge;
  engine::Ref<UISprite> m_HPGaugeBack;
  engine::Ref<UISpriteMulti> m_Flag;  // index 0 left, 1 right; may carry an animation
  engine::Ref<UISpriteMulti> m_DuelIcon;
  engine::Ref<UIIcon> m_ArenaTierIcon;
  engine::Ref<UIIcon> m_ArenaDivisionIcon;
  engine::Ref<UISprite> m_PvPFlagIcon;
  engine::Ref<UISprite> m_DeckNumberIcon;
  engine::Ref<UISprite> m_ChatBalloon;
  engine::Ref<UILabel> m_ChatText;
  int m_ChatBalloonMinHeight = 140;
  float m_ChatBalloonIdleTime = 2.0f;
  engine::Ref<TweenAlpha> m_NetWaitIconTween;
  engine::Ref<UISprite> m_NetWaitIcon;
  engine::Ref<UILabel> m_NetWaitTimeText;
  ENGINE_OPTIONAL_REFS(m_ProfileImage, m_Nickname, m_HPGauge, m_HPGaugeBack, m_Flag, m_DuelIcon,
                       m_ArenaTierIcon, m_ArenaDivisionIcon, m_PvPFlagIcon, m_DeckNumberIcon,
                       m_ChatBalloon, m_ChatText, m_NetWaitIconTween, m_NetWaitIcon,
                       m_NetWaitTimeText, mNetWaitProgress)
  ENGINE_METHODS(Tooltip_Draw)

  static constexpr const char* kNetWaitTextKey = "Battle_ArenaBattlePlayerConnectionInvalidAlarm";

  void Init(eBattleMode mode, bool isRight);
  void BattleStart(UIBattle_Deck* deck);
  // Total HP of the side: the gauge that moves towards the new share animates, the other jumps.
  void OnUpdateTotalHP(std::int32_t total, std::int32_t max);
  // A player's line, shown as typed, on the frame of its sender only.
  void OnChatMessage(const std::string& sender, const std::string& text);
  void SetupDeckNumber(int deckGroupIdx);
  // The battle's players: while one is not online and the server gives a timeout, the waiting icon
  // counts it down on unscaled time and a progress popup says so; it closes once all are back.
  void UpdateVersusNetworkState(float timeout);
  void BattleFinished();
  // The profile picture's hold: the key card's leader buff.
  void Tooltip_Draw(bool show);
  void UnInit();
  void Update() override;
  void LateUpdate() override;

  float HPMonitorValue() const { return mHPMonitorValue; }
  bool FlagAnimationPlaying() const { return mFlagAnimation; }
  bool ChatShown() const { return mChatTime >= 0; }
  bool IsNetWait() const { return mNetWait; }
  float NetWaitTimeout() const { return mNetWaitTimeout; }
  POPUP_Progress* NetWaitProgress() const { return mNetWaitProgress.get(); }
  std::int32_t KeyCardIDN() const { return mKeyCardIDN; }

 private:
  void UpdateHPGauge(float value);
  void PlayFlagAnimation();
  void CloseNetWaitProgress();
  void OnNetWaitProgressCreated(POPUP_Progress& popup);
  bool IsRight() const { return mIsRight; }

  eBattleMode mBattleMode = eBattleMode::Duel;
  bool mIsRight = false;
  bool mHPIncrement = true;
  float mHPMonitorValue = 0;
  std::shared_ptr<JQNumericMonitoringManager> mMonitor;
  UIBattle_Deck* mBattleDeck = nullptr;
  std::int32_t mKeyCardIDN = 0;
  float mNetWaitTimeout = 0;
  float mNetWaitTotal = 0;
  bool mNetWait = false;
  bool mNetWaitProgressOpening = false;
  engine::Ref<POPUP_Progress> mNetWaitProgress;
  bool mFlagAnimation = false;
  float mChatTime = -1;  // seconds the balloon has shown; below 0 hidden
};

class UIBattle_UIArenaMode : public UIBase {
  ENGINE_COMPONENT(UIBattle_UIArenaMode, UIBase)

 public:
  static constexpr const char* TIME_GRINDING_EFFECT_ID = "UI_ArenaTimeGrinding";

  engine::Ref<UIWidget> m_Root;  // dimmed while a card of the own side acts
  engine::Ref<engine::Transform> m_AnchorTC;
  engine::Ref<engine::Transform> m_AnchorBL;
  engine::Ref<engine::Transform> m_AnchorBR;
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UISprite> m_TimeGaugeAlert;  // may blink through an animation
  engine::Ref<UIProgressBar> m_TimeGaugeLeft;
  engine::Ref<UISprite> m_TimeGaugeRight;
  engine::Ref<engine::Transform> m_TimeGaugeArrow;
  engine::Vector2 m_TimeGaugeLRSize{40, 10};
  std::array<engine::Ref<UISprite>, 2> m_TurnOn;      // own, opponent
  std::array<engine::Ref<UISprite>, 2> m_TurnOnAnim;  // the marks' animated sprites
  std::array<engine::Ref<UISprite>, 2> m_TurnInfo;    // the turn boxes
  std::array<engine::Ref<UISprite>, 2> m_TurnInfoBG;
  std::array<engine::Ref<UILabel>, 2> m_TurnInfoText;
  engine::Ref<engine::Animation> m_MyTurnInfoTextAnim;  // "Shake"
  engine::Ref<UIPanel> m_EffectPanel;
  std::array<engine::Ref<UIBattle_VSUser>, 2> m_VSUsers;
  // Where the arena tutorial's pointers rest: the time gauge and the own command time.
  engine::Ref<engine::GameObject> m_guide_timegauge;
  engine::Ref<engine::GameObject> m_guide_playertime;
  ENGINE_OPTIONAL_REFS(m_Root, m_AnchorTC, m_AnchorBL, m_AnchorBR, m_Frame, m_TimeGaugeAlert,
                       m_TimeGaugeLeft, m_TimeGaugeRight, m_TimeGaugeArrow, m_TurnOn, m_TurnOnAnim,
                       m_TurnInfo, m_TurnInfoBG, m_TurnInfoText, m_MyTurnInfoTextAnim,
                       m_EffectPanel, m_VSUsers, m_guide_timegauge, m_guide_playertime)
  ENGINE_METHODS(OnArenaTimeGaugeLeftValueChanged)

  void UIInit(eBattleMode mode, UIBattle_UI* battleUI = nullptr);
  void UIUnInit();
  void BattleStart(UIBattle_Deck* left, UIBattle_Deck* right);
  // grid: the HUD's bottom-left buttons, which follow the own turn box while it shows.
  void ShowArenaCommandWaiting(bool isSelf, float remain, UIGrid* grid = nullptr);
  void UpdateArenaCommandWaitingTime(bool isSelf, float remain);
  void HideArenaCommandWaiting(bool isSelf);
  void UpdateVersusNetworkState(float timeout);
  void OnBattleChat(const std::string& sender, const std::string& text);
  void BattleFinished();
  void UpdateBattleStep(int enemyStep, int myStep);
  // The left bar's change: the arrow leans past the thumb's locked range.
  void OnArenaTimeGaugeLeftValueChanged();
  void LateUpdate() override;

  bool IsTimeAlert() const { return mTimeAlret; }
  bool IsTurnShown(bool isSelf) const { return mTurnShown[isSelf ? 0 : 1]; }
  int WarnedSecond() const { return mWaiting_time; }
  bool IsGridFollowing() const { return mLBGridTransform != nullptr; }

 private:
  void SetTimeAlert(bool on);
  float BoxWidth(int k) const;
  float SafeMargin() const;

  eBattleMode mBattleMode = eBattleMode::Arena;
  bool mTimeAlret = false;
  std::array<bool, 2> mTurnShown{false, false};
  engine::Vector3 mLBGridTransformWorldPos;
  bool mIsLoadEffect = false;
  UIBattle_UI* mBattleUI = nullptr;
  engine::Ref<engine::Transform> mLBGridTransform;
  engine::Vector3 mLastSelfTurnInfoPos;
  int mWaiting_time = -1;
  engine::Vector3 tmpLastArrowPos;
};
