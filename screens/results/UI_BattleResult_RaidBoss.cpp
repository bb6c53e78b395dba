/*
 * Fills a raid boss result panel and drives it from opening to closing. Setup writes the texts and
 * SetReward builds the rows. SetShow(true) then hides the parts that come later and starts the
 * opening animation, whose end starts the PlayAnimation coroutine. That coroutine reveals rows,
 * tips and buttons in turn and unlocks the back key last. mRewardList ties the steps together:
 * SetReward fills it, PlayAnimation reads it and Uninit releases it, so the rows must exist before
 * the coroutine gets to them.
 */
#include "screens/results/UI_BattleResult_RaidBoss.h"

#include <string>

#include "base/GlobalData.h"
#include "data/RaidInfoManager.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/TweenAlpha.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerRaidData.h"
#include "screens/results/ResultAnimation.h"
#include "screens/results/ResultRewardRow.h"
#include "ui/SoundPort.h"

// The rows go before the base tears down. SetReward appends to mRewardList, so rows left here
// would show up again beside those of the next battle.
void RaidBossResultPanel::Uninit() {
  ResultRewardRow::Release(mRewardList);
  mRealRewardList.clear();
  UIBattleResultPanel::Uninit();
}

// The scroll view has a UIPanel of its own, placed 10 above the base's added depth. The base call
// comes first so that AddedPanelDepth() is read after it.
void RaidBossResultPanel::AddPanelsDepth(int depth, bool fromBase) {
  UIBattleResultPanel::AddPanelsDepth(depth, fromBase);
  m_RewardScollPanel->set_depth(AddedPanelDepth() + 10);
}

void RaidBossResultPanel::SetReward(const std::vector<CS_RewardData>& rewards) {
  if (rewards.empty()) {
    m_RewardScollPanel->set_alpha(0);
    return;
  }
  mRealRewardList = rewards;
  m_RewardScollPanel->set_alpha(1);
  for (const CS_RewardData& reward : rewards) {
    // Clone can return null, in which case the reward gets no row and mRewardList ends up shorter
    // than rewards.
    if (UIPWDR_RewardResult* entry =
            ResultRewardRow::Clone(*m_RewardResultSrc, *m_RewardGrid, reward)) {
      mRewardList.emplace_back(entry);
    }
  }
  m_RewardResultSrc->gameObject().SetActive(false);
  // The layout runs last, once the clones exist and the source row is switched off.
  m_RewardGrid->Reposition();
}

void RaidBossResultPanel::SetShow(bool show) {
  UIBattleResultPanel::SetShow(show);
  if (!show) {
    m_Root->set_alpha(0.01f);
    return;
  }
  // Buttons and rewards start transparent because PlayAnimation fades them in later. This also
  // overrides the alpha of 1 that an earlier SetReward left on the reward panel.
  m_ButtonWidget->set_alpha(0);
  m_Root->set_alpha(1);
  m_RewardScollPanel->set_alpha(0);
  // The callback runs later, when the panel may be gone, so it holds a Ref and checks it instead
  // of capturing this.
  result_animation::PlayOrFinish(m_Animation.get(),
                                 [self = engine::Ref<RaidBossResultPanel>(*this)] {
                                   if (RaidBossResultPanel* panel = self.get())
                                     panel->StartTask(panel->PlayAnimation(), "PlayAnimation");
                                 });
}

engine::Task RaidBossResultPanel::PlayAnimation() {
  co_await engine::WaitSeconds{0.2f};
  // Without rewards the reward panel stays at alpha 0 and the buttons follow straight after the
  // first 0.2 seconds. With rewards, the co_await holds the tips and buttons back until the reveal
  // is done.
  if (!mRewardList.empty()) {
    m_RewardScoll->set_scrollBarForcedShow(true);
    TweenAlpha::Begin(m_RewardScollPanel->gameObject(), 0.5f, 1.0f);
    co_await ResultRewardRow::RevealEach(*m_RewardScoll, *m_RewardGrid, mRewardList, 0.2f,
                                         [](UIPWDR_RewardResult& entry) { entry.PlayActive(0); });
  }
  for (engine::Ref<UIGameBuffTip>& tip : m_GameBuffTips) {
    if (UIGameBuffTip* t = tip.get()) t->SetupBuffOnly();
  }
  // The back key follows the buttons' fade (the toolkit's clock, not the game's).
  result_animation::FadeInButtons(*m_ButtonWidget, *this,
                                  [](RaidBossResultPanel& p) { p.mBackKeyPossible = true; });
}

void RaidBossResultPanel::OnOkClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Close();
}

void RaidBossResultPanel::OnMainLobbyClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Exit("");
}

void RaidBossResultPanel::HandleBackKeyClicked() {
  if (mBackKeyPossible) OnOkClick();
}

void UI_BattleResult_StackDamageRaid::Setup(std::int32_t raidIdn, bool bossFell,
                                            std::int32_t damage) {
  const RaidInfo* raid = RaidInfoManager::Instance().GetInfoByIntKey(raidIdn);
  // The enumerator's name becomes part of a sprite name and a text key: StackDamageRaid_Reserve_2
  // gives icon_result_StackDamageRaid_Reserve_2. Renaming an enumerator therefore needs matching
  // assets and texts. An unknown raid falls back to None and gets an empty boss name.
  const std::string type(
      KVL::EnumText::ToString(raid != nullptr ? raid->ContentType : eRAID_CONTENT_TYPE::None));
  m_Icon->set_spriteName("icon_result_" + type);
  m_SubTitle->set_text(GlobalData::GetLocalizeText("PAGE_RaidLobby_Content_" + type));
  m_TextLeft->set_text(
      raid != nullptr ? GlobalData::GetLocalizeText(PlayerRaidData::GetBossNameKey(raid->ID, 1))
                      : "");
  m_TextRight->set_text(
      GlobalData::GetLocalizeText(bossFell ? "POPUP_BattleResult_StackDamageRaid_BossDefeat"
                                           : "POPUP_BattleResult_StackDamageRaid_BossLive"));
  m_DamageMeter->set_text(
      GlobalData::GetLocalizeText("POPUP_BattleResult_StackDamageRaid_Damage", damage));
}

void UI_BattleResult_GuildCrackBoss::Setup(std::int32_t raidIdn, bool bossFell,
                                           std::int32_t damage) {
  if (const CS_GuildCrackBossRaidConfig* config =
          PlayerGuildData::Instance().FindCrackBossConfig(raidIdn)) {
    // The server's name, not a key.
    m_TextLeft->set_text(config->boss_name);
    m_TextRight->set_text(
        GlobalData::GetLocalizeText(bossFell ? "POPUP_BattleResult_GuildCrackBoss_BossDefeat"
                                             : "POPUP_BattleResult_GuildCrackBoss_BossLive"));
  } else {
    // Without a config the outcome is blanked along with the name, whatever bossFell says, while
    // the damage below is still shown.
    m_TextLeft->set_text("");
    m_TextRight->set_text("");
  }
  m_DamageMeter->set_text(
      GlobalData::GetLocalizeText("POPUP_BattleResult_GuildCrackBoss_Damage", damage));
}
