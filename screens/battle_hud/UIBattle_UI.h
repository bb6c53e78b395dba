#pragma once
// UIBattle_UI: the root of the in-battle HUD. The battle page builds it with the page (Init),
// starts it when the battle opens (BattleUIStart) and releases it in its UnInit. It shows the
// corner anchors and the play-time clock and owns the pool of command alarms.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/WQX_ComponentPool.h"
#include "net/messages/Enums.h"

class BattleHudHost;
class UIBattle_BattleEventAlarm;
class UIBattle_CommandAlarm;
class UIBattle_Deck;

class UIBattle_UI : public engine::Behaviour {
  ENGINE_COMPONENT(UIBattle_UI, engine::Behaviour)

 public:
  static constexpr int kCommandAlarmPoolCount = 8;

  engine::Ref<UIWidget> m_MainRoot;
  engine::Ref<UIWidget> m_AnchorParent;
  engine::Ref<UIWidget> m_TimeFrame;
  engine::Ref<UILabel> m_TimeText;
  engine::Ref<UIBattle_BattleEventAlarm> m_BattleEventAlarm;
  engine::Ref<UIBattle_CommandAlarm> m_CommandAlarmSrc;
  engine::Ref<engine::GameObject> m_CommandAlarmParent;
  ENGINE_REFS(m_MainRoot, m_AnchorParent, m_TimeFrame, m_TimeText, m_BattleEventAlarm,
              m_CommandAlarmSrc, m_CommandAlarmParent)

  void Init(BattleHudHost& page);
  void BattleUIStart(UIBattle_Deck* bottom, UIBattle_Deck* top);
  void BattleFinished() { mUITimeUpdateEnabled = false; }
  void UnInit();
  void Update() override;

  UIBattle_CommandAlarm* POPCommandAlarm();
  void ReleaseCommandAlarm(UIBattle_CommandAlarm* alarm);
  int IdleCommandAlarmCount() const {
    return mCommandAlarmPool ? mCommandAlarmPool->GetQueueSize() : 0;
  }

  bool BattleUIStarted() const { return mBattleUIStarted; }
  bool BattleCardInfoEnabled() const { return mBattleCardInfoEnabled; }

 private:
  void OnUpdateUIPlayTime();

  BattleHudHost* mPageBattle = nullptr;
  std::shared_ptr<WQX_ComponentPool<UIBattle_CommandAlarm>> mCommandAlarmPool;
  bool mBattleUIStarted = false;
  bool mBattleCardInfoEnabled = false;
  bool mUITimeUpdateEnabled = false;
  float mTimeAccumulated = 0;
  int mShownSeconds = -1;
};
