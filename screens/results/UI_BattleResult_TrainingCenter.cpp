/*
 * Fills the training centre result and plays it. Init builds a number monitor that reads the
 * damage and a start flag through lambdas, Setup stores the damage and writes the boss and ranking
 * texts, and LateUpdate drives the monitor. SetShow plays the open clip, after which PlayAnimation
 * raises the start flag and fades the buttons in. Setup has to follow Init, which sets the damage
 * back to 0.
 */
#include "screens/results/UI_BattleResult_TrainingCenter.h"

#include <string>

#include "data/CardInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/Format.h"
#include "player/PlayerTrainingCenterData.h"
#include "screens/results/ResultAnimation.h"
#include "ui/SoundPort.h"

namespace {
constexpr const char* kRankingKey = "POPUP_BattleResult_TrainingCenter_Ranking";
}

void UI_BattleResult_TrainingCenter::Init() {
  UIBattleResultPanel::Init();
  mDamage = 0;
  mDamageNumPlay = false;
  // Creating the monitor shows 0 at once; a reused panel starts from 0 again.
  mDamageNum = std::make_shared<JQNumericMonitoringInt>(
      [this] { return mDamage; },
      [this](std::int32_t value, JQNumericMonitoringType) { ShowDamage(value); }, 0.5f,
      [this] { return mDamageNumPlay; });
}

// The text is set first because the title's place depends on its printed width: a number 300 wide
// puts the title at -0.5 * 300 - 50 = -200, so it moves left as the number grows.
void UI_BattleResult_TrainingCenter::ShowDamage(std::int32_t value) {
  m_txtDamage->set_text(KVL::Format("{0:N0}", value));
  const float x = -0.5f * m_txtDamage->printedSize().x - 50.0f;
  m_damageTitle->set_localPosition({x, 0, 0});
}

void UI_BattleResult_TrainingCenter::LateUpdate() {
  if (mDamageNum) mDamageNum->Update();
}

// The ranking held in the player data counts as the old one. Held 12 and new 8 shows 12, the arrow
// and 8; held 8 and new 8, or no rank data, shows 8 alone. If the held data already had the new
// ranking, no change would show.
void UI_BattleResult_TrainingCenter::Setup(std::int32_t totalDamage, std::int32_t,
                                           std::int32_t currentRanking) {
  m_SubTitle->SetText("POPUP_BattleResult_TrainingCenter_SubTitle");
  const PlayerTrainingCenterData& training = PlayerTrainingCenterData::Instance();
  std::string bossName;
  if (const std::optional<CS_TrainingCenterSeasonData>& season = training.SeasonData()) {
    if (const CardInfo* boss =
            CardInfoManager::Instance().GetInfoByIntKey(season->boss_data.boss_card_idn)) {
      bossName = boss->NameKey;
    }
  }
  m_txtBossName->SetText(bossName);
  mDamage = totalDamage;
  const std::optional<CS_TrainingCenterRankData>& rank = training.RankData();
  const bool changed = rank && rank->my_rank_data && rank->my_rank_data->ranking != currentRanking;
  if (changed) {
    m_txtLeftRanking->SetText(kRankingKey,
                              std::vector<LocalizeText::Param>{rank->my_rank_data->ranking});
    m_txtRightRanking->SetText(kRankingKey, std::vector<LocalizeText::Param>{currentRanking});
  } else {
    m_txtLeftRanking->SetText(kRankingKey, std::vector<LocalizeText::Param>{currentRanking});
  }
  m_txtRightRanking->gameObject().SetActive(changed);
  m_objArrow->SetActive(changed);
  // The layout comes last, once the texts and the active states it depends on are settled.
  m_tableRanking->Reposition();
}

void UI_BattleResult_TrainingCenter::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  m_ButtonWidget->set_alpha(0);
  m_Root->set_alpha(1);
  // The callback holds a Ref and checks it, so a panel that is gone by the end of the clip starts
  // no task.
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<UI_BattleResult_TrainingCenter>(*this)] {
                                   if (UI_BattleResult_TrainingCenter* panel = self.get())
                                     panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
                                 });
}

engine::Task UI_BattleResult_TrainingCenter::PlayAnimation() {
  co_await engine::WaitSeconds{0.2f};
  mDamageNumPlay = true;
  // The back key follows the buttons' fade (the toolkit's clock, not the game's).
  result_animation::FadeInButtons(
      *m_ButtonWidget, *this, [](UI_BattleResult_TrainingCenter& p) { p.mBackKeyPossible = true; });
}

void UI_BattleResult_TrainingCenter::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The battle page opens the training centre for any marker but the empty one.
  Exit("PAGE_TrainigCenter");
}

void UI_BattleResult_TrainingCenter::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("");
}

void UI_BattleResult_TrainingCenter::HandleBackKeyClicked() {
  // Before the buttons have faded in the key does nothing; afterwards it acts as OK, sound
  // included.
  if (mBackKeyPossible) OnOkClick();
}
