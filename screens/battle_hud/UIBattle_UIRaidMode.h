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

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "ui/UIBase.h"

class UIBattle_Card;
class UIBattle_Deck;
class UIBattle_Talk;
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
  engine::Ref<UISprite> m_BossShieldGauge;
  engine::Ref<UILabel> m_BossHPText;
  ENGINE_OPTIONAL_REFS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText)

  virtual void SetHPAmount(float /*amount*/) {}
  virtual void SetHPAmountFrontBack(bool /*backHide*/, float /*amount*/, float /*front*/,
                                    const engine::Color& /*frontColor*/, const engine::Color& /*backColor*/) {}
  virtual float GetHPAmount() const { return 0; }
  virtual float GetFrontAmount() const { return 0; }
};

class RaidBossGauge : public RaidGaugeBase {
  ENGINE_COMPONENT(RaidBossGauge, RaidGaugeBase)

 public:
  engine::Ref<UISprite> m_BossHPGauge;
  ENGINE_OPTIONAL_REFS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText, m_BossHPGauge)

  void SetHPAmount(float amount) override;
  void SetHPAmountFrontBack(bool backHide, float amount, float front, const engine::Color& frontColor,
                            const engine::Color& backColor) override;
  float GetHPAmount() const override;
  float GetFrontAmount() const override { return GetHPAmount(); }
};

class GuildCrackBossGauge : public RaidGaugeBase {
  ENGINE_COMPONENT(GuildCrackBossGauge, RaidGaugeBase)

 public:
  engine::Ref<UISprite> m_BossHPGaugeBack;
  engine::Ref<UISprite> m_BossHPGaugeFront;
  ENGINE_OPTIONAL_REFS(m_BossGaugeRoot, m_BossShieldGauge, m_BossHPText, m_BossHPGaugeBack, m_BossHPGaugeFront)

  void SetHPAmount(float amount) override;
  void SetHPAmountFrontBack(bool backHide, float amount, float front, const engine::Color& frontColor,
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
  engine::Ref<UILabel> m_HistoryText;
  ENGINE_OPTIONAL_REFS(m_Frame, m_HistoryText)
  float m_HideWaitTime = 1.0f;
  float m_DelayForNextMessage = 0.2f;

  void Init();
  void UnInit() { mMessageQueue.clear(); }
  void ShowMessage(const std::string& text);
  void Update() override;
  bool IsShow() const { return mIsShow; }

 private:
  void CheckNext();
  void Show(bool show);

  bool mIsShow = false;
  float mHideTimer = 0;
  float mDelayTimer = 0;
  std::deque<std::string> mMessageQueue;
};

class UIBattle_UIRaidMode : public UIBase {
  ENGINE_COMPONENT(UIBattle_UIRaidMode, UIBase)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<RaidBossGauge> m_RaidBossGauge;
  engine::Ref<GuildCrackBossGauge> m_GuildCrackBossGauge;
  engine::Ref<UILabel> m_StepText;
  engine::Ref<UILabel> m_UserTimeText;
  engine::Ref<UIBattle_UIRaidModeHistory> m_HistoryComp;
  engine::Ref<UIBattle_Talk> m_BossAnnounce;
  engine::Ref<UILabel> m_BattlePlayerCountText;
  ENGINE_OPTIONAL_REFS(m_Root, m_RaidBossGauge, m_GuildCrackBossGauge, m_StepText, m_UserTimeText, m_HistoryComp,
                       m_BossAnnounce, m_BattlePlayerCountText)

  void UIInit(eBattleMode mode);
  // The HP share of one colour bar (0: no cycling) and the colours in order.
  void SetHPColorCycle(double fraction, std::vector<engine::Color> colours);
  void BattleStart(UIBattle_Deck* bossDeck, int currStep);
  void UIUnInit();
  void OnUpdateBossHP(std::int32_t hp, std::int32_t hpMax, std::int32_t shield, bool markPercent);
  void UpdateRaidCommandWaiting(float waitingTime);
  void UpdateBattleStep(int currStep, int maxStep);
  void UpdateBattlePlayerCount(int count);
  void CheckBossAnnounce(WaitEventDelegate* wait);
  void ShowAnnounce(const std::string& textOrKey, WaitEventDelegate* wait);
  void ShowPlayerHistory(const std::string& text);

  RaidGaugeBase* BossGauge() const { return mBossGauge; }
  UIBattle_Card* BossCard() const { return mBossCard; }

 private:
  eBattleMode mMode = eBattleMode::Raid;
  RaidGaugeBase* mBossGauge = nullptr;
  UIBattle_Card* mBossCard = nullptr;
  double mBossHPGaugeCycleChangePercent = 0;
  std::vector<engine::Color> mBossHPGaugeCycleColorChange;
  std::optional<std::vector<std::int32_t>> mBossAnnounceList;
  bool mBossAnnounceEmpty = false;
};
