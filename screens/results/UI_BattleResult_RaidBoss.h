#pragma once
// The raid boss result panels: UI_BattleResult_StackDamageRaid (guild boss 2 and the stack damage
// raids) and UI_BattleResult_GuildCrackBoss. Both show the boss's name, whether it fell and the
// player's damage, reveal the rewards one by one, and close with OK (the battle's own return page)
// or Main lobby. They differ only in where the boss's name and texts come from.
#include <cstdint>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "net/messages/CS_RewardData.h"
#include "screens/results/UIBattleResultPanel.h"
#include "screens/results/UIPWDR_RewardResult.h"
#include "ui/UIGameBuffTip.h"

class RaidBossResultPanel : public UIBattleResultPanel {
  ENGINE_COMPONENT(RaidBossResultPanel, UIBattleResultPanel)

 public:
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<UILabel> m_TextLeft;
  engine::Ref<UILabel> m_TextRight;
  engine::Ref<UILabel> m_DamageMeter;
  engine::Ref<UIScrollView> m_RewardScoll;
  engine::Ref<UIGrid> m_RewardGrid;
  engine::Ref<UIPWDR_RewardResult> m_RewardResultSrc;
  std::vector<engine::Ref<UIGameBuffTip>> m_GameBuffTips;
  engine::Ref<UIPanel> m_RewardScollPanel;
  ENGINE_REFS(m_Root, m_ButtonWidget, m_TextLeft, m_TextRight, m_DamageMeter, m_RewardScoll,
              m_RewardGrid, m_RewardResultSrc, m_RewardScollPanel)
  ENGINE_OPTIONAL_REFS(m_Animation, m_GameBuffTips, mRewardList)
  ENGINE_METHODS(OnOkClick, OnMainLobbyClick)

  void Uninit() override;
  void AddPanelsDepth(int depth, bool fromBase) override;
  void SetShow(bool show) override;
  void HandleBackKeyClicked() override;

  // The boss texts and the damage, from the mode's own sources.
  virtual void Setup(std::int32_t /*raidIdn*/, bool /*bossFell*/, std::int32_t /*damage*/) {}
  void SetReward(const std::vector<CS_RewardData>& rewards);

  void OnOkClick();
  void OnMainLobbyClick();

  const std::vector<engine::Ref<UIPWDR_RewardResult>>& RewardEntries() const { return mRewardList; }

 private:
  engine::Task PlayAnimation();

  std::vector<engine::Ref<UIPWDR_RewardResult>> mRewardList;
  std::vector<CS_RewardData> mRealRewardList;
};

class UI_BattleResult_StackDamageRaid : public RaidBossResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_StackDamageRaid, RaidBossResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_StackDamageRaid";

  engine::Ref<UISprite> m_Icon;
  engine::Ref<UILabel> m_SubTitle;
  ENGINE_REFS(m_Icon, m_SubTitle)

  void Setup(std::int32_t raidIdn, bool bossFell, std::int32_t damage) override;
};

class UI_BattleResult_GuildCrackBoss : public RaidBossResultPanel {
  ENGINE_COMPONENT(UI_BattleResult_GuildCrackBoss, RaidBossResultPanel)

 public:
  static constexpr const char* kTemplateName = "UI_BattleResult_GuildCrackBoss";

  void Setup(std::int32_t raidIdn, bool bossFell, std::int32_t damage) override;
};
