#pragma once
// UIBattle_UIRaidMode: the raid-type modes' panel (raid, guild crack boss, guild raid boss 2,
// stack damage raid): the boss's HP gauge, single or colour-cycling by bars, with its shield and
// HP text, the step text, the own command countdown, the battling players, the boss
// announcements in a talk bubble and a one-line history of the other players' events. Every value
// comes from the boss card widget's callbacks, the HUD root and the battle page.
// UIBattle_UIRaidModeHistory: the history line, messages one after another.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"
#include "ui/UIBase.h"
#include "ui/UI_CardSmall.h"

class UIBattle_Card;
class UIBattle_Deck;
class UIBattle_Talk;
class UIBattle_UI;
class WaitEventDelegate;

// The bar of a colour-cycling HP gauge: `index` colours the draining bar, `next` the one below
// (none on the last bar, where colour 0 shows behind).
struct RaidHPCycle {
  int index = 0;
  double front = 0;
  std::optional<int> next;
};
// amount: HP as a fraction; fraction: the HP of one bar; colours: how many colours repeat.
RaidHPCycle RaidHPCycleOf(double amount, double fraction, int colours);
// The HP text for the values, the shield first when there is one.
std::string RaidBossHPText(std::int32_t hp, std::int32_t hpMax, std::int32_t shield, bool percent);
// Takes out of `rates` (highest first) every rate the HP percent has reached; the lowest of them.
std::optional<std::int32_t> TakeCrossedRates(std::vector<std::int32_t>& rates, float hpPercent);

class RaidGaugeBase : public engine::Behaviour {
  ENGINE_COMPONENT(RaidGaugeBase, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_BossGaugeRoot;
  engine::Vector3 m_BossGaugeAnimFrom;  // the root's place before the battle starts
  engine::Vector3 m_BossGaugeAnimTo;    // and while the boss fights
  engine::Ref<UISprite> m_BossShieldGauge;
  engine::Ref<UILabel> m_BossHPText;
  engine::Ref<UISpriteMulti> m_BossActiveTimeGauge;  // sprite 0 running, 1 casting
  engine::Ref<UISprite> m_BossActiveTimeActive;
  engine::Ref<UISprite> m_BossHPLightEffect;
  ENGINE_OPTIONAL_REFS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText, m_BossActiveTimeGauge,
                       m_BossActiveTimeActive, m_BossHPLightEffect)

  virtual void SetHPAmount(float /*amount*/) {}
  virtual void SetHPAmountFrontBack(bool /*backHide*/, float /*amount*/, float /*front*/,
                                    const engine::Color& /*frontColor*/,
                                    const engine::Color& /*backColor*/) {}
  virtual float GetHPAmount() const { return 0; }
  virtual float GetFrontAmount() const { return 0; }
};

class RaidBossGauge : public RaidGaugeBase {
  ENGINE_COMPONENT(RaidBossGauge, RaidGaugeBase)

 public:
  engine::Ref<UISprite> m_BossHPGauge;
  ENGINE_OPTIONAL_REFS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText, m_BossActiveTimeGauge,
                       m_BossActiveTimeActive, m_BossHPLightEffect, m_BossHPGauge)

  void SetHPAmount(float amount) override;
  void SetHPAmountFrontBack(bool backHide, float amount, float front,
                            const engine::Color& frontColor,
                            const engine::Color& backColor) override;
  float GetHPAmount() const override;
  float GetFrontAmount() const override { return GetHPAmount(); }
};

class GuildCrackBossGauge : public RaidGaugeBase {
  ENGINE_COMPONENT(GuildCrackBossGauge, RaidGaugeBase)

 public:
  engine::Ref<UISprite> m_BossHPGaugeBack;
  engine::Ref<UISprite> m_BossHPGaugeFront;
  ENGINE_OPTIONAL_REFS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText, m_BossActiveTimeGauge,
                       m_BossActiveTimeActive, m_BossHPLightEffect, m_BossHPGaugeBack,
                       m_BossHPGaugeFront)

  void SetHPAmount(float amount) override;
  void SetHPAmountFrontBack(bool backHide, float amount, float front,
                            const engine::Color& frontColor,
                            const engine::Color& backColor) override;
  float GetHPAmount() const override { return mCurrenAmount; }
  float GetFrontAmount() const override;

 private:
  float mCurrenAmount = 0;
};

class UIBattle_UIRaidModeHistory : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_UIRaidModeHistory, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Frame;
  engine::Vector2 m_FrameSideMargin;
  engine::Ref<UILabel> m_HistoryText;
  ENGINE_OPTIONAL_REFS(m_Frame, m_HistoryText)
  float m_HideWaitTime = 1.0f;
  float m_DelayForNextMessage = 0.2f;
  float m_SpringStrength = 10.0f;
  engine::Vector2 m_PositionYShowHide;  // x: the local y when shown, y: when hidden

  void Init();
  void UnInit() { mMessageQueue.clear(); }
  void ShowMessage(const std::string& text);
  void Update() override;
  bool IsShow() const { return mIsShow; }

 private:
  void CheckNext();
  void Show(bool show, bool forced = false);

  bool mIsShow = false;
  float mHideTimer = 0;
  float mDelayTimer = 0;
  std::deque<std::string> mMessageQueue;
};

// The guild's block of the crack-boss and guild-boss panels.
struct GuildCrackBossInfo {
  engine::Ref<UIWidget> m_Root;
  engine::Ref<engine::GameObject> m_GuildEmblemParent;
  engine::Ref<UILabel> m_GuildName;
  engine::Ref<LocalizeText> m_BattlePlayerCountText;
  engine::Ref<LocalizeText> m_RemainEndTimeText;
  engine::Ref<UILabel> m_RemainPlayTimeText;
  engine::Ref<engine::GameObject> m_RewardPosition;
  engine::Ref<UILabel> m_RewardCountText;
};

class UIBattle_UIRaidMode : public UIBase {
  ENGINE_COMPONENT(UIBattle_UIRaidMode, UIBase)

 public:
  engine::Ref<engine::Transform> m_AnchorTC;
  engine::Ref<engine::Transform> m_AnchorTL;
  engine::Ref<engine::Transform> m_AnchorBC;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<RaidBossGauge> m_RaidBossGauge;
  engine::Ref<GuildCrackBossGauge> m_GuildCrackBossGauge;
  engine::Ref<engine::Transform> m_BossGaugeRootTransform;
  engine::Ref<UILabel> m_StepText;
  engine::Ref<engine::GameObject> m_UserFrameParent;
  engine::Ref<UIWidget> m_UserTimeFrame;
  engine::Ref<engine::GameObject> m_UserCardParent;
  engine::Ref<UILabel> m_UserTimeText;
  engine::Ref<UIBattle_UIRaidModeHistory> m_HistoryComp;
  engine::Ref<UIBattle_Talk> m_BossAnnounce;
  GuildCrackBossInfo m_GuildCrackBossInfo;
  ENGINE_OPTIONAL_REFS(m_AnchorTC, m_AnchorTL, m_AnchorBC, m_Root, m_RaidBossGauge,
                       m_GuildCrackBossGauge, m_BossGaugeRootTransform, m_StepText,
                       m_UserFrameParent, m_UserTimeFrame, m_UserCardParent, m_UserTimeText,
                       m_HistoryComp, m_BossAnnounce, m_GuildCrackBossInfo.m_Root,
                       m_GuildCrackBossInfo.m_GuildEmblemParent, m_GuildCrackBossInfo.m_GuildName,
                       m_GuildCrackBossInfo.m_BattlePlayerCountText,
                       m_GuildCrackBossInfo.m_RemainEndTimeText,
                       m_GuildCrackBossInfo.m_RemainPlayTimeText,
                       m_GuildCrackBossInfo.m_RewardPosition,
                       m_GuildCrackBossInfo.m_RewardCountText, mCardSmall, mGuildEmblem)
  ENGINE_METHODS(OnHPGaugeClicked)

  void UIInit(eBattleMode mode, UIBattle_UI* battleUI = nullptr);
  void PostInit() override;
  // The HP share of one colour bar (0: no cycling) and the colours in order.
  void SetHPColorCycle(double fraction, std::vector<engine::Color> colours);
  void BattleStart(UIBattle_Deck* bossDeck, int currStep);
  void BattleFinished();
  void UIUnInit();
  void OnUpdateBossHP(std::int32_t hp, std::int32_t hpMax, std::int32_t shield, bool markPercent);
  void OnHPEffect(float effectTime);
  void OnUpdateBossActiveTime(float amount, bool isCastingSkill);
  void OnActiveTimeActive(bool isActive);
  void OnHPGaugeClicked();
  void ShowRaidCommandWaiting(bool active, float waitingTime, std::int32_t cardIdn);
  void UpdateRaidCommandWaiting(float waitingTime);
  void UpdateBattleStep(int currStep, int maxStep);
  void UpdateBattlePlayerCount(int count);
  void UpdatePlayTime(const std::string& timeText);
  void CheckBossAnnounce(WaitEventDelegate* wait);
  void ShowAnnounce(const std::string& textOrKey, WaitEventDelegate* wait);
  void ShowPlayerHistory(const std::string& text);

  RaidGaugeBase* BossGauge() const { return mBossGauge; }
  UIBattle_Card* BossCard() const { return mBossCard; }
  bool IsCommandWaitingActive() const { return mCommandWaitingAcitve; }
  UI_CardSmall* CardSmall() const { return mCardSmall.get(); }
  const engine::Vector3& UserTimeFrameShowPos() const { return mUserTimeFrameShowPos; }
  const engine::Vector3& UserTimeFrameHidePos() const { return mUserTimeFrameHidePos; }

 private:
  void ShowHPText();

  eBattleMode mMode = eBattleMode::Raid;
  engine::Ref<UI_CardSmall> mCardSmall;
  UIBattle_Deck* mBossDeck = nullptr;
  engine::Vector3 mUserTimeFrameShowPos;
  engine::Vector3 mUserTimeFrameHidePos;
  bool mCommandWaitingAcitve = false;
  UIBattle_UI* mBattleUI = nullptr;
  bool mMarkHPPercentToggle = false;
  bool mMarkPercent = false;
  std::int32_t mLastShield = 0;
  std::int32_t mLastHP = 0;
  std::int32_t mLastHPMax = 0;
  engine::Ref<UIBase> mGuildEmblem;
  bool mGuildCrackBossEndTimeSetted = false;
  KVL::DateTime mGuildCrackBossEndTime;
  RaidGaugeBase* mBossGauge = nullptr;
  UIBattle_Card* mBossCard = nullptr;
  double mBossHPGaugeCycleChangePercent = 0;
  std::vector<engine::Color> mBossHPGaugeCycleColorChange;
  std::optional<std::vector<std::int32_t>> mBossAnnounceList;
  bool mBossAnnounceEmpty = false;
  float mLightFadeTime = 0;  // the HP light's fade, seconds; 0 none
  float mLightElapsed = 0;
};
