#include "screens/dungeons/PWDM_DungeonStage.h"

#include "base/TolvTime.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDungeonData.h"
#include "player/SaveData.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"
#include "ui/SoundPort.h"

void PWDM_DungeonStage::Init(ePORTAL_CONTENS contents, PAGE_WorldDungeonMap& page) {
  mDungeonContents = contents;
  mBattleMode = contents == ePORTAL_CONTENS::Heavenial ? eBattleMode::HeavenialDungeon : eBattleMode::WorldDungeon;
  mPageMap = &page;
  mIsOpen = true;
  SetShow(false);
}

void PWDM_DungeonStage::SetShow(bool show) {
  mIsOpen = show;
  m_ClickerCollider->set_enabled(show);
  m_Panel->set_alpha(show ? 1.0f : 0.0f);
  gameObject().SetActive(show);
}

void PWDM_DungeonStage::Setup(int32_t dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
  if (dungeon_idn != mDungeonIDN || stage_idx != mStageIDX || difficulty != mDifficulty) {
    mDungeonIDN = dungeon_idn;
    mStageIDX = stage_idx;
    mDifficulty = difficulty;
    const int32_t number = dungeon_idn < 1001 ? dungeon_idn : dungeon_idn - 1000;
    m_DungeonTitle->set_text(KVL::Format("{0} {1}-{2}",
                                         DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name),
                                         number, static_cast<int>(stage_idx)));
    mUseSP = 2147483647;
    int32_t shownSP = 0;
    const DungeonInfo* info = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
    if (const DungeonStageInfo* stage = info != nullptr ? info->GetStageInfo(stage_idx) : nullptr) {
      mUseSP = stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount, difficulty);
    }
    if (const auto row = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx)) {
      shownSP = PlayerDungeonData::Instance().GetUseSP(*row, difficulty);
    }
    m_CostSPCountText->set_text(KVL::Format("-{0}", shownSP));
    CheckDailyPlayCountAndSweep();
  }
  SetShow(true);
  CheckStagePrevNextBtn();
}

namespace {

int32_t FirstDungeon(ePORTAL_CONTENS contents) { return contents == ePORTAL_CONTENS::Heavenial ? 1001 : 1; }

}  // namespace

void PWDM_DungeonStage::CheckStagePrevNextBtn() {
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  m_StagePrevBtn->SetActive(!(mStageIDX == 1 && mDungeonIDN == FirstDungeon(mDungeonContents)));
  const CS_WorldDungeonStageData* record =
      PlayerDungeonData::Instance().GetStageData(mDungeonIDN, mStageIDX, mDifficulty);
  const int32_t highest = model.GetMaxDungeonIDN(mDungeonContents, eDUNGEON_DIFFICULTY::Normal);
  const bool lastOfHighest =
      mDungeonIDN >= highest && mStageIDX >= DungeonInfoManager::Instance().GetLastStage(mDungeonIDN);
  m_StageNextBtn->SetActive(record != nullptr && record->is_complete && !lastOfHighest);
}

void PWDM_DungeonStage::OnStageMovePrevClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  const DungeonInfoManager& tables = DungeonInfoManager::Instance();
  int32_t dungeon = mDungeonIDN;
  int32_t stage = mStageIDX;
  const int32_t first = FirstDungeon(mDungeonContents);
  while (!(dungeon == first && stage == 1)) {
    if (stage > 1) {
      --stage;
    } else {
      --dungeon;
      if (!tables.ContainsIntKey(dungeon)) return;
      stage = tables.GetLastStage(dungeon);
    }
    if (model.IsEnableEnterDungeon(dungeon, static_cast<uint8_t>(stage), mDifficulty)) {
      if (mPageMap) mPageMap->OnDungeonStageClicked(dungeon, static_cast<uint8_t>(stage), mDifficulty);
      return;
    }
  }
}

void PWDM_DungeonStage::OnStageMoveNextClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const PlayerDungeonData& model = PlayerDungeonData::Instance();
  const DungeonInfoManager& tables = DungeonInfoManager::Instance();
  const int32_t highest = model.GetMaxDungeonIDN(mDungeonContents, mDifficulty);
  int32_t dungeon = mDungeonIDN;
  int32_t stage = mStageIDX;
  for (;;) {
    if (stage < tables.GetLastStage(dungeon)) {
      ++stage;
    } else {
      ++dungeon;
      stage = 1;
      if (dungeon > highest) return;
    }
    if (stage > 255) return;
    if (model.IsEnableEnterDungeon(dungeon, static_cast<uint8_t>(stage), mDifficulty)) {
      if (mPageMap) mPageMap->OnDungeonStageClicked(dungeon, static_cast<uint8_t>(stage), mDifficulty);
      return;
    }
  }
}

void PWDM_DungeonStage::CheckDailyPlayCountAndSweep() {
  mCount = DungeonStageCount::Check(mDungeonContents, mDungeonIDN, mStageIDX, mDifficulty, TolvTime::REAL_TIME());
  m_Buttons.Show(mCount);
}

void PWDM_DungeonStage::OnReadyClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  DungeonStageReady ready;
  ready.mode = mBattleMode;
  ready.count = mCount;
  ready.useSP = mUseSP;
  bool hasCard = false;
  for (int32_t idn : PlayerCardData::Instance().GetDeckCardList(SaveData::Instance().LastSelectedCardDeckIdx())) {
    hasCard = hasCard || idn > 0;
  }
  ready.deckHasCard = hasCard;
  engine::Ref<PWDM_DungeonStage> self(this);
  ready.go = [self](std::optional<CS_RewardData> item) {
    if (!self) return;
    if (self->mPageMap) self->mPageMap->SaveCurrentIDNAndStageAndDifficulty(self->mDungeonIDN, self->mStageIDX, self->mDifficulty);
    DungeonStageReady::OnStageReady(self->mBattleMode, self->mDungeonIDN, self->mStageIDX, self->mDifficulty, item,
                                    {self->mBattleMode});
  };
  ready.recheck = [self] {
    if (self) self->CheckDailyPlayCountAndSweep();
  };
  ready.OnReadyClicked();
}

DungeonStageSweep PWDM_DungeonStage::Sweep() {
  DungeonStageSweep sweep;
  sweep.mode = mBattleMode;
  sweep.count = mCount;
  engine::Ref<PWDM_DungeonStage> self(this);
  sweep.done = [self] {
    if (self) self->CheckDailyPlayCountAndSweep();
  };
  return sweep;
}

void PWDM_DungeonStage::OnSweep_1_Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Sweep().OnSweepOnce();
}

void PWDM_DungeonStage::OnSweep_2_Clicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  Sweep().OnSweepMany();
}

void PWDM_DungeonStage::OnBGClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_D");
  if (mPageMap) mPageMap->BackToTheBGOnHeavenial();
}

void PWDM_DungeonStage::Update() {
  tmp_one_sec += engine::Time::unscaledDeltaTime();
  if (tmp_one_sec < 1.0f) return;
  tmp_one_sec = 0.0f;
  if (mCount.NeedsRecheck(TolvTime::REAL_TIME())) CheckDailyPlayCountAndSweep();
}
