#pragma once
// UIPageGuildDonation: the guild page's donation tab: the last donation, the guild's donation
// mileage (its level, bar and reward picture), one button that donates (through the donation
// popup) or, once the bar is full and the player has donated, takes the mileage reward with its
// effect; and the guild's notice and introduction boxes.
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITweener.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/CS_GuildDonationMileageValueData.h"
#include "screens/guild/PAGE_Guild.h"
#include "screens/guild/UIPageGuildLobby.h"
#include "ui/UITabManager.h"

struct G2C_GuildDonationMileageRewardTakeAck;

class UIPageGuildDonation : public UIPageGuildTabBody {
  ENGINE_COMPONENT(UIPageGuildDonation, UIPageGuildTabBody)

 public:
  enum class eSound : int { UI_NewDungeon = 0 };
  static constexpr const char* kRewardEffect = "UI_DungeonOpen";

  engine::Ref<UIPanel> m_EffectPanel;
  float m_MileageEffectOffTime = 2.0f;
  engine::Ref<UILabel> m_LastDonationDateText;
  engine::Ref<WQYarrow_ImageLoader> m_RewardImageLoader;
  engine::Ref<UITweener> m_RewardImageBackRayTween;
  engine::Ref<UIWidget> m_RewardImageBackRay;
  engine::Ref<UILabel> m_RewardNameText;
  engine::Ref<UISpriteMulti> m_DonationBtn;
  engine::Ref<UILabel> m_DonationBtnText;
  engine::Ref<UILabel> m_MileageLevelText;
  engine::Ref<UIProgressBar> m_MileageProgress;
  engine::Ref<UILabel> m_MileageProgressText;
  engine::Ref<UITabManager> m_DescriptionTabManager;
  engine::Ref<UIPageGuildLobbyNotice> m_LobbyNotice;
  engine::Ref<UIPageGuildLobbyIntroduce> m_LobbyIntroduce;
  ENGINE_REFS(m_EffectPanel, m_LastDonationDateText, m_RewardImageLoader, m_RewardImageBackRayTween,
              m_RewardImageBackRay, m_RewardNameText, m_DonationBtn, m_DonationBtnText,
              m_MileageLevelText, m_MileageProgress, m_MileageProgressText, m_DescriptionTabManager,
              m_LobbyNotice, m_LobbyIntroduce)
  ENGINE_METHODS(OnDonationClicked, OnRewardShowClicked, OnHelpTooltipClicked)

  void Init(PAGE_Guild& page) override;
  void Begin() override;
  void Show() override;
  void Hide() override;
  void UnInit() override;
  void Refresh() override;
  void OnDonationClicked();
  void OnRewardShowClicked();
  void OnHelpTooltipClicked();
  bool IsRewardTakeEnable() const { return mIsRewardTakeEnable; }
  // The bar's fill of a mileage value: 0 for a level with nothing to complete.
  static float MileageRatio(const CS_GuildDonationMileageValueData& value);

 private:
  engine::Task DoMileageRewardTakeProcess(G2C_GuildDonationMileageRewardTakeAck ack);
  bool mIsRewardTakeEnable = false;
};
