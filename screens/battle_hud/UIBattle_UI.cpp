#include "screens/battle_hud/UIBattle_UI.h"

#include <cstdio>

#include "battle/engine/Battle.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "screens/battle_hud/BattleHudHost.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Command.h"

void UIBattle_UI::Init(BattleHudHost& page) {
  mPageBattle = &page;
  m_AnchorParent->set_alpha(0.0f);
  m_TimeFrame->gameObject().SetActive(false);
  m_TimeText->set_text("");
  m_BattleEventAlarm->Init();
  mBattleUIStarted = false;
  mBattleCardInfoEnabled = false;
  mUITimeUpdateEnabled = false;
  mShownSeconds = -1;
  m_CommandAlarmSrc->gameObject().SetActive(false);
  engine::GameObject* parent = m_CommandAlarmParent.get();
  mCommandAlarmPool = std::make_shared<WQX_ComponentPool<UIBattle_CommandAlarm>>(
      &m_CommandAlarmSrc->gameObject(),
      [parent](engine::GameObject* source) -> engine::GameObject* {
        return &engine::Instantiate(*source, &parent->transform());
      },
      kCommandAlarmPoolCount);
}

void UIBattle_UI::BattleUIStart(UIBattle_Deck* /*bottom*/, UIBattle_Deck* /*top*/) {
  mBattleCardInfoEnabled = true;
  mBattleUIStarted = true;
  m_AnchorParent->set_alpha(1.0f);
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  mUITimeUpdateEnabled = battle != nullptr;
  OnUpdateUIPlayTime();
}

void UIBattle_UI::Update() {
  if (!mUITimeUpdateEnabled) return;
  mTimeAccumulated += engine::Time::deltaTime();
  if (mTimeAccumulated < 1.0f) return;
  mTimeAccumulated = 0.0f;
  OnUpdateUIPlayTime();
}

void UIBattle_UI::OnUpdateUIPlayTime() {
  const Battle* battle = mPageBattle != nullptr ? mPageBattle->GetBattle() : nullptr;
  if (battle == nullptr) return;
  const int seconds = static_cast<int>(battle->Time_PlayTotal());
  if (seconds == mShownSeconds) return;
  mShownSeconds = seconds;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  m_TimeText->set_text(std::string_view(text));
}

UIBattle_CommandAlarm* UIBattle_UI::POPCommandAlarm() {
  return mCommandAlarmPool ? mCommandAlarmPool->POP() : nullptr;
}

void UIBattle_UI::ReleaseCommandAlarm(UIBattle_CommandAlarm* alarm) {
  if (alarm != nullptr && mCommandAlarmPool) mCommandAlarmPool->Release(alarm);
}

void UIBattle_UI::UnInit() {
  if (mCommandAlarmPool) mCommandAlarmPool->Destroy();
  mCommandAlarmPool.reset();
  mBattleUIStarted = false;
  mUITimeUpdateEnabled = false;
  mPageBattle = nullptr;
}
