#pragma once
// PAGE_TrainingCenter: the training centre, a season's damage challenge against one boss: the boss
// and season panel with its countdown, the training deck, the boss's first buff skill, the season
// ranking with the player's own row, and the start button with today's entry cost. It checks the
// season, the deck and the day's entries, starts the battle and hands it to the battle page.
//
// Loaded by PlayerTrainingCenterData::LoadTrainingCenter once its data is fresh, never directly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITable.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "kvl/data/DateTime.h"
#include "screens/modes/UIPageTrainingCenterElement.h"
#include "ui/PageBase.h"
#include "ui/UIIcon.h"

namespace engine {
class Texture2D;
}  // namespace engine
class UIGameRankingList;
class UIPageTrainingCenterElementDeck;
class UITrainingCenter_SkillInfo;
struct CS_RewardData;
struct G2C_TrainingCenterBattleStartAck;

// The boss and its season: name, background, the player's ranking and record, and the time left.
class UIPageTrainingCenterElementBossInfo : public UIPageTrainingCenterElement {
  ENGINE_COMPONENT(UIPageTrainingCenterElementBossInfo, UIPageTrainingCenterElement)

 public:
  engine::Ref<WQYarrow_ImageLoader> m_BGImageLoader;
  engine::Ref<UILabel> m_lblTitle;
  engine::Ref<UILabel> m_lblRankingPercent;
  engine::Ref<UILabel> m_lblRecord;
  engine::Ref<UIProgressBar> m_progressRemainTime;
  engine::Ref<UILabel> m_lblRemainTime;
  ENGINE_REFS(m_BGImageLoader, m_lblTitle, m_lblRankingPercent, m_lblRecord, m_progressRemainTime,
              m_lblRemainTime)

  void Init(PAGE_TrainingCenter& page) override;
  void UnInit() override;
  void Begin() override;
  void SetData();
  void UpdateSeasonTime();
  bool TimePlaying() const { return mTimePlaying; }

 private:
  KVL::DateTime mBeginTime = KVL::DateTime::MinValue();
  KVL::DateTime mEndTime = KVL::DateTime::MinValue();
  KVL::DateTime mNextBeginTime = KVL::DateTime::MinValue();
  bool mTimePlaying = true;
};

class PAGE_TrainingCenter : public PageBase {
  ENGINE_COMPONENT(PAGE_TrainingCenter, PageBase)

 public:
  static constexpr const char* kPageName = "PAGE_TrainingCenter";

  // Lives for the run: the card whose detail popup was open, reopened when the page is built again.
  struct CTrainingCenterMemory {
    int32_t OpenPopupCardDetailIDN = 0;
  };
  static CTrainingCenterMemory& TrainingCenterMemory();

  // The packaged left background (PNG or JPEG bytes); none leaves it empty.
  engine::Ref<engine::TextAsset> imgBg_Left;
  engine::Ref<WQYarrow_ImageLoader> imageLoader;
  engine::Ref<UIGameRankingList> m_rankingList;
  engine::Ref<UITrainingCenter_SkillInfo> m_skillInfo;
  engine::Ref<UIPageTrainingCenterElementBossInfo> m_bossInfo;
  engine::Ref<UIPageTrainingCenterElementDeck> m_Deck;
  engine::Ref<UITable> tableStartButton;
  engine::Ref<LocalizeText> m_EnterBtnText;
  engine::Ref<UILabel> lblStartButtonCost;
  engine::Ref<UIIcon> iconButtonCost;
  engine::Ref<UIWidget> m_HelpTooltipTarget;
  ENGINE_REFS(imageLoader, m_rankingList, m_skillInfo, m_bossInfo, m_Deck, tableStartButton,
              m_EnterBtnText, lblStartButtonCost, iconButtonCost, m_HelpTooltipTarget)
  ENGINE_OPTIONAL_REFS(imgBg_Left, mUsingElementList)
  ENGINE_METHODS(OnBattleStartClicked, RankingRewardClicked, RankingRefreshClicked,
                 OnHelpTooltipClick)

  engine::Task PostInit() override;
  void Begin() override;
  void Refresh() override;
  void UnInit() override;

  void OnBattleStartClicked();
  void RankingRewardClicked();
  void RankingRefreshClicked();
  void OnHelpTooltipClick();
  void DoRefreshRanking();
  void UpdateStartButtonUI();
  void UpdateRankingList();

  // Passes unless the season has ended (then its message, and a refresh once the next one began).
  bool CheckSeason();
  bool CheckDeckForBattle();
  // The entries made today: the next entry's ordinal less one.
  static int32_t PlayedToday();

 protected:
  void Update() override;

 private:
  void DoBattleEnter();
  void OnStartAnswer(const G2C_TrainingCenterBattleStartAck& ack);
  void ShowSeasonFinished();

  std::vector<engine::Ref<UIPageTrainingCenterElement>> mUsingElementList;
  // Shared: the page must stay copyable.
  std::shared_ptr<engine::Texture2D> mBgTexture;
  float tmpOneSeconds = 1.0f;
};

void RegisterPAGE_TrainingCenterTemplate();
