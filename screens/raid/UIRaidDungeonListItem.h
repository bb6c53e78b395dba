#pragma once
// UIRaidDungeonListItem: one raid of the raid lobby's raid list: its picture, boss card and names,
// and what its content type tells of it: the guild boss's runes and time left, a prison boss's
// opening hours, the instance boss's paid entry, the crack boss's and guild boss 2's hit points
// and countdowns, guild boss 2's reward with its rays while it can be taken. A blocked row is
// greyed. The countdown ticks once a second on unscaled time.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "kvl/data/DateTime.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"
#include "ui/UI_CardSmall.h"

class PAGE_RaidLobby;
class WQYarrow_ImageLoader;

class UIRaidDungeonListItem : public engine::Behaviour {
  ENGINE_COMPONENT(UIRaidDungeonListItem, engine::Behaviour)

 public:
  // The rays around a reward that can be taken.
  static constexpr const char* REWARD_RAYS_EFFECT_ID = "UI_RewardRays";
  static constexpr const char* REWARD_RAYS_EMITTER = "Idle";
  static constexpr int REWARD_RAYS_RENDER_QUEUE = 3100;

  engine::Ref<WQYarrow_ImageLoader> m_ListImage;
  engine::Ref<engine::GameObject> m_CardParent;
  engine::Ref<UILabel> m_BossNick;
  engine::Ref<UILabel> m_BossName;
  engine::Ref<UILabel> m_Description;
  engine::Ref<UIWidget> m_SelectedFrame;
  engine::Ref<UIDisable> m_Blocker;
  // The gauge: runes left, or the boss's hit points.
  engine::Ref<engine::GameObject> m_GaugeRoot;
  engine::Ref<UILabel> m_GaugeTitle;
  engine::Ref<UIProgressBar> m_Gauge;
  engine::Ref<UILabel> m_GaugeText;
  // The time left, or a closed guild boss's open duration.
  engine::Ref<engine::GameObject> m_TimeRoot;
  engine::Ref<UILabel> m_TimeText;
  engine::Ref<UILabel> m_FinishedText;
  engine::Ref<engine::GameObject> m_DeadBlock;
  engine::Ref<engine::GameObject> m_LockIcon;
  engine::Ref<engine::GameObject> m_PaidBadge;
  engine::Ref<UILabel> m_PaidText;
  engine::Ref<engine::GameObject> m_RewardRoot;
  engine::Ref<UIIcon> m_RewardIcon;
  engine::Ref<engine::GameObject> m_RewardButton;
  engine::Ref<engine::GameObject> m_RewardListButton;
  ENGINE_REFS(m_ListImage, m_CardParent, m_BossNick, m_BossName, m_Description, m_SelectedFrame,
              m_Blocker, m_GaugeRoot, m_GaugeTitle, m_Gauge, m_GaugeText, m_TimeRoot, m_TimeText,
              m_FinishedText, m_DeadBlock, m_LockIcon, m_PaidBadge, m_PaidText, m_RewardRoot,
              m_RewardIcon, m_RewardButton, m_RewardListButton)
  ENGINE_OPTIONAL_REFS(mPage, mCard)
  ENGINE_METHODS(OnClicked, OnRewardClicked, OnRewardListClicked)

  void Init(PAGE_RaidLobby& page);
  void UnInit();
  void Setup(int32_t raid_idn, bool selected);
  int32_t RaidIDN() const { return mRaidIDN; }
  int32_t ShownStage() const { return mShownStage; }
  bool Blocked() const { return mBlocked; }
  bool CountingDown() const { return mUseTimer; }
  bool RaysShown() const { return !mRaysClone.empty(); }
  const UI_CardSmall* Card() const { return mCard.get(); }
  void OnClicked();
  // Takes the stack-damage reward of the raid (or shows what it gives).
  void OnRewardClicked();
  // What the raid's battles may drop, every step's gachas once.
  void OnRewardListClicked();

 protected:
  void Update() override;

 private:
  void HideDetails();
  void SetBlocked(bool blocked);
  void ShowGauge(const std::string& title, float ratio, const std::string& text);
  void StartCountdown(KVL::DateTime end);
  void ShowCountdown();
  void ShowFinished();
  void SetRays(bool on);
  void SetupGuildBoss(int32_t raid_idn);
  void SetupOpenTime(int32_t raid_idn);
  void SetupInstanceBoss(int32_t raid_idn);
  void SetupCrackBoss(int32_t raid_idn);
  void SetupGuildBoss2(int32_t raid_idn);

  engine::Ref<PAGE_RaidLobby> mPage;
  engine::Ref<UI_CardSmall> mCard;
  int32_t mRaidIDN = 0;
  int32_t mShownStage = 0;
  bool mSelected = false;
  bool mBlocked = false;
  bool mUseTimer = false;
  bool mCrackBoss = false;
  bool mWantRays = false;
  KVL::DateTime mTimerEnd = KVL::DateTime::MaxValue();
  std::string mRaysClone;
  float tmp_one_sec = 0.0f;
};
